// The frame set's header, borders and splitters: painted on paint boxes
// around PanelCentral. The header shows the tabs (or a thin focus line),
// one border or the header carries the splitter that resizes the set's
// panel, and a tab dragged far enough off the header floats its frame.
#include <QCursor>
#include <QMenu>
#include <QSplitter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/drawing/idc.h"
#include "foundation/drawing/idcpaintbox.h"
#include "foundation/runtime/postexecute.h"
#include "platform/vcl/controls_qt.h"
#include "ui/controls/skinpestanyas.h"
#include "ui/gadgets/skin/skin.h"
#include "ui/mainwindow/frames/cjtoframes.h"
#include "ui/mainwindow/frames/gestorforms.h"

namespace {

// Panels, panes included, are never dragged narrower than this.
constexpr int kCabeceraMinimoPanel = 64;
// A tab must travel further than this (sum of both axes) to float.
constexpr int kCabeceraDistanciaFlotar = 50;

int EscaladoCabecera(float pixels) { return int(std::lround(pixels * IDC::GetDefaultScreenScale())); }

void RellenaCabecera(IDC& dc, const TRectIG& r, const TColorIG& c) {
  dc.SetPen(c, 1, 0);
  dc.SetBrush(c);
  dc.Rectangle(r);
  dc.RestorePen();
  dc.RestoreBrush();
}

QWidget* WidgetDeCaja(TPaintBox* box) { return box ? platform::vcl::Widget(*box) : nullptr; }

}  // namespace

// ---------------------------------------------------------------- geometry

int TFrame_Cjto_Frames::GetSplitterSize() { return EscaladoCabecera(6); }
int TFrame_Cjto_Frames::GetBorderSize() { return EscaladoCabecera(3); }

TFrame_Cjto_Frames::EPosSplitter TFrame_Cjto_Frames::GetPosSplitter() const {
  if (parentCjto_) {
    const auto& panes = parentCjto_->apilados_;
    auto it = std::find(panes.begin(), panes.end(), this);
    if (it == panes.end() || it == panes.begin()) return epsNinguno;
    return parentCjto_->EsVertical() ? epsHeader : epsIzquierda;
  }
  switch (posicion_) {
    case epfInferior: return epsHeader;
    case epfIzquierda: return epsDerecha;
    case epfDerecha: return epsIzquierda;
    default: return epsNinguno;
  }
}

bool TFrame_Cjto_Frames::conHeaderPequenyo() const {
  if (parentCjto_) return false;
  return (posicion_ == epfCentral && Numero() <= 1) || posicion_ == epfTopBanner;
}

void TFrame_Cjto_Frames::PosicionaPaintBoxesSplitters() {
  const int splitter = GetSplitterSize(), border = GetBorderSize(), tabs = EscaladoCabecera(24);
  const EPosSplitter pos = GetPosSplitter();
  // A set with panes leaves its borders to them and keeps only its splitter.
  const bool panes = modoApilados_ && Numero() > 1;
  const int lado = panes ? 0 : border;
  leftWidth_ = pos == epsIzquierda ? splitter + border : lado;
  rightWidth_ = pos == epsDerecha ? splitter + border : lado;
  downHeight_ = lado;
  if (conHeaderPequenyo())
    headerHeight_ = border;
  else if (pos == epsHeader)
    headerHeight_ = panes ? splitter : splitter + tabs;
  else
    headerHeight_ = panes ? 0 : tabs;
  ColocaCajas();
}

void TFrame_Cjto_Frames::ColocaCajas() {
  if (!panelTot1_) return;
  const int w = width(), h = height();
  panelTot1_->setGeometry(0, 0, w, h);
  if (panelAutoHide_) panelAutoHide_->setGeometry(0, 0, w, h);
  if (QWidget* hide = WidgetDeCaja(boxHide_.get())) hide->setGeometry(0, 0, w, h);
  const int hh = boxHeader_->Visible() ? std::min(headerHeight_, h) : 0;
  const int lw = std::min(leftWidth_, w), rw = std::min(rightWidth_, std::max(0, w - lw));
  const int dh = std::min(downHeight_, std::max(0, h - hh));
  // The header spans the whole width; the side borders run below it.
  boxHeader_->SetBounds(0, 0, w, hh);
  boxLeft_->SetBounds(0, hh, lw, h - hh);
  boxRight_->SetBounds(w - rw, hh, rw, h - hh);
  boxDown_->SetBounds(lw, h - dh, std::max(0, w - lw - rw), dh);
  panelCentral_->setGeometry(lw, hh, std::max(0, w - lw - rw), std::max(0, h - hh - dh));
}

