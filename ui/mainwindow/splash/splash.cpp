#include "ui/mainwindow/splash/splash.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <utility>

#include "foundation/coords/configcoords.h"
#include "foundation/drawing/idc.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/monitor.h"
#include "foundation/system/messagebox.h"
#include "model/config/config.h"
#include "ui/dialogs/topforms.h"

TForm_Splash* Form_Splash = nullptr;

namespace {

bool g_splashActivated = false;
bool g_languageAsked = false;

std::string SplashProgramPath(const char* name) {
  std::string folder = TStringNomFitx::Ret_Path_Exe().c_str();
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  return folder + "/" + name;
}

int SplashSettingInt(const char* section, const char* key, int def) {
  DString v;
  if (!Config || !Config->GetPrivateProfileString2(v, section, key)) return def;
  return std::atoi(v.c_str());
}

float SplashScale() { return IDC::GetDefaultScreenScale(); }

}  // namespace

QSize TForm_Splash::SizeForPicture(int w, int h, float s, QSize design) {
  if (w <= 200 || h <= 200) return design;
  return QSize(static_cast<int>(s * w), static_cast<int>(s * (h - s)));
}

void TForm_Splash::NewRun() {
  g_splashActivated = false;
  g_languageAsked = false;
}

TForm_Splash::TForm_Splash(QWidget* owner, TSplashHooks hooks, TSplashEdition edition)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint), hooks_(std::move(hooks)), edition_(std::move(edition)) {
  resize(kDesignWidth, kDesignHeight);
  ImageFondoVornalis = new QLabel(this);
  ImageFondoVornalis->setGeometry(0, 0, kDesignWidth, 240);
  ImageFondoVornalis->installEventFilter(this);
  ImageInferior = new QLabel(this);
  ImageInferior->setGeometry(0, 240, kDesignWidth, kDesignHeight - 240);
  LabelVersion = new QLabel(this);
  LabelVersion2 = new QLabel(this);
  LabelBuild2 = new QLabel(this);
  Label_WEB = new QLabel(this);
  Label_WEB->hide();
  Label_WEB3 = new QLabel(this);
  for (QLabel* link : {Label_WEB, Label_WEB3}) {
    link->setCursor(Qt::PointingHandCursor);
    QFont f = link->font();
    f.setUnderline(true);
    link->setFont(f);
    link->installEventFilter(this);
  }
  ProgressBarMapas = new QProgressBar(this);
  BotCancelLecturaMapas = new QPushButton(QStringLiteral("Cancel"), this);
  LabelLeyendoMapas = new QLabel(this);
  BotCerrar = new QPushButton(QStringLiteral("&Close"), this);
  LabelTitulo = new QLabel(this);
  LabelTitulo->hide();
  LabelNomPrograma = new QLabel(this);
  LabelNomPrograma->hide();
  QObject::connect(BotCerrar, &QPushButton::clicked, this, [this] { BotCerrarClick(); });
  QObject::connect(BotCancelLecturaMapas, &QPushButton::clicked, this, [this] { BotCancelLecturaMapasClick(); });
  TimerSplash = new QTimer(this);
  TimerSplash->setInterval(500);
  QObject::connect(TimerSplash, &QTimer::timeout, this, [this] { TimerSplashTimer(); });
  Form_Splash = this;
}

TForm_Splash::~TForm_Splash() {
  // Ending here must not hand over to the main form nor ask it to delete
  // this window again: only the timer stops.
  ended_ = true;
  TimerSplash->stop();
  TopForms.Pop(this);
  if (Form_Splash == this) Form_Splash = nullptr;
}

bool TForm_Splash::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) FormActivate();
  return QWidget::event(e);
}

void TForm_Splash::closeEvent(QCloseEvent* e) {
  // Only Fin hides it and the main form deletes it.
  e->ignore();
}

bool TForm_Splash::eventFilter(QObject* watched, QEvent* e) {
  const bool mouse = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove ||
                     e->type() == QEvent::MouseButtonRelease;
  if (mouse && watched == ImageFondoVornalis) {
    // The picture is the window's title bar.
    auto* m = static_cast<QMouseEvent*>(e);
    if (e->type() == QEvent::MouseButtonPress && m->button() == Qt::LeftButton) {
      dragging_ = true;
      dragOffset_ = m->globalPosition().toPoint() - frameGeometry().topLeft();
    } else if (e->type() == QEvent::MouseMove && dragging_) {
      move(m->globalPosition().toPoint() - dragOffset_);
    } else if (e->type() == QEvent::MouseButtonRelease) {
      dragging_ = false;
    }
  } else if (e->type() == QEvent::MouseButtonRelease) {
    if (watched == Label_WEB) Label_WEBClick();
    if (watched == Label_WEB3) Label_WEB3Click();
  }
  return QWidget::eventFilter(watched, e);
}

