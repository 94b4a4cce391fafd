// The coordinates manager over a small datum list whose datums are shifted
// by a known amount: the rows each system shows, edits written back through
// the working datum, zone and system changes, refused latitudes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/coords/proylista.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/drawing/idc.h"
#include "foundation/drawing/imagenig.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/text/stringerr.h"
#include "mapdata/geocode/geocode.h"
#include "model/config/config.h"
#include "model/document/managers/coordsmanager.h"
#include "model/fields/campos.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/datosvornalis.h"
#include "model/tree/valcampo.h"
#include "tests/qt_app.h"

namespace {

// Datum k lies k hundredths of a degree north-east of datum 0.
class TDatumsDesplazados : public TDatumProvider {
 public:
  bool Existe(int i) const override { return i >= -1 && i < 3; }
  bool Elipsoide(int i, TElipsoide& out) const override {
    if (!Existe(i)) return false;
    out = Elipsoide_De(6378137.0, 298.257223563);
    return true;
  }
  int Datum_Configurado() const override { return 0; }
  void Set_Datum_Configurado(int) override {}
  bool Transforma_Grados(TPuntoGrados& p, int from, int to, TStringErr&) const override {
    if (from < 0) from = 0;
    if (to < 0) to = 0;
    p.x += (to - from) * 0.01;
    p.y += (to - from) * 0.01;
    // Real shifts are only nearly inverse to each other.
    if (to < from) p.y += deriva;
    return true;
  }
  int Obten_Datum_Str(const char* n) const override {
    for (int i = 0; i < 3; i++)
      if (std::string(n) == kNombres[i]) return i;
    return -1;
  }
  const char* Nombre_Datum(int i) const override { return Existe(i) ? kNombres[i < 0 ? 0 : i] : ""; }
  static constexpr const char* kNombres[3] = {"WGS 84", "Shifted", "CH-1903"};
  double deriva = 0;
};

// The element that owns the position.
class TDuenyoCoords : public TElementoGPS {
 public:
  int avisos = 0;
  TDuenyoCoords() : TElementoGPS(togBaliza, nullptr) {}
  void TeModifique(TeModifiqueParam*) override { ++avisos; }
};

// A document whose address look-up answers one fixed address, or none.
class TDocDirecciones : public TDatos_Vornalis {
 public:
  bool encuentra = true;
  std::vector<int> detalles;
  float radio = 0;
  bool Coords_a_Geocode(const TPuntoCoord&, float radius, TGeoCode& out, int a, unsigned short, float,
                        float) override {
    detalles.push_back(a);
    radio = radius;
    if (!encuentra) return false;
    out.country = "Spain";
    out.city = "Girona";
    out.street = "Carrer Nou";
    out.streetnum = 3;
    return true;
  }
  void Modificado_Objetos(bool, TElementoGPS*) override {}
  void InvalidateAll(TTipoInvalidate*) override {}
  void Invalidate(TTipoInvalidate*) override {}
  bool Anyade_Objeto(TElementoGPS&, TStringErr&) override { return false; }

 protected:
  TElementoGPS* NuevoElementoGPS(TTipoObjetoGPS, TElementoGPS*) override { return nullptr; }
};

class CoordsManager : public ::testing::Test {
 protected:
  void SetUp() override {
    char pat[] = "/tmp/vornalis_coords_XXXXXX";
    ASSERT_NE(mkdtemp(pat), nullptr);
    home_ = pat;
    oldHome_ = getenv("HOME") ? getenv("HOME") : "";
    setenv("HOME", home_.c_str(), 1);
    QuitaAjustes();
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
    // The settings file may outlive a test: every one starts from these.
    Config->Modo_Grados_Min_Seg = 0;
    Config->Precision_Display = 0;
    Config->DatumDisplay = 0;
    Config->Sistema = 1;
    Set_Datum_Provider(&datums_);
    DString e;
    Lista_Proyecciones().Vacia();
    Lista_Proyecciones().Init(e);
  }
  void TearDown() override {
    TCoordsManager::SetDatos(nullptr);
    delete m_;
    Lista_Proyecciones().Vacia();
    Set_Datum_Provider(nullptr);
    Config = nullptr;
    config_.reset();
    QuitaAjustes();
    setenv("HOME", oldHome_.c_str(), 1);
    std::filesystem::remove_all(home_);
  }

