// The in-place property editor: choice of editor, start, end and write-back.

#include "ui/properties/propertyeditor.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSlider>
#include <QWidget>

#include "controller/core/visor.h"
#include "foundation/maths/geopoints.h"
#include "foundation/maths/units.h"
#include "foundation/runtime/localeparams.h"
#include "foundation/runtime/locks.h"
#include "foundation/text/clipboardtext.h"
#include "model/commands/comandas/comando.h"
#include "model/config/cmdline.h"
#include "model/fields/atributos.h"
#include "model/fields/paramsretvalcampo.h"
#include "ui/gadgets/skin/skin.h"

TPropertyEditorHooks& PropertyEditorHooks() {
  static TPropertyEditorHooks hooks;
  return hooks;
}

bool IsCntrVisible(QWidget* control) { return control && !control->isHidden(); }
void SetCntrVisible(QWidget* control, bool visible) {
  if (control) control->setVisible(visible);
}

namespace {

// One flag for every editor: a value-changed callback that writes again
// must not start a second write.
bool escribiendoCampo = false;

// Field and magnitude numbers the choice of editor tests.
enum : int {
  kMagColor = 14, kMagCoordenada = 18, kMagCoordProy = 34, kMagCoordAngulo = 33, kMagEscala = 13,
  kMagBooleano = 22, kMagTipoLinea = 39, kMagRelleno = 38, kMagTipoLetra = 37, kMagHipsometrico = 102,
  kMagTransparencia = 40, kMagOpacidad = 52, kMagPorcentage = 36, kMagAngulo = 6, kMagContenedor = 25,
  kMagProyeccion = 41, kMagFichero = 29, kMagIcono3D = 45, kMagImagen = 42, kMagPath = 28, kMagComanda = 26,
  kMagTiempo = 10, kMagFecha = 16, kMagTiempo48 = 48, kMagIcono = 19, kMagCont = 20, kMagDireccion = 47,
  kMagCheckList = 107,
};
constexpr TEnumCampo kCampoImagen332 = 332, kCampoDespegue = 102, kCampoIconoActividad = 403;

}  // namespace

// A number the user typed: the display locale's decimal symbol, and also
// "." and "," as the text editor always took them.
static double LeeNumeroUsuario(const DString& text) {
  DString s = text;
  const char dec = TLocalCountryParams::GetDecimalSymbol();
  if (dec != '.' && dec != ',') s.Sustituye(dec, '.');
  return Datof(s.c_str(), true);
}

TEditorPropiedad TPropertyEditorQOR::EligeEditor(int m, TEnumCampo f, bool typed, bool command, bool flying,
                                                 bool list) {
  // Rows that a typed key does not start.
  auto noTecla = [typed](TEditorPropiedad e) { return typed ? epNinguno : e; };
  if (m == kMagColor) return noTecla(epColores);
  if (m == kMagCoordenada) return noTecla(epDlgCoords);
  if (m == kMagCoordProy || m == kMagCoordAngulo) return epFrameCoords;
  if (m == kMagEscala) return noTecla(epEscalas);
  if (m == kMagBooleano) return noTecla(epSiNo);
  if (m == kMagTipoLinea) return noTecla(epLineas);
  if (m == kMagRelleno) return noTecla(epRellenos);
  if (m == kMagTipoLetra) return noTecla(epFuente);
  if (m == kMagHipsometrico) return noTecla(epHipsometrico);
  if (m == kMagTransparencia || m == kMagOpacidad || m == kMagPorcentage || m == kMagAngulo)
    return noTecla(epSlider);
  if (m == kMagContenedor) return noTecla(epContenedor);
  if (m == kMagProyeccion) return noTecla(epDlgProyeccion);
  if (m == kMagFichero || f == kCampoImagen332 || m == kMagIcono3D || m == kMagImagen) return noTecla(epDlgArchivo);
  if (m == kMagPath) return epDlgCarpeta;
  if (command || m == kMagComanda) return epComanda;
  if (f == kCampoDespegue && flying && !typed) return epDespegues;
  if (m == kMagTiempo || m == kMagFecha || m == kMagTiempo48) return noTecla(epFecha);
  if (m == kMagIcono) return noTecla(epIconos);
  if (m == kMagCont && typed) return epNinguno;
  if (m == kMagDireccion) return epDireccion;
  if (list) return m == kMagCheckList ? epCheckList : epLista;
  return epTexto;
}

TPropertyEditorQOR::TPropertyEditorQOR() {
  fontLista.CreateDpr(SkinVornalis.fontName.c_str(), 15, 1, false, 1.0f, false);
}

TPropertyEditorQOR::~TPropertyEditorQOR() {
  onValueChanged = nullptr;
  ControlExit();
  DestruyeFrame();
  // Controls placed on a parent that is already gone were forgotten by
  // Chapu_Todo_Null; the rest are ours.
  delete memo;
  delete combo;
  delete checkList;
  delete slider;
  delete datePicker;
  delete colorDialog;
  delete unitLabel;
  delete filter_;
}

