#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "foundation/coords/configcoords.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/maths/geopoints.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"

namespace {
// Grads count longitudes from the Paris meridian.
constexpr double kParisGrados = 2.337229166666667;

int Modo(int modo) { return modo < 0 ? Config_Coordenadas().Modo_Grados_Min_Seg() : modo; }
}  // namespace

int TPuntoGrados::GradosY() const { return static_cast<int>(std::fabs(y)); }
int TPuntoGrados::GradosX() const { return static_cast<int>(std::fabs(x)); }
double TPuntoGrados::MinutosY_fl() const { return std::fabs(y) * 60 - GradosY() * 60.0; }
double TPuntoGrados::MinutosX_fl() const { return std::fabs(x) * 60 - GradosX() * 60.0; }

bool TPuntoGrados::Verifica_NoAberrante() const { return !(std::fabs(x) > 200 || std::fabs(y) > 92); }

void TPuntoGrados::A_Str(DString& s, bool tabs, int modo) const {
  A_Str_Y(s, modo);
  s << (tabs ? '\t' : ' ');
  A_Str_X(s, modo);
}

void TPuntoGrados::A_Str_Y(DString& s, int modo) const { A_Str_Coord(true, s, std::fabs(y), NorteSur(), modo); }
void TPuntoGrados::A_Str_X(DString& s, int modo) const { A_Str_Coord(false, s, std::fabs(x), EsteOeste(), modo); }

void TPuntoGrados::A_Str_Coord(bool latitud, DString& s, double valor, char letra, int modo) {
  DString g, m, sg;
  A_Str_Coord_GGMMSS(latitud, valor, g, m, sg, modo);
  switch (Modo(modo)) {
    case 0:
      s << g << CharGrados() << letra;
      break;
    case 1:
      s << g << CharGrados() << m << "'" << letra;
      break;
    case 2:
      s << g << CharGrados() << m << "'" << sg << '"' << letra;
      break;
    case 3:
      if (!latitud) valor -= kParisGrados;
      s.Dsprintf("%0.7fgr ", valor * 100 / 90);
      s << letra;
      break;
    case 4:
      if (letra == 'S' || letra == 'W') valor = -valor;
      s.Dsprintf("%.7f", valor);
      break;
    default:
      break;
  }
}

void TPuntoGrados::A_Str_Coord_GGMMSS(bool latitud, double valor, DString& g, DString& m, DString& sg, int modo) {
  double v = std::fabs(valor);
  int d = static_cast<int>(v);
  double mf = (v - d) * 60;
  double sf = (mf - static_cast<int>(mf)) * 60;
  g.Vacia();
  m.Vacia();
  sg.Vacia();
  const char* fmtGrados = latitud ? "%02d" : "%03d";
  int carry = 0;
  switch (Modo(modo)) {
    case 0:
      g.Dsprintf("%0.6f", v);
      break;
    case 1:
      A_Str2Format(m, mf, 3, 60, carry);
      g.Dsprintf(fmtGrados, d + carry);
      break;
    case 2: {
      A_Str2Format(sg, sf, 2, 60, carry);
      double minutos = mf + carry;
      if (minutos > 60) {
        minutos = 0;
        ++d;
      }
      m.Dsprintf("%02d", static_cast<int>(minutos));
      g.Dsprintf(fmtGrados, d);
      break;
    }
    case 3:
      if (!latitud) v -= kParisGrados;
      g.Dsprintf("%.7f", v * 100 / 90);
      break;
    case 4:
      g.Dsprintf("%.7f", valor);
      break;
    default:
      break;
  }
}

void TPuntoGrados::A_Str_X_GGMMSS(DString& g, DString& m, DString& sg) const {
  A_Str_Coord_GGMMSS(false, std::fabs(x), g, m, sg, -1);
}

void TPuntoGrados::A_Str_Y_GGMMSS(DString& g, DString& m, DString& sg) const {
  A_Str_Coord_GGMMSS(true, std::fabs(y), g, m, sg, -1);
}

void TPuntoGrados::A_Str2Format(DString& s, double valor, int n, int limite, int& carry) {
  carry = 0;
  int w = static_cast<int>(valor);
  double f = valor - w;
  double p = std::pow(10.0, n);
  int r;
  if (p > f * p + 0.5) {
    r = static_cast<int>(f * p + 0.5);
  } else {
    ++w;
    r = 0;
    if (w == limite) {
      w = 0;
      carry = 1;
    }
  }
  s.Dsprintf("%02d.%0*d", w, n, r);
}

