// The toolbar frame's pointer input, menus, repeated commands and drops.
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

#include "controller/core/visor.h"
#include "model/commands/comandas/comando.h"
#include "model/commands/comandas/listatodas.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/commands/menucreator/menucreator.h"
#include "model/commands/menus/menus.h"
#include "model/config/config.h"
#include "model/tree/tipoarchivos.h"
#include "platform/vcl/controls_qt.h"
#include "ui/dialogs/editsearchbutton.h"
#include "ui/mainwindow/dragdrop/dragdrop.h"
#include "ui/toolbars/marco/marco.h"

using namespace toolbar_cmd;

struct TFrame_ToolBarVorna::THitBarra {
  TToolBarQOR* bar = nullptr;      // null outside every bar
  TToolButtonQOR* boton = nullptr;  // null between buttons
};

namespace {

// The more menu: the hidden items, without those that make no sense as
// menu entries.
void CopiaOcultos(const TVectorComandas& lista, int desde, TVectorComandas& menu) {
  for (int i = desde < 0 ? 0 : desde; i < lista.Numero(); ++i) {
    const TItemComanda& item = lista[i];
    if (item.comanda == kSeparadorAncho || item.comanda == kPropiedad || item.comanda == kLogin) continue;
    menu.Anyade_Comanda(item.comanda, false, nullptr, item.param.c_str()) = item;
  }
}

// The search box a button hosts: the widget of its control or a child of it.
TFrame_EditSearchButton* EditSearch(const TToolButtonQOR* b) {
  if (!b || !b->control) return nullptr;
  QWidget* w = platform::vcl::Widget(*b->control);
  if (!w) return nullptr;
  if (auto* e = dynamic_cast<TFrame_EditSearchButton*>(w)) return e;
  return w->findChild<TFrame_EditSearchButton*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

TFrame_ToolBarVorna::THitBarra TFrame_ToolBarVorna::Hit(const TPointIG& p) {
  THitBarra h;
  TPointIG pos;
  bool flecha = false;
  h.boton = set_.BuscaToolBarXY(p, pos, flecha, true, true);
  h.bar = set_.Get(pos.y, false);
  return h;
}

// ---- pointer ----

void TFrame_ToolBarVorna::PaintBoxMouseDown(TMouseButton button, TShiftState, int x, int y) {
  const TPointIG p(x, y);
  bool repaint = false, flecha = false;
  DString key;
  TToolButtonQOR* b = set_.MouseDown(p, repaint, key, flecha);
  if (repaint) box_.Invalidate();
  if (button != mbLeft || !b || key.IsEmpty()) return;

  TComandasVornalis comanda;
  DString param;
  GetCommandButton(key, comanda, param);
  const bool esMore = key == "more";
  if (flecha || esMore || comanda == kLogin) {
    TVectorComandas temporal;
    TVectorComandas* lista = nullptr;
    if (esMore) {
      // The bar's list of now, not the one the more button first met.
      const TToolBarQOR* bar = set_.Get(set_.pressed.y, false);
      if (bar && bar->commands) {
        CopiaOcultos(*bar->commands, b->firstHidden, temporal);
        lista = &temporal;
      }
    } else if (b->menu) {
      lista = b->menu;
    } else if (visor_ && visor_->ObtenSubMenu_Boton(comanda, param.c_str(), temporal)) {
      lista = &temporal;
    }
    if (lista) {
      MuestraMenu(*lista, set_.GetCoordsBotMenu());
      DString nada;
      set_.MouseUp(p, repaint, nada);
      box_.Invalidate();
      return;
    }
  }
  if (ComandaRepetitiva(comanda)) EjecutaComandaRep(comanda);
}

void TFrame_ToolBarVorna::PaintBoxMouseUp(TMouseButton button, TShiftState, int x, int y) {
  bool repaint = false;
  DString key;
  set_.MouseUp(TPointIG(x, y), repaint, key);
  if (comandaRep_ < 0) {
    if (!key.IsEmpty() && button == mbLeft) Ejecuta_Comanda(key);
  } else {
    comandaRep_ = -1;
    if (visor_) visor_->StopComandaRepetitiva(frameFlotante);
  }
  if (repaint) box_.Invalidate();
}

void TFrame_ToolBarVorna::PaintBoxMouseMove(TShiftState, int x, int y) {
  bool repaint = false;
  set_.MouseMove(TPointIG(x, y), repaint);
  if (repaint) box_.Invalidate();
}

void TFrame_ToolBarVorna::PaintBoxMouseLeave() {
  bool repaint = false;
  set_.MouseLeave(repaint);
  if (repaint) box_.Invalidate();
}

bool TFrame_ToolBarVorna::PaintBoxContextPopup(int x, int y) {
  const TPointIG p(x, y);
  const THitBarra h = Hit(p);
  if (!h.bar) return true;
  TComandasVornalis comanda;
  DString param;
  GetCommandButton(h.boton ? h.boton->key : DString(), comanda, param);
  TVectorComandas lista;
  if (h.boton && h.boton->arrow) {
    if (visor_) visor_->ObtenSubMenu_Boton(comanda, param.c_str(), lista);
  } else if (h.bar->listKind != -1) {
    CreaMenuContextualToolBar(h.bar->listKind, lista, comanda, param.c_str());
  }
  if (lista.Numero() > 0) MuestraMenu(lista, p);
  return true;
}

void TFrame_ToolBarVorna::contextMenuEvent(QContextMenuEvent* event) {
  const QPoint p = platform::vcl::Widget(box_)->mapFrom(this, event->pos());
  PaintBoxContextPopup(p.x(), p.y());
  event->accept();
}

bool TFrame_ToolBarVorna::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    DString texto;
    if (DoShowHint(texto, &box_) && !texto.IsEmpty())
      QToolTip::showText(help->globalPos(), QString::fromUtf8(texto.c_str()), this);
    else
      QToolTip::hideText();
    return true;
  }
  return QFrame::event(event);
}

