// The moving objects: the external interface's mobile commands and the
// selection across replays.

#include <gtest/gtest.h>

#include <string>

#include "devices/livegps/flota/controlflota.h"
#include "elements/tracks/track/track.h"

namespace {

TPuntoCoord P(double lon, double lat, float alt) {
  TPuntoCoord p;
  p.Set_x(lon);
  p.Set_y(lat);
  p.SetAltura(alt);
  return p;
}

TEST(ControlFlota, TextCommandsAboutMobiles) {
  TControlFlota flota(nullptr, nullptr, nullptr, nullptr);
  auto* m = new TDatosMovilRivezoRud(nullptr);
  m->id = "dev7";
  m->texto2 = "Anna";
  const TPuntoCoord at = P(2.5, 41.25, 120.25f);
  m->SetUltimo(at, TTemps64_UTC());
  flota.Anyade(m);
  // Positions are stored in whole units of a tiny angle.
  DString where;
  where.Dsprintf("%.8f,%.8f,120.2,dev7,Anna", at.Get_x(), at.Get_y());
  struct Case {
    const char* msg;
    const char* answer;
  } cases[] = {
      {"2", "1"},
      {"3,0", where.c_str()},
      {"3,1", "Error:No existe el movil"},
      {"3,-1", "Error:No existe el movil"},
      {"3,x", "Error:No existe el movil"},
      {"8", "0"},
      {"9", "Error: command unknown:9"},
  };
  for (const Case& c : cases) {
    DString answer;
    flota.MensajeVornalisAPI_F(c.msg, answer);
    EXPECT_STREQ(answer.c_str(), c.answer) << c.msg;
  }
  EXPECT_EQ(flota.Localiza_Movil_ID("dev7"), flota.moviles.Base());
  EXPECT_EQ(flota.Localiza_Movil_ID("dev8"), -1);
}

TEST(ControlFlota, ReplaysAreSelectedAndHandBackTheSelection) {
  TControlFlota flota(nullptr, nullptr, nullptr, nullptr);
  auto* own = new TDatosMovilRivezoRud(nullptr);
  flota.Anyade(own);
  TTrack a(nullptr), b(nullptr);
  TDatosMovilRivezoRud* ra = flota.Ini_Simulador_1(&a);
  EXPECT_EQ(flota.MovilSeleccionado(), ra);
  EXPECT_EQ(ra->GetAnimationTrack(), &a);
  // One replay at a time: the same mobile takes the other track.
  EXPECT_EQ(flota.Ini_Simulador_1(&b), ra);
  EXPECT_EQ(ra->GetAnimationTrack(), &b);
  // Several: a second mobile, the first reused for its own track.
  TDatosMovilRivezoRud* rb2 = flota.Ini_Simulador_n(&a, false);
  EXPECT_NE(rb2, ra);
  EXPECT_EQ(flota.Ini_Simulador_n(&a, false), rb2);
  EXPECT_EQ(flota.MovilSeleccionado(), ra);
  EXPECT_TRUE(flota.EsActivo());
  flota.Fin_Simulador();
  EXPECT_EQ(flota.MovilSeleccionado(), own);
  EXPECT_FALSE(flota.EsActivo());
  // A receiver cannot be opened here.
  EXPECT_FALSE(flota.Activate(0, nullptr, nullptr));
  EXPECT_FALSE(flota.EsActivoNoSim());
}

}  // namespace
