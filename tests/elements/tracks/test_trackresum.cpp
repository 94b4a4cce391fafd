// The track summary: its not-available rule, sums, refresh from the track,
// whether it counts as an activity, its field values and the map-index
// record.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "elements/tracks/resumenfuente.h"
#include "elements/tracks/trackresum.h"
#include "foundation/files/fichero_qor_datos.h"
#include "model/config/config.h"
#include "model/fields/campos.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/fields/registro.h"
#include "model/tree/valcampo.h"
#include "tests/elements/tracks/track_prueba.h"

namespace {

std::vector<uint8_t> HexIM(const char* h) {
  std::vector<uint8_t> out;
  for (size_t i = 0; h[i] && h[i + 1]; i += 2) {
    unsigned v = 0;
    std::sscanf(h + i, "%2x", &v);
    out.push_back(static_cast<uint8_t>(v));
  }
  return out;
}

std::vector<uint8_t> GrabaIM(TTrackResum& r, int version) {
  TFicheroQORdatos f(FQ_WRITE | FQ_BINARY, 0);
  EXPECT_TRUE(r.GuardaBinIM(f, version));
  int32_t n = 0;
  uint8_t* p = f.Vacia_Retornando_Ptr(n);
  return std::vector<uint8_t>(p, p + n);
}

bool LeeIM(TTrackResum& r, const std::vector<uint8_t>& bytes, int version) {
  TFicheroQORdatos f(FQ_READ | FQ_BINARY, bytes.data(), static_cast<int32_t>(bytes.size()));
  return r.LeeBinIM(f, version);
}

// Values whose bytes are easy to check by hand.
void EjemploIM(TTrackResum& r) {
  r.inicio.SetSegs1970(1e9);
  r.fin.SetSegs1970(1e9 + 3600);
  r.distancia_proyectada = 1000;
  r.distancia_total = 1500;
  r.ascenso = 250;
  r.descenso = 125.5f;
  r.vel_media_mov = 2.5f;
  r.vel_media = 1.25f;
  r.posicion_ref.Set_x(2.0);
  r.posicion_ref.Set_y(41.5);
  r.posicion_ref.SetAltura(812.5f);
  r.usuario = "ana";
  r.modelo_gps = "GPS 1";
  r.serie_gps = "S1";
  r.actividad = -3;
}

constexpr const char* kIMComun =
    "09000000" "0000000065cdcd41" "000000086ccdcd41" "00007a44" "0080bb44" "00007a43" "0000fb42" "00002040"
    "0000a03f" "000000000000f03f";
constexpr const char* kIMPosicion = "0000800600000040" "0000580000c04440";
constexpr const char* kIMTextos = "0300616e6100" "0500475053203100" "0200533100" "fd";
constexpr const char* kIMAltura = "00204b44";

TEST(ResumenIM, GoldenBytesFollowTheIndexFileVersion) {
  struct Caso {
    int version;
    std::string hex;
  };
  const std::string c = kIMComun, pos = kIMPosicion, txt = kIMTextos, alt = kIMAltura;
  const Caso casos[] = {
      {15, c},
      {16, c + pos},
      {17, c + pos + txt},
      {18, c + pos + txt},
      {19, c + pos + txt + alt},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.version);
    TTrackResum r;
    EjemploIM(r);
    EXPECT_EQ(GrabaIM(r, k.version), HexIM(k.hex.c_str()));
  }
  // A stream that takes nothing is a failed save.
  TTrackResum r;
  TFicheroQOR cerrado;
  EXPECT_FALSE(r.GuardaBinIM(cerrado, 19));
}

TEST(ResumenIM, RoundTripKeepsWhatEachVersionCarries) {
  for (int version : {15, 16, 17, 19}) {
    SCOPED_TRACE(version);
    TTrackResum a;
    EjemploIM(a);
    const auto bytes = GrabaIM(a, version);
    TTrackResum b;
    ASSERT_TRUE(LeeIM(b, bytes, version));
    EXPECT_EQ(b.inicio.Segs1970(), 1e9);
    EXPECT_EQ(b.fin.Segs1970(), 1e9 + 3600);
    EXPECT_EQ(b.distancia_proyectada, 1000);
    EXPECT_EQ(b.distancia_total, 1500);
    EXPECT_EQ(b.descenso, 125.5f);
    EXPECT_EQ(b.vel_media, 1.25f);
    EXPECT_FALSE(b.sin_duracion);
    EXPECT_FALSE(b.tiempos_invalidos);
    EXPECT_EQ(b.posicion_ref == a.posicion_ref, version >= 16);
    EXPECT_STREQ(b.usuario.c_str(), version >= 17 ? "ana" : "");
    EXPECT_STREQ(b.serie_gps.c_str(), version >= 17 ? "S1" : "");
    EXPECT_EQ(b.actividad, version >= 17 ? -3 : -1);
    EXPECT_EQ(b.posicion_ref.GetAltura(), version >= 19 ? 812.5f : 0.0f);
    // The same record written again gives the same bytes.
    EXPECT_EQ(GrabaIM(b, version), bytes) << "version " << version;
  }
}

