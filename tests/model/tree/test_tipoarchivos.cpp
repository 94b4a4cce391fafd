// The file-type catalogue (formats, families, filter texts, folders) and the
// element kind of a file name.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/runtime/language/idiomagps.h"
#include "model/config/config.h"
#include "model/fields/registro.h"
#include "model/tree/tipoarchivos.h"
#include "tests/foundation/runtime/language/idioma_gps_file.h"
#include "tests/temp_folder.h"

namespace {

class TipoArchivos : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static TempFolder dir;
    if (!IdiomaDefGPS.cargado) {
      ASSERT_TRUE(idioma_gps_test::Load(dir / "idioma.def"));
    }
  }
  void TearDown() override {
    SetServicioPlugInsArchivos(nullptr);
    Set_Modo_Prototipo(false);
    Config = nullptr;
    datos_dlg_archivos_DeleteGlobals();
  }

  struct Lista {
    bool served = false;
    std::vector<int> codes;
    std::string filter, defExt, folder, list, name;
    int presel = -1;
    bool strict = false;
  };
  static Lista Obten(ETipoArchivo family, bool save, const char* current = "") {
    Lista l;
    TVecDatosSubtipo v;
    DString filter, defExt, folder, list, name;
    l.served = Obten_Strings_Tipo(family, filter, defExt, folder, list, name, save, TStringNomFitx(current), v, l.presel);
    for (int i = v.Base(); i < v.Base() + v.Numero(); ++i) l.codes.push_back(v[i].subtipo);
    l.filter = filter.c_str();
    l.defExt = defExt.c_str();
    l.folder = folder.c_str();
    l.list = list.c_str();
    l.name = name.c_str();
    l.strict = v.nombresEstrictos;
    return l;
  }
};

// One format: its filter entry and its record.
TEST_F(TipoArchivos, EachFormatGivesItsFilterEntryAndExtensions) {
  struct Row {
    int code;
    bool save;
    const char* filter;
  } rows[] = {
      {0, false, "Vuelos 0 (*.trk)|*.trk"},
      {12, false, "Google Earth Track Files (*.kmz, *.kml)|*.kmz;*.kml"},
      {201, false, "Vornalis Fast Vector Maps (*.mpvf,*.vmap)|*.mpvf;*.vmap"},
      {201, true, "Vornalis Fast Vector Maps (*.mpvf)|*.mpvf"},
      {208, true, "Vornalis RASTER maps (*.rmap)|*.rmap"},
      {304, false, "Mapas 71(*.e00)|*.e00"},
      {600, false, "Vuelos 0 (*.trk,*.igc,*.plt,*.gpx,*.tcx,*.btrk)|*.TRK;*.IGC;*.PLT;*.BTRK;*.TCX;*.GPX"},
      {1001, false, "CSV File|*.csv;*.cvs"},
      {1802, false, "Video 0 (*.AVI,*.WMV,*.MPG,*.MPEG,*.ASF,*.VOB,*.3GP,*.MOV,*.MP4,*.OGV)"
                    "|*.AVI;*.WMV;*.MPG;*.MPEG;*.ASF;*.VOB;*.3GP;*.MOV;*.MP4;*.OGV"},
      {1000, false, "All files (*.*)|*.*"},
  };
  for (const Row& r : rows) {
    TVecDatosSubtipo v;
    DString filter;
    v.AnyadeF(ESubtipoArchivo(r.code), filter, r.save);
    EXPECT_STREQ(filter.c_str(), r.filter) << r.code;
    ASSERT_EQ(v.Numero(), 1) << r.code;
    EXPECT_EQ(v[0].subtipo, r.code);
    EXPECT_EQ(v[0].tipo, taNinguno);
  }
  // Entries are joined by "|"; an unknown code adds nothing.
  TVecDatosSubtipo v;
  DString filter;
  v.AnyadeF(stIGC, filter, false);
  v.AnyadeF(ESubtipoArchivo(102), filter, false);
  v.AnyadeF(stCSVTrack, filter, false);
  EXPECT_STREQ(filter.c_str(), "Vuelos 0 (*.igc)|*.igc|CSV File (*.csv)|*.csv");
  EXPECT_EQ(v.Numero(), 2);
}

