// The route: its points and legs, its change notice, copies, and its own
// RTE file byte for byte, read back, and under hostile input.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "elements/folders/contenedor/contenedor.h"
#include "elements/tracks/ruta.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/coords/distancias.h"
#include "foundation/runtime/monitor.h"
#include "foundation/text/stringerr.h"
#include "model/tree/elementogps_params.h"
#include "model/tree/elementogpslist.h"
#include "trk_carpeta.h"

namespace prueba_ruta_elemento {

namespace fs = std::filesystem;
using trk_prueba::EscribeBytes;
using trk_prueba::LeeBytes;

TPuntoCoord Pto(double lon, double lat) {
  TPuntoCoord c;
  c = TPuntoGrados(lon, lat);
  return c;
}

TBaliza& NuevaWpt(TRuta& r, const char* name, double lat, double lon, float alt = -9999.0f) {
  auto* b = new TBaliza(&r);
  b->SetShortName(name);
  b->coord = TPuntoGrados(lon, lat);
  b->coord.SetAltura(alt);
  r.Anyade(*b, -1);
  return *b;
}

void Tramo(TRuta& r, int i, int vertices) {
  TPolilineaCoords& leg = r.Crea_Polilinea_Tramo(i);
  for (int k = 0; k < vertices; ++k) {
    TPuntoCoord v = Pto(2.0 + 0.01 * k, 41.0 + 0.005 * k);
    v.SetAltura(100.25f + 10.0f * float(k));
    leg.Anyade_Punto(v);
  }
}

class RutaTest : public trk_prueba::CarpetaTrk {
 protected:
  RutaTest() : CarpetaTrk("ruta_") {}
  void TearDown() override {
    TFicheroQOR::PruebaFalloSafeSave = nullptr;
    CarpetaTrk::TearDown();
  }
  bool LeeTexto(TRuta& r, const std::string& text, TStringErr& err) {
    EscribeBytes(dir_ / "in.rte", text);
    return r.Lee(Ruta("in.rte"), err, nullptr);
  }
};

// ---- Points and legs ----

TEST(RutaPuntos, EachWaypointIsFollowedByItsLegVertices) {
  TRuta r(nullptr);
  NuevaWpt(r, "A", 41.0, 2.0);
  NuevaWpt(r, "B", 41.1, 2.1);
  NuevaWpt(r, "C", 41.2, 2.2);
  Tramo(r, 0, 4);
  const int esperado[] = {0, -1, -1, -1, 1, 1, 2, -1};
  for (int n = 0; n < 8; ++n) EXPECT_EQ(r.Punto_Tiene_Baliza(n), esperado[n]) << n;
  EXPECT_TRUE(r.RutaPolilinea());
  EXPECT_FALSE(r.HayPolilinea_Tras_wpt(1));
  TRuta vacia(nullptr);
  EXPECT_EQ(vacia.Punto_Tiene_Baliza(0), -1);
  EXPECT_FALSE(vacia.RutaPolilinea());
}

TEST(RutaPuntos, CoordinatesOfTheFirstPlacedWaypointAndNoneOffTheList) {
  TRuta r(nullptr);
  auto* sin = new TBaliza(&r);  // a waypoint without a position
  r.Anyade(*sin, -1);
  TBaliza& b = NuevaWpt(r, "B", 41.1, 2.1);
  EXPECT_EQ(r.CoordPtr(-1), &b.coord);
  EXPECT_EQ(r.CoordPtr(0), &sin->coord);
  EXPECT_EQ(r.CoordPtr(2), nullptr);
  EXPECT_EQ(r.GetSubObjeto(5), nullptr);
  TRuta vacia(nullptr);
  EXPECT_EQ(vacia.CoordPtr(-1), nullptr);
  EXPECT_EQ(vacia.MemoriaUsada(), int64_t(sizeof(TRuta)));
}

TEST(RutaPuntos, FilesAreTheRouteAndWhatItsWaypointsCarry) {
  TRuta r(nullptr);
  r.nom = "/r/a.rte";
  NuevaWpt(r, "A", 41.0, 2.0);
  TBaliza& b = NuevaWpt(r, "B", 41.1, 2.1);
  b.CreateContenedor(&b);
  b.contenedor->Anyade_Archivo(TStringNomFitx("/r/photo.jpg"), nullptr, eFitxContNormal);
  VectorS<TStringNomFitx> files(4, 4), others(4, 4);
  r.Lista_Todos_Archivos(files, others);
  // The route's own file first; then the waypoint's container answers.
  ASSERT_EQ(files.Numero(), 2);
  EXPECT_STREQ(files[files.Base()].c_str(), "/r/a.rte");
}

// ---- Change notice ----

TEST_F(RutaTest, FirstNoticeNamesTheRouteInTheRoutesFolder) {
  Config->Data3 = dir_.string().c_str();
  TRuta a(nullptr);
  a.TeModifique(nullptr);
  ASSERT_FALSE(a.nom.IsEmpty());
  EXPECT_EQ(fs::path(a.nom.c_str()).parent_path(), dir_);
  EXPECT_STREQ(a.nom.extension(), "rte");
  TRuta b(nullptr);
  b.TeModifique(nullptr);
  EXPECT_FALSE(a.nom == b.nom);
}

TEST(RutaFai, FirstAndLastWaypointOfAnFaiTriangleStayTogether) {
  struct Caso {
    int waypoints;
    int movida;  // the waypoint the user moves
    bool arrastra;
  } casos[] = {{4, 3, true}, {4, 0, true}, {3, 2, false}, {5, 4, false}};
  for (const Caso& c : casos) {
    TRuta r(nullptr);
    r.fai_mode = 1;
    NuevaWpt(r, "S", 41.0, 2.0);
    for (int i = 1; i < c.waypoints - 1; ++i) NuevaWpt(r, "T", 41.0 + 0.1 * i, 2.0 + 0.05 * i);
    NuevaWpt(r, "S", 41.0, 2.0);
    r.TeModifique(nullptr);  // takes the shared point
    const TPuntoCoord movida = Pto(2.001, 41.0);  // about 84 m east
    r[c.movida].coord = movida;
    r.TeModifique(nullptr);
    const int otra = c.movida == 0 ? c.waypoints - 1 : 0;
    if (c.arrastra) {
      EXPECT_EQ(r[otra].coord, movida) << c.waypoints << "/" << c.movida;
    } else {
      EXPECT_LT(Distancia(r[otra].coord, Pto(2.0, 41.0), DISTANCIA_POR_DEFECTO), 0.1) << c.waypoints;
    }
    EXPECT_EQ(r.closing_point, r[0].coord) << c.waypoints << "/" << c.movida;
  }
}

// ---- Copies ----

TEST(RutaCopia, CopyTakesWaypointsLegsAndNumberButNotPresentation) {
  TRuta a(nullptr);
  NuevaWpt(a, "A", 41.0, 2.0);
  NuevaWpt(a, "B", 41.1, 2.1);
  Tramo(a, 0, 3);
  a.route_number = 7;
  a.line_width = 9;
  a.nom = "/r/a.rte";
  TRuta b(nullptr);
  NuevaWpt(b, "old", 1.0, 1.0);
  TElementoGPS::TParamsClonate p(togRuta, &b);
  ASSERT_TRUE(a.Clonate(p));
  ASSERT_EQ(b.Numero(), 2);
  EXPECT_STREQ(b[1].GetShortName(), "B");
  ASSERT_TRUE(b[0].polilinea);
  EXPECT_EQ(b[0].polilinea->NumPuntos(), 3);
  EXPECT_NE(b[0].polilinea.get(), a[0].polilinea.get());
  EXPECT_EQ(b.route_number, 7);
  EXPECT_EQ(b.line_width, 3);
  EXPECT_STREQ(b.nom.c_str(), "/r/a.rte");
  TElementoGPS::TParamsClonate otro(togTrack, &b);
  EXPECT_FALSE(a.Clonate(otro));
}

TEST(RutaCopia, CopyIsModifiedOnlyWhenTheSourceWasAndAWaypointMarksTheRoute) {
  for (bool modificada : {true, false}) {
    TRuta a(nullptr), b(nullptr);
    a.nom = "/r/a.rte";
    a.SetBitModificado(modificada);
    b.SetBitModificado(true);
    b = a;
    EXPECT_EQ(b.Modificado(true), modificada);
  }
  TRuta r(nullptr);
  TBaliza& w = NuevaWpt(r, "A", 41.0, 2.0);
  r.SetBitModificado(false);
  w.SetBitModificado(false);
  EXPECT_FALSE(r.Modificado(true));
  w.SetBitModificado(true);
  EXPECT_TRUE(r.Modificado(true));
}

TEST(RutaCopia, DroppedRouteGivesItsWaypointsAndIsDeleted) {
  TRuta destino(nullptr);
  NuevaWpt(destino, "1", 41.0, 2.0);
  NuevaWpt(destino, "2", 41.1, 2.0);
  auto* soltada = new TRuta(nullptr);
  for (const char* n : {"a", "b", "c"}) NuevaWpt(*soltada, n, 42.0, 3.0);
  TParamsInsertaHijo p;
  TStringErr err(eReported);
  ASSERT_TRUE(destino.Inserta_Hijo(*soltada, p, err));  // ASan reports a leak if not deleted
  ASSERT_EQ(destino.Numero(), 5);
  EXPECT_STREQ(destino[4].GetShortName(), "c");
  EXPECT_EQ(destino[4].padre, &destino);
  EXPECT_FALSE(destino.Inserta_Hijo(destino, p, err));
}

TEST(RutaCopia, SwapExchangesWaypointsAndTheirParents) {
  TRuta a(nullptr), b(nullptr);
  NuevaWpt(a, "A", 41.0, 2.0);
  a.route_number = 4;
  a.more_routes = std::make_unique<VectorP<TRuta>>(1, 1, true);
  a.more_routes->Anyade(new TRuta(nullptr), -1);  // destroyed with a
  a.Swap(b);
  EXPECT_EQ(a.Numero(), 0);
  ASSERT_EQ(b.Numero(), 1);
  EXPECT_EQ(b[0].padre, &b);
  EXPECT_EQ(a.route_number, 4);
}

// ---- RTE file ----

// Three waypoints, the first with a leg of 5 vertices.
void TresConTramo(TRuta& r) {
  NuevaWpt(r, "Start", 41.375, 2.15, 120.0f);
  NuevaWpt(r, "Mid", 41.5, 2.25);
  NuevaWpt(r, "End", 41.625, 2.5, 812.5f);
  Tramo(r, 0, 5);
  r.colorLinea = TColorIG(0x0000FF);
  r.line_width = 4;
  r.route_number = 12;
}

TEST_F(RutaTest, ThreeWaypointRouteWithALegIsWrittenByteForByte) {
  TRuta r(nullptr);
  TresConTramo(r);
  TStringErr err(eReported);
  ASSERT_TRUE(r.GravateComo(Ruta("trip.rte"), err, nullptr, nullptr)) << err.c_str();
  const std::string w = "w ,0,-1.0,16317688,248,1,39,,0,0,-1,0,3\r\n";
  const std::string esperado =
      "\xEF\xBB\xBF"
      "B  UTF-8\r\n"
      "G  WGS 84\r\n"
      "U  1\r\n"
      "R  255,trip,4,12\r\n"
      "z  2.150000,41.375000,2.500000,41.625000\r\n"
      "W  Start_ A 41.37500005\xC2\xBAN 2.15000007\xC2\xBA"
      "E 27-MAR-62 00:00:00 120.000000 \r\n" +
      w +
      "p  A 41.00000007\xC2\xBAN 2.00000005\xC2\xBA"
      "E 100.3\r\n"
      "p  A 41.00500004\xC2\xBAN 2.00999999\xC2\xBA"
      "E 110.3\r\n"
      "p  A 41.01000002\xC2\xBAN 2.01999994\xC2\xBA"
      "E 120.3\r\n"
      "p  A 41.01499999\xC2\xBAN 2.03000005\xC2\xBA"
      "E 130.3\r\n"
      "p  A 41.01999996\xC2\xBAN 2.04000000\xC2\xBA"
      "E 140.3\r\n"
      "W  Mid___ A 41.50000004\xC2\xBAN 2.25000003\xC2\xBA"
      "E 27-MAR-62 00:00:00 -9999.000000 \r\n" +
      w +
      "W  End___ A 41.62500003\xC2\xBAN 2.50000002\xC2\xBA"
      "E 27-MAR-62 00:00:00 812.500000 \r\n" +
      w + "\r\n\r\n";
  EXPECT_EQ(LeeBytes(dir_ / "trip.rte"), esperado);
  EXPECT_FALSE(r.Modificado(true));
  EXPECT_STREQ(r.nom.c_str(), Ruta("trip.rte").c_str());
}

TEST_F(RutaTest, WrittenRouteReadsBackTheSame) {
  for (int sistema : {1, 0}) {
    Config->Sistema_Guardar = sistema;
    TRuta r(nullptr);
    TresConTramo(r);
    TStringErr err(eReported);
    ASSERT_TRUE(r.GravateComo(Ruta("rt.rte"), err, nullptr, nullptr)) << err.c_str();
    EXPECT_EQ(LeeBytes(dir_ / "rt.rte").find("\r\nU  "), sistema == 0 ? std::string::npos : size_t(22));
    TRuta l(nullptr);
    ASSERT_TRUE(l.Lee(Ruta("rt.rte"), err, nullptr)) << err.c_str();
    ASSERT_EQ(l.Numero(), 3) << sistema;
    for (int i = 0; i < 3; ++i) {
      EXPECT_STREQ(l[i].GetShortName(), r[i].GetShortName());
      EXPECT_LT(Distancia(l[i].coord, r[i].coord, DISTANCIA_POR_DEFECTO), 0.2) << sistema;
      EXPECT_EQ(bool(l[i].polilinea), bool(r[i].polilinea));
    }
    ASSERT_TRUE(l[0].polilinea);
    ASSERT_EQ(l[0].polilinea->NumPuntos(), 5);
    for (int k = 0; k < 5; ++k) {
      EXPECT_LT(Distancia(l[0].polilinea->Punto(k), r[0].polilinea->Punto(k), DISTANCIA_POR_DEFECTO), 0.2);
      EXPECT_NEAR(l[0].polilinea->Punto(k).GetAltura(), 100.3 + 10.0 * k, 1e-3);
    }
    EXPECT_EQ(l.colorLinea.valor, 0x0000FFu);
    EXPECT_EQ(l.line_width, 4);
    EXPECT_EQ(l.route_number, 12);
    EXPECT_FALSE(l.Modificado(true));
    // Written again, the file is the same.
    ASSERT_TRUE(l.GravateComo(Ruta("rt2.rte"), err, nullptr, nullptr));
    std::string a = LeeBytes(dir_ / "rt.rte"), b = LeeBytes(dir_ / "rt2.rte");
    a.replace(a.find(",rt,"), 4, ",X,");
    b.replace(b.find(",rt2,"), 5, ",X,");
    EXPECT_EQ(a, b) << sistema;
  }
}

TEST_F(RutaTest, HostileFilesKeepWhatCanBeRead) {
  const std::string w1 = "W  A A 41.0\xC2\xBAN 2.0\xC2\xBA" "E 27-MAR-62 00:00:00 10.0 \r\n";
  const std::string w2 = "W  B A 41.5\xC2\xBAN 2.5\xC2\xBA" "E 27-MAR-62 00:00:00 20.0 \r\n";
  const std::string fin = "\r\n\r\n";
  struct Caso {
    const char* nombre;
    std::string texto;
    bool ok;
    int waypoints;
    int vertices;  // of the first waypoint's leg; -1 none
    int color;
    int ancho;
    int numero;
  } casos[] = {
      {"p before any W", "U  1\r\np  A 41.0\xC2\xBAN 2.0\xC2\xBA" "E 5.0\r\n" + w1 + fin, true, 1, -1, 0xFF0000, 3, -1},
      {"R of 3 fields", "U  1\r\nR  255,,5\r\n" + w1 + fin, true, 1, -1, 255, 5, -1},
      {"R hexadecimal", "U  1\r\nR  0xFF00,x,2,9\r\n" + w1 + fin, true, 1, -1, 0xFF00, 2, 9},
      {"no final line break", "U  1\r\n" + w1 + w2.substr(0, w2.size() - 2), true, 1, -1, 0xFF0000, 3, -1},
      {"single final line break", "U  1\r\n" + w1 + w2, true, 1, -1, 0xFF0000, 3, -1},
      {"bad p line", "U  1\r\n" + w1 + "p  A nonsense\r\np  A 41.1\xC2\xBAN 2.1\xC2\xBA" "E\r\n" + fin, true, 1, 1,
       0xFF0000, 3, -1},
      {"p off the globe", "U  1\r\n" + w1 + "p  A 91.0\xC2\xBAN 200.0\xC2\xBA" "E 5.0\r\n" + fin, true, 1, -1, 0xFF0000, 3,
       -1},
      {"bad W line", "U  1\r\nW  X\r\n" + w1 + fin, false, 1, -1, 0xFF0000, 3, -1},
      {"empty", "", true, 0, -1, 0xFF0000, 3, -1},
      {"w and a before any W", "w ,0\r\na x.jpg,0\r\n" + w1 + fin, true, 1, -1, 0xFF0000, 3, -1},
  };
  for (const Caso& c : casos) {
    TRuta r(nullptr);
    TStringErr err(eReported);
    EXPECT_EQ(LeeTexto(r, c.texto, err), c.ok) << c.nombre;
    ASSERT_EQ(r.Numero(), c.waypoints) << c.nombre;
    if (c.waypoints > 0) {
      const TPolilineaCoords* leg = r[0].polilinea.get();
      EXPECT_EQ(leg ? leg->NumPuntos() : -1, c.vertices) << c.nombre;
    }
    EXPECT_EQ(int(r.colorLinea.valor), c.color) << c.nombre;
    EXPECT_EQ(r.line_width, c.ancho) << c.nombre;
    EXPECT_EQ(r.route_number, c.numero) << c.nombre;
  }
}

TEST_F(RutaTest, ExtentAloneComesFromTheZLine) {
  TRuta r(nullptr);
  TresConTramo(r);
  TStringErr err(eReported);
  ASSERT_TRUE(r.GravateComo(Ruta("e.rte"), err, nullptr, nullptr));
  TRuta l(nullptr);
  TFicheroQOR f;
  ASSERT_TRUE(f.Abre(Ruta("e.rte"), FQ_READ | FQ_TEXT, &err, nullptr));
  ASSERT_TRUE(l.Lee_RTE(f, err, nullptr, true));
  EXPECT_EQ(l.Numero(), 0);
  EXPECT_TRUE(l.rectangulo.lleno);
  // Without a z line the whole route is read.
  std::string sinZ = LeeBytes(dir_ / "e.rte");
  const size_t z = sinZ.find("z  ");
  sinZ.erase(z, sinZ.find('\n', z) + 1 - z);
  EscribeBytes(dir_ / "sinz.rte", sinZ);
  TRuta todo(nullptr);
  TFicheroQOR g;
  ASSERT_TRUE(g.Abre(Ruta("sinz.rte"), FQ_READ | FQ_TEXT, &err, nullptr));
  ASSERT_TRUE(todo.Lee_RTE(g, err, nullptr, true));
  EXPECT_EQ(todo.Numero(), 3);
}

TEST_F(RutaTest, ElementStreamCarriesTheOwnFormOnly) {
  TRuta r(nullptr);
  TresConTramo(r);
  TStringErr err(eReported);
  {
    TFicheroQOR f;
    ASSERT_TRUE(f.Abre(Ruta("s.rte"), FQ_WRITE | FQ_TEXT, &err, nullptr));
    TFicheroStreamElementoGPS s(f);
    s.mode = 3;  // GPX is not written by the route yet
    EXPECT_FALSE(r.GravaStream(s));
    s.mode = 1;
    ASSERT_TRUE(r.GravaStream(s));
    f.Cierra();
  }
  TFicheroQOR g;
  ASSERT_TRUE(g.Abre(Ruta("s.rte"), FQ_READ | FQ_TEXT, &err, nullptr));
  TFicheroStreamElementoGPS s(g);
  TRuta l(nullptr);
  ASSERT_TRUE(l.LeeStream(s)) << s.err.c_str();
  ASSERT_EQ(l.Numero(), 3);
  ASSERT_TRUE(l[0].polilinea);
  EXPECT_EQ(l[0].polilinea->NumPuntos(), 5);
}

TEST_F(RutaTest, NamesFormatsAndOziRoutesOnSaving) {
  Config->Data3 = dir_.string().c_str();
  TRuta r(nullptr);
  NuevaWpt(r, "A", 41.0, 2.0);
  TStringErr err(eReported);
  ASSERT_TRUE(r.GravateComo(TStringNomFitx("plain.rte"), err, nullptr, nullptr)) << err.c_str();
  EXPECT_TRUE(fs::exists(dir_ / "plain.rte"));
  EXPECT_EQ(fs::path(r.nom.c_str()), dir_ / "plain.rte");

  EXPECT_FALSE(r.GravateComo(Ruta("x.doc"), err, nullptr, nullptr));
  EXPECT_EQ(std::string(err.c_str()), "Unknown file format: " + (dir_ / "x.doc").string());
  EXPECT_FALSE(r.Lee(Ruta("x.doc"), err, nullptr));

  r.from_ozi = true;
  EXPECT_FALSE(r.GravateComo(Ruta("ozi.rte"), err, nullptr, nullptr));
  EXPECT_FALSE(fs::exists(dir_ / "ozi.rte"));
  EXPECT_EQ(fs::path(r.nom.c_str()), dir_ / "plain.rte");
}

TEST_F(RutaTest, CancelledOrFailedSaveLeavesTheOldFile) {
  TRuta r(nullptr);
  for (int i = 0; i < 5; ++i) NuevaWpt(r, "p", 41.0 + 0.1 * i, 2.0);
  r.SetBitModificado(true);
  EscribeBytes(dir_ / "old.rte", "old contents");
  TStringErr err(eReported);
  TMonitorProc stopped;
  stopped.Cancelar();
  TMonitorProc mon;
  mon.parent = &stopped;
  EXPECT_FALSE(r.GravateComo(Ruta("old.rte"), err, &mon, nullptr));
  EXPECT_EQ(LeeBytes(dir_ / "old.rte"), "old contents");
  for (int step : {1, 2}) {
    static int falla;
    falla = step;
    TFicheroQOR::PruebaFalloSafeSave = [](int s) { return s == falla; };
    EXPECT_FALSE(r.GravateComo(Ruta("old.rte"), err, nullptr, nullptr)) << step;
    EXPECT_EQ(LeeBytes(dir_ / "old.rte"), "old contents") << step;
    EXPECT_TRUE(r.Modificado(false)) << step;
  }
  TFicheroQOR::PruebaFalloSafeSave = nullptr;
  EXPECT_FALSE(r.GravateComo(Ruta("no/such/folder/x.rte"), err, nullptr, nullptr));
  EXPECT_FALSE(err.IsEmpty());
  // Reading stops too.
  ASSERT_TRUE(r.GravateComo(Ruta("full.rte"), err, nullptr, nullptr));
  TRuta l(nullptr);
  EXPECT_FALSE(l.Lee(Ruta("full.rte"), err, &mon));
}

}  // namespace prueba_ruta_elemento
