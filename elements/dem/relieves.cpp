#include "elements/dem/relieves.h"

#include <algorithm>
#include <cmath>

#include "foundation/coords/distancias.h"
#include "foundation/coords/rectcompact.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/monitor.h"
#include "foundation/text/stringerr.h"

// ---- Tdem ----

Tdem::Tdem(TElementoGPS* parent) : TElementoGPSfile(togDem, parent) {}
Tdem::~Tdem() = default;

bool Tdem::Crea(int columnas, int filas, double o, double s, double px, double py) {
  alturas.clear();
  nx = ny = 0;
  if (columnas < 1 || filas < 1 || !(px > 0) || !(py > 0)) return false;
  nx = columnas;
  ny = filas;
  oeste = o;
  sur = s;
  pasoX = px;
  pasoY = py;
  alturas.assign(size_t(nx) * size_t(ny), kSinDato);
  return true;
}

void Tdem::SetAltura(int col, int fila, float h) {
  if (col < 0 || fila < 0 || col >= nx || fila >= ny) return;
  alturas[size_t(fila) * nx + col] = h;
}

float Tdem::GetAltura(int col, int fila) const {
  if (col < 0 || fila < 0 || col >= nx || fila >= ny) return kSinDato;
  return alturas[size_t(fila) * nx + col];
}

bool Tdem::Cubre(const TPuntoCoord& p) const {
  if (alturas.empty() || !p.Rellenado()) return false;
  const double cx = (p.Get_x() - oeste) / pasoX;
  const double cy = (p.Get_y() - sur) / pasoY;
  // Half a fixed-point unit of slack: the stored position is rounded.
  const double tolX = 0.5 * TPuntoCoord::kGradosPorUnidad / pasoX;
  const double tolY = 0.5 * TPuntoCoord::kGradosPorUnidad / pasoY;
  return cx >= -tolX && cy >= -tolY && cx <= nx - 1 + tolX && cy <= ny - 1 + tolY;
}

float Tdem::Altura_Punto(const TPuntoCoord& p, bool interpola, float porDefecto) const {
  if (!Cubre(p)) return porDefecto;
  const double cx = std::clamp((p.Get_x() - oeste) / pasoX, 0.0, double(nx - 1));
  const double cy = std::clamp((p.Get_y() - sur) / pasoY, 0.0, double(ny - 1));
  if (!interpola) {
    const float h = GetAltura(int(std::lround(cx)), int(std::lround(cy)));
    return h == kSinDato ? porDefecto : h;
  }
  const int c0 = std::min(int(cx), nx - 1), f0 = std::min(int(cy), ny - 1);
  const int c1 = std::min(c0 + 1, nx - 1), f1 = std::min(f0 + 1, ny - 1);
  const double tx = cx - c0, ty = cy - f0;
  const float h00 = GetAltura(c0, f0), h10 = GetAltura(c1, f0), h01 = GetAltura(c0, f1), h11 = GetAltura(c1, f1);
  if (h00 == kSinDato || h10 == kSinDato || h01 == kSinDato || h11 == kSinDato) return porDefecto;
  const double sur_ = h00 + (h10 - h00) * tx;
  const double norte_ = h01 + (h11 - h01) * tx;
  return float(sur_ + (norte_ - sur_) * ty);
}

bool Tdem::Incre_Extremos(TRectCoord& r) {
  if (alturas.empty()) return false;
  TPuntoCoord sw, ne;
  sw.Set_x(oeste);
  sw.Set_y(sur);
  ne.Set_x(oeste + (nx - 1) * pasoX);
  ne.Set_y(sur + (ny - 1) * pasoY);
  r.Incrementa(sw);
  r.Incrementa(ne);
  return true;
}

bool Tdem::Recorta(const TRectCoordi& r, Tdem& out, int maxCeldas, TMonitorProc* mon, TStringErr& err) const {
  if (alturas.empty() || !r.Lleno()) {
    err = "The rectangle lies outside the elevation model";
    return false;
  }
  const TPuntoCoord sw = r.ExtremoSW(), ne = r.ExtremoNE();
  // Posts whose position falls inside the rectangle, borders included; the
  // corners are rounded to fixed-point units, so half a unit of slack.
  const double tx = 0.5 * TPuntoCoord::kGradosPorUnidad / pasoX, ty = 0.5 * TPuntoCoord::kGradosPorUnidad / pasoY;
  const int c0 = int(std::max(0.0, std::ceil((sw.Get_x() - oeste) / pasoX - tx)));
  const int f0 = int(std::max(0.0, std::ceil((sw.Get_y() - sur) / pasoY - ty)));
  const int c1 = int(std::min(double(nx - 1), std::floor((ne.Get_x() - oeste) / pasoX + tx)));
  const int f1 = int(std::min(double(ny - 1), std::floor((ne.Get_y() - sur) / pasoY + ty)));
  if (c0 > c1 || f0 > f1) {
    err = "The rectangle lies outside the elevation model";
    return false;
  }
  int k = 1;
  while (maxCeldas > 0 && (long long)((c1 - c0) / k + 1) * ((f1 - f0) / k + 1) > maxCeldas && k < std::max(nx, ny))
    ++k;
  const int onx = (c1 - c0) / k + 1, ony = (f1 - f0) / k + 1;
  out.Crea(onx, ony, oeste + c0 * pasoX, sur + f0 * pasoY, pasoX * k, pasoY * k);
  for (int f = 0; f < ony; ++f) {
    if (mon && mon->HayStop()) {
      out.Crea(0, 0, 0, 0, 0, 0);
      err = "Cancelled";
      return false;
    }
    for (int c = 0; c < onx; ++c) out.SetAltura(c, f, GetAltura(c0 + c * k, f0 + f * k));
  }
  return true;
}

