#pragma once
// The about window: a borderless, always-on-top picture of the product with
// the version and build and three links (the maker's site, its support site
// and the licence terms). Any key or a click on the picture closes it.
// Main thread only.

#include <QDialog>
#include <QImage>
#include <string>

#include "ui/mainwindow/splash/splash.h"

class QLabel;
class QPushButton;
class TVisor_Vornalis;

// What the edition and the deployment give the window.
struct TAboutEdicion : TSplashEdition {
  std::string web = "https://www.vornalis.net";
  std::string soporte = "https://www.vornalis.net/support";
  std::string terminos = "https://www.vornalis.net/eula";  // without the language
  TAboutEdicion() { picture = "about.png"; }
};

class TForm_YoAbout : public QDialog {
 public:
  explicit TForm_YoAbout(QWidget* owner = nullptr, TAboutEdicion edicion = TAboutEdicion());
  ~TForm_YoAbout() override;

  // Opens the links; set by the creator before showing.
  TVisor_Vornalis* visor = nullptr;

  // Fills the window on the first activation only.
  void FormActivate();
  void FormKeyDown();
  void Label_WEBClick();
  void Label_WEB_SupportClick();
  void Label_EULAClick();
  void LabelEmailClick();
  void ImageFondoVornalisMouseDown();
  void OnPaintImage();
  void ButtonBlendClick() {}
  void BotOkMouseDown() {}

  // The terms address for a language number.
  static std::string DireccionTerminos(const std::string& base, int idioma);
  // An e-mail text becomes a mailto: address when it holds '@' past its
  // first character.
  static std::string DireccionEmail(const std::string& text);

  bool Activado() const { return activado_; }
  const QImage& Imagen() const { return imagen_; }

  QLabel* ImageFondoVornalis;
  QLabel* LabelVersion;
  QLabel* LabelBuild;
  QLabel* Label_WEB;
  QLabel* Label_WEB_Support;
  QLabel* Label_EULA;
  QLabel* LabelEmail;
  QLabel* LabelInfoMemoria;
  QLabel* LabelError;
  QLabel* LabelFecha;
  QLabel* Label_Yo;
  QPushButton* BotOk;
  QPushButton* ButtonBlend;

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void Abre(const std::string& address);
  TAboutEdicion edicion_;
  QImage imagen_;  // the picture over white, as read
  bool activado_ = false;
};
