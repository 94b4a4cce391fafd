// The track point: its first values, heading and altitude rules, local
// times, copies with lap header and roadbook waypoint, attachment lines and
// its place in the element tree.

#include <gtest/gtest.h>

#include <cmath>

#include "elements/folders/contenedor/contenedor.h"
#include "elements/tracks/datostramotrack.h"
#include "elements/tracks/rkbaliza.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/runtime/diftemps.h"
#include "foundation/text/stringerr.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/elementogps_params.h"
#include "model/tree/valcampo.h"
#include "tests/elements/tracks/track_prueba.h"

namespace {

// A parent that answers the local-time offset as a track does.
class TPadreHora : public TElementoGPS {
 public:
  double offset = 3600.0;
  TPadreHora() : TElementoGPS(togTrack, nullptr) {}
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) override {
    if (f != 103) return TElementoGPS::Retorna_Val_Campo_Global2(f, v, p);
    v.number = offset;
    return true;
  }
};

// A parent that holds its points by index and records moves and
// recalculations asked of it.
class TPadreIndices : public TElementoGPS {
 public:
  int movido = -1;
  int recalculos = 0;
  TPadreIndices() : TElementoGPS(togTrack, nullptr) {}
  int Indice_Subobjeto(const TElementoGPS*) const override { return 4; }
  bool Desplaza_a(TPuntoCoord&, int sub, EFlagsDesplazaObj) override {
    movido = sub;
    return true;
  }
  void RecalculateTodo() override { ++recalculos; }
};

TPuntoCoord Coord(double x, double y, float alt) {
  TPuntoCoord c;
  c.Set_x(x);
  c.Set_y(y);
  c.SetAltura(alt);
  return c;
}

TEST(PuntVol, ANewPointStartsEmptyWithItsLineGoingOn) {
  TPuntVol p;
  EXPECT_EQ(p.Tipo_Obj(), togPuntVol);
  EXPECT_EQ(p.coord.GetAltura(), -9999.0f);
  EXPECT_EQ(p.altura_gps, -9999.0f);
  EXPECT_EQ(p.altura_baro, -9999.0f);
  EXPECT_EQ(p.vario, -1000.0f);
  EXPECT_EQ(p.distancia, -1.0f);
  EXPECT_EQ(p.altura_suelo, -1.0f);
  EXPECT_EQ(p.Satelites(), -1);
  EXPECT_EQ(p.RumboByte(), 255);
  EXPECT_EQ(p.tiempo.Segs1970(), 0.0);
  EXPECT_TRUE(p.flags & TPuntVol::kTiempoValido);
  EXPECT_FALSE(p.TempsValid());
  EXPECT_TRUE(p.Continua());
  EXPECT_TRUE(p.flags & TPuntVol::kXYValido);
  EXPECT_FALSE(p.flags & (TPuntVol::kXtraEnHeap | TPuntVol::kXtraExiste));
  EXPECT_EQ(p.color.valor, 0xFFFFFFFFu);
  EXPECT_EQ(p.datos_tramo, nullptr);
  EXPECT_EQ(p.GetBaliza(), nullptr);
  EXPECT_EQ(p.GetSizeOf(), int(sizeof(TPuntVol)));
  // Bits 24-31 are no one's.
  EXPECT_EQ(p.flags >> 24, 0u);

  // InitNULL brings back every first value and frees what the point held.
  p.vario = 2.0f;
  p.SetRumboGrados(90);
  p.datos_tramo = new TDatosTramoTrack;
  p.CreateContenedor(&p);
  p.SetContinua(false);
  p.InitNULL(nullptr);
  EXPECT_EQ(p.vario, -1000.0f);
  EXPECT_EQ(p.RumboByte(), 255);
  EXPECT_TRUE(p.Continua());
  EXPECT_EQ(p.datos_tramo, nullptr);
  EXPECT_EQ(p.GetBaliza(), nullptr);
}

