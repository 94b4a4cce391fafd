#include "ui/dialogs/buscarstring.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "foundation/runtime/language/idiomagps.h"

namespace {

constexpr int kAncho = 451, kAlto = 305;

// Right-anchored only: moves; left and right: stretches. The same down.
QRect Ancla(const QRect& r, bool izquierda, bool derecha, bool abajo, bool arriba, int dx, int dy) {
  QRect out = r;
  if (derecha && izquierda)
    out.setWidth(r.width() + dx);
  else if (derecha)
    out.moveLeft(r.left() + dx);
  if (abajo && arriba)
    out.setHeight(r.height() + dy);
  else if (abajo)
    out.moveTop(r.top() + dy);
  return out;
}

QString Q(const DString& s) { return QString::fromUtf8(s.c_str()); }

}  // namespace

TFrame_Buscar_String::TFrame_Buscar_String(QWidget* parent) : QWidget(parent) {
  resize(kAncho, kAlto);
  Panel = new QWidget(this);
  LabelTittle = new QLabel(Panel);
  EditSearch = new QLineEdit(Panel);
  Button_Previous = new QPushButton(Panel);
  Button_Next = new QPushButton(Panel);
  LabelResult = new QLabel(Panel);
  CheckBoxViewOnlyResults = new QCheckBox(Panel);
  CheckListBoxCampos = new QListWidget(Panel);
  ButtonCerrar = new QPushButton(Panel);
  resizeEvent(nullptr);

  connect(EditSearch, &QLineEdit::textChanged, this, [this] { Busca(); });
  connect(CheckBoxViewOnlyResults, &QCheckBox::clicked, this, [this] { Busca(); });
  connect(CheckListBoxCampos, &QListWidget::itemChanged, this, [this] { Busca(); });
  connect(Button_Next, &QPushButton::clicked, this, [this] { Paso(+1); });
  connect(Button_Previous, &QPushButton::clicked, this, [this] { Paso(-1); });
  connect(ButtonCerrar, &QPushButton::clicked, this, [this] {
    if (funcCerrar) funcCerrar(userData);
  });
}

void TFrame_Buscar_String::resizeEvent(QResizeEvent* event) {
  if (event) QWidget::resizeEvent(event);
  Panel->setGeometry(rect());
  const int dx = width() - kAncho, dy = height() - kAlto;
  struct Sitio {
    QWidget* w;
    QRect r;
    bool izquierda, derecha, abajo, arriba;
  };
  // Unanchored sizes follow the labels' and buttons' own.
  const Sitio sitios[] = {
      {LabelTittle, QRect(3, 0, 445, 13), true, false, false, true},
      {EditSearch, QRect(3, 16, 445, 21), true, true, false, true},
      {Button_Previous, QRect(3, 43, 81, 25), true, false, false, true},
      {Button_Next, QRect(374, 43, 74, 25), false, true, false, true},
      {LabelResult, QRect(3, 74, 445, 13), true, false, false, true},
      {CheckBoxViewOnlyResults, QRect(3, 93, 445, 17), true, false, false, true},
      {CheckListBoxCampos, QRect(3, 116, 445, 124), true, true, true, true},
      {ButtonCerrar, QRect(330, 264, 105, 25), false, true, true, false},
  };
  for (const Sitio& s : sitios) s.w->setGeometry(Ancla(s.r, s.izquierda, s.derecha, s.abajo, s.arriba, dx, dy));
}

void TFrame_Buscar_String::Init(const DString& titulo, const VectorS<DString>& columnas) {
  // The texts set here are not the user's: no search runs for them.
  const QSignalBlocker b1(EditSearch), b2(CheckBoxViewOnlyResults), b3(CheckListBoxCampos);
  Button_Previous->setText(Q(IdiomaDefGPS.secVeduzIZU[312]));
  Button_Next->setText(Q(IdiomaDefGPS.secWindows.TextoSiguiente()));
  ButtonCerrar->setText(Q(IdiomaDefGPS.secWindows.TextoCerrar()));
  CheckBoxViewOnlyResults->setText(Q(IdiomaDefGPS.secVeduzIZU[314]));
  CheckBoxViewOnlyResults->setChecked(false);
  LabelTittle->setText(Q(titulo));
  EditSearch->clear();
  numResultados = 0;
  actual = 0;
  EnableButtons();
  LabelResult->clear();
  CheckListBoxCampos->clear();
  for (int i = 0; i < columnas.Numero(); ++i) {
    auto* item = new QListWidgetItem(Q(columnas[i]), CheckListBoxCampos);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
  }
  EditSearch->setFocus();
}

void TFrame_Buscar_String::EnableButtons() {
  Button_Next->setEnabled(numResultados >= 2 && actual < numResultados);
  Button_Previous->setEnabled(numResultados >= 1 && actual > 1);
}

void TFrame_Buscar_String::ActuLabelResult() {
  if (numResultados == 0) {
    LabelResult->setText(Q(IdiomaDefGPS.secMenu[414]));
    return;
  }
  DString t;
  t.Dsprintf(IdiomaDefGPS.secVeduzIZU[313].c_str(), actual, numResultados);
  LabelResult->setText(Q(t));
}

uint64_t TFrame_Buscar_String::LeeMaskCampos() const {
  uint64_t mask = 0;
  for (int i = 0; i < CheckListBoxCampos->count() && i < 64; ++i)
    if (CheckListBoxCampos->item(i)->checkState() == Qt::Checked) mask |= uint64_t(1) << i;
  return mask;
}

void TFrame_Buscar_String::Busca() {
  if (funcBuscar) {
    const QByteArray texto = EditSearch->text().toUtf8();
    funcBuscar(userData, texto.constData(), numResultados, actual, CheckBoxViewOnlyResults->isChecked(),
               LeeMaskCampos());
  }
  EnableButtons();
  ActuLabelResult();
}

void TFrame_Buscar_String::Paso(int direccion) {
  if (funcPaso) funcPaso(userData, direccion, actual);
  ActuLabelResult();
  EnableButtons();
}