  // The settings object writes gps.ini when it goes: no test sees another's.
  static void QuitaAjustes() {
    std::remove((TStringNomFitx::Ret_Path_AppData().c_str() + std::string("/gps.ini")).c_str());
  }
  // The settings as the next start of the program reads them.
  void ReiniciaAjustes() {
    Config = nullptr;
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
  }

  void Abre(int sistema, int datumDisplay, double lon, double lat, bool conAltura = false) {
    Config->Sistema = sistema;
    Config->DatumDisplay = datumDisplay;
    pos_.Set_x(lon);
    pos_.Set_y(lat);
    pos_.SetAltura(120.0f);
    m_ = TCoordsManager::GetGlobalCoordsManager(pos_, &duenyo_, true, conAltura);
  }
  std::vector<TEnumCampo> Filas() {
    TCampos c;
    m_->Obten_Campos_Props(c);
    std::vector<TEnumCampo> out;
    for (int i = 0; i < c.Numero(); i++) out.push_back(c[i].field);
    return out;
  }
  TValCampo Valor(TEnumCampo f) {
    TValCampo v;
    TParamsRetValCampo p;
    EXPECT_TRUE(m_->Retorna_Val_Campo_Global2(f, v, p)) << f;
    return v;
  }
  std::string Texto(TEnumCampo f) { return Valor(f).text.c_str(); }
  bool Edita(TEnumCampo f, double number, const char* text, TStringErr& err) {
    TValCampo v;
    v.SetDouble(number);
    v.text = text;
    return m_->Modifica_Campo_Global2(f, v, err);
  }
  bool Edita(TEnumCampo f, double number, const char* text = "") {
    TStringErr_i err;
    return Edita(f, number, text, err);
  }