TEST(PuntVol, HeadingIsKeptInTwoDegreeSteps) {
  struct Caso {
    int grados, byte, leido;
  } casos[] = {{181, 90, 180}, {180, 90, 180}, {0, 0, 0}, {359, 179, 358}, {-1, 255, -1}, {-30, 255, -1},
               {541, 90, 180}, {360, 0, 0}};
  for (const Caso& c : casos) {
    TPuntVol p;
    p.SetRumboGrados(c.grados);
    EXPECT_EQ(p.RumboByte(), c.byte) << c.grados;
    EXPECT_EQ(p.RumboGrados(), c.leido) << c.grados;
    EXPECT_EQ(p.Satelites(), -1) << "the satellites stay apart";
  }
}

TEST(PuntVol, AltitudeChoosesTheOnlyValidOne) {
  struct Caso {
    float s, g, b, esperada;
  } casos[] = {
      {250.0f, -9999.0f, -9999.0f, 250.0f},  // only the stored one
      {-999.0f, -9999.0f, -9999.0f, -999.0f},
      {250.0f, 100.0f, -9999.0f, 100.0f},    // GPS alone, whatever is stored
      {250.0f, -9999.0f, 120.0f, 120.0f},    // barometer alone
  };
  for (const Caso& c : casos) {
    TPuntVol p;
    p.SetAltura(c.s);
    p.SetAlturaGPSBaro(c.g, c.b);
    EXPECT_EQ(p.Altura(), c.esperada) << c.s << " " << c.g << " " << c.b;
  }
  TPuntVol p;
  p.SetAlturaGPSBaro(100.0f, 120.0f);
  const float a = p.Altura();
  EXPECT_TRUE(a == 100.0f || a == 120.0f);
  EXPECT_EQ(TPuntVol().Altura(), -9999.0f);
}

TEST(PuntVol, SetPosMovesTheWaypointAndTakesOnlyAKnownAltitude) {
  TPuntVol p;
  p.SetAlturaGPSBaro(300.0f, 310.0f);
  p.CreateContenedor(&p);
  p.Set_Pos(Coord(2.0, 41.0, -9999.0f));
  EXPECT_EQ(p.altura_gps, 300.0f);
  EXPECT_EQ(p.altura_baro, 310.0f);
  EXPECT_EQ(p.GetBaliza()->coord, p.coord);
  p.Set_Pos(Coord(2.5, 41.5, 50.0f));
  EXPECT_EQ(p.altura_gps, 50.0f);
  EXPECT_EQ(p.altura_baro, 50.0f);
  EXPECT_NEAR(p.GetBaliza()->coord.Get_x(), 2.5, 1e-6);
}

TEST(PuntVol, DefaultPositionAndAberrantPositions) {
  TPuntVol p;
  p.Set_Coord_PorDefecto();
  EXPECT_NEAR(p.coord.Get_x(), 3.0, 1e-6);  // central meridian of zone 31
  EXPECT_NEAR(p.coord.Get_y(), 40.65, 0.01);
  p.VerificaValores();
  EXPECT_TRUE(p.flags & TPuntVol::kXYValido);
  p.coord.Set_y(120.0);
  p.VerificaValores();
  EXPECT_FALSE(p.flags & TPuntVol::kXYValido);
}

TEST(PuntVol, LocalTimesUseTheParentsOffset) {
  TPadreHora padre;
  TPuntVol p(&padre);
  p.SetTime(TTemps64_UTC(1'000'000.0), true);
  EXPECT_EQ(p.tiempo.Segs1970(), 1'000'000.0 - 3600.0);
  EXPECT_EQ(p.GetTime(true).Segs1970(), 1'000'000.0);
  EXPECT_EQ(p.GetTime(false).Segs1970(), 1'000'000.0 - 3600.0);
  EXPECT_TRUE(p.TempsValid());

  TPuntVol suelto;  // without a parent the offset is zero
  suelto.SetTime(TTemps64_UTC(5000.0), true);
  EXPECT_EQ(suelto.GetTime(true).Segs1970(), 5000.0);
}

