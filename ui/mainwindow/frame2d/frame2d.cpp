#include "ui/mainwindow/frame2d/frame2d.h"

#include <QResizeEvent>
#include <QWidget>

#include <algorithm>

#include "controller/core/visor.h"
#include "foundation/drawing/tipoinvalidate.h"
#include "foundation/drawing/vornalis/idc_vornalis.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/postexecute.h"
#include "foundation/runtime/settings/varconfig.h"
#include "model/commands/comandas/comando.h"
#include "model/config/config.h"
#include "platform/vcl/controls_qt.h"
#include "ui/controls/scrollbaradv.h"
#include "ui/gadgets/skin/skin.h"
#include "ui/mainwindow/frame2d/cframe2d.h"
#include "ui/toolbars/marco/marco.h"

int TFrame_2D::paintStep = 0;
int TFrame_2D::paintErrorCount = 0;

// The toolbar strips: buttons of 24 in bars of 38.
static constexpr int kAltoBarra2D = 38;

TFrame_2D::TFrame_2D(QWidget* owner, TCFrame_2D& cframe) : QFrame(owner), cframe_(cframe) {
  setObjectName("Frame_2D");
  resize(495, 260);
  setFocusPolicy(Qt::StrongFocus);

  panelToolH_ = new QWidget(this);
  panelToolH_->setObjectName("PanelToolBarsH");
  panelToolV_ = new QWidget(this);
  panelToolV_->setObjectName("PanelToolBarsV");

  panelMapa2_ = std::make_unique<TWinControl>(nullptr);
  QWidget* mapa2 = platform::vcl::Widget(*panelMapa2_);
  mapa2->setParent(this);
  mapa2->setObjectName("Panel_Mapa_2");
  mapa2->show();
  paintBox_ = std::make_unique<TPaintBox>(panelMapa2_.get());
  paintBox_->SetControlStyle(paintBox_->ControlStyle() << csOpaque);
  panelMapa2_->SetControlStyle(panelMapa2_->ControlStyle() << csOpaque);
  QWidget* box = platform::vcl::Widget(*paintBox_);
  box->setObjectName("PaintBoxGPS");
  box->show();
  // Keys typed on the map reach the frame's own key handling.
  box->setFocusProxy(this);

  // The window-system bars stay hidden: they only hold range and position.
  scrollV_ = std::make_unique<TScrollBar>(nullptr, sbVertical);
  scrollH_ = std::make_unique<TScrollBar>(nullptr, sbHorizontal);
  for (TScrollBar* s : {scrollH_.get(), scrollV_.get()}) {
    s->SetMax(300000);
    s->SetLargeChange(10);
    s->SetPageSize(0);
    s->SetVisible(false);
  }
  barraH_ = std::make_unique<TScrollBarAdv>();
  barraH_->Init(scrollH_.get(), false, false);
  barraV_ = std::make_unique<TScrollBarAdv>();
  barraV_->Init(scrollV_.get(), true, false);
  scrollV_->OnChange = [this](TScrollBar* s) { ScrollBarVerticalChange(s); };
  scrollH_->OnChange = [this](TScrollBar* s) { ScrollBarHorizontalChange(s); };

  toolV_ = new TFrame_ToolBarVorna(panelToolV_);
  toolH_ = new TFrame_ToolBarVorna(panelToolH_);
  toolH_->SetVertical(false);
  toolV_->SetVertical(true);
  toolH_->frameFlotante = &cframe_;
  toolV_->frameFlotante = &cframe_;

  paintBox_->OnPaint = [this](TPaintBox*) { PaintBoxGPSPaint(); };
  paintBox_->OnMouseDown = [this](TControl*, TMouseButton b, TShiftState s, int x, int y) {
    // The second press of a double click: the click first, then the press
    // that it filters.
    if (s.Contains(ssDouble)) PaintBoxGPSDblClick();
    PaintBoxGPSMouseDown(b, s, x, y);
  };
  paintBox_->OnMouseUp = [this](TControl*, TMouseButton b, TShiftState s, int x, int y) {
    PaintBoxGPSMouseUp(b, s, x, y);
  };
  paintBox_->OnMouseMove = [this](TControl*, TShiftState s, int x, int y) { PaintBoxGPSMouseMove(s, x, y); };
  paintBox_->OnMouseLeave = [this](TControl*) { PaintBoxGPSMouseLeave(); };
  paintBox_->OnMouseWheel = [this](TControl*, TShiftState s, int delta, int x, int y, bool& handled) {
    const QPoint g = platform::vcl::Widget(*paintBox_)->mapToGlobal(QPoint(x, y));
    FrameMouseWheel(s, delta, TPointIG(g.x(), g.y()), handled);
  };
  paintBox_->OnContextPopup = [this](void*, int x, int y, bool& handled) {
    // A mouse's menu opens on the right release (so that a drag in 3D can
    // cancel it), as on Windows; Qt asks on the press here.
    if (x == -1 && y == -1) {
      const QPoint c = platform::vcl::Widget(*paintBox_)->mapFromGlobal(QCursor::pos());
      PaintBoxGPSContextPopup(c.x(), c.y(), handled);
    }
    handled = true;
  };
  // Drags between the program's own controls.
  paintBox_->OnDragOver = [this](TControl* sender, TControl* source, int x, int y, TDragState state, bool& accept) {
    PaintBoxGPSDragOver(sender, source, x, y, state, accept);
  };
  paintBox_->OnDragDrop = [this](TControl* sender, TControl* source, int x, int y) {
    if (visor_) visor_->SetElementoDrag(nullptr, TPointIG(0, 0));
    PaintBoxGPSDragDrop(sender, source, x, y);
  };
  Layout();
}