TEST(ResumenIM, HostileRecordsAreRefusedAndChangeNothing) {
  TTrackResum base;
  EjemploIM(base);
  const auto bueno = GrabaIM(base, 19);
  auto otraVersion = bueno;
  otraVersion[0] = 8;
  auto textoEnorme = bueno;
  textoEnorme[68] = 0xff;  // user length 0xffff
  textoEnorme[69] = 0xff;
  auto textoLargo = bueno;
  textoLargo[68] = 0x00;  // 0x7f00 bytes promised, few there
  textoLargo[69] = 0x7f;
  struct Caso {
    const char* nombre;
    std::vector<uint8_t> bytes;
  };
  std::vector<Caso> casos = {
      {"empty", {}},
      {"first value not 9", otraVersion},
      {"huge text length", textoEnorme},
      {"text longer than the record", textoLargo},
  };
  for (size_t n : {3u, 4u, 20u, 51u, 67u, 70u, 87u, 91u})
    casos.push_back({"truncated", std::vector<uint8_t>(bueno.begin(), bueno.begin() + n)});
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.nombre) + " " + std::to_string(k.bytes.size()));
    TTrackResum r;
    r.usuario = "kept";
    EXPECT_FALSE(LeeIM(r, k.bytes, 19));
    EXPECT_STREQ(r.usuario.c_str(), "kept");
    EXPECT_TRUE(TTrackResum::isValNA(r.distancia_total));
  }
  TTrackResum ok;
  EXPECT_TRUE(LeeIM(ok, bueno, 19));
}

TEST(ResumenIM, DurationFlagsFollowTheTimesRead) {
  struct Caso {
    double inicio, fin;
    bool sinDuracion, invalidos;
  };
  const Caso casos[] = {
      {1e9, 1e9 + 60, false, false},
      {1e9, 1e9, true, false},
      {1e9, 1e9 + 0.05, true, false},
      {1e9, 1e9 - 0.5, true, false},
      {1e9, 1e9 - 5, false, false},
      {0, 1e9, true, true},
      {1e9, 0, true, true},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.fin - k.inicio);
    TTrackResum a;
    a.inicio.SetSegs1970(k.inicio);
    a.fin.SetSegs1970(k.fin);
    TTrackResum b;
    ASSERT_TRUE(LeeIM(b, GrabaIM(a, 15), 15));
    EXPECT_EQ(b.sin_duracion, k.sinDuracion);
    EXPECT_EQ(b.tiempos_invalidos, k.invalidos);
  }
}

TEST(TrackResum, NotAvailableIsWithinATenThousandth) {
  EXPECT_EQ(TTrackResum::GetValNA(), -999.9321f);
  uint32_t bits = 0;
  const float na = TTrackResum::GetValNA();
  std::memcpy(&bits, &na, 4);
  EXPECT_EQ(bits, 0xC479FBA8u);
  EXPECT_TRUE(TTrackResum::isValNA(-999.9321f));
  EXPECT_TRUE(TTrackResum::isValNA(-999.93205f));
  EXPECT_FALSE(TTrackResum::isValNA(-999.932f));
  EXPECT_FALSE(TTrackResum::isValNA(-999.9323f));
  EXPECT_FALSE(TTrackResum::isValNA(0.0f));

  TTrackResum r;
  EXPECT_TRUE(TTrackResum::isValNA(r.ascenso));
  EXPECT_TRUE(TTrackResum::isValNA(r.distancia_total));
  EXPECT_EQ(r.actividad, -1);
  r.Reset0();
  EXPECT_EQ(r.ascenso, 0.0f);
  EXPECT_EQ(r.vel_media, 0.0f);
}

