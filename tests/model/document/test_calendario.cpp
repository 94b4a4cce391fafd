// The calendar days of the document.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documento_fixture.h"
#include "elements/tracks/track/track.h"
#include "ui/controls/calendario.h"

namespace {

TTemps64_UTC Local(int y, int mo, int d, int h, int mi) {
  TTempsUTC u;
  Pasa_a_UTC(TTempsLocal(y, mo, d, h, mi, 0), u);
  return TTemps64_UTC(u);
}

// Track "A" on 10 May, track "B" across the midnight from 11 to 12 May, and
// waypoint "W" stamped at that midnight; "X" has no time.
class Calendario : public ::testing::Test {
 protected:
  ConfigPropia config;
  TDatos_Vornalis_PC doc{nullptr};

  void SetUp() override {
    Track("A", Local(2024, 5, 10, 8, 0), Local(2024, 5, 10, 10, 0));
    Track("B", Local(2024, 5, 11, 23, 0), Local(2024, 5, 12, 1, 0));
    auto* f = new TBalizas(nullptr, tbNormal);
    for (const char* n : {"W", "X"}) {
      auto* b = new TBaliza(nullptr);
      b->SetShortName(n);
      if (n[0] == 'W') b->tiempo = Local(2024, 5, 12, 0, 0);
      f->Anyade(*b, -1, false);
    }
    DString msg;
    doc.balizas.Anyade(*f, msg, -1, true);
  }
  void Track(const char* name, TTemps64_UTC a, TTemps64_UTC b) {
    auto* t = new TTrack(nullptr);
    t->nom = name;
    for (TTemps64_UTC when : {a, b}) {
      auto* p = new TPuntVol(nullptr);
      p->tiempo = when;
      t->Anyade_Punto(p);
    }
    doc.tracks.Anyade_Trk(*t, -1, true);
  }
  static std::string Nombres(TDatosDiaCalendario& d) {
    std::string s;
    for (int i = d.objetos.Base(); i < d.objetos.Base() + d.objetos.Numero(); ++i)
      s += static_cast<TElementoGPS*>(d.objetos[i].element)->StrForComparations();
    return s;
  }
};

TEST_F(Calendario, DaysListWaypointsThenTracksThatTouchThem) {
  struct {
    int dia;
    const char* nombres;
  } const tabla[] = {{9, ""}, {10, "A"}, {11, "WB"}, {12, "WB"}, {13, ""}};
  for (const auto& fila : tabla) {
    TDatosDiaCalendario d;
    d.fecha = TTempsLocal(2024, 5, fila.dia, 0, 0, 0);
    doc.GetDatosDiaCalendario(d);
    EXPECT_EQ(Nombres(d), fila.nombres) << "day " << fila.dia;
  }
}

TEST_F(Calendario, RangeIsSetOnceAndKeptForTheNextCall) {
  TDatosDiaCalendario d;
  d.fecha = TTempsLocal(2024, 5, 10, 0, 0, 0);
  doc.GetDatosDiaCalendario(d);
  EXPECT_DOUBLE_EQ(d.periodoIni.Segs1970(), Local(2024, 5, 10, 0, 0).Segs1970());
  EXPECT_DOUBLE_EQ(d.periodoFin.Segs1970() - d.periodoIni.Segs1970(), 86400.0);
  // A range of the caller's wins over the date.
  TDatosDiaCalendario r;
  r.fecha = TTempsLocal(2024, 5, 10, 0, 0, 0);
  r.periodoIni = Local(2024, 5, 11, 0, 0);
  r.periodoFin = Local(2024, 5, 13, 0, 0);
  doc.GetDatosDiaCalendario(r);
  EXPECT_EQ(Nombres(r), "WB");
}

TEST_F(Calendario, TrackObjectCarriesItsLocalTimes) {
  TDatosDiaCalendario d;
  d.fecha = TTempsLocal(2024, 5, 10, 0, 0, 0);
  doc.GetDatosDiaCalendario(d);
  ASSERT_EQ(d.objetos.Numero(), 1);
  const auto& o = d.objetos[d.objetos.Base()];
  EXPECT_DOUBLE_EQ(o.start.Segs1970(), TTempsLocal(2024, 5, 10, 8, 0, 0).Segs1970());
  EXPECT_DOUBLE_EQ(o.end.Segs1970(), TTempsLocal(2024, 5, 10, 10, 0, 0).Segs1970());
}

TEST_F(Calendario, MinimumKindOnlyResetsTheStatistic) {
  TDatosDiaCalendario d;
  d.tipo = TDatosDiaCalendario::eEstMinima;
  d.estadistica = 5;
  d.fecha = TTempsLocal(2024, 5, 10, 0, 0, 0);
  doc.GetDatosDiaCalendario(d);
  EXPECT_EQ(d.estadistica, 0);
  EXPECT_EQ(d.objetos.Numero(), 0);
  EXPECT_TRUE(d.periodoIni.Es_NULL());
}

}  // namespace
