#include "foundation/coords/epsg.h"

#include "foundation/files/fichero_qor.h"

namespace {

TStringNomFitx Ruta_Catalogo() {
  TStringNomFitx path(Twkt_Catalogo::kFichero);
  path.Set_Path_Exe();
  return path;
}

// The text from just after the first '"' at or after `from` up to the next
// '"' (or the end); `end` gets the closing quote's position (or the length).
// False when there is no opening quote.
bool Entre_Comillas(const DString& s, int from, DString& out, int& end) {
  const int q = s.strchr(from, '"');
  if (q < 0) return false;
  end = s.strchr(q + 1, '"');
  if (end < 0) end = s.strlen();
  out = s.SubString(q + 1, end);
  return true;
}

}  // namespace

bool Twkt_Catalogo::GetProyTotString(int code, DString& text, DString& error) {
  return GetProyTotString(Ruta_Catalogo(), code, text, error);
}

bool Twkt_Catalogo::Interpreta(int code, DString& datum, DString& projection, DString& error) {
  return Interpreta(Ruta_Catalogo(), code, datum, projection, error);
}

bool Twkt_Catalogo::GetProyTotString(const TStringNomFitx& path, int code, DString& text, DString& error) {
  TFicheroQOR f;
  if (!f.Abre(path, 9, nullptr)) {
    error = "File not found: ";
    error << path;
    return false;
  }
  DString key("EPSG=");
  key << code;
  bool found = false;
  for (;;) {
    text.Vacia();
    f.get_linea(text);
    if (text.IsEmpty()) break;
    if (text == key.c_str()) {
      found = true;
      text.Vacia();
      f.get_linea(text);
      break;
    }
  }
  f.Cierra();
  if (found && !text.IsEmpty()) return true;
  if (found) {
    error = "Error 2 in Twkt_Catalogo::Interpreta";
  } else {
    error = key;
    error << " not found in wpt_catalogo.dat";
  }
  return false;
}

bool Twkt_Catalogo::Interpreta(const TStringNomFitx& path, int code, DString& datum, DString& projection,
                               DString& error) {
  DString wkt;
  if (!GetProyTotString(path, code, wkt, error)) return false;
  int end = 0;
  const int d = wkt.strstr("DATUM[");
  if (d >= 0) Entre_Comillas(wkt, d, datum, end);
  projection.Vacia();
  const int p = wkt.strstr("PROJECTION[");
  if (p < 0 || !Entre_Comillas(wkt, p, projection, end)) return true;
  DString name;
  for (int k = wkt.strstrpos("PARAMETER[", end); k >= 0; k = wkt.strstrpos("PARAMETER[", end)) {
    if (!Entre_Comillas(wkt, k, name, end)) break;
    const int comma = wkt.strchr(end, ',');
    if (comma < 0) break;
    int close = wkt.strchr(comma, ']');
    if (close < 0) close = wkt.strlen();
    projection << "," << name << "=" << wkt.SubString(comma + 1, close);
    end = close;
  }
  return true;
}
