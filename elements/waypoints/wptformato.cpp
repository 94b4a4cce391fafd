#include "elements/waypoints/wptformato.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "foundation/files/fichero_qor.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/temps.h"
#include "model/config/config.h"
#include "elements/waypoints/baliza_ajustes.h"
#include "elements/waypoints/baliza_tipos.h"

namespace {

constexpr const char* kMesesWPT[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                       "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

bool EsDigitoWPT(char c) { return c >= '0' && c <= '9'; }

// The leading decimal number of s (after blanks), or false.
bool EnteroInicialWPT(const char* s, int64_t& v) {
  while (*s == ' ' || *s == '\t') ++s;
  bool neg = false;
  if (*s == '-' || *s == '+') neg = *s++ == '-';
  if (!EsDigitoWPT(*s)) return false;
  v = 0;
  for (; EsDigitoWPT(*s); ++s)
    if (v < 100000000) v = v * 10 + (*s - '0');
  if (neg) v = -v;
  return true;
}

uint32_t PoneBitsWPT(uint32_t modo, int desde, int ancho, uint32_t valor) {
  const uint32_t mask = ((1u << ancho) - 1u) << desde;
  return (modo & ~mask) | ((valor << desde) & mask);
}

TColorIG ColorAjusteWPT(bool fondo) {
  const balizas_ajustes::TAjustesBaliza& a = balizas_ajustes::Ajustes();
  return fondo ? a.colorFondo : a.color;
}

bool TransparenteAjusteWPT() { return balizas_ajustes::Ajustes().textoTransp; }

// Keeps a URL from splitting its comma-separated line: a comma or a quote
// percent-encoded means the same address.
DString UrlSeguraWPT(const char* url) {
  DString s;
  for (const char* p = url; p && *p; ++p) {
    if (*p == ',')
      s << "%2C";
    else if (*p == '"')
      s << "%22";
    else
      s << *p;
  }
  return s;
}

}  // namespace

TPresentacionWPT::TPresentacionWPT() {
  colorFondo = ColorAjusteWPT(true);
  colorTexto = ColorAjusteWPT(false);
  modo = PoneBitsWPT(modo, 19, 1, TransparenteAjusteWPT() ? 1u : 0u);
}

uint32_t TPresentacionWPT::ModoDefecto() { return TModoPresentacion::Default().valor; }

bool TPresentacionWPT::Diferente() const { return TModoPresentacion{modo}.Diferente(); }

namespace wpt {

DString Escapa(const char* s) {
  DString d(s ? s : "");
  d.CodificaComasRet();
  return d;
}

DString Desescapa(const char* s) {
  DString d(s ? s : "");
  d.DescodificaComasRet();
  return d;
}

DString Nombre_Graba(const char* nombre) {
  DString n(nombre ? nombre : "");
  while (n.strlen() < 6) n << ' ';
  // A tab would split the name into two words when read.
  n.Sustituye(' ', '_');
  n.Sustituye('\t', '_');
  n.CodificaComasRet();
  return n;
}

DString Nombre_Lee(const char* palabra) {
  if (palabra && std::strcmp(palabra, "VOID") == 0) return DString();
  DString n(palabra ? palabra : "");
  n.Sustituye('_', ' ');
  n.DescodificaComasRet();
  n.Trim();
  return n;
}

DString Tiempo_Graba(double segs1970) {
  if (!(segs1970 >= 1.0) || segs1970 > 253402300799.0) return DString("27-MAR-62 00:00:00");
  const int64_t s = int64_t(std::floor(segs1970));
  int64_t dias = s / 86400;
  const int64_t resto = s % 86400;
  int y = 0, m = 0, d = 0;
  CivilFromDays(dias, y, m, d);
  DString t;
  t.Dsprintf("%02d-%s-%d %02d:%02d:%02d", d, kMesesWPT[m - 1], y, int(resto / 3600),
             int(resto / 60 % 60), int(resto % 60));
  return t;
}

double Tiempo_Lee(const char* fecha, const char* reloj) {
  if (!fecha || !reloj) return 0.0;
  const size_t n = std::strlen(fecha);
  if (n < 8 || !EsDigitoWPT(fecha[0]) || !EsDigitoWPT(fecha[1])) return 0.0;
  const int dia = (fecha[0] - '0') * 10 + (fecha[1] - '0');
  int mes = 0;
  for (int i = 0; i < 12; ++i)
    if (strncasecmp(fecha + 3, kMesesWPT[i], 3) == 0) mes = i + 1;
  int64_t anyo = 0;
  if (mes == 0 || dia < 1 || dia > 31 || !EnteroInicialWPT(fecha + 7, anyo)) return 0.0;
  int digitos = 0;
  for (const char* p = fecha + 7; EsDigitoWPT(*p); ++p) ++digitos;
  if (digitos == 2) anyo += anyo < 51 ? 2000 : 1900;
  if (anyo < 1970 || anyo > 9999) return 0.0;
  // The clock may start with a minus sign and blanks.
  const char* r = reloj;
  if (*r == '-') ++r;
  while (*r == ' ') ++r;
  int64_t h = 0, mi = 0;
  if (!EnteroInicialWPT(r, h)) return 0.0;
  const char* c1 = std::strchr(r, ':');
  if (!c1 || !EnteroInicialWPT(c1 + 1, mi)) return 0.0;
  const char* c2 = std::strchr(c1 + 1, ':');
  if (!c2) return 0.0;
  const double seg = Datof(c2 + 1);
  if (h < 0 || h > 24 || mi < 0 || mi > 59 || !(seg >= 0.0 && seg < 61.0)) return 0.0;
  const double t = double(DaysFromCivil(anyo, mes, dia)) * 86400.0 + double(h * 3600 + mi * 60) + seg;
  return t < 1.0 ? 0.0 : t;
}

bool EdicionPlotter() {
  const auto fn = TIdiomaDefGPS::Entorno().EdicionPlotter;
  return fn && fn();
}

DString Real1(double v) {
  DString s;
  if (!std::isfinite(v)) {
    s << "0";
    return s;
  }
  const double r = std::round(v * 10.0);
  if (r == 0.0) {
    s << "0";
    return s;
  }
  s.Dsprintf("%.1f", r / 10.0);
  return s;
}

void Palabras_W(const char* linea, VectorS<DString>& out) {
  out.Vacia();
  const char* p = linea ? linea : "";
  const auto sep = [](char c) { return c == ' ' || c == '\t'; };
  while (*p) {
    while (sep(*p)) ++p;
    if (!*p) break;
    if (out.Numero() == 19) {
      out.Anyade(DString(p), -1);
      break;
    }
    const char* ini = p;
    while (*p && !sep(*p)) ++p;
    DString w;
    w.memcpy(ini, int(p - ini));
    out.Anyade(w, -1);
  }
}

void Campos_Coma(const char* linea, int offset, int maximo, VectorS<DString>& out) {
  out.Vacia();
  const char* p = linea ? linea : "";
  for (int i = 0; i < offset && *p; ++i) ++p;
  if (!*p) return;
  for (;;) {
    DString campo;
    if (out.Numero() == maximo - 1) {
      out.Anyade(DString(p), -1);
      return;
    }
    const char* ini = p;
    bool comillas = false;
    while (*p && (comillas || *p != ',')) {
      if (*p == '"') comillas = !comillas;
      ++p;
    }
    campo.memcpy(ini, int(p - ini));
    out.Anyade(campo, -1);
    if (!*p) return;
    ++p;  // the comma
  }
}

DString Linea_w(const TPresentacionWPT& p, const char* symbolo) {
  const bool escribe = (symbolo && *symbolo) || p.escalaVisible > 0.0f || p.PosTexto() != 0 ||
                       p.colorFondo != ColorAjusteWPT(true) || p.colorTexto != ColorAjusteWPT(false) ||
                       p.Direccion() != 255 || p.Velocidad() != 0 || p.Transparente() != TransparenteAjusteWPT() ||
                       !p.url.IsEmpty() || p.Diferente() || EdicionPlotter() || p.radio > 0.0001f;
  DString s;
  if (!escribe) return s;
  s << "w " << (symbolo ? symbolo : "") << ',' << p.PosTexto() << ',' << Real1(p.escalaVisible) << ','
    << p.colorFondo.AsInt24() << ',' << p.colorTexto.AsInt24() << ',' << (p.Transparente() ? 1 : 0) << ','
    << int(p.modo & 0xFFu) << ',' << UrlSeguraWPT(p.url.c_str()) << ',' << Real1(p.radio) << ",0,"
    << (p.Direccion() == 255 ? -1 : p.Direccion() * 2) << ',' << p.Velocidad() * 10 << ',' << p.ModoFondo();
  return s;
}

void Lee_w(const char* texto, TPresentacionWPT& p, DString& symbolo, bool& haySimbolo) {
  VectorS<DString> c(20, 10);
  Campos_Coma(texto, 0, 20, c);
  const int n = c.Numero();
  haySimbolo = n > 0;
  if (n > 0) {
    symbolo = c[0];
    symbolo.Trim();
  }
  if (n > 1) p.modo = PoneBitsWPT(p.modo, 16, 3, uint32_t(c[1].atoi()));
  if (n > 2) p.escalaVisible = float(c[2].atoi());
  if (n > 3) p.colorFondo.Set24(c[3].atoi());
  if (n > 4) p.colorTexto.Set24(c[4].atoi());
  if (n > 5) p.modo = PoneBitsWPT(p.modo, 19, 1, uint32_t(c[5].atoi()));
  if (n > 6) p.modo = PoneBitsWPT(p.modo, 0, 8, uint32_t(c[6].atoi()));
  if (n > 7) {
    p.url = c[7];
    p.url.Trim();
  }
  if (n > 8) {
    const double r = c[8].atof();
    p.radio = std::isfinite(r) && std::fabs(r) < 1e7 ? float(r) : 0.0f;
  }
  if (n > 10) {
    const int dir = c[10].atoi();
    if (dir >= 0) p.modo = PoneBitsWPT(p.modo, 8, 8, uint32_t(dir / 2));
  }
  if (n > 11) {
    const int v = c[11].atoi();
    if (v > 0) p.modo = PoneBitsWPT(p.modo, 24, 4, uint32_t(v / 10));
  }
  if (n > 12) p.modo = PoneBitsWPT(p.modo, 22, 2, uint32_t(c[12].atoi()));
  p.modo &= ~(1u << 6);
}

DString Linea_t(const TFuenteWPT& f) {
  DString cara;
  for (const char* q = f.cara.c_str(); *q; ++q)
    if (*q != '"') cara << *q;  // a quote would end the face name early
  DString s;
  s << "t \"" << cara << "\"," << f.alto << ',' << f.italica << ',' << f.subrayado << ',' << f.pitchFamilia
    << ", " << f.peso;
  return s;
}

bool Lee_t(const char* texto, TFuenteWPT& f) {
  VectorS<DString> c(20, 10);
  Campos_Coma(texto, 2, 20, c);
  if (c.Numero() <= 4) return false;
  DString cara = c[0];
  cara.Trim();
  cara.Saca_Comillas();
  // The face field holds 31 bytes; a cut never splits a character.
  if (cara.strlen() > 31) {
    int n = 31;
    while (n > 0 && (static_cast<unsigned char>(cara[n]) & 0xC0) == 0x80) --n;
    cara = cara.SubString(0, n);
  }
  f = TFuenteWPT();
  f.cara = cara;
  f.alto = c[1].atoi();
  f.italica = c[2].atoi();
  f.subrayado = c[3].atoi();
  f.pitchFamilia = c[4].atoi();
  if (c.Numero() > 5) f.peso = c[5].atoi();
  return true;
}

DString ValorCabecera(const DString& line) {
  DString v = line.SubString(2);
  v.Caracter_Final('\n');
  v.Trim();
  return v;
}

EProyeccion SistemaGuardar() {
  const int s = Config ? int(Config->Sistema_Guardar) : 1;
  return EProyeccion(s == 0 ? 0 : 1);
}

bool Escribe(TFicheroQOR& f, const DString& text) { return f.GuardaBytes(text.c_str(), text.strlen()); }

}  // namespace wpt
