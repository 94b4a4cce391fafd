#pragma once
// The language question of a first start: the languages of the language
// file, the current one selected; OK switches the interface language and
// stops the question at later starts.

#include <QDialog>
#include <functional>

#include "foundation/text/dstring.h"

class QListWidget;
class QPushButton;

class TForm_Seleccion_Idioma : public QDialog {
 public:
  static constexpr int mrOk = 1, mrCancel = 2;

  explicit TForm_Seleccion_Idioma(QWidget* owner = nullptr);

  // Modal; true when another language than the current one was chosen.
  bool Ejecuta();
  // Fills the list on the window's first activation.
  void FormActivate();
  void ButtonOkClick();

  QListWidget* ListBoxIdiomas;
  QPushButton* ButtonOk;

  // Loads language n; the program's language definition unless replaced.
  std::function<bool(int)> cambiaIdioma;

  // A language name as listed: cut at the first "|", without accelerator
  // ampersands.
  static DString NombreListado(const DString& name);
  bool Cambiado() const;

 private:
  bool cambiado_ = false;
  bool llenado_ = false;
};