  std::string home_, oldHome_;
  std::unique_ptr<TConfig> config_;
  TDatumsDesplazados datums_;
  TDuenyoCoords duenyo_;
  TPuntoCoord pos_;
  TCoordsManager* m_ = nullptr;
};

using C = TCoordsManager;

TEST_F(CoordsManager, GeographicSystemShowsLatitudeLongitudeAndDegreeFormat) {
  Abre(1, 0, 2.5, 41.25);
  EXPECT_EQ(Filas(), (std::vector<TEnumCampo>{C::kCampoLat, C::kCampoLon, C::kCampoSistema, C::kCampoDatum,
                                              C::kCampoTipoGrados}));
  EXPECT_NEAR(Valor(C::kCampoLat).number, 41.25, 1e-6);
  EXPECT_NEAR(Valor(C::kCampoLon).number, 2.5, 1e-6);
  EXPECT_NE(Texto(C::kCampoLat).find("41.25"), std::string::npos) << Texto(C::kCampoLat);
  EXPECT_EQ(Texto(C::kCampoTipoGrados), "dd.dddddd");
  EXPECT_EQ(Texto(C::kCampoDatum), "WGS 84");
  EXPECT_TRUE(m_->PropsGotoParentOk());
  EXPECT_EQ(m_->CoordPtr(0), &pos_);

  // Another element with an altitude: the altitude row comes last.
  TPuntoCoord otra = pos_;
  m_ = TCoordsManager::GetGlobalCoordsManager(otra, &duenyo_, true, true);
  EXPECT_EQ(Filas().back(), C::kCampoAltura);
  EXPECT_NEAR(Valor(C::kCampoAltura).number, 120.0, 1e-3);
}

TEST_F(CoordsManager, UtmShowsEastingNorthingZoneAndHemisphere) {
  Config->Precision_Display = 2;
  Abre(0, 0, 3.0, 41.0);
  EXPECT_EQ(Filas(), (std::vector<TEnumCampo>{C::kCampoEste, C::kCampoNorte, C::kCampoSistema, C::kCampoDatum,
                                              C::kCampoZona, C::kCampoHemisferio}));
  EXPECT_EQ(Texto(C::kCampoEste), "500000.00");
  EXPECT_GT(Valor(C::kCampoNorte).number, 4.5e6);
  EXPECT_LT(Valor(C::kCampoNorte).number, 4.6e6);
  EXPECT_EQ(Texto(C::kCampoZona).substr(0, 2), "31");
  EXPECT_EQ(Valor(C::kCampoHemisferio).number, 1);
  EXPECT_EQ(Texto(C::kCampoHemisferio).substr(0, 3), "N (");
  Config->Precision_Display = 0;
  EXPECT_EQ(Texto(C::kCampoEste), "500000");
}

TEST_F(CoordsManager, ZoneEditMovesThePointIntoTheGivenZone) {
  struct Caso {
    double number;
    const char* text;
    double desde;
    double lon;
    const char* zona;
  };
  const Caso casos[] = {
      {30.999995, "", -3.0, 3.0, "31"},  // typed as a number with float noise
      {29.0, "", -3.0, -9.0, "29"},
      {0.0, "29", -3.0, -9.0, "29"},     // typed as text
      {0.0, "5", -147.0, -153.0, "05"},  // a one-digit zone text
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.number);
    SCOPED_TRACE(c.text);
    duenyo_.avisos = 0;
    delete m_;  // a fresh manager: re-aiming the same position keeps its zone
    Abre(0, 0, c.desde, 41.0);
    const double este = Valor(C::kCampoEste).number;
    ASSERT_TRUE(Edita(C::kCampoZona, c.number, c.text));
    EXPECT_NEAR(pos_.Get_x(), c.lon, 1e-5);
    EXPECT_NEAR(pos_.Get_y(), 41.0, 1e-5);
    EXPECT_EQ(Texto(C::kCampoZona).substr(0, 2), c.zona);
    EXPECT_NEAR(Valor(C::kCampoEste).number, este, 0.1);
    EXPECT_GT(duenyo_.avisos, 0);
  }
}

TEST_F(CoordsManager, ZoneTheFormulasCannotReachLeavesThePositionAlone) {
  Abre(0, 0, -3.0, 41.0);
  const TPuntoCoord antes = pos_;
  const std::string zona = Texto(C::kCampoZona);
  ASSERT_TRUE(Edita(C::kCampoZona, 0, "5"));  // 150 degrees away
  EXPECT_TRUE(pos_.Rellenado());
  EXPECT_TRUE(pos_ == antes);
  EXPECT_EQ(Texto(C::kCampoZona), zona);
  EXPECT_EQ(duenyo_.avisos, 0);
}

TEST_F(CoordsManager, ZoneOutsideTheGridIsRefused) {
  Abre(0, 0, -3.0, 41.0);
  const TPuntoCoord antes = pos_;
  const std::string zona = Texto(C::kCampoZona);
  struct Caso {
    double number;
    const char* text;
  };
  for (const Caso& c : {Caso{0.0, ""}, Caso{61.0, ""}, Caso{-3.0, ""}, Caso{1e12, ""}, Caso{0, "abc"}, Caso{0, "75"}}) {
    SCOPED_TRACE(c.text);
    TStringErr_i err;
    EXPECT_FALSE(Edita(C::kCampoZona, c.number, c.text, err)) << c.number;
    EXPECT_FALSE(err.IsEmpty());
    EXPECT_TRUE(pos_ == antes);
    EXPECT_EQ(Texto(C::kCampoZona), zona);
  }
}

