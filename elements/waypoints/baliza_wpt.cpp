// The waypoint's lines in the program's own waypoint file.
#include <cmath>
#include <memory>

#include "elements/folders/contenedor/contenedor.h"
#include "elements/waypoints/baliza.h"
#include "foundation/drawing/fontig.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/maths/geopoints.h"

TPresentacionWPT TBaliza::PresentacionWPT() const {
  TPresentacionWPT p;
  p.modo = modo.valor;
  p.escalaVisible = escala_visible.AsFloat();
  p.colorFondo = color_fondo;
  p.colorTexto = color_texto;
  p.radio = radio.AsFloat();
  p.url = GetURL();
  return p;
}

void TBaliza::SetPresentacionWPT(const TPresentacionWPT& p) {
  // The icon-not-found bit belongs to the look-up, not to the file.
  const bool noEncontrado = modo.Bit(TModoPresentacion::kIconoNoEncontrado);
  modo.valor = p.modo;
  modo.SetBit(TModoPresentacion::kIconoNoEncontrado, noEncontrado);
  escala_visible = p.escalaVisible;
  color_fondo = p.colorFondo;
  color_texto = p.colorTexto;
  radio = p.radio;
  SetSubString(kTxtURL, p.url.c_str());
}

namespace {

// The altitude as the W line writes it: none (and not a number) is -9999.
double AlturaLineaWPT(float a) { return std::isfinite(a) && a > -1000.0f ? double(a) : -9999.0; }

TPuntoCoord CoordEnDatumWPT(const TPuntoCoord& c, int datum) {
  TPuntoCoord p = c;
  if (datum != -1) p.Convierte_Datum(-1, datum);
  return p;
}

// A position read from a file is kept only on the globe.
bool CoordValidaWPT(const TPuntoCoord& p) {
  if (p.EsNULL() || !p.Rellenado()) return false;
  return std::fabs(p.Get_y()) <= 90.0;
}

// A position item holds a number from its start: "nan" or a bare letter
// is no number, and would otherwise read as 0.
bool EmpiezaNumeroWPT(const char* s) {
  const auto digito = [](char c) { return c >= '0' && c <= '9'; };
  if (*s == '-' || *s == '+') ++s;
  return digito(*s) || (*s == '.' && digito(s[1]));
}

bool NumerosPosicionWPT(VectorS<DString>& w, int i) {
  return w.Numero() > i + 2 && EmpiezaNumeroWPT(w[i + 1].c_str()) && EmpiezaNumeroWPT(w[i + 2].c_str());
}

void PonAlturaWPT(TPuntoCoord& p, const CDString& texto) {
  const double a = texto.atof();
  p.SetAltura(std::isfinite(a) && a > -1e7 && a < 1e7 ? float(a) : -9999.0f);
}

TFuenteWPT FuenteLineaWPT(const TFontIG& f) {
  TFuenteWPT t;
  t.cara = LogFontFace(f.lf);
  t.alto = int(f.lf.lfHeight);
  t.italica = int(f.lf.lfItalic);
  t.subrayado = int(f.lf.lfUnderline);
  t.pitchFamilia = int(f.lf.lfPitchAndFamily);
  t.peso = int(f.lf.lfWeight);
  return t;
}

}  // namespace

void TBaliza::Grava_Linea_WPT_w(DString& out) const { out << wpt::Linea_w(PresentacionWPT(), GetNomSimbolo()); }

void TBaliza::Grava_Linea_WPT(DString& out, EProyeccion sistema, int datum, bool full) const {
  out.Vacia();
  const TPuntoCoord p = CoordEnDatumWPT(coord, datum);
  DString pos;
  p.Graba_Str(pos, " ", sistema);
  DString alt;
  alt.Dsprintf("%lf", AlturaLineaWPT(p.GetAltura()));
  out << "W  " << wpt::Nombre_Graba(GetShortName()) << ' ' << pos << ' ' << wpt::Tiempo_Graba(tiempo.segs) << ' '
      << alt << ' ' << wpt::Escapa(GetDescription()) << "\r\n";
  if (!full) return;
  Grava_Linea_WPT_w(out);
  out << "\r\n";
  if (fuente) out << wpt::Linea_t(FuenteLineaWPT(*fuente)) << "\r\n";
}

bool TBaliza::Grava_Linea_WPT(TFicheroQOR& f, EProyeccion sistema, int datum, bool full) const {
  DString text;
  if (wpt::EdicionPlotter()) {
    Grava_Linea_m(text, sistema, datum);
    return f.GuardaBytes(text.c_str(), text.strlen());
  }
  Grava_Linea_WPT(text, sistema, datum, full);
  bool ok = f.GuardaBytes(text.c_str(), text.strlen());
  if (full && contenedor) ok = contenedor->Guarda_WPT(f, f.NomOriginal()) && ok;
  return ok;
}

