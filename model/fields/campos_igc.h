#pragma once
// Data fields in IGC flight-recorder files: the three-letter extension codes
// that the I record declares for the values added to each fix, and the
// program's own L record that declares a field registered at run time, so
// that a file written with such a field reads back with the same id text,
// name and magnitude. Used by the IGC reader and writer of the tracks.

#include "foundation/text/dstring.h"
#include "model/fields/enumcampo.h"

// The field of an extension code ("VAR", "IAS", ...), compared as a whole
// and case-sensitive; -1 for any other text.
TEnumCampo Busca_Campo_IGC3(const char* code);
// code = the field's extension code, or "XXX" for a field without one. A
// field that two codes read back writes one of them ("IAS", "SIU", "HDT").
void Set_Campo_IGC3(TEnumCampo field, DString& code);

// text = "LXVL FIELD:" id text "," long name "," magnitude (decimal); the
// id text is empty for a field that is not registered. A "," inside the id
// or the name is written as a blank: loggers read the record, which has no
// quoting, and a comma there would cut the name.
void Guarda_LXVL_FIELD_Campo(TEnumCampo field, DString& text);
// Registers the field an L-record text declares (the first 11 characters
// are the record's key, not checked) and returns its number; 0 when the
// text has fewer than three non-empty pieces.
TEnumCampo Lee_LXVL_FIELD_Campo(const char* text);
