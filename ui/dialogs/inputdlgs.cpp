#include "ui/dialogs/inputdlgs.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "foundation/runtime/language/idiomagps.h"
#include "ui/controls/formsize.h"

namespace {

QString QTexto(const char* s) { return QString::fromUtf8(s ? s : ""); }
QString QTexto(const DString& s) { return QString::fromUtf8(s.c_str()); }

// OK and Cancel are the only texts the dialogs translate themselves.
void BotonesOkCancel(QDialog* form, QPushButton* ok, QPushButton* cancel) {
  ok->setText(QTexto(IdiomaDefGPS.secWindows.TextoOk()));
  cancel->setText(QTexto(IdiomaDefGPS.secWindows.TextoCancelar()));
  ok->setDefault(true);
  QObject::connect(cancel, &QPushButton::clicked, form, &QDialog::reject);
}

}  // namespace

// ---------------------------------------------------------------- drops

void TDropTarjetFormVCL::Init(QWidget* form) {
  form_ = form;
  TDropTarjetFiles_QOR::Init(form, true, 0);
  onDrop = TDragDropCallbackQOR::Of<&TDropTarjetFormVCL::EvOnDrop>(this);
  onDrag = TDragDropCallbackQOR::Of<&TDropTarjetFormVCL::EvOnDragOver>(this);
}

QWidget* TDropTarjetFormVCL::CajaTexto(const TPointIG& point) const {
  if (!form_) return nullptr;
  for (QWidget* w = form_->childAt(form_->mapFromGlobal(QPoint(point.x, point.y))); w && w != form_;
       w = w->parentWidget())
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QComboBox*>(w)) {
      // An editable combo box's text lives in its edit box.
      auto* combo = qobject_cast<QComboBox*>(w->parentWidget());
      return combo ? combo : w;
    }
  return nullptr;
}

void TDropTarjetFormVCL::EvOnDragOver(TDragDropDataQOR& data) {
  const bool propio = onDrop.code == TDragDropCallbackQOR::Of<&TDropTarjetFormVCL::EvOnDrop>(this).code;
  if (data.IsFiles() && !propio) return;
  data.SetAccept(data.IsString() && CajaTexto(data.point) != nullptr);
}

void TDropTarjetFormVCL::EvOnDrop(TDragDropDataQOR& data) {
  QWidget* caja = CajaTexto(data.point);
  if (!caja) return data.NoAccept();
  const QString texto = QTexto(data.texto);
  if (auto* edit = qobject_cast<QLineEdit*>(caja))
    edit->setText(texto);
  else if (auto* memo = qobject_cast<QPlainTextEdit*>(caja))
    memo->setPlainText(texto);
  else if (auto* combo = qobject_cast<QComboBox*>(caja))
    combo->setEditText(texto);
}

// ---------------------------------------------------------------- input

TForm_InputDialog::TForm_InputDialog(QWidget* parent) : TFormModalResult(parent) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  resize(350, 202);
  LabelPregunta = new QLabel(this);
  LabelPregunta->setGeometry(8, 8, 337, 49);
  LabelPregunta->setWordWrap(true);
  LabelPregunta->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  EditRespuesta = new QLineEdit(this);
  EditRespuesta->setGeometry(8, 64, 265, 21);
  ComboBoxRespuesta = new QComboBox(this);
  ComboBoxRespuesta->setGeometry(8, 64, 337, 21);
  ComboBoxRespuesta->setEditable(true);
  // Typed answers must not grow the list of choices.
  ComboBoxRespuesta->setInsertPolicy(QComboBox::NoInsert);
  MemoRespuesta = new QPlainTextEdit(this);
  MemoRespuesta->setGeometry(8, 64, 334, 73);
  BotOk = new QPushButton(this);
  BotOk->setGeometry(100, 161, 113, 25);
  BotCancel = new QPushButton(this);
  BotCancel->setGeometry(219, 161, 113, 25);
  BotonesOkCancel(this, BotOk, BotCancel);
  connect(BotOk, &QPushButton::clicked, this, [this] { BotOkClick(); });
  // Drops go to the form's target, which replaces the whole answer; the
  // boxes' own handling would insert at the pointer.
  for (QWidget* w : {static_cast<QWidget*>(EditRespuesta), static_cast<QWidget*>(ComboBoxRespuesta),
                     static_cast<QWidget*>(MemoRespuesta), static_cast<QWidget*>(MemoRespuesta->viewport())})
    w->setAcceptDrops(false);
  if (ComboBoxRespuesta->lineEdit()) ComboBoxRespuesta->lineEdit()->setAcceptDrops(false);
  dropTarget.Init(this);
  ReviewFormSizesDPI2x(this);
}

