// The property editor's inline editors (text box, slider, date picker,
// check list, frames of other subsystems) and its modal dialogs.

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QFontDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSlider>

#include "controller/core/visor.h"
#include "foundation/coords/configcoords.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/maths/units.h"
#include "foundation/runtime/report.h"
#include "foundation/text/stringerr.h"
#include "model/fields/atributos.h"
#include "model/fields/paramsretvalcampo.h"
#include "platform/gdi/gdi.h"
#include "ui/controls/folderbrowser.h"
#include "ui/properties/propertyeditor.h"

namespace {

constexpr int kAnchoUnidad = 40;      // the unit label at the right of the cell
constexpr int kAltoCheckList = 150;   // the check list drops below the cell
constexpr int kCrecimientoMemo = 20;  // a memo grows by a line on Enter

// Leaving an editor control ends the edit; its keys go to the editor's key
// handlers. A focus move inside the same control (a frame's own boxes)
// is not a leave.
class TFiltroEditorPropiedades : public QObject {
 public:
  explicit TFiltroEditorPropiedades(TPropertyEditorQOR& ed) : ed_(ed) {}

  bool eventFilter(QObject* obj, QEvent* ev) override {
    auto* w = qobject_cast<QWidget*>(obj);
    if (!w) return false;
    if (ev->type() == QEvent::FocusOut) {
      QWidget* raiz = Raiz(w);
      QWidget* nuevo = QApplication::focusWidget();
      if (nuevo && raiz && (nuevo == raiz || raiz->isAncestorOf(nuevo))) return false;
      if (static_cast<QFocusEvent*>(ev)->reason() == Qt::PopupFocusReason) return false;
      ed_.MemoExit();
      return false;
    }
    if (ev->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(ev);
    int vk = 0;
    if (k->key() == Qt::Key_Escape) vk = 27;
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) vk = 13;
    if (vk) return ed_.MemoPropKeyDown(vk);
    if (w == ed_.memo && k->text().size() == 1 && !ed_.MemoPropKeyPress(k->text().at(0).unicode())) return true;
    return false;
  }

 private:
  TPropertyEditorQOR& ed_;

  // The editor control that w belongs to.
  QWidget* Raiz(QWidget* w) const {
    for (QWidget* c : {static_cast<QWidget*>(ed_.memo), static_cast<QWidget*>(ed_.slider),
                       static_cast<QWidget*>(ed_.datePicker), static_cast<QWidget*>(ed_.checkList), ed_.frameEditor})
      if (c && (c == w || c->isAncestorOf(w))) return c;
    return w;
  }
};

// The value's text as UTF-8.
DString Utf8(const QString& s) { return DString(s.toUtf8().constData()); }

// Places a made or re-used control on the parent handed to this edit.
void EnPadre(QWidget* control, QWidget* parent) {
  if (control->parentWidget() != parent) control->setParent(parent);
}

// Folder part of a path, either separator.
DString CarpetaDe(const DString& path) {
  const std::string s = path.c_str();
  const size_t i = s.find_last_of("/\\");
  return i == std::string::npos ? DString() : DString(s.substr(0, i).c_str());
}

}  // namespace

void TPropertyEditorQOR::Filtra(QWidget* control) {
  if (!filter_) filter_ = new TFiltroEditorPropiedades(*this);
  control->installEventFilter(filter_);
  for (QWidget* c : control->findChildren<QWidget*>()) c->installEventFilter(filter_);
}

// ---- text box ----

void TPropertyEditorQOR::Muestra_Memo(const DString& text, QWidget* parent, const TRectIG& rect, int key,
                                      const DString& unit) {
  // A typed start shows just the key, but the edit is still measured against
  // the stored text: a one-letter entry is a change like any other.
  textoInicial = text;
  const DString mostrado = key > 0 ? Utf8(QString(QChar(char16_t(key)))) : text;
  if (!memo) {
    memo = new QPlainTextEdit(parent);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setTabChangesFocus(true);
    Filtra(memo);
    QObject::connect(memo, &QPlainTextEdit::textChanged, [this] { MemoChange(); });
  }
  EnPadre(memo, parent);
  TRectIG r = rect;
  if (!unit.IsEmpty()) {
    r.right -= kAnchoUnidad;
    if (!unitLabel) unitLabel = new QLabel(parent);
    EnPadre(unitLabel, parent);
    unitLabel->setGeometry(r.right + 1, rect.top, rect.right - r.right - 1, rect.Height());
    unitLabel->setText(QString::fromUtf8(unit.c_str()));
    unitLabel->show();
  } else {
    SetCntrVisible(unitLabel, false);
  }
  PosicionaControl(memo, r);
  memo->setFont(QApplication::font());
  {
    const QSignalBlocker quiet(memo);  // setting the start text is no change of the user
    memo->setPlainText(QString::fromUtf8(mostrado.c_str()));
  }
  memo->show();
  memo->setFocus();
  if (key > 0)
    memo->moveCursor(QTextCursor::End);
  else
    memo->selectAll();
}

