#pragma once
// The terms window the splash shows before the main window takes over: the
// terms text read from a rich-text file and one button to accept it. Any
// other way of closing it (the window manager's close) counts as refusal;
// Escape does nothing, so the terms cannot be dismissed by a stray key.

#include <QDialog>

#include "foundation/files/nom_fitx.h"

class QKeyEvent;
class QPushButton;
class QTextBrowser;
class QWidget;

class TForm_Disclaimer : public QDialog {
 public:
  static constexpr int mrOk = 1, mrCancel = 2;

  explicit TForm_Disclaimer(QWidget* owner = nullptr);
  ~TForm_Disclaimer() override;

  // Modal; true only when the user accepted.
  bool Ejecuta();
  // Fills the window from `fichero`; an unreadable file leaves the text.
  void FormActivate();
  void ButtonAceptoClick();
  void ButtonNoAceptoClick();
  void BotImprimirClick();

  QTextBrowser* RichEditInfo;
  QWidget* Panel1;
  QPushButton* ButtonAcepto;
  QPushButton* ButtonNoAcepto;
  QPushButton* BotImprimir;

  TStringNomFitx fichero;  // the terms file, set before Ejecuta

  // The RTF of a terms file as the HTML the text browser shows; false when
  // the file cannot be read or is no RTF.
  static bool CargaTerminos(const TStringNomFitx& file, QString& html);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void reject() override;
};

// The one terms window of the program run, made by the splash.
extern TForm_Disclaimer* Form_Disclaimer;

// Shows the terms of `file` modally in the program's terms window (made on
// first use); true when accepted.
bool Muestra_Terminos(const char* file);