bool TPropertyEditorQOR::Verifica_Elem_Modificable(TElementoGPS* element, TEnumCampo field) {
  if (!element || !element->Campo_Global_Editable(field)) return false;
  if (element->Tipo_Firma() != 2) return true;
  if (!element->Pregunta_Firma_Editable(false)) return false;
  element->Cancela_Firma(2);
  return true;
}

bool TPropertyEditorQOR::Activate(TRectIG& rect, TElementoGPS* element, TEnumCampo field, QWidget* parent,
                                  TVisor_Vornalis_Comun* ctrl, int key) {
  ControlExit();
  controller = ctrl;
  if (!Verifica_Elem_Modificable(element, field)) return false;
  elemento = element;
  campo = field;
  magnitud = element->Magnitud_Campo(field);

  TValCampo v;
  TParamsRetValCampo p(false, false, false, true);
  p.edit = true;
  element->Retorna_Val_Campo_Global2(field, v, p);

  const bool typed = key > 0;
  DString textoComanda;
  const int comanda = element->GetComandaCampo(field, textoComanda);
  const bool flying = Edicion_Producto() == 0;
  TEditorPropiedad editor = EligeEditor(magnitud, field, typed, comanda != -1, flying, false);
  if (editor == epTexto) {
    listaValores.Vacia();
    IDCcoord* vista = PropertyEditorHooks().vista ? PropertyEditorHooks().vista(ctrl) : nullptr;
    editor = EligeEditor(magnitud, field, typed, false, flying, element->Get_Lista_Campo(vista, field, listaValores));
  }

  switch (editor) {
    case epNinguno:
      return false;
    case epColores:
      CreaCombo(parent, rect, false, true);
      Rellena_Combo_Colores(v.text, field);
      return true;
    case epDlgCoords:
      Ejecuta_Dlg_Coords(v);
      return false;
    case epFrameCoords:
      return Muestra_Editor_Coordenadas(v, parent, rect);
    case epEscalas:
      CreaCombo(parent, rect, false, true);
      Rellena_Combo_Zooms(v.number, field);
      return true;
    case epSiNo:
      CreaCombo(parent, rect, false, true);
      Rellena_Combo_SiNo(v);
      return true;
    case epLineas:
      CreaCombo(parent, rect, false, true);
      Rellena_Combo_Tipo_Lineas(v, field == 2317, field == 175);
      return true;
    case epRellenos:
      CreaCombo(parent, rect, false, true);
      Rellena_Combo_Relleno(v, field == 2305, false);
      return true;
    case epFuente:
      Edita_Tipo_Letra(v);
      return true;
    case epHipsometrico:
      return Muestra_Editor_Hipsometric(parent, rect);
    case epSlider: {
      double pos = v.number, max = 255;
      if (magnitud == kMagOpacidad) pos = 255 - v.number;
      if (magnitud == kMagPorcentage) max = 100;
      if (magnitud == kMagAngulo) max = 360;
      Muestra_TrackBar(v.text, pos, 0, max, parent, rect);
      return true;
    }
    case epContenedor:
      Edita_Contenedor(v);
      return true;
    case epDlgProyeccion:
      return Ejecuta_Dlg_Proyeccion(v);
    case epDlgArchivo:
      Ejecuta_Dlg_Filename(v);
      return true;
    case epDlgCarpeta:
      return Ejecuta_Dlg_SelectDir(v);
    case epComanda:
      return Ejecuta_Comanda_Campo(comanda, textoComanda);
    case epDespegues:
      CreaCombo(parent, rect, true, false);
      Rellena_Combo_Despegues(v.text);
      return true;
    case epFecha:
      Rellena_Combo_Fecha(v.number, parent, rect);
      return true;
    case epIconos: {
      DString t = v.text;
      t.Trim();
      CreaCombo(parent, rect, false, true);
      Rellena_Combo_Iconos(t, rect.Height());
      return true;
    }
    case epDireccion: {
      auto* busca = PropertyEditorHooks().buscaDireccion;
      if (!busca || !busca(*element, v)) return false;
      Modifica_Campo_Global2(v, true);
      return true;
    }
    case epCheckList:
      CreaCheckedList(parent, rect);
      Rellena_CheckedList(v);
      return true;
    case epLista:
      CreaCombo(parent, rect, false, field == kCampoIconoActividad);
      Rellena_Combo_Valores(v);
      return true;
    case epTexto: {
      DString unidad;
      if (v.unit > 0) unidad = Unidades.Nombre_Unidad(TEnumUnidades(v.unit));
      Muestra_Memo(v.text, parent, rect, key, unidad);
      return true;
    }
  }
  return false;
}

bool TPropertyEditorQOR::Ejecuta_Comanda_Campo(int command, const DString& text) {
  if (!controller) return false;
  TCommandVornalisadv c(TComandasVornalis(command), text.c_str(), elemento);
  controller->Ejecuta_Comanda(c);
  return true;
}