void TPropertyEditorQOR::MemoChange() {
  if (!OnTextChange.isOk() || !memo) return;
  OnTextChange.text1 = Utf8(memo->toPlainText());
  OnTextChange(static_cast<void*>(this));
}

void TPropertyEditorQOR::MemoExit() { ControlExit(); }

bool TPropertyEditorQOR::MemoPropKeyDown(int key) {
  if (key == 27) {
    ControlExit();
    return true;
  }
  if (key != 13) return false;
  if (magnitud == 32 && IsCntrVisible(memo)) {
    memo->resize(memo->width(), memo->height() + kCrecimientoMemo);
    return false;
  }
  ControlExit();
  return true;
}

bool TPropertyEditorQOR::MemoPropKeyPress(int c) {
  if (magnitud != 20 && magnitud != 21) return true;
  return (c >= '0' && c <= '9') || c == '.' || c == ',' || c == '-' || c == 8;
}

// ---- slider ----

void TPropertyEditorQOR::Muestra_TrackBar(const DString& text, double position, double min, double max,
                                          QWidget* parent, const TRectIG& rect) {
  if (!slider) {
    slider = new QSlider(Qt::Horizontal, parent);
    Filtra(slider);
    QObject::connect(slider, &QSlider::valueChanged, [this] { TrackBarPropChange(); });
  }
  EnPadre(slider, parent);
  // The value's text stays readable at the left of the cell.
  TRectIG r = rect;
  r.left += QFontMetrics(slider->font()).horizontalAdvance(QString::fromUtf8(text.c_str())) + 4;
  const QSignalBlocker quiet(slider);
  PosicionaControl(slider, r);
  slider->show();
  slider->setRange(int(min), int(max));
  slider->setValue(int(position));
  slider->setTickInterval(10);
  slider->setTickPosition(QSlider::TicksBelow);
  slider->setFocus();
}

void TPropertyEditorQOR::TrackBarPropChange() {
  if (!slider || !elemento) return;
  TValCampo v;
  v.SetDouble(magnitud == 52 ? slider->maximum() - slider->value() : slider->value());
  v.unit = Unidades.Unidad_Por_Defecto(TEnumTipoMagnitudes(magnitud));
  // Each move goes straight to the element: no undo entry per step.
  TStringErr err;
  elemento->Modifica_Campo_Global2(campo, v, err);
  OnChange();
  if (controller) controller->Invalidate(nullptr);
}

// ---- date picker ----

void TPropertyEditorQOR::Rellena_Combo_Fecha(double number, QWidget* parent, const TRectIG& rect) {
  if (!datePicker) {
    datePicker = new QDateTimeEdit(parent);
    datePicker->setFont(QApplication::font());
    Filtra(datePicker);
  }
  EnPadre(datePicker, parent);
  PosicionaControl(datePicker, rect);
  const bool hora = magnitud == 10 || magnitud == 48;
  datePicker->setDisplayFormat(hora ? "HH:mm:ss" : "yyyy-MM-dd");
  if (number > 1.0)
    fechaTrabajo.SetSegs1970(number);
  else
    fechaTrabajo.Set_Ahora();
  datePicker->setDateTime(QDateTime(QDate(fechaTrabajo.anyo, fechaTrabajo.mes, fechaTrabajo.dia),
                                    QTime(fechaTrabajo.hora, fechaTrabajo.minuto, int(fechaTrabajo.segundo))));
  fechaTrabajo.SetSegs1970(number);
  datePicker->show();
  datePicker->setFocus();
}

void TPropertyEditorQOR::LeeDatePicker() {
  if (!datePicker) return;
  const QDateTime dt = datePicker->dateTime();
  const TTempsLocal t(dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(), dt.time().minute(),
                      dt.time().second());
  TValCampo v;
  v.SetDouble(t.Segs1970());
  Modifica_Campo_Global2(v, true);
}

// ---- check list ----

void TPropertyEditorQOR::CreaCheckedList(QWidget* parent, TRectIG& rect) {
  if (!checkList) {
    checkList = new QListWidget(parent);
    Filtra(checkList);
  }
  EnPadre(checkList, parent);
  rect.bottom += kAltoCheckList;
  PosicionaControl(checkList, rect);
  checkList->setSortingEnabled(false);
  checkList->show();
}

