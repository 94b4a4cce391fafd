#pragma once
// TPolar: a glider's polar, the sink rate against the airspeed. A track
// owns the polar of the glider it was flown with; the moving map asks it
// for the speed to fly. This holds the polar's measured points and what
// is derived from them; fitting, evaluation and its file come with the
// polar editor.

#include "foundation/text/vectors.h"
#include "model/tree/elementogps.h"

struct TPuntPolar {
  double velocidad = 0.0;  // km/h
  double descenso = 0.0;   // m/s
  bool punto = false;
};

class TPolar : public TElementoGPS {
 public:
  static constexpr int kParabola = 1;

  TPolar();
  ~TPolar() override;

  VectorS<TPuntPolar> puntos{16, 16};
  double param_a = 1024.0;
  double param_b = 15.0;
  double param_c = 1500.0;
  int32_t tipo_formula = kParabola;
  // -1 until the polar is fitted.
  double vel_descenso_min = -1.0;
  double vel_planeo_max = -1.0;
  double descenso_min = -1.0;
  double valor_extra = -1.0;
  double planeo_max = -1.0;
};