TEST(TrackResum, ResetKeepsTheTrackAndForgetDetaches) {
  TTrackPrueba t;
  TTrackResum r(&t);
  r.usuario = "u";
  r.actividad = 4;
  r.tiempos_invalidos = true;
  r.duracion = TDifTemps(10);
  r.Reset();
  EXPECT_EQ(r.track, &t);
  EXPECT_TRUE(r.usuario.IsEmpty());
  EXPECT_EQ(r.actividad, -1);
  EXPECT_FALSE(r.tiempos_invalidos);
  EXPECT_EQ(r.duracion.segs, 0.0);
  r.ForgetTrkParent();
  EXPECT_EQ(r.track, nullptr);
}

TEST(TrackResum, DurationPrefersTheStoredOne) {
  TTrackResum r;
  EXPECT_EQ(r.Duration().segs, 0.0);
  r.inicio.SetSegs1970(1e9);
  EXPECT_EQ(r.Duration().segs, 0.0);
  r.fin.SetSegs1970(1e9 + 90);
  EXPECT_EQ(r.Duration().segs, 90.0);
  r.duracion = TDifTemps(30);
  EXPECT_EQ(r.Duration().segs, 30.0);
}

TEST(TrackResum, SumsStartFromZerosAndSkipWhatIsNotAvailable) {
  const double mayo1 = 1'714'550'400.0;  // 2024-05-01 08:00 UTC
  const double mayo3 = mayo1 + 2 * 86400;
  TTrackResum a, b;
  a.inicio.SetSegs1970(mayo1);
  a.fin.SetSegs1970(mayo1 + 3600);
  a.distancia_total = 1000;
  a.distancia_proyectada = 900;
  a.ascenso = 100;
  a.descenso = 50;
  b.inicio.SetSegs1970(mayo3);
  b.fin.SetSegs1970(mayo3 + 1800);
  b.distancia_total = 500;
  b.distancia_proyectada = 400;
  b.descenso = 20;  // ascent not available
  b.duracion = TDifTemps(600);

  TTrackResum suma;
  suma.SetZeros();
  suma += b;
  suma += a;
  EXPECT_EQ(suma.inicio.Segs1970(), mayo1);
  EXPECT_EQ(suma.fin.Segs1970(), mayo3 + 1800);
  EXPECT_EQ(suma.distancia_total, 1500);
  EXPECT_EQ(suma.distancia_proyectada, 1300);
  EXPECT_EQ(suma.ascenso, 100);
  EXPECT_EQ(suma.descenso, 70);
  EXPECT_EQ(suma.duracion.segs, 600 + 3600);
}

TEST(TrackResum, MinAndMaxTreatANullTimeAsAbsent) {
  const TTemps64_UTC nulo, a(1e9), b(2e9);
  EXPECT_EQ(TTrackResum::minTemps(nulo, b).Segs1970(), 2e9);
  EXPECT_EQ(TTrackResum::minTemps(b, nulo).Segs1970(), 2e9);
  EXPECT_EQ(TTrackResum::minTemps(b, a).Segs1970(), 1e9);
  EXPECT_EQ(TTrackResum::maxTemps(nulo, a).Segs1970(), 1e9);
  EXPECT_EQ(TTrackResum::maxTemps(a, b).Segs1970(), 2e9);
  EXPECT_TRUE(TTrackResum::maxTemps(nulo, nulo).Es_NULL());
}

class FuenteResumenPrueba : public TResumenFuente {
 public:
  int llamadas = 0;
  TTemps64_UTC Resumen_Salida() const override { return TTemps64_UTC(1e9); }
  TTemps64_UTC Resumen_Llegada() const override { return TTemps64_UTC(1e9 + 100); }
  float Resumen_DistanciaProyectada() const override { return 300; }
  float Resumen_DistanciaTotal() const override { return 310; }
  float Resumen_Ascenso() const override { return 12; }
  float Resumen_Descenso() const override { return 7; }
  float Resumen_VelocidadMedia(bool whole) override {
    ++llamadas;
    return whole ? 3.0f : 4.0f;
  }
};

