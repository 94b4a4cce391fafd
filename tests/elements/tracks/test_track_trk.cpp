// The own TRK track file: point lines, the summary slot, the whole file's
// bytes, round trips and hostile input; and PLT point lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "elements/folders/contenedor/contenedor.h"
#include "elements/tracks/datostramotrack.h"
#include "elements/tracks/rkbaliza.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/maths/geopoints.h"
#include "foundation/runtime/monitor.h"
#include "model/config/config.h"
#include "tests/elements/tracks/track_prueba.h"
#include "tests/elements/tracks/trk_carpeta.h"

namespace test_track_trk {

namespace fs = std::filesystem;
using trk_prueba::EscribeBytes;
using trk_prueba::LeeBytes;

constexpr double kT = 1'700'000'000.0;  // 14-NOV-23 22:13:20 UTC

TPuntVol& NuevoPunto(TTrack& t, double lat, double lon, float alt, double segs) {
  auto* p = new TPuntVol(&t);
  TPuntoCoord c;
  c = TPuntoGrados(lon, lat);
  c.SetAltura(alt);
  p->Set_Pos(c);
  if (segs > 0) p->SetTime(TTemps64_UTC(segs));
  p->flags |= TPuntVol::kXYValido | TPuntVol::kContinua;
  t.Anyade_Punto(p);
  return *p;
}

class TrkTest : public trk_prueba::CarpetaTrk {
 protected:
  TrkTest() : CarpetaTrk("trk_") {}

  std::string Guarda(TTrack& t, const char* name = "out.trk") {
    TFicheroQOR f;
    TStringErr err(eReported);
    EXPECT_TRUE(f.Abre(Ruta(name), FQ_WRITE | FQ_TEXT | FQ_SAFE_SAVE, &err));
    EXPECT_TRUE(t.Guarda_TRK(f, nullptr, err)) << err.c_str();
    return LeeBytes(dir_ / name);
  }