TEST(PuntVol, AssignmentCopiesTheLapHeaderAndDropsIt) {
  TPuntVol a, b;
  a.vario = 1.5f;
  a.valor_aux = 7.0f;
  a.aceleracion[2] = 9.8f;
  a.SetRumboGrados(100);
  a.SetContinua(false);
  a.datos_tramo = new TDatosTramoTrack;
  a.datos_tramo->nombre = "Lap 2";
  a.datos_tramo->ancho = 3;
  a.datos_tramo->habilitado = false;
  a.datos_tramo->adjuntos = new TContenedor(&a);
  a.datos_tramo->adjuntos->Anyade_Archivo(TStringNomFitx("lap.jpg"), nullptr, eFitxContNormal);
  b = a;
  ASSERT_NE(b.datos_tramo, nullptr);
  EXPECT_NE(b.datos_tramo, a.datos_tramo);
  EXPECT_STREQ(b.datos_tramo->nombre.c_str(), "Lap 2");
  EXPECT_EQ(b.datos_tramo->ancho, 3);
  EXPECT_FALSE(b.datos_tramo->habilitado);
  ASSERT_NE(b.datos_tramo->adjuntos, nullptr);
  EXPECT_EQ(b.datos_tramo->adjuntos->Numero(), 1);
  EXPECT_EQ(b.datos_tramo->adjuntos->GetPadre(), &b);
  EXPECT_EQ(b.vario, 1.5f);
  EXPECT_EQ(b.aceleracion[2], 9.8f);
  EXPECT_EQ(b.RumboGrados(), 100);
  EXPECT_FALSE(b.Continua());
  EXPECT_EQ(b.valor_aux, -1.0f);  // the track's own, not copied
  EXPECT_TRUE(b.EsProtected());

  b = TPuntVol();
  EXPECT_EQ(b.datos_tramo, nullptr);
  EXPECT_FALSE(b.EsProtected());
}

TEST(PuntVol, APointWithoutWaypointAssignedRemovesTheTargetsWaypoint) {
  TPuntVol a, b;
  a.CreateContenedor(&a);
  a.GetBaliza()->SetShortName("Fuente");
  a.Contenedor()->Anyade_Archivo(TStringNomFitx("f.jpg"), nullptr, eFitxContNormal);
  b = a;
  ASSERT_NE(b.GetBaliza(), nullptr);
  EXPECT_NE(b.GetBaliza(), a.GetBaliza());
  EXPECT_STREQ(b.GetBaliza()->GetShortName(), "Fuente");
  EXPECT_EQ(b.GetBaliza()->GetPadre(), &b);
  EXPECT_EQ(b.Contenedor()->Numero(), 1);
  b = TPuntVol();
  EXPECT_EQ(b.GetBaliza(), nullptr);
  EXPECT_EQ(b.Contenedor(), nullptr);
}

TEST(PuntVol, AnAttachmentLineThatFailsLeavesNoEmptyContainer) {
  TPuntVol p;
  EXPECT_FALSE(p.Lee_Contenedor(DString("q nothing"), &p, false));
  EXPECT_EQ(p.GetBaliza(), nullptr);
  // A lap line without a lap header goes nowhere.
  EXPECT_FALSE(p.Lee_Contenedor(DString("a lap.jpg,0"), &p, true));
  EXPECT_EQ(p.GetBaliza(), nullptr);

  p.datos_tramo = new TDatosTramoTrack;
  EXPECT_FALSE(p.Lee_Contenedor(DString("a "), &p, true));
  EXPECT_EQ(p.datos_tramo->adjuntos, nullptr);
  EXPECT_TRUE(p.Lee_Contenedor(DString("a lap.jpg,0"), &p, true));
  ASSERT_NE(p.datos_tramo->adjuntos, nullptr);
  EXPECT_EQ(p.datos_tramo->adjuntos->Numero(), 1);
  EXPECT_EQ(p.GetBaliza(), nullptr);

  EXPECT_TRUE(p.Lee_Contenedor(DString("a photo.jpg,0"), &p, false));
  ASSERT_NE(p.Contenedor(), nullptr);
  EXPECT_EQ(p.Contenedor()->Numero(), 1);
  // Into the existing container; a failing line keeps it and its files.
  EXPECT_TRUE(p.Lee_Contenedor(DString("A second.jpg,0"), &p, false));
  EXPECT_FALSE(p.Lee_Contenedor(DString("zz"), &p, false));
  ASSERT_NE(p.Contenedor(), nullptr);
  EXPECT_EQ(p.Contenedor()->Numero(), 2);
}