TEST_F(TipoArchivos, TheCombinedEntryComesFirstWithTwoRecordsOrMore) {
  TVecDatosSubtipo v;
  DString filter;
  v.AnyadeF(stTRK, filter, false);
  v.AnyadeTodosAlPrincipio("All", filter, "/f");
  EXPECT_EQ(v.Numero(), 1);
  EXPECT_STREQ(filter.c_str(), "Vuelos 0 (*.trk)|*.trk");

  v.AnyadeF(stKMZTrack, filter, false);
  v.AnyadeTodosAlPrincipio("All", filter, "/f");
  ASSERT_EQ(v.Numero(), 3);
  EXPECT_EQ(v[0].subtipo, stTodos);
  EXPECT_STREQ(v[0].carpeta.c_str(), "/f");
  EXPECT_STREQ(filter.c_str(),
               "All (*.trk,*.kmz,*.kml)|*.trk;*.kmz;*.kml|Vuelos 0 (*.trk)|*.trk|"
               "Google Earth Track Files (*.kmz, *.kml)|*.kmz;*.kml");
  // Its empty extension matches no name that has one.
  EXPECT_EQ(v.Busca_Por_Extension(TStringNomFitx("/a/b.kml"), taNinguno), 2);
  EXPECT_EQ(v.Busca_Por_Extension(TStringNomFitx("/a/b"), taNinguno), -1);

  // A description of 40 bytes stays; one of 41 becomes the language text.
  // " (*.trk,*.igc)" is 14 bytes.
  for (const auto& [label, expected] : {std::pair<const char*, const char*>{"01234567890123456789012345", nullptr},
                                        {"012345678901234567890123456", "VeduzIZU 299"}}) {
    TVecDatosSubtipo w;
    DString f;
    w.AnyadeF(stTRK, f, false);
    w.AnyadeF(stIGC, f, false);
    w.AnyadeTodosAlPrincipio(label, f, nullptr);
    const std::string d = std::string(f.c_str()).substr(0, std::string(f.c_str()).find('|'));
    EXPECT_EQ(d, expected ? std::string(expected) : std::string(label) + " (*.trk,*.igc)");
  }
}

// What each family lists, by format code, in the order of the type list.
TEST_F(TipoArchivos, FamiliesListTheirFormatsInOrder) {
  struct Row {
    ETipoArchivo family;
    bool save;
    std::vector<int> codes;
  } rows[] = {
      {taTracks, false, {-1, 0, 1, 13, 2, 10, 14, 12, 3, 5, 6, 7, 11, 8}},
      {taTracks, true, {0, 1, 13, 10, 14, 12, 3, 303, 305, 4, 11, 8}},
      {taMapas, false, {-1, 202, 208, 200, 201, 216, 205, 214, 203, 204, 211, 1202, 502, 500, 501, 503, 209}},
      {taMapas, true, {202, 208, 216, 205, 214, 203, 206, 207, 100, 502, 500, 501, 504}},
      {taWaypoints, false, {-1, 700, 705, 710, 707, 702, 709, 706}},
      {taWaypoints, true, {700, 705, 710, 707, 305, 4}},
      {taRutas, false, {800, 802, 803}},
      {taRutas, true, {800, 803, 804}},
      {taConjuntos, true, {1200, 1201, 1202}},
      {taRelieves, false, {-1, 502, 500, 501, 503}},
      {taMapasVectoriales, true, {200, 201, 202, 303, 305}},
      {taMapaVectorial3DR, false, {202, 200, 501}},
      {taCSV, false, {1001}},
      {taTexto, false, {}},
      {taRutasTracks, false, {-1, 800, 802, 803, 0, 1, 13, 2, 10, 14, 12, 3, 5, 6, 7, 11, 8}},
      {taTodosSoportados, false, {-1,  602, 1200, 1201, 1202, 0,   1,   13,  2,    10,   14,   12,   3,
                                  5,   6,   7,    11,   8,    601, 709, 800, 604, 1100, 1801, 1802, 1804}},
  };
  for (const Row& r : rows) {
    const Lista l = Obten(r.family, r.save);
    EXPECT_TRUE(l.served) << r.family;
    EXPECT_EQ(l.codes, r.codes) << "family " << r.family << (r.save ? " saving" : " opening");
  }
  // Families nobody serves.
  for (int f : {-1, 10, 15, 37, 62, 63, 64})
    EXPECT_FALSE(Obten(ETipoArchivo(f), false).served) << f;
}

