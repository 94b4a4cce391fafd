#pragma once
// Fields of the two command-list file forms. Binary fields are little-endian
// whatever the host, each read checked, so a cut file is a failure and never
// a half-read value.
#include <cstdint>

class DString;
class TFicheroQOR;
class TStringErr;

namespace campos_fitx {

// A decimal number of the XML form ("0x10" is not hexadecimal there); 0
// when the text does not start with one.
int32_t Decimal(const char* texto);

bool LeeInt(TFicheroQOR& f, int32_t& v);
bool LeeBool(TFicheroQOR& f, bool& v);
// u16 length, the bytes, one zero byte.
bool LeeTexto(TFicheroQOR& f, DString& texto);
bool GuardaInt(TFicheroQOR& f, int32_t v);
bool GuardaBool(TFicheroQOR& f, bool v);
// Longer texts are cut to 32767 bytes.
bool GuardaTexto(TFicheroQOR& f, const DString& texto);
// Fills `error` for a file that ended inside a record; returns false.
bool Truncado(TFicheroQOR& f, TStringErr& error);

}  // namespace campos_fitx