void TForm_Splash::FormActivate() {
  if (g_splashActivated) return;
  try {
    Set_Visible_Monitor(false);
    g_splashActivated = true;
    TopForms.Push(this);
    // An installer's "/Idinst:" hand-shake is not answered: no outside
    // window may make the program post to a handle it names.
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 1 && args[1].startsWith(QStringLiteral("/Idinst:")))
      LogC("Splash: installer hand-shake ignored", eLogFile);
    Traduce_Ventana();
    TimerSplash->start();
    if (!fondo_.isNull()) {
      const QSize size = SizeForPicture(fondo_.width(), fondo_.height(), SplashScale(), this->size());
      resize(size);
    }
  } catch (const std::exception& ex) {
    Application_MessageBox((std::string("SplashForm Exception error:") + ex.what()).c_str(), "Vornalis Exception", 0);
  } catch (const char* text) {
    Application_MessageBox(text, "Vornalis Exception in FormCreate", 0);
  } catch (int n) {
    Application_MessageBox(("Vorna-GPS vector exception #" + std::to_string(n)).c_str(), "", 0);
  } catch (...) {
    Application_MessageBox("Vorna-GPS Undefined Exception (...) in Splash::FormCreate", "", 0);
  }
}

void TForm_Splash::Traduce_Ventana() {
  const float s = SplashScale();
  setWindowTitle(QString::fromUtf8(Texto_Idioma("VeduzIZU", 1)));
  const QString version =
      QString::fromUtf8(Texto_Idioma("VeduzIZU", 4)) + QLatin1Char(' ') + QString::fromStdString(edition_.version);
  LabelVersion->setText(version);
  LabelVersion2->setText(version);
  LabelBuild2->setText(QString::fromUtf8(Texto_Idioma("Menu", 1157)) + QLatin1Char(' ') +
                       QString::fromStdString(edition_.build));
  LabelTitulo->setText(QString::fromUtf8(Texto_Idioma("VeduzIZU", 1)));
  BotCancelLecturaMapas->setText(QString::fromUtf8(Texto_Idioma("Windows", 1, "Cancel")));
  LabelNomPrograma->hide();
  resize(static_cast<int>(s * 660), height());
  SetJPG_Fondo(edition_.picture.c_str());
  LabelNomPrograma->setText(QString::fromStdString(edition_.programName));
  QFont font = QApplication::font();
  font.setPointSize(10);
  for (QLabel* l : {LabelVersion, LabelVersion2, LabelBuild2}) {
    l->setFont(font);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, edition_.accent);
    l->setPalette(p);
  }
}

void TForm_Splash::SetJPG_Fondo(const char* file) {
  const std::string path = SplashProgramPath(file);
  QImage picture = QImageReader(QString::fromStdString(path)).read();
  fondo_ = picture;
  if (!picture.isNull()) {
    const float s = SplashScale();
    if (picture.hasAlphaChannel()) {
      QImage white(picture.size(), QImage::Format_RGB32);
      white.fill(Qt::white);
      QPainter p(&white);
      p.drawImage(0, 0, picture);
      p.end();
      picture = white;
    }
    const QRect dest(0, static_cast<int>(-s), static_cast<int>(picture.width() * s),
                     static_cast<int>(picture.height() * s));
    QPixmap canvas(dest.width(), std::max(1, dest.height() - 1));
    QPainter p(&canvas);
    p.drawImage(dest, picture);
    p.end();
    ImageFondoVornalis->setPixmap(canvas);
    ImageFondoVornalis->setGeometry(0, 0, canvas.width(), canvas.height());
  } else {
    ImageFondoVornalis->setPixmap(QPixmap());
    ImageFondoVornalis->setGeometry(0, 0, ImageFondoVornalis->width(), 0);
  }
  QPixmap black(1000, 1000);
  black.fill(Qt::black);
  ImageInferior->setPixmap(black);
}

