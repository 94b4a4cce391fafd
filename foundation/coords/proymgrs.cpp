#include "foundation/coords/proymgrs.h"

#include <cmath>
#include <cstring>

#include "foundation/coords/puntoutm.h"

namespace {

constexpr int kNumLetras = 24;

int Posicion(const char* alfabeto, char c) {
  if (!c) return -1;
  const char* p = std::strchr(alfabeto, c);
  return p ? static_cast<int>(p - alfabeto) : -1;
}

bool Digitos(const char* s, int n) {
  for (int i = 0; i < n; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

int Valor(const char* s, int n) {
  int v = 0;
  for (int i = 0; i < n; ++i) v = v * 10 + (s[i] - '0');
  return v;
}

DString Cinco_Digitos(int v) {
  DString s;
  s.Dsprintf("%05d", v);
  return s;
}

// Grid values beyond this are no position (and would not fit an int).
constexpr double kMaxMetros = 1e9;

}  // namespace

TProyeccionMGRS::TProyeccionMGRS() : TProyeccionUTM(0, true) {
  tipo = EProyeccion(41);
  nombreID = "MGRS";
}

const char* TProyeccionMGRS::Nombre_Trad() const { return "MGRS"; }

TProyeccionVirtual* TProyeccionMGRS::Crea_Copia() const { return new TProyeccionMGRS(); }

void TProyeccionMGRS::MGRSdigits(int valor, TPuntoMGRS& out) const {
  // Euclidean division: -1 m is square 99, metre 99999, as 9999999 m is.
  int q = valor / 100000;
  int r = valor % 100000;
  if (r < 0) {
    r += 100000;
    --q;
  }
  q %= 100;
  if (q < 0) q += 100;
  out.metros = r;
  out.indice = q;
}

void TProyeccionMGRS::MGRSletters(int zona, int indiceEste, int indiceNorte, char& columna, char& fila) const {
  // 64 bits: the zone comes from text and may be any int.
  const int64_t c = (static_cast<int64_t>(indiceEste) + 8 * static_cast<int64_t>(zona) - 9) % kNumLetras;
  columna = c >= 0 ? kLetras[c] : 0;
  const int64_t f = (static_cast<int64_t>(indiceNorte) + (zona % 2 == 0 ? 105 : 100)) % 20;
  fila = f >= 0 ? kLetras[f] : 0;
}

int TProyeccionMGRS::zdlMedianLat(char banda) const {
  if (banda == 'X') return 78;
  const int i = Posicion(kBandas, banda);
  return i < 0 ? -2000 : 8 * i - 76;
}

bool TProyeccionMGRS::Proy_a_Str(const TPuntoProyZona& p, DString& s, int partes) const {
  if (!(std::fabs(p.x) < kMaxMetros) || !(std::fabs(p.y) < kMaxMetros)) return false;
  if (partes == 0) partes = 15;
  TPuntoMGRS este, norte;
  MGRSdigits(static_cast<int>(p.y), norte);
  MGRSdigits(static_cast<int>(p.x), este);
  char columna, fila;
  MGRSletters(p.zona.atoi(), este.indice, norte.indice, columna, fila);
  DString t;
  if (partes & 4) {
    t << p.zona << " ";
    if (columna) t << columna;
    if (fila) t << fila;
    t << " ";
  }
  if (partes & 1) {
    if (partes == 1 && columna) t << columna;
    t << Cinco_Digitos(este.metros);
  }
  t << " ";
  if (partes & 2) {
    if (partes == 2 && fila) t << fila;
    t << Cinco_Digitos(norte.metros);
  }
  s << t;
  s.Trim();
  return true;
}

bool TProyeccionMGRS::Str_a_Proy(const DString& texto, TPuntoProyZona& p) const {
  DString s(texto);
  s.Elimina_Caracteres_Todos(" \t");
  const DString& v = s;  // the const reads give 0 past the end
  if (Disdigit(v[0]) && !Disdigit(v[1])) s.Inserta('0', 0);
  const int n = s.strlen();
  // Zone, band, two letters, then at most five digits each.
  if (n < 5 || n > 15) return false;
  const char* c = s.c_str();
  p.zona = s.SubString(0, 2);
  if (!Digitos(c, 2)) return false;
  const int zona = Valor(c, 2);
  if (zona < 1 || zona > 60) return false;
  const char banda = c[2];
  const int posColumna = Posicion(kLetras, c[3]);
  const int posFila = Posicion(kLetras, c[4]);
  // Rows run A to V only.
  if (posColumna < 0 || posFila < 0 || posFila >= 20) return false;
  const int indiceEste = posColumna % 8 + 1;
  // A column letter of another zone's set names no square here.
  char columna, fila;
  MGRSletters(zona, indiceEste, 0, columna, fila);
  if (columna != c[3]) return false;
  int indiceNorte = (posFila + 20 - (zona % 2 == 0 ? 5 : 0)) % 20;
  const int m = zdlMedianLat(banda);
  if (m == -2000) return false;
  const int m100 = m * 100 / 90;
  // The 2000 km cycle whose row lies nearest the band.
  const int k = static_cast<int>(std::round((m100 - indiceNorte) / 20.0));
  indiceNorte += 20 * k;
  const int nEste = n - 5 < 5 ? n - 5 : 5;
  const int nNorte = n - 10 > 0 ? n - 10 : 0;
  if (!Digitos(c + 5, nEste) || !Digitos(c + 10, nNorte)) return false;
  p.x = indiceEste * 100000.0 + Valor(c + 5, nEste);
  p.y = indiceNorte * 100000.0 + Valor(c + 10, nNorte);
  if (p.y < 0) p.y += 10000000.0;
  return true;
}
