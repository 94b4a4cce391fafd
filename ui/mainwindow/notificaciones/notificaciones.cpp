#include "ui/mainwindow/notificaciones/notificaciones.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>

#include "foundation/bitmaps/dib.h"
#include "foundation/drawing/idc.h"
#include "foundation/runtime/tempsclock.h"
#include "platform/gdi/gdiobjects.h"

TForm_Notificaciones* Form_Notificaciones = nullptr;

namespace {
float EscalaNotif() { return IDC::GetDefaultScreenScale(); }

// A paint box that draws the whole picture stretched over itself.
class TPaintBoxNotif : public QWidget {
 public:
  TPaintBoxNotif(QWidget* parent, TDibIG* picture) : QWidget(parent), picture_(picture) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    platform::gdi::Bitmap* bmp = picture_ ? picture_->Get_HBITMAP() : nullptr;
    if (!bmp) return;
    const QImage img = platform::gdi::ImageView(*bmp);
    if (img.isNull()) return;
    QPainter p(this);
    p.drawImage(rect(), img);
  }

 private:
  TDibIG* picture_;
};
}  // namespace

TLabelHiper::TLabelHiper(QWidget* parent, const DString& text, const DString& t)
    : QLabel(QString::fromUtf8(text.c_str()), parent), target(t) {
  setStyleSheet("color: blue; text-decoration: underline;");
  setCursor(Qt::PointingHandCursor);
}

void TLabelHiper::mouseReleaseEvent(QMouseEvent* e) {
  QLabel::mouseReleaseEvent(e);
  if (e->button() != Qt::LeftButton) return;
  for (QWidget* w = parentWidget(); w; w = w->parentWidget())
    if (auto* f = dynamic_cast<TForm_Notificaciones*>(w)) {
      f->OnClickLabel(this);
      return;
    }
}

TForm_Notificaciones::TForm_Notificaciones(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint), main_(mainWindow) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFixedWidth(static_cast<int>(225 * EscalaNotif()));
  Timer = new QTimer(this);
  Timer->setInterval(50);
  QObject::connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(); });
  if (main_) main_->installEventFilter(this);
  Form_Notificaciones = this;
}

bool TForm_Notificaciones::eventFilter(QObject* watched, QEvent* e) {
  if (watched == main_ && (e->type() == QEvent::Move || e->type() == QEvent::Resize) && isVisible())
    Posiciona_Form();
  return QWidget::eventFilter(watched, e);
}

TForm_Notificaciones::~TForm_Notificaciones() {
  if (Form_Notificaciones == this) Form_Notificaciones = nullptr;
}

void TForm_Notificaciones::Reset() {
  hide();
  const QList<QWidget*> hijos = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  for (auto it = hijos.rbegin(); it != hijos.rend(); ++it) delete *it;
  siguiente_ = 0;
}

void TForm_Notificaciones::AnyadeTexto(const DString& text) {
  const float s = EscalaNotif();
  const int margen = static_cast<int>(10 * s);
  auto* l = new QLabel(QString::fromUtf8(text.c_str()), this);
  l->setWordWrap(true);
  l->move(margen, siguiente_);
  const int ancho = std::max(1, width() - 2 * margen);
  l->setFixedWidth(ancho);
  l->setFixedHeight(l->heightForWidth(ancho) > 0 ? l->heightForWidth(ancho) : l->sizeHint().height());
  l->show();
  siguiente_ = static_cast<int>(siguiente_ + l->height() + 5 * s);
}

void TForm_Notificaciones::AnyadeHiper(const DString& text, const DString& target, bool right) {
  const float s = EscalaNotif();
  auto* l = new TLabelHiper(this, text, target);
  l->adjustSize();
  l->move(right ? width() - l->width() - 5 : static_cast<int>(10 * s), siguiente_);
  l->show();
  siguiente_ = static_cast<int>(siguiente_ + 20 * s);
}

void TForm_Notificaciones::AnyadeIcono(TDibIG* picture, int limit) {
  if (!picture) return;
  const float s = EscalaNotif();
  int w = picture->Width();
  int h = picture->AHeight();
  if (limit > 0 && std::max(w, h) > limit) {
    if (w >= h) {
      h = h * limit / w;
      w = limit;
    } else {
      w = w * limit / h;
      h = limit;
    }
  }
  auto* panel = new QWidget(this);
  panel->setGeometry(static_cast<int>(10 * s), siguiente_, w, h);
  auto* box = new TPaintBoxNotif(panel, picture);
  box->setGeometry(0, 0, w, h);
  panel->show();
  siguiente_ = static_cast<int>(siguiente_ + h + 5 * s);
}

void TForm_Notificaciones::Start() {
  altura_ = 20;
  objetivo_ = static_cast<int>(EscalaNotif() * 150);
  setWindowTitle(QString::fromUtf8(titulo.c_str()));
  cerrando_ = false;
  Posiciona_Form();
  show();
  Timer->setInterval(50);
  Timer->start();
}

void TForm_Notificaciones::Posiciona_Form() {
  setFixedHeight(std::max(altura_, 1));
  if (!main_) return;
  const QRect m = main_->geometry();
  move(m.x() + m.width() - width(), m.y() + m.height() - height());
}

void TForm_Notificaciones::TimerTimer() {
  if (objetivo_ <= 0) return;
  if (!cerrando_ && altura_ < objetivo_) {
    altura_ += 10;
    Posiciona_Form();
    crecidoEn_ = NowUtcSecs();
  } else if (cerrando_) {
    altura_ -= 10;
    Posiciona_Form();
    if (altura_ < 20) {
      Timer->stop();
      close();
    }
  } else if (NowUtcSecs() - crecidoEn_ > tiempoVisible.segs) {
    cerrando_ = true;
  }
}

void TForm_Notificaciones::OnClickLabel(QObject* sender) {
  auto* l = dynamic_cast<TLabelHiper*>(sender);
  if (!l || !onClick || !isVisible()) return;
  Timer->stop();
  close();
  DString target = l->target;
  onClick(this, target);
}