void TBaliza::Grava_Linea_m(DString& out, EProyeccion sistema, int datum) const {
  const TPuntoCoord p = CoordEnDatumWPT(coord, datum);
  DString pos;
  p.Graba_Str(pos, ",", sistema);
  out << "m," << wpt::Escapa(GetShortName()) << ',' << wpt::Escapa(GetDescription()) << ',' << pos << ','
      << wpt::Real1(AlturaLineaWPT(p.GetAltura())) << ',' << GetNomSimbolo() << ',' << modo.PosicionTexto() << ','
      << wpt::Real1(escala_visible.AsFloat()) << ',' << color_fondo.AsInt24() << ',' << color_texto.AsInt24() << ','
      << (modo.Bit(TModoPresentacion::kTransparente) ? "1" : "0") << ',' << int(modo.valor & 0xFFu) << "\r\n";
}

bool TBaliza::Lee_Linea_WPT(const char* line, int datum, DString& error, EProyeccion sistema) {
  VectorS<DString> w(20, 10);
  wpt::Palabras_W(line, w);
  if (w.Numero() < 8) {
    error.Vacia();
    error << "Error in WPT file, in this line: " << (line ? line : "");
    return false;
  }
  TPuntoCoord p;
  if (!NumerosPosicionWPT(w, 2) || !p.Lee_Str(w, 2, sistema) || !CoordValidaWPT(p)) return false;
  SetShortName(wpt::Nombre_Lee(w[1].c_str()).c_str());
  tiempo.segs = wpt::Tiempo_Lee(w[5].c_str(), w[6].c_str());
  PonAlturaWPT(p, w[7]);
  DString desc;
  for (int i = 8; i < w.Numero(); ++i) {
    if (i > 8) desc << ' ';
    desc << w[i];
  }
  SetDescription(wpt::Desescapa(desc.c_str()).c_str());
  if (datum != -1) p.Convierte_Datum(datum, -1);
  coord = p;
  return true;
}

void TBaliza::Lee_Linea_WPT_Ext(const char* line) {
  if (!line || !*line) return;
  if (line[0] == 't') {
    TFuenteWPT f;
    if (!wpt::Lee_t(line, f)) return;
    // A new font: every field the line does not name is zero.
    auto n = std::make_unique<TFontIG>();
    SetLogFontFace(n->lf, f.cara.c_str());
    n->lf.lfHeight = f.alto;
    n->lf.lfItalic = uint8_t(f.italica);
    n->lf.lfUnderline = uint8_t(f.subrayado);
    n->lf.lfPitchAndFamily = uint8_t(f.pitchFamilia);
    n->lf.lfWeight = f.peso;
    fuente = std::move(n);
    return;
  }
  DString simbolo;
  bool haySimbolo = false;
  TPresentacionWPT p = PresentacionWPT();
  wpt::Lee_w(line[1] ? line + 2 : "", p, simbolo, haySimbolo);
  SetPresentacionWPT(p);
  if (haySimbolo) SetNomSimbolo(simbolo.c_str());
}

bool TBaliza::Lee_Linea_m(const char* line, int datum, DString& error, EProyeccion sistema) {
  VectorS<DString> c(20, 10);
  wpt::Campos_Coma(line, 0, 100, c);
  const int n = c.Numero();
  if (n < 7) {
    error.Vacia();
    error << "Error in WPT file";
    return false;
  }
  TPuntoCoord p;
  if (!NumerosPosicionWPT(c, 3) || !p.Lee_Str(c, 3, sistema) || !CoordValidaWPT(p)) return false;
  SetShortName(c[1] == "VOID" ? "" : wpt::Desescapa(c[1].c_str()).c_str());
  SetDescription(wpt::Desescapa(c[2].c_str()).c_str());
  PonAlturaWPT(p, c[6]);
  // The rest of the line as a w line from its symbol on.
  DString resto;
  for (int i = 7; i < n && i < 14; ++i) {
    if (i > 7) resto << ',';
    resto << c[i];
  }
  if (n > 7) {
    DString simbolo;
    bool haySimbolo = false;
    TPresentacionWPT pres = PresentacionWPT();
    wpt::Lee_w(resto.c_str(), pres, simbolo, haySimbolo);
    SetPresentacionWPT(pres);
    if (haySimbolo) SetNomSimbolo(simbolo.c_str());
  }
  modo.SetBit(TModoPresentacion::kPuntoNuevo, false);
  if (datum != -1) p.Convierte_Datum(datum, -1);
  coord = p;
  return true;
}

bool TBaliza::Lee_Linea_Contenedor(const DString& line) {
  const bool nuevo = !contenedor;
  if (nuevo) contenedor = std::make_unique<TContenedor>(this);
  const bool ok = contenedor->Lee_Linea_WPT_TRK_IGC(line);
  if (!ok && nuevo) contenedor.reset();
  return ok;
}
