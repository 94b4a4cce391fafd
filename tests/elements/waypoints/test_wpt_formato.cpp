// The program's own waypoint file: the texts of its lines, the exact bytes
// the writer produces, what the reader makes of them and of hostile input,
// and that a failed save leaves the file on disk as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "elements/folders/contenedor/contenedor.h"
#include "elements/waypoints/balizas.h"
#include "foundation/drawing/fontig.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/monitor.h"
#include "foundation/text/stringerr.h"
#include "model/config/config.h"

namespace {

namespace fs = std::filesystem;

// A label font of the waypoint's own, as a t line carries it.
void PonFuente(TBaliza& b, const char* face, int height, int italic, int pitchFamily, int weight) {
  b.fuente = std::make_unique<TFontIG>();
  SetLogFontFace(b.fuente->lf, face);
  b.fuente->lf.lfHeight = height;
  b.fuente->lf.lfItalic = uint8_t(italic);
  b.fuente->lf.lfPitchAndFamily = uint8_t(pitchFamily);
  b.fuente->lf.lfWeight = weight;
}

std::string Lee(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

void Escribe(const fs::path& p, const std::string& text) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f << text;
}

class WptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("wpt_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
    config_->Init();
  }
  void TearDown() override {
    TFicheroQOR::PruebaFalloSafeSave = nullptr;
    Config = nullptr;
    config_.reset();
    fs::remove_all(dir_);
  }

  TStringNomFitx Ruta(const char* name) const { return TStringNomFitx((dir_ / name).string().c_str()); }

  static TBaliza& Nueva(TBalizas& l, const char* name, double lat, double lon) {
    auto* b = new TBaliza(nullptr);
    b->SetShortName(name);
    TPuntoGrados g(lon, lat);
    b->coord = g;
    b->coord.SetAltura(-9999.0f);
    l.Anyade(*b, -1, false);
    return *b;
  }

  // Writes the list and returns the file's bytes.
  std::string Guarda(TBalizas& l, const char* name = "out.wpt") {
    TStringErr err(eReported);
    EXPECT_TRUE(l.Guarda_WPT(Ruta(name), err, nullptr)) << err.c_str();
    return Lee(dir_ / name);
  }

  bool LeeTexto(TBalizas& l, const std::string& text, TStringErr& err, bool extentOnly = false) {
    Escribe(dir_ / "in.wpt", text);
    return l.Lee_WPT(Ruta("in.wpt"), err, nullptr, extentOnly);
  }

  fs::path dir_;
  std::unique_ptr<TConfig> config_;
};

// ---- Texts of the lines ----

TEST(WptTextos, NamesArePaddedToSixBytesAndReadBackWithBlanks) {
  struct Caso {
    const char* nombre;
    const char* escrito;
    const char* leido;
  } casos[] = {
      {"AB", "AB____", "AB"},
      {"Hut_12", "Hut_12", "Hut 12"},
      {"Hut_2", "Hut_2_", "Hut 2"},
      {"North Hut", "North_Hut", "North Hut"},
      {"", "______", ""},
      {"a,b%", "a%2Cb%25__", "a,b%"},
      {"x\r\ny", "x%0D%0Ay__", "x\r\ny"},
      {"tab\there", "tab_here", "tab here"},
  };
  for (const Caso& c : casos) {
    const DString w = wpt::Nombre_Graba(c.nombre);
    EXPECT_STREQ(w.c_str(), c.escrito) << c.nombre;
    EXPECT_STREQ(wpt::Nombre_Lee(w.c_str()).c_str(), c.leido) << c.nombre;
  }
  EXPECT_STREQ(wpt::Nombre_Lee("VOID").c_str(), "");
}