bool TFrame_Cjto_Frames::GetSplitterRect(TPaintBox* box, TRectIG& r) const {
  if (!box) return false;
  r = TRectIG(0, 0, box->Width(), box->Height());
  const int s = GetSplitterSize();
  switch (GetPosSplitter()) {
    case epsHeader:
      if (box != boxHeader_.get()) return false;
      r.bottom = std::min(r.bottom, r.top + s);
      return true;
    case epsDerecha:
      if (box != boxRight_.get()) return false;
      r.left = std::max(r.left, r.right - s);
      return true;
    case epsIzquierda:
      if (box != boxLeft_.get()) return false;
      r.right = std::min(r.right, r.left + s);
      return true;
    default:
      return false;
  }
}

int TFrame_Cjto_Frames::IsMousePosSplitter(TPaintBox* box, const TPointIG& p) const {
  TRectIG r;
  return GetSplitterRect(box, r) && r.Contains(p) ? 1 : 0;
}

void TFrame_Cjto_Frames::CreaCabecera() {
  auto crea = [this](const char* name) {
    auto box = std::make_unique<TPaintBox>(nullptr);
    box->SetControlStyle(box->ControlStyle() << csOpaque);
    QWidget* w = platform::vcl::Widget(*box);
    w->setParent(panelTot1_);
    w->setObjectName(name);
    w->show();
    TPaintBox* raw = box.get();
    box->OnMouseDown = [this, raw](TControl*, TMouseButton b, TShiftState s, int x, int y) {
      PaintBoxHeaderMouseDown(raw, b, s, x, y);
    };
    box->OnMouseMove = [this, raw](TControl*, TShiftState s, int x, int y) { PaintBoxHeaderMouseMove(raw, s, x, y); };
    box->OnMouseUp = [this, raw](TControl*, TMouseButton b, TShiftState s, int x, int y) {
      PaintBoxHeaderMouseUp(raw, b, s, x, y);
    };
    box->OnMouseLeave = [this, raw](TControl*) { PaintBoxHeaderMouseLeave(raw); };
    return box;
  };
  boxHeader_ = crea("PaintBoxHeader");
  boxLeft_ = crea("PaintBox_Left");
  boxRight_ = crea("PaintBox_Right");
  boxDown_ = crea("PaintBox_Down");
  // The bottom border only shows the focus line.
  boxDown_->OnMouseDown = nullptr;
  boxDown_->OnMouseMove = nullptr;
  boxDown_->OnMouseUp = nullptr;
  boxDown_->OnMouseLeave = nullptr;
  boxHeader_->OnPaint = [this](TPaintBox*) { PaintBoxHeaderPaint(); };
  for (TPaintBox* b : {boxLeft_.get(), boxRight_.get(), boxDown_.get()})
    b->OnPaint = [this](TPaintBox* sender) { PaintBox_Border_Paint(sender); };
  boxHeader_->OnContextPopup = [this](void*, int x, int y, bool& handled) {
    QWidget* w = WidgetDeCaja(boxHeader_.get());
    const QPoint at = x == -1 && y == -1 ? QCursor::pos() : w->mapToGlobal(QPoint(x, y));
    PaintBoxHeaderContextPopup(at);
    handled = true;
  };
  SkinVornalis.Init(false);
  pestanyas_.SetFont(SkinVornalis.fontName.c_str());
  QObject::connect(popup_, &QMenu::aboutToHide, this, [this] {
    TFrame_Cjto_Frames* raiz = Raiz();
    raiz->menuAbierto = false;
    raiz->ResetTimeAutoHide(0);
  });
}

QWidget* TFrame_Cjto_Frames::TabBar() const { return WidgetDeCaja(boxHeader_.get()); }

// ---------------------------------------------------------------- painting

void TFrame_Cjto_Frames::Pinta_SplitterNew(IDC& dc, const TRectIG& r) {
  if (r.Width() <= 0 || r.Height() <= 0) return;
  const float s = IDC::GetDefaultScreenScale();
  const bool oculta = Raiz()->iGetAutoHide();
  TSkinPestanyas* skin = TSkinPestanyas::Get();
  const TColorIG fondo = oculta ? TColorIG(119, 119, 119) : skin ? skin->colorBk : TColorIG(245, 245, 245);
  RellenaCabecera(dc, r, fondo);
  int grosor = 1;
  int largo = int(60 * s);
  if (splitterDragging_) {
    grosor = std::max(1, int(4 * s));
    largo = int(200 * s);
  } else if (hoverSplitter_) {
    grosor = 2;
    largo = int(200 * s);
  }
  const bool horizontal = r.Width() >= r.Height();
  const int lado = horizontal ? r.Width() : r.Height();
  if (!parentCjto_) largo = lado - 16;
  largo = std::min(largo, lado);
  if (largo <= 0) return;
  dc.SetPen(oculta ? TColorIG(255, 255, 255) : TColorIG(129, 129, 129), grosor, 0);
  if (horizontal) {
    const int y = r.CenterY(), x0 = r.CenterX() - largo / 2;
    dc.Line(x0, y, x0 + largo, y);
  } else {
    const int x = r.CenterX(), y0 = r.CenterY() - largo / 2;
    dc.Line(x, y0, x, y0 + largo);
  }
  dc.RestorePen();
}

