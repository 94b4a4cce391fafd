#include "ui/controls/butonadv.h"

#include <algorithm>

// Before Qt: Qt's foreach macro would rewrite the containers' foreach.
#include "foundation/bitmaps/dib.h"
#include "foundation/bitmaps/dibformat.h"
#include "foundation/drawing/idcpaintbox.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/text/stringerr.h"
#include "platform/vcl/controls_qt.h"
#include "ui/controls/formsize.h"
#include "ui/controls/skinpestanyas.h"

#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QVariant>
#include <QWidget>

TButtonAdv::TButtonDibs TButtonAdv::Bdibs;

// Keeps the paint box filling the host panel and tells the button of the
// panel's focus.
struct TButtonAdv::Filter : QObject {
  TButtonAdv& owner;
  Filter(TButtonAdv& o, QObject* parent) : QObject(parent), owner(o) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == owner.hostPanel) {
      switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
          owner.paintBox->SetBounds(0, 0, owner.hostPanel->width(), owner.hostPanel->height());
          break;
        case QEvent::FocusIn:
          owner.PanelEnter();
          break;
        case QEvent::FocusOut:
          owner.PanelExit();
          break;
        default:
          break;
      }
    }
    return false;
  }
};

// ---- shared images and fonts ----

namespace {

constexpr int kBorder9 = 8;
constexpr const char* kButtonImage = "commonButton";

TStringNomFitx ButtonImagePath(const char* suffix) {
  DString name(kButtonImage);
  name << suffix << ".png";
  TStringNomFitx path;
  path.Set_Path_Exe();
  path << "imagenes";
  path << name.c_str();
  path.Arregla_dir_carac();
  return path;
}

}  // namespace

TButtonAdv::TButtonDibs::TButtonDibs() = default;
TButtonAdv::TButtonDibs::~TButtonDibs() = default;

void TButtonAdv::TButtonDibs::Load(bool withImages) {
  if (state != 0) return;
  state = 1;
  const float s = IDC::GetDefaultScreenScale();
  // Weight 0: the height is already the screen's; contexts must not scale it again.
  normalFont.CreateDpr("Tahoma", int(15 * s), 0, false, 0.0f, false);
  boldFont.CreateDpr("Tahoma", int(15 * s), 0, true, 0.0f, false);
  if (!withImages) return;
  // In the order normal, pressed, over, disabled, as SetBitmapBorde's bits.
  static const char* const kSuffix[4] = {"", "Pressed", "Over", "Disabled"};
  TDibIGstretch9* const targets[4] = {&normal, &pressed, &over, &disabled};
  for (int i = 0; i < 4; ++i) {
    const TStringNomFitx path = ButtonImagePath(kSuffix[i]);
    TDibIGformat image;
    TStringErr err;
    if (!image.Lee(path, err, nullptr)) {
      state = -1;
      WarnErrorFileSkins(path, err.c_str());
      err.Reported();
      continue;
    }
    files_[i] = std::make_unique<TDibIG>();
    files_[i]->Swap(image);
    targets[i]->Set(files_[i].get(), kBorder9);
  }
}

TDibIGstretch9& TButtonAdv::TButtonDibs::Get(bool isPressed, bool isHot, bool isEnabled) {
  if (!isEnabled) return disabled;
  if (isPressed) return pressed;
  if (isHot) return over;
  return normal;
}

void TButtonAdv::TButtonDibs::Clear() {
  for (TDibIGstretch9* t : {&normal, &pressed, &over, &disabled}) *t = TDibIGstretch9();
  for (auto& f : files_) f.reset();
  normalFont.Delete();
  boldFont.Delete();
  state = 0;
}

void TButtonAdv::SetBitmapBorde(TDibIG* image, int which) {
  if (which & 1) Bdibs.normal.Set(image, kBorder9);
  if (which & 2) Bdibs.pressed.Set(image, kBorder9);
  if (which & 4) Bdibs.over.Set(image, kBorder9);
  if (which & 8) Bdibs.disabled.Set(image, kBorder9);
}

// ---- the button ----

TButtonAdv::TButtonAdv(QPushButton* button, bool loadImages) { Init(button, loadImages); }

TButtonAdv::~TButtonAdv() {
  if (ownsPicture) delete picture;
  // The handlers reach this object: the box's widget goes with the box,
  // and the panel must not show an empty place.
  paintBox.reset();
  if (hostPanel) delete hostPanel;
}