TEST_F(CoordsManager, ChoicesOutsideTheirListsAreRefused) {
  Abre(1, 0, 2.0, 41.0);
  const std::vector<std::pair<TEnumCampo, double>> casos = {
      {C::kCampoSistema, 9999}, {C::kCampoDatum, 3}, {C::kCampoDatum, -1},
      {C::kCampoTipoGrados, 4}, {C::kCampoTipoGrados, -1}};
  for (const auto& [f, n] : casos) {
    SCOPED_TRACE(n);
    const std::string antes = Texto(f);
    TStringErr_i err;
    EXPECT_FALSE(Edita(f, n, "", err)) << f;
    EXPECT_FALSE(err.IsEmpty());
    EXPECT_EQ(Texto(f), antes);
  }
  EXPECT_EQ(Config->Modo_Grados_Min_Seg.GetValor(), 0);
}

TEST_F(CoordsManager, HemisphereEditKeepsEastingAndNorthing) {
  Abre(0, 0, 3.0, 41.0);
  const double norte = Valor(C::kCampoNorte).number;
  ASSERT_TRUE(Edita(C::kCampoHemisferio, 0));
  EXPECT_LT(pos_.Get_y(), 0.0);
  EXPECT_EQ(Valor(C::kCampoHemisferio).number, 0);
  EXPECT_NEAR(Valor(C::kCampoNorte).number, norte, 0.01);
}

TEST_F(CoordsManager, EastingAndNorthingEditsMoveThePoint) {
  Abre(0, 0, 3.0, 41.0);
  ASSERT_TRUE(Edita(C::kCampoEste, 600000.0));
  EXPECT_GT(pos_.Get_x(), 4.0);
  EXPECT_NEAR(Valor(C::kCampoEste).number, 600000.0, 0.01);
  TStringErr_i err;
  EXPECT_FALSE(Edita(C::kCampoEste, NAN, "", err));
  EXPECT_FALSE(Edita(C::kCampoNorte, INFINITY, "", err));
  EXPECT_NEAR(Valor(C::kCampoEste).number, 600000.0, 0.01);
  ASSERT_TRUE(Edita(C::kCampoNorte, 4000000.0));
  EXPECT_NEAR(Valor(C::kCampoNorte).number, 4000000.0, 0.01);
  EXPECT_LT(pos_.Get_y(), 37.0);
}

TEST_F(CoordsManager, SystemChangeTakesThePreferredDatumOrGoesBackToTheDefault) {
  Abre(1, 1, 7.4, 46.9);
  ASSERT_EQ(Valor(C::kCampoDatum).number, 1);
  const int suiza = 23;
  ASSERT_NE(Lista_Proyecciones().Proyeccion_Tipo(EProyeccion(suiza)), nullptr);
  ASSERT_TRUE(Edita(C::kCampoSistema, suiza));
  EXPECT_EQ(Valor(C::kCampoDatum).number, 2);
  EXPECT_EQ(Texto(C::kCampoDatum), "CH-1903");
  EXPECT_EQ(Filas(), (std::vector<TEnumCampo>{C::kCampoEste, C::kCampoNorte, C::kCampoSistema, C::kCampoDatum}));
  ASSERT_TRUE(Edita(C::kCampoSistema, 1));
  EXPECT_EQ(Valor(C::kCampoDatum).number, 1);
  // The latitude row shows the position in the display datum.
  EXPECT_NEAR(Valor(C::kCampoLat).number, 46.91, 1e-6);
}

TEST_F(CoordsManager, LatitudeEditsGoBackThroughTheDisplayDatum) {
  Abre(1, 1, 2.0, 41.0);
  EXPECT_NEAR(Valor(C::kCampoLat).number, 41.01, 1e-6);
  ASSERT_TRUE(Edita(C::kCampoLat, 0, "N 42"));
  EXPECT_NEAR(pos_.Get_y(), 41.99, 1e-6);
  EXPECT_NEAR(pos_.Get_x(), 2.0, 1e-6);
  ASSERT_TRUE(Edita(C::kCampoLon, -5.5));
  EXPECT_NEAR(pos_.Get_x(), -5.51, 1e-6);
  EXPECT_GT(duenyo_.avisos, 0);
}