void TPropertyEditorQOR::ControlExit() {
  if (!enabled || saliendo_) return;
  TNoReentrar guard(saliendo_);
  if (IsCntrVisible(memo)) {
    memo->hide();
    const DString text(memo->toPlainText().toUtf8().constData());
    if (text != textoInicial) {
      TValCampo v;
      v.SetString(text.c_str());
      v.number = LeeNumeroUsuario(text);
      Modifica_Campo_Global2(v, true);
    }
    SetCntrVisible(unitLabel, false);
  }
  if (IsCntrVisible(static_cast<QWidget*>(combo))) {
    SetCntrVisible(static_cast<QWidget*>(combo), false);
    LeeCombo(true);
  }
  if (IsCntrVisible(checkList)) {
    checkList->hide();
    LeeCheckList();
  }
  if (IsCntrVisible(frameEditor)) {
    double number = 0;
    const bool leido = frameAngular_ && PropertyEditorHooks().leeFrameAngular &&
                       PropertyEditorHooks().leeFrameAngular(frameEditor, number);
    frameEditor->hide();
    if (leido) {
      TValCampo v;
      v.SetDouble(number);
      Modifica_Campo_Global2(v, true);
    }
    OnChange();
  }
  if (IsCntrVisible(datePicker)) {
    LeeDatePicker();
    OnChange();
    datePicker->hide();
  }
  if (IsCntrVisible(slider)) {
    OnChange();
    slider->hide();
  }
}

bool TPropertyEditorQOR::IsActive(TEnumCampo field) const {
  if (field > 0 && field != campo) return false;
  return IsCntrVisible(static_cast<QWidget*>(combo)) || IsCntrVisible(checkList) || IsCntrVisible(memo) ||
         IsCntrVisible(slider) || IsCntrVisible(datePicker) || IsCntrVisible(frameEditor);
}

void TPropertyEditorQOR::Resize(const TRectIG& rect) {
  for (QWidget* w : {static_cast<QWidget*>(combo), static_cast<QWidget*>(checkList), static_cast<QWidget*>(memo),
                     frameEditor, static_cast<QWidget*>(slider)})
    if (IsCntrVisible(w)) PosicionaControl(w, rect);
}

void TPropertyEditorQOR::Oculta_Controles() {
  // Hiding must not end the edit through a focus-out; this may run inside
  // ControlExit (a write that refreshes the panel), whose guard stays.
  const bool antes = saliendo_;
  saliendo_ = true;
  try {
    for (QWidget* w : {static_cast<QWidget*>(memo), static_cast<QWidget*>(combo),
                       static_cast<QWidget*>(datePicker), static_cast<QWidget*>(slider),
                       static_cast<QWidget*>(checkList), frameEditor, static_cast<QWidget*>(unitLabel)})
      SetCntrVisible(w, false);
  } catch (...) {
  }
  saliendo_ = antes;
}

void TPropertyEditorQOR::Chapu_Todo_Null() {
  memo = nullptr;
  combo = nullptr;
  checkList = nullptr;
  frameEditor = nullptr;
  slider = nullptr;
  datePicker = nullptr;
  unitLabel = nullptr;
  colorDialog = nullptr;
}

void TPropertyEditorQOR::Paste(TElementoGPS* element, TEnumCampo field) {
  DString text;
  Clipboard_GetTextBuf(text);
  PasteStr(element, field, text);
}

void TPropertyEditorQOR::PasteStr(TElementoGPS* element, TEnumCampo field, const DString& text) {
  if (!Verifica_Elem_Modificable(element, field)) return;
  elemento = element;
  campo = field;
  const int m = Magnitud_Campo(field);
  if (m == kMagCoordenada || m == kMagCoordAngulo) {
    TPuntoGrados punto;
    DString error;
    if (!punto.LeeEx(text, error)) return;
    TValCampo v;
    element->Retorna_Val_Campo_Global1(705, v, false, false);
    if (!v.pointer) return;
    static_cast<TPuntoCoord*>(v.pointer)->Set_xy(punto);
    Modifica_Campo_Global2(v, true, field);
    return;
  }
  TValCampo v;
  v.SetString(text.c_str());
  v.number = text.atof();
  Modifica_Campo_Global2(v, true, field);
}

void TPropertyEditorQOR::Modifica_Campo_Global2(TValCampo& value, bool notify, TEnumCampo field) {
  if (escribiendoCampo) return;
  TNoReentrar guard(escribiendoCampo);
  if (field == 0) field = campo;
  if (controller && elemento) controller->Modifica_Campo_Global3(*elemento, field, value);
  if (notify) OnChange();
}

void TPropertyEditorQOR::OnChange() {
  if (onValueChanged) onValueChanged(owner);
}

void TPropertyEditorQOR::PosicionaControl(QWidget* control, const TRectIG& rect) {
  if (control) control->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
}
