#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/files/nom_fitx.h"
#include "foundation/text/markup/xmlgestor.h"
#include "foundation/text/markup/xmlitem.h"
#include "foundation/text/stringerr.h"
#include "model/commands/workspaces/perfil.h"
#include "tests/temp_folder.h"

namespace {

class PerfilTest : public ::testing::Test {
 protected:
  TempFolder dir;

  std::string Path(const char* name) const { return dir / name; }
  void Write(const char* name, const std::string& text) const { std::ofstream(dir / name, std::ios::binary) << text; }
  // An existing file of the folder, so that saving keeps its entry.
  std::string Touch(const char* name) const {
    Write(name, "x");
    return Path(name);
  }
  static std::vector<std::string> Names(const TListaFitxPerfil& l) {
    std::vector<std::string> v;
    for (int i = 0; i < l.Numero(); ++i) v.emplace_back(l[i].c_str());
    return v;
  }
};

TEST_F(PerfilTest, MapFlagsAreWrittenOnlyWhenTheyDifferFromTheDefaults) {
  TPerfil p;
  auto* hidden = new TFitxPerfil("/maps/hidden.rmap");
  hidden->Visible = false;
  hidden->Transp = 40;
  p.Mapas.Anyade(hidden);
  p.Mapas.Anyade(new TFitxPerfil("/maps/shown.rmap"));
  TStringErr err;
  ASSERT_TRUE(p.Graba_XCJT(TStringNomFitx(Path("w.xcjt").c_str()), err)) << err.c_str();

  TItemXML root;
  TGestorXML xml;
  ASSERT_TRUE(xml.Lee(TStringNomFitx(Path("w.xcjt").c_str()), root, err, nullptr));
  EXPECT_STREQ(root.nombre.c_str(), "XCJT");
  EXPECT_STREQ(root["version"].c_str(), "10");
  TItemXML* maps = root.Busca_Item("maps", false);
  ASSERT_TRUE(maps && maps->Numero() == 2);
  struct {
    const char* name;
    const char* visible;
    const char* transp;
    int children;
  } const expected[] = {{"/maps/hidden.rmap", "0", "40", 3}, {"/maps/shown.rmap", "", "", 1}};
  for (int i = 0; i < 2; ++i) {
    TItemXML& f = (*maps)[i];
    EXPECT_STREQ(f.nombre.c_str(), "file");
    EXPECT_STREQ(f["name"].c_str(), expected[i].name);
    EXPECT_STREQ(f["visible"].c_str(), expected[i].visible);
    EXPECT_STREQ(f["transp"].c_str(), expected[i].transp);
    EXPECT_EQ(f.Numero(), expected[i].children);
  }
  // Empty lists and no logbook give no element at all.
  for (const char* none : {"dems", "trks", "wpts", "rtes", "cjts", "photos", "logbook"})
    EXPECT_EQ(root.Busca_Item(none, false), nullptr) << none;
}

// Text workspaces of each version carry only the rows of that version.
TEST_F(PerfilTest, TextWorkspaceReadsTheRowsOfItsVersion) {
  const std::string head = "VOID\r\n1\r\ntrk.gpx\r\n1\r\ndem.hgt\r\n";
  const std::string view = "430000\r\n4580000\r\n31T\r\n440000\r\n4590000\r\n31T\r\n";
  struct Case {
    const char* label;
    std::string text;
    bool vista;
    std::vector<std::string> maps, rutas, balizas, fotos, conjuntos;
    std::string libro;
    int modo3D;
  } const cases[] = {
      {"no version line", "legacy.rmap\r\n1\r\ntrk.gpx\r\n1\r\ndem.hgt\r\n", false, {"legacy.rmap"}, {}, {}, {}, {}, "", 0},
      {"version 3", head + "3\r\n" + view + "1\r\nr.rte\r\n2\r\nm1.rmap\r\nm2.rmap\r\n", true,
       {"m1.rmap", "m2.rmap"}, {"r.rte"}, {}, {}, {}, "", 0},
      {"version 5: one waypoint line",
       head + "5\r\n" + view + "0\r\n1\r\nm.rmap\r\nVOID\r\nVOID\r\nw.wpt\r\nVOID\r\n", true, {"m.rmap"}, {}, {"w.wpt"},
       {}, {}, "", 0},
      {"version 10", head + "10\r\n" + view +
                         "0\r\n1\r\nm.rmap\r\nVOID\r\nVOID\r\n2\r\na.wpt\r\nb.wpt\r\nVOID\r\n1\r\nf.jpg\r\nlog.db\r\n"
                         "1\r\n12.500\r\n-3.000\r\n430000\r\n4580000\r\n31T\r\n1500.000\r\n431000\r\n4581000\r\n31T\r\n"
                         "800.000\r\n1\r\nset.cjts\r\n",
       true, {"m.rmap"}, {}, {"a.wpt", "b.wpt"}, {"f.jpg"}, {"set.cjts"}, "log.db", 1},
      {"bad 3D points drop the 3D mode", head + "9\r\n" + view +
                         "0\r\n0\r\nVOID\r\nVOID\r\n0\r\nVOID\r\n0\r\nVOID\r\n1\r\n1\r\n2\r\nxx\r\nyy\r\n99Z\r\n0\r\n"
                         "xx\r\nyy\r\n99Z\r\n0\r\n",
       true, {}, {}, {}, {}, {}, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Write("w.cjt", "\xEF\xBB\xBF" + c.text);
    TPerfil p;
    TStringErr err;
    ASSERT_TRUE(p.Abre(TStringNomFitx(Path("w.cjt").c_str()), err)) << err.c_str();
    EXPECT_EQ(Names(p.Tracks), std::vector<std::string>{"trk.gpx"});
    EXPECT_EQ(Names(p.Relieves), std::vector<std::string>{"dem.hgt"});
    EXPECT_EQ(Names(p.Mapas), c.maps);
    EXPECT_EQ(Names(p.Rutas), c.rutas);
    EXPECT_EQ(Names(p.Balizas), c.balizas);
    EXPECT_EQ(Names(p.Fotos), c.fotos);
    EXPECT_EQ(Names(p.Conjuntos), c.conjuntos);
    EXPECT_STREQ(p.LibroVuelos.c_str(), c.libro.c_str());
    EXPECT_EQ(p.HayVista, c.vista);
    EXPECT_EQ(p.Vista.lleno, c.vista);
    EXPECT_EQ(p.Modo3D, c.modo3D);
    if (c.modo3D) {
      EXPECT_FLOAT_EQ(p.AnguloX, 12.5f);
      EXPECT_FLOAT_EQ(p.AnguloZ, -3.0f);
      EXPECT_FLOAT_EQ(p.Ojo.GetAltura(), 1500.0f);
      EXPECT_FLOAT_EQ(p.Centro.GetAltura(), 800.0f);
      EXPECT_TRUE(p.Ojo.Rellenado());
    }
  }
}

TEST_F(PerfilTest, TextWorkspaceOfALaterVersionIsRefused) {
  Write("w.prf", "VOID\r\n0\r\n0\r\n11\r\n");
  TPerfil p;
  TStringErr err;
  EXPECT_FALSE(p.Abre(TStringNomFitx(Path("w.prf").c_str()), err));
  EXPECT_FALSE(err.IsEmpty());
}

TEST_F(PerfilTest, FormatIsChosenByExtension) {
  Write("w.gpx", "<gpx/>");
  Write("w.txt", "x");
  struct {
    const char* name;
    bool abreTexto, grabaTexto;
  } const cases[] = {{"w.gpx", false, false}, {"w.txt", false, true}, {"w.abc", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TStringNomFitx path(Path(c.name).c_str());
    TPerfil p;
    TStringErr err;
    EXPECT_FALSE(p.Abre(path, err));
    EXPECT_EQ(!err.IsEmpty(), c.abreTexto);
    if (c.abreTexto) {
      EXPECT_STREQ(err.c_str(), ("Unknown file format: " + Path(c.name)).c_str());
    }
    TStringErr err2;
    EXPECT_FALSE(p.GravateComo(path, err2));
    EXPECT_EQ(!err2.IsEmpty(), c.grabaTexto);
  }
}

// A workspace inside its folder: saved relative, read back absolute.
TEST_F(PerfilTest, XcjtSaveOpenSaveGivesTheSameFile) {
  TPerfil p;
  for (const char* m : {"b.rmap", "a.rmap", "c.rmap"}) p.Mapas.Anyade(new TFitxPerfil(Touch(m).c_str()));
  p.Mapas[1].Visible = false;
  p.Mapas[2].Transp = 25;
  p.Mapas.Anyade(new TFitxPerfil("http://tiles.example/x"));
  p.Tracks.Anyade(new TFitxPerfil(Touch("t.gpx").c_str()));
  p.Tracks.Anyade(new TFitxPerfil(Path("missing.gpx").c_str()));
  p.Balizas.Anyade(new TFitxPerfil(Touch("w.wpt").c_str()));
  p.Fotos.Anyade(new TFitxPerfil("/photos/p.jpg"));
  p.LibroVuelos = TStringNomFitx("/logs/book.db");
  p.Vista = TRectCoord(TPuntoCoord(), TPuntoCoord());
  TPuntoCoord sw, ne;
  sw.Set_x(2.25);
  sw.Set_y(41.5);
  ne.Set_x(2.75);
  ne.Set_y(41.875);
  p.Vista = TRectCoord(sw, ne);
  p.Modo3D = 1;
  p.AnguloX = 30;
  p.Ojo = sw;
  p.Ojo.SetAltura(1200);
  p.Centro = ne;

  for (const char* ext : {"xcjt", "cjt"}) {
    SCOPED_TRACE(ext);
    const TStringNomFitx first(((dir / "one.") + ext).c_str()), second(((dir / "two.") + ext).c_str());
    TStringErr err;
    TPerfil copia;
    {
      TPerfil q;
      for (int i = 0; i < p.Mapas.Numero(); ++i) q.Mapas.Anyade(new TFitxPerfil(p.Mapas[i]));
      q.Tracks.Anyade(new TFitxPerfil(p.Tracks[0]));
      q.Tracks.Anyade(new TFitxPerfil(p.Tracks[1]));
      q.Balizas.Anyade(new TFitxPerfil(p.Balizas[0]));
      q.Fotos.Anyade(new TFitxPerfil(p.Fotos[0]));
      q.LibroVuelos = p.LibroVuelos;
      q.Vista = p.Vista;
      q.Modo3D = p.Modo3D;
      q.AnguloX = p.AnguloX;
      q.Ojo = p.Ojo;
      q.Centro = p.Centro;
      ASSERT_TRUE(q.GravateComo(first, err)) << err.c_str();
    }
    ASSERT_TRUE(copia.Abre(first, err)) << err.c_str();
    EXPECT_EQ(Names(copia.Mapas),
              (std::vector<std::string>{Path("b.rmap"), Path("a.rmap"), Path("c.rmap"), "http://tiles.example/x"}));
    EXPECT_TRUE(copia.Mapas[0].Visible);
    EXPECT_FALSE(copia.Mapas[1].Visible);
    EXPECT_EQ(copia.Mapas[2].Transp, 25);
    EXPECT_EQ(Names(copia.Tracks), std::vector<std::string>{Path("t.gpx")});
    EXPECT_STREQ(copia.LibroVuelos.c_str(), "/logs/book.db");
    EXPECT_TRUE(copia.HayVista);
    EXPECT_EQ(copia.Modo3D, 1);
    EXPECT_FLOAT_EQ(copia.Ojo.GetAltura(), 1200.0f);
    ASSERT_TRUE(copia.GravateComo(second, err)) << err.c_str();
    EXPECT_EQ(dir.Read(("one." + std::string(ext)).c_str()), dir.Read(("two." + std::string(ext)).c_str()));
  }
}

TEST_F(PerfilTest, TextWorkspaceKeepsListOrderButNotFlags) {
  TPerfil p;
  for (const char* m : {"b.rmap", "a.rmap"}) p.Mapas.Anyade(new TFitxPerfil(Touch(m).c_str()));
  p.Mapas[0].Visible = false;
  for (const char* w : {"z.wpt", "y.wpt"}) p.Balizas.Anyade(new TFitxPerfil(Touch(w).c_str()));
  TStringErr err;
  ASSERT_TRUE(p.GravateComo(TStringNomFitx(Path("w.prf").c_str()), err)) << err.c_str();
  EXPECT_EQ(dir.Read("w.prf").rfind("\xEF\xBB\xBFVOID\r\n0\r\n0\r\n10\r\n", 0), 0u);
  TPerfil q;
  ASSERT_TRUE(q.Abre(TStringNomFitx(Path("w.prf").c_str()), err)) << err.c_str();
  EXPECT_EQ(Names(q.Mapas), (std::vector<std::string>{Path("b.rmap"), Path("a.rmap")}));
  EXPECT_EQ(Names(q.Balizas), (std::vector<std::string>{Path("z.wpt"), Path("y.wpt")}));
  EXPECT_TRUE(q.Mapas[0].Visible);
}

// The text form cuts a value at ";" or a line break: such a name is
// reported, the file already there stays as it was and the entries stay
// as they were (the same workspace can still be saved as XML).
TEST_F(PerfilTest, TextSaveRefusesNamesTheFormWouldCut) {
  const char* names[] = {"a;b.gpx", "a\nb.gpx", "a\rb.gpx"};
  Write("w.prf", "old");
  for (const char* n : names) {
    SCOPED_TRACE(n);
    for (int list = 0; list < 3; ++list) {
      TPerfil p;
      const std::string path = Touch(n);
      TListaFitxPerfil& l = list == 0 ? p.Tracks : list == 1 ? p.Mapas : p.Fotos;
      l.Anyade(new TFitxPerfil(path.c_str()));
      TStringErr err;
      EXPECT_FALSE(p.GravateComo(TStringNomFitx(Path("w.prf").c_str()), err));
      EXPECT_NE(std::string(err.c_str()).find(n), std::string::npos) << err.c_str();
      EXPECT_EQ(dir.Read("w.prf"), "old");
      // The XML form holds it whole.
      TPerfil q;
      ASSERT_TRUE(p.GravateComo(TStringNomFitx(Path("w.xcjt").c_str()), err)) << err.c_str();
      ASSERT_TRUE(q.Abre(TStringNomFitx(Path("w.xcjt").c_str()), err));
      EXPECT_EQ(Names(list == 0 ? q.Tracks : list == 1 ? q.Mapas : q.Fotos), std::vector<std::string>{path});
    }
  }
}

TEST(PerfilNombres, OnlyLocalPathsAndWebMapsAreAccepted) {
  struct {
    const char* name;
    bool mapa, accepted;
  } const cases[] = {
      {"ISTREAM:0x7ffd1234", true, false}, {"ISTREAM:12", false, false}, {"WPD:/Phone/x.gpx", false, false},
      {"WCE:\\Storage\\x.gpx", false, false}, {"FTP1:host/x.gpx", false, false}, {"zip:/a.zip", true, false},
      {"file:///a.gpx", false, false},     {"http://h/x.gpx", false, false},   {"http://h/tiles", true, true},
      {"https://h/tiles", true, true},     {"ecwp://h/img.ecw", true, true},   {"ecwp://h/img.ecw", false, false},
      {"/home/u/a:b.gpx", false, true},    {"C:\\maps\\x.rmap", true, true},   {"rel/x.gpx", false, true},
      {"$(VornalisApp)/maps/x.rmap", true, true}, {"/a/b.zip!/m.gpx", false, true}, {"m\"/x\">", true, false},
  };
  for (const auto& c : cases) EXPECT_EQ(TPerfil::Nombre_Aceptable(c.name, c.mapa), c.accepted) << c.name;
}

TEST_F(PerfilTest, ReadersDropRefusedEntries) {
  Write("w.xcjt",
        "<XCJT version=\"10\"><maps><file name=\"ISTREAM:1\"/><file name=\"/m.rmap\"/></maps>"
        "<trks><file name=\"WPD:/x.gpx\"/><file name='m\"/t\"'/><file name=\"http://h/t.gpx\"/><file name=\"/t.gpx\"/></trks>"
        "<logbook><file name=\"FTP1:h/book\"/></logbook></XCJT>");
  Write("w.cjt", "ISTREAM:2\r\n2\r\nWCE:\\x.gpx\r\n/t.gpx\r\n0\r\n3\r\n"
                 "430000\r\n4580000\r\n31T\r\n440000\r\n4590000\r\n31T\r\n0\r\n2\r\nISTREAM:3\r\n/m.rmap\r\n");
  for (const char* name : {"w.xcjt", "w.cjt"}) {
    SCOPED_TRACE(name);
    TPerfil p;
    TStringErr err;
    ASSERT_TRUE(p.Abre(TStringNomFitx(Path(name).c_str()), err)) << err.c_str();
    EXPECT_EQ(Names(p.Mapas), std::vector<std::string>{"/m.rmap"});
    EXPECT_EQ(Names(p.Tracks), std::vector<std::string>{"/t.gpx"});
    EXPECT_TRUE(p.LibroVuelos.IsEmpty());
  }
}

TEST_F(PerfilTest, MissingFilesAreDroppedOnSaveButWebMapsStay) {
  TPerfil p;
  for (const char* m : {"http://h/a", "ecwp://h/b", "HTTP://h/c", "/nowhere/d.rmap"}) p.Mapas.Anyade(new TFitxPerfil(m));
  p.Tracks.Anyade(new TFitxPerfil("/nowhere/t.gpx"));
  p.Fotos.Anyade(new TFitxPerfil("/nowhere/p.jpg"));
  p.Verifica_Existencia();
  EXPECT_EQ(Names(p.Mapas), (std::vector<std::string>{"http://h/a", "ecwp://h/b"}));
  EXPECT_EQ(p.Tracks.Numero(), 0);
  EXPECT_EQ(p.Fotos.Numero(), 1);
}

TEST_F(PerfilTest, MalformedXmlIsAnErrorAndAMissingViewLeavesNoView) {
  Write("bad.xcjt", "<XCJT><maps><file name=\"/m\"></maps>");
  Write("noview.xcjt", "<XCJT><trks><file name=\"/t.gpx\" visible=\"0\"/></trks></XCJT>");
  TPerfil p;
  TStringErr err;
  EXPECT_FALSE(p.Abre(TStringNomFitx(Path("bad.xcjt").c_str()), err));
  EXPECT_FALSE(err.IsEmpty());
  TPerfil q;
  ASSERT_TRUE(q.Abre(TStringNomFitx(Path("noview.xcjt").c_str()), err));
  EXPECT_FALSE(q.HayVista);
  ASSERT_EQ(q.Tracks.Numero(), 1);
  EXPECT_FALSE(q.Tracks[0].Visible);
}

}  // namespace
