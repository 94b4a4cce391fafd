#pragma once
// The program's main settings object: the store of "gps.ini" and every
// setting of it as a public member (catalogo.def), the recent lists, the
// GPS port slots, the folder settings and the questions several parts of
// the program ask of them (web hosts, local mode, map background, folders,
// folder macros).
//
// One instance, `Config`, made by the program before its command line is
// handled and initialised right after; it reads nothing until Init. A
// setting reads its text on first use and writes it into the store's
// in-memory file when it changes; the file on disk is written by Flush and
// when the object is destroyed. No lock: built and initialised before any
// worker exists, the store's ini manager guards the file.

#include "foundation/bitmaps/colour.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/settings/configuracion.h"
#include "foundation/runtime/settings/structconfig.h"
#include "foundation/runtime/settings/varconfig.h"
#include "foundation/runtime/stylesettings/fontpenconfig.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"
#include "model/config/configpuertos.h"
#include "model/config/coordsort.h"
#include "model/config/dirconfig.h"
#include "model/config/recentfiles.h"

class TVecMisGPSs;

class TConfig : public TConfiguracion {
 public:
  // The user's own devices belong to the device link, above this library:
  // the program installs how the list is made and freed, and the settings
  // object owns it. Without hooks there is no list.
  struct TMisGPSsHooks {
    TVecMisGPSs* (*crea)(TConfiguracion& store) = nullptr;
    void (*destruye)(TVecMisGPSs* list) = nullptr;
  };
  static void SetMisGPSsHooks(const TMisGPSsHooks& hooks);

  TConfig();
  ~TConfig() override;
  TConfig(const TConfig&) = delete;
  TConfig& operator=(const TConfig&) = delete;

  // Opens gps.ini and the registry store, applies the start-up values,
  // flushes and makes the missing folders. Nothing when initialised.
  void Init() override;
  // Puts the maps list, the data list and the recorded-tracks folder back
  // to their defaults; the next Crea_Carpetas makes the folders.
  virtual bool RestoreDefaultFolders();
  // Reads everything again from gps.ini.
  void ReInit();
  // Every setting back to its default (the user name kept) and gps.ini
  // begun again, from `source` when it names a settings file.
  void SetByDefault(DString& source);
  // Empties the fifteen recent lists, the favourites included.
  void ClearRecents();
  // The kind list whose menu letter is the first character of `kind`; the
  // general recent files when none has it.
  TConfigRecent& GetConfigRecent(const DString& kind);

  // "General"/"Modo_Local" is 32.
  bool EsModoLocal();
  // Host names, without scheme or path.
  const char* ServidorWeb();
  const char* ServidorHal();
  const char* ServidorWebKeltra();
  // White unless night vision is on: then black.
  TColorIG ColorFondoMapa();
  DString GetUserFirstName();

  // ---- Folders ----
  // Makes the default folders whose settings name none yet and stores
  // them; with force, every folder setting first goes back to ".".
  void Crea_Carpetas(bool force);
  static void Crea_Carpeta_si_Punto(TstringConfig& setting, const char* name, int base);
  static void Crea_Carpeta_si_Punto(TDirConfig& setting, const char* name, int base);
  // all false: the first folder of the list; all true, or an empty list:
  // the whole list joined by ";". Expanded; valid until the next call.
  const char* GetDirData(bool all);
  const char* GetDirTracks(bool all);
  const char* GetDirWpts(bool all);
  const char* GetDirRutas(bool all);
  const char* GetDirDownloads(bool all);
  const char* GetDirFotos(bool all);
  const char* GetDirPerfiles(bool all);
  const char* GetDirMapas(bool all);
  const char* GetDirRelieves(bool all);
  const char* GetDirMusic(bool all);
  const char* GetDirRivezoRud(bool all);
  DString GetDirTrackRutas();
  const char* GetDirRadars(DString& out, bool useSetting);
  const char* GetDirPOIs(DString& out);
  static const char* GetDirMyDocs(DString& out);
  static bool GetDirMyDocs(TStringNomFitx& path, const DString& name);
  bool GetConfigMainFolder(const TStringNomFitx& path, TStringNomFitx& mainFolder);
  TStringNomFitx GetCarpetaConfigsORU() const;
  void SetToDirNewFilesOGC(TStringNomFitx& file);
  TStringNomFitx GetDirNewFilesOGC();

  // ---- Folder macros ("$(VornalisMaps)" and kin) ----
  static constexpr int kNumMacros = 18;
  static const char* const kMacros[kNumMacros + 1];
  DString GetMacroRealDir(int index);
  bool Decodifica_MacrosVornalis(TStringNomFitx& path);
  bool Codifica_MacrosVornalis(TStringNomFitx& path);
  bool Codifica_MacrosVornalis(DString& path);

  static const char* const dataDirName;

  // The store of the registry settings: the program path, and the key of
  // the enciphered settings (empty: the built-in one), which a machine may
  // set in /etc/vornalis/registry.ini. Never written by the program.
  TConfiguracion registro{"", 1};
  TstringConfig claveAjustes{true, "General", "SettingsKey", registro, ""};

#define CFG_INT(m, bind, s, k, d) TintConfig m;
#define CFG_BOOL(m, bind, s, k, d) TboolConfig m;
#define CFG_RANGE(m, s, k, d) TintConfigRange m;
#define CFG_FLOAT(m, s, k, d) TfloatConfig m;
#define CFG_STR(m, s, k, d) TstringConfig m;
#define CFG_REGISTRY(m, s, k, d) TstringConfig m;
#define CFG_CRYPT(m, s, k, d) TCryptStringConfig m;
#define CFG_COLOR(m, s, k, d) TcolorConfig m;
#define CFG_FONT(m, s, k, d) TFontConfig m;
#define CFG_PEN(m, s, k, d) TPenConfig m;
#define CFG_TIME(m, s, k, y, mo, d, h, mi, se) TTempsConfig m;
#define CFG_DURATION(m, s, k, d) TDifTempsConfig m;
#define CFG_LIST(m, s, k, n, d) TVecStringConfig m;
#define CFG_DIR(m, s, k, d) TDirConfig m;
#define CFG_DIRS(m, k, d) TDirsConfig m;
#define CFG_COORD(m, s, k, d) TcoordConfig m;
#define CFG_SORT(m, s, fk, dk, f, d) TSortByConfig m;
#define CFG_RECENT(m, k, d, l) TConfigRecent m;
#define CFG_RECENT_FILES(m, k) TConfigRecentFiles m;
#include "model/config/catalogo.def"
#include "model/config/catalogo_undef.h"

  // The user's own devices (owned; null without hooks).
  TVecMisGPSs* misGPSs = nullptr;
  // The kind lists by menu letter, filled by Crea_Carpetas; owns none.
  VectorP<TConfigRecent> recientesPorTipo{15, 10, false};
  TConfigPuertos puertos;
  // How far from a click, in screen pixels, an element may lie and still be
  // picked. Not stored: the document sets it from the interface scale.
  float Pixeles_Seleccion = 15.0f;
  // Hosts of the live-position server and of the live-tracking service.
  DString hostEnvioPosiciones;
  DString hostLiveTracking;
  // "symbols/IconsPlay" and "symbols/3D" of the program folder.
  TStringNomFitx dirIconosPlay;
  TStringNomFitx dir3DSymbols;
};

// The program's one settings object.
extern TConfig* Config;

// No device of this program has a camera.
bool HasDeviceCamera();