int TFrame_Cjto_Frames::GetFocusedIndex() {
  TFrameFlotante* c = gestor_ ? gestor_->GetFocusedFrame(2) : nullptr;
  return c ? Busca(c->GetFrame()) : -1;
}

void TFrame_Cjto_Frames::DescripcionesTabs(VectorS<TStrPestanyaLee>& list) {
  SkinVornalis.Init(false);
  list.Vacia();
  for (int i = 0; i < Numero(); ++i) {
    TStrPestanyaLee t;
    TFrameFlotante* c = gestor_ ? gestor_->BuscaF(GetFrame(i)) : nullptr;
    if (c) {
      c->GetTitle(t.texto);
      t.closable = c->CanClose();
    }
    t.color = SkinVornalis.colorTextWin;
    list.Anyade(t, -1);
  }
}

void TFrame_Cjto_Frames::PaintBoxHeaderPaint() {
  IDCPaintBox dc(boxHeader_.get(), 1);
  dc.screenScale = IDC::GetDefaultScreenScale();
  SkinVornalis.Init(false);
  TRectIG r(0, 0, boxHeader_->Width(), boxHeader_->Height());
  const EPosSplitter pos = GetPosSplitter();
  if (pos == epsHeader) {
    TRectIG strip = r;
    strip.bottom = std::min(r.bottom, r.top + GetSplitterSize());
    Pinta_SplitterNew(dc, strip);
    r.top = strip.bottom;
  }
  if (modoApilados_ && NumeroApilados() > 0) return;
  const int focused = GetFocusedIndex();
  const int selected = GetSelFrameIndex();
  const TRectIG whole = r;
  if (pos == epsDerecha) r.right -= GetSplitterSize();
  if (pos == epsIzquierda) r.left += GetSplitterSize();
  if (conHeaderPequenyo()) {
    RellenaCabecera(dc, whole, SkinVornalis.colorBackground);
    TPestanyasLee::Pinta_Linea_Focus(dc, true, -int(dc.screenScale), r, focused != -1, -1, -1);
    return;
  }
  VectorS<TStrPestanyaLee> list(0, 4);
  DescripcionesTabs(list);
  if (list.Numero() == 0) {
    RellenaCabecera(dc, whole, SkinVornalis.colorBackground);
    return;
  }
  int flags = 2;
  if (addButton) flags |= 1;
  if (Raiz()->posicion_ != epfCentral) flags |= 4;
  if (Numero() == 1) flags |= 8;
  pestanyas_.Pinta_Header(dc, r, whole, list, selected, focused, flags);
}

void TFrame_Cjto_Frames::PaintBox_Border_Paint(TPaintBox* box) {
  IDCPaintBox dc(box, 1);
  dc.screenScale = IDC::GetDefaultScreenScale();
  SkinVornalis.Init(false);
  TRectIG r(0, 0, box->Width(), box->Height());
  const EPosSplitter pos = GetPosSplitter();
  const bool panes = modoApilados_ && NumeroApilados() > 0;
  const int s = GetSplitterSize();
  if (box == boxRight_.get() && pos == epsDerecha) {
    TRectIG strip = r;
    if (!panes) strip.left = std::max(r.left, r.right - s);
    Pinta_SplitterNew(dc, strip);
    r.right = strip.left;
  } else if (box == boxLeft_.get() && pos == epsIzquierda) {
    TRectIG strip = r;
    if (!panes) strip.right = std::min(r.right, r.left + s);
    Pinta_SplitterNew(dc, strip);
    r.left = strip.right;
  }
  if (panes || r.Width() <= 0 || r.Height() <= 0) return;
  RellenaCabecera(dc, r, SkinVornalis.colorBackground);
  const bool focused = GetFocusedIndex() != -1;
  const int k = int(dc.screenScale);
  if (box == boxDown_.get())
    TPestanyasLee::Pinta_Linea_Focus(dc, true, k, r, focused, -1, -1);
  else if (box == boxLeft_.get())
    TPestanyasLee::Pinta_Linea_Focus(dc, false, -k, r, focused, -1, -1);
  else
    TPestanyasLee::Pinta_Linea_Focus(dc, false, k, r, focused, -1, -1);
}

