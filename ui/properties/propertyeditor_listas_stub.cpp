// Placeholders of the value lists until propertyeditor_listas.cpp defines
// them; that change deletes this file.

#include "ui/properties/propertyeditor.h"

void TPropertyEditorQOR::CreaCombo(QWidget*, TRectIG&, bool, bool) {}
void TPropertyEditorQOR::Combo_Clear() {}
int TPropertyEditorQOR::Combo_AddObject(const DString&, uintptr_t) { return -1; }
void TPropertyEditorQOR::Combo_SetSelection(int index) { selectedIndex = index; }
void TPropertyEditorQOR::Combo_Activate() {}
void TPropertyEditorQOR::ShowComboPupup() {}
void TPropertyEditorQOR::ComboChange() {}
bool TPropertyEditorQOR::LeeCombo(bool) { return false; }
void TPropertyEditorQOR::Lee_Edit_Combo() {}
bool TPropertyEditorQOR::ComboBoxKeyDown(int, int) { return false; }
void TPropertyEditorQOR::ComboDrawItemV(IDC&, int, const TRectIG&, int) {}
void TPropertyEditorQOR::ComboDrawItem(IDC&, const TRectIG&, int, int, const DString&, uintptr_t) {}
void TPropertyEditorQOR::Pinta_Relleno(IDC&, const TRectIG&, const DString&, double, TColorIG, TColorIG) {}
void TPropertyEditorQOR::Pinta_Tipo_Linea(IDC&, const TRectIG&, int, const DString&, double, TColorIG, TColorIG) {}
void TPropertyEditorQOR::Rellena_Combo_Valores(const TValCampo&) {}
void TPropertyEditorQOR::Rellena_Combo_SiNo(const TValCampo&) {}
void TPropertyEditorQOR::Rellena_Combo_Colores(const DString&, TEnumCampo) {}
void TPropertyEditorQOR::Rellena_Combo_Zooms(double, TEnumCampo) {}
void TPropertyEditorQOR::Rellena_Combo_Tipo_Lineas(const TValCampo&, bool, bool) {}
void TPropertyEditorQOR::Rellena_Combo_Relleno(const TValCampo&, bool, bool) {}
void TPropertyEditorQOR::Rellena_Combo_Iconos(const DString&, int) {}
void TPropertyEditorQOR::Rellena_Combo_Despegues(const DString&) {}
int TPropertyEditorQOR::Anyade_Color(int, bool, const char*) { return -1; }
int TPropertyEditorQOR::Anyade_Color_Sistema(int) { return -1; }
void TPropertyEditorQOR::Muestra_Dlg_Color() {}
