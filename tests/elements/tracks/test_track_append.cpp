// Saving a track while it is recorded: the appended file against a whole
// save, the summary slot, and thinning memory while the file keeps every
// point.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "foundation/files/fichero_qor.h"
#include "foundation/maths/geopoints.h"
#include "model/config/config.h"
#include "tests/elements/tracks/track_prueba.h"
#include "tests/elements/tracks/trk_carpeta.h"

namespace test_track_append {

namespace fs = std::filesystem;
using trk_prueba::EscribeBytes;
using trk_prueba::kT0;
using trk_prueba::Linea;
using trk_prueba::Punto;
using trk_prueba::LeeBytes;

// Where the summary slot of a TRK file's bytes begins, after "z  ".
size_t Slot(const std::string& bytes) { return bytes.find("\r\nz  ") + 5; }

class AppendTest : public trk_prueba::CarpetaTrk {
 protected:
  AppendTest() : CarpetaTrk("trkappend_") {}

  void Lee(TTrack& t, const char* name) {
    TStringErr err(eReported);
    ASSERT_TRUE(t.LeeEx(Ruta(name), err, nullptr, false, "/noRecalc")) << err.c_str();
  }

  void ExpectMismosPuntos(TTrack& a, TTrack& b) {
    ASSERT_EQ(a.NumPuntos(), b.NumPuntos());
    for (int i = 0; i < a.NumPuntos(); ++i) EXPECT_EQ(Linea(a.Punto(i)), Linea(b.Punto(i))) << "point " << i;
  }