TEST_F(CoordsManager, UnreadableOrImpossibleAnglesAreRefusedAndChangeNothing) {
  struct Caso {
    TEnumCampo f;
    double number;
    const char* text;
  };
  const Caso casos[] = {
      {C::kCampoLat, 0, "41.5"},  // no hemisphere letter
      {C::kCampoLat, 0, "E 2"},   // a longitude in the latitude row
      {C::kCampoLon, 0, "N 2"},
      {C::kCampoLat, 0, "N 95"},
      {C::kCampoLat, -91, ""},
      {C::kCampoLon, 181, ""},
      {C::kCampoLat, NAN, ""},
  };
  Abre(1, 0, 2.0, 41.0);
  const TPuntoCoord antes = pos_;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.text);
    duenyo_.avisos = 0;
    TStringErr_i err;
    EXPECT_FALSE(Edita(c.f, c.number, c.text, err));
    EXPECT_FALSE(err.IsEmpty());
    EXPECT_TRUE(pos_ == antes);
    EXPECT_EQ(duenyo_.avisos, 0);
  }
}

TEST_F(CoordsManager, AltitudeEditReachesTheElement) {
  Abre(1, 0, 2.0, 41.0, true);
  ASSERT_TRUE(Edita(C::kCampoAltura, 250.0));
  EXPECT_FLOAT_EQ(pos_.GetAltura(), 250.0f);
  EXPECT_EQ(duenyo_.avisos, 1);
}

TEST_F(CoordsManager, DegreeFormatIsKeptInTheSettings) {
  Abre(1, 0, 2.0, 41.0);
  ASSERT_TRUE(Edita(C::kCampoTipoGrados, 2));
  EXPECT_EQ(Config->Modo_Grados_Min_Seg.GetValor(), 2);
  EXPECT_EQ(Texto(C::kCampoTipoGrados).substr(0, 2), "dd");
  EXPECT_NE(Texto(C::kCampoTipoGrados).find("mm'ss.ss''"), std::string::npos);
  ReiniciaAjustes();
  EXPECT_EQ(Config->Modo_Grados_Min_Seg.GetValor(), 2);
  // The next element opened starts in that format.
  TPuntoCoord otra = pos_;
  m_ = TCoordsManager::GetGlobalCoordsManager(otra, &duenyo_, true, false);
  EXPECT_EQ(m_->tipoGrados, 2);
}

TEST_F(CoordsManager, ReaimingTheSamePositionKeepsTheUsersChoices) {
  Abre(1, 0, 2.0, 41.0);
  ASSERT_TRUE(Edita(C::kCampoDatum, 1));
  m_ = TCoordsManager::GetGlobalCoordsManager(pos_, &duenyo_, true, false);
  EXPECT_EQ(Valor(C::kCampoDatum).number, 1);
  // A settings change starts over from the settings.
  Config->DatumDisplay = 2;
  m_ = TCoordsManager::GetGlobalCoordsManager(pos_, &duenyo_, true, false);
  EXPECT_EQ(Valor(C::kCampoDatum).number, 2);
}

TEST_F(CoordsManager, UnfilledPositionShowsTheTextsTypedUntilBothAreGiven) {
  Config->Sistema = 0;
  Config->DatumDisplay = 0;
  pos_.Vacia();
  m_ = TCoordsManager::GetGlobalCoordsManager(pos_, &duenyo_, true, false);
  EXPECT_EQ(Texto(C::kCampoEste), "");
  EXPECT_EQ(Texto(C::kCampoZona), "");
  ASSERT_TRUE(Edita(C::kCampoEste, 500000.0));
  EXPECT_FALSE(pos_.Rellenado());
  EXPECT_EQ(Texto(C::kCampoEste), "500000");
  ASSERT_TRUE(Edita(C::kCampoNorte, 4538757.07));
  ASSERT_TRUE(pos_.Rellenado());
  // The default zone of the settings, north.
  EXPECT_NEAR(pos_.Get_x(), -3.0, 1e-5);
  EXPECT_NEAR(pos_.Get_y(), 41.0, 1e-5);
}