// ---------------------------------------------------------------- mouse

bool TFrame_Cjto_Frames::MovimientoPermitido() {
  if (Raiz()->userCollapsed) return false;
  TFrameFlotante* c = GetSelCFrame();
  return c && c->PuedeMoverse();
}

void TFrame_Cjto_Frames::PaintBoxHeaderMouseDown(TPaintBox* box, TMouseButton button, TShiftState, int x, int y) {
  const TPointIG p(x, y);
  pressPoint_ = lastPoint_ = p;
  bool closeHit = false;
  if (box == boxHeader_.get()) {
    bool repaint = false;
    int tab = -1, part = TPestanyasLee::ePartNone;
    pestanyas_.MouseDown(p, repaint, tab, part);
    if (tab >= 0 && tab < Numero()) {
      SetSelFrameIndex(tab);
      if (TFrameFlotante* c = GetSelCFrame()) c->SetFocus();
      repaint = true;
    }
    if (repaint) box->Invalidate();
    closeHit = part == TPestanyasLee::ePartClose;
  }
  tabDragArmed_ = button == mbLeft && box == boxHeader_.get() && !closeHit;
  pressSplitter_ = button == mbLeft ? IsMousePosSplitter(box, p) : 0;
  if (pressSplitter_) {
    splitterDragging_ = true;
    splitterAcumulado_ = 0;
    if (gestor_) gestor_->splitterDragging = true;
    tabDragArmed_ = false;
    delete ghost_.data();
    box->Invalidate();
  }
}

void TFrame_Cjto_Frames::PaintBoxHeaderMouseMove(TPaintBox* box, TShiftState shift, int x, int y) {
  const TPointIG p(x, y);
  if (!shift.Contains(ssLeft)) {
    bool repaint = false;
    if (box == boxHeader_.get()) pestanyas_.MouseMoveOver(p, repaint);
    const int hover = IsMousePosSplitter(box, p);
    if (hover != hoverSplitter_) {
      hoverSplitter_ = hover;
      repaint = true;
      box->SetCursor(!hover ? crDefault : GetPosSplitter() == epsHeader ? crVSplit : crHSplit);
    }
    if (repaint) box->Invalidate();
    return;
  }
  if (!tabDragArmed_ && !splitterDragging_) return;
  const int dx = x - pressPoint_.x, dy = y - pressPoint_.y;
  if (std::abs(dx) < 2 && std::abs(dy) < 2) return;
  if (!MovimientoPermitido()) return;
  lastPoint_ = p;
  if (splitterDragging_) {
    // The box follows the splitter, so each step is measured from the press.
    splitterAcumulado_ += GetPosSplitter() == epsHeader ? dy : dx;
    if (!PostExecuteG(TNotifyClosure::Of<&TFrame_Cjto_Frames::peMoveSplitterLive>(this), nullptr))
      peMoveSplitterLive(nullptr);
    return;
  }
  QWidget* w = WidgetDeCaja(box);
  if (!ghost_) {
    auto* g = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    g->setObjectName("GhostFrame");
    g->setAttribute(Qt::WA_ShowWithoutActivating);
    DString title;
    if (TFrameFlotante* c = GetSelCFrame()) c->GetTitle(title);
    g->setWindowTitle(QString::fromUtf8(title.c_str()));
    g->resize(size());
    g->setWindowOpacity(128 / 255.0);
    ghost_ = g;
  }
  ghost_->move(w->mapToGlobal(QPoint(0, 0)) + QPoint(dx, dy));
  ghost_->show();
}

