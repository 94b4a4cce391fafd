#include "ui/controls/taskdialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "foundation/bitmaps/colour.h"
#include "foundation/runtime/language/idiomagps.h"
#include "model/tree/cachebmp.h"
#include "ui/controls/butonadv.h"
#include "ui/controls/formsize.h"

namespace {

// Designed sizes at 96 dpi.
constexpr int kAncho = 330, kAlto = 189;
constexpr int kAltoYop = 41, kLados = 6;
constexpr int kTplX = 6, kTplY = 6, kTplAncho = 296, kTplAlto = 59;

const char* kResultado = "vornalisModalResult";

QString Q16(const char16_t* text) { return text ? QString::fromUtf16(text) : QString(); }

}  // namespace

TForm_TaskDialog::TForm_TaskDialog(QWidget* owner) : QDialog(owner) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  QFont f("Tahoma");
  f.setPointSize(8);
  setFont(f);
  resize(kAncho, kAlto);
  PanelYop = new QWidget(this);
  Label1 = new QLabel(PanelYop);
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  PanelIzq = new QWidget(this);
  PanelCentral = new QWidget(this);
  PanelDer = new QWidget(this);
  BotTemplate1 = new QPushButton(PanelCentral);
  BotTemplate1->setGeometry(kTplX, kTplY, kTplAncho, kTplAlto);
  SetAnchors(BotTemplate1, akLeft | akTop | akRight);
  BotTemplate1->hide();
  Situa();
  ReviewFormSizesDPI2x(this);
}

TForm_TaskDialog::~TForm_TaskDialog() = default;

// The panels keep their places by hand: the buttons are placed from the
// central panel's size before the form is ever shown.
void TForm_TaskDialog::Situa() {
  const int w = width(), h = height();
  PanelYop->setGeometry(0, 0, w, kAltoYop);
  Label1->setGeometry(8, 6, w - 16, kAltoYop - 12);
  PanelIzq->setGeometry(0, kAltoYop, kLados, h - kAltoYop);
  PanelDer->setGeometry(w - kLados, kAltoYop, kLados, h - kAltoYop);
  PanelCentral->setGeometry(kLados, kAltoYop, w - 2 * kLados, h - kAltoYop);
  // Anchored left and right: the buttons follow the panel's width.
  for (QPushButton* b : botones) b->resize(PanelCentral->width() - 12, b->height());
}

void TForm_TaskDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  Situa();
}

void TForm_TaskDialog::SetDescr(const char16_t* question) { Label1->setText(Q16(question)); }

void TForm_TaskDialog::SetBotones(const char16_t* const* answers, const int* results) {
  for (int i = 0; answers && answers[i]; i++) {
    QPushButton* b = newButton();
    b->setText(Q16(answers[i]));
    b->setProperty(kResultado, results[i]);
    botones.push_back(b);
  }
  if (!ultimo_) return;
  resize(width(), height() + (ultimo_->y() + ultimo_->height()) - PanelCentral->height() + 8);
  // A hidden form gets its resize event only when shown.
  Situa();
}

QPushButton* TForm_TaskDialog::newButton() {
  BotTemplate1->hide();
  QWidget* parent = BotTemplate1->parentWidget();
  auto* b = new QPushButton(parent);
  SetAnchors(b, GetAnchors(BotTemplate1));
  connect(b, &QPushButton::clicked, this, [this, b] { done(b->property(kResultado).toInt()); });
  const int top = ultimo_ ? ultimo_->y() + ultimo_->height() + 3 : BotTemplate1->y();
  b->setGeometry(6, top, parent->width() - 12, BotTemplate1->height());
  b->show();
  ultimo_ = b;
  return b;
}

void TForm_TaskDialog::reject() { done(2); }

void TForm_TaskDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!activado_) FormActivate();
}

void TForm_TaskDialog::FormActivate() {
  activado_ = true;
  TDibIG* flecha = nullptr;
  TDibIG* redondo = nullptr;
  if (TCacheBMP* cache = CacheBMP()) {
    flecha = cache->Carga_DIB_symbols_skins("button-choose.png");
    redondo = cache->Carga_DIB_symbols_skins("choose_round_button.png");
  }
  const TColorIG cara = TColoresIG::F_clBtnFace();
  const TColorIG oscuro(119, 119, 119);
  for (QPushButton* b : botones) {
    auto adv = std::make_unique<TButtonAdv>(b, false);
    adv->SetBkColor(cara, &oscuro);
    adv->picture = flecha;  // the cache's: not the button's to free
    adv->ownsPicture = false;
    adv->SetBorColor(cara);
    adv->twoLines = true;
    skinned_.push_back(std::move(adv));
  }
  if (redondo) TButtonAdv::SetBitmapBorde(redondo, 2 | 4);
}

