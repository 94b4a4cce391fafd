#include "model/config/config.h"

#include "foundation/bitmaps/colourtext.h"

TConfig* Config = nullptr;

namespace {

// The maker's services. The program stays offline unless the user allows
// otherwise, so these are only where requests would go.
constexpr const char* kHostWeb = "www.vornalis.net";
constexpr const char* kHostHal = "hal.vornalis.net";
constexpr const char* kHostKeltra = "www.keltra.net";
constexpr const char* kHostPruebas = "localhost";
constexpr const char* kHostLiveTracking = "live.vornalis.net";
constexpr const char* kHostNube = "sync.vornalis.net";
constexpr const char* kHostAmigos = "friends.vornalis.net";

// Value of "Modo_Local" that turns local test mode on.
constexpr int kModoLocal = 32;

TConfig::TMisGPSsHooks g_misGPSs;

}  // namespace

void TConfig::SetMisGPSsHooks(const TMisGPSsHooks& hooks) { g_misGPSs = hooks; }

// The rows of the catalogue, as constructor calls; the store is this object.
#define CFG_INT(m, bind, s, k, d) , m(bind, s, k, *this, d)
#define CFG_BOOL(m, bind, s, k, d) , m(bind, s, k, *this, d)
#define CFG_RANGE(m, s, k, d) , m(true, s, k, *this, d)
#define CFG_FLOAT(m, s, k, d) , m(true, s, k, *this, d)
#define CFG_STR(m, s, k, d) , m(true, s, k, *this, d)
#define CFG_REGISTRY(m, s, k, d) , m(true, s, k, registro, d)
#define CFG_CRYPT(m, s, k, d) , m(true, s, k, *this, d)
#define CFG_COLOR(m, s, k, d) , m(true, s, k, *this, TColorIG(static_cast<uint32_t>(d)))
#define CFG_FONT(m, s, k, d) , m(true, s, k, *this, d)
#define CFG_PEN(m, s, k, d) , m(true, s, k, *this, d)
#define CFG_TIME(m, s, k, y, mo, d, h, mi, se) , m(true, s, k, *this, TTemps(y, mo, d, h, mi, se))
#define CFG_DURATION(m, s, k, d) , m(true, s, k, *this, TDifTemps(d))
#define CFG_LIST(m, s, k, n, d) , m(true, s, k, *this, n, d)
#define CFG_DIR(m, s, k, d) , m(true, s, k, *this, d)
#define CFG_DIRS(m, k, d) , m(*this, k, d)
#define CFG_COORD(m, s, k, d) , m(true, s, k, *this, d)
#define CFG_SORT(m, s, fk, dk, f, d) , m(s, fk, dk, *this, f, d)
#define CFG_RECENT(m, k, d, l) , m(true, k, *this, d, l)
#define CFG_RECENT_FILES(m, k) , m(true, k, *this)

TConfig::TConfig()
    : TConfiguracion("gps.ini", 0)
#include "model/config/catalogo.def"
      ,
      puertos(*this) {
  if (g_misGPSs.crea) misGPSs = g_misGPSs.crea(*this);
}
#include "model/config/catalogo_undef.h"

TConfig::~TConfig() {
  if (misGPSs && g_misGPSs.destruye) g_misGPSs.destruye(misGPSs);
  misGPSs = nullptr;
}

void TConfig::Init() {
  if (initialised_) return;
  TConfiguracion::Init();
  Pintar_en_BitmapBase = true;
  // Live-position sending is off at every start, whatever the last run did.
  GPRS_Sending_Enabled = false;
  Maximum_MegaRAM_Cache_Maps_v25.maximo = 1000;
  registro.Init();
  // Before any credential is read.
  TCryptStringConfig::SetClave(claveAjustes.c_str());
  hostEnvioPosiciones = kHostLiveTracking;
  hostLiveTracking = kHostLiveTracking;
  puertos.Init();
  Lee_Predeterminados(Basic__Colors.c_str());
  if (ParamX_Graficas < 0) ParamX_Graficas = ProgrammType == 1 ? 1 : 0;
  // A first start shows activities with the tracks; an older gps.ini that
  // has scanned for maps keeps its own choice.
  if (LastTime_Scan_forMaps.isDefault() && Activities_and_Tracks.isDefault()) Activities_and_Tracks = true;
  Flush();
  Crea_Carpetas(false);
}

void TConfig::ReInit() {
  initialised_ = false;
  Init();
  ReInitElems(false);
  initialised_ = false;
  Init();
}

void TConfig::SetByDefault(DString& source) {
  // A reset keeps who the user is and the language the user reads.
  const DString usuario(Nom_Usuario.c_str());
  const int idioma = num_idioma;
  TConfiguracion::SetByDefault(source);
  Nom_Usuario = usuario;
  num_idioma = idioma;
  Crea_Carpetas(true);
}

void TConfig::ClearRecents() {
  Recent_Cities.Clear();
  Recent.Clear();
  Recent_Datums.Clear();
  TConfigRecent* const porTipo[] = {&Recent_Symbols, &Recent_Url_Maps,   &Recent_Maps,    &Recent_Tracks,
                                    &Recent_Activities, &Recent_Turutas, &Recent_Wpts,    &Recent_Rtes,
                                    &Recent_Dems,    &Recent_Fotos,      &Recent_Profiles, &Favorites_Files};
  for (TConfigRecent* r : porTipo) r->Clear();
}

TConfigRecent& TConfig::GetConfigRecent(const DString& kind) {
  const char letra = kind.IsEmpty() ? 0 : kind.c_str()[0];
  if (letra) {
    for (int i = recientesPorTipo.Base(); i < recientesPorTipo.Base() + recientesPorTipo.Numero(); ++i)
      if (recientesPorTipo.Existe(i) && recientesPorTipo[i].GetLetra() == letra) return recientesPorTipo[i];
  }
  return Recent;
}

bool TConfig::EsModoLocal() { return Modo_Local == kModoLocal; }

const char* TConfig::ServidorWeb() {
  if (!EsModoLocal()) return kHostWeb;
  const char* propio = WebServerUrl.c_str();
  return propio && *propio ? propio : kHostPruebas;
}

const char* TConfig::ServidorHal() { return EsModoLocal() ? ServidorWeb() : kHostHal; }

const char* TConfig::ServidorWebKeltra() { return EsModoLocal() ? kHostPruebas : kHostKeltra; }

TColorIG TConfig::ColorFondoMapa() {
  if (Vision_Nocturna != 0) return TColorIG(0u);
  return Color_Fondo_Mapa;
}

DString TConfig::GetUserFirstName() {
  DString nombre(MyKeltraName.c_str());
  nombre.Caracter_Final(' ');
  if (nombre.IsEmpty()) return DString(MyKeltraUser.c_str());
  return nombre;
}

bool HasDeviceCamera() { return false; }
