#pragma once
// The texts of the program's own waypoint file (WPT, also read as MRK):
// names, times, numbers and the presentation (w) and font (t) lines, each
// as a pure function of its values, so the byte layout is checked apart
// from the waypoint that carries it. The waypoint's line operations and the
// file reader and writer build on these.

#include <cstdint>

#include "elements/waypoints/baliza_tipos.h"
#include "foundation/bitmaps/colour.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"

class TFicheroQOR;
enum EProyeccion : int32_t;

// Presentation of a waypoint as the w line carries it: the display word and
// the values kept beside it. TBaliza::PresentacionWPT and SetPresentacionWPT
// carry it to and from the waypoint's own members.
struct TPresentacionWPT {
  // The display word: bits 0-5 show name, description, icon, altitude,
  // link and circle; 6 new point; 8-15 direction in 2-degree units (255:
  // none); 16-18 label position; 19 transparent label; 22-23 background
  // mode; 24-27 speed limit in 10 km/h steps.
  uint32_t modo = ModoDefecto();
  float escalaVisible = -1.0f;  // metres per 100 pixels; 0 or less: always visible
  TColorIG16 colorFondo;
  TColorIG16 colorTexto;
  float radio = 0.0f;  // circle radius in metres
  DString url;

  TPresentacionWPT();

  // A new waypoint's display word (TModoPresentacion::Default).
  static uint32_t ModoDefecto();
  int PosTexto() const { return TModoPresentacion{modo}.PosicionTexto(); }
  bool Transparente() const { return TModoPresentacion{modo}.Bit(TModoPresentacion::kTransparente); }
  int Direccion() const { return TModoPresentacion{modo}.Direccion(); }
  int Velocidad() const { return TModoPresentacion{modo}.LimiteVelocidad(); }
  int ModoFondo() const { return TModoPresentacion{modo}.ModoFondo(); }
  // As the waypoint's display word answers it.
  bool Diferente() const;
};

// A label font as the t line carries it (the fields of a Windows LOGFONTW
// that the line names; all others zero).
struct TFuenteWPT {
  DString cara;  // at most 31 bytes
  int alto = 0;
  int italica = 0;
  int subrayado = 0;
  int pitchFamilia = 0;
  int peso = 0;
};

namespace wpt {

// The name as a W line writes it: padded with blanks to 6 bytes, every
// blank then "_", and escaped.
DString Nombre_Graba(const char* nombre);
// A W line's name word: "VOID" is empty, "_" a blank, unescaped, trimmed.
DString Nombre_Lee(const char* palabra);

// "DD-MON-YYYY HH:MM:SS" in UTC; no time (below 1 s) is
// "27-MAR-62 00:00:00".
DString Tiempo_Graba(double segs1970);
// Seconds since 1970 from a date word and a clock word; 0 (no time) for a
// text that names no date or a time before 1970-01-01 00:00:01.
double Tiempo_Lee(const char* fecha, const char* reloj);

// The chart-plotter edition writes each waypoint as one m line.
bool EdicionPlotter();

// One decimal, half away from zero; "0" for a value that rounds to zero.
DString Real1(double v);

// The words of a W line: split at blanks and tabs, runs counting as one;
// the twentieth word keeps the rest of the line as it stands.
void Palabras_W(const char* linea, VectorS<DString>& out);
// The comma fields of a w, t or m line from offset on: empty fields kept,
// a double-quoted stretch one field, the last field keeping the rest.
void Campos_Coma(const char* linea, int offset, int maximo, VectorS<DString>& out);

// The w line's text, "w " included, without its line end when any of its
// conditions holds (symbolo is the symbol name), otherwise empty.
// Colour and transparency defaults come from the settings.
DString Linea_w(const TPresentacionWPT& p, const char* symbolo);
// Reads the fields of a w line (text after "w "); the symbol name is given
// back in symbolo when the line has field 0. Clears the new-point bit.
void Lee_w(const char* texto, TPresentacionWPT& p, DString& symbolo, bool& haySimbolo);
// "t \"face\",h,i,u,pf, w" without its line end.
DString Linea_t(const TFuenteWPT& f);
// True, with f filled, for a t line of more than 4 fields.
bool Lee_t(const char* texto, TFuenteWPT& f);

// The comma-separated text escaped as WPT names and descriptions are.
DString Escapa(const char* s);
DString Desescapa(const char* s);

// Shared by the program's own text files (WPT, RTE, TRK).
// The text after a header line's kind letter and blank, cut at a line feed
// and trimmed.
DString ValorCabecera(const DString& line);
// The coordinate system a file is written in: the setting, or the
// geographic form for a system that has no position text (so that the
// file reads back).
EProyeccion SistemaGuardar();
bool Escribe(TFicheroQOR& f, const DString& text);

}  // namespace wpt