  static void ExpectSlotEntero(const std::string& bytes) {
    const size_t z = Slot(bytes);
    ASSERT_NE(z, std::string::npos + 5);
    EXPECT_EQ(bytes.find("\r\n", z), z + 256);
  }

};

TEST_F(AppendTest, AppendSavedFileHoldsWhatAWholeSaveHolds) {
  TTrack t(nullptr);
  t.nom = Ruta("rec.trk");
  t.live = true;
  TStringErr err(eReported);
  for (int i = 0; i < 23; ++i) {
    TPuntVol& p = Punto(t, i);
    if (i == 12) {
      // A sensor starts reporting mid-recording.
      t.extra_fields.Anyade(376, -1);
      t.ReallocaDatosExtra();
    }
    if (i >= 12) t.Punto(i).Modifica_Campo_Global2_xtra(376, 100 + i);
    (void)p;
    if (i % 4 == 3) ASSERT_TRUE(t.GravateAppendReduciendo(err, 1000, true)) << err.c_str();
  }
  ASSERT_TRUE(t.GravateAppendReduciendo(err, 1000, false)) << err.c_str();
  const std::string bytes = LeeBytes(dir_ / "rec.trk");
  ExpectSlotEntero(bytes);
  // One field header in the head, none before; a second one mid-file.
  EXPECT_EQ(bytes.find("X  "), bytes.rfind("X  "));
  EXPECT_LT(bytes.find("X  376,\r\n"), bytes.find("x "));

  TTrack leido(nullptr);
  Lee(leido, "rec.trk");
  ExpectMismosPuntos(t, leido);

  TFicheroQOR f;
  ASSERT_TRUE(f.Abre(Ruta("whole.trk"), FQ_WRITE | FQ_TEXT | FQ_SAFE_SAVE, &err));
  ASSERT_TRUE(t.Guarda_TRK(f, nullptr, err)) << err.c_str();
  TTrack entero(nullptr);
  Lee(entero, "whole.trk");
  ExpectMismosPuntos(entero, leido);
  // Both summaries describe the same 23 points.
  const std::string whole = LeeBytes(dir_ / "whole.trk");
  EXPECT_EQ(bytes.substr(Slot(bytes), 256), whole.substr(Slot(whole), 256));
}

// Live fixes through the recording's own append, saved after every 10.
TEST_F(AppendTest, LiveFixesSavedEveryTenMatchAWholeSave) {
  TTrack t(nullptr);
  t.nom = Ruta("live.trk");
  t.live = true;
  TStringErr err(eReported);
  for (int i = 0; i < 47; ++i) {
    TPuntVol fix;
    TPuntoCoord c;
    c = TPuntoGrados(2.25 + 0.0005 * i, 41.5);
    c.SetAltura(200.0f + float(i % 7));
    fix.Set_Pos(c);
    fix.SetTime(TTemps64_UTC(kT0 + i));
    fix.flags |= TPuntVol::kXYValido;
    ASSERT_GE(t.Anyade_Punto_Temps_cp(fix), 0) << i;
    if (i % 10 == 9) ASSERT_TRUE(t.GravateAppendReduciendo(err, 1000, true)) << err.c_str();
  }
  ASSERT_TRUE(t.GravateAppendReduciendo(err, 1000, false)) << err.c_str();
  ExpectSlotEntero(LeeBytes(dir_ / "live.trk"));
  TTrack leido(nullptr);
  Lee(leido, "live.trk");
  ASSERT_EQ(leido.NumPuntos(), 47);
  TFicheroQOR f;
  ASSERT_TRUE(f.Abre(Ruta("whole.trk"), FQ_WRITE | FQ_TEXT | FQ_SAFE_SAVE, &err));
  ASSERT_TRUE(t.Guarda_TRK(f, nullptr, err)) << err.c_str();
  TTrack entero(nullptr);
  Lee(entero, "whole.trk");
  ExpectMismosPuntos(entero, leido);
}

TEST_F(AppendTest, AppendedLinesBytes) {
  TTrack t(nullptr);
  t.nom = Ruta("rec.trk");
  TStringErr err(eReported);
  Punto(t, 0);
  Punto(t, 1);
  ASSERT_TRUE(t.GravateAppendReduciendo(err, 1000, false)) << err.c_str();
  const std::string primero = LeeBytes(dir_ / "rec.trk");
  Punto(t, 2);
  t.extra_fields.Anyade(376, -1);
  t.ReallocaDatosExtra();
  t.Punto(2).Modifica_Campo_Global2_xtra(376, 120);
  Punto(t, 3).Modifica_Campo_Global2_xtra(376, 125);
  ASSERT_TRUE(t.GravateAppendReduciendo(err, 1000, false)) << err.c_str();
  const std::string bytes = LeeBytes(dir_ / "rec.trk");
  ASSERT_GT(bytes.size(), primero.size());
  // The head is the first save's, but for the summary slot rewritten in place.
  const size_t z = Slot(primero);
  EXPECT_EQ(bytes.substr(0, z), primero.substr(0, z));
  EXPECT_EQ(bytes.substr(z + 256, primero.size() - z - 256), primero.substr(z + 256));
  EXPECT_NE(bytes.substr(z, 256), primero.substr(z, 256));
  ExpectSlotEntero(bytes);
  EXPECT_EQ(bytes.substr(primero.size()),
            "X  376,\r\n"
            "T  A 41.50199996\xC2\xBAN 2.25000003\xC2\xBA" "E 14-NOV-23 22:13:22.000 s 120.3 0 0 0 0 -1000.0 -1.0 -1 "
            "-1.0 -1 120 -1 -1.0\r\n"
            "x 120.00\r\n"
            "T  A 41.50299992\xC2\xBAN 2.25000003\xC2\xBA" "E 14-NOV-23 22:13:23.000 s 130.3 0 0 0 0 -1000.0 -1.0 -1 "
            "-1.0 -1 125 -1 -1.0\r\n"
            "x 125.00\r\n");
  // Nothing new: nothing appended, the summary still whole.
  ASSERT_TRUE(t.GravateAppendReduciendo(err, 1000, false)) << err.c_str();
  EXPECT_EQ(LeeBytes(dir_ / "rec.trk").size(), bytes.size());
}

TEST_F(AppendTest, SkipLastWithOnePointWritesNothing) {
  TTrack t(nullptr);
  t.nom = Ruta("rec.trk");
  Punto(t, 0);
  TStringErr err(eReported);
  EXPECT_TRUE(t.GravateAppendReduciendo(err, 1000, true));
  EXPECT_FALSE(fs::exists(dir_ / "rec.trk"));
  EXPECT_TRUE(t.append_saved_until.Es_NULL());
}

TEST_F(AppendTest, OtherFormatsAreSavedWholeOrNotAtAll) {
  const struct {
    const char* name;
    int reducidos;
    std::string error;
  } casos[] = {
      {"r.igc", 0, "Appending to IGC files is not available"},
      {"r.GPX", 0, "Appending to GPX files is not available"},
      {"r.plt", 0, "Saving tracks as PLT is not available"},
      {"r.plt", 2, "Error name in GravateAppendReduciendo " + std::string(Ruta("r.plt").c_str())},
  };
  for (const auto& c : casos) {
    TTrack t(nullptr);
    Punto(t, 0);
    Punto(t, 1);
    t.nom = Ruta(c.name);
    t.reduction_count = c.reducidos;
    TStringErr err(eReported);
    EXPECT_FALSE(t.GravateAppendReduciendo(err, 10, false)) << c.name;
    EXPECT_EQ(std::string(err.c_str()), c.error);
    EXPECT_TRUE(fs::is_empty(dir_));
  }
}

// The position search has no answer for a track of one point; its point
// was appended a second time.
TEST_F(AppendTest, ASecondSaveOfOnePointAppendsNothing) {
  TTrack t(nullptr);
  t.nom = Ruta("rec.trk");
  Punto(t, 0);
  TStringErr err(eReported);
  ASSERT_TRUE(t.GravateAppendReduciendo(err, 1000, false)) << err.c_str();
  const size_t uno = LeeBytes(dir_ / "rec.trk").size();
  ASSERT_TRUE(t.GravateAppendReduciendo(err, 1000, false)) << err.c_str();
  EXPECT_EQ(LeeBytes(dir_ / "rec.trk").size(), uno);
  Punto(t, 1);
  ASSERT_TRUE(t.GravateAppendReduciendo(err, 1000, false)) << err.c_str();
  TTrack r(nullptr);
  Lee(r, "rec.trk");
  ExpectMismosPuntos(t, r);
}

TEST_F(AppendTest, FirstSaveReplacesAnOldFileWhole) {
  EscribeBytes(dir_ / "rec.trk", "old bytes that are no track\r\n");
  TTrack t(nullptr);
  t.nom = Ruta("rec.trk");
  for (int i = 0; i < 3; ++i) Punto(t, i);
  TStringErr err(eReported);
  ASSERT_TRUE(t.GravateAppendReduciendo(err, 1000, false)) << err.c_str();
  const std::string bytes = LeeBytes(dir_ / "rec.trk");
  EXPECT_EQ(bytes.find("old bytes"), std::string::npos);
  TTrack r(nullptr);
  Lee(r, "rec.trk");
  ExpectMismosPuntos(t, r);
}

// The rewrite goes in place only into a whole 256-character summary line;
// anything else rewrites the file whole, and the points stay.
TEST_F(AppendTest, SummarySlotThatIsNotWholeRewritesTheWholeFile) {
  TTrack origen(nullptr);
  for (int i = 0; i < 6; ++i) Punto(origen, i);
  TStringErr err(eReported);
  ASSERT_TRUE(origen.GravateComo(Ruta("a.trk"), err, nullptr, nullptr)) << err.c_str();
  const std::string bien = LeeBytes(dir_ / "a.trk");
  const size_t z = Slot(bien);
  std::string corto = bien;
  corto.replace(z, 256, "1,2,3");
  const struct {
    const char* caso;
    std::string bytes;
    int64_t pos;  // -1: as the reader noted it
  } casos[] = {
      {"short summary line", corto, -1},
      {"slot inside a point line", bien, int64_t(bien.find("\r\nT  ") + 5)},
      {"slot past the end", bien, int64_t(bien.size() + 10)},
  };
  for (const auto& c : casos) {
    EscribeBytes(dir_ / "a.trk", c.bytes);
    TTrack t(nullptr);
    Lee(t, "a.trk");
    if (c.pos >= 0) t.pos_resumen_trk = c.pos;
    EXPECT_TRUE(t.ActualizaResumen_TRK()) << c.caso;
    const std::string despues = LeeBytes(dir_ / "a.trk");
    ExpectSlotEntero(despues);
    TTrack r(nullptr);
    Lee(r, "a.trk");
    ExpectMismosPuntos(origen, r);
  }
  // A thinned track cannot write its file whole: it says so and the file stays.
  EscribeBytes(dir_ / "a.trk", corto);
  TTrack t(nullptr);
  Lee(t, "a.trk");
  t.reduction_count = 3;
  EXPECT_FALSE(t.ActualizaResumen_TRK());
  EXPECT_EQ(LeeBytes(dir_ / "a.trk"), corto);
}

TEST_F(AppendTest, ThinningKeepsStepMultiplesRoadbookPointsAndLineStarts) {
  Config->Track_Reduction = 95;
  TTrack t(nullptr);
  for (int i = 0; i < 100; ++i) Punto(t, i);
  t.Punto(7).CreateContenedor(&t.Punto(7));
  t.Punto(33).CreateContenedor(&t.Punto(33));
  t.Punto(41).SetContinua(false);
  t.Punto(57).SetContinua(false);
  t.reduction_first = -1;
  t.reduction_last = 89;
  t.ApplyPointsReduction();
  std::set<int> quedan;
  for (int i = 0; i < t.NumPuntos(); ++i) quedan.insert(int(t.Punto(i).tiempo.Segs1970() - kT0));
  std::set<int> esperado = {0, 20, 40, 60, 80, 7, 33, 41, 57};
  for (int i = 90; i < 100; ++i) esperado.insert(i);
  EXPECT_EQ(quedan, esperado);
  EXPECT_EQ(t.reduction_count, 81);
  EXPECT_EQ(t.reduction_last, 8);
  EXPECT_EQ(t.reduction_first, 8);
}

TEST_F(AppendTest, StepsOfTheReductionSetting) {
  const struct {
    int reduccion;
    int quedan;  // of 100 points, all in the window
  } casos[] = {{0, 100}, {50, 50}, {80, 20}, {90, 10}, {95, 5}, {70, 20}};
  for (const auto& c : casos) {
    Config->Track_Reduction = c.reduccion;
    TTrack t(nullptr);
    for (int i = 0; i < 100; ++i) Punto(t, i);
    t.reduction_last = 99;
    t.ApplyPointsReduction();
    EXPECT_EQ(t.NumPuntos(), c.quedan) << c.reduccion;
  }
}

// A long recording: memory is thinned, the file keeps every point, and
// saving under another name copies that file.
TEST_F(AppendTest, ThinnedRecordingKeepsEveryPointInItsFile) {
  Config->Track_Reduction = 90;
  Config->ViewTrackRecordingPoints = 20;
  TTrack t(nullptr);
  t.nom = Ruta("rec.trk");
  t.live = true;
  TTrack todo(nullptr);
  TStringErr err(eReported);
  for (int i = 0; i < 120; ++i) {
    Punto(t, i);
    Punto(todo, i);
    if (i % 10 == 9) ASSERT_TRUE(t.GravateAppendReduciendo(err, 5, false)) << err.c_str();
  }
  EXPECT_GT(t.reduction_count, 0);
  EXPECT_LT(t.NumPuntos(), 120);
  TTrack r(nullptr);
  Lee(r, "rec.trk");
  ExpectMismosPuntos(todo, r);

  Punto(t, 120);
  Punto(todo, 120);
  // A copy into a folder that does not exist fails: the name stays.
  EXPECT_FALSE(t.GravateComo(Ruta("no/such/dir/x.trk"), err, nullptr, nullptr));
  EXPECT_STREQ(t.nom.c_str(), Ruta("rec.trk").c_str());
  ASSERT_TRUE(t.GravateComo(Ruta("copy.trk"), err, nullptr, nullptr)) << err.c_str();
  EXPECT_STREQ(t.nom.c_str(), Ruta("copy.trk").c_str());
  EXPECT_EQ(LeeBytes(dir_ / "copy.trk"), LeeBytes(dir_ / "rec.trk"));
  TTrack c(nullptr);
  Lee(c, "copy.trk");
  ExpectMismosPuntos(todo, c);
  // Its file is TRK: a copy under another format's name would lie.
  t.live = false;
  EXPECT_FALSE(t.GravateComo(Ruta("x.plt"), err, nullptr, nullptr));
  EXPECT_STREQ(err.c_str(), "No se puede cambiar el formato del track actual");
  EXPECT_FALSE(fs::exists(dir_ / "x.plt"));
}

}  // namespace test_track_append
