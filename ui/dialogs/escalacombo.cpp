#include "ui/dialogs/escalacombo.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include <cmath>

#include "foundation/drawing/idc.h"
#include "foundation/runtime/language/idiomagps.h"
#include "model/fields/atributos.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/elementogps.h"
#include "model/tree/valcampo.h"
#include "ui/dialogs/inputdlgs.h"

namespace {

QString QEscala(const DString& s) { return QString::fromUtf8(s.c_str()); }

// The field whose format shows a map scale.
constexpr TEnumCampo kCampoEscala = 805;

}  // namespace

const int TFrame_Combo_Escala::kPresets[kNumPresets] = {10, 25, 50, 75, 100, 200, 400, 1000};

TFrame_Combo_Escala::TFrame_Combo_Escala(QWidget* parent) : QFrame(parent) {
  resize(99, 25);
  PanelEscala = new QFrame(this);
  PanelBordes = new QFrame(PanelEscala);
  PanelBordes->setGeometry(2, 3, 90, 18);
  PanelBordes->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  LabelComboEscala = new QLabel(PanelBordes);
  LabelComboEscala->setAlignment(Qt::AlignCenter);
  LabelComboEscala->setStyleSheet(QStringLiteral("color: white"));
  BotComboDown = new QToolButton(PanelBordes);
  BotComboDown->setArrowType(Qt::DownArrow);
  BotComboDown->setFocusPolicy(Qt::NoFocus);
  PopupMenuEscalas = new QMenu(this);
  for (int i = 0; i < kNumPresets; ++i) {
    Items[i] = PopupMenuEscalas->addAction(QString());
    connect(Items[i], &QAction::triggered, this, [this, i] { MenuClick(i); });
  }
  PopupMenuEscalas->addSeparator();
  SelectEscalaPorc = PopupMenuEscalas->addAction(QString());
  SelectEscalaMxP = PopupMenuEscalas->addAction(QString());
  connect(SelectEscalaPorc, &QAction::triggered, this, [this] { SelectEscalaPorcClick(); });
  connect(SelectEscalaMxP, &QAction::triggered, this, [this] { SelectEscalaMxPClick(); });
  connect(BotComboDown, &QToolButton::clicked, this, [this] { BotComboDownClick(); });

  setMouseTracking(true);
  for (QWidget* w : {static_cast<QWidget*>(PanelEscala), static_cast<QWidget*>(LabelComboEscala)}) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
  resizeEvent(nullptr);
  Desactiva_Sel();
}

void TFrame_Combo_Escala::Init() {
  for (int i = 0; i < kNumPresets; ++i) {
    DString t;
    t.Dsprintf("%d%%", kPresets[i]);
    Items[i]->setText(QEscala(t));
  }
  SelectEscalaPorc->setText(QEscala(IdiomaDefGPS.secVeduzIZU[110]));
  SelectEscalaMxP->setText(QEscala(IdiomaDefGPS.secVeduzIZU[111]));
  setToolTip(QEscala(IdiomaDefGPS.secMenu[115]));
}

void TFrame_Combo_Escala::Set_Escala(double scale, double base, const char* name) {
  if (scale < 1e-11 || base < 1e-11) {
    LabelComboEscala->clear();
    return;
  }
  escalaBase_ = base;
  // Formatted from the floored value: a huge ratio must not pass through
  // an int.
  porcentaje_.Dsprintf("%.0f", std::floor(scale / base * 100.0 + 0.1));
  DString etiqueta = porcentaje_;
  etiqueta += "%";
  LabelComboEscala->setText(QEscala(etiqueta));

  DString hint = IdiomaDefGPS.secMenu[115];
  hint += "\r\n";
  hint += etiqueta;
  if (name && *name) {
    hint += " ";
    hint += IdiomaDefGPS.secMapas[75];
    hint += " ";
    hint += name;
  }
  const double v = scale > 1e-5 ? 1.0 / scale : scale;
  escalaTexto_.Dsprintf("%.2f", v);
  TValCampo campo;
  campo.SetDouble(v);
  TParamsRetValCampo p;
  TElementoGPS::Prepara_String_Campo_S(kCampoEscala, campo, p, Magnitud_Campo(kCampoEscala));
  hint += "\r\n";
  hint += campo.text;
  setToolTip(QEscala(hint));
}