void TButtonAdv::Init(QPushButton* button, bool loadImages) {
  twoLines = pressed = hot = focused = false;
  enabled = true;
  picture = nullptr;
  designed = button;
  QWidget* parent = button ? button->parentWidget() : nullptr;
  hostPanel = new QWidget(parent);
  hostPanel->setFocusPolicy(Qt::StrongFocus);
  if (button) {
    hostPanel->setGeometry(button->geometry());
    SetAnchors(hostPanel, GetAnchors(button));
    const bool shown = !button->isHidden();
    button->hide();
    hostPanel->setVisible(shown);
    caption = DString(button->text().toUtf8().constData());
  }
  // Qt's push button has no word-wrap setting: a form asks for it with
  // the button's dynamic property "WordWrap".
  wordWrap = button && button->property("WordWrap").toBool();

  paintBox = std::make_unique<TPaintBox>(nullptr);
  QWidget* box = platform::vcl::Widget(*paintBox);
  box->setParent(hostPanel);
  box->setMouseTracking(true);
  box->show();
  paintBox->SetControlStyle(paintBox->ControlStyle() << csOpaque);
  paintBox->SetBounds(0, 0, hostPanel->width(), hostPanel->height());
  paintBox->OnPaint = [this](TPaintBox*) { Paint(); };
  paintBox->OnMouseDown = [this](TControl*, TMouseButton b, TShiftState s, int x, int y) { MouseDown(b, s, x, y); };
  paintBox->OnMouseUp = [this](TControl*, TMouseButton b, TShiftState s, int x, int y) { MouseUp(b, s, x, y); };
  paintBox->OnMouseMove = [this](TControl*, TShiftState s, int x, int y) { MouseMove(s, x, y); };
  paintBox->OnMouseLeave = [this](TControl*) { MouseLeave(); };
  if (button) TakeDesignedLook(*button, *box);
  filter_ = new Filter(*this, hostPanel);
  hostPanel->installEventFilter(filter_);

  Bdibs.Load(loadImages);
}

// The designed button's icon becomes the picture (Qt icons carry their own
// alpha, so no colour is keyed out), and its own context menu stays.
void TButtonAdv::TakeDesignedLook(QPushButton& button, QWidget& box) {
  if (button.contextMenuPolicy() == Qt::CustomContextMenu) {
    box.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&box, &QWidget::customContextMenuRequested, &button,
                     [&button](const QPoint& p) { emit button.customContextMenuRequested(p); });
  }
  if (button.icon().isNull()) return;
  const QImage image = button.icon().pixmap(button.iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
  auto dib = std::make_unique<TDibIG>();
  if (image.isNull() || !dib->Crea(image.width(), -image.height(), 32)) return;
  dib->bgr = true;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      dib->SetPixel(x, y, TColorIG(qRed(p), qGreen(p), qBlue(p)), qAlpha(p));
    }
  SetBitmapBoton(dib.release());
}

void TButtonAdv::Repaint() {
  if (paintBox) paintBox->Invalidate();
}

void TButtonAdv::iSetEnabled(bool value) {
  if (value == enabled) return;
  enabled = value;
  Repaint();
}

void TButtonAdv::iSetCaption(const DString& text) {
  caption = text;
  Repaint();
}

void TButtonAdv::SetBkColor(TColorIG c, const TColorIG* hotColour) {
  background = c;
  if (hotColour) {
    hotBackground = *hotColour;
  } else {
    hotBackground = c;
    hotBackground.MultiplicaPor(0.9f);
  }
}

void TButtonAdv::SetBorColor(TColorIG c, const TColorIG* hotColour) {
  border = c;
  hotBorder = hotColour ? *hotColour : c;
}

void TButtonAdv::SetBitmapBoton(TDibIG* image) {
  if (ownsPicture && picture != image) delete picture;
  picture = image;
  ownsPicture = true;
}

void TButtonAdv::GetColors(bool isPressed, bool isHot, bool, TColorIG& back, TColorIG& bord) const {
  back = (isPressed || isHot) ? hotBackground : background;
  bord = isHot ? hotBorder : border;
}

TColorIG TButtonAdv::CaptionColour(TColorIG base, bool isEnabled) {
  TColorIG c = base.OppositeBW(-1);
  if (!isEnabled) c = c.MediaGris() > 127 ? TColorIG(153, 153, 153) : TColorIG(119, 119, 119);
  return c;
}

bool TButtonAdv::SplitCaption(const DString& text, bool twoLineCaption, DString& first, DString& second) {
  return twoLineCaption && text.Separa_en_Dos_Por(first, second, '\n');
}

bool TButtonAdv::Inside(int x, int y) const {
  return x >= 1 && y >= 1 && x < paintBox->Width() && y < paintBox->Height();
}

