#include "ui/dialogs/borrarguardar.h"

#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/language/idiomagps.h"
#include "model/tree/elementogps.h"
#include "model/tree/elemsio.h"
#include "ui/controls/butonadv.h"
#include "ui/controls/formsize.h"

namespace {

// For the whole run, as the user expects the choice made last time.
bool g_eliminarTotal = false;

QString ATextoQt(const DString& s) { return QString::fromUtf8(s.c_str()); }

// A named child at its design rectangle, as the form was laid out.
template <class W>
W* Pon(QWidget* parent, const char* name, int x, int y, int w, int h) {
  auto* c = new W(parent);
  c->setObjectName(name);
  c->setGeometry(x, y, w, h);
  return c;
}

}  // namespace

// ---- TForm_Eliminar ----

TForm_Eliminar::TForm_Eliminar(QWidget* owner) : QDialog(owner) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(396, 207);
  QFont f("Tahoma");
  f.setPixelSize(11);
  setFont(f);
  LabelEliminar = Pon<QLabel>(this, "LabelEliminar", 8, 26, 380, 30);
  LabelEliminar->setWordWrap(true);
  RadioButSoloLocal = Pon<QRadioButton>(this, "RadioButSoloLocal", 16, 64, 360, 24);
  auto* shape = Pon<QFrame>(this, "Shape1", 40, 96, 313, 1);
  shape->setFrameShape(QFrame::HLine);
  RadioButEliminarTotal = Pon<QRadioButton>(this, "RadioButEliminarTotal", 16, 103, 360, 24);
  LabelIrreversible = Pon<QLabel>(this, "LabelIrreversible", 56, 126, 330, 34);
  LabelIrreversible->setWordWrap(true);
  ButtonCancel = Pon<QPushButton>(this, "ButtonCancel", 152, 168, 105, 25);
  ButtonOk = Pon<QPushButton>(this, "ButtonOk", 270, 168, 113, 25);
  ButtonOk->setDefault(true);
  connect(ButtonCancel, &QPushButton::clicked, this, [this] { done(kCancelar); });
  connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
  ReviewFormSizesDPI2x(this);
}

TForm_Eliminar::~TForm_Eliminar() = default;

bool TForm_Eliminar::UltimaEliminarTotal() { return g_eliminarTotal; }
void TForm_Eliminar::SetUltimaEliminarTotal(bool on) { g_eliminarTotal = on; }

int TForm_Eliminar::Ejecuta(const char* fileName) {
  setWindowTitle(ATextoQt(IdiomaDefGPS.secVeduzIZU[1]));
  RadioButSoloLocal->setChecked(!g_eliminarTotal);
  RadioButEliminarTotal->setChecked(g_eliminarTotal);
  DString pregunta = IdiomaDefGPS.secMenu[1939];
  pregunta << (fileName ? fileName : "");
  LabelEliminar->setText(ATextoQt(pregunta));
  RadioButSoloLocal->setText(ATextoQt(IdiomaDefGPS.secMenu[1936]));
  RadioButEliminarTotal->setText(ATextoQt(IdiomaDefGPS.secMenu[1937]));
  LabelIrreversible->setText(ATextoQt(IdiomaDefGPS.secMenu[1938]));
  ButtonOk->setText(ATextoQt(IdiomaDefGPS.secOpciones[204]));
  ButtonCancel->setText(ATextoQt(IdiomaDefGPS.secWindows.TextoCancelar()));
  // The confirm button warns in red: the deletion cannot be undone.
  if (!ButtonOkAdv) {
    ButtonOkAdv = std::make_unique<TButtonAdv>(ButtonOk, true);
    const TColorIG hot(0xF5, 0x36, 0x4F);
    ButtonOkAdv->SetBkColor(TColorIG(0xfa, 0x68, 0x55), &hot);
  }
  ButtonOkAdv->iSetCaption(IdiomaDefGPS.secOpciones[204]);
  return exec();
}

void TForm_Eliminar::reject() { done(kCancelar); }

void TForm_Eliminar::ButtonOkClick() {
  g_eliminarTotal = RadioButEliminarTotal->isChecked();
  done(RadioButSoloLocal->isChecked() ? kSoloLocal : kEliminarTotal);
}

// ---- TForm_Guardar_Todo ----