  bool LeeTexto(TTrack& t, const std::string& text, TStringErr& err, bool soloCabecera = false) {
    EscribeBytes(dir_ / "in.trk", text);
    TFicheroQOR f;
    if (!f.Abre(Ruta("in.trk"), FQ_READ | FQ_TEXT, &err)) return false;
    return t.Lee_TRK(f, err, nullptr, soloCabecera);
  }

};

// ---- Point lines ----

TEST_F(TrkTest, PointLineBytesWithSixAndOneDecimals) {
  TTrackPrueba t;
  TPuntVol& p = NuevoPunto(t, 41.5, -2.25, 1234.56f, kT + 0.25);
  p.vel_suelo = 3.26f;
  p.vel = 0.04f;
  p.vel_viento = -1.05f;
  p.dir_viento = 270;
  p.vario = -0.15f;
  p.altura_suelo = 1000.0f;
  p.SetSatelites(7);
  p.SetRumboByte(45);
  p.SetTemperaturaK(300.0f, 3);  // kept as a code: 299.65 K
  p.Modifica_Campo_Global2_xtra(376, 120);
  DString s;
  p.Crea_Str_TRK(s, kProyGeo, false, TStringNomFitx(), 6);
  EXPECT_STREQ(s.c_str(),
               "T  A 41.50000004\xC2\xBAN 2.25000003\xC2\xBAW 14-NOV-23 22:13:20.250 s 1234.560059 3.260000 "
               "0.040000 -1.050000 270 -0.150000 299.649994 7 1000.000000 90 120 -1 -1.000000\r\n"
               "x 299.65,120.00");
  DString uno;
  p.Crea_Str_TRK(uno, kProyGeo, false, TStringNomFitx(), 1);
  EXPECT_STREQ(uno.c_str(),
               "T  A 41.50000004\xC2\xBAN 2.25000003\xC2\xBAW 14-NOV-23 22:13:20.250 s 1234.6 3.3 0 -1.0 270 -0.2 "
               "299.6 7 1000.0 90 120 -1 -1.0\r\n"
               "x 299.65,120.00");
  // Read back (the point line, then its x line), the same text again.
  const std::string texto = s.c_str();
  DString linea(texto.substr(0, texto.find('\r')).c_str());
  auto* q = new TPuntVol(&t);
  t.Anyade_Punto(q);
  ASSERT_TRUE(q->Lee_de_TRK(linea, kProyGeo));
  DString err;
  ASSERT_TRUE(q->Lee_de_TRK_Extra(DString(texto.substr(texto.find('x')).c_str()), err)) << err.c_str();
  EXPECT_DOUBLE_EQ(q->tiempo.Segs1970(), kT + 0.25);
  DString otra;
  q->Crea_Str_TRK(otra, kProyGeo, false, TStringNomFitx(), 6);
  EXPECT_STREQ(otra.c_str(), s.c_str());
}

TEST_F(TrkTest, PointWordsReadAsTheyAreWrittenBack) {
  const struct {
    const char* line;
    const char* escrito;  // the words from 6 on, written back with one decimal
  } casos[] = {
      // Only the position and time: continues, no altitude.
      {"T  A 41.5\xC2\xBAN 2.25\xC2\xBA" "E 14-NOV-23 22:13:20.000", "s -9999 0 0 0 0 -1000.0 -1.0 -1 -1.0 -1 -1 -1 -1.0"},
      // An unknown heading stays unknown; 181 keeps half and writes 180.
      {"T  A 41.5N 2.25E 14-NOV-23 22:13:20 N 10 -5 2 3 90 1 -1 5 20 -1", "N 10.0 -1.0 2.0 3.0 90 1.0 -1.0 5 20.0 -1 -1 -1 -1.0"},
      {"T  A 41.5N 2.25E 14-NOV-23 22:13:20 s 10 1 2 3 90 1 -1 5 20 181 0 -1 0.05",
       "s 10.0 1.0 2.0 3.0 90 1.0 -1.0 5 20.0 180 -1 -1 -1.0"},
      {"T  A 41.5N 2.25E 14-NOV-23 22:13:20 s -9999 1 2 3 90 1 -1 -1 20 -2 150 80 7.5",
       "s -9999 1.0 2.0 3.0 90 1.0 -1.0 -1 20.0 -1 150 80 7.5"},
  };
  for (const auto& c : casos) {
    TTrackPrueba t;
    auto* p = new TPuntVol(&t);
    t.Anyade_Punto(p);
    DString line(c.line);
    ASSERT_TRUE(p->Lee_de_TRK(line, kProyGeo)) << c.line;
    EXPECT_NEAR(p->coord.Get_y(), 41.5, 1e-6);
    EXPECT_NEAR(p->coord.Get_x(), 2.25, 1e-6);
    EXPECT_DOUBLE_EQ(p->tiempo.Segs1970(), kT);
    DString s;
    p->Crea_Str_TRK(s, kProyGeo, false, TStringNomFitx(), 1);
    std::string out = s.c_str();
    out = out.substr(0, out.find('\r'));
    const size_t w6 = out.find(".000 ") + 5;
    EXPECT_EQ(out.substr(w6), c.escrito) << c.line;
  }
}

TEST_F(TrkTest, MalformedPointLinesAreRefused) {
  for (const char* line : {"T", "T  A 41.5N 2.25E 14-NOV-23", "T  A xN yE 14-NOV-23 22:13:20",
                           "T  A 1e300N 2E 14-NOV-23 22:13:20", "T  31T 1e12 4000000 14-NOV-23 22:13:20"}) {
    TTrackPrueba t;
    TPuntVol p(&t);
    DString l(line);
    EXPECT_FALSE(p.Lee_de_TRK(l, kProyGeo)) << line;
  }
}

TEST_F(TrkTest, PointWithoutTimeWritesTheNullTime) {
  TTrackPrueba t;
  TPuntVol& p = NuevoPunto(t, 10, 10, -9999.0f, 0);
  DString s;
  p.Crea_Str_TRK(s, kProyGeo, false, TStringNomFitx(), 6);
  EXPECT_NE(std::string(s.c_str()).find(" 00-NUL-00 00:00:00.000 s -9999 "), std::string::npos) << s.c_str();
  TPuntVol q(&t);
  ASSERT_TRUE(q.Lee_de_TRK(s, kProyGeo));
  EXPECT_FALSE(q.TempsValid());
  EXPECT_EQ(q.tiempo.Segs1970(), 0.0);
}

TEST_F(TrkTest, LapHeaderAndExtraValueLines) {
  TTrackPrueba t;
  TPuntVol& p = NuevoPunto(t, 10, 10, 100.0f, kT);
  DString err;
  EXPECT_TRUE(p.Lee_de_TRK_Extra(DString("t 255|Climb\r1|3|-1|2.5|0"), err));
  ASSERT_NE(p.datos_tramo, nullptr);
  EXPECT_EQ(p.datos_tramo->color.valor, 255u);
  EXPECT_EQ(p.datos_tramo->ancho, 3);
  EXPECT_FLOAT_EQ(p.datos_tramo->ancho_real, 2.5f);
  EXPECT_FALSE(p.datos_tramo->habilitado);
  // Missing pieces leave their fields; no colour reads back as none.
  EXPECT_TRUE(p.Lee_de_TRK_Extra(DString("t 4294967295"), err));
  EXPECT_TRUE(p.datos_tramo->color.EsNULL());
  EXPECT_EQ(p.datos_tramo->ancho, 3);

  t.extra_fields.Anyade(376, -1);
  t.extra_fields.Anyade(377, -1);
  t.ReallocaDatosExtra();
  EXPECT_TRUE(p.Lee_de_TRK_Extra(DString("x 121.00,88.00"), err));
  double v = 0;
  ASSERT_TRUE(p.Get_Campo_Global2_xtra(377, v));
  EXPECT_EQ(v, 88.0);
  EXPECT_FALSE(p.Lee_de_TRK_Extra(DString("x 1,2,3"), err));
  EXPECT_STREQ(err.c_str(), "Error in x-X section");
  TPuntVol suelto(nullptr);
  EXPECT_FALSE(suelto.Lee_de_TRK_Extra(DString("x 1,2"), err));
  EXPECT_STREQ(err.c_str(), "Error in: TPuntVol::Lee_de_TRK_Extra, trk=NULL");
  EXPECT_TRUE(p.Lee_de_TRK_Extra(DString("q anything"), err));
}

// ---- PLT point lines ----

TEST_F(TrkTest, PltPointLines) {
  const struct {
    const char* line;
    bool feet;
    int version;
    float altura;
    bool continua;
  } casos[] = {
      {"41.5,2.25,0,1000,45000.5", true, 20, 304.8f, true},
      {"41.5,2.25,0,-777,45000.5", true, 20, -9999.0f, true},  // the format's "no altitude"
      {"41.5,2.25,0,-999,45000.5", false, 20, -9999.0f, true},
      {"41.5,2.25,0,-900,45000.5", true, 20, -274.32f, true},
      {"41.5,2.25,1,10,45000.5", false, 20, 10.0f, false},
      {"41.5, 2.25, ,250,45000.5", false, 20, 250.0f, true},  // an empty field keeps its place
      {"41.5,2.25,1,10,45000.5", false, 10, -9999.0f, false},
  };
  for (const auto& c : casos) {
    TTrackPrueba t;
    TPuntVol p(&t);
    ASSERT_TRUE(p.Lee_de_OZI(DString(c.line), c.feet, -1, c.version)) << c.line;
    EXPECT_NEAR(p.coord.Get_y(), 41.5, 1e-6);
    EXPECT_NEAR(p.coord.GetAltura(), c.altura, 0.01) << c.line;
    if (c.version == 20) {
      EXPECT_EQ((p.flags & TPuntVol::kContinua) != 0, c.continua) << c.line;
      EXPECT_NEAR(p.tiempo.Segs1970(), (45000.5 - 25569.0) * 86400.0, 0.01);
    }
  }
  TPuntVol p(nullptr);
  EXPECT_FALSE(p.Lee_de_OZI(DString("41.5"), false, -1, 20));
  EXPECT_FALSE(p.Lee_de_OZI(DString("95,2"), false, -1, 20));
  // A break code of 1 is an "N" in TRK.
  TTrackPrueba t;
  auto* q0 = new TPuntVol(&t);
  t.Anyade_Punto(q0);
  TPuntVol& q = *q0;
  ASSERT_TRUE(q.Lee_de_OZI(DString("41.5,2.25,1,10,45000.5"), false, -1, 20));
  DString s;
  q.Crea_Str_TRK(s, kProyGeo, false, TStringNomFitx(), 1);
  EXPECT_NE(std::string(s.c_str()).find(".000 N 10.0 "), std::string::npos) << s.c_str();
}

// ---- The summary line ----

TEST_F(TrkTest, SummaryLineIsA256CharacterSlotAndReadsBack) {
  TTrackResum r;
  r.inicio = TTemps64_UTC(kT);
  r.fin = TTemps64_UTC(kT + 3600);
  r.distancia_proyectada = 1000.5f;
  r.distancia_total = 1002.25f;
  r.ascenso = 10;
  r.descenso = 20;
  r.vel_media_mov = 1.5f;
  r.vel_media = 1.25f;
  TRectCoord e;
  e.Importa_LatLon84(-2.5, 41.0, -2.0, 41.5);
  DString s;
  r.GeneraResumen_TRK(s, e, true);
  ASSERT_EQ(s.strlen(), 256);
  const std::string linea = s.c_str();
  EXPECT_EQ(linea.substr(0, linea.find("  ")),
            "-2.500000,41.000000,-2.000000,41.500000,1700000000.000000,1700003600.000000,1000.500000,"
            "1002.250000,10.000000,20.000000,1.500000,1.250000,1,");
  TTrackResum b;
  int n = 0;
  TRectCoord e2;
  EXPECT_FALSE(b.LeeResumen_TRK(s, n, e2));
  EXPECT_EQ(n, 13);
  EXPECT_DOUBLE_EQ(b.fin.Segs1970(), kT + 3600);
  EXPECT_FLOAT_EQ(b.distancia_total, 1002.25f);
  double w, so, ea, no;
  e2.Exporta_LatLon84(w, so, ea, no);
  EXPECT_NEAR(w, -2.5, 1e-6);
  EXPECT_NEAR(no, 41.5, 1e-6);

  // Total below projected: only the extent counts.
  EXPECT_FALSE(b.LeeResumen_TRK(DString("0,0,1,1,5,6,100,99,0,0,0,0,1,"), n, e2));
  EXPECT_EQ(n, 4);
  // Fewer than four values reset the summary.
  EXPECT_FALSE(b.LeeResumen_TRK(DString("1,2,3"), n, e2));
  EXPECT_EQ(n, 3);
  EXPECT_EQ(b.distancia_total, TTrackResum::kValNA);
  EXPECT_TRUE(b.fin.Es_NULL());
  // No points: nothing.
  DString vacio;
  r.GeneraResumen_TRK(vacio, e, false);
  EXPECT_TRUE(vacio.IsEmpty());
}

// ---- Whole files ----

// Two points, a lap header, a heart-rate field, an attachment.
void LlenaTrack(TTrack& t) {
  t.pilot_name = "Ana";
  t.title = "Morning";
  t.colour = TColorIG(255, 0, 0);
  t.second_colour = TColorIG(0x00112233u);
  t.line_type_text = "my pen.png";
  t.comments = "First\r\nSecond";
  TPuntVol& a = NuevoPunto(t, 41.5, 2.25, 100.0f, kT);
  a.Modifica_Campo_Global2_xtra(376, 120);
  a.datos_tramo = new TDatosTramoTrack;
  a.datos_tramo->nombre = "Up";
  a.datos_tramo->color = TColorIG(0x0000FF00u);
  TPuntVol& b = NuevoPunto(t, 41.501, 2.251, 110.5f, kT + 10);
  b.Modifica_Campo_Global2_xtra(376, 125);
  b.flags &= ~TPuntVol::kContinua;
  auto* c = static_cast<TContenedor*>(b.CreateContenedor(&t));
  c->Anyade_Archivo(TStringNomFitx("photo.jpg"), nullptr, eFitxContNormal);
}

TEST_F(TrkTest, WholeFileBytes) {
  TTrackPrueba t;
  LlenaTrack(t);
  // As the recalculation of a track read or edited leaves it.
  t.with_positions = true;
  const std::string bytes = Guarda(t);
  const std::string z = bytes.substr(bytes.find("z  "), bytes.find("\r\nm  ") - bytes.find("z  "));
  EXPECT_EQ(z.size(), 259u);
  const std::string esperado_sin_z =
      "\xEF\xBB\xBF"
      "B  UTF-8\r\n"
      "G  WGS 84\r\n"
      "U  1\r\n"
      "N  Ana\r\n"
      "C  255 0 0 4 -1.0 0 \"my*pen.png\" 0x00112233\r\n"
      "V  0 0 0 0 0 0 0 0 0\r\n"
      "M  First\r\n"
      "M  Second\r\n"
      "s  Morning\r\n"
      "E 0|1|14-NOV-23 22:13:20|00:00:10|0|2\r\n"
      "X  376,\r\n"
      "c 401:-1 402:-1 403:4 404:-1 405:-1 406:-1 407:0 \r\n"
      "\r\n"
      "m  0,0,0,0,\r\n"
      "T  A 41.50000004\xC2\xBAN 2.25000003\xC2\xBA" "E 14-NOV-23 22:13:20.000 s 100.000000 0 0 0 0 -1000.000000 "
      "-1.000000 -1 -1.000000 -1 120 -1 -1.000000\r\n"
      "x 120.00\r\n"
      "t 65280|Up|-1|-1|-1.000000|1\r\n"
      "T  A 41.50100000\xC2\xBAN 2.25099999\xC2\xBA" "E 14-NOV-23 22:13:30.000 N 110.500000 0 0 0 0 -1000.000000 "
      "-1.000000 -1 -1.000000 -1 125 -1 -1.000000\r\n"
      "x 125.00\r\n"
      "a photo.jpg,0\r\n"
      "w ,0,-1.0,16317688,248,1,39,,0,0,-1,0,3\r\n";
  std::string sin_z = bytes;
  sin_z.replace(sin_z.find("z  "), z.size(), "");
  EXPECT_EQ(sin_z, esperado_sin_z);
  // Distances the track does not know yet are written as not available.
  const std::string valores =
      "2.250000,41.500000,2.251000,41.501000,1700000000.000000,1700000010.000000,-999.932129,138.918213,"
      "-999.932129,-999.932129,13.891821,13.891821,1,";
  EXPECT_EQ(z, "z  " + valores + std::string(256 - valores.size(), ' '));
}

TEST_F(TrkTest, RoundTripGivesTheSameBytes) {
  TTrackPrueba t;
  LlenaTrack(t);
  t.utc_offset_set = true;
  t.utc_offset = TDifTemps(-5400);
  t.min_vario_typed = -2.5f;
  t.max_vario_typed = 3.5f;
  t.max_altitude_typed = 2000;
  t.linear_distance_typed = 1234.5f;
  const std::string uno = Guarda(t, "a.trk");
  TTrackPrueba r;
  TStringErr err(eReported);
  ASSERT_TRUE(LeeTexto(r, uno, err)) << err.c_str();
  ASSERT_EQ(r.NumPuntos(), 2);
  EXPECT_STREQ(r.comments.c_str(), "First\r\nSecond");
  EXPECT_STREQ(r.line_type_text.c_str(), "my pen.png");
  EXPECT_EQ(r.utc_offset.segs, -5400);
  EXPECT_FALSE(r.Punto(1).flags & TPuntVol::kContinua);
  // The attachment lies beside the file it was written with.
  ASSERT_NE(r.Punto(1).GetBaliza(), nullptr);
  ASSERT_NE(r.Punto(1).GetBaliza()->contenedor, nullptr);
  EXPECT_EQ(fs::path(r.Punto(1).GetBaliza()->contenedor->fitxers[0].fichero.c_str()), dir_ / "photo.jpg");
  const std::string dos = Guarda(r, "b.trk");
  EXPECT_EQ(uno, dos);
}

TEST_F(TrkTest, HostileFiles) {
  const std::string cab = "G  WGS 84\r\nU  1\r\n";
  const std::string punto = "T  A 41.5N 2.25E 14-NOV-23 22:13:20.000 s 100";
  const struct {
    std::string text;
    bool ok;
    int puntos;
  } casos[] = {
      {cab + "z  \r\nm  \r\n", true, 0},                                  // header and summary only
      {cab + punto, true, 1},                                             // no final line end
      {cab + punto + "\r\n" + punto.substr(0, 20) + "\r\n" + punto, true, 2},  // a truncated line is dropped
      {cab + "T  A abcN defE x y\r\n" + punto, true, 1},                  // bad numbers
      {cab + "E 0|1|x|y|0|2000000000\r\n" + punto, true, 1},              // a huge count
      {cab + "E 0|1|x|y|0|40000000\r\n" + punto, true, 1},                // more than the file could hold
      {cab + "Y what\r\n?\r\n\r\n" + punto, true, 1},                     // unknown keys, empty line
      {punto + "\r\n" + cab, true, 1},                                    // a T line before the header
      {"G  No such datum\r\n" + punto, false, 0},                         // unknown datum stops
      {cab + "X  376,\r\n" + punto + "\r\nx 1,2\r\n" + punto, false, 1},  // an x line too long stops
      {cab + "x 1\r\nt 1|2\r\nA a,0\r\nw x\r\n" + punto, true, 1},        // follow-ups before any point
      {cab + "F\r\n" + punto, true, 0},                                   // end of text
      {cab + "C  1e300 -5 x 99999999999 nan\r\nV  inf nan\r\nL  99999:99\r\n" + punto, true, 1},
      {cab + "z  1e308,-1e308,nan,inf,1e400,1,1,1,1,1,1,1,1,\r\n" + punto, true, 1},
      {cab + "c 403:1 x:y 401:\r\n" + punto, true, 1},
  };
  for (const auto& c : casos) {
    TTrackPrueba t;
    TStringErr err(eReported);
    EXPECT_EQ(LeeTexto(t, c.text, err), c.ok) << c.text;
    EXPECT_EQ(t.NumPuntos(), c.puntos) << c.text;
  }
}

// Header texts carrying line ends (an unclosed quote in a comment, a CR in
// a name) must not write lines of their own: "F" would end the file early.
TEST_F(TrkTest, LineEndsInHeaderTextsStayInsideTheirLines) {
  TTrackPrueba t;
  LlenaTrack(t);
  t.comments = "Open \"quote\r\nF\r\nSecond";
  t.pilot_name = "Ana\rF";
  const std::string bytes = Guarda(t);
  TTrackPrueba r;
  TStringErr err(eReported);
  ASSERT_TRUE(LeeTexto(r, bytes, err)) << err.c_str();
  EXPECT_EQ(r.NumPuntos(), t.NumPuntos());
  EXPECT_STREQ(r.comments.c_str(), "Open \"quote\r\nF\r\nSecond");
  EXPECT_STREQ(r.pilot_name.c_str(), "Ana F");
}

TEST_F(TrkTest, HeaderOnlyStopsAtTheFirstPositionedPoint) {
  TTrackPrueba t;
  LlenaTrack(t);
  const std::string bytes = Guarda(t);
  TTrackPrueba r;
  TStringErr err(eReported);
  bool solo = true;
  EscribeBytes(dir_ / "in.trk", bytes);
  TFicheroQOR f;
  ASSERT_TRUE(f.Abre(Ruta("in.trk"), FQ_READ | FQ_TEXT, &err));
  r.Lee_TRK(f, err, nullptr, solo);
  EXPECT_EQ(r.NumPuntos(), 1);
  EXPECT_TRUE(solo);
  // A short summary line cannot answer for the file: it is read whole.
  TTrackPrueba s;
  solo = true;
  std::string corto = bytes;
  const size_t z = corto.find("z  ");
  corto.replace(z, corto.find("\r\n", z) - z, "z  1,2,3,4,5,");
  EXPECT_TRUE(LeeTexto(s, corto, err, solo));
  EXPECT_EQ(s.NumPuntos(), 2);
}

}  // namespace test_track_trk

