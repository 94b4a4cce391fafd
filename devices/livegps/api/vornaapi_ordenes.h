#pragma once
// The argument texts of the numbered commands that the controller carries
// out itself (ExecVornalisAPI). They come from any program of the user, so
// every value is read strictly: a text that does not read leaves the
// command without effect, never with a half-read value.

#include <vector>

#include "foundation/text/dstring.h"

// Splits at sep keeping empty values, as the controller's value list does;
// an empty text gives no value.
void VornaAPI_Valores(const char* text, char sep, std::vector<DString>& out);

// 17 "longitude,latitude[,...]": at least two values, the first two numbers
// on the globe (longitude within 180, latitude within 90).
bool VornaAPI_LeeGoto(const char* text, double& lon, double& lat);

// 14 "longitude,latitude,scale": exactly three values; a point on the globe
// and a scale above 0 that a 32-bit float holds (the view's scale value, not
// the window's zoom).
bool VornaAPI_LeeCentro(const char* text, double& lon, double& lat, float& scale);

// 26 "origin,question,value": exactly three values, empty ones kept.
bool VornaAPI_LeeAjuste(const char* text, DString& origin, DString& question, DString& value);

// The route settings that 26 may change; null for any other origin or
// question. The key lies in the section "Rutas".
const char* VornaAPI_ClaveAjuste(const DString& origin, const DString& question);
