#pragma once
// The small modal questions every part of the program asks: a line or block
// of text, one entry of a list, one of several options. Callers hand every
// text already translated; the dialogs translate only OK and Cancel.
//
// Each dialog has a Prepara that fills the form without running it, so a
// caller (or a test) may show it with open() and read the answer when it
// finishes; Execute/Ejecuta prepare and run it modally.

#include <QDialog>

#include <memory>

#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"
#include "ui/controls/dragdropstr.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

// The drop target of a plain form: dragged text may be dropped on the
// form's text boxes (edit box, memo, combo box), where it replaces the whole
// text; anything else is refused.
class TDropTarjetFormVCL : public TDropTarjetFiles_QOR {
 public:
  TDropTarjetFormVCL() = default;
  void Init(QWidget* form);
  void EvOnDragOver(TDragDropDataQOR& data);
  void EvOnDrop(TDragDropDataQOR& data);

 private:
  // The text box under a screen point; null for none.
  QWidget* CajaTexto(const TPointIG& point) const;
  QWidget* form_ = nullptr;
};

// A dialog that ends with the class library's modal results: 1 for OK, 2
// for Cancel, Escape or the close box.
class TFormModalResult : public QDialog {
 public:
  static constexpr int mrOk = 1, mrCancel = 2;
  using QDialog::QDialog;
  void reject() override { done(mrCancel); }
};

// Asks for a line of text, a line with proposed choices, or a block of
// text. The answer is written back only on OK.
class TForm_InputDialog : public TFormModalResult {
 public:
  explicit TForm_InputDialog(QWidget* parent = nullptr);

  // Fills the form for one question; `text` must outlive the dialog's run.
  // The unnamed flag has no effect. choices may be null.
  void Prepara(const char* prompt, const char* title, DString& text, VectorS<DString>* choices, bool,
               bool multiLine, bool password, bool acceptEmpty);
  // True when closed with OK; text then holds the answer with the blanks at
  // both ends removed. Cancel leaves text as it was.
  bool Execute(const char* prompt, const char* title, DString& text, VectorS<DString>* choices, bool,
               bool multiLine, bool password, bool acceptEmpty);

  // The control the answer is typed into.
  QWidget* ControlRespuesta() const;

  QLabel* LabelPregunta;
  QLineEdit* EditRespuesta;
  QComboBox* ComboBoxRespuesta;
  QPlainTextEdit* MemoRespuesta;
  QPushButton* BotOk;
  QPushButton* BotCancel;
  TDropTarjetFormVCL dropTarget;

 private:
  void BotOkClick();
  QString TextoRespuesta() const;

  DString* respuesta_ = nullptr;
  bool multiLinea_ = false;
  bool conOpciones_ = false;
  bool aceptaVacio_ = false;
};

// Creates a TForm_InputDialog, runs it and deletes it.
bool Execute_Dialog_Input(const char* prompt, const char* title, DString& text, VectorS<DString>* choices,
                          bool unused, bool multiLine, bool password, bool acceptEmpty);

// One entry of a list; a double click on an entry acts as OK.
class TForm_Preguntar_Lista : public TFormModalResult {
 public:
  explicit TForm_Preguntar_Lista(QWidget* parent = nullptr);

  // selected: the entry shown chosen (none when out of range).
  void Prepara(VectorS<DString>& options, const char* prompt, int selected, const char* title);
  // The chosen index; -1 when cancelled or when OK was pressed with nothing
  // chosen.
  int Execute(VectorS<DString>& options, const char* prompt, int selected, const char* title);
  // The answer of a finished run.
  int Resultado() const { return result() == mrOk ? seleccion_ : -1; }

  QLabel* LabelPreg;
  QListWidget* ListBoxSelect;
  QPushButton* BotOk;
  QPushButton* BotCancel;

 private:
  int Seleccionado() const;
  int seleccion_ = -1;
};

// One of several options as radio buttons; OK needs one chosen.
class TForm_Pregunta_Radios : public TFormModalResult {
 public:
  explicit TForm_Pregunta_Radios(QWidget* parent = nullptr);

  void Prepara(VectorS<DString>& options, int index, const char* title, const char* groupCaption);
  // True on OK, index then the chosen option; on cancel index keeps its
  // value.
  bool Ejecuta(VectorS<DString>& options, int& index, const char* title, const char* groupCaption);
  // The chosen option; -1 for none.
  int Seleccionado() const;

  QGroupBox* RadioGroup;
  QButtonGroup* Radios;
  QPushButton* BotOk;
  QPushButton* BotCancel;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QVBoxLayout* columna_;
  QSize margenes_;  // form size minus the group's
  QPoint esquina_;  // form's lower right minus OK's top left
};

// A longer text shown for reading or editing. Modal: the caller's text
// takes the edited one on OK. Not modal: the form stays on top and takes
// the text back when closed with OK, so the text must outlive the form.
class TForm_Edit_Memo : public TFormModalResult {
 public:
  explicit TForm_Edit_Memo(QWidget* parent = nullptr);

  // find, when given and present, is selected and scrolled into view.
  // Modal: true when closed with OK; not modal: true at once.
  bool Ejecuta(DString& text, bool modal, const char* find);
  bool Modificado() const { return modificado_; }

  QPlainTextEdit* Memo;
  QPushButton* BotPrint;  // hidden unless the caller shows it
  QPushButton* BotOk;
  QPushButton* BotCancel;

  void done(int result) override;

 private:
  DString* texto_ = nullptr;
  bool modificado_ = false;
};