TFrame_2D::~TFrame_2D() {
  SueltaLupa();
  if (vista_) {
    TInterfaceGraficoGPSwin::THooksFrame2D nada;
    if (auto* w = dynamic_cast<TInterfaceGraficoGPSwin*>(vista_)) w->SetFrame2D(nada);
    if (vista_->data_func_scrolls == this) {
      vista_->func_scrolls = nullptr;
      vista_->data_func_scrolls = nullptr;
    }
    vista_->SetCanvas(nullptr, false);
  }
  paintBox_->OnPaint = nullptr;
  paintBox_->OnDragOver = nullptr;
  paintBox_->OnDragDrop = nullptr;
  // The emptying after the selection menu must not reach a frame gone.
  CancelPostExecute(TNotifyClosure::Of<&TFrame_2D::PostVaciaObjsSelect>(this));
  CancelPostExecute(TNotifyClosure::Of<&TFrame_2D::PostModificado_Objetos>(this));
  scrollH_->OnChange = nullptr;
  scrollV_->OnChange = nullptr;
}

int TFrame_2D::Get_nFrame() const { return cframe_.Get_nFrame(); }

bool TFrame_2D::Ajuste(const char* section, const char* key, bool def) {
  if (!Config) return def;
  TboolConfig v(true, section, key, *Config, def);
  return v;
}

void TFrame_2D::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  Layout();
  Panel_MapaResize();
  Posiciona_Form_Miniatura();
}

// The horizontal strip on top, the vertical one at the left, the map in the
// rest; the window-system bars are never shown, so they take no room.
void TFrame_2D::Layout() {
  const bool barras = !toolbarsOcultas_;
  const int alto = barras ? kAltoBarra2D : 0;
  const int ancho = barras ? kAltoBarra2D : 0;
  panelToolH_->setVisible(barras);
  panelToolV_->setVisible(barras);
  panelToolH_->setGeometry(0, 0, width(), alto);
  panelToolV_->setGeometry(0, alto, ancho, std::max(0, height() - alto));
  toolH_->setGeometry(0, 0, panelToolH_->width(), panelToolH_->height());
  toolV_->setGeometry(0, 0, panelToolV_->width(), panelToolV_->height());
  const int w = std::max(0, width() - ancho), h = std::max(0, height() - alto);
  panelMapa2_->SetBounds(ancho, alto, w, h);
  paintBox_->SetBounds(0, 0, w, h);
}

// ---- binding ----