TEST_F(TipoArchivos, FiltersDefaultsAndStrictNames) {
  Lista tracks = Obten(taTracks, false);
  EXPECT_EQ(tracks.filter.substr(0, tracks.filter.find('|')), "VeduzIZU 299");  // over 40 bytes
  EXPECT_EQ(tracks.defExt, "trk");
  EXPECT_EQ(Obten(taTracks, true, "/a/f.IGC").defExt, "igc");
  EXPECT_EQ(Obten(taRelieves, false).defExt, "vdem");

  // OpenAir follows the combined entry of the maps and is not part of it.
  const Lista mapas = Obten(taMapas, false);
  const size_t openAir = mapas.filter.find("|OpenAir maps (*.txt)|*.txt");
  ASSERT_NE(openAir, std::string::npos);
  EXPECT_EQ(mapas.filter.find("*.txt"), openAir + 15);

  EXPECT_EQ(Obten(taTexto, false).filter, "Opciones 33|*.txt");
  EXPECT_EQ(Obten(taImportRelieves, false).filter,
            "Relieves 101(*.txt ;*.dtm; *.fil; *.agr; *.asc)|*.fil;*.txt;*.dtm;*.agr;*.asc"
            "|Mapas 85 (*.dgn)|*.dgn|Mapas 29|*.mpv");

  // Family 28 empties whatever filter it was given.
  TVecDatosSubtipo v;
  DString filter("old|*.x"), defExt, folder, list, name;
  int presel = -1;
  ASSERT_TRUE(Obten_Strings_Tipo(taMapaVectorial3DR, filter, defExt, folder, list, name, false, TStringNomFitx(), v,
                                 presel));
  EXPECT_EQ(std::string(filter.c_str()).find("old"), std::string::npos);
  EXPECT_EQ(presel, 0);

  const Lista rmap = Obten(taMapasRMAPEstricto, true);
  EXPECT_EQ(rmap.filter, "Vornalis RASTER maps (*.rmap,*.rtmap)|*.rmap;*.rtmap");  // the open form
  EXPECT_TRUE(rmap.strict);
  TVecDatosSubtipo strict;
  DString f2;
  strict.AnyadeF(stRMAP, f2, false);
  DString error;
  EXPECT_TRUE(strict.VerificaNomFitx(TStringNomFitx("/m/a.jpg"), error));
  strict.nombresEstrictos = true;
  EXPECT_TRUE(strict.VerificaNomFitx(TStringNomFitx("/m/a.RTMAP"), error));
  EXPECT_FALSE(strict.VerificaNomFitx(TStringNomFitx("/m/a.jpg"), error));
  EXPECT_STREQ(error.c_str(), "File name not accepted: a.jpg");
}

TEST_F(TipoArchivos, EditionsAndModesChangeTheLists) {
  Set_Modo_Prototipo(true);
  EXPECT_EQ(Obten(taTracks, true).codes, (std::vector<int>{0, 1, 13, 10, 14, 12, 3, 303, 305, 4, 11, 8, 304, 15, 17, 16}));
  EXPECT_EQ(Obten(taCapas, false).codes, (std::vector<int>{1600, 1601}));
  Set_Modo_Prototipo(false);

  auto config = std::make_unique<TConfig>();
  Config = config.get();
  config->Init();
  config->ProgrammType = 0;  // the Syla edition offers OLC routes
  TEntornoIdiomaGPS saved = TIdiomaDefGPS::Entorno();
  TEntornoIdiomaGPS plotter = saved;
  plotter.EdicionPlotter = [] { return true; };
  TIdiomaDefGPS::SetEntorno(plotter);
  const Lista rutas = Obten(taRutas, false);
  TVecDatosSubtipo v;
  DString filter;
  v.AnyadeF(stMPV, filter, false);
  TIdiomaDefGPS::SetEntorno(saved);
  EXPECT_EQ(rutas.codes, (std::vector<int>{800, 801, 803}));  // no text routes in the plotter edition
  EXPECT_STREQ(filter.c_str(), "Cartas Vectoriales Zindral-Chart (*.mpv)|*.mpv");

  // With the settings, the families start in their configured folders.
  const Lista tracks = Obten(taTracks, false);
  EXPECT_EQ(tracks.folder, Config->GetDirTracks(false));
  EXPECT_EQ(tracks.list, Config->GetDirTracks(true));
  Config->Last_Open_Format = 3;
  EXPECT_EQ(Obten(taTodosSoportados, false).presel, 3);
  Config = nullptr;
}

TEST_F(TipoArchivos, TheUsersFolderOfAFamilyComesFirst) {
  DString docs;
  TConfig::GetDirMyDocs(docs);
  EXPECT_STREQ(Obten(taWaypoints, false).folder.c_str(), docs.c_str());  // no configured folder: documents
  Set_Dir_Usuario(taWaypoints, "/my/wpts");
  EXPECT_EQ(Obten(taWaypoints, false).folder, "/my/wpts");
  EXPECT_STREQ(Obten(taRutas, false).folder.c_str(), docs.c_str());
}