TEST(TrackResum, RefreshReadsTheTrackOnlyWhileAttached) {
  TTrackPrueba t;
  FuenteResumenPrueba fuente;
  TTrackResum r(&t, &fuente);
  r.UpdateValues();
  EXPECT_EQ(r.inicio.Segs1970(), 1e9);
  EXPECT_EQ(r.fin.Segs1970(), 1e9 + 100);
  EXPECT_EQ(r.distancia_proyectada, 300);
  EXPECT_EQ(r.distancia_total, 310);
  EXPECT_EQ(r.ascenso, 12);
  EXPECT_EQ(r.descenso, 7);
  EXPECT_EQ(r.vel_media, 3.0f);
  EXPECT_EQ(r.vel_media_mov, 4.0f);

  // Saving refreshes first.
  r.ascenso = 0;
  TTrackResum leido;
  ASSERT_TRUE(LeeIM(leido, GrabaIM(r, 15), 15));
  EXPECT_EQ(leido.ascenso, 12);

  r.ForgetTrkParent();
  r.ascenso = 1;
  const int antes = fuente.llamadas;
  r.UpdateValues();
  EXPECT_EQ(r.ascenso, 1);
  EXPECT_EQ(fuente.llamadas, antes);
}

std::vector<DString>* g_idsResumen = nullptr;
void IdsResumenPrueba(std::vector<DString>& ids) {
  if (g_idsResumen) ids = *g_idsResumen;
}

class ResumenActividad : public ::testing::Test {
 protected:
  void SetUp() override {
    previo_ = Config;
    ini_ = std::string(TStringNomFitx::Ret_Path_AppData().c_str()) + "/gps.ini";
    std::remove(ini_.c_str());
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
    Config->MyKeltraUser = "ana";
    g_idsResumen = &ids_;
    TTrackResum::SetIdsDispositivosPropios(&IdsResumenPrueba);
  }
  void TearDown() override {
    TTrackResum::SetIdsDispositivosPropios(nullptr);
    g_idsResumen = nullptr;
    Config = previo_;
    config_.reset();
    std::remove(ini_.c_str());
  }
  std::vector<DString> ids_{DString("DEV1"), DString("DEV2*")};

 private:
  TConfig* previo_ = nullptr;
  std::unique_ptr<TConfig> config_;
  std::string ini_;
};

TEST_F(ResumenActividad, AccountUserThenOwnDevice) {
  struct Caso {
    const char* usuario;
    const char* serie;
    bool invalidos;
    bool esperado;
  };
  const Caso casos[] = {
      {"ana", "", false, true},
      {"ana", "OTHER", false, true},
      {"pep", "DEV1", false, false},  // a user decides even when the device is own
      {"", "DEV1", false, true},
      {"", "DEV2", false, true},      // id "DEV2*" without its final star
      {"", "DEV2*", false, false},
      {"", "DEV", false, false},
      {"", "", false, false},
      {"ana", "DEV1", true, false},  // invalid times never count
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.usuario) + "/" + k.serie);
    TTrackResum r;
    r.usuario = k.usuario;
    r.serie_gps = k.serie;
    r.tiempos_invalidos = k.invalidos;
    EXPECT_EQ(r.esActividad(), k.esperado);
    TValCampo v;
    TParamsRetValCampo p;
    ASSERT_TRUE(r.Retorna_Val_Campo_Global2(532, v, p));
    EXPECT_EQ(v.number, k.esperado ? 1.0 : 0.0);
  }
}

TEST_F(ResumenActividad, WithoutTheDeviceListOnlyTheUserCounts) {
  TTrackResum::SetIdsDispositivosPropios(nullptr);
  TTrackResum r;
  r.serie_gps = "DEV1";
  EXPECT_FALSE(r.esActividad());
  r.usuario = "ana";
  EXPECT_TRUE(r.esActividad());
  TElementoGPS::TParamsGetIcon icono;
  EXPECT_TRUE(r.GetIconEx(icono));
  EXPECT_EQ(icono.iconIndex, 71);
  r.usuario = "pep";
  EXPECT_TRUE(r.GetIconEx(icono));
  EXPECT_EQ(icono.iconIndex, 3);
}

