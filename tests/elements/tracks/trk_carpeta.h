#pragma once
// A folder of its own per test for track files, with settings that write
// geographic positions and thin nothing, and the byte helpers the TRK tests
// share.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "elements/tracks/track/track.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/maths/geopoints.h"
#include "model/config/config.h"

namespace trk_prueba {

inline std::string LeeBytes(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

inline void EscribeBytes(const std::filesystem::path& p, const std::string& text) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f << text;
}

constexpr double kT0 = 1'700'000'000.0;  // 14-NOV-23 22:13:20 UTC

// Point i of a synthetic recording: 0.001 degrees north per point, one
// second apart, altitudes away from rounding edges.
inline TPuntVol& Punto(TTrack& t, int i) {
  auto* p = new TPuntVol(&t);
  TPuntoCoord c;
  c = TPuntoGrados(2.25, 41.5 + 0.001 * i);
  c.SetAltura(100.0f + 10.0f * float(i) + 0.25f);
  p->Set_Pos(c);
  p->SetTime(TTemps64_UTC(kT0 + i));
  p->flags |= TPuntVol::kXYValido | TPuntVol::kContinua;
  t.Anyade_Punto(p);
  return *p;
}

// The point's line at one decimal: how two tracks are told to hold the same
// point whatever precision their files used.
inline std::string Linea(TPuntVol& p) {
  DString s;
  p.Crea_Str_TRK(s, EProyeccion(1), false, TStringNomFitx(), 1);
  return s.c_str();
}

class CarpetaTrk : public ::testing::Test {
 protected:
  explicit CarpetaTrk(const char* prefijo) : prefijo_(prefijo) {}
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           (prefijo_ + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
    config_->Init();
    Config->Sistema_Guardar = 1;
    Config->Track_Reduction = 0;
  }
  void TearDown() override {
    Config = nullptr;
    config_.reset();
    std::filesystem::remove_all(dir_);
  }

  TStringNomFitx Ruta(const char* name) const { return TStringNomFitx((dir_ / name).string().c_str()); }

  std::string prefijo_;
  std::filesystem::path dir_;
  std::unique_ptr<TConfig> config_;
};

}  // namespace trk_prueba