TEST_F(TipoArchivos, AFileIsLabelledByTheFirstFamilyThatKnowsIt) {
  struct Row {
    const char* path;
    const char* label;
  } rows[] = {{"/d/a.cjt", "Conjunto"}, {"/d/a.gpx", "Track"}, {"/d/a.vdem", "Relieve"}, {"/d/a.imp", "Mapa"},
              {"/d/a.rte", "Ruta"},     {"/d/a.wpt", "Waypoint"}, {"/d/a.jpg", "Foto"},  {"/d/a.mp4", "Video"},
              {"/d/a.xyz", ""},         {"/d/a", ""}};
  for (const Row& r : rows) {
    DString label("x");
    Obten_String_Tipo_File(r.path, label);
    EXPECT_STREQ(label.c_str(), r.label) << r.path;
  }
}

// A plug-in host with one track format "ptr" and "jpg" among its maps.
void ListaTrack(TVecDatosSubtipo& v, DString& filter, bool) {
  if (!filter.IsEmpty()) filter << "|";
  filter << "Plug-in tracks (*.ptr)|*.ptr";
  v.AnyadeE("ptr", stPlugIn);
}
bool EsMapaJpg(const TStringNomFitx& p) { return p.es_extension("jpg"); }

TEST_F(TipoArchivos, PlugInFormatsJoinTheLists) {
  TServicioPlugInsArchivos s;
  s.listaTrack = &ListaTrack;
  s.esFicheroMapa = &EsMapaJpg;
  SetServicioPlugInsArchivos(&s);
  const Lista tracks = Obten(taTracks, false);
  EXPECT_EQ(tracks.codes, (std::vector<int>{-1, 0, 1, 13, 2, 10, 14, 12, 3, 5, 6, 7, 11, 8, 20000}));
  TVecDatosSubtipo v;
  DString filter, defExt, folder, list, name;
  int presel;
  Obten_Strings_Tipo(taTracks, filter, defExt, folder, list, name, false, TStringNomFitx(), v, presel);
  EXPECT_EQ(v.BuscaSubtipo_Por_Extension(TStringNomFitx("/t/x.PTR"), taTracks), stPlugIn);
  EXPECT_EQ(v.BuscaSubtipo_Por_Extension(TStringNomFitx("/t/x.ptr"), taWaypoints), stTodos);
  EXPECT_EQ(v.Busca(stGPXTrack), 5);
  // A plug-in that reads JPG as a map makes photos maps.
  EXPECT_EQ(TipoExtension(TStringNomFitx("/p/a.jpg"), togNinguno, taNinguno, true), togMapa);
}

TEST_F(TipoArchivos, TheKindOfAFileFollowsTheOrderOfTheTests) {
  TempFolder dir;
  struct Row {
    std::string path;
    int family;
    bool noFolderTest;
    int kind;
  } rows[] = {
      {"/d/a.txt", -1, false, 3},     {"/d/a.txt", 4, false, 3},     {"/d/a.txt", 0, false, 0},
      {"/d/a.gpx", 0, false, 0},      {"/d/a.gpx", 4, false, 3},     {"/d/a.gpx", 2, false, 49},
      {"/d/a.kml", 0, false, 49},     {"/d/a.log", -1, false, 0},    {"/d/a.dat", -1, false, 6},
      {"/d/a.map", -1, false, 8},     {"/d/a.TRK ", -1, false, 0},   {"/d/a.rte", -1, false, 1},
      {"/d/a.xcjt", -1, false, 19},   {"/d/a.zna", -1, false, 10},   {"/d/a.jpg", -1, false, 36},
      {"/d/a.mov", -1, false, 37},    {"/d/a.ogg", -1, false, 65},   {"/d/a.mp3", -1, false, 93},
      {"/d/a.pol", -1, false, 13},    {"/d/a.wrl", -1, false, 45},   {"/d/a.rds", -1, false, 46},
      {"/d/a.vls", -1, false, 58},    {"/d/a.ta_creatore", -1, false, 62}, {"/d/run.quality", -1, false, 63},
      {"/d/a.xyz", -1, false, -1},    {dir.path(), -1, false, 35},   {dir.path(), -1, true, -1},
  };
  for (const Row& r : rows)
    EXPECT_EQ(TipoExtension(TStringNomFitx(r.path.c_str()), togNinguno, ETipoArchivo(r.family), r.noFolderTest),
              r.kind)
        << r.path << " family " << r.family;
  EXPECT_EQ(TipoExtension(TStringNomFitx("/d/a.trk"), togContenedor, taTracks, true), togContenedor);
  EXPECT_EQ(GetIconTipoObj(togTrack), -1);
}

}  // namespace