void TForm_Splash::Set_Visible_Monitor(bool show) {
  ProgressBarMapas->setVisible(show);
  BotCancelLecturaMapas->setVisible(show);
  LabelLeyendoMapas->setVisible(show);
  if (show && height() < 300) resize(width(), 350);
  LabelLeyendoMapas->clear();
}

void TForm_Splash::Actu_Monitor() {
  if (!task_) return;
  ProgressBarMapas->setMaximum(static_cast<int>(int64_t(task_->total)));
  ProgressBarMapas->setValue(static_cast<int>(std::max<int64_t>(0, int64_t(task_->position))));
  const DString text = task_->Texto_Proceso();
  LabelLeyendoMapas->setText(text.c_str()[0] ? QStringLiteral(" ") + QString::fromUtf8(text.c_str()) : QString());
}

void TForm_Splash::AttachTask(TMonitorProc* task) {
  task_ = task;
  if (task_ && estado_ == 0) estado_ = 1;
}

void TForm_Splash::TimerSplashTimer() {
  int trace = 0;
  try {
    Tick(trace);
  } catch (...) {
    QApplication::beep();
    LogC(("Undef error in TForm_Splash::TimerSplashTimer trace=" + std::to_string(trace) +
          " pasos= " + std::to_string(pasos_))
             .c_str());
  }
}

void TForm_Splash::Tick(int& trace) {
  trace = 10;
  if (estado_ == 0) {
    estado_ = 2;
  } else if (estado_ == 1) {
    trace = 20;
    if (!task_ || bool(task_->finished)) {
      Set_Visible_Monitor(false);
      estado_ = 2;
    } else {
      if (++pasos_ == 5) Set_Visible_Monitor(true);
      Actu_Monitor();
    }
  }
  trace = 30;
  elapsed_ += TimerSplash->interval();
  trace = 40;
  if (elapsed_ >= 2000 && !g_languageAsked && SplashSettingInt("Windows", "Preguntar_Idiomas_Inicio", 1) != 0 &&
      SplashSettingInt("General", "num_idioma", 0) == 0) {
    TimerSplash->stop();
    if (hooks_.AskLanguage && hooks_.AskLanguage()) {
      if (hooks_.TranslateMainForm) hooks_.TranslateMainForm();
      Traduce_Ventana();
    }
    TimerSplash->start();
    g_languageAsked = true;
  }
  trace = 50;
  if (elapsed_ >= 2000 && pendingActivation_ && estado_ == 2) {
    trace = 51;
    if (!mainActivated_) {
      mainActivated_ = true;
      if (hooks_.ActivateSplash) hooks_.ActivateSplash();
    }
    pendingActivation_ = false;
  }
  trace = 55;
  if (elapsed_ >= 5000 && estado_ == 2) Fin();
  trace = 70;
}

void TForm_Splash::Fin() {
  if (ended_) return;
  ended_ = true;
  TopForms.Pop(this);
  const std::string terms = SplashProgramPath("Vornalis-demo.rtf");
  const bool hasTerms = QFileInfo(QString::fromStdString(terms)).isFile();
  if (Config) Config->WritePrivateProfileString2("Registro", "Show_Disclaimer", hasTerms ? "1" : "0");
  TimerSplash->stop();
  // Terms refused: the program does not go on.
  if (hasTerms && hooks_.ShowTerms && !hooks_.ShowTerms(terms.c_str())) {
    hide();
    if (hooks_.CloseMainForm) hooks_.CloseMainForm();
    if (hooks_.DeleteSplash) hooks_.DeleteSplash();
    return;
  }
  if (!mainActivated_) {
    mainActivated_ = true;
    if (hooks_.ActivateSplash) hooks_.ActivateSplash();
  }
  hide();
  if (hooks_.DeleteSplash) hooks_.DeleteSplash();
}

void TForm_Splash::Label_WEBClick() {
  if (hooks_.OpenUrl) hooks_.OpenUrl(Label_WEB->text().toUtf8().constData());
}

void TForm_Splash::Label_WEB3Click() {
  if (hooks_.OpenUrl) hooks_.OpenUrl(Label_WEB3->text().toUtf8().constData());
}

void TForm_Splash::BotCerrarClick() {
  if (task_) task_->Cancelar();
  if (hooks_.CloseMainForm) hooks_.CloseMainForm();
}

void TForm_Splash::BotCancelLecturaMapasClick() {
  if (task_) task_->Cancelar();
}