void TPropertyEditorQOR::Rellena_CheckedList(const TValCampo&) {
  TValCampo actual;
  TParamsRetValCampo p(false, true, true, true);
  if (elemento) elemento->Retorna_Val_Campo_Global2(campo, actual, p);
  const std::string sel = std::string(",") + actual.text.c_str() + ",";
  CheckList_Clear();
  for (int i = 0; i < listaValores.Numero(); ++i) {
    const int idx = CheckList_Add(listaValores[i].text);
    const std::string marca = "," + std::to_string(i + 1) + ",";
    checkList->item(idx)->setCheckState(sel.find(marca) != std::string::npos ? Qt::Checked : Qt::Unchecked);
  }
  CheckList_Activate();
}

void TPropertyEditorQOR::CheckList_Clear() {
  if (checkList) checkList->clear();
}

int TPropertyEditorQOR::CheckList_Add(const DString& text) {
  if (!checkList) return -1;
  auto* item = new QListWidgetItem(QString::fromUtf8(text.c_str()), checkList);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(Qt::Unchecked);
  return checkList->count() - 1;
}

void TPropertyEditorQOR::CheckList_Activate() {
  if (!checkList) return;
  checkList->show();
  checkList->setFocus();
}

void TPropertyEditorQOR::LeeCheckList() {
  if (!checkList) return;
  std::string text;
  for (int i = 0; i < checkList->count(); ++i)
    if (checkList->item(i)->checkState() == Qt::Checked) text += std::to_string(i + 1) + ",";
  TValCampo v;
  v.SetString(text.c_str());
  Modifica_Campo_Global2(v, true);
}

// ---- frames of other subsystems ----

void TPropertyEditorQOR::DestruyeFrame() {
  const bool antes = saliendo_;  // deleting a focused frame fires a focus-out
  saliendo_ = true;
  delete frameEditor;
  frameEditor = nullptr;
  frameAngular_ = false;
  saliendo_ = antes;
}

bool TPropertyEditorQOR::Muestra_Editor_Coordenadas(const TValCampo& current, QWidget* parent, TRectIG& rect) {
  DestruyeFrame();
  const auto& h = PropertyEditorHooks();
  if (!h.creaFrameAngular || !h.leeFrameAngular || !elemento) return false;
  TValCampo proy;
  elemento->Retorna_Val_Campo_Global1(2504, proy, true, false);
  frameEditor = h.creaFrameAngular(parent, campo == 2503 || campo == 2508, current.number, int(proy.number + 0.1));
  if (!frameEditor) return false;
  frameAngular_ = true;
  Filtra(frameEditor);
  const int minimo = frameEditor->minimumWidth();
  if (rect.Width() < minimo) rect.left = std::max(0, rect.left - (minimo - rect.Width()));
  PosicionaControl(frameEditor, rect);
  frameEditor->show();
  frameEditor->setFocus();
  return true;
}

bool TPropertyEditorQOR::Muestra_Editor_Hipsometric(QWidget* parent, const TRectIG& rect) {
  DestruyeFrame();
  const auto& h = PropertyEditorHooks();
  if (!h.creaFrameHipsometrico) return false;
  frameEditor = h.creaFrameHipsometrico(
      parent, [](void* ed) { static_cast<TPropertyEditorQOR*>(ed)->EvRepintarMapa(); }, this);
  if (!frameEditor) return false;
  Filtra(frameEditor);
  PosicionaControl(frameEditor, rect);
  frameEditor->show();
  frameEditor->setFocus();
  return true;
}

void TPropertyEditorQOR::EvRepintarMapa() {
  if (PropertyEditorHooks().cancelaFiltrosRelieve) PropertyEditorHooks().cancelaFiltrosRelieve();
  if (controller) controller->Invalidate(nullptr);
}

// ---- modal dialogs ----

void TPropertyEditorQOR::Ejecuta_Dlg_Coords(TValCampo& current) {
  auto* dlg = PropertyEditorHooks().dlgCoordenadas;
  if (!current.pointer || !dlg || !elemento) return;
  DString title;
  Nombre_Campo(campo, title, 1);
  if (!dlg(*elemento, campo, current, title.c_str())) return;
  Modifica_Campo_Global2(current, true);
  elemento->TeModifique(nullptr);
}

bool TPropertyEditorQOR::Ejecuta_Dlg_Proyeccion(TValCampo& current) {
  if (!current.pointer) {
    Warning_Vornalis(78001, "TPropertyEditorQOR::Ejecuta_Dlg_Proyeccion proy=NULL", 2);
    return false;
  }
  auto* dlg = PropertyEditorHooks().dlgProyeccion;
  if (!dlg || !dlg(current)) return false;
  Modifica_Campo_Global2(current, true);
  return true;
}