void TPuntoGrados::A_Str_IGC(DString& s) const {
  double mLat = MinutosY_fl();
  double mLon = MinutosX_fl();
  s.Dsprintf("%02d%02d%03d%c%03d%02d%03d%c", GradosY(), static_cast<int>(mLat + 1e-8),
             static_cast<int>(1000 * mLat + 0.001) % 1000, NorteSur(), GradosX(), static_cast<int>(mLon + 1e-8),
             static_cast<int>(1000 * mLon + 0.001) % 1000, EsteOeste());
}

void TPuntoGrados::Graba(TFicheroQOR& f) const { f << x << y << static_cast<double>(altura); }

void TPuntoGrados::Lee(TFicheroQOR& f) {
  double a = 0;
  f >> x >> y >> a;
  altura = static_cast<float>(a);
}

bool TPuntoGrados::Lee_Coord(const char* texto, bool& latitud, double& valor, DString& error) {
  DString c(texto ? texto : "");
  c.Saca_Espacios_AntesDespues();
  c.A_Mayusculas();
  bool w = c.strchr('W') >= 0, e = c.strchr('E') >= 0, n = c.strchr('N') >= 0, s = c.strchr('S') >= 0;
  bool gr = c.strstr("GR") >= 0;
  if (!w && !e && !n && !s) {
    error = "NO quadrant leter found: (N,S,E,W)";
    return false;
  }
  latitud = n || s;
  bool negativo = w || s;
  for (char l : {'W', 'E', 'N', 'S'}) c.Elimina_Caracter(l);
  c.Elimina_Frase("GR");
  if (gr) {
    // No minute or second field: in modes 1 and 2 they count as 0.
    return Lee_GGMMSS(latitud, valor, texto, "", "", negativo ? -1 : 1, error, false);
  }
  if (c.strchr('\'') < 0) {
    if (!c.Elimina_Frase(CharGrados())) c.Elimina_Caracter('\xBA');
    valor = c.atof();
  } else {
    // 0xC2 is the lead byte of UTF-8 "º" and "°": a separator like them.
    VectorS<DString> p(4, 4);
    c.Separa_En_Palabras(" \xB0\xBA\xC2'\t\"", p, 3);
    valor = 0;
    if (p.Numero() > 0) valor += p[0].atof();
    if (p.Numero() > 1) valor += p[1].atof() / 60;
    if (p.Numero() > 2) valor += p[2].atof() / 3600;
  }
  if (negativo) valor = -valor;
  return true;
}

bool TPuntoGrados::Lee_X_Y(const char* a, const char* b, DString& error) {
  for (const char* t : {a, b}) {
    bool lat = false;
    double v = 0;
    if (!Lee_Coord(t, lat, v, error)) return false;
    (lat ? y : x) = v;
  }
  return true;
}

bool TPuntoGrados::Lee_GGMMSS(bool latitud, double& valor, const char* g, const char* m, const char* sg, double signo,
                              DString& error, bool coma) {
  if (!g) g = "";
  if (!m) m = "";
  if (!sg) sg = "";
  switch (Modo(-1)) {
    case 1: {
      double mi = Datof(m, coma);
      if (mi < 0 || mi > 60) {
        error = Config_Coordenadas().Texto_Minutos_Fuera_De_Rango();
        return false;
      }
      valor = atoi(g) + mi / 60;
      break;
    }
    case 2: {
      int mi = atoi(m);
      double s = Datof(sg, coma);
      if (mi < 0 || mi > 60 || s < 0 || s > 60) {
        error = Config_Coordenadas().Texto_Minutos_Fuera_De_Rango();
        return false;
      }
      valor = atoi(g) + mi / 60.0 + s / 3600;
      break;
    }
    case 3:
      valor = 0.9 * Datof(g, coma);
      if (!latitud) valor += kParisGrados;
      break;
    default:  // 0 and 4: decimal degrees
      valor = Datof(g, coma);
      break;
  }
  if (signo < 0) valor = -valor;
  return true;
}

bool TPuntoGrados::Lee_X_Y_GGMMSS(const char* gLon, const char* mLon, const char* sLon, double signoLon,
                                  const char* gLat, const char* mLat, const char* sLat, double signoLat,
                                  DString& error) {
  if (!Lee_GGMMSS(false, x, gLon, mLon, sLon, signoLon, error, false)) return false;
  return Lee_GGMMSS(true, y, gLat, mLat, sLat, signoLat, error, false);
}