void TFrame_Combo_Escala::EntregaEscala(double escala) {
  if (onEscala)
    onEscala(onEscalaOwner, float(escala));
  else
    Set_Escala(escala, 1.0, nullptr);
}

void TFrame_Combo_Escala::MenuClick(int index) {
  if (index < 0 || index >= kNumPresets) return;
  const int preset = kPresets[index];
  if (preset < 5 || preset > 5000) return;
  EntregaEscala(preset / 100.0 * escalaBase_);
}

void TFrame_Combo_Escala::LabelComboEscalaDblClick() { EntregaEscala(1.0 * escalaBase_); }

void TFrame_Combo_Escala::BotComboDownClick() {
  PopupMenuEscalas->popup(LabelComboEscala->mapToGlobal(QPoint(0, LabelComboEscala->height())));
}

bool TFrame_Combo_Escala::PideTexto(int prompt, DString& texto) {
  DString t = texto;
  if (!Execute_Dialog_Input(IdiomaDefGPS.secVeduzIZU[prompt].c_str(), IdiomaDefGPS.secVeduzIZU[1].c_str(), t,
                            nullptr, false, false, false, false))
    return false;
  texto = t;
  return true;
}

void TFrame_Combo_Escala::SelectEscalaPorcClick() {
  if (!PideTexto(112, porcentaje_)) return;
  const DString& t = porcentaje_;
  if (onEscala) onEscala(onEscalaOwner, float(t.atof() / 100.0 * escalaBase_));
}

void TFrame_Combo_Escala::SelectEscalaMxPClick() {
  if (!PideTexto(113, escalaTexto_)) return;
  const double v = escalaTexto_.atof();
  if (escalaBase_ >= 1e-6 && v >= 1e-6 && onEscala) onEscala(onEscalaOwner, float(1.0 / v));
}

void TFrame_Combo_Escala::Activa_Sel() {
  QPalette p = PanelEscala->palette();
  p.setColor(QPalette::Window, QColor(colorSel.Red(), colorSel.Green(), colorSel.Blue()));
  PanelEscala->setPalette(p);
  PanelEscala->setAutoFillBackground(true);
  PanelEscala->setFrameStyle(QFrame::Panel | QFrame::Raised);
}

void TFrame_Combo_Escala::Desactiva_Sel() {
  PanelEscala->setPalette(palette());
  PanelEscala->setAutoFillBackground(false);
  PanelEscala->setFrameStyle(QFrame::NoFrame);
}

bool TFrame_Combo_Escala::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
      Activa_Sel();
      break;
    case QEvent::Leave:
      Desactiva_Sel();
      break;
    case QEvent::MouseButtonRelease:
      if (watched == LabelComboEscala) BotComboDownClick();
      break;
    case QEvent::MouseButtonDblClick:
      if (watched == LabelComboEscala) {
        LabelComboEscalaDblClick();
        return true;
      }
      break;
    default:
      break;
  }
  return QFrame::eventFilter(watched, event);
}

void TFrame_Combo_Escala::leaveEvent(QEvent* event) {
  Desactiva_Sel();
  QFrame::leaveEvent(event);
}

void TFrame_Combo_Escala::resizeEvent(QResizeEvent* event) {
  if (event) QFrame::resizeEvent(event);
  PanelEscala->setGeometry(rect());
  PanelBordes->resize(width() - 9, PanelBordes->height());
  LabelComboEscala->setGeometry(PanelBordes->rect());
  BotComboDown->setGeometry(PanelBordes->width() - 17, (PanelBordes->height() - 16) / 2, 17, 16);
  QFont f = LabelComboEscala->font();
  f.setPointSize(8 * std::max(1, int(IDC::GetDefaultScreenScale())));
  LabelComboEscala->setFont(f);
}
