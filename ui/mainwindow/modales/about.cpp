#include "ui/mainwindow/modales/about.h"

#include <QEvent>
#include <QFile>
#include <QFont>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTextStream>

#include <sys/sysinfo.h>

#include "controller/core/visor.h"
#include "foundation/drawing/idc.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/language/idiomagps.h"
#include "model/config/config.h"
#include "ui/controls/formsize.h"

namespace {

QString QTxt(const DString& s) { return QString::fromUtf8(s.c_str()); }

bool DepuradorPresente() {
  QFile f("/proc/self/status");
  if (!f.open(QIODevice::ReadOnly)) return false;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("TracerPid:")) return line.mid(10).trimmed().toInt() != 0;
  return false;
}

QString InfoMemoria() {
  struct sysinfo si {};
  if (sysinfo(&si) != 0) return QString();
  const unsigned long long unit = si.mem_unit ? si.mem_unit : 1;
  const unsigned long long total = si.totalram * unit, libre = si.freeram * unit;
  const unsigned long long swapLibre = si.freeswap * unit;
  const int usado = total ? int((total - libre) * 100 / total) : 0;
  QString s;
  s += QString("Total physical memory: %1Kbytes\r\n").arg(total / 1024);
  s += QString("Used memory: %1 %\r\n").arg(usado);
  s += QString("Free phisical memory: %1 Kbytes\r\n").arg(libre / 1024);
  s += QString("Free virtual memory: %1 Kbytes\r\n").arg((libre + swapLibre) / 1024);
  return s;
}

void Colorea(QLabel* l, const QColor& c) {
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, c);
  l->setPalette(p);
}

}  // namespace

TForm_YoAbout::TForm_YoAbout(QWidget* owner, TAboutEdicion edicion) : QDialog(owner), edicion_(std::move(edicion)) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setProperty("Scaled", false);
  resize(664, 468);
  ImageFondoVornalis = new QLabel(this);
  ImageFondoVornalis->setGeometry(rect());
  ImageFondoVornalis->installEventFilter(this);
  auto etiqueta = [this](int x, int y, int w, bool visible) {
    auto* l = new QLabel(this);
    l->setGeometry(x, y, w, 20);
    l->setVisible(visible);
    return l;
  };
  LabelVersion = etiqueta(360, 300, 290, true);
  LabelBuild = etiqueta(360, 322, 290, true);
  for (QLabel* l : {LabelVersion, LabelBuild}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label_WEB = etiqueta(20, 400, 300, true);
  Label_WEB_Support = etiqueta(20, 422, 300, true);
  Label_EULA = etiqueta(360, 422, 290, false);
  Label_EULA->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LabelEmail = etiqueta(20, 444, 300, false);
  LabelInfoMemoria = etiqueta(20, 20, 300, false);
  LabelError = etiqueta(20, 40, 300, false);
  LabelFecha = etiqueta(20, 60, 300, false);
  Label_Yo = etiqueta(20, 80, 300, false);
  BotOk = new QPushButton("OK", this);
  BotOk->hide();
  ButtonBlend = new QPushButton(this);
  ButtonBlend->hide();
  Label_WEB->setText(QString::fromStdString(edicion_.web));
  Label_WEB_Support->setText(QString::fromStdString(edicion_.soporte));
  QFont f = Label_WEB_Support->font();
  f.setUnderline(true);
  Label_WEB_Support->setFont(f);
  Colorea(Label_WEB_Support, Qt::blue);
  for (QLabel* l : {Label_WEB, Label_WEB_Support, Label_EULA, LabelEmail}) {
    l->setCursor(Qt::PointingHandCursor);
    l->installEventFilter(this);
  }
  ReviewFormSizesDPI2x(this);
}

TForm_YoAbout::~TForm_YoAbout() = default;

bool TForm_YoAbout::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) FormActivate();
  return QDialog::event(e);
}

bool TForm_YoAbout::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress) {
    if (watched == ImageFondoVornalis) ImageFondoVornalisMouseDown();
    else if (watched == Label_WEB) Label_WEBClick();
    else if (watched == Label_WEB_Support) Label_WEB_SupportClick();
    else if (watched == Label_EULA) Label_EULAClick();
    else if (watched == LabelEmail) LabelEmailClick();
    return watched == ImageFondoVornalis;
  }
  return QDialog::eventFilter(watched, e);
}

void TForm_YoAbout::keyPressEvent(QKeyEvent*) { FormKeyDown(); }