void TFrame_ToolBarVorna::MuestraMenu(TVectorComandas& lista, const TPointIG& p) {
  ExecContextMenu(&box_, frameFlotante, lista, p.x, p.y, visor_, nullptr);
}

// ---- commands ----

void TFrame_ToolBarVorna::Ejecuta_Comanda(const DString& key) {
  TCommandVornalisadv c;
  GetCommandButton(key, c.comanda, c.param);
  if (onComanda.isOk())
    onComanda(&c);
  else if (visor_)
    visor_->Ejecuta_Comanda_ObjD(c);
}

void TFrame_ToolBarVorna::EjecutaComandaRep(TComandasVornalis comanda) {
  comandaRep_ = comanda;
  if (visor_) visor_->StartComandaRepetitiva(comanda, frameFlotante);
}

bool TFrame_ToolBarVorna::Click_Command_Submenu(const DString& param) {
  TVectorComandas* lista = ResuelveSubMenuToolBar(param);
  if (!lista) return false;
  MuestraMenu(*lista, set_.GetCoordsBotMenu());
  return true;
}

// ---- drops ----

const TElementoGPS* TFrame_ToolBarVorna::ElementoArchivoDrag(TControl* source) const {
  const TElementoGPS* e = visor_ && source ? visor_->LeeElementoDrag_VCL(source) : nullptr;
  if (!e || e->Tipo_Obj() == togNinguno || e->nom.IsEmpty()) return nullptr;
  if (TipoExtension(e->nom, togNinguno, taNinguno, false) == togNinguno) return nullptr;
  return e;
}

bool TFrame_ToolBarVorna::AnyadeFavorito(const DString& path) {
  if (!Config) return false;
  Config->Favorites_Files.Nuevo_Archivo(path, true);
  if (visor_) visor_->Actu_Favoritos(true, true);
  return true;
}

bool TFrame_ToolBarVorna::PaintBoxDragOver(TControl* source, int, int) { return ElementoArchivoDrag(source); }

void TFrame_ToolBarVorna::PaintBoxDragDrop(TControl* source, int, int) {
  if (const TElementoGPS* e = ElementoArchivoDrag(source)) AnyadeFavorito(e->nom);
}

bool TFrame_ToolBarVorna::iDragOver(TDragDropDataQOR& data) {
  if (data.tipo == TDragDropDataQOR::tdLeave) {
    if (set_.LeaveDrag()) box_.Invalidate();
    return false;
  }
  const QPoint q = platform::vcl::Widget(box_)->mapFromGlobal(QPoint(data.point.x, data.point.y));
  const THitBarra h = Hit(TPointIG(q.x(), q.y()));
  if (!h.bar) {
    if (set_.LeaveDrag()) box_.Invalidate();
    return false;
  }
  data.NoAccept();
  if (h.bar->listKind == tcToolBarArchivos) {
    const bool propio = data.GetSource_VCL() && ElementoArchivoDrag(data.GetSource_VCL());
    data.SetAccept(propio || (data.IsFiles() && data.files.Numero() == 1));
    if (data.accept && !h.bar->dragHighlight) {
      h.bar->dragHighlight = true;
      box_.Invalidate();
    }
    return true;
  }
  if (set_.LeaveDrag()) box_.Invalidate();
  if (h.bar->listKind == tcBotones && data.IsString() && EditSearch(h.boton)) {
    data.SiAccept();
    return true;
  }
  return false;
}

bool TFrame_ToolBarVorna::DropFiles(TDragDropDataQOR& data) {
  if (set_.LeaveDrag()) box_.Invalidate();
  const QPoint q = platform::vcl::Widget(box_)->mapFromGlobal(QPoint(data.point.x, data.point.y));
  const THitBarra h = Hit(TPointIG(q.x(), q.y()));
  if (!h.bar) return false;
  if (TControl* source = data.GetSource_VCL()) {
    if (const TElementoGPS* e = ElementoArchivoDrag(source)) AnyadeFavorito(e->nom);
    return true;
  }
  if (h.bar->listKind == tcToolBarArchivos) {
    if (data.tipo == TDragDropDataQOR::tdFiles && data.files.Numero() == 1) return AnyadeFavorito(data.files[0]);
    return false;
  }
  if (h.bar->listKind == tcBotones && data.tipo == TDragDropDataQOR::tdString) {
    if (TFrame_EditSearchButton* e = EditSearch(h.boton)) return e->DropFiles(data);
  }
  return false;
}
