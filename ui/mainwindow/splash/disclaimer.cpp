#include "ui/mainwindow/splash/disclaimer.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <fstream>
#include <sstream>

#include "foundation/runtime/language/idiomagps.h"
#include "foundation/text/rtf/rtfconverter.h"
#include "ui/controls/formsize.h"
#include "ui/printing/documentoqprinter.h"

TForm_Disclaimer* Form_Disclaimer = nullptr;

TForm_Disclaimer::TForm_Disclaimer(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  auto* columna = new QVBoxLayout(this);
  columna->setContentsMargins(16, 16, 16, 0);
  RichEditInfo = new QTextBrowser(this);
  RichEditInfo->setReadOnly(true);
  RichEditInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  RichEditInfo->setOpenLinks(false);
  columna->addWidget(RichEditInfo, 1);
  Panel1 = new QWidget(this);
  auto* fila = new QHBoxLayout(Panel1);
  BotImprimir = new QPushButton(Panel1);
  ButtonNoAcepto = new QPushButton(Panel1);
  ButtonAcepto = new QPushButton(Panel1);
  fila->addWidget(BotImprimir);
  fila->addStretch(1);
  fila->addWidget(ButtonNoAcepto);
  fila->addWidget(ButtonAcepto);
  columna->addWidget(Panel1);
  connect(ButtonAcepto, &QPushButton::clicked, this, [this] { ButtonAceptoClick(); });
  connect(ButtonNoAcepto, &QPushButton::clicked, this, [this] { ButtonNoAceptoClick(); });
  connect(BotImprimir, &QPushButton::clicked, this, [this] { BotImprimirClick(); });
  resize(640, 480);
  ReviewFormSizesDPI2x(this);
}

TForm_Disclaimer::~TForm_Disclaimer() {
  if (Form_Disclaimer == this) Form_Disclaimer = nullptr;
}

bool TForm_Disclaimer::CargaTerminos(const TStringNomFitx& file, QString& html) {
  std::ifstream in(file.c_str(), std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  TRFTtoVornaRichTextFormatParser p;
  p.rtf = s.str().c_str();
  p.htmlOutput = true;
  if (!p.Transform(0)) return false;
  html = QString::fromUtf8(p.output.c_str());
  return true;
}

void TForm_Disclaimer::FormActivate() {
  setWindowTitle(QString::fromUtf8(IdiomaDefGPS.secVeduzIZU[1].c_str()));
  resize(640, height());
  QString html;
  if (!fichero.IsEmpty() && CargaTerminos(fichero, html)) RichEditInfo->setHtml(html);
  ButtonNoAcepto->hide();
  ButtonAcepto->setText(QString::fromUtf8(IdiomaDefGPS.secWindows.TextoOk().c_str()));
  BotImprimir->setText(QString::fromUtf8(IdiomaDefGPS.secPrinter[6].c_str()));
  ButtonAcepto->setDefault(true);
}

bool TForm_Disclaimer::Ejecuta() {
  FormActivate();
  return exec() == mrOk;
}

void TForm_Disclaimer::ButtonAceptoClick() { done(mrOk); }
void TForm_Disclaimer::ButtonNoAceptoClick() { done(mrCancel); }

void TForm_Disclaimer::BotImprimirClick() {
  QPrinter printer;
  printer.setDocName(QString::fromUtf8(IdiomaDefGPS.secVeduzIZU[1].c_str()));
  if (!Ejecuta_Print_Dialog(printer, this)) return;
  RichEditInfo->document()->print(&printer);
}

void TForm_Disclaimer::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

void TForm_Disclaimer::reject() { done(mrCancel); }

bool Muestra_Terminos(const char* file) {
  if (!Form_Disclaimer) Form_Disclaimer = new TForm_Disclaimer(nullptr);
  Form_Disclaimer->fichero = file ? file : "";
  return Form_Disclaimer->Ejecuta();
}
