// The status bar: three panels the controller paints, the first taking all
// free room, the field selection on a double click and the coordinate and
// datum choices of its menu.

#include <QContextMenuEvent>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSizePolicy>
#include <QStatusBar>
#include <algorithm>
#include <cstring>

#include "controller/core/visor.h"
#include "foundation/coords/proylista.h"
#include "foundation/drawing/idc.h"
#include "foundation/maths/datumprovider.h"
#include "model/config/config.h"
#include "platform/gdi/gdi.h"
#include "platform/vcl/menus.h"
#include "ui/mainwindow/mainform/mainform.h"

namespace {

TAForm_VeduzIZU::TSeleccionCamposBarra g_seleccionCampos = nullptr;

// Paints, resizes and clicks of the status bar reach the form here.
class TFiltroBarraEstado : public QObject {
 public:
  explicit TFiltroBarraEstado(TAForm_VeduzIZU& form)
      : QObject(&form), form_(form), barra_(form.StatusBarGPS),
        panels_{form.StatusPanels[0], form.StatusPanels[1], form.StatusPanels[2]} {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    // The window's teardown may still move its children; it is no form then.
    if (TAForm_VeduzIZU::Cerrando()) return false;
    const int panel = Panel(watched);
    switch (e->type()) {
      case QEvent::Paint:
        if (panel < 0) return false;
        form_.StatusBarGPSDrawPanel(panel);
        return true;
      case QEvent::Resize:
        if (watched == barra_) form_.StatusBarGPSResize();
        return false;
      case QEvent::MouseButtonDblClick:
        if (panel < 0 && watched != barra_) return false;
        form_.StatusBarGPSDblClick();
        return true;
      case QEvent::ContextMenu:
        if (panel < 0 && watched != barra_) return false;
        if (form_.PopupMenuBarraStatus) {
          const QPoint p = static_cast<QContextMenuEvent*>(e)->globalPos();
          form_.PopupMenuBarraStatus->Popup(p.x(), p.y());
        }
        return true;
      default:
        return false;
    }
  }

 private:
  int Panel(QObject* o) const {
    for (int i = 0; i < 3; ++i)
      if (o == panels_[i]) return i;
    return -1;
  }
  TAForm_VeduzIZU& form_;
  QObject* barra_;
  QObject* panels_[3];
};

}  // namespace

void TAForm_VeduzIZU::SetSeleccionCamposBarra(TSeleccionCamposBarra seleccion) { g_seleccionCampos = seleccion; }

void TAForm_VeduzIZU::Init_StatusBar() {
  // The first panel never holds the window wider than it is: its width
  // comes from the room left, not from its text.
  StatusPanels[0]->setMinimumWidth(0);
  StatusPanels[0]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* filtro = new TFiltroBarraEstado(*this);
  StatusBarGPS->installEventFilter(filtro);
  for (QLabel* panel : StatusPanels) panel->installEventFilter(filtro);
  CreaMenusForm();
  PopupMenuBarraStatus->OnPopup = [this](TPopupMenu*) { PopupMenuBarraStatusPopup(); };
  PopupBarraSeleccionar->OnClick = [this](TMenuItem*) { StatusBarGPSDblClick(); };
  if (visor_)
    visor_->SetHookBarrasStatus(
        [](void* o) {
          auto* f = static_cast<TAForm_VeduzIZU*>(o);
          for (QLabel* panel : f->StatusPanels) panel->update();
        },
        this);
}

void TAForm_VeduzIZU::StatusBarGPSDrawPanel(int panel) {
  if (panel < 0 || panel > 2) return;
  QLabel* label = StatusPanels[panel];
  const int w = label->width(), h = label->height();
  if (w < 1 || h < 1) return;
  // The controller draws into a top-down bitmap of the panel's size, which
  // then goes to the screen whole.
  namespace gdi = platform::gdi;
  gdi::BITMAPINFO info;
  info.header.width = w;
  info.header.height = -h;
  info.header.bit_count = 32;
  void* bits = nullptr;
  HBITMAP bitmap = gdi::CreateDIBSection(nullptr, &info, gdi::DIB_RGB_COLORS, &bits);
  if (!bitmap || !bits) return;
  HDC memoria = gdi::CreateCompatibleDC(nullptr);
  if (memoria) {
    HBITMAP antes = gdi::SelectObject(memoria, bitmap);
    {
      IDCdir dc;
      dc.Set_hDC(memoria);
      DString texto(label->text().toUtf8().constData());
      if (visor_) {
        visor_->PintaPanelStatusBar(dc, TRectIG(0, 0, w, h), panel == 2 ? 2 : 1, texto);
      } else {
        dc.SetPen(TColorIG(255, 255, 255));
        dc.SetBrush(TColorIG(255, 255, 255));
        dc.Rectangle(TRectIG(0, 0, w, h));
      }
      dc.Cerrar();
    }
    gdi::SelectObject(memoria, antes);
    gdi::DeleteDC(memoria);
    QPainter pintor(label);
    pintor.drawImage(0, 0, QImage(static_cast<const uchar*>(bits), w, h, w * 4, QImage::Format_RGB32));
  }
  gdi::DeleteObject(bitmap);
}

void TAForm_VeduzIZU::StatusBarGPSResize() {
  if (!StatusBarGPS) return;
  const int resto = width() - StatusPanels[1]->width() - StatusPanels[2]->width();
  StatusPanels[0]->setMaximumWidth(std::max(resto, 0));
}

void TAForm_VeduzIZU::StatusBarGPSDblClick() {
  if (g_seleccionCampos) g_seleccionCampos(*this);
  if (visor_) visor_->Actu_Barras_Status();
}

void TAForm_VeduzIZU::PopupMenuBarraStatusPopup() {
  CreaMenusForm();
  DString valor;
  int sistema = 1, datum = 0;
  if (Config) {
    if (Config->GetValorStr("Coordenadas", "Sistema", valor, "1") && !valor.IsEmpty()) sistema = valor.atoi();
    datum = Config->DatumDisplay;
  }
  const TListaProyecciones& proys = Lista_Proyecciones();
  int item = 0;
  for (int i = 0; i < proys.Numero() && item < PopupBarraSistemaCoords->Count(); ++i) {
    if (!proys.Proyeccion_Con_Sistema_Publico(i)) continue;
    PopupBarraSistemaCoords->Items(item++)->SetChecked(static_cast<int>(proys.GetEProyeccion(i)) == sistema);
  }

  PopupBarraDatums->Clear();
  const char* mostrado = Datum_Provider().Nombre_Datum(datum);
  int datums = 0;
  if (Config) {
    TConfigRecent& recientes = Config->Recent_Datums;
    for (int i = recientes.Base(); i < recientes.Base() + recientes.Numero(); ++i) {
      if (!recientes.Existe(i)) continue;
      const DString nombre = recientes[i];
      if (nombre.IsEmpty()) continue;
      TMenuItem* nuevo = new TMenuItem;
      nuevo->SetCaption(nombre);
      nuevo->SetTag(i);
      nuevo->OnClick = [this](TMenuItem* s) { MenuItemDatumClick(s); };
      nuevo->SetChecked(mostrado && std::strcmp(nombre.c_str(), mostrado) == 0);
      PopupBarraDatums->Add(nuevo);
      ++datums;
    }
  }
  PopupBarraDatums->SetVisible(datums > 0);
}