namespace test_track_trk {

TEST_F(TrkTest, UtmPointLinesReadBackInBothHemispheres) {
  TTrackPrueba t;
  NuevoPunto(t, 41.5, 2.25, 100.0f, kT);
  NuevoPunto(t, -35.25, 15.5, 100.0f, kT + 1);
  for (int i = 0; i < 2; ++i) {
    DString s;
    t.Punto(i).Crea_Str_TRK(s, kProyUTM, false, TStringNomFitx(), 6);
    TPuntVol q(&t);
    ASSERT_TRUE(q.Lee_de_TRK(s, kProyUTM)) << i;
    EXPECT_NEAR(q.coord.Get_y(), t.Punto(i).coord.Get_y(), 1e-5) << i;
    EXPECT_NEAR(q.coord.Get_x(), t.Punto(i).coord.Get_x(), 1e-5) << i;
  }
}

}  // namespace test_track_trk

namespace test_track_trk {

TEST_F(TrkTest, FailedSavesKeepTheOldFile) {
  TTrackPrueba t;
  LlenaTrack(t);
  EscribeBytes(dir_ / "old.trk", "old contents");
  TStringErr err(eReported);
  for (int step : {1, 2}) {
    static int falla;
    falla = step;
    TFicheroQOR::PruebaFalloSafeSave = [](int s) { return s == falla; };
    TFicheroQOR f;
    ASSERT_TRUE(f.Abre(Ruta("old.trk"), FQ_WRITE | FQ_TEXT | FQ_SAFE_SAVE, &err));
    EXPECT_FALSE(t.Guarda_TRK(f, nullptr, err)) << step;
    EXPECT_EQ(LeeBytes(dir_ / "old.trk"), "old contents") << step;
  }
  TFicheroQOR::PruebaFalloSafeSave = nullptr;
  t.SetSaveProhibido(true);
  TFicheroQOR f;
  ASSERT_TRUE(f.Abre(Ruta("old.trk"), FQ_WRITE | FQ_TEXT | FQ_SAFE_SAVE, &err));
  EXPECT_FALSE(t.Guarda_TRK(f, nullptr, err));
  EXPECT_STREQ(err.c_str(), "bits.save_prohibido");
  EXPECT_EQ(LeeBytes(dir_ / "old.trk"), "old contents");
}

}  // namespace test_track_trk