TEST(WptTextos, TimesAreUtcTextsAndOldDatesMeanNoTime) {
  EXPECT_STREQ(wpt::Tiempo_Graba(0.0).c_str(), "27-MAR-62 00:00:00");
  const double t = 1685974029.0;  // 2023-06-05 14:07:09 UTC
  EXPECT_STREQ(wpt::Tiempo_Graba(t).c_str(), "05-JUN-2023 14:07:09");
  EXPECT_STREQ(wpt::Tiempo_Graba(t + 0.9).c_str(), "05-JUN-2023 14:07:09");
  EXPECT_DOUBLE_EQ(wpt::Tiempo_Lee("05-JUN-2023", "14:07:09"), t);
  EXPECT_DOUBLE_EQ(wpt::Tiempo_Lee("05-jun-23", "14:07:09.5"), t + 0.5);
  EXPECT_DOUBLE_EQ(wpt::Tiempo_Lee("27-MAR-62", "00:00:00"), 0.0);
  EXPECT_DOUBLE_EQ(wpt::Tiempo_Lee("01-JAN-99", "00:00:00"), 915148800.0);
  EXPECT_DOUBLE_EQ(wpt::Tiempo_Lee("01-JAN-1970", "- 00:00:01"), 1.0);
  EXPECT_DOUBLE_EQ(wpt::Tiempo_Lee("01-JAN-1970", "00:00:00"), 0.0);
  for (const char* malo : {"", "xx-JUN-2023", "05-XYZ-2023", "05-JUN", "99-JUN-2023"})
    EXPECT_DOUBLE_EQ(wpt::Tiempo_Lee(malo, "14:07:09"), 0.0) << malo;
  EXPECT_DOUBLE_EQ(wpt::Tiempo_Lee("05-JUN-2023", "14-07-09"), 0.0);
}

TEST(WptTextos, OneDecimalRoundsHalfAwayFromZeroAndZeroIsBare) {
  const std::pair<double, const char*> casos[] = {
      {2.25, "2.3"}, {-2.25, "-2.3"}, {0.04, "0"}, {-0.04, "0"}, {5.0, "5.0"}, {HUGE_VAL, "0"}, {NAN, "0"}};
  for (const auto& [v, s] : casos) EXPECT_STREQ(wpt::Real1(v).c_str(), s) << v;
}

TEST(WptTextos, WordsOfAWLineKeepTheTwentiethWordAsWritten) {
  VectorS<DString> w(20, 10);
  wpt::Palabras_W("W  a\t\tb   c", w);
  ASSERT_EQ(w.Numero(), 4);
  EXPECT_STREQ(w[1].c_str(), "a");
  std::string line = "W";
  for (int i = 1; i < 19; ++i) line += " x" + std::to_string(i);
  line += " tail  with\tgaps ";
  wpt::Palabras_W(line.c_str(), w);
  ASSERT_EQ(w.Numero(), 20);
  EXPECT_STREQ(w[19].c_str(), "tail  with\tgaps ");
}

TEST(WptTextos, PresentationLineRoundTripsAndGuardsItsSeparators) {
  TPresentacionWPT p;
  p.modo = (p.modo & ~(0xFFu << 8)) | (45u << 8);  // 90 degrees
  p.modo |= 3u << 16;                               // label on the left
  p.modo |= 5u << 24;                               // 50 km/h
  p.escalaVisible = 1234.56f;
  p.radio = 12.25f;
  p.url = "http://x.org/a,b\"c";
  const DString w = wpt::Linea_w(p, "Flag");
  EXPECT_STREQ(w.c_str(), "w Flag,3,1234.6,16317688,248,1,39,http://x.org/a%2Cb%22c,12.3,0,90,50,3");
  TPresentacionWPT q;
  DString sym;
  bool has = false;
  wpt::Lee_w(w.c_str() + 2, q, sym, has);
  EXPECT_TRUE(has);
  EXPECT_STREQ(sym.c_str(), "Flag");
  EXPECT_EQ(q.Direccion(), 45);
  EXPECT_EQ(q.PosTexto(), 3);
  EXPECT_EQ(q.Velocidad(), 5);
  EXPECT_FLOAT_EQ(q.escalaVisible, 1234.0f);  // the fraction is lost
  EXPECT_NEAR(q.radio, 12.3f, 1e-5);
  EXPECT_STREQ(q.url.c_str(), "http://x.org/a%2Cb%22c");
  // Plain defaults with the label background of the setting: no w line.
  TPresentacionWPT d;
  d.modo &= ~(3u << 22);
  d.colorFondo = TColorIG(0x00FFFFFFu);
  d.colorTexto = TColorIG(0x000000FFu);
  EXPECT_TRUE(d.Diferente() == false);
}

