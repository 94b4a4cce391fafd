#pragma once
// What lists, property tables, panels, graphs and file writers ask of a data
// field: its name in the user's language (three forms), hint, column-header
// abbreviation, magnitude, unit, decimals, icon, default width, row height
// in the property table and, for a file-name field, the kind of file.
//
// Built-in fields answer from fixed tables (tablas_campos.cpp) whose texts
// are numbered lines of the language file (IdiomaDefGPS); fields registered
// at run time answer from the registry. A few names depend on settings of
// the main settings object (Config); without one its defaults hold. Main
// thread, like the language file.

#include <cstdint>

#include "foundation/maths/units.h"
#include "foundation/text/dstring.h"
#include "model/fields/enumcampo.h"

// Modifier bits of a field number that naming honours: each appends a
// qualifier ("Menu" 1587 for bit 29, "VeduzIZU" 87 for bit 28).
constexpr TEnumCampo CAMPO_MODIFICADOR_28 = TEnumCampo(1) << 28;
constexpr TEnumCampo CAMPO_MODIFICADOR_29 = TEnumCampo(1) << 29;

// The display name into text, returned. form 0 the long form, 1 the short
// form, 2 the third form: a text "a|b" gives a, a, b; "a|b|c" gives a, b, c.
// "&" signs are removed. A number that names no field gives "Error (n)".
DString& Nombre_Campo(TEnumCampo field, DString& text, int form = 0);
// The long form; a registered field's followed by "  [id]", and with
// withNumber in prototype mode by " [number]".
DString& Nombre_Campo_Ex(TEnumCampo field, DString& text, bool withNumber);
DString& Hint_Campo(TEnumCampo field, DString& text);
DString& Abreviacion_Campo(TEnumCampo field, DString& text);

// The physical quantity of the field's values; 0 when it has none.
TEnumTipoMagnitudes Magnitud_Campo(TEnumCampo field);
// The unit its values are shown in: the user's unit of its magnitude, but
// for pace (223) minutes per kilometre, none for 313, minutes for 828.
TEnumUnidades Unidad_Campo(TEnumCampo field);
const char* Str_Unidad_Campo(TEnumCampo field);
int Decimales_Display_Campo(TEnumCampo field);
// Number in the program's field icon list; 0 none.
int IDicon_Campo(TEnumCampo field);
// Default column width in pixels.
int Espesor_Campo(TEnumCampo field);
// Row height in the property table, and a second height the table keeps
// with the row (-1 none).
void AlturaProps_Campo(TEnumCampo field, int& height, int& secondHeight);
// The file kind (ETipoArchivo) offered when a file-name field is edited:
// 59 for the numbered family 2851-2861, 48 (sounds) for sound settings, 44
// (all files) otherwise.
int32_t Tipo_Archivo_Campo(TEnumCampo field);