namespace test_track_trk {

TEST_F(TrkTest, MonitorCountsPointsAndStopsReading) {
  TTrackPrueba t;
  LlenaTrack(t);
  TMonitorProc mon;
  TFicheroQOR f;
  TStringErr err(eReported);
  ASSERT_TRUE(f.Abre(Ruta("m.trk"), FQ_WRITE | FQ_TEXT | FQ_SAFE_SAVE, &err));
  ASSERT_TRUE(t.Guarda_TRK(f, &mon, err));
  EXPECT_EQ(int64_t(mon.position), 2);
  TTrackPrueba r;
  TMonitorProc parar;
  parar.stop = true;
  TFicheroQOR g;
  ASSERT_TRUE(g.Abre(Ruta("m.trk"), FQ_READ | FQ_TEXT, &err));
  bool solo = false;
  EXPECT_FALSE(r.Lee_TRK(g, err, &parar, solo));
  EXPECT_LT(r.NumPuntos(), 2);
}

}  // namespace test_track_trk

namespace test_track_trk {

TEST_F(TrkTest, HeaderLinesReadIntoTheirFields) {
  TTrackPrueba t;
  t.thickness = 7;
  t.line_type = 3;
  TStringErr err(eReported);
  ASSERT_TRUE(LeeTexto(t,
                       "C  255 0 0\r\n"
                       "V  -2.5 3.5 12 2000 5 100 1234.5 9.5 1\r\n"
                       "m  70.5,30,1,45.5,runs, often\r\n"
                       "L  -01:30\r\n"
                       "N  Ana\r\n"
                       "N  \r\n",
                       err));
  EXPECT_EQ(t.colour, TColorIG(255, 0, 0));
  EXPECT_EQ(t.thickness, 7);
  EXPECT_EQ(t.line_type, 3);
  EXPECT_FLOAT_EQ(t.min_vario_typed, -2.5f);
  EXPECT_FLOAT_EQ(t.max_vario_typed, 3.5f);
  EXPECT_EQ(t.flight_number, 12);
  EXPECT_EQ(t.max_altitude_typed, 2000);
  EXPECT_EQ(t.header_value_a, 5);
  EXPECT_EQ(t.min_altitude_typed, 100);
  EXPECT_FLOAT_EQ(t.linear_distance_typed, 1234.5f);
  EXPECT_FLOAT_EQ(t.energy_typed, 9.5f);
  EXPECT_TRUE(t.header_bool);
  EXPECT_DOUBLE_EQ(t.mass, 70.5);
  EXPECT_EQ(t.age, 30);
  EXPECT_EQ(t.sex, 1);
  EXPECT_DOUBLE_EQ(t.vo2max, 45.5);
  EXPECT_STREQ(t.profile_description.c_str(), "runs");  // cut at the comma
  EXPECT_TRUE(t.utc_offset_set);
  EXPECT_EQ(t.utc_offset.segs, -5400);
  EXPECT_STREQ(t.pilot_name.c_str(), "Ana");  // a key with no value changes nothing
}

}  // namespace test_track_trk