TEST_F(CoordsManager, CoordinateTextSystemReadsAndShowsOneText) {
  Abre(41, 0, 3.0, 41.0);
  EXPECT_EQ(Filas(), (std::vector<TEnumCampo>{C::kCampoTexto, C::kCampoSistema, C::kCampoDatum}));
  const std::string t = Texto(C::kCampoTexto);
  EXPECT_EQ(t.substr(0, 3), "31T") << t;
  // An unreadable text changes nothing and is not an error.
  ASSERT_TRUE(Edita(C::kCampoTexto, 0, "not a grid reference"));
  EXPECT_NEAR(pos_.Get_x(), 3.0, 1e-6);
  EXPECT_EQ(Texto(C::kCampoTexto), t);
}

TEST_F(CoordsManager, ListsAndEditability) {
  Abre(1, 0, 2.0, 41.0);
  VectorP<TValCampo> l(10, 10, true);
  ASSERT_TRUE(m_->Get_Lista_Campo(nullptr, C::kCampoDatum, l));
  ASSERT_EQ(l.Numero(), 3);
  EXPECT_STREQ(l[2].text.c_str(), "CH-1903");
  VectorP<TValCampo> formatos(10, 10, true);
  ASSERT_TRUE(m_->Get_Lista_Campo(nullptr, C::kCampoTipoGrados, formatos));
  EXPECT_EQ(formatos.Numero(), 4);
  VectorP<TValCampo> sistemas(10, 10, true);
  ASSERT_TRUE(m_->Get_Lista_Campo(nullptr, C::kCampoSistema, sistemas));
  bool utm = false, geo = false;
  for (int i = 0; i < sistemas.Numero(); i++) {
    utm |= sistemas[i].number == 0;
    geo |= sistemas[i].number == 1;
  }
  EXPECT_TRUE(utm && geo);

  EXPECT_TRUE(m_->Campo_Global_Editable(C::kCampoLat));
  EXPECT_FALSE(m_->Campo_Global_Editable(C::kCampoDireccion));
  EXPECT_FALSE(m_->Campo_Global_Editable(2511));
  EXPECT_EQ(m_->PuedeEmpilarPropUndo(C::kCampoLat), 3);
  EXPECT_NE(m_->Magnitud_Campo(C::kCampoZona), 0);
  // A grid-square zone (British National Grid) is plain text.
  ASSERT_TRUE(Edita(C::kCampoSistema, 6));
  EXPECT_EQ(m_->Magnitud_Campo(C::kCampoZona), 0);
  EXPECT_EQ(Filas(), (std::vector<TEnumCampo>{C::kCampoEste, C::kCampoNorte, C::kCampoSistema, C::kCampoDatum,
                                              C::kCampoZona}));
  TValCampo v;
  TParamsRetValCampo p;
  EXPECT_FALSE(m_->Retorna_Val_Campo_Global2(2512, v, p));
  EXPECT_FALSE(m_->Retorna_Val_Campo_Global2(C::kCampoDireccion, v, p));
  TStringErr_i err;
  EXPECT_FALSE(Edita(2600, 1));
  TPuntoCoord otra = pos_;
  m_ = TCoordsManager::GetGlobalCoordsManager(otra, &duenyo_, false, false);
  EXPECT_FALSE(m_->Campo_Global_Editable(C::kCampoLat));
}

}  // namespace

namespace {

TEST_F(CoordsManager, AddressRowWhenTheDocumentFindsOne) {
  TDocDirecciones doc;
  TCoordsManager::SetDatos(&doc);
  Abre(1, 0, 2.82, 41.98);
  EXPECT_EQ(Filas().back(), C::kCampoDireccion);
  EXPECT_EQ(Texto(C::kCampoDireccion), "Spain, Girona, Carrer Nou, 3");
  EXPECT_EQ(doc.detalles, (std::vector<int>{0, 16}));
  EXPECT_FLOAT_EQ(doc.radio, 100.0f);
  EXPECT_FALSE(m_->Campo_Global_Editable(C::kCampoDireccion));

  doc.encuentra = false;
  for (TEnumCampo f : Filas()) EXPECT_NE(f, C::kCampoDireccion);
}

}  // namespace

