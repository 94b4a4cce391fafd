// Track stops: which stops get labels, their texts and icons, where the
// search ends, and the start and end labels around them.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "elements/folders/contenedor/contenedor.h"
#include "elements/tracks/rkbaliza.h"
#include "elements/tracks/track/track.h"
#include "tests/model/document/documento_fixture.h"

namespace test_paradas {

constexpr double kInicio = 1'600'000'000.0;
constexpr float kMoviendo = 10.0f;  // stored ground speeds, m/s
constexpr float kParado = 0.1f;
constexpr double kMetrosPorGrado = 111'195.0;  // along the equator

struct Etiqueta {
  std::string icono;  // bare file name
  std::string texto;
};

class Paradas : public ::testing::Test {
 protected:
  ConfigPropia config_;
  TDatos_Vornalis_PC doc_{nullptr};
  TTrack track_{nullptr};

  // A point `metros` east of the origin on the equator, `segs` after the
  // start, with its stored ground speed.
  void Punto(double metros, double segs, float vel) {
    auto* p = new TPuntVol(&track_);
    TPuntoCoord c;
    c.Set_x(metros / kMetrosPorGrado);
    c.Set_y(0.0);
    p->Set_Pos(c);
    p->SetTime(TTemps64_UTC(kInicio + segs));
    p->vel_suelo = vel;
    track_.Anyade_Punto(p);
  }
  // `n` points 100 m and 10 s apart, going on from the last one.
  void Moviendo(int n) {
    for (int i = 0; i < n; ++i) {
      const int k = track_.NumPuntos();
      const double x = k ? track_.Punto(k - 1).coord.Get_x() * kMetrosPorGrado + 100.0 : 0.0;
      const double t = k ? track_.Punto(k - 1).tiempo.Segs1970() - kInicio + 10.0 : 0.0;
      Punto(x, t, kMoviendo);
    }
  }
  double UltimaX() const { return track_.Punto(track_.NumPuntos() - 1).coord.Get_x() * kMetrosPorGrado; }
  double UltimoT() const { return track_.Punto(track_.NumPuntos() - 1).tiempo.Segs1970() - kInicio; }

  std::vector<Etiqueta> Etiquetas(int i) {
    std::vector<Etiqueta> out;
    TContenedor* c = track_.Punto(i).Contenedor();
    if (!c) return out;
    for (int k = 0; k < c->Numero(); ++k) {
      std::string path = (*c)[k].fichero.c_str();
      EXPECT_EQ((*c)[k].tipo, eFitxContIcono);
      EXPECT_NE(path.find("symbols/internal/"), std::string::npos) << path;
      out.push_back({path.substr(path.find_last_of('/') + 1), (*c)[k].descripcion.c_str()});
    }
    return out;
  }
  // The points that carry labels.
  std::vector<int> Etiquetados() {
    std::vector<int> out;
    for (int i = 0; i < track_.NumPuntos(); ++i)
      if (track_.Punto(i).Contenedor()) out.push_back(i);
    return out;
  }
  void EsperaInicio() {
    const auto e = Etiquetas(0);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].icono, "start.bmp");
    EXPECT_TRUE(std::regex_match(e[0].texto, std::regex("Inicio: \\d\\d:\\d\\d:\\d\\d \"\""))) << e[0].texto;
  }
  void EsperaFin(int i) {
    const auto e = Etiquetas(i);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].icono, "end.bmp");
    EXPECT_EQ(e[0].texto, "End");
  }
  void EsperaMarcha(int i) {
    const auto e = Etiquetas(i);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].icono, "marcha.bmp");
    EXPECT_EQ(e[0].texto, "Marcha");
  }
  void EsperaParada(int i, const char* icono, const std::string& duracion) {
    const auto e = Etiquetas(i);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].icono, icono);
    EXPECT_TRUE(std::regex_match(e[0].texto, std::regex("Parada: \\d\\d:\\d\\d:\\d\\d  " + duracion + "  \"\"")))
        << e[0].texto;
  }
  // Moving, then slow at the last point for `segs` (one slow point halfway,
  // 10 m on) and moving on from a point 100 m past where it stopped.
  int Parada(double segs) {
    const int s = track_.NumPuntos() - 1;
    track_.Punto(s).vel_suelo = kParado;
    const double x = UltimaX(), t = UltimoT();
    Punto(x + 10.0, t + segs / 2, kParado);
    Punto(x + 100.0, t + segs, kMoviendo);
    return s;
  }
};

TEST(ParadasDuracion, WholeMinutesThenHoursPastTheHour) {
  const struct {
    double segs;
    const char* texto;
  } casos[] = {{59, "0m "}, {152, "2m "}, {3599, "59m "}, {3600, "60m "}, {3660, "1h 1m "}, {125 * 60, "2h 5m "},
               {125 * 60 + 59, "2h 5m "}};
  for (const auto& c : casos)
    EXPECT_STREQ(TDatos_Vornalis_PC::Texto_Duracion_Parada(c.segs).c_str(), c.texto) << c.segs;
}