void TFrame_2D::Init(TVisor_Vornaliswin* visor) {
  visor_ = visor;
  TInterfaceGraficoGPSwin& vista = visor->GetInterfazGrafico();
  vista_ = &vista;
  TInterfaceGraficoGPSwin::THooksFrame2D h;
  h.owner = this;
  h.invalidate2 = [](void* o, TTipoInvalidate* t) { static_cast<TFrame_2D*>(o)->Invalidate2(t); };
  h.invalidateAll = [](void* o, TTipoInvalidate* t) { static_cast<TFrame_2D*>(o)->cframe_.InvalidateAll(t); };
  h.tamanyoPanel = [](void* o, int& w, int& hh) {
    auto* f = static_cast<TFrame_2D*>(o);
    w = f->panelMapa2_->Width();
    hh = f->panelMapa2_->Height();
  };
  h.realizadoSelect = [](void* o, const TRectIG& r, const TPointIG& p) {
    static_cast<TFrame_2D*>(o)->Realizado_Select(r, p);
  };
  h.setComboEscala = [](void* o, float e) { static_cast<TFrame_2D*>(o)->SetComboEscala(e); };
  // While the band is dragged, what it covers shows selected.
  h.seleccionaRect = [](void* o, const TRectIG& r) {
    if (TVisor_Vornaliswin* v = static_cast<TFrame_2D*>(o)->Visor()) v->Selecciona_Rect(r);
  };
  vista.SetFrame2D(h);
  vista.func_scrolls = &TFrame_2D::EvOnActuScroll;
  vista.data_func_scrolls = this;
  toolH_->frameFlotante = &cframe_;
  toolV_->frameFlotante = &cframe_;
  vista.CalculaWH_Window();
  Actu_Paneles_Nocturno();
  vista.SetCanvas(paintBox_->Canvas(), false);
}

// ---- painting ----

void TFrame_2D::PaintBoxGPSPaint() {
  if (vista_) Repintarse2(false);
}

// Ends the paint whatever happened inside it, so that a drawing error does
// not leave the context holding the canvas or a changed drawing state.
struct TFrame_2D_FinPintado {
  TFrame_2D& f;
  ~TFrame_2D_FinPintado() {
    try {
      if (f.Visor()) f.Visor()->EndPaint();
      if (IDC_Vornalis* v = f.Vista()) {
        v->RestoreAll();
        v->SetCanvas(f.PaintBoxGPS().Canvas(), false);
      }
    } catch (...) {
    }
  }
};

void TFrame_2D::Repintarse2(bool force) {
  if (visor_ && visor_->HayTimerPlayOn() && !force) return;
  paintStep = 0;
  if (!vista_ || !visor_) return;
  if (paintBox_->Width() < 1 || paintBox_->Height() < 1) return;
  {
    TFrame_2D_FinPintado fin{*this};
    try {
      TCanvas* canvas = paintBox_->Canvas();
      vista_->SetCanvas(canvas, true);
      if (const int ppi = vista_->Get_PPI(); ppi > 0) vista_->screenScale = float(ppi) / 96.0f;
      vista_->UseFontCallbacks(Ajuste("General", "View2DUseTNTTF", true));
      paintStep = 1;
      visor_->Pinta(false);
      paintStep = 3;
      if (hooks_.afterPaint) hooks_.afterPaint(hooks_.owner, *this);
      if (Ajuste("Vistas", "View_Scrolls", true)) {
        const TRectIG r = vista_->GetClientRect();
        barraV_->OnPaintAlpha(*vista_, r);
        barraH_->OnPaintAlpha(*vista_, r);
      }
      paintStep = 4;
    } catch (...) {
      ++paintErrorCount;
      DString texto("Undefined Internal Error Drawing (...)");
      texto << paintStep;
      if (paintErrorCount < 10) RegistraComun(texto.c_str());
      try {
        if (vista_->Obten_hdc()) vista_->TextOutA(20, 20, texto.c_str());
      } catch (...) {
      }
    }
  }
  if (lupaPendiente.x > -10) {
    Actu_Form_Lupa2(lupaPendiente);
    lupaPendiente.x = -10000;
  }
}

void TFrame_2D::Invalidate2(TTipoInvalidate* kind) {
  if (kind && kind->ignorar_repintado) return;
  if (kind && kind->inmediato) {
    Repintarse2(true);
    // Show what was just drawn.
    static_cast<TControlCanvas*>(paintBox_->Canvas())->FreeHandle();
    if (QWidget* w = platform::vcl::Widget(*paintBox_)) w->update();
    return;
  }
  if (visor_) visor_->repintarVista = true;
  paintBox_->Invalidate();
}

void TFrame_2D::Panel_MapaResize() {
  if (!visor_ || !vista_) return;
  vista_->CalculaWH_Window();
  DoResize();
}