TEST(WptTextos, FontLineReadsItsFieldsAndCutsLongFaceNames) {
  TFuenteWPT f;
  f.cara = "Arial";
  f.alto = -13;
  f.peso = 700;
  f.pitchFamilia = 34;
  EXPECT_STREQ(wpt::Linea_t(f).c_str(), "t \"Arial\",-13,0,0,34, 700");
  TFuenteWPT g;
  ASSERT_TRUE(wpt::Lee_t("t \"Arial\",-13,0,0,34, 700", g));
  EXPECT_STREQ(g.cara.c_str(), "Arial");
  EXPECT_EQ(g.alto, -13);
  EXPECT_EQ(g.peso, 700);
  EXPECT_FALSE(wpt::Lee_t("t \"Arial\",1,2,3", g));
  ASSERT_TRUE(wpt::Lee_t("t \"ÀÀÀÀÀÀÀÀÀÀÀÀÀÀÀÀÀÀ\",1,0,0,0", g));  // 36 bytes
  EXPECT_EQ(g.cara.strlen(), 30);                                    // never half a character
}

// ---- Whole files ----

TEST_F(WptTest, GeographicFileHasEveryLineKindByteForByte) {
  Config->Sistema_Guardar = 1;
  TBalizas l(nullptr, tbNormal);
  l.CreateContenedor(&l);
  l.Contenedor()->Anyade_Archivo(Ruta("notes.txt"), nullptr, eFitxContNormal);
  TBaliza& a = Nueva(l, "AB", 41.375, 2.15);
  a.coord.SetAltura(-1500.0f);
  TBaliza& b = Nueva(l, "North Hut", -33.5, -70.25);
  b.coord.SetAltura(812.5f);
  b.tiempo.segs = 1685974029.0;
  b.SetDescription("cold, windy 100%");
  b.SetNomSimbolo("Flag");
  PonFuente(b, "Arial", -13, 0, 34, 700);
  b.CreateContenedor(&b);
  b.contenedor->Anyade_Archivo(Ruta("photo.jpg"), nullptr, eFitxContNormal);
  b.contenedor->extensionesGPX.Anyade(DString("<gpxx:Depth>4.5</gpxx:Depth>"), -1);
  l.elementoAsociado = new TElementoGPS(togTrack, nullptr);
  l.elementoAsociado->nom = "/tracks/day1.trk";

  const std::string bytes = Guarda(l);
  const std::string dflt = "0,-1.0,16317688,248,1,39,,0,0,-1,0,3";  // defaults: background mode 3
  const std::string esperado =
      "\xEF\xBB\xBF"
      "B  UTF-8\r\n"
      "G  WGS 84\r\n"
      "U  1\r\n"
      "z  -70.250000,-33.500000,2.150000,41.375000\r\n"
      "D  /tracks/day1.trk\r\n"
      "a notes.txt,0\r\n"
      "W  AB____ A 41.37500005\xC2\xBAN 2.15000007\xC2\xBA"
      "E 27-MAR-62 00:00:00 -9999.000000 \r\n"
      "w ," + dflt + "\r\n"
      "W  North_Hut A 33.50000001\xC2\xBAS 70.25000000\xC2\xBAW 05-JUN-2023 14:07:09 812.500000 "
      "cold%2C windy 100%25\r\n"
      "w Flag," + dflt + "\r\n"
      "t \"Arial\",-13,0,0,34, 700\r\n"
      "a photo.jpg,0\r\n"
      "e\r\n<gpxx:Depth>4.5</gpxx:Depth>\r\nee\r\n"
      "\r\n\r\n";
  EXPECT_EQ(bytes, esperado);
  EXPECT_FALSE(l.Modificado(false));
  TBalizas r(nullptr, tbNormal);
  TStringErr err(eReported);
  ASSERT_TRUE(r.Lee_WPT(Ruta("out.wpt"), err, nullptr, false)) << err.c_str();
  ASSERT_EQ(r.Numero(), 2);
  EXPECT_FLOAT_EQ(r[0].coord.GetAltura(), -9999.0f);  // -1500 m is no altitude
  EXPECT_DOUBLE_EQ(r[0].tiempo.segs, 0.0);            // and 1962 no time
  EXPECT_STREQ(r[0].GetShortName(), "AB");
  EXPECT_STREQ(r[1].GetDescription(), "cold, windy 100%");
  ASSERT_TRUE(r.Contenedor());
  EXPECT_EQ(r.Contenedor()->Numero(), 1);
  ASSERT_TRUE(r[1].contenedor);
  EXPECT_EQ(r[1].contenedor->extensionesGPX.Numero(), 1);
  EXPECT_STREQ(l.nom.c_str(), Ruta("out.wpt").c_str());
}

