#include "ui/mainwindow/splash/seleccionidioma.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/runtime/language/idiomagps.h"
#include "model/config/config.h"
#include "ui/controls/formsize.h"

TForm_Seleccion_Idioma::TForm_Seleccion_Idioma(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  auto* columna = new QVBoxLayout(this);
  columna->setContentsMargins(8, 8, 8, 8);
  ListBoxIdiomas = new QListWidget(this);
  columna->addWidget(ListBoxIdiomas, 1);
  ButtonOk = new QPushButton(QStringLiteral("OK"), this);
  ButtonOk->setDefault(true);
  columna->addWidget(ButtonOk, 0, Qt::AlignHCenter);
  connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
  connect(ListBoxIdiomas, &QListWidget::itemDoubleClicked, this, [this] { ButtonOkClick(); });
  cambiaIdioma = [](int n) { return IdiomaDefGPS.Cambia_Idioma(n); };
  ReviewFormSizesDPI2x(this);
}

DString TForm_Seleccion_Idioma::NombreListado(const DString& name) {
  std::string s = name.c_str();
  const size_t bar = s.find('|');
  if (bar != std::string::npos) s.resize(bar);
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // "&&" stands for one ampersand shown as such.
    if (s[i] == '&') {
      if (i + 1 < s.size() && s[i + 1] == '&') out += s[++i];
      continue;
    }
    out += s[i];
  }
  return DString(out.c_str());
}

void TForm_Seleccion_Idioma::FormActivate() {
  if (llenado_) return;
  llenado_ = true;
  setWindowTitle(QString::fromUtf8(IdiomaDefGPS.secVeduzIZU[1].c_str()));
  ListBoxIdiomas->clear();
  const int actual = Config ? int(Config->num_idioma) : 0;
  for (int i = 0; i < IdiomaDefGPS.Numero_Idiomas(); ++i) {
    const DString nombre = NombreListado(IdiomaDefGPS.Nombre_Idioma(i));
    if (nombre.IsEmpty()) continue;
    auto* item = new QListWidgetItem(QString::fromUtf8(nombre.c_str()), ListBoxIdiomas);
    item->setData(Qt::UserRole, i);
    if (i == actual) ListBoxIdiomas->setCurrentItem(item);
  }
}

bool TForm_Seleccion_Idioma::Ejecuta() {
  cambiado_ = false;
  FormActivate();
  adjustSize();
  exec();
  return cambiado_;
}

void TForm_Seleccion_Idioma::ButtonOkClick() {
  QListWidgetItem* item = ListBoxIdiomas->currentItem();
  if (item && Config) {
    const int elegido = item->data(Qt::UserRole).toInt();
    if (elegido != int(Config->num_idioma)) {
      Config->num_idioma = elegido;
      if (cambiaIdioma) cambiaIdioma(elegido);
      cambiado_ = true;
    }
  }
  if (Config) Config->Preguntar_Idiomas_Inicio = 0;
  done(mrOk);
}

bool TForm_Seleccion_Idioma::Cambiado() const { return cambiado_; }
