#pragma once
// The program's language definition: one section object per area of the
// program, registered in a fixed order (the order that brace references
// "{Xn}" address: A the language list, B "Windows", ... M "Comunicaciones"),
// the edition's vocabulary macros, the program title branded into the
// texts, and the texts handed to the lower libraries that keep a copy.
//
// One instance, IdiomaDefGPS, made during static initialisation and loaded
// by Init2 at start-up; everything reads texts by indexing its sections.
// Main thread only, like the base.
//
// The settings it reads (current language, offered languages, edition, code
// page) belong to the settings object above this library: the program
// installs them with SetEntorno. Without an environment the settings'
// defaults answer.

#include "foundation/runtime/language/idioma.h"

// A section that adds nothing but its name and tag.
#define VORNALIS_SECCION_IDIOMA(Clase, nombre, etiqueta)   \
  class Clase : public TIdiomaSeccion {                     \
   public:                                                  \
    Clase() : TIdiomaSeccion(nombre, etiqueta) {}           \
  };

VORNALIS_SECCION_IDIOMA(TIdiomaMacros, "Macros", 'D')
VORNALIS_SECCION_IDIOMA(TIdiomaCompeticion, "Competicion", 'F')
VORNALIS_SECCION_IDIOMA(TIdiomaOpciones, "Opciones", 'G')
VORNALIS_SECCION_IDIOMA(TIdiomaMenu, "Menu", 'H')
VORNALIS_SECCION_IDIOMA(TIdiomaVuelos, "Vuelos", 'I')
VORNALIS_SECCION_IDIOMA(TIdiomaRutas, "Rutas", 'J')
VORNALIS_SECCION_IDIOMA(TIdiomaMapas, "Mapas", 'K')
VORNALIS_SECCION_IDIOMA(TIdiomaBalizas, "Balizas", 'L')
// Tagged F like "Competicion": no section carries M, yet a reference with M
// reaches this one by its position.
VORNALIS_SECCION_IDIOMA(TIdiomaComm, "Comunicaciones", 'F')
VORNALIS_SECCION_IDIOMA(TIdiomaRelieves, "Relieves", 'N')
VORNALIS_SECCION_IDIOMA(TIdiomaRace, "Race", 'O')
VORNALIS_SECCION_IDIOMA(TIdiomaOLC, "OLC", 'P')
VORNALIS_SECCION_IDIOMA(TIdiomaTrackServer, "TrackServer", 'Q')
VORNALIS_SECCION_IDIOMA(TIdiomaRivezorud, "RivezoRud", 'R')
VORNALIS_SECCION_IDIOMA(TIdiomaGraficas, "Graphs", 'S')
VORNALIS_SECCION_IDIOMA(TIdiomaVornaPocketComm, "VornaPocketComm", 'T')
VORNALIS_SECCION_IDIOMA(TIdiomaCapas, "Layers", 'U')
VORNALIS_SECCION_IDIOMA(TIdioma3D, "3D", 'V')
VORNALIS_SECCION_IDIOMA(TIdiomaFotos, "Fotos", 'W')
VORNALIS_SECCION_IDIOMA(TIdiomaVideo, "Video", 'X')
VORNALIS_SECCION_IDIOMA(TIdiomaProject1, "Project1", 'Y')
VORNALIS_SECCION_IDIOMA(TIdiomaQuerzan, "Querzan", 'Z')
VORNALIS_SECCION_IDIOMA(TIdiomaSyncro, "Syncro", 'a')

#undef VORNALIS_SECCION_IDIOMA

class TIdiomaVeduzIZU : public TIdiomaSeccion {
 public:
  TIdiomaVeduzIZU() : TIdiomaSeccion("VeduzIZU", 'E') {}
  // Line 20, as of the last successful read; null before one and after a
  // failed one (the lines it pointed into are gone then).
  const char* textoLinea20 = nullptr;
};

// The product title fixed at start-up (the product name and the edition's),
// written over line 1 of "VeduzIZU"; and an alternative product name that,
// when set and not itself holding "Vornalis", replaces "Vornalis" in every
// text.
extern DString Titulo_Vorna_GPS;
extern DString Titulo_Vorna_GPS_Dominant;