void TFrame_2D::DoResize() {
  visor_->repintarVista = true;
  const TRectIG r = vista_->GetClientRect();
  const TPointIG centro((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  visor_->SetPixelPosMobile(centro, TPointIG(centro.x, (r.bottom - r.top) * 4 / 5));
  if (visor_->Visor2DVacio()) return;
  if (visor_->Get3DMode() != 2) {
    TPuntoCoord c;
    float escala = 0;
    // The map point in the middle of the window stays in the middle.
    if (vista_->Get_Centro_y_Escala(c, escala)) vista_->Posiciona_Centro_y_Escala(c, escala);
  }
}

void TFrame_2D::Actu_Paneles_Nocturno() {
  SkinVornalis.Init(false);
  toolH_->SetColors(SkinVornalis.colorBackground, SkinVornalis.colorTextWin);
  toolV_->SetColors(SkinVornalis.colorBackground, SkinVornalis.colorTextWin);
  Set_Scrolls_Visible(Ajuste("Vistas", "View_Scrolls", true));
}

void TFrame_2D::Set_Scrolls_Visible(bool) {
  scrollH_->SetVisible(false);
  scrollV_->SetVisible(false);
}

// ---- toolbars ----

void TFrame_2D::Actu_Botones() {
  const int modo3D = visor_ ? visor_->Get3DMode() : 0;
  toolV_->Crea_Botones(0, 16, nullptr, visor_, 24, false, modo3D == 0, kAltoBarra2D, true);
  toolV_->Crea_Botones(1, 3, nullptr, visor_, 24, false, modo3D != 0, kAltoBarra2D, true);
  toolH_->Crea_Botones(2, 18, nullptr, visor_, 24, false, false, kAltoBarra2D, true);
  toolH_->Crea_Botones(3, 17, nullptr, visor_, 24, false, false, kAltoBarra2D, true);
  toolH_->Crea_Botones(4, 19, nullptr, visor_, 24, false, false, kAltoBarra2D, true);
}

bool TFrame_2D::Actu_Checks_Global_Frame(bool full) {
  if (!visor_) return full;
  toolH_->Actu_Botones(full);
  toolV_->Actu_Botones(full);
  const bool es2D = visor_->Get3DMode() == 0;
  // No polyline set is edited until the editing tools are built.
  const TFrame_ToolBarVorna::TBarVisible barras[] = {{0, es2D}, {1, !es2D}, {2, false}, {3, false}, {4, false}};
  toolH_->SetBarsVisible(barras, 5);
  toolV_->SetBarsVisible(barras, 5);
  return full;
}

bool TFrame_2D::Actu_Ocultar_Botones(bool hide) {
  toolbarsOcultas_ = hide;
  Layout();
  if (!hide) Actu_Checks_Global_Frame(false);
  return hide;
}

bool TFrame_2D::Obten_Estado_Boton_2D(TCommandVornalisadv& comanda, int& marcado, bool& visible, bool& activo) {
  const bool lleno = visor_ && !visor_->Visor2DVacio();
  switch (int(comanda.comanda)) {
    case 108:  // magnifier
    case 109:  // overview
      marcado = 0;
      activo = lleno;
      return true;
    case 1304:
      activo = lleno;
      return true;
    case 2908:
      marcado = 1;
      return true;
    default:
      if (hooks_.estadoBotonPpal) return hooks_.estadoBotonPpal(hooks_.owner, comanda, marcado, visible, activo);
      return false;
  }
}

bool TFrame_2D::Ejecuta_Comanda(TCommandVornalisadv& comanda) {
  if (int(comanda.comanda) != 2908) return false;
  comanda.ejecutada = true;
  return true;
}

// ---- passed on by the frame controller ----

bool TFrame_2D::DoShowHint(DString& text, QWidget* control) {
  if (control == platform::vcl::Widget(*paintBox_) && visor_ && vista_) {
    bool ok = false;
    {
      TFrame_2D_FinPintado fin{*this};
      try {
        vista_->SetCanvas(paintBox_->Canvas(), true);
        ok = visor_->Hint_Mapa_2D(text, 0);
      } catch (...) {
        ok = false;
      }
    }
    static_cast<TControlCanvas*>(paintBox_->Canvas())->FreeHandle();
    return ok && !text.IsEmpty();
  }
  if (toolH_->DoShowHint(text, &toolH_->PaintBox())) return true;
  return toolV_->DoShowHint(text, &toolV_->PaintBox());
}

bool TFrame_2D::EvTimer() {
  if (visor_) visor_->EvTimer(-1);
  return false;
}

void TFrame_2D::Datos_Modificados(TElementoGPS* e, EFlgaDatosModificados) {
  if (visor_) visor_->Datos_Modificados_Ex(e);
}

void TFrame_2D::Aborta() {
  if (ModoScroll() != kModoNinguno) Anula_ZoomPan();
  if (visor_) visor_->Aborta2();
}