TEST_F(WptTest, UtmFileHasNoULineAndZoneTexts) {
  Config->Sistema_Guardar = 0;
  TBalizas l(nullptr, tbNormal);
  Nueva(l, "wpt001", 41.375, 2.15);
  Nueva(l, "south", -33.5, -70.25);
  l.sinAdjuntosWPT = true;  // W lines alone
  const std::string bytes = Guarda(l);
  EXPECT_EQ(bytes,
            "\xEF\xBB\xBF"
            "B  UTF-8\r\nG  WGS 84\r\n"
            "z  -70.250000,-33.500000,2.150000,41.375000\r\n"
            "W  wpt001 31T 428920.1 4580735.5 27-MAR-62 00:00:00 -9999.000000 \r\n"
            // Southern northings carry another 10 000 000 m in these files.
            "W  south_ 19H 383889.7 16292581.6 27-MAR-62 00:00:00 -9999.000000 \r\n"
            "\r\n\r\n");
  TBalizas r(nullptr, tbNormal);
  TStringErr err(eReported);
  ASSERT_TRUE(r.Lee_WPT(Ruta("out.wpt"), err, nullptr, false)) << err.c_str();
  ASSERT_EQ(r.Numero(), 2);
  EXPECT_NEAR(r[1].coord.Get_y(), -33.5, 1e-5);
  EXPECT_NEAR(r[1].coord.Get_x(), -70.25, 1e-5);
}