// Start, stop, moving on, end: the stop is labelled only past 151 s.
TEST_F(Paradas, StopLabelledOnlyWhenLongerThanTheMinimum) {
  const struct {
    double segs;
    const char* duracion;  // null: no stop labels
  } casos[] = {{151.0, nullptr}, {152.0, "2m "}, {3600.0, "60m "}, {125 * 60.0, "2h 5m "}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.segs);
    track_.Vacia();
    Moviendo(3);
    const int s = Parada(c.segs);
    Moviendo(7);
    ASSERT_EQ(track_.NumPuntos(), 12);
    doc_.Calcula_Paradas_Track(track_);
    EsperaInicio();
    EsperaFin(11);
    if (!c.duracion) {
      EXPECT_EQ(Etiquetados(), (std::vector<int>{0, 11}));
      continue;
    }
    EXPECT_EQ(Etiquetados(), (std::vector<int>{0, s, s + 2, 11}));
    EsperaParada(s, "stop.bmp", c.duracion);
    EsperaMarcha(s + 2);
  }
}

// Slow at the end and never farther than 50 m again: the stop has no end
// to measure, so it gets no label; the end label needs more than 10 points.
TEST_F(Paradas, StopThatNeverEndsEndsTheSearch) {
  for (int puntos : {12, 10}) {
    SCOPED_TRACE(puntos);
    track_.Vacia();
    Moviendo(puntos - 2);
    track_.Punto(puntos - 3).vel_suelo = kParado;
    const double x = UltimaX(), t = UltimoT();
    Punto(x + 30.0, t + 500.0, kParado);
    Punto(x + 45.0, t + 1000.0, kParado);
    doc_.Calcula_Paradas_Track(track_);
    EsperaInicio();
    if (puntos > 10) {
      EXPECT_EQ(Etiquetados(), (std::vector<int>{0, puntos - 1}));
      EsperaFin(puntos - 1);
    } else {
      EXPECT_EQ(Etiquetados(), (std::vector<int>{0}));
    }
  }
}

// A stop that ends at one of the last two points takes the end icon itself.
TEST_F(Paradas, LastStopNearTheEndTakesTheEndIcon) {
  Moviendo(9);
  const int s = Parada(300.0);
  Moviendo(1);
  ASSERT_EQ(track_.NumPuntos(), 12);
  doc_.Calcula_Paradas_Track(track_);
  EXPECT_EQ(Etiquetados(), (std::vector<int>{0, s, s + 2}));
  EsperaInicio();
  EsperaParada(s, "end.bmp", "5m ");
  EsperaMarcha(s + 2);

  // Too short to label: the track then ends with no end label at all.
  track_.Vacia();
  Moviendo(9);
  Parada(100.0);
  Moviendo(1);
  doc_.Calcula_Paradas_Track(track_);
  EXPECT_EQ(Etiquetados(), (std::vector<int>{0}));
}

TEST_F(Paradas, StopOnTheFirstPointKeepsTheStartLabel) {
  Punto(0.0, 0.0, kParado);
  Punto(10.0, 150.0, kParado);
  Punto(100.0, 300.0, kMoviendo);
  Moviendo(2);
  doc_.Calcula_Paradas_Track(track_);
  EXPECT_EQ(Etiquetados(), (std::vector<int>{0, 2}));
  EsperaInicio();
  EsperaMarcha(2);
}

TEST_F(Paradas, FewPointsGetNoEndLabelAndFewerThanTwoNoLabel) {
  doc_.Calcula_Paradas_Track(track_);
  EXPECT_TRUE(Etiquetados().empty());
  Moviendo(1);
  doc_.Calcula_Paradas_Track(track_);
  EXPECT_TRUE(Etiquetados().empty());
  Moviendo(9);
  ASSERT_EQ(track_.NumPuntos(), 10);
  doc_.Calcula_Paradas_Track(track_);
  EXPECT_EQ(Etiquetados(), (std::vector<int>{0}));
  Moviendo(1);
  doc_.Calcula_Paradas_Track(track_);
  EXPECT_EQ(Etiquetados(), (std::vector<int>{0, 10}));
}

// A second run first removes every roadbook waypoint, labels or not.
TEST_F(Paradas, RunningAgainGivesTheSameLabels) {
  Moviendo(3);
  const int s = Parada(400.0);
  Moviendo(7);
  track_.Punto(5).CreateContenedor(nullptr);
  doc_.Calcula_Paradas_Track(track_);
  doc_.Calcula_Paradas_Track(track_);
  EXPECT_EQ(Etiquetados(), (std::vector<int>{0, s, s + 2, 11}));
  EsperaInicio();
  EsperaParada(s, "stop.bmp", "6m ");
  EsperaMarcha(s + 2);
  EsperaFin(11);
}

}  // namespace test_paradas