namespace {
int Clase(char c) {
  char u = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  if ((u >= '0' && u <= '9') || u == ',' || u == '.') return 1;
  if (u == 'E' || u == 'N' || u == 'S' || u == 'W') return 2;
  return 3;
}

// Accents typed for minutes and seconds, and the Latin-1 and UTF-8 ring
// typed for degrees.
void Normaliza_Signo(DString& t) {
  if (t == "\x60" || t == "\xB4" || t == "\xC2\xB4") {
    t = "'";
  } else if (t == "\x60\x60" || t == "\xB4\xB4" || t == "\xC2\xB4\xC2\xB4") {
    t = "\"";
  } else if (t == "\xB0" || t == "\xC2\xB0") {
    t = TPuntoGrados::CharGrados();
  }
}
}  // namespace

bool TPuntoGrados::LeeEx(const DString& texto, DString&) {
  // Tokens: runs of one class, ended also by blanks and line breaks.
  VectorS<DString> tokens(16, 16);
  VectorS<int> clases(16, 16);
  const char* p = texto.c_str();
  DString actual;
  int claseActual = 0;
  auto Cierra = [&]() {
    if (claseActual) {
      tokens.Anyade(actual, -1);
      clases.Anyade(claseActual, -1);
    }
    actual.Vacia();
    claseActual = 0;
  };
  for (; *p; ++p) {
    char c = *p;
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      Cierra();
      continue;
    }
    int k = Clase(c);
    if (k != claseActual) Cierra();
    claseActual = k;
    actual << c;
  }
  Cierra();

  double n = 0, v[2] = {0, 0}, signo[2] = {1, 1};
  bool esLat[2] = {false, false};
  int l = 0, k = 0;
  for (int i = 0; i < tokens.Numero(); ++i) {
    DString& t = tokens[i];
    switch (clases[i]) {
      case 1:
        n = Datof(t.c_str(), true);
        break;
      case 2:
        if (l < 2) {
          char u = static_cast<char>(toupper(static_cast<unsigned char>(t[0])));
          esLat[l] = u == 'N' || u == 'S';
          signo[l] = (u == 'N' || u == 'E') ? 1 : -1;
          ++l;
          // A letter after the third token closes the first component.
          if (i > 2) ++k;
        }
        break;
      default:
        if (k < 2) {
          Normaliza_Signo(t);
          if (t == CharGrados())
            v[k] += n;
          else if (t[0] == '\'')
            v[k] += n / 60;
          else if (t[0] == '"')
            v[k] += n / 3600;
        }
        break;
    }
  }
  if (k < 1 || l < 2) return false;
  for (int c = 0; c < 2; ++c) (esLat[c] ? y : x) = signo[c] < 0 ? -v[c] : v[c];
  return true;
}

bool TPuntoGrados::Lee_IGC(const char* texto, DString&) {
  // Fields by position; reading past a short text would leave the buffer.
  if (!texto || strnlen(texto, 17) < 17) return false;
  auto Campo = [texto](int desde, int n) {
    char b[8] = {};
    memcpy(b, texto + desde, n);
    return atoi(b);
  };
  x = Campo(8, 3) + Campo(11, 5) / 60000.0;
  if (texto[16] != 'E') x = -x;
  y = Campo(0, 2) + Campo(2, 5) / 60000.0;
  if (texto[7] != 'N') y = -y;
  return true;
}

bool TPuntoGrados::Lee_X_Y_APRS(const char* texto) {
  DString t(texto ? texto : "");
  VectorS<DString> w(4, 4);
  t.Separa_En_Palabras(",", w);
  if (w.Numero() != 2) return false;
  auto Letra = [](const DString& s) { return s.strlen() ? s[s.strlen() - 1] : '\0'; };
  auto EsNS = [](char c) { return c == 'N' || c == 'S'; };
  auto EsEW = [](char c) { return c == 'E' || c == 'W'; };
  const DString* ws[2] = {&w[0], &w[1]};
  if (EsNS(Letra(*ws[0])) && EsEW(Letra(*ws[1]))) std::swap(ws[0], ws[1]);
  const DString& a = *ws[0];
  const DString& b = *ws[1];
  if (!EsEW(Letra(a)) || !EsNS(Letra(b))) return false;
  double v[2];
  for (int i = 0; i < 2; ++i) {
    VectorS<DString> f(4, 4);
    ws[i]->Separa_En_Palabras(".", f);
    if (f.Numero() != 3) return false;
    v[i] = f[0].atoi() + f[1].atoi() / 60.0 + f[2].atoi() / 3600.0;
  }
  x = Letra(a) == 'W' ? -v[0] : v[0];
  y = Letra(b) == 'S' ? -v[1] : v[1];
  return true;
}