TEST_F(WptTest, SystemWithoutPositionTextIsSavedGeographic) {
  Config->Sistema_Guardar = 5;  // no position text exists for it
  TBalizas l(nullptr, tbNormal);
  Nueva(l, "p", 41.375, 2.15);
  const std::string bytes = Guarda(l);
  EXPECT_NE(bytes.find("\r\nU  1\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("W  p_____ A 41.37500005"), std::string::npos);
  TBalizas r(nullptr, tbNormal);
  TStringErr err(eReported);
  ASSERT_TRUE(r.Lee_WPT(Ruta("out.wpt"), err, nullptr, false)) << err.c_str();
  EXPECT_EQ(r.Numero(), 1);
}

TEST_F(WptTest, ReadWriteReadKeepsEveryWaypoint) {
  Config->Sistema_Guardar = 1;
  TBalizas l(nullptr, tbNormal);
  TBaliza& a = Nueva(l, "Hut_2", 46.5, 7.25);
  a.tiempo.segs = 1700000000.0;
  a.coord.SetAltura(2100.25f);
  a.SetDescription("a, b\r\nc d %");
  a.SetNomSimbolo("Summit");
  a.SetRadioProximidad(40.0f);
  a.modo.SetDireccion(10);
  a.SetURL("http://x.org/hut");
  TBaliza& b = Nueva(l, "", -10.0, -20.0);
  PonFuente(b, "Sans", 12, 1, 0, 400);
  b.CreateContenedor(&b);
  b.contenedor->Anyade_Archivo(Ruta("pics/a,b.jpg"), nullptr, eFitxContNormal);
  b.contenedor->Anyade_Archivo(TStringNomFitx("/elsewhere/c.mp3"), nullptr, eFitxContNormal);
  const std::string first = Guarda(l, "a.wpt");

  TBalizas r(nullptr, tbNormal);
  TStringErr err(eReported);
  ASSERT_TRUE(r.Lee_WPT(Ruta("a.wpt"), err, nullptr, false)) << err.c_str();
  ASSERT_EQ(r.Numero(), 2);
  EXPECT_STREQ(r[0].GetShortName(), "Hut 2");  // "_" reads as a blank
  EXPECT_STREQ(r[0].GetDescription(), "a, b\r\nc d %");
  EXPECT_STREQ(r[0].GetNomSimbolo(), "Summit");
  EXPECT_DOUBLE_EQ(r[0].tiempo.segs, 1700000000.0);
  EXPECT_FLOAT_EQ(r[0].coord.GetAltura(), 2100.25f);
  EXPECT_FLOAT_EQ(r[0].GetRadioProximidad(), 40.0f);
  EXPECT_EQ(r[0].modo.Direccion(), 10);
  EXPECT_STREQ(r[0].GetURL(), "http://x.org/hut");
  EXPECT_STREQ(r[1].GetShortName(), "");
  ASSERT_TRUE(r[1].fuente);
  EXPECT_STREQ(LogFontFace(r[1].fuente->lf).c_str(), "Sans");
  EXPECT_EQ(r[1].fuente->lf.lfItalic, 1);
  EXPECT_EQ(r[1].fuente->lf.lfWeight, 400);
  ASSERT_TRUE(r[1].contenedor);
  ASSERT_EQ(r[1].contenedor->Numero(), 2);  // written relative, read back beside the file
  EXPECT_STREQ(r[1].contenedor->fitxers[0].fichero.c_str(), Ruta("pics/a,b.jpg").c_str());
  EXPECT_STREQ(r[1].contenedor->fitxers[1].fichero.c_str(), "/elsewhere/c.mp3");
  EXPECT_NE(first.find("a pics/a,b.jpg,0\r\n"), std::string::npos);
  EXPECT_FALSE(r.Modificado(false));
  // Written again, the file is the same but for the name that lost its "_".
  r[0].SetShortName("Hut_2");
  EXPECT_EQ(Guarda(r, "b.wpt"), first);
}

TEST_F(WptTest, PresentationBeforeTheFirstWaypointReachesEveryWaypoint) {
  TBalizas l(nullptr, tbNormal);
  TStringErr err(eReported);
  ASSERT_TRUE(LeeTexto(l,
                       "G  WGS 84\r\nU  1\r\nw Camp,0,0,0,0,1,7\r\n"
                       "W  one A 10.0ºN 20.0ºE 05-JUN-2023 14:07:09 100 first\r\n"
                       "W  two A 11.0ºN 21.0ºE 05-JUN-2023 14:07:09 100\r\n"
                       "w Bridge\r\n",
                       err))
      << err.c_str();
  ASSERT_EQ(l.Numero(), 2);
  EXPECT_STREQ(l[0].GetNomSimbolo(), "Camp");
  EXPECT_STREQ(l[1].GetNomSimbolo(), "Bridge");
  EXPECT_EQ(l[0].modo.valor & 0xFFu, 7u);
  EXPECT_EQ(l[1].modo.valor & 0xFFu, 7u);
}

TEST_F(WptTest, LatitudeMayComeSecondAndSouthWestAreNegative) {
  TBalizas l(nullptr, tbNormal);
  TStringErr err(eReported);
  ASSERT_TRUE(LeeTexto(l,
                       "U  1\r\nW  p A 2.15ºE 41.375ºN 05-JUN-2023 14:07:09 -9999 \r\n"
                       "W  q A 41.375ºS 2.15ºW 05-JUN-2023 14:07:09 -9999 \r\n",
                       err));
  ASSERT_EQ(l.Numero(), 2);
  EXPECT_NEAR(l[0].coord.Get_y(), 41.375, 1e-6);
  EXPECT_NEAR(l[0].coord.Get_x(), 2.15, 1e-6);
  EXPECT_NEAR(l[1].coord.Get_y(), -41.375, 1e-6);
  EXPECT_NEAR(l[1].coord.Get_x(), -2.15, 1e-6);
}

TEST_F(WptTest, ExtentAloneComesFromTheZLine) {
  const std::string text =
      "G  WGS 84\r\nz  1.000000,2.000000,3.000000,4.000000\r\nD  other.trk\r\n"
      "W  p 31T 430512.3 4581234.7 27-MAR-62 00:00:00 -9999.000000 \r\n";
  TBalizas l(nullptr, tbNormal);
  TStringErr err(eReported);
  ASSERT_TRUE(LeeTexto(l, text, err, true));
  EXPECT_EQ(l.Numero(), 0);
  double w, s, e, n;
  l.rectangulo.Exporta_LatLon84(w, s, e, n);
  EXPECT_NEAR(w, 1.0, 1e-6);
  EXPECT_NEAR(n, 4.0, 1e-6);
  ASSERT_TRUE(LeeTexto(l, text, err, false));  // the whole file; D skipped
  EXPECT_EQ(l.Numero(), 1);
  ASSERT_TRUE(LeeTexto(l, "W  p 31T 430512.3 4581234.7 27-MAR-62 00:00:00 -9999.000000 \r\n", err, true));
  EXPECT_EQ(l.Numero(), 1);  // no z line: the whole file
}

TEST_F(WptTest, HostileLinesFailAloneAndKeepTheRest) {
  const std::string bueno = "W  ok A 10.0ºN 20.0ºE 05-JUN-2023 14:07:09 5 fine\r\n";
  const std::string megalinea = "W  big A 10ºN 20ºE a b 7 " + std::string(1 << 20, 'x') + "\r\n";
  struct Caso {
    const char* nombre;
    std::string linea;
    int quedan;         // waypoints read, the good line included
    bool ok;            // result of the read
    const char* error;  // start of the message, or null
  } casos[] = {
      {"seven words", "W  a b A 10ºN 20ºE x\r\n", 1, false, "Error in WPT file, in this line: W  a b"},
      {"trailing percent", "W  p% A 10ºN 20ºE a b 7 desc%\r\n", 2, true, nullptr},
      {"short z line", "z  1,2,3\r\n", 1, true, nullptr},
      {"e without ee", "e\r\n<x>\r\n", 1, false, "Error reading gpx extension:"},
      {"NUL byte", std::string("W  n\0ul A 10ºN 20ºE a b 7 d\r\n", 28), 2, true, nullptr},
      {"bad UTF-8", "W  \xC3\x28\xFF A 10ºN 20ºE a b 7 \xE2\x82\r\n", 2, true, nullptr},
      {"nan position", "W  n A nanºN 20ºE a b 7 d\r\n", 1, false, nullptr},
      {"nan altitude", "W  n A 10ºN 20ºE a b nan d\r\n", 2, true, nullptr},
      {"latitude off the globe", "W  n A 100ºN 20ºE a b 7 d\r\n", 1, false, nullptr},
      {"short m line", "m,a,b,A\r\n", 1, false, "Error in WPT file"},
      {"one megabyte line", megalinea, 2, true, nullptr},
      {"unknown kinds", "Q  what\r\nee\r\nB  KLINGON\r\nG  Nowhere\r\n", 1, true, nullptr},
  };
  for (const Caso& c : casos) {
    TBalizas l(nullptr, tbNormal);
    TStringErr err(eReported);
    const bool ok = LeeTexto(l, "U  1\r\n" + bueno + c.linea, err);
    EXPECT_EQ(ok, c.ok) << c.nombre;
    EXPECT_EQ(l.Numero(), c.quedan) << c.nombre;
    if (c.error) {
      EXPECT_EQ(std::string(err.c_str()).rfind(c.error, 0), 0u) << c.nombre << ": " << err.c_str();
    }
    for (int i = 0; i < l.Numero(); ++i) {
      EXPECT_TRUE(std::isfinite(l[i].coord.Get_y())) << c.nombre;
      EXPECT_TRUE(std::isfinite(l[i].coord.GetAltura())) << c.nombre;
    }
  }
}

TEST_F(WptTest, FsFormReadsOnlyUtmAndAppends) {
  TBalizas l(nullptr, tbNormal);
  Nueva(l, "kept", 1.0, 1.0);
  TStringErr err(eReported);
  Escribe(dir_ / "fs.wpt", "$FormatUTM\r\nA 31T 430512.3 4581234.7 \"x y\"\r\nshort line\r\nB 31T 1 2 3 4 5\r\n");
  TFicheroQOR f;
  ASSERT_TRUE(f.Abre(Ruta("fs.wpt"), FQ_READ | FQ_TEXT, &err));
  ASSERT_TRUE(l.Lee_WPT(f, err, nullptr, false)) << err.c_str();
  ASSERT_EQ(l.Numero(), 3);
  EXPECT_STREQ(l[1].GetShortName(), "A");
  EXPECT_STREQ(l[1].GetNomSimbolo(), "Waypoint");
  EXPECT_NEAR(l[1].coord.Get_y(), 41.38, 0.01);
  EXPECT_TRUE(l.Modificado(false));

  TBalizas m(nullptr, tbNormal);
  EXPECT_FALSE(LeeTexto(m, "$FormatLL\r\nA 1 2 3 4\r\n", err));
  EXPECT_STREQ(err.c_str(), "Vornalis can only read fs-WPT files in $FormatUTM");
  EXPECT_EQ(m.Numero(), 0);
}

TEST_F(WptTest, PlotterLineReadsItsFields) {
  TBalizas l(nullptr, tbNormal);
  TStringErr err(eReported);
  ASSERT_TRUE(LeeTexto(l, "U  1\r\nm,VOID,a%2Cb,A,10ºN,20ºE,55.5,Pin,2,300,0,0,1,3\r\n", err)) << err.c_str();
  ASSERT_EQ(l.Numero(), 1);
  EXPECT_STREQ(l[0].GetShortName(), "");
  EXPECT_STREQ(l[0].GetDescription(), "a,b");
  EXPECT_STREQ(l[0].GetNomSimbolo(), "Pin");
  EXPECT_EQ(l[0].modo.PosicionTexto(), 2);
  EXPECT_FLOAT_EQ(l[0].coord.GetAltura(), 55.5f);
  DString m;
  l[0].Grava_Linea_m(m, EProyeccion(1), -1);
  EXPECT_STREQ(m.c_str(), "m,,a%2Cb,A,10.00000007ºN,19.99999998ºE,55.5,Pin,2,300.0,0,0,1,3\r\n");
}

TEST_F(WptTest, PlotterEditionWritesOneMLinePerWaypointAndReadsItBack) {
  const TEntornoIdiomaGPS saved = TIdiomaDefGPS::Entorno();
  TEntornoIdiomaGPS plotter = saved;
  plotter.EdicionPlotter = [] { return true; };
  TIdiomaDefGPS::SetEntorno(plotter);
  TBalizas l(nullptr, tbNormal);
  TBaliza& a = Nueva(l, "Buoy, red", 10.0, 20.0);
  a.coord.SetAltura(-3.25f);
  a.SetNomSimbolo("Buoy");
  const std::string bytes = Guarda(l);
  TIdiomaDefGPS::SetEntorno(saved);
  EXPECT_NE(bytes.find("\r\nm,Buoy%2C red,,A,10.00000007ºN,19.99999998ºE,-3.3,Buoy,0,-1.0,16317688,248,1,39\r\n"
                       "\r\n\r\n"),
            std::string::npos)
      << bytes;
  TBalizas r(nullptr, tbNormal);
  TStringErr err(eReported);
  ASSERT_TRUE(r.Lee_WPT(Ruta("out.wpt"), err, nullptr, false)) << err.c_str();
  ASSERT_EQ(r.Numero(), 1);
  EXPECT_STREQ(r[0].GetShortName(), "Buoy, red");
  EXPECT_STREQ(r[0].GetNomSimbolo(), "Buoy");
}

TEST_F(WptTest, MonitorStopEndsReadingAndWriting) {
  TBalizas l(nullptr, tbNormal);
  for (int i = 0; i < 5; ++i) Nueva(l, "p", 10.0 + i, 20.0);
  TMonitorProc stopped;  // a stop from the enclosing task outlives Start
  stopped.Cancelar();
  TMonitorProc mon;
  mon.parent = &stopped;
  TStringErr err(eReported);
  EXPECT_FALSE(l.Guarda_WPT(Ruta("stop.wpt"), err, &mon));
  EXPECT_FALSE(fs::exists(dir_ / "stop.wpt"));  // nothing half-written replaces anything
  Guarda(l, "full.wpt");
  TBalizas r(nullptr, tbNormal);
  EXPECT_FALSE(r.Lee_WPT(Ruta("full.wpt"), err, &mon, false));
}

TEST_F(WptTest, FailedSaveLeavesTheTargetAsItWas) {
  TBalizas l(nullptr, tbNormal);
  Nueva(l, "new", 10.0, 20.0);
  l.SetBitModificado(true);
  Escribe(dir_ / "old.wpt", "old contents");
  TStringErr err(eReported);
  for (int step : {1, 2}) {
    static int falla;
    falla = step;
    TFicheroQOR::PruebaFalloSafeSave = [](int s) { return s == falla; };
    EXPECT_FALSE(l.Guarda_WPT(Ruta("old.wpt"), err, nullptr)) << step;
    EXPECT_EQ(Lee(dir_ / "old.wpt"), "old contents") << step;
    EXPECT_TRUE(l.Modificado(false)) << step;
  }
  TFicheroQOR::PruebaFalloSafeSave = nullptr;
  EXPECT_FALSE(l.Guarda_WPT(Ruta("no/such/folder/x.wpt"), err, nullptr));
  EXPECT_FALSE(err.IsEmpty());
  EXPECT_TRUE(l.nom.IsEmpty());
}

TEST_F(WptTest, DiskFullHalfwayReturnsFalseAndKeepsTheOldFile) {
  TBalizas l(nullptr, tbNormal);
  for (int i = 0; i < 400; ++i) Nueva(l, "a rather long waypoint name", 10.0, 20.0);
  Escribe(dir_ / "old.wpt", "old contents");
  TStringErr err(eReported);
  // The file size limit makes the writes fail past 4 KB, as a full disk does.
  struct rlimit antes{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &antes), 0);
  const auto senyal = signal(SIGXFSZ, SIG_IGN);
  struct rlimit limite = antes;
  limite.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
  const bool ok = l.Guarda_WPT(Ruta("old.wpt"), err, nullptr);
  setrlimit(RLIMIT_FSIZE, &antes);
  signal(SIGXFSZ, senyal);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(err.IsEmpty());
  EXPECT_EQ(Lee(dir_ / "old.wpt"), "old contents");
  EXPECT_FALSE(fs::exists(dir_ / "old.wpt.$$$"));
  EXPECT_TRUE(l.nom.IsEmpty());
}

}  // namespace