namespace {

QFont QFontDe(const LOGFONTW& lf) {
  QFont f(QString::fromUtf16(lf.lfFaceName));
  f.setPixelSize(lf.lfHeight ? std::abs(lf.lfHeight) : 16);
  f.setBold(lf.lfWeight >= 600);
  f.setItalic(lf.lfItalic);
  f.setUnderline(lf.lfUnderline);
  f.setStrikeOut(lf.lfStrikeOut);
  return f;
}

void LogFontDe(const QFont& f, LOGFONTW& lf) {
  const std::u16string face = f.family().toStdU16String();
  std::fill(std::begin(lf.lfFaceName), std::end(lf.lfFaceName), u'\0');
  std::copy_n(face.begin(), std::min<size_t>(face.size(), 31), lf.lfFaceName);
  const int px = f.pixelSize() > 0 ? f.pixelSize() : int(f.pointSizeF() * 96.0 / 72.0 + 0.5);
  lf.lfHeight = -px;
  lf.lfWeight = f.bold() ? 700 : 400;
  lf.lfItalic = f.italic();
  lf.lfUnderline = f.underline();
  lf.lfStrikeOut = f.strikeOut();
}

// The platform's font dialog, over the font record of v.
bool DialogoFuente(TValCampo& v) {
  auto& lf = *static_cast<LOGFONTW*>(v.pointer);
  bool ok = false;
  const QFont f = QFontDialog::getFont(&ok, QFontDe(lf));
  if (ok) LogFontDe(f, lf);
  return ok;
}

}  // namespace

bool TPropertyEditorQOR::Edita_Tipo_Letra(TValCampo& current) {
  LOGFONTW lf{};
  if (current.pointer) {
    lf = *static_cast<const LOGFONTW*>(current.pointer);
  } else {
    const std::u16string face = QString::fromUtf8(current.text.c_str()).toStdU16String();
    std::copy_n(face.begin(), std::min<size_t>(face.size(), 31), lf.lfFaceName);
  }
  TValCampo v;
  v.SetString(current.text.c_str());
  v.SetPtr(&lf);
  v.number = current.number;
  auto* dlg = PropertyEditorHooks().dlgFuente ? PropertyEditorHooks().dlgFuente : &DialogoFuente;
  if (!dlg(v)) return false;
  v.pointer = &lf;  // the record written is always ours, alive for the write
  Modifica_Campo_Global2(v, true);
  return true;
}

bool TPropertyEditorQOR::Ejecuta_Dlg_Filename(TValCampo& current) {
  auto* dlg = PropertyEditorHooks().nombreArchivo;
  if (!dlg || !elemento) return false;
  int kind = 44;
  bool titulo = false;
  if (campo == 1805) kind = 54;
  else if (campo == 140) kind = 34;
  else if (campo == 3107) kind = 47;
  else if (magnitud == 45) kind = 8;
  else if (campo == 332) kind = 29, titulo = true;
  else if (campo >= 2851 && campo <= 2861) kind = 44;
  else if (magnitud == 42) kind = 29, titulo = true;
  DString title;
  if (titulo) title = Texto_Idioma("Menu", 138);
  DString carpeta;
  if (kind != 8) {
    if (!current.text.IsEmpty()) {
      carpeta = CarpetaDe(current.text);
    } else if (TElementoGPS* p = elemento->GetPersistentElem()) {
      if (!p->nom.IsEmpty() && TFitxUtils::Verifica_Existencia_Archivo(p->nom)) carpeta = CarpetaDe(p->nom);
    }
  }
  DString path = current.text;
  if (!dlg(kind, path, title.c_str(), carpeta.c_str())) return false;
  TValCampo v;
  v.SetString(path.c_str());
  Modifica_Campo_Global2(v, true);
  return true;
}

bool TPropertyEditorQOR::Ejecuta_Dlg_SelectDir(TValCampo& current) {
  DString title;
  Nombre_Campo(campo, title, 0);
  DString folder = current.text;
  // Cancelled: nothing written, and the caller is told nothing was done.
  if (!SelectDirectory(nullptr, title.c_str(), folder, nullptr, nullptr, 0, true)) return false;
  current.SetString(folder.c_str());
  Modifica_Campo_Global2(current, true);
  if (elemento) elemento->TeModifique(nullptr);
  return true;
}

void TPropertyEditorQOR::Edita_Contenedor(TValCampo& current) {
  auto* dlg = PropertyEditorHooks().editaContenedor;
  if (!dlg || !elemento) return;
  const bool habia = current.pointer != nullptr;
  const bool cambio = dlg(*elemento, current);
  bool escrito = false;
  if (!habia && current.pointer) {
    TValCampo v;
    v.SetPtr(current.pointer);
    v.number = 0;
    TStringErr err;
    elemento->Modifica_Campo_Global2(campo, v, err);
    escrito = true;
  }
  if (!escrito && !cambio) return;
  elemento->TeModifique(nullptr);
  if (controller) controller->Modificado_Objetos(false, elemento, 0);
}