void TForm_InputDialog::Prepara(const char* prompt, const char* title, DString& text, VectorS<DString>* choices,
                                bool, bool multiLine, bool password, bool acceptEmpty) {
  respuesta_ = &text;
  multiLinea_ = multiLine;
  conOpciones_ = choices != nullptr;
  aceptaVacio_ = acceptEmpty;
  setWindowTitle(QTexto(title));
  LabelPregunta->setText(QTexto(prompt));
  EditRespuesta->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
  MemoRespuesta->setVisible(multiLine);
  ComboBoxRespuesta->setVisible(!multiLine && conOpciones_);
  EditRespuesta->setVisible(!multiLine && !conOpciones_);
  ComboBoxRespuesta->clear();
  if (choices)
    for (int i = 0; i < choices->Numero(); ++i) ComboBoxRespuesta->addItem(QTexto((*choices)[i]));
  if (multiLine) {
    MemoRespuesta->setPlainText(QTexto(text));
  } else if (conOpciones_) {
    ComboBoxRespuesta->setEditText(QTexto(text));
  } else {
    EditRespuesta->setText(QTexto(text));
    EditRespuesta->selectAll();
  }
  ControlRespuesta()->setFocus();
}

bool TForm_InputDialog::Execute(const char* prompt, const char* title, DString& text, VectorS<DString>* choices,
                                bool unused, bool multiLine, bool password, bool acceptEmpty) {
  Prepara(prompt, title, text, choices, unused, multiLine, password, acceptEmpty);
  return exec() == mrOk;
}

QWidget* TForm_InputDialog::ControlRespuesta() const {
  if (multiLinea_) return MemoRespuesta;
  if (conOpciones_) return ComboBoxRespuesta;
  return EditRespuesta;
}

QString TForm_InputDialog::TextoRespuesta() const {
  if (multiLinea_) return MemoRespuesta->toPlainText();
  if (conOpciones_) return ComboBoxRespuesta->currentText();
  return EditRespuesta->text();
}

void TForm_InputDialog::BotOkClick() {
  const QString texto = TextoRespuesta();
  if (texto.isEmpty() && !aceptaVacio_) return;
  if (respuesta_) {
    *respuesta_ = texto.toUtf8().constData();
    respuesta_->Trim();
  }
  accept();
}

bool Execute_Dialog_Input(const char* prompt, const char* title, DString& text, VectorS<DString>* choices,
                          bool unused, bool multiLine, bool password, bool acceptEmpty) {
  TForm_InputDialog form;
  return form.Execute(prompt, title, text, choices, unused, multiLine, password, acceptEmpty);
}

// ---------------------------------------------------------------- list

TForm_Preguntar_Lista::TForm_Preguntar_Lista(QWidget* parent) : TFormModalResult(parent) {
  resize(257, 197);
  LabelPreg = new QLabel(this);
  LabelPreg->move(16, 16);
  ListBoxSelect = new QListWidget(this);
  ListBoxSelect->setGeometry(16, 35, 225, 97);
  BotOk = new QPushButton(this);
  BotOk->setGeometry(35, 156, 97, 25);
  BotCancel = new QPushButton(this);
  BotCancel->setGeometry(142, 156, 99, 25);
  BotonesOkCancel(this, BotOk, BotCancel);
  connect(BotOk, &QPushButton::clicked, this, [this] {
    seleccion_ = Seleccionado();
    accept();
  });
  connect(ListBoxSelect, &QListWidget::itemDoubleClicked, this, [this] {
    seleccion_ = Seleccionado();
    if (seleccion_ >= 0) accept();
  });
  ReviewFormSizesDPI2x(this);
}

int TForm_Preguntar_Lista::Seleccionado() const {
  const QList<QListWidgetItem*> items = ListBoxSelect->selectedItems();
  return items.isEmpty() ? -1 : ListBoxSelect->row(items.first());
}

void TForm_Preguntar_Lista::Prepara(VectorS<DString>& options, const char* prompt, int selected,
                                    const char* title) {
  ListBoxSelect->clear();
  for (int i = 0; i < options.Numero(); ++i) ListBoxSelect->addItem(QTexto(options[i]));
  if (selected >= 0 && selected < options.Numero())
    ListBoxSelect->setCurrentRow(selected);
  else
    ListBoxSelect->clearSelection();
  seleccion_ = -1;
  setWindowTitle(QTexto(title));
  LabelPreg->setText(QTexto(prompt));
  LabelPreg->adjustSize();
  const QRect cancel = BotCancel->geometry();
  resize(cancel.x() + cancel.width() + 16, cancel.y() + cancel.height() + 16);
}

int TForm_Preguntar_Lista::Execute(VectorS<DString>& options, const char* prompt, int selected,
                                   const char* title) {
  Prepara(options, prompt, selected, title);
  exec();
  return Resultado();
}

// ---------------------------------------------------------------- radio