int64_t Tdem::MemoriaUsada() { return int64_t(sizeof(*this) + alturas.capacity() * sizeof(float)); }

// ---- TRelieve ----

TRelieve::TRelieve(TElementoGPS* parent) : TElementoGPSfile(togRelieve, parent) {}
TRelieve::~TRelieve() { delete dem; }

void TRelieve::SetDem(Tdem* d) {
  if (d == dem) return;
  delete dem;
  dem = d;
  if (dem) dem->padre = this;
}

float TRelieve::Altura_Punto(const TPuntoCoord& p, bool preciso, float porDefecto) const {
  return dem ? dem->Altura_Punto(p, preciso, porDefecto) : porDefecto;
}

bool TRelieve::Incre_Extremos(TRectCoord& r) { return dem && dem->Incre_Extremos(r); }

bool TRelieve::Exporta_subDEM(const TRectCoordi& r, Tdem& out, int maxCeldas, TMonitorProc* mon,
                              TStringErr& err) const {
  if (!dem) {
    err = "The elevation model has no grid";
    return false;
  }
  return dem->Recorta(r, out, maxCeldas, mon, err);
}

int64_t TRelieve::MemoriaUsada() { return int64_t(sizeof(*this)) + (dem ? dem->MemoriaUsada() : 0); }

// ---- TRelieves ----

TRelieves::TRelieves(TElementoGPS* parent) : TElementoGPSvecPw(togRelieves, parent) {}
TRelieves::~TRelieves() = default;

int TRelieves::Anyade(TRelieve& r, int pos) {
  r.padre = this;
  return AnyadeHijo(r, pos, true);
}

TRelieve* TRelieves::Busca_Relieve(const TStringNomFitx& path) {
  for (int i = Base(); i < Base() + Numero(); ++i)
    if ((*this)[i] && (*this)[i]->nom == path) return (*this)[i];
  return nullptr;
}

int TRelieves::Localiza_Relieve_Punto(const TPuntoCoord& p, bool todos) const {
  for (int i = Base(); i < Base() + Numero(); ++i) {
    const TRelieve* r = (*this)[i];
    if (r && (todos || r->BitVisible()) && r->Cubre(p)) return i;
  }
  return -1;
}

float TRelieves::Altura__Punto(const TPuntoCoord& p, bool preciso, float porDefecto, TMonitorProc*) const {
  if (Numero() == 1) return (*this)[Base()]->Altura_Punto(p, preciso, porDefecto);
  const int i = Localiza_Relieve_Punto(p, true);
  return i < 0 ? porDefecto : (*this)[i]->Altura_Punto(p, preciso, porDefecto);
}

void TRelieves::Apoya_Linea(const TPuntoCoord& a, const TPuntoCoord& b, TPolilineaCoords& out, double paso,
                            bool /*vuelo*/) const {
  if (Numero() < 1) return;
  const TRelieve& r = *(*this)[Base()];
  int n = 1;
  const double largo = Distancia(a, b, DISTANCIA_POR_DEFECTO);
  if (paso > 0) {
    n = int(std::ceil(largo / paso));
  } else if (const Tdem* d = r.GetDem()) {
    // About one point per post crossed.
    const double dx = std::fabs(b.Get_x() - a.Get_x()) / d->PasoX();
    const double dy = std::fabs(b.Get_y() - a.Get_y()) / d->PasoY();
    n = int(std::ceil(std::max(dx, dy) - 1e-4));
  }
  n = std::clamp(n, 1, 100000);
  for (int i = 0; i <= n; ++i) {
    TPuntoCoord p;
    if (i == 0) p = a;
    else if (i == n) p = b;
    else {
      // In double: the single-precision interpolation of the words can step
      // off a grid's edge.
      const double t = double(i) / n;
      p.Set_x(a.Get_x() + (b.Get_x() - a.Get_x()) * t);
      p.Set_y(a.Get_y() + (b.Get_y() - a.Get_y()) * t);
      p.SetAltura(a.GetAltura());
    }
    p.SetAltura(r.Altura_Punto(p, true, p.GetAltura()));
    out.Anyade_Punto(p);
  }
}

bool TRelieves::Incre_Extremos(TRectCoord& r) {
  bool alguno = false;
  for (int i = Base(); i < Base() + Numero(); ++i) alguno = (*this)[i]->Incre_Extremos(r) || alguno;
  return alguno;
}

bool TRelieves::Son_Todos_DEMS() const {
  if (Numero() < 1) return false;
  for (int i = Base(); i < Base() + Numero(); ++i)
    if (!(*this)[i]->EsDEM()) return false;
  return true;
}

void TRelieves::Cambia_Datums_Todo(int, int) {}