namespace {

// Which columns of a painted cell hold blue ink and which hold dark ink.
struct TTintaCeldaCoords {
  int azulMin = 1 << 20, azulMax = -1, negroMin = 1 << 20, negroMax = -1;
};

TTintaCeldaCoords PintaCeldaCoords(TCoordsManager& m, TEnumCampo f, int ancho) {
  constexpr int kAlto = 30;
  vornalis_test::GuiApp();
  TDibIGrasterizable dib;
  EXPECT_TRUE(dib.Crea(ancho, -kAlto));
  IDC dc;
  dc.BeginPaint(dib.Get_memDC(nullptr), nullptr);
  dc.clientWidth = ancho;
  dc.clientHeight = kAlto;
  dc.Clear(TColorIG(255, 255, 255));
  TColorIG fondo(255, 255, 255), texto(0, 0, 0);
  EXPECT_TRUE(m.PintaPropiedad(dc, TRectIG(0, 0, ancho, kAlto), fondo, texto, f, nullptr, true));
  dc.EndPaint();
  TTintaCeldaCoords t;
  for (int y = 0; y < kAlto; ++y)
    for (int x = 0; x < ancho; ++x) {
      uint32_t p;
      std::memcpy(&p, static_cast<const uint8_t*>(dib.GetBits()) + (size_t(y) * ancho + x) * 4, 4);
      const int b = p & 0xFF, g = (p >> 8) & 0xFF, r = (p >> 16) & 0xFF;
      if (b > 150 && r < 90 && g < 90) {
        t.azulMin = std::min(t.azulMin, x);
        t.azulMax = std::max(t.azulMax, x);
      } else if (r < 90 && g < 90 && b < 90) {
        t.negroMin = std::min(t.negroMin, x);
        t.negroMax = std::max(t.negroMax, x);
      }
    }
  return t;
}

TEST_F(CoordsManager, EastingPaintsItsLastWholeDigitsAndDecimalsInBlue) {
  Config->Precision_Display = 2;
  Abre(0, 0, 3.0, 41.0);
  ASSERT_EQ(Texto(C::kCampoEste), "500000.00");
  const TTintaCeldaCoords t = PintaCeldaCoords(*m_, C::kCampoEste, 300);
  ASSERT_GE(t.azulMax, 0);
  ASSERT_GE(t.negroMax, 0);
  EXPECT_LT(t.negroMax, t.azulMin);  // "500" then "000.00"
  EXPECT_LT(t.azulMax, 130);         // right-aligned within 130 pixels

  // Latitude is painted whole in the text colour.
  Config->Sistema = 1;
  TPuntoCoord otra = pos_;
  m_ = TCoordsManager::GetGlobalCoordsManager(otra, &duenyo_, true, false);
  const TTintaCeldaCoords l = PintaCeldaCoords(*m_, C::kCampoLat, 300);
  EXPECT_LT(l.azulMax, 0);
  EXPECT_GE(l.negroMax, 0);
}

}  // namespace

namespace {

TEST_F(CoordsManager, ExtentsDoNotCreepThePositionThroughTheDisplayDatum) {
  datums_.deriva = 1e-6;
  Abre(1, 1, 2.0, 41.0);
  const TPuntoCoord antes = pos_;
  TRectCoord r;
  for (int i = 0; i < 20; i++) ASSERT_TRUE(m_->Incre_Extremos(r));
  EXPECT_TRUE(pos_ == antes);
  EXPECT_EQ(duenyo_.avisos, 0);
  // An edit still goes back.
  ASSERT_TRUE(Edita(C::kCampoLat, 42.0));
  EXPECT_NEAR(pos_.Get_y(), 41.99 + 1e-6, 1e-6);
  EXPECT_EQ(duenyo_.avisos, 1);
}

}  // namespace