TEST(PuntVol, OldLogoEntriesBecomeTheWaypointsSymbol) {
  TPuntVol p;
  p.CreateContenedor(&p);
  p.Contenedor()->Anyade_Archivo(TStringNomFitx("a.jpg"), nullptr, eFitxContNormal);
  p.Contenedor()->Anyade_Archivo(TStringNomFitx("Castle"), "Keep", eFitxContIcono);
  p.OldContenedor_to_Baliza();
  EXPECT_STREQ(p.GetBaliza()->GetNomSimbolo(), "Castle");
  EXPECT_STREQ(p.GetBaliza()->GetShortName(), "Keep");
  EXPECT_EQ(p.Contenedor()->Numero(), 1);
  EXPECT_EQ(p.Contenedor()->Busca_Tipo(eFitxContIcono), nullptr);

  TContenedor c(nullptr);
  TFitxCont& e = c.Anyade_Archivo(TStringNomFitx("x"), nullptr, eFitxContNormal);
  p.Baliza_to_OldContenedor_Logo(e);
  EXPECT_EQ(e.tipo, eFitxContIcono);
  EXPECT_STREQ(e.fichero.c_str(), "Castle");
  EXPECT_STREQ(e.descripcion.c_str(), "Keep");
}

TEST(PuntVol, MovingAWaypointNeverOverwritesAnother) {
  TPuntVol a, b, c;
  a.CreateContenedor(&a);
  b.CreateContenedor(&b);
  TRkBaliza* wa = a.GetBaliza();
  TRkBaliza* wb = b.GetBaliza();
  TPuntVol::MueveContenedor(a, b);
  EXPECT_EQ(a.GetBaliza(), wa);
  EXPECT_EQ(b.GetBaliza(), wb);
  TPuntVol::MueveContenedor(a, c);
  EXPECT_EQ(a.GetBaliza(), nullptr);
  EXPECT_EQ(c.GetBaliza(), wa);
  EXPECT_EQ(wa->GetPadre(), &c);
}

TEST(PuntVol, AsociaBalizaCopiesAWaypointAtThePointsPosition) {
  TPuntVol p;
  p.Set_Pos(Coord(1.0, 42.0, 10.0f));
  TBaliza w(nullptr);
  w.SetShortName("Refugio");
  w.coord = Coord(5.0, 45.0, 0.0f);
  ASSERT_TRUE(p.Asocia_Baliza(w));
  EXPECT_STREQ(p.GetBaliza()->GetShortName(), "Refugio");
  EXPECT_EQ(p.GetBaliza()->coord, p.coord);
  EXPECT_EQ(p.GetBaliza()->GetPadre(), &p);
}

TEST(PuntVol, DragAndDropRules) {
  TTrackPrueba t;
  t.AnyadePunto(1000, 2, 41, 100);
  t.AnyadePunto(1001, 2, 41, 100, true);
  EXPECT_EQ(t.Punto(0).Dragable(1, 0), 0);  // nothing attached to drag
  EXPECT_EQ(t.Punto(0).Dragable(0, 0), 3);
  EXPECT_EQ(t.Punto(1).Dragable(1, 0), 3);
  t.SetSoloLectura(true);
  EXPECT_EQ(t.Punto(1).Dragable(1, 0), 0);

  TPuntVol p;
  TElementoGPS foto(togFoto, nullptr), icono(togIconLibraryImage, nullptr), otro(togBaliza, nullptr);
  EXPECT_TRUE(p.Aceptas_Drag(foto, true));
  EXPECT_TRUE(p.Aceptas_Drag(icono, true));
  EXPECT_FALSE(p.Aceptas_Drag(foto, false));
  EXPECT_FALSE(p.Aceptas_Drag(otro, true));
}