TEST(TrackResumCampos, NotAvailableNumbersReadNA) {
  TTrackResum r;
  r.distancia_total = 1234;
  r.serie_gps = "S9";
  r.actividad = 5;
  for (TEnumCampo f : {112, 124, 186, 227, 228, 127, 223}) {
    SCOPED_TRACE(static_cast<int>(f));
    TValCampo v;
    TParamsRetValCampo p;
    ASSERT_TRUE(r.Retorna_Val_Campo_Global2(f, v, p));
    EXPECT_EQ(v.number, 0.0);
    EXPECT_STREQ(v.text.c_str(), "n/a");
  }
  TValCampo v;
  TParamsRetValCampo p;
  ASSERT_TRUE(r.Retorna_Val_Campo_Global2(153, v, p));
  EXPECT_EQ(v.number, 1234.0);
  ASSERT_TRUE(r.Retorna_Val_Campo_Global2(115, v, p));
  EXPECT_STREQ(v.text.c_str(), "S9");
  ASSERT_TRUE(r.Retorna_Val_Campo_Global2(403, v, p));
  EXPECT_EQ(v.number, 5.0);
  EXPECT_STREQ(v.text.c_str(), "5");
  EXPECT_FALSE(r.Retorna_Val_Campo_Global2(1, v, p));
}

TEST(TrackResumCampos, DurationIsHoursMinutesSeconds) {
  TTrackResum r;
  r.duracion = TDifTemps(100 * 3600 + 2 * 60 + 3);
  TValCampo v;
  TParamsRetValCampo p;
  ASSERT_TRUE(r.Retorna_Val_Campo_Global2(108, v, p));
  EXPECT_STREQ(v.text.c_str(), "100:02:03");
  r.duracion = TDifTemps(59);
  ASSERT_TRUE(r.Retorna_Val_Campo_Global2(108, v, p));
  EXPECT_STREQ(v.text.c_str(), "00:00:59");
  EXPECT_EQ(v.number, 59.0);
}

TEST(TrackResumCampos, PropertiesListOnlyInPrototypeMode) {
  TTrackResum r;
  TCampos c;
  r.Obten_Campos_Props(c);
  EXPECT_EQ(c.Numero(), 0);
  Set_Modo_Prototipo(true);
  r.Obten_Campos_Props(c);
  Set_Modo_Prototipo(false);
  ASSERT_EQ(c.Numero(), 4);
  EXPECT_EQ(c.Busca(256), 0);
  EXPECT_EQ(c.Busca(115), 1);
  EXPECT_EQ(c.Busca(532), 2);
  EXPECT_EQ(c.Busca(403), 3);
}

}  // namespace

namespace {

TEST_F(ResumenActividad, HiddenWhenACategoryIsFilteredOut) {
  TTrackResum r;
  EXPECT_TRUE(r.Visible_Modificable());
  r.categorias.Anyade(TCategoriaTrack(402, 2, false), -1);  // difficulty
  r.categorias.Anyade(TCategoriaTrack(403, 3, false), -1);  // activity
  EXPECT_TRUE(r.Visible_Modificable());
  Config->Filtro_Categoria_Actividad = 3;
  EXPECT_TRUE(r.Visible_Modificable());
  Config->Filtro_Categoria_Actividad = 5;
  EXPECT_FALSE(r.Visible_Modificable());
  Config->Filtro_Categoria_Actividad = -1;
  Config->Filtro_Categoria_Dificultad = 4;
  EXPECT_FALSE(r.Visible_Modificable());
  Config->Filtro_Categoria_Dificultad = -1;
}

}  // namespace

namespace {

TEST(TrackResumCampos, StartFieldsGiveSecondsAndSkipTextWhenAsked) {
  TTrackResum r;
  for (TEnumCampo f : {109, 110, 239}) {
    SCOPED_TRACE(static_cast<int>(f));
    TValCampo v;
    TParamsRetValCampo p;
    ASSERT_TRUE(r.Retorna_Val_Campo_Global2(f, v, p));
    EXPECT_EQ(v.number, 0.0);
    EXPECT_STREQ(v.text.c_str(), "");  // no start: no date, and never "n/a"
  }
  r.inicio.SetSegs1970(1'714'550'400.0);
  for (TEnumCampo f : {109, 110, 239}) {
    SCOPED_TRACE(static_cast<int>(f));
    TValCampo v;
    v.text = "untouched";
    TParamsRetValCampo p;
    p.noText = true;
    ASSERT_TRUE(r.Retorna_Val_Campo_Global2(f, v, p));
    EXPECT_EQ(v.number, 1'714'550'400.0);
    EXPECT_STREQ(v.text.c_str(), "untouched");
    p.noText = false;
    ASSERT_TRUE(r.Retorna_Val_Campo_Global2(f, v, p));
    EXPECT_FALSE(v.text.IsEmpty());
  }
}

}  // namespace
