#pragma once
// The identifier of a data field: 0 to 4002 built in, 10000 and above
// registered at run time (registro.h). Bits 28 and 29 are naming
// modifiers; a negative value means "no field" in the text forms.

#include <cstdint>

using TEnumCampo = int32_t;

// First number given to a field registered at run time.
constexpr TEnumCampo CAMPO_PRIMER_REGISTRADO = 10000;