TEST(PuntVol, InsertedContainersGoToTheWaypoint) {
  TPuntVol p;
  TStringErr err;
  TParamsInsertaHijo params;
  TElementoGPS otro(togBaliza, nullptr);
  EXPECT_FALSE(p.Inserta_Hijo(otro, params, err));
  EXPECT_EQ(p.GetBaliza(), nullptr);
  auto* c = new TContenedor(nullptr);
  c->Anyade_Archivo(TStringNomFitx("i.png"), nullptr, eFitxContNormal);
  params.mantenerConPropietario = true;
  EXPECT_FALSE(p.Inserta_Hijo(*c, params, err));
  params.mantenerConPropietario = false;
  ASSERT_TRUE(p.Inserta_Hijo(*c, params, err));
  EXPECT_EQ(p.Contenedor(), c);
  EXPECT_EQ(p.TieneHijos(nullptr), 1);

  // Taking the waypoint out leaves it alive, in the caller's hands.
  TRkBaliza* w = p.GetBaliza();
  EXPECT_FALSE(p.Saca_Hijo(otro));
  EXPECT_TRUE(p.Saca_Hijo(*w));
  EXPECT_EQ(p.GetBaliza(), nullptr);
  delete w;
}

TEST(PuntVol, CloneMoveAndMemory) {
  TPuntVol a;
  a.Set_Pos(Coord(3.0, 40.0, 100.0f));
  a.SetTime(TTemps64_UTC(2000.0));
  a.vario = 3.0f;
  TPuntVol b;
  TElementoGPS::TParamsClonate mal(togBaliza, &b);
  EXPECT_FALSE(a.Clonate(mal));
  TElementoGPS::TParamsClonate bien(togPuntVol, &b);
  ASSERT_TRUE(a.Clonate(bien));
  EXPECT_EQ(b.vario, 3.0f);
  EXPECT_EQ(b.coord, a.coord);

  // 100 m east, the GPS altitude up 20, the barometer as it stands, a minute later.
  ASSERT_TRUE(b.Desplaza_Todo(vector2D{100.0, 0.0}, 20.0f, 0.0f, TDifTemps(60.0)));
  EXPECT_NEAR((b.coord.Get_x() - 3.0) * 111320.0 * std::cos(40.0 * M_PI / 180.0), 100.0, 1.0);
  EXPECT_NEAR(b.coord.Get_y(), 40.0, 1e-4);
  EXPECT_EQ(b.altura_gps, 120.0f);
  EXPECT_EQ(b.tiempo.Segs1970(), 2060.0);
  EXPECT_EQ(b.coord.GetAltura(), b.Altura());

  TRectCoord r;
  EXPECT_TRUE(b.Incre_Extremos(r));
  EXPECT_TRUE(r.lleno);

  const int64_t solo = b.MemoriaUsada();
  EXPECT_EQ(solo, int64_t(sizeof(TPuntVol)));
  b.datos_tramo = new TDatosTramoTrack;
  b.datos_tramo->nombre = "0123456789";
  const int64_t con_tramo = b.MemoriaUsada();
  EXPECT_GE(con_tramo, solo + int64_t(sizeof(TDatosTramoTrack)) + 10);
  b.datos_tramo->reservado = 1;
  EXPECT_EQ(b.MemoriaUsada(), con_tramo + 72);
  b.CreateContenedor(&b);
  EXPECT_GT(b.MemoriaUsada(), con_tramo + 72);
}

TEST(PuntVol, MovesAndRecalculationsAreTheParentsBusiness) {
  TPuntVol suelto;
  TPuntoCoord c = Coord(1.0, 1.0, 0.0f);
  EXPECT_FALSE(suelto.Desplaza_a(c, 0, EFlagsDesplazaObj(0)));
  suelto.Track_Recalculate();  // nothing to ask

  TPadreIndices padre;
  TPuntVol p(&padre);
  EXPECT_TRUE(p.Desplaza_a(c, 0, EFlagsDesplazaObj(0)));
  EXPECT_EQ(padre.movido, 4);
  p.Track_Recalculate();
  EXPECT_EQ(padre.recalculos, 1);

  // A holder that moved the point in memory re-points its children.
  p.CreateContenedor(&p);
  p.GetBaliza()->padre = nullptr;
  p.VectorQ_ReAllocked();
  EXPECT_EQ(p.GetBaliza()->GetPadre(), &p);
}

}  // namespace