TForm_Pregunta_Radios::TForm_Pregunta_Radios(QWidget* parent) : TFormModalResult(parent) {
  RadioGroup = new QGroupBox(this);
  columna_ = new QVBoxLayout(RadioGroup);
  Radios = new QButtonGroup(this);
  BotOk = new QPushButton(this);
  BotCancel = new QPushButton(this);
  BotonesOkCancel(this, BotOk, BotCancel);
  connect(BotOk, &QPushButton::clicked, this, [this] {
    if (Seleccionado() >= 0) accept();
  });
  resize(471, 240);
  RadioGroup->setGeometry(16, 16, 439, 159);
  BotOk->setGeometry(237, 199, 105, 25);
  BotCancel->setGeometry(350, 199, 105, 25);
  ReviewFormSizesDPI2x(this);
  // The margins as rescaled: the group stretches with the form, the buttons
  // keep to its lower right.
  margenes_ = QSize(width(), height()) - RadioGroup->size();
  esquina_ = QPoint(width(), height()) - BotOk->pos();
}

void TForm_Pregunta_Radios::resizeEvent(QResizeEvent* event) {
  TFormModalResult::resizeEvent(event);
  if (!margenes_.isValid()) return;  // still being built
  RadioGroup->resize(size() - margenes_);
  const QPoint mueve = QPoint(width(), height()) - esquina_ - BotOk->pos();
  BotOk->move(BotOk->pos() + mueve);
  BotCancel->move(BotCancel->pos() + mueve);
}

void TForm_Pregunta_Radios::Prepara(VectorS<DString>& options, int index, const char* title,
                                    const char* groupCaption) {
  for (QAbstractButton* b : Radios->buttons()) {
    Radios->removeButton(b);
    delete b;
  }
  for (int i = 0; i < options.Numero(); ++i) {
    auto* radio = new QRadioButton(QTexto(options[i]), RadioGroup);
    columna_->addWidget(radio);
    Radios->addButton(radio, i);
  }
  if (QAbstractButton* b = Radios->button(index)) b->setChecked(true);
  setWindowTitle(QTexto(title));
  RadioGroup->setTitle(QTexto(groupCaption));
  RadioGroup->setFocus();
}

int TForm_Pregunta_Radios::Seleccionado() const { return Radios->checkedId(); }

bool TForm_Pregunta_Radios::Ejecuta(VectorS<DString>& options, int& index, const char* title,
                                    const char* groupCaption) {
  Prepara(options, index, title, groupCaption);
  if (exec() != mrOk) return false;
  index = Seleccionado();
  return true;
}

// ---------------------------------------------------------------- memo

TForm_Edit_Memo::TForm_Edit_Memo(QWidget* parent) : TFormModalResult(parent) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* columna = new QVBoxLayout(this);
  columna->setContentsMargins(16, 16, 16, 16);
  Memo = new QPlainTextEdit(this);
  Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo->setTabChangesFocus(false);
  columna->addWidget(Memo);
  auto* botones = new QWidget(this);
  botones->setFixedHeight(41);
  BotPrint = new QPushButton(botones);
  BotPrint->setGeometry(8, 8, 111, 25);
  BotPrint->hide();
  BotOk = new QPushButton(botones);
  BotOk->setGeometry(147, 8, 113, 25);
  BotCancel = new QPushButton(botones);
  BotCancel->setGeometry(268, 8, 113, 25);
  columna->addWidget(botones);
  BotonesOkCancel(this, BotOk, BotCancel);
  connect(BotOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(Memo, &QPlainTextEdit::textChanged, this, [this] { modificado_ = true; });
  resize(423, 277);
  ReviewFormSizesDPI2x(this);
}

bool TForm_Edit_Memo::Ejecuta(DString& text, bool modal, const char* find) {
  texto_ = &text;
  setWindowTitle(QTexto(IdiomaDefGPS.secVeduzIZU[1]));
  BotPrint->setText(QTexto(IdiomaDefGPS.secPrinter[6]));
  Memo->setPlainText(QTexto(text));
  modificado_ = false;
  if (find && *find) {
    const QString buscado = QTexto(find);
    const int desde = Memo->toPlainText().indexOf(buscado);
    if (desde >= 0) {
      QTextCursor c = Memo->textCursor();
      c.setPosition(desde);
      c.setPosition(desde + int(buscado.size()), QTextCursor::KeepAnchor);
      Memo->setTextCursor(c);
      // Scrolled once the memo has its size.
      QMetaObject::invokeMethod(Memo, &QPlainTextEdit::ensureCursorVisible, Qt::QueuedConnection);
    }
  }
  if (modal) return exec() == mrOk;
  setWindowFlag(Qt::WindowStaysOnTopHint);
  show();
  return true;
}

void TForm_Edit_Memo::done(int result) {
  // Without Cancel any close means OK.
  if (BotCancel->isHidden()) result = mrOk;
  if (result == mrOk && modificado_ && texto_) *texto_ = Memo->toPlainText().toUtf8().constData();
  TFormModalResult::done(result);
}