void TFrame_Cjto_Frames::PaintBoxHeaderMouseUp(TPaintBox* box, TMouseButton, TShiftState, int x, int y) {
  const TPointIG p(x, y);
  auto termina = [this, box] {
    tabDragArmed_ = false;
    splitterDragging_ = false;
    pressSplitter_ = 0;
    box->Invalidate();
  };
  if (box == boxHeader_.get()) {
    bool repaint = false, newWindow = false;
    int closeTab = -1;
    pestanyas_.MouseUp(p, repaint, closeTab, newWindow);
    if (repaint) box->Invalidate();
    if (closeTab >= 0 && Raiz()->posicion_ != epfTopBanner) {
      if (splitterDragging_ && gestor_) gestor_->splitterDragging = false;
      delete ghost_.data();
      termina();
      if (TFrameFlotante* c = GetSelCFrame()) c->CloseFrame8_delay();
      return;
    }
    if (newWindow && gestor_ && gestor_->onAddButton.isOk()) gestor_->onAddButton(static_cast<void*>(this));
  }
  if (tabDragArmed_ || splitterDragging_) {
    delete ghost_.data();
    if (splitterDragging_ && gestor_) gestor_->splitterDragging = false;
    if (MovimientoPermitido()) {
      const int dx = x - pressPoint_.x, dy = y - pressPoint_.y;
      if (tabDragArmed_ && std::abs(dx) + std::abs(dy) > kCabeceraDistanciaFlotar) {
        // A pane is deleted when its frame leaves: the point lives on in
        // the top-level set until the deferred move reads it.
        const QPoint origin = WidgetDeCaja(box)->mapToGlobal(QPoint(0, 0));
        TFrame_Cjto_Frames* raiz = Raiz();
        raiz->puntoFlotar_ = TPointIG(origin.x() + dx, origin.y() + dy);
        if (gestor_) gestor_->Mueve_Frame(GetSelCFrame(), epfFlotante, &raiz->puntoFlotar_, true);
      } else if (splitterDragging_) {
        termina();
        FrameResize();
        Invalidate_Tabs();
        return;
      }
    }
  }
  termina();
}

void TFrame_Cjto_Frames::PaintBoxHeaderMouseLeave(TPaintBox* box) {
  bool repaint = false;
  if (box == boxHeader_.get()) pestanyas_.MouseLeave(repaint);
  if (hoverSplitter_) {
    hoverSplitter_ = 0;
    repaint = true;
  }
  if (repaint) box->Invalidate();
}

bool TFrame_Cjto_Frames::PaintBoxHeaderContextPopup(const QPoint& screen) {
  if (TFrameFlotante* c = GetSelCFrame(); c && !c->PuedeMoverse()) return false;
  PopupMenuOpcionesPopup();
  Raiz()->menuAbierto = true;
  popup_->popup(screen);
  return true;
}

// ---------------------------------------------------------------- splitter moves

void TFrame_Cjto_Frames::peMoveSplitterLive(void*) {
  const int movimiento = splitterAcumulado_;
  splitterAcumulado_ = 0;
  if (movimiento == 0) return;
  QWidget* area = gestor_ && gestor_->GetForm() ? gestor_->GetForm() : window();
  const bool updates = area->updatesEnabled();
  area->setUpdatesEnabled(false);
  MueveSplitterNew(-movimiento);
  area->setUpdatesEnabled(updates);
  if (gestor_) gestor_->RepaintForceNow();
}

void TFrame_Cjto_Frames::FijaTamPanel(QWidget* panel, bool vertical, int size) {
  size = std::max(size, 1);
  if (vertical)
    panel->setFixedWidth(size);
  else
    panel->setFixedHeight(size);
}

void TFrame_Cjto_Frames::MueveSplitterNew(int d) {
  const EPosSplitter pos = GetPosSplitter();
  if (pos == epsNinguno || d == 0) return;
  // No frame is squeezed below the width it needs.
  int minimo = kCabeceraMinimoPanel;
  if (pos != epsHeader)
    for (QWidget* f : frames_)
      if (TFrameFlotante* c = f && gestor_ ? gestor_->BuscaF(f) : nullptr) minimo = std::max(minimo, c->GetFrameMinWidth());
  if (parentCjto_) {
    // A pane grows into the pane before it.
    QSplitter* sp = parentCjto_->splitter_;
    const int i = sp ? sp->indexOf(this) : -1;
    if (i <= 0) return;
    QList<int> sizes = sp->sizes();
    const int mine = sizes[i], prev = sizes[i - 1];
    if (mine + prev < 2 * kCabeceraMinimoPanel) return;
    const int lo = pos == epsHeader ? kCabeceraMinimoPanel : std::min(minimo, mine + prev - kCabeceraMinimoPanel);
    const int want = std::clamp(mine + d, lo, mine + prev - kCabeceraMinimoPanel);
    sizes[i] = want;
    sizes[i - 1] = mine + prev - want;
    sp->setSizes(sizes);
    return;
  }
  QWidget* panel = gestor_ ? gestor_->GetPanelParent(this) : parentWidget();
  if (!panel) return;
  int size;
  if (pos == epsHeader) {
    size = panel->height() + d;
    if (gestor_) gestor_->PuedeMoverSplitter(panel, size, false, 0);
    FijaTamPanel(panel, false, size);
  } else {
    size = pos == epsDerecha ? panel->width() - d : panel->width() + d;
    if (gestor_) gestor_->PuedeMoverSplitter(panel, size, true, minimo);
    FijaTamPanel(panel, true, size);
  }
}