int Ejecuta_TaskDialog(const char16_t* question, const char16_t* const* answers, const int* results,
                       const char16_t* caption, int options) {
  return Ejecuta_TaskDialog_Form(question, answers, results, caption, options | 1);
}

int Ejecuta_TaskDialog_Form(const char16_t* question, const char16_t* const* answers, const int* results,
                            const char16_t* caption, int) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return 2;
  TForm_TaskDialog form;
  form.setWindowTitle(Q16(caption));
  form.SetDescr(question);
  form.SetBotones(answers, results);
  return form.exec();
}

// ---- The message box ----

namespace {

bool g_mainFormClosing = false;

struct TBotonCaja {
  const char* texto;  // English, when no language text applies
  int respuesta;
};

QString TextoBoton(int respuesta, const char* english) {
  if (IdiomaDefGPS.cargado) {
    const TIdiomaWindows& w = IdiomaDefGPS.secWindows;
    switch (respuesta) {
      case 1: return QString::fromUtf8(w.TextoOk().c_str());
      case 2: return QString::fromUtf8(w.TextoCancelar().c_str());
      case 6: return QString::fromUtf8(w.TextoSi().c_str());
      case 7: return QString::fromUtf8(w.TextoNo().c_str());
      default: break;
    }
  }
  return QString::fromUtf8(english);
}

std::vector<TBotonCaja> BotonesDe(int type) {
  switch (type & 0xF) {
    case 1: return {{"OK", 1}, {"Cancel", 2}};
    case 2: return {{"Abort", 3}, {"Retry", 4}, {"Ignore", 5}};
    case 3: return {{"Yes", 6}, {"No", 7}, {"Cancel", 2}};
    case 4: return {{"Yes", 6}, {"No", 7}};
    case 5: return {{"Retry", 4}, {"Cancel", 2}};
    case 6: return {{"Cancel", 2}, {"Try Again", 10}, {"Continue", 11}};
    default: return {{"OK", 1}};
  }
}

// Closing the box as the system does: cancel where there is a cancel
// button, OK for a box with OK alone; other boxes must be answered.
class TForm_MessageBoxApp : public QDialog {
 public:
  TForm_MessageBoxApp(const char* text, const char* caption, int type) {
    setWindowTitle(QString::fromUtf8(caption ? caption : ""));
    auto* fila = new QHBoxLayout;
    const QStyle::StandardPixmap iconos[] = {QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxQuestion,
                                             QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxInformation};
    const int icono = (type >> 4) & 0xF;
    if (icono >= 1 && icono <= 4) {
      auto* l = new QLabel;
      l->setPixmap(style()->standardIcon(iconos[icono - 1]).pixmap(32, 32));
      fila->addWidget(l, 0, Qt::AlignTop);
    }
    auto* texto = new QLabel(QString::fromUtf8(text ? text : ""));
    texto->setWordWrap(true);
    fila->addWidget(texto, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    const std::vector<TBotonCaja> lista = BotonesDe(type);
    const int defecto = (type >> 8) & 0xF;
    for (size_t i = 0; i < lista.size(); i++) {
      const int r = lista[i].respuesta;
      auto* b = new QPushButton(TextoBoton(r, lista[i].texto));
      connect(b, &QPushButton::clicked, this, [this, r] { done(r); });
      if (int(i) == defecto) b->setDefault(true);
      if (r == 2) cancelar_ = 2;
      botones->addWidget(b);
    }
    if (lista.size() == 1 && lista[0].respuesta == 1) cancelar_ = 1;
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(fila);
    todo->addLayout(botones);
  }

 protected:
  void reject() override {
    if (cancelar_) done(cancelar_);
  }

 private:
  int cancelar_ = 0;
};

}  // namespace

int Application_MessageBox_Form(const char* text, const char* caption, int type) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return 0;
  TForm_MessageBoxApp box(text, caption, type);
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  if (g_mainFormClosing) return box.exec();
  // The focus may go with its widget while the box runs.
  QPointer<QWidget> foco = QApplication::focusWidget();
  const int r = box.exec();
  if (foco) {
    foco->activateWindow();
    foco->setFocus();
  }
  return r;
}

void Application_MessageBox_mainFormClose() { g_mainFormClosing = true; }