TForm_Guardar_Todo::TForm_Guardar_Todo(QWidget* owner) : QDialog(owner) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  resize(383, 324);
  auto* main = new QVBoxLayout(this);
  main->setContentsMargins(0, 0, 0, 0);
  main->setSpacing(0);
  auto* top = new QWidget(this);
  top->setFixedHeight(29);
  auto* topLayout = new QHBoxLayout(top);
  topLayout->setContentsMargins(16, 0, 16, 0);
  LabelPregunta = new QLabel(top);
  LabelPregunta->setObjectName("LabelPregunta");
  topLayout->addWidget(LabelPregunta);
  main->addWidget(top);
  auto* middle = new QHBoxLayout;
  middle->setContentsMargins(16, 0, 16, 0);
  CheckListBoxArchivos = new QListWidget(this);
  CheckListBoxArchivos->setObjectName("CheckListBoxArchivos");
  middle->addWidget(CheckListBoxArchivos);
  main->addLayout(middle, 1);
  auto* bottom = new QWidget(this);
  bottom->setFixedHeight(57);
  BotSi = Pon<QPushButton>(bottom, "BotSi", 16, 16, 101, 25);
  BotSi->setDefault(true);
  BotNo = Pon<QPushButton>(bottom, "BotNo", 125, 16, 101, 25);
  BotCancel = new QPushButton(bottom);
  BotCancel->setObjectName("BotCancel");
  auto* bottomLayout = new QHBoxLayout(bottom);
  bottomLayout->setContentsMargins(0, 16, 16, 16);
  bottomLayout->addStretch(1);
  BotCancel->setFixedSize(101, 25);
  bottomLayout->addWidget(BotCancel);
  main->addWidget(bottom);
  main->addWidget(new QStatusBar(this));
  connect(BotSi, &QPushButton::clicked, this, [this] { done(1); });
  connect(BotNo, &QPushButton::clicked, this, [this] {
    for (int i = 0; i < CheckListBoxArchivos->count(); ++i) CheckListBoxArchivos->item(i)->setCheckState(Qt::Unchecked);
    no_ = true;
    done(1);
  });
  connect(BotCancel, &QPushButton::clicked, this, [this] { done(2); });
  ReviewFormSizesDPI2x(this);
}

void TForm_Guardar_Todo::reject() { done(2); }

int TForm_Guardar_Todo::Muestra(const std::vector<TElementoGPS*>& elems, std::vector<bool>& checked, bool showNo,
                                bool& no) {
  setWindowTitle(ATextoQt(IdiomaDefGPS.secVeduzIZU[1]));
  CheckListBoxArchivos->clear();
  LabelPregunta->setText(ATextoQt(IdiomaDefGPS.secVeduzIZU[179]));
  BotSi->setText(ATextoQt(IdiomaDefGPS.secWindows.TextoSi()));
  BotNo->setText(ATextoQt(IdiomaDefGPS.secWindows.TextoNo()));
  BotCancel->setText(ATextoQt(IdiomaDefGPS.secWindows.TextoCancelar()));
  BotNo->setVisible(showNo);
  checked.resize(elems.size(), true);
  for (size_t i = 0; i < elems.size(); ++i) {
    auto* item = new QListWidgetItem(QString::fromUtf8(elems[i]->nom.nom_fitx_ext()), CheckListBoxArchivos);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked[i] ? Qt::Checked : Qt::Unchecked);
  }
  no_ = false;
  const int r = exec();
  no = r == 1 && no_;
  if (r != 1) return 2;
  // Entries are matched by position: two files of one name in different
  // folders show as two equal lines.
  for (size_t i = 0; i < elems.size(); ++i)
    checked[i] = CheckListBoxArchivos->item(int(i))->checkState() == Qt::Checked;
  return 1;
}

bool TForm_Guardar_Todo::Ejecuta(VectorP<TElementoGPS>& list, bool showNo) {
  std::vector<TElementoGPS*> elems;
  std::vector<int> huecos;
  for (int i = list.Base(); i < list.Base() + list.Numero(); ++i)
    if (list.Existe(i) && (list[i].SinFichero() || !list[i].GuardarSinPreguntar())) {
      elems.push_back(&list[i]);
      huecos.push_back(i);
    }
  std::vector<bool> checked(elems.size(), true);
  bool no = false;
  if (Muestra(elems, checked, showNo, no) != 1) return false;
  for (size_t k = 0; k < huecos.size(); ++k)
    if (!checked[k]) list.Elimina_sinDesp(huecos[k]);
  // Forced: an unforced compaction skips a full vector and would leave the
  // emptied slots as holes in the caller's list.
  list.Compacta(true);
  return true;
}

int TForm_Guardar_Todo::Pregunta(void* ctx, VectorP<TElementoGPS>& listed, std::vector<bool>& checked,
                                 bool allowNo) {
  std::vector<TElementoGPS*> elems;
  for (int i = listed.Base(); i < listed.Base() + listed.Numero(); ++i)
    if (listed.Existe(i)) elems.push_back(&listed[i]);
  // The caller matches the boxes by position in `listed`.
  if (int(elems.size()) != listed.Numero()) return TElemsIO::kIDCANCEL;
  TForm_Guardar_Todo form(static_cast<QWidget*>(ctx));
  bool no = false;
  if (form.Muestra(elems, checked, allowNo, no) != 1) return TElemsIO::kIDCANCEL;
  return no ? TElemsIO::kIDNO : TElemsIO::kIDYES;
}
