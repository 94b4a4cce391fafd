#include "ui/tracktools/propsubtrack.h"

#include <QLabel>
#include <QVBoxLayout>

#include "controller/core/visor.h"

TForm_Propiedades_Subtrack* Form_Propiedades_Subtrack = nullptr;

TForm_Propiedades_Subtrack::TForm_Propiedades_Subtrack(QWidget* parent)
    : QWidget(parent, Qt::Tool), texto_(new QLabel(this)) {
  setObjectName(QStringLiteral("Form_Propiedades_Subtrack"));
  auto* l = new QVBoxLayout(this);
  l->addWidget(texto_);
  Form_Propiedades_Subtrack = this;
}

TForm_Propiedades_Subtrack::~TForm_Propiedades_Subtrack() {
  if (Form_Propiedades_Subtrack == this) Form_Propiedades_Subtrack = nullptr;
}

void TForm_Propiedades_Subtrack::Activa(TVisor_Vornalis_Comun& visor) {
  visor_ = &visor;
  Actualiza();
}

void TForm_Propiedades_Subtrack::Actualiza() {
  if (!visor_ || visor_->intervaloSubtrack.Es_NULL()) {
    texto_->setText(QStringLiteral("-"));
    return;
  }
  const TIntervalSubtrack& i = visor_->intervaloSubtrack;
  texto_->setText(QStringLiteral("%1 - %2").arg(double(i.inicio), 0, 'f', 1).arg(double(i.fin), 0, 'f', 1));
}

QString TForm_Propiedades_Subtrack::Texto() const { return texto_->text(); }
