#include "ui/properties/botoncolor.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "foundation/bitmaps/colourtext.h"
#include "foundation/runtime/language/idiomagps.h"
#include "model/config/config.h"

namespace {

QColor AQColor(TColorIG c) { return QColor(c.Red(), c.Green(), c.Blue()); }
TColorIG DeQColor(const QColor& c) { return TColorIG(c.red(), c.green(), c.blue()); }

// A filled square with a one-pixel outline.
QPixmap Muestra(int ancho, int alto, TColorIG relleno, QColor borde) {
  QPixmap px(ancho, alto);
  px.fill(AQColor(relleno));
  QPainter p(&px);
  p.setPen(borde);
  p.drawRect(0, 0, ancho - 1, alto - 1);
  return px;
}

// The custom-colour lines read from and handed back to Qt's dialog, which
// keeps its custom colours process-wide.
bool DialogoSistema(QWidget* parent, TColorIG& colour, VectorS<DString>& custom) {
  for (int i = 0; i < custom.Numero() && i < QColorDialog::customCount(); ++i) {
    const char* linea = custom[i].c_str();
    if (strlen(linea) > 7)
      QColorDialog::setCustomColor(i, AQColor(TColorIG(static_cast<uint32_t>(strtoul(linea + 7, nullptr, 16)))));
  }
  const QColor c = QColorDialog::getColor(AQColor(colour), parent);
  if (!c.isValid()) return false;
  colour = DeQColor(c);
  custom.Vacia();
  for (int i = 0; i < QColorDialog::customCount(); ++i) {
    const TColorIG cc = DeQColor(QColorDialog::customColor(i));
    DString linea;
    linea.Dsprintf("Color%c=%06X", 'A' + i, static_cast<unsigned>(cc.valor));
    custom.Anyade(linea, -1);
  }
  return true;
}

TFrame_Boton_Color::TDialogoColor& Dialogo() {
  static TFrame_Boton_Color::TDialogoColor d = &DialogoSistema;
  return d;
}

constexpr const char kPrefijoColor = '^';

}  // namespace

void TFrame_Boton_Color::SetDialogoColor(TDialogoColor runner) {
  Dialogo() = runner ? std::move(runner) : TDialogoColor(&DialogoSistema);
}

TFrame_Boton_Color::TFrame_Boton_Color(QWidget* parent) : QFrame(parent) {
  resize(173, 41);
  setFocusPolicy(Qt::TabFocus);
  LabelColor = new QLabel(this);
  LabelColor->setGeometry(8, 4, 105, 13);
  LabelColor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  BotColor = new QPushButton(this);
  BotColor->setGeometry(120, 0, 49, 25);
  CheckBoxTranspa = new QCheckBox(this);
  CheckBoxTranspa->setGeometry(64, 24, 105, 17);
  PopupMenuColores = new QMenu(this);
  connect(BotColor, &QPushButton::clicked, this, [this] { BotColorClick(); });
  // clicked, not toggled: only the user's click counts, not Activa's.
  connect(CheckBoxTranspa, &QCheckBox::clicked, this, [this] { CheckBoxTranspaClick(); });
  connect(PopupMenuColores, &QMenu::triggered, this, [this](QAction* a) { MenuColorsClick(a); });
}

void TFrame_Boton_Color::Activa(TColorIG colour, bool transparent, const char* caption, bool showTransparent) {
  color_ = colour;
  transparente_ = transparent;
  BotColor->setText(QString());
  if (caption) {
    LabelColor->setText(QString::fromUtf8(caption));
    LabelColor->setVisible(true);
  } else {
    LabelColor->setVisible(false);
    BotColor->move(3, BotColor->y());
  }
  ActuColor();
  CheckBoxTranspa->setText(QString::fromUtf8(IdiomaDefGPS.secVeduzIZU[54].c_str()));
  CheckBoxTranspa->setChecked(transparent);
  CheckBoxTranspa->setVisible(showTransparent);
}

void TFrame_Boton_Color::ActuColor() {
  swatch_ = QPixmap();
  if (transparente_) {
    BotColor->setIcon(QIcon());
    return;
  }
  // A black swatch would vanish in a black outline.
  const int lado = BotColor->height() - 6;
  swatch_ = Muestra(lado, lado, color_, color_.valor == 0 ? Qt::white : Qt::black);
  BotColor->setIcon(QIcon(swatch_));
  BotColor->setIconSize(QSize(lado, lado));
}

void TFrame_Boton_Color::ConstruyeMenu() {
  PopupMenuColores->clear();
  const int n = num_colores_predeterminados < kMaxColoresPredeterminadosUsados ? num_colores_predeterminados
                                                                                : kMaxColoresPredeterminadosUsados;
  for (int i = 0; i < n; ++i) {
    const TColorIG c = predeterminados[i];
    QAction* a = PopupMenuColores->addAction(QIcon(Muestra(40, 14, c, Qt::black)), QString());
    // The colour travels as the menu's caption did: "^" and its decimal value.
    a->setData(QString(QLatin1Char(kPrefijoColor)) + QString::number(c.valor));
  }
  PopupMenuColores->addAction(QString::fromUtf8(IdiomaDefGPS.secVeduzIZU[119].c_str()));
}

void TFrame_Boton_Color::BotColorClick() {
  ConstruyeMenu();
  PopupMenuColores->popup(BotColor->mapToGlobal(BotColor->rect().bottomLeft()));
}

void TFrame_Boton_Color::MenuColorsClick(QAction* item) {
  const QString dato = item ? item->data().toString() : QString();
  if (!dato.startsWith(QLatin1Char(kPrefijoColor))) {
    Ejec_Dlg_Colores();
    return;
  }
  color_ = TColorIG(static_cast<uint32_t>(dato.mid(1).toUInt()));
  transparente_ = false;
  CheckBoxTranspa->setChecked(false);
  ActuColor();
  EnviaMsgColor();
}

void TFrame_Boton_Color::Ejec_Dlg_Colores() {
  TColorIG c = color_;
  VectorS<DString> custom(16, 16);
  ExportaCustomColors_Dialog(custom);
  if (Dialogo()(this, c, custom)) {
    color_ = c;
    transparente_ = false;
    ActuColor();
    EnviaMsgColor();
    ImportaCustomColors_Dialog(custom);
    DString texto;
    Guarda_Prederminados(texto);
    if (Config) Config->Basic__Colors = texto;
  }
  // A cancelled dialog still leaves the frame opaque: the user has seen the
  // colour and chosen to keep it.
  if (transparente_) {
    transparente_ = false;
    ActuColor();
  }
  CheckBoxTranspa->setChecked(false);
}

void TFrame_Boton_Color::CheckBoxTranspaClick() {
  transparente_ = CheckBoxTranspa->isChecked();
  ActuColor();
}

void TFrame_Boton_Color::EnviaMsgColor() {
  if (OnChange) OnChange(this);
}
