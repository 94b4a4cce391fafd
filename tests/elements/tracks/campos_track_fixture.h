#pragma once
// The set-up of the track field tests: language texts that read
// "<section> <number>", the user's units restored after each test, and the
// element blocks in place so the track's locks are real.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "foundation/maths/units.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/elementlock.h"
#include "model/tree/valcampo.h"
#include "tests/elements/tracks/track_prueba.h"

inline const char* TextoCamposTrack(const char* section, int number) {
  static std::map<std::string, std::string> textos;
  std::string& t = textos[std::string(section) + " " + std::to_string(number)];
  if (t.empty()) t = std::string(section) + " " + std::to_string(number);
  return t.c_str();
}

class CamposTrack : public ::testing::Test {
 protected:
  static constexpr int kMagnitudes[] = {1, 2, 3, 4, 8, 12, 17};
  TUnidadesEntorno antes_;
  std::map<int, TEnumUnidades> unidades_;

  void SetUp() override {
    antes_ = TUnidades::Entorno();
    TUnidadesEntorno e = antes_;
    e.TextoIdioma = &TextoCamposTrack;
    TUnidades::SetEntorno(e);
    for (int m : kMagnitudes) unidades_[m] = Unidades.Unidad_Por_Defecto(TEnumTipoMagnitudes(m));
    ElementBlocks_CreateGlobals();
  }
  void TearDown() override {
    ElementBlocks_DeleteGlobals();
    for (auto [m, u] : unidades_) Unidades.Cambia_Default_Unit(TEnumTipoMagnitudes(m), u);
    TUnidades::SetEntorno(antes_);
  }

  static void Unidad(int magnitude, int unit) {
    Unidades.Cambia_Default_Unit(TEnumTipoMagnitudes(magnitude), TEnumUnidades(unit));
  }

  // Three points 0.01 degrees apart along the equator, 10 s apart, at 120,
  // 150 and 100 m.
  static void TresPuntos(TTrackPrueba& t) {
    t.AnyadePunto(1'700'000'000.0, 0.00, 0.0, 120);
    t.AnyadePunto(1'700'000'010.0, 0.01, 0.0, 150);
    t.AnyadePunto(1'700'000'020.0, 0.02, 0.0, 100);
  }

  static TValCampo Global(TTrack& t, TEnumCampo f, bool si = true, bool* ok = nullptr) {
    TValCampo v;
    TParamsRetValCampo p;
    p.inSI = si;
    const bool r = t.Retorna_Val_Campo_Global2(f, v, p);
    if (ok) *ok = r;
    return v;
  }
  static TValCampo DePunto(TTrack& t, TEnumCampo f, int i, bool* ok = nullptr) {
    TValCampo v;
    TParamsRetValCampo p;
    const bool r = t.Retorna_Val_Campo_Punto(f, i, v, p);
    if (ok) *ok = r;
    return v;
  }
};
