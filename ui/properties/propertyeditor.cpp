// The in-place property editor: choice of editor, start, end and write-back.

#include "ui/properties/propertyeditor.h"

TPropertyEditorHooks& PropertyEditorHooks() {
  static TPropertyEditorHooks hooks;
  return hooks;
}

bool IsCntrVisible(QWidget*) { return false; }
void SetCntrVisible(QWidget*, bool) {}

TPropertyEditorQOR::TPropertyEditorQOR() {}
TPropertyEditorQOR::~TPropertyEditorQOR() {}
bool TPropertyEditorQOR::Activate(TRectIG&, TElementoGPS*, TEnumCampo, QWidget*, TVisor_Vornalis_Comun*, int) {
  return false;
}
void TPropertyEditorQOR::ControlExit() {}
bool TPropertyEditorQOR::IsActive(TEnumCampo) const { return false; }
void TPropertyEditorQOR::Resize(const TRectIG&) {}
void TPropertyEditorQOR::Oculta_Controles() {}
void TPropertyEditorQOR::Chapu_Todo_Null() {}
void TPropertyEditorQOR::Paste(TElementoGPS*, TEnumCampo) {}
void TPropertyEditorQOR::PasteStr(TElementoGPS*, TEnumCampo, const DString&) {}
void TPropertyEditorQOR::Modifica_Campo_Global2(TValCampo&, bool, TEnumCampo) {}
void TPropertyEditorQOR::OnChange() {}
void TPropertyEditorQOR::Muestra_Memo(const DString&, QWidget*, const TRectIG&, int, const DString&) {}
void TPropertyEditorQOR::Muestra_TrackBar(const DString&, double, double, double, QWidget*, const TRectIG&) {}
void TPropertyEditorQOR::Rellena_Combo_Fecha(double, QWidget*, const TRectIG&) {}
void TPropertyEditorQOR::LeeDatePicker() {}
void TPropertyEditorQOR::CreaCheckedList(QWidget*, TRectIG&) {}
void TPropertyEditorQOR::Rellena_CheckedList(const TValCampo&) {}
void TPropertyEditorQOR::LeeCheckList() {}
void TPropertyEditorQOR::CheckList_Clear() {}
int TPropertyEditorQOR::CheckList_Add(const DString&) { return -1; }
void TPropertyEditorQOR::CheckList_Activate() {}
bool TPropertyEditorQOR::Muestra_Editor_Coordenadas(const TValCampo&, QWidget*, TRectIG&) { return false; }
bool TPropertyEditorQOR::Muestra_Editor_Hipsometric(QWidget*, const TRectIG&) { return false; }
void TPropertyEditorQOR::Ejecuta_Dlg_Coords(TValCampo&) {}
bool TPropertyEditorQOR::Ejecuta_Dlg_Proyeccion(TValCampo&) { return false; }
bool TPropertyEditorQOR::Edita_Tipo_Letra(TValCampo&) { return false; }
bool TPropertyEditorQOR::Ejecuta_Dlg_Filename(TValCampo&) { return false; }
bool TPropertyEditorQOR::Ejecuta_Dlg_SelectDir(TValCampo&) { return false; }
void TPropertyEditorQOR::Edita_Contenedor(TValCampo&) {}
void TPropertyEditorQOR::MemoExit() {}
bool TPropertyEditorQOR::MemoPropKeyDown(int) { return false; }
bool TPropertyEditorQOR::MemoPropKeyPress(int) { return true; }
void TPropertyEditorQOR::MemoChange() {}
void TPropertyEditorQOR::TrackBarPropChange() {}
void TPropertyEditorQOR::EvRepintarMapa() {}
bool TPropertyEditorQOR::Verifica_Elem_Modificable(TElementoGPS*, TEnumCampo) { return false; }
bool TPropertyEditorQOR::Ejecuta_Comanda_Campo(int, const DString&) { return false; }
void TPropertyEditorQOR::PosicionaControl(QWidget*, const TRectIG&) {}
void TPropertyEditorQOR::DestruyeFrame() {}
void TPropertyEditorQOR::Filtra(QWidget*) {}
