// The track's file front door: reading and saving by extension, logbook
// references, the append-save of a recording, the summary rewrite and the
// thinning of memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "elements/tracks/track/trackformatos.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/maths/geopoints.h"
#include "foundation/runtime/monitor.h"
#include "model/config/config.h"
#include "tests/elements/tracks/track_prueba.h"
#include "tests/elements/tracks/trk_carpeta.h"
#include "tools/logbook/librovuelos.h"

namespace test_track_archivo {

namespace fs = std::filesystem;
using trk_prueba::EscribeBytes;
using trk_prueba::kT0;
using trk_prueba::Linea;
using trk_prueba::Punto;
using trk_prueba::LeeBytes;

class ArchivoTest : public trk_prueba::CarpetaTrk {
 protected:
  ArchivoTest() : CarpetaTrk("trkfile_") {}

  // A whole TRK file of n points, written by the track's own save.
  void TrkDe(int n, const char* name) {
    TTrack t(nullptr);
    for (int i = 0; i < n; ++i) Punto(t, i);
    TStringErr err(eReported);
    ASSERT_TRUE(t.GravateComo(Ruta(name), err, nullptr, nullptr)) << err.c_str();
  }

  void ExpectMismosPuntos(TTrack& a, TTrack& b) {
    ASSERT_EQ(a.NumPuntos(), b.NumPuntos());
    for (int i = 0; i < a.NumPuntos(); ++i) EXPECT_EQ(Linea(a.Punto(i)), Linea(b.Punto(i))) << "point " << i;
  }

};

// ---- Reading ----

TEST_F(ArchivoTest, ReadsByExtensionInAnyCaseAndRecalculates) {
  TrkDe(5, "a.trk");
  fs::rename(dir_ / "a.trk", dir_ / "b.TrK");
  TTrack t(nullptr);
  TStringErr err(eReported);
  ASSERT_TRUE(t.Lee(Ruta("b.TrK"), err, nullptr)) << err.c_str();
  EXPECT_EQ(t.NumPuntos(), 5);
  EXPECT_STREQ(t.nom.c_str(), Ruta("b.TrK").c_str());
  EXPECT_FALSE(t.needs_recalc);
  EXPECT_GT(t.Distancia_Hasta(4), 400.0);
  EXPECT_FALSE(t.GetFileTime().Es_NULL()) << "the file's time is recorded";
  EXPECT_TRUE(t.summary.posicion_ref == t.Punto(0).coord);
}

TEST_F(ArchivoTest, NoRecalcAndHeaderOnlySkipTheRecalculation) {
  TrkDe(30, "a.trk");
  for (const char* opciones : {"/noRecalc", "x /noRecalc /y"}) {
    TTrack t(nullptr);
    TStringErr err(eReported);
    ASSERT_TRUE(t.LeeEx(Ruta("a.trk"), err, nullptr, false, opciones)) << opciones;
    EXPECT_EQ(t.NumPuntos(), 30);
    EXPECT_TRUE(t.needs_recalc) << opciones;
    EXPECT_FALSE(t.GetFileTime().Es_NULL()) << opciones;
  }
  TTrack h(nullptr);
  TStringErr err(eReported);
  ASSERT_TRUE(h.LeeEx(Ruta("a.trk"), err, nullptr, true, nullptr));
  EXPECT_LT(h.NumPuntos(), 30) << "stops at the first position";
  EXPECT_TRUE(h.needs_recalc);
}

TEST_F(ArchivoTest, ReadingErrorsNameTheFileOrTheFormat) {
  const struct {
    const char* name;
    std::string error;
  } casos[] = {
      {"x.foo", "Unknown file format opening track: " + std::string(Ruta("x.foo").c_str())},
      {"x", "Unknown file format opening track: " + std::string(Ruta("x").c_str())},
      {"x.GPX", "Reading GPX tracks is not available"},
      {"x.igz", "Reading IGZ tracks is not available"},
      {"x.btrk", "Reading BTRK tracks is not available"},
  };
  for (const auto& c : casos) {
    TTrack t(nullptr);
    Punto(t, 0);
    TStringErr err(eReported);
    EXPECT_FALSE(t.Lee(Ruta(c.name), err, nullptr)) << c.name;
    EXPECT_EQ(std::string(err.c_str()), c.error);
  }
  TTrack t(nullptr);
  Punto(t, 0);
  TStringErr err(eReported);
  EXPECT_FALSE(t.Lee(Ruta("missing.trk"), err, nullptr));
  EXPECT_FALSE(err.IsEmpty()) << "the file layer's message";
  TStringErr vacio(eReported);
  bool cabecera = false;
  EXPECT_FALSE(t.Abre_Lee_TRK(TStringNomFitx(""), vacio, nullptr, cabecera));
  EXPECT_TRUE(vacio.IsEmpty());
}

// Registered readers get what the table gives them.
struct Llamada {
  static inline int veces = 0;
  static inline bool monitor = false;
  static inline bool cabecera = false;
  static inline std::string opciones;
  static bool Lee(TTrack& t, const TStringNomFitx&, TStringErr&, TMonitorProc* m, bool& sc, const char* o) {
    ++veces;
    monitor = m != nullptr;
    cabecera = sc;
    opciones = o ? o : "";
    Punto(t, 0);
    Punto(t, 1);
    return true;
  }
};

TEST_F(ArchivoTest, RegisteredReadersGetHeaderOnlyMonitorAndOptionsAsTheirFormatSays) {
  TFormatosTrack::RegistraLector("csv", &Llamada::Lee);
  TFormatosTrack::RegistraLector("kmz", &Llamada::Lee);
  TMonitorProc monitor;
  {
    TTrack t(nullptr);
    TStringErr err(eReported);
    ASSERT_TRUE(t.LeeEx(Ruta("a.CSV"), err, &monitor, true, "/x"));
    EXPECT_FALSE(Llamada::monitor);
    EXPECT_FALSE(Llamada::cabecera);
    EXPECT_EQ(Llamada::opciones, "");
    EXPECT_EQ(t.NumPuntos(), 2);
  }
  {
    TTrack t(nullptr);
    TStringErr err(eReported);
    ASSERT_TRUE(t.LeeEx(Ruta("a.kmz"), err, &monitor, true, "/x"));
    EXPECT_TRUE(Llamada::monitor);
    EXPECT_TRUE(Llamada::cabecera);
    EXPECT_EQ(Llamada::opciones, "/x");
  }
  EXPECT_EQ(Llamada::veces, 2);
  TFormatosTrack::RegistraLector("csv", nullptr);
  TFormatosTrack::RegistraLector("kmz", nullptr);
  TTrack t(nullptr);
  TStringErr err(eReported);
  EXPECT_FALSE(t.Lee(Ruta("a.csv"), err, nullptr));
  EXPECT_STREQ(err.c_str(), "Reading CSV tracks is not available");
}

// ---- Saving under a name ----

TEST_F(ArchivoTest, SavingErrors) {
  TTrack t(nullptr);
  Punto(t, 0);
  t.nom = Ruta("a.trk");
  const struct {
    const char* name;
    std::string error;
  } casos[] = {
      {"x.foo", "Unknown file format saving tracks: " + std::string(Ruta("x.foo").c_str())},
      {"x.KML", "Saving tracks as KML is not available"},
      {"x.dxf", "Saving tracks as DXF is not available"},
      {"x.igc", "Saving tracks as IGC is not available"},
  };
  for (const auto& c : casos) {
    TStringErr err(eReported);
    EXPECT_FALSE(t.GravateComo(Ruta(c.name), err, nullptr, nullptr)) << c.name;
    EXPECT_EQ(std::string(err.c_str()), c.error);
    EXPECT_STREQ(t.nom.c_str(), Ruta("a.trk").c_str()) << "a failed format keeps the name";
  }
  t.live = true;
  TStringErr err(eReported);
  EXPECT_FALSE(t.GravateComo(Ruta("a.gpx"), err, nullptr, nullptr));
  EXPECT_STREQ(err.c_str(), "No se puede cambiar el formato del track actual");
  t.live = false;
  t.SetSaveProhibido(true);
  EXPECT_FALSE(t.GravateComo(Ruta("b.trk"), err, nullptr, nullptr));
  EXPECT_STREQ(err.c_str(), "datos.obj->bits.save_prohibido");
  TStringErr silencio(eReported);
  EXPECT_FALSE(t.GravateAppendReduciendo(silencio, 10, false));
  EXPECT_TRUE(silencio.IsEmpty());
  EXPECT_FALSE(fs::exists(dir_ / "b.trk"));
}

// Registered writers: which formats give the track the new name here.
struct Escritor {
  static inline bool resultado = true;
  static inline std::string nombreAlEscribir;
  static bool Guarda(TTrack& t, const TStringNomFitx&, TStringErr& err, TMonitorProc*, const char*) {
    nombreAlEscribir = t.nom.c_str();
    if (!resultado) err = "write failed";
    return resultado;
  }
};

TEST_F(ArchivoTest, RegisteredWritersAndTheNewName) {
  const struct {
    const char* name;
    bool resultado;
    bool tomaNombre;
  } casos[] = {{"n.GPX", true, true},  {"n.gpx", false, true}, {"n.plt", true, true},
               {"n.kml", true, false}, {"n.nmea", true, false}, {"n.json", false, false}};
  for (const auto& c : casos) TFormatosTrack::RegistraEscritor(TStringNomFitx(c.name).extension(), &Escritor::Guarda);
  for (const auto& c : casos) {
    TTrack t(nullptr);
    Punto(t, 0);
    t.nom = Ruta("old.trk");
    Escritor::resultado = c.resultado;
    TStringErr err(eReported);
    EXPECT_EQ(t.GravateComo(Ruta(c.name), err, nullptr, nullptr), c.resultado) << c.name;
    const std::string esperado = c.tomaNombre ? Ruta(c.name).c_str() : Ruta("old.trk").c_str();
    EXPECT_EQ(Escritor::nombreAlEscribir, esperado) << c.name;
    EXPECT_EQ(std::string(t.nom.c_str()), esperado) << c.name;
  }
  for (const auto& c : casos) TFormatosTrack::RegistraEscritor(TStringNomFitx(c.name).extension(), nullptr);
}

TEST_F(ArchivoTest, TrkSaveTakesTheNameAndTheTrkExtension) {
  TTrack t(nullptr);
  for (int i = 0; i < 3; ++i) Punto(t, i);
  TStringErr err(eReported);
  ASSERT_TRUE(t.GravateComo(Ruta("n.TRK"), err, nullptr, nullptr)) << err.c_str();
  EXPECT_STREQ(t.nom.c_str(), Ruta("n.trk").c_str());
  TTrack r(nullptr);
  ASSERT_TRUE(r.Lee(Ruta("n.trk"), err, nullptr)) << err.c_str();
  ExpectMismosPuntos(t, r);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << "no temporary left";
}

// A comment with a lone quote kept its line breaks raw inside one "M"
// line; read back, a paragraph starting with "F" ended the file before the points.
TEST_F(ArchivoTest, CommentsWithALoneQuoteKeepThePoints) {
  TTrack t(nullptr);
  for (int i = 0; i < 4; ++i) Punto(t, i);
  t.comments = "He said \"wait\r\nFinish\r\nTurn";
  TStringErr err(eReported);
  ASSERT_TRUE(t.GravateComo(Ruta("c.trk"), err, nullptr, nullptr)) << err.c_str();
  TTrack r(nullptr);
  ASSERT_TRUE(r.Lee(Ruta("c.trk"), err, nullptr)) << err.c_str();
  ExpectMismosPuntos(t, r);
  EXPECT_STREQ(r.comments.c_str(), "He said \"wait\r\nFinish\r\nTurn");
}

// ---- Logbook references ----

TEST_F(ArchivoTest, LogbookReferences) {
  const struct {
    const char* name;
    bool libro;
  } casos[] = {{"flights.fbk:12", true}, {"flights.FBK|12", true}, {"x.mdb:a", true}, {"x.Mdb|a", true},
               {"x.fbk", false},        {"x.trk", false},         {"fbk:1", false}};
  for (const auto& c : casos) {
    TTrack t(nullptr);
    t.nom = c.name;
    EXPECT_EQ(t.Vuelo_De_Libro(), c.libro) << c.name;
  }
  TTrack t(nullptr);
  TStringErr err(eReported);
  EXPECT_FALSE(t.Lee(TStringNomFitx("flights.fbk:12"), err, nullptr));
  EXPECT_TRUE(err.IsEmpty()) << "the logbook reports its own failure";
  EXPECT_FALSE(t.GravateComo(TStringNomFitx("x.trk"), err, nullptr, nullptr));
  EXPECT_STREQ(err.c_str(), "The flight logbook is not available");

  static TTrack* abierto = nullptr;
  TLibro_de_Vuelos::abreVueloHook = [](TLibro_de_Vuelos&, const TStringNomFitx& ref, TTrack* track, TStringErr&) {
    abierto = track;
    return std::string(ref.c_str()) == "flights.fbk:12";
  };
  EXPECT_TRUE(t.Lee(TStringNomFitx("flights.fbk:12"), err, nullptr));
  EXPECT_EQ(abierto, &t);
  TLibro_de_Vuelos::abreVueloHook = nullptr;

  Config->DefaultTrackFormat = 3;
  t.Anula_Nombre_Logbook();
  EXPECT_FALSE(t.Vuelo_De_Libro());
  EXPECT_STREQ(t.nom.extension(), "gpx");
  EXPECT_EQ(std::string(t.nom.c_str()).rfind(Config->GetDirTracks(false), 0), 0u) << t.nom.c_str();
  const TStringNomFitx antes = t.nom;
  t.Anula_Nombre_Logbook();
  EXPECT_STREQ(t.nom.c_str(), antes.c_str()) << "nothing for a file name";
}

TEST_F(ArchivoTest, StoringALogbookFlightPassesTheRecordingState) {
  static bool a = false, b = false;
  Set_Anyade_Vuelo_al_Libro([](TTrack*, bool x, bool y, TStringErr&) {
    a = x;
    b = y;
    return true;
  });
  TTrack t(nullptr);
  t.nom = "flights.fbk|7";
  TStringErr err(eReported);
  EXPECT_TRUE(t.GravateComo(TStringNomFitx("flights.fbk|7"), err, nullptr, nullptr));
  EXPECT_TRUE(a && b);
  t.live = true;
  EXPECT_TRUE(t.GravateComo(TStringNomFitx("flights.fbk|7"), err, nullptr, nullptr));
  EXPECT_FALSE(a || b);
  Set_Anyade_Vuelo_al_Libro(nullptr);
}

TEST_F(ArchivoTest, ReadingFromAnOpenFileRecalculates) {
  TrkDe(4, "a.trk");
  TFicheroQOR f;
  TStringErr err(eReported);
  ASSERT_TRUE(f.Abre(Ruta("a.trk"), FQ_READ | FQ_TEXT, &err));
  TTrack t(nullptr);
  ASSERT_TRUE(t.LeeFitx(f, err, nullptr)) << err.c_str();
  EXPECT_EQ(t.NumPuntos(), 4);
  EXPECT_FALSE(t.needs_recalc);
  EXPECT_GT(t.Distancia_Hasta(3), 300.0);
}

TEST_F(ArchivoTest, FirstPositionAmongTheFirstTwentyPoints) {
  TTrack t(nullptr);
  EXPECT_TRUE(t.PrimerPuntoOk().EsNULL());
  for (int i = 0; i < 25; ++i) {
    TPuntVol& p = Punto(t, i);
    if (i != 22) p.coord.Vacia();
  }
  EXPECT_TRUE(t.PrimerPuntoOk().EsNULL()) << "point 22 lies beyond the first 20";
  t.Punto(19).coord = t.Punto(22).coord;
  EXPECT_TRUE(t.PrimerPuntoOk() == t.Punto(22).coord);
}

}  // namespace test_track_archivo