void TForm_YoAbout::FormKeyDown() { close(); }
void TForm_YoAbout::ImageFondoVornalisMouseDown() { close(); }

void TForm_YoAbout::FormActivate() {
  if (activado_) return;
  activado_ = true;
  QString caption = QTxt(IdiomaDefGPS.secMenu[40]);
  caption.remove('&');
  setWindowTitle(caption);

  const float s = IDC::GetDefaultScreenScale();
  // A bare name lies in the program folder.
  DString path = edicion_.picture.c_str();
  if (!path.StartsWith("/", false)) {
    path = TStringNomFitx::Ret_Path_Exe();
    path += "/";
    path += edicion_.picture.c_str();
  }
  QImage picture = QImageReader(QString::fromUtf8(path.c_str())).read();
  if (!picture.isNull()) {
    // Composed over white so that transparent parts show white.
    imagen_ = QImage(picture.size(), QImage::Format_RGB32);
    imagen_.fill(Qt::white);
    QPainter p(&imagen_);
    p.drawImage(0, 0, picture);
    p.end();
  }
  OnPaintImage();

  LabelVersion->setText(QTxt(IdiomaDefGPS.secVeduzIZU[4]) + " " + QString::fromStdString(edicion_.version));
  LabelBuild->setText(QTxt(IdiomaDefGPS.secMenu[1157]) + " " + QString::fromStdString(edicion_.build));
  QFont fuente = QFont();
  fuente.setPointSize(10);
  for (QLabel* l : {LabelVersion, LabelBuild}) {
    l->setFont(fuente);
    Colorea(l, edicion_.accent);
  }
  fuente.setUnderline(true);
  for (QLabel* l : {Label_WEB, Label_EULA}) {
    l->setFont(fuente);
    Colorea(l, edicion_.accent);
  }
  Label_EULA->setText(QTxt(IdiomaDefGPS.secMenu[708]));
  Label_EULA->show();
  if (DepuradorPresente()) LabelInfoMemoria->setText(InfoMemoria());

  // The flying edition draws its texts over a dark picture.
  if (Config && int(Config->ProgrammType) == 0) {
    Colorea(LabelFecha, Qt::white);
    Colorea(LabelEmail, Qt::cyan);
    Colorea(Label_EULA, Qt::cyan);
    for (QLabel* l : {LabelVersion, LabelBuild, Label_Yo, Label_WEB, Label_WEB_Support})
      Colorea(l, QColor(115, 141, 193));
  }
  if (!imagen_.isNull() && imagen_.width() > 200 && imagen_.height() > 200)
    resize(int(s * float(imagen_.width())), int(s * float(imagen_.height())) - 1);
  ImageFondoVornalis->setGeometry(rect());
}

void TForm_YoAbout::OnPaintImage() {
  if (imagen_.isNull()) {
    ImageFondoVornalis->setPixmap(QPixmap());
    return;
  }
  const float s = IDC::GetDefaultScreenScale();
  // One pixel up, as the picture was drawn for the window's design.
  const QRect dest(0, int(-1 * s), int(float(imagen_.width()) * s), int(float(imagen_.height()) * s));
  QPixmap canvas(std::max(1, dest.width()), std::max(1, dest.height() - int(s)));
  canvas.fill(Qt::white);
  QPainter p(&canvas);
  p.drawImage(dest, imagen_);
  p.end();
  ImageFondoVornalis->setPixmap(canvas);
}

std::string TForm_YoAbout::DireccionTerminos(const std::string& base, int idioma) {
  return base + "?lang=" + std::to_string(idioma);
}

std::string TForm_YoAbout::DireccionEmail(const std::string& text) {
  const size_t at = text.find('@');
  return at != std::string::npos && at > 0 ? "mailto:" + text : text;
}

void TForm_YoAbout::Abre(const std::string& address) {
  if (visor) visor->Click_Command_Archivo_Abrir_Web_Externo(address.c_str());
}

void TForm_YoAbout::Label_WEBClick() { Abre(Label_WEB->text().toStdString()); }
void TForm_YoAbout::Label_WEB_SupportClick() { Abre(Label_WEB_Support->text().toStdString()); }
void TForm_YoAbout::Label_EULAClick() {
  Abre(DireccionTerminos(edicion_.terminos, Config ? int(Config->num_idioma) : 0));
}
void TForm_YoAbout::LabelEmailClick() { Abre(DireccionEmail(LabelEmail->text().toStdString())); }
