#pragma once
// The borderless start-up window. It shows the product picture with the
// version, asks for the interface language on a first start, hands control
// to the main form after 2 s and withdraws after 5 s, offering the terms
// window first when a terms file lies in the program folder. Its steps run
// on TimerSplash (500 ms); the main form's side comes through the hooks.
// Main thread only.

#include <QColor>
#include <QImage>
#include <QSize>
#include <QWidget>
#include <functional>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class TMonitorProc;

// What the main form and the program's other windows do for the splash.
struct TSplashHooks {
  std::function<void()> ActivateSplash;  // the main form's start after the splash
  std::function<void()> DeleteSplash;    // posts the window's deletion
  std::function<void()> CloseMainForm;   // ends the program
  std::function<bool()> AskLanguage;     // modal language window; true when one was chosen
  std::function<void()> TranslateMainForm;
  // Modal terms window on `file`; true when the user accepted them.
  std::function<bool(const char* file)> ShowTerms;
  std::function<void(const char* url)> OpenUrl;
};

// The edition's look and the texts the entry function knows.
struct TSplashEdition {
  std::string programName = "Vornalis";
  QColor accent = QColor(172, 145, 15);
  std::string picture = "splash.png";  // in the program folder
  std::string version;
  std::string build;
};

class TForm_Splash : public QWidget {
 public:
  TForm_Splash(QWidget* owner, TSplashHooks hooks, TSplashEdition edition = TSplashEdition());
  ~TForm_Splash() override;

  // Window size for a background picture of w x h at screen scale s; the
  // design size when either side is 200 or less.
  static QSize SizeForPicture(int w, int h, float s, QSize design);
  // A new program run: the window may be activated and ask again.
  static void NewRun();

  void FormActivate();
  void Traduce_Ventana();
  void SetJPG_Fondo(const char* file);
  void Set_Visible_Monitor(bool show);
  void Actu_Monitor();
  void TimerSplashTimer();
  void Fin();
  // A reading task whose progress shows while the splash waits for it.
  void AttachTask(TMonitorProc* task);

  void Label_WEBClick();
  void Label_WEB3Click();
  void BotCerrarClick();
  void BotCancelLecturaMapasClick();

  int Estado() const { return estado_; }
  double Elapsed() const { return elapsed_; }
  bool Ended() const { return ended_; }
  const QImage& Fondo() const { return fondo_; }

  QLabel* ImageFondoVornalis;
  QLabel* ImageInferior;
  QLabel* LabelVersion;
  QLabel* LabelVersion2;
  QLabel* LabelBuild2;
  QLabel* Label_WEB;
  QLabel* Label_WEB3;
  QProgressBar* ProgressBarMapas;
  QPushButton* BotCancelLecturaMapas;
  QLabel* LabelLeyendoMapas;
  QPushButton* BotCerrar;
  QLabel* LabelTitulo;
  QLabel* LabelNomPrograma;
  QTimer* TimerSplash;

  static constexpr int kDesignWidth = 563;
  static constexpr int kDesignHeight = 294;

 protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Tick(int& trace);

  TSplashHooks hooks_;
  TSplashEdition edition_;
  QImage fondo_;
  TMonitorProc* task_ = nullptr;
  double elapsed_ = 0;
  int estado_ = 0;
  int pasos_ = 0;
  bool pendingActivation_ = true;
  bool ended_ = false;
  bool mainActivated_ = false;
  QPoint dragOffset_;
  bool dragging_ = false;
};

// The program's splash while it lives; null otherwise.
extern TForm_Splash* Form_Splash;