void TButtonAdv::Paint() {
  IDCPaintBox dc(paintBox.get(), 1);
  const float s = IDC::GetDefaultScreenScale();
  dc.screenScale = s;
  const TRectIG client = dc.GetClientRect();
  const TColorIG face = GetSysColorIG(COLOR_BTNFACE);
  dc.SetPen(face);
  dc.SetBrush(face);
  dc.Rectangle(client);
  TRectIG text = client;
  bool focusRing = focused;
  TColorIG base = face;

  TDibIGstretch9& image = Bdibs.Get(pressed, hot, enabled);
  if (image.Es_Ok()) {
    image.Pinta(dc, client, false);
  } else {
    TColorIG back, bord;
    GetColors(pressed, hot, enabled, back, bord);
    dc.SetPen(back);
    dc.SetBrush(back);
    dc.Rectangle(client);
    dc.SetPen(bord, 1);
    TRectIG outline(client.left, client.top, client.right - 1, client.bottom - 1);
    dc.Rectangle_Vacio(outline);
    if (focused) {
      outline.Inflate(-1, -1);
      dc.Rectangle_Vacio(outline);
      focusRing = false;
    }
    const int m = int(2 * s);
    text.Inflate(-m, -m);
    base = back;
  }

  dc.SetFont(Bdibs.normalFont, eFontNoScale);
  const int unit = int(1.0f * s);
  if (wordWrap) {
    const int m = int(12 * s);
    text.left += m;
    text.right -= m;
    if (pressed) text.Desplaza(unit, unit);
  } else {
    TSizeIG extent = dc.GetTextExtent(caption.c_str());
    DString first, second;
    if (SplitCaption(caption, twoLines, first, second)) {
      // A one-line extent would clip the second line away: measure both
      // lines as they are drawn below.
      dc.SetFont(Bdibs.boldFont, eFontNoScale);
      const TSizeIG a = dc.GetTextExtent(first.c_str());
      dc.SetFont(Bdibs.normalFont, eFontNoScale);
      const TSizeIG b = dc.GetTextExtent(second.c_str());
      extent = TSizeIG(std::max(a.width, b.width), 3 + a.height + 2 + b.height);
    }
    text = TRectIG(0, 0, extent.width, extent.height);
    text.Desplaza(client.CenterX() - extent.width / 2, client.CenterY() - extent.height / 2);
    if (pressed) text.Desplaza(unit, unit);
  }

  if (picture && picture->Es_Ok(15)) {
    const int gap = int(4 * s);
    const TRectIG source = picture->Rect();
    TRectIG pic(0, 0, int(source.Width() * s), int(source.Height() * s));
    const int x = std::max(client.CenterX() - (text.Width() + gap) / 2, 5);
    if (wordWrap) {
      text.left += pic.Width();
      pic.Desplaza((client.left + text.left) / 2 - pic.Width() / 2, text.CenterY() - pic.Height() / 2);
    } else {
      pic.Desplaza(x - pic.Width() / 2, client.CenterY() - pic.Height() / 2);
      const int w = text.Width();
      text.left = pic.right + gap;
      text.right = text.left + w;
    }
    dc.StretchDIBits(pic, source, *picture, platform::gdi::SRCCOPY);
  }

  const TColorIG ink = CaptionColour(base, enabled);
  if (!caption.IsEmpty()) {
    dc.SetBkMode(1);
    const int format = wordWrap ? 0x10 : 0;
    dc.SetTextColor(ink);
    DString first, second;
    if (SplitCaption(caption, twoLines, first, second)) {
      text.top += 3;
      dc.SetFont(Bdibs.boldFont, eFontNoScale);
      dc.DrawTextA(first, text, format);
      text.top += dc.GetTextExtent(first.c_str()).height + 2;
      dc.SetFont(Bdibs.normalFont, eFontNoScale);
      dc.DrawTextA(second, text, format);
    } else {
      dc.DrawTextA(caption, text, format | 4);
    }
  }

  if (focusRing) {
    TRectIG ring = client;
    const int m = int(2 * s);
    ring.Inflate(-m, -m);
    dc.SetPen(ink, 1, 2);
    dc.Rectangle_Vacio(ring);
  }
}

void TButtonAdv::MouseDown(TMouseButton button, TShiftState, int, int) {
  if (button == mbLeft) pressed = true;
  Repaint();
  if (hostPanel) hostPanel->setFocus(Qt::MouseFocusReason);
}

void TButtonAdv::MouseUp(TMouseButton button, TShiftState, int x, int y) {
  if (!pressed) return;
  pressed = false;
  Repaint();
  // A disabled button shows it: it must not act either.
  if (button != mbLeft || !Inside(x, y) || !enabled || !designed) return;
  // Last: the click may close the form and free this button.
  designed->click();
}

void TButtonAdv::MouseMove(TShiftState shift, int x, int y) {
  const bool inside = Inside(x, y);
  const bool nowHot = inside && !shift.Contains(ssLeft);
  bool changed = nowHot != hot;
  hot = nowHot;
  if (pressed && !inside) {
    pressed = false;
    changed = true;
  }
  if (changed) Repaint();
}

void TButtonAdv::MouseLeave() {
  if (pressed) MouseUp(mbLeft, TShiftState(), -10000, -10000);
  if (hot) {
    hot = false;
    Repaint();
  }
}

void TButtonAdv::PanelEnter() {
  focused = true;
  Repaint();
}

void TButtonAdv::PanelExit() {
  focused = false;
  Repaint();
}
