#include "ui/dialogs/msgboxes.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "foundation/drawing/idc.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/settings/varconfig.h"
#include "model/config/config.h"
#include "ui/controls/formsize.h"

namespace {

QString Q(const char* text) { return QString::fromUtf8(text ? text : ""); }

const char* kRespuesta = "vornalisModalResult";

// The button's answer can change between runs: it is read at the click.
QPushButton* BotonQueResponde(QDialog* form, QWidget* parent, int answer) {
  auto* b = new QPushButton(parent);
  b->setProperty(kRespuesta, answer);
  QObject::connect(b, &QPushButton::clicked, form, [form, b] { form->done(b->property(kRespuesta).toInt()); });
  return b;
}

}  // namespace

// ---- Custom-button box ----

TForm_MessageBoxEx::TForm_MessageBoxEx(QWidget* owner) : QDialog(owner) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  resize(444, 143);
  lbText = new QLabel(this);
  lbText->setWordWrap(true);
  lbText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lbText->setGeometry(16, 16, 412, 67);
  const int xs[4] = {16, 121, 226, 331};
  for (int i = 0; i < 4; i++) {
    Buttons[i] = new QPushButton(this);
    Buttons[i]->setGeometry(xs[i], 102, 97, 25);
    const int n = i + 1;
    connect(Buttons[i], &QPushButton::clicked, this, [this, n] {
      if (result_) *result_ = n;
      done(n);
    });
  }
  ReviewFormSizesDPI2x(this);
}

void TForm_MessageBoxEx::Init(const char* text, const char* caption, int* result, int defaultButton,
                              const char* caption1, const char* caption2, const char* caption3,
                              const char* caption4) {
  setWindowTitle(Q(caption));
  lbText->setText(Q(text));

  int lineas = 1;
  for (const char* p = text; p && *p; p++)
    if (*p == '\n') lineas++;
  if (lineas > 5) {
    const int extra = (lbText->height() / 5) * (lineas - 5);
    lbText->resize(lbText->width(), lbText->height() + extra);
    resize(width(), height() + extra);
    for (QPushButton* b : Buttons) b->move(b->x(), b->y() + extra);
  }

  const int w = int(Buttons[0]->width() * 1.07 + 1.0);
  const int m = int(width() * 0.035);
  const char* captions[4] = {caption1, caption2, caption3, caption4};
  int k = 0;
  while (k < 4 && captions[k]) k++;
  for (int i = 0; i < 4; i++) {
    Buttons[i]->setVisible(i < k);
    if (i >= k) continue;
    Buttons[i]->setText(Q(captions[i]));
    if (k < 4) Buttons[i]->move(m + (4 - k + i) * w, Buttons[i]->y());
  }

  defaultButton_ = defaultButton;
  result_ = result;
  if (result_) *result_ = -1;
}

int TForm_MessageBoxEx::Ejecuta(const char* text, const char* caption, int* result, int defaultButton,
                                const char* caption1, const char* caption2, const char* caption3,
                                const char* caption4) {
  Init(text, caption, result, defaultButton, caption1, caption2, caption3, caption4);
  return exec();
}

void TForm_MessageBoxEx::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  QPushButton* b = (defaultButton_ >= 2 && defaultButton_ <= 4) ? Buttons[defaultButton_ - 1] : Buttons[0];
  b->setDefault(true);
  b->setFocus();
}

void TForm_MessageBoxEx::reject() { done(2); }

// ---- Check-box box ----

TForm_MessageBox_Check::TForm_MessageBox_Check(QWidget* owner) : QDialog(owner) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  resize(467, 265);
  auto* todo = new QVBoxLayout(this);
  todo->setContentsMargins(8, 8, 8, 8);
  todo->setSpacing(0);
  Panel2 = new QWidget(this);
  auto* texto = new QVBoxLayout(Panel2);
  texto->setContentsMargins(7, 7, 7, 7);
  Parrafada = new QLabel(Panel2);
  Parrafada->setWordWrap(true);
  Parrafada->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  texto->addWidget(Parrafada);
  Panel1 = new QWidget(this);
  Panel1->setFixedHeight(87);
  todo->addWidget(Panel2, 1);
  todo->addWidget(Panel1);
  CheckBox = new QCheckBox(Panel1);
  CheckBox->setGeometry(8, 8, 345, 17);
  LabelSubCheck = new QLabel(Panel1);
  LabelSubCheck->move(8, 31);
  Bot1 = BotonQueResponde(this, Panel1, 6);
  Bot2 = BotonQueResponde(this, Panel1, 7);
  Bot1->setGeometry(0, 54, 123, 25);
  Bot2->setGeometry(0, 54, 123, 25);
  PanelSize2 = new QWidget(this);
  PanelSize2->hide();
  ReviewFormSizesDPI2x(this);
}