// The settings the definition reads; a null member answers the setting's
// default.
struct TEntornoIdiomaGPS {
  int (*IdiomaActual)() = nullptr;              // "General"/"num_idioma": 0
  const char* (*IdiomasActivados)() = nullptr;  // "General"/"ActivatedLanguages": 21 "1"
  int (*Edicion)() = nullptr;                   // "General"/"ProgrammType": 1 (0 Syla, 1 Terv, 4 Nerra)
  bool (*EdicionPlotter)() = nullptr;           // the chart-plotter edition: off
  int (*CodePage)() = nullptr;                  // the settings' text code page: 65001
  // The HTTP client's two language texts; the client lies above this
  // library and installs this to take them. The texts stay valid.
  void (*MsgsInternet)(const char* text1, const char* text2) = nullptr;
};

class TIdiomaDefGPS : public TIdiomaDef {
 public:
  TIdiomaWindows secWindows;
  TIdiomaPrinter secPrinter;
  TIdiomaMacros secMacros;
  TIdiomaVeduzIZU secVeduzIZU;
  TIdiomaCompeticion secCompeticion;
  TIdiomaOpciones secOpciones;
  TIdiomaMenu secMenu;
  TIdiomaVuelos secVuelos;
  TIdiomaRutas secRutas;
  TIdiomaMapas secMapas;
  TIdiomaBalizas secBalizas;
  TIdiomaComm secComunicaciones;
  TIdiomaRelieves secRelieves;
  TIdiomaRace secRace;
  TIdiomaOLC secOLC;
  TIdiomaTrackServer secTrackServer;
  TIdiomaRivezorud secRivezoRud;
  TIdiomaGraficas secGraphs;
  TIdiomaVornaPocketComm secVornaPocketComm;
  TIdiomaCapas secCapas;
  TIdioma3D sec3D;
  TIdiomaFotos secFotos;
  TIdiomaVideo secVideo;
  TIdiomaProject1 secProject1;
  TIdiomaQuerzan secQuerzan;
  TIdiomaSyncro secSyncro;

  // Set once a load by Init2 succeeded.
  bool cargado = false;

  // For the file "idioma.def" of the program folder; nothing read yet.
  TIdiomaDefGPS();
  ~TIdiomaDefGPS() override;

  static void SetEntorno(const TEntornoIdiomaGPS& entorno);
  static const TEntornoIdiomaGPS& Entorno();

  // Registers the sections and loads the texts of `language`. The variants
  // are the edition's (1, or 0 in the Syla edition, and 9); the last two
  // arguments are not used. file: a non-empty text names the language file
  // (a relative name lies in the program folder); on return it holds the
  // error when the load failed. On success the languages not offered are
  // blanked from the list and the lower libraries get their texts.
  bool Init2(int language, DString& file, int, int) override;
  // Reads through the base with the settings' code page, then writes the
  // title over "VeduzIZU" line 1 and applies the alternative product name.
  // file as for Init2 (empty: the file already named). The base's result.
  bool Lee(DString& file, bool allowCreate) override;
  // "en", "es", ... for 0 to 18; a negative number is the current language;
  // "en" for any other.
  DString NomCurtIdioma2(int language) const override;
  using TIdiomaDef::NomCurtIdioma2;
  // "%VUELO%"/"%VUELOS%" (and in the plotter edition "%MAPA%"/"%MAPAS%").
  void Revisa_Macros(TMacrosIdiomaDef& macros) override;
  // To the report channel, code 34001, as a debug text.
  void Error_Idioma(const char* message) override;

  // Hands the lower libraries their language texts, taken from IdiomaDefGPS.
  // They keep copies made here, which outlive a later change of language.
  static void Recarga_Msg_Estaticos();

  // The number of a two-letter code: the text is cut at its first "_" and
  // put in lower case (in place); -1 when unknown.
  int NomCurt2Idioma(DString& code) const;
  // No device language on the desktop: -1.
  int DeviceLanguage() const { return -1; }
  // "simhei" for 11, "FreeSans" for 14, else empty; negative: the current
  // language.
  DString ExtraFontsName(int language) const;
  // The current language of the settings.
  int IdiomaConfigurado() const;

 private:
  void RegistraSecciones();
};

extern TIdiomaDefGPS IdiomaDefGPS;
