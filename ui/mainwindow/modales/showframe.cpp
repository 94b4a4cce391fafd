#include "ui/mainwindow/modales/showframe.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

#include "foundation/bitmaps/colourtext.h"
#include "foundation/drawing/idc.h"
#include "foundation/runtime/language/idiomagps.h"
#include "ui/controls/butonadv.h"
#include "ui/controls/formsize.h"
#include "ui/dialogs/topforms.h"

TForm_Show_Frame::TForm_Show_Frame(QWidget* owner) : QDialog(owner) {
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  setProperty("Scaled", false);
  PanelTop = new QWidget(this);
  LabelDescripcion = new QLabel(PanelTop);
  LabelDescripcion->setWordWrap(true);
  PanelTop->hide();
  PanelCentral = new QWidget(this);
  PanelBots = new QWidget(this);
  PanelBots->hide();
  PanelCancel = new QWidget(PanelBots);
  BotCancel = new QPushButton("Cancel", PanelCancel);
  PanelOk = new QWidget(PanelBots);
  BotOk = new QPushButton("OK", PanelOk);
  BotOk->setDefault(true);
  connect(BotOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(BotCancel, &QPushButton::clicked, this, &QDialog::reject);
  for (QWidget* p : {PanelCancel, PanelOk}) {
    auto* l = new QHBoxLayout(p);
    l->setContentsMargins(8, 12, 8, 12);
  }
  PanelCancel->layout()->addWidget(BotCancel);
  PanelOk->layout()->addWidget(BotOk);
  ReviewFormSizesDPI2x(this);
}

TForm_Show_Frame::~TForm_Show_Frame() {
  // The caller frees the frame it lent.
  if (frame_ && frame_->parentWidget() == PanelCentral) frame_->setParent(nullptr);
}

void TForm_Show_Frame::Prepara(QWidget* frame, TParamsShowFrame& params) {
  const int width = frame ? frame->width() : 0;
  const int height = params.altura > 0 ? params.altura : (frame ? frame->height() : 0);
  const float s = IDC::GetDefaultScreenScale();
  const int clientWidth = static_cast<int>(float(width) * s);

  PanelTop->setVisible(!params.descripcion.IsEmpty());
  LabelDescripcion->setText(QString::fromUtf8(params.descripcion.c_str()));

  frame_ = frame;
  if (frame) {
    frame->setParent(PanelCentral);
    ReviewFrameSizesDPI2x(frame);
    frame->show();
  }

  PanelBots->setVisible(params.botones != 0);
  if (params.botones != 0) {
    BotOk->setText(QString::fromUtf8(IdiomaDefGPS.secWindows.TextoOk().c_str()));
    BotCancel->setText(QString::fromUtf8(IdiomaDefGPS.secWindows.TextoCancelar().c_str()));
    if (BotOk->text().isEmpty()) BotOk->setText("OK");
    if (BotCancel->text().isEmpty()) BotCancel->setText("Cancel");
    PanelCancel->setVisible(params.botones == 2);
    if (!params.textoOk.IsEmpty()) BotOk->setText(QString::fromUtf8(params.textoOk.c_str()));
    if (params.resaltarOk && !botOkAdv) {
      botOkAdv = std::make_unique<TButtonAdv>(BotOk, false);
      TColorIG c;
      if (DecodeFromString(c, "##055fff")) botOkAdv->SetBkColor(c);
    }
  }
  setWindowTitle(QString::fromUtf8(params.titulo.c_str()));

  int extra = 0;
  if (PanelTop->isVisibleTo(this))
    extra += LabelDescripcion->heightForWidth(std::max(1, clientWidth - 2 * kMargenDescripcion)) +
             2 * kMargenDescripcion;
  if (PanelBots->isVisibleTo(this)) extra += kAlturaBotones;
  resize(clientWidth, static_cast<int>(float(height) * s) + extra);
  Coloca();
}

bool TForm_Show_Frame::ShowModalFrame(QWidget* frame, TParamsShowFrame& params) {
  Prepara(frame, params);
  TTopFormsShowModal guard(this);
  return exec() == QDialog::Accepted;
}

void TForm_Show_Frame::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  Coloca();
}

// Top row, button row and the frame filling what is left between them.
void TForm_Show_Frame::Coloca() {
  const int w = width(), h = height();
  int top = 0, bottom = h;
  if (PanelTop->isVisibleTo(this)) {
    const int lh = LabelDescripcion->heightForWidth(std::max(1, w - 2 * kMargenDescripcion));
    PanelTop->setGeometry(0, 0, w, lh + 2 * kMargenDescripcion);
    LabelDescripcion->setGeometry(kMargenDescripcion, kMargenDescripcion, w - 2 * kMargenDescripcion, lh);
    top = PanelTop->height();
  }
  if (PanelBots->isVisibleTo(this)) {
    bottom = h - kAlturaBotones;
    PanelBots->setGeometry(0, bottom, w, kAlturaBotones);
    const int bw = 110;
    PanelOk->setGeometry(w - bw, 0, bw, kAlturaBotones);
    PanelCancel->setGeometry(w - 2 * bw, 0, bw, kAlturaBotones);
  }
  PanelCentral->setGeometry(0, top, w, std::max(0, bottom - top));
  if (frame_ && frame_->parentWidget() == PanelCentral) frame_->setGeometry(PanelCentral->rect());
}

// ---- TForm_PagesWizard ----

TForm_PagesWizard::TForm_PagesWizard(QWidget* owner) : QDialog(owner) {
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  setProperty("Scaled", false);
  resize(498, 354);
  pages_.reserve(5);
  ReviewFormSizesDPI2x(this);
}

TForm_PagesWizard::~TForm_PagesWizard() {
  for (TPagina& p : pages_) delete p.page;
  pages_.clear();
}

void TForm_PagesWizard::Anyade_Pagina(QWidget* page, TOnEnter onEnter) {
  if (!page) return;
  page->setParent(this);
  page->hide();
  pages_.push_back({page, std::move(onEnter)});
}

void TForm_PagesWizard::Set_Frame(int index) {
  for (TPagina& p : pages_) p.page->hide();
  actual_ = index < NumPaginas() ? index : -1;
  if (actual_ < 0) return;
  TPagina& p = pages_[size_t(actual_)];
  p.page->setGeometry(rect());
  p.page->show();
  // The page prepares itself each time it comes up.
  if (p.onEnter) p.onEnter(kSenderWizard);
}

bool TForm_PagesWizard::Ejecuta(int start) {
  actual_ = -1;
  Set_Frame(start);
  TTopFormsShowModal guard(this);
  return exec() == QDialog::Accepted;
}

void TForm_PagesWizard::Next(QWidget* from, int step) {
  // A late click on a page that is no longer shown.
  if (from && actual_ >= 0 && !IsFrameActive(from)) return;
  if (actual_ + step < NumPaginas()) Set_Frame(actual_ + step);
}

void TForm_PagesWizard::Back(QWidget*) {
  if (actual_ > 0) Set_Frame(actual_ - 1);
}

void TForm_PagesWizard::Finish() { accept(); }

bool TForm_PagesWizard::IsFrameActive(const QWidget* frame) const {
  return actual_ >= 0 && actual_ < NumPaginas() && pages_[size_t(actual_)].page == frame;
}

void TForm_PagesWizard::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  if (actual_ >= 0) pages_[size_t(actual_)].page->setGeometry(rect());
}

void TForm_PagesWizard::done(int result) {
  FormClose();
  QDialog::done(result);
}