void TForm_MessageBox_Check::SetFixedSize(int width, int height) {
  const float s = IDC::GetDefaultScreenScale();
  const QSize size(int(width * s), int(height * s));
  setMinimumSize(size);
  setMaximumSize(size);
  resize(size);
}

void TForm_MessageBox_Check::SituaBotones() {
  const int derecha = Panel1->width() - 8;
  Bot2->move(derecha - Bot2->width(), Bot2->y());
  Bot1->move(Bot2->x() - 8 - Bot1->width(), Bot1->y());
}

void TForm_MessageBox_Check::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  SituaBotones();
}

void TForm_MessageBox_Check::reject() { done(2); }

int TForm_MessageBox_Check::Ejecuta(const char* text, const char* caption, int type, bool& checked, bool large,
                                    const char* checkText, bool standardCheck) {
  text_ = text ? text : "";
  caption_ = caption ? caption : "";
  checkText_ = checkText ? checkText : "";
  type_ = type;
  large_ = large;
  standardCheck_ = standardCheck;

  if (large)
    SetFixedSize(520, 400);
  else
    SetFixedSize(415, 215);
  Parrafada->setText(Q(text));
  CheckBox->setChecked(checked);
  if (standardCheck) {
    CheckBox->setText(Q(IdiomaDefGPS.secVeduzIZU[39].c_str()));
    LabelSubCheck->setText(Q(checkText));
  } else {
    CheckBox->setText(Q(checkText));
    LabelSubCheck->clear();
  }
  LabelSubCheck->adjustSize();
  setWindowTitle(Q(caption));

  const TIdiomaWindows& w = IdiomaDefGPS.secWindows;
  if (type & 4) {
    Bot1->setText(Q(w.TextoSi().c_str()));
    Bot1->setProperty(kRespuesta, 6);
    Bot1->show();
    Bot1->setDefault(true);
    Bot2->setText(Q(w.TextoNo().c_str()));
    Bot2->setProperty(kRespuesta, 7);
    Bot2->setDefault(false);
  } else {
    Bot2->setText(Q(w.TextoOk().c_str()));
    Bot2->setProperty(kRespuesta, 1);
    Bot2->setDefault(true);
    Bot1->setDefault(false);
    Bot1->hide();
  }
  // A hidden form lays its panels out only when shown.
  Panel1->resize(width() - 16, Panel1->height());
  SituaBotones();

  const int r = exec();
  checked = CheckBox->isChecked();
  return r;
}

int TForm_MessageBox_Check::Ejecuta2(const char* text, const char* caption, int type, const char* questionId,
                                     bool large, const char* checkText) {
  // Icon and default-button flags do not change which buttons a box has.
  const int botones = type & 0xF;
  const int apagada = botones <= 4 ? 6 : 1;
  bool checked = false;
  if (!Config) return Ejecuta(text, caption, type, checked, large, checkText, true);

  DString clave("MessageCheck_");
  clave << (questionId ? questionId : "");
  TboolConfig preguntar(true, "Windows", clave.c_str(), *Config, true);
  if (!preguntar) return apagada;
  const int r = Ejecuta(text, caption, type, checked, large, checkText, true);
  // The box itself answers OK (1) where a switched-off type-0 question says
  // 6: both are the consent that may be remembered.
  const int consentimiento = (type & 4) ? 6 : 1;
  if (checked && r == consentimiento) preguntar = false;
  return r;
}

int Form_MessageBox_Check_Ejecuta2(const char* text, const char* caption, int type, const char* questionId,
                                   bool large, const char* checkText) {
  static TForm_MessageBox_Check* dialogo = nullptr;
  if (!dialogo) dialogo = new TForm_MessageBox_Check(nullptr);
  return dialogo->Ejecuta2(text, caption, type, questionId, large, checkText);
}
