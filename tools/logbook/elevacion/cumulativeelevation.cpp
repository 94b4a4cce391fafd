#include "tools/logbook/elevacion/cumulativeelevation.h"

#include <cmath>

#include "elements/tracks/puntvol.h"

namespace {

// The relaxed filter books at most this far apart.
constexpr double kRelajadoSegundos = 10.0;
constexpr float kRelajadoMetros = 50.0f;

bool AlturaValida(const TPuntVol& p) { return p.Altura() >= -1000.0f; }

}  // namespace

int TCumulativeElevation::Count() const { return points_.Numero(); }

TPuntVol& TCumulativeElevation::At(int i) const { return points_[points_.Base() + i]; }

void TCumulativeElevation::Reset() {
  for (int i = 0; i < Count(); ++i) {
    At(i).ascenso_acum = -1.0f;
    At(i).descenso_acum = -1.0f;
  }
  running_ = 0.0f;
  anchor_ = 0;
}

void TCumulativeElevation::Calculate() {
  const int n = Count();
  if (n == 0) return;
  int start = n - 1;
  while (start > 0 && At(start).ascenso_acum < 0.0f) --start;
  if (start == 0) {
    At(0).ascenso_acum = 0.0f;
    At(0).descenso_acum = 0.0f;
  }
  // Points were removed since the anchor was set.
  if (anchor_ > start) anchor_ = start;
  switch (mode_) {
    case kSinFiltro: CalculateWithoutFilter(start); break;
    case kFiltroMaxMin: CalculateWithFilterMaxMin(start); break;
    case kFiltroRelajado: CalculateWithFilterMaxMinRelaxed(start); break;
  }
}

int TCumulativeElevation::GetPreviousPointIndex(int i) const {
  for (int k = i - 1; k >= 0; --k)
    if (AlturaValida(At(k)) || !(At(k + 1).flags & TPuntVol::kContinua)) return k;
  // No earlier altitude: measured from the first point, which gains nothing.
  return 0;
}

float TCumulativeElevation::GetElevationGained(int from, int to) const {
  // The walk back never crosses a break, so one lies only right after `from`.
  if (from + 1 < Count() && !(At(from + 1).flags & TPuntVol::kContinua)) return 0.0f;
  if (!AlturaValida(At(to))) return 0.0f;
  // `from` may lack an altitude when it is a segment's first point.
  if (!AlturaValida(At(from))) return 0.0f;
  return At(to).Altura() - At(from).Altura();
}

void TCumulativeElevation::AddValueToPoint(TPuntVol& point, float value) {
  if (value > 0.0f)
    point.ascenso_acum += value;
  else
    point.descenso_acum += std::fabs(value);
}

void TCumulativeElevation::ApplyFilterMaxMin(int from, int to) {
  running_ += GetElevationGained(from, to);
  if (std::fabs(running_) >= threshold_) {
    AddValueToPoint(At(to), running_);
    running_ = 0.0f;
  }
}

void TCumulativeElevation::CalculateWithoutFilter(int start) {
  for (int i = start + 1; i < Count(); ++i) {
    const int p = GetPreviousPointIndex(i);
    At(i).ascenso_acum = At(p).ascenso_acum;
    At(i).descenso_acum = At(p).descenso_acum;
    AddValueToPoint(At(i), GetElevationGained(p, i));
  }
}

void TCumulativeElevation::CalculateWithFilterMaxMin(int start) {
  for (int i = start + 1; i < Count(); ++i) {
    const int p = GetPreviousPointIndex(i);
    At(i).ascenso_acum = At(p).ascenso_acum;
    At(i).descenso_acum = At(p).descenso_acum;
    ApplyFilterMaxMin(p, i);
  }
}

void TCumulativeElevation::CalculateWithFilterMaxMinRelaxed(int start) {
  const int n = Count();
  for (int i = start + 1; i < n; ++i) {
    const TPuntVol& a = At(anchor_);
    TPuntVol& p = At(i);
    p.ascenso_acum = a.ascenso_acum;
    p.descenso_acum = a.descenso_acum;
    const bool actua = (p.tiempo - a.tiempo).segs > kRelajadoSegundos ||
                       p.distancia - a.distancia > kRelajadoMetros || i == n - 1;
    if (!actua) continue;
    ApplyFilterMaxMin(anchor_, i);
    anchor_ = i;
  }
}
