#pragma once
// Text forms of TColorIG and the process-wide list of default colours.
//
// A raw value printed as one number reads blue, green, red from left to
// right ("0000FF" is red); the "#" forms print red first.
//
// These are the colour's text members, written as free functions taking the
// colour first, so the colour value itself stays free of text code.

#include "foundation/bitmaps/colour.h"

class DString;
template <class T>
class VectorS;

// ---- Hexadecimal forms ----

// out = "#rrggbb" (lower case); with withAlpha "#aarrggbb".
void EncodeToString(const TColorIG& c, DString& out, bool withAlpha = false);
// Reads "#rrggbb", "rrggbb" or, with exactly 8 characters, "#aarrggbb"; every
// "#" counts as a blank and blanks around are ignored. A missing group reads
// 0, so "12" is red 0x12. The alpha group is only handed back through alpha
// (when not null); the colour gets alpha 0. A null text gives the button-face
// colour. False, with c unchanged, when a group read holds a character that is
// not a hexadecimal digit.
bool DecodeFromString(TColorIG& c, const char* text, int* alpha = nullptr);
// prefix and the raw value, "%08X" with eightDigits, else "%06X".
DString As0xStr(const TColorIG& c, const char* prefix, bool eightDigits);

// ---- Names of the GPX display colour ----

// A colour name ("lime", "darkgray"...), "rgb(r,g,b)" with each channel a
// decimal 0..255, or "#rrggbb"; case and surrounding blanks ignored. False,
// with c unchanged, for anything else.
bool DecodeFromStringAdv(TColorIG& c, const char* text);
// The display-colour name of c ("DarkRed"...). No name: "Blue" and true with
// force, otherwise out untouched and false.
bool EncodeToStringAdv(const TColorIG& c, DString& out, bool force);

// ---- Names of waypoint text exports ----

// "Dark Cyan" and the like, case ignored. False, with c unchanged, for an
// unknown name.
bool Lee_StrNom(TColorIG& c, const char* name);

// ---- Default-colour list ----
//
// New tracks, graph series and layers take these colours in turn, and the
// colour dialogs show them as custom colours. Process-wide, main thread only.

constexpr int kMaxColoresPredeterminados = 128;
constexpr int kMaxColoresPredeterminadosUsados = 16;
extern TColorIG predeterminados[kMaxColoresPredeterminados];
extern int num_colores_predeterminados;  // slots in use, at most 16
extern int num_predeterminado_select;    // cycle position

// The settings value "Basic__Colors": up to 16 raw values in hexadecimal,
// separated by ","; empty parts are skipped, blanks around a part and a
// leading "0x" allowed. False, with the list unchanged, when a used part is
// not 1 to 8 hexadecimal digits. The cycle position is kept.
bool Lee_Predeterminados(const char* text);
// The slots in use as "%06X" joined by ","; empty for none.
void Guarda_Prederminados(DString& out);
// The slot at the cycle position, which then advances and wraps; a random
// colour while the list is empty.
TColorIG Siguiente_Color_Predeterminado();
// As Siguiente_Color_Predeterminado, taking the next one once when it is white.
TColorIG Siguiente_Color_Predeterminado_NoW();
// The colour dialog's custom-colour lines ("ColorA=0000FF"): export limits the
// count to 16 and appends one line per slot; import takes up to 16 lines,
// reading the hexadecimal value after the first seven characters.
void ExportaCustomColors_Dialog(VectorS<DString>& customColours);
void ImportaCustomColors_Dialog(const VectorS<DString>& customColours);
