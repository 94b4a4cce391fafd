// Points without a valid position or altitude, the still ends of a flight
// and the thinning by index.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "elements/tracks/track/track.h"
#include "foundation/coords/rectcoord.h"

namespace {

constexpr uint32_t kBitAlturaValida = 1u << 1;
constexpr double kLadoParado = 150.0;
constexpr double kDesnivelParado = 30.0;
constexpr float kVelocidadMovimiento = 1.3889f;  // 5 km/h
constexpr float kVarioMovimiento = 2.0f;

// Linear between two valid points, the first or last valid one outside
// them. valido says which points to keep; rellena(i, a, b, f) gives point
// i the value f of the way from a to b; before the first and after the
// last valid point a == b.
template <class Valido, class Rellena>
bool RellenaEntreValidos(int n, Valido valido, Rellena rellena) {
  int primero = 0;
  while (primero < n && !valido(primero)) ++primero;
  if (primero == n) return false;
  for (int i = 0; i < primero; ++i) rellena(i, primero, primero, 0.0);
  int p = primero;
  for (int k = primero + 1; k < n; ++k) {
    if (!valido(k)) continue;
    for (int m = 1; m < k - p; ++m) rellena(p + m, p, k, double(m) / double(k - p));
    p = k;
  }
  for (int i = p + 1; i < n; ++i) rellena(i, p, p, 0.0);
  return true;
}

}  // namespace

void TTrack::Interpola_Puntos_Erroneos() {
  const int n = NumPuntos();
  auto posicionValida = [this](int i) { return (Punto(i).flags & TPuntVol::kXYValido) != 0; };
  const bool hayPosiciones = RellenaEntreValidos(n, posicionValida, [this](int i, int a, int b, double f) {
    TPuntVol& p = Punto(i);
    const uint32_t flags = p.flags;
    const TPuntoCoord& pa = Punto(a).coord;
    if (a == b) {
      p.coord = pa;
    } else {
      TPuntoGrados ga, gb;
      pa.A_Grados(ga, -1);
      Punto(b).coord.A_Grados(gb, -1);
      TPuntoCoord c = pa;
      c.Set_x(ga.x + f * (gb.x - ga.x));
      c.Set_y(ga.y + f * (gb.y - ga.y));
      p.coord = c;
    }
    p.flags = flags;
  });
  if (!hayPosiciones) return;
  auto alturaValida = [this](int i) { return (Punto(i).flags & kBitAlturaValida) != 0; };
  RellenaEntreValidos(n, alturaValida, [this](int i, int a, int b, double f) {
    TPuntVol& p = Punto(i);
    const uint32_t flags = p.flags;
    const float ha = Punto(a).Altura(), hb = Punto(b).Altura();
    p.SetAlturaGPS(float(ha + f * (double(hb) - ha)));
    p.flags = flags;
  });
}

namespace {

// Whether point i moves by its speed or its climb.
bool PuntoEnMovimiento(const TTrack& t, int i) {
  return t.Velocidad_Punto_Inst(i, 1, false) > kVelocidadMovimiento || std::fabs(t.Vario(i, 1)) > kVarioMovimiento;
}

bool DentroDeLimitesParado(const TRectCoord& r) {
  return r.Tamanyo() <= kLadoParado && r.Tamanyo_Vertical() <= kDesnivelParado;
}

// Deletes points desde..hasta and recalculates, as deleting from either end
// of a track does.
void BorraRangoParado(TTrack& t, int desde, int hasta) {
  if (desde > hasta) return;
  for (int i = hasta; i >= desde; --i) {
    TPuntVol& p = t.Punto(i);
    if (p.datos_tramo && hasta + 1 < t.NumPuntos() && !t.Punto(hasta + 1).datos_tramo) {
      t.Punto(hasta + 1).datos_tramo = p.datos_tramo;
      p.datos_tramo = nullptr;
    }
    if (p.baliza) t.EliminaP_sinDelete(p.baliza);
    t.points.Elimina_sinDesp(t.points.Base() + i);
  }
  t.points.Compacta(true);
  t.TeModifique(nullptr);
  t.Cancela_Firma(2);
  t.needs_recalc = true;
  t.Recalculate(true, false, true, nullptr);
}

}  // namespace

bool TTrack::Elimina_Parado_Despegue_Aterrizaje(bool soloComprobar) {
  if (!(Vuelo_con_Alturas() || with_positions) || NumPuntos() < 4) return false;
  int n = NumPuntos();
  TRectCoord r;
  int i = 3;
  for (; i < n; ++i) {
    TRectCoord mayor = r;
    mayor.Incrementa(Punto(i).coord);
    if (!DentroDeLimitesParado(mayor)) break;
    r = mayor;
  }
  // A track still throughout keeps its last point rather than nothing.
  if (i >= n) i = n - 1;
  while (i > 0 && PuntoEnMovimiento(*this, i)) --i;
  if (soloComprobar) {
    if (i > 0) return true;
  } else {
    BorraRangoParado(*this, 0, i - 1);
  }
  n = NumPuntos();
  TRectCoord rf;
  int j = n - 1;
  for (; j > 0; --j) {
    TRectCoord mayor = rf;
    mayor.Incrementa(Punto(j).coord);
    if (!DentroDeLimitesParado(mayor)) break;
    rf = mayor;
  }
  while (j < n && PuntoEnMovimiento(*this, j)) ++j;
  if (soloComprobar) return j < n - 2;
  // The first point always stays: a still track is not emptied.
  BorraRangoParado(*this, std::max(j, 1), n - 1);
  return false;
}

bool TTrack::Elimina_Puntos_Intervalo_Temps() {
  for (int i = NumPuntos() - 1; i >= 0; --i)
    if (i % 10 != 0) Punto(i).flags &= ~TPuntVol::kXYValido;
  return true;
}
