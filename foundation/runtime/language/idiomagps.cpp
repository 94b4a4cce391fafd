// The program's language definition.
#include "foundation/runtime/language/idiomagps.h"

#include <cctype>

#include "foundation/files/fichero_qor.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/runtime/report.h"
#include "foundation/text/markup/xmlgestor.h"
#include "foundation/text/stringerr.h"

DString Titulo_Vorna_GPS;
DString Titulo_Vorna_GPS_Dominant;

namespace {

constexpr int kCodigoErrorIdioma = 34001;

const char* const kCodigos[] = {"en", "es", "fr", "it", "de", "ja", "pt", "pl", "ca", "ar",
                                "eu", "zh", "tk", "fi", "he", "gl", "hu", "nl", "ru"};
constexpr int kNumCodigos = sizeof(kCodigos) / sizeof(kCodigos[0]);

TEntornoIdiomaGPS& EntornoGlobal() {
  static TEntornoIdiomaGPS e;
  return e;
}

int Edicion() { return EntornoGlobal().Edicion ? EntornoGlobal().Edicion() : 1; }

// The texts handed to the lower libraries, which keep the pointers: the
// lines of a section are freed by the next read, these never are.
enum {
  kMsgInternet1,
  kMsgInternet2,
  kMsgFitxDe,
  kMsgFitxA,
  kMsgXmlCancel,
  kMsgXmlFin,
  kMsgXmlFormato,
  kMsgNoEncontrado,
  kMsgNoEscribe,
  kMsgSinInternet,
  kNumMsgs
};
DString* Msgs() {
  static DString* m = new DString[kNumMsgs];
  return m;
}

}  // namespace

TIdiomaDefGPS IdiomaDefGPS;

TIdiomaDefGPS::TIdiomaDefGPS() : TIdiomaDef("idioma.def") {}

TIdiomaDefGPS::~TIdiomaDefGPS() = default;

void TIdiomaDefGPS::SetEntorno(const TEntornoIdiomaGPS& entorno) { EntornoGlobal() = entorno; }

const TEntornoIdiomaGPS& TIdiomaDefGPS::Entorno() { return EntornoGlobal(); }

int TIdiomaDefGPS::IdiomaConfigurado() const {
  return EntornoGlobal().IdiomaActual ? EntornoGlobal().IdiomaActual() : currentLanguage;
}

void TIdiomaDefGPS::RegistraSecciones() {
  // A second Init2 registers afresh rather than twice.
  sections.Vacia(false);
  TIdiomaSeccion* const orden[] = {
      &languages,   &secWindows,     &secPrinter,   &secMacros,      &secVeduzIZU,        &secCompeticion,
      &secOpciones, &secMenu,        &secVuelos,    &secRutas,       &secMapas,           &secBalizas,
      &secComunicaciones, &secRelieves, &secRace,   &secOLC,         &secTrackServer,     &secRivezoRud,
      &secGraphs,   &secVornaPocketComm, &secCapas, &sec3D,          &secFotos,           &secVideo,
      &secProject1, &secQuerzan,     &secSyncro};
  for (TIdiomaSeccion* s : orden) secciones_Anyade(*s);
}

bool TIdiomaDefGPS::Init2(int language, DString& file, int, int) {
  TIdiomaDef::Init2(language, file, Edicion() == 0 ? 0 : 1, 9);
  RegistraSecciones();
  if (!Lee(file, true)) return false;
  const auto& e = EntornoGlobal();
  languages.SeleccionaIdiomas(e.IdiomasActivados ? e.IdiomasActivados() : "111111111111111111111");
  Recarga_Msg_Estaticos();
  cargado = true;
  return true;
}

bool TIdiomaDefGPS::Lee(DString& file, bool allowCreate) {
  if (!file.IsEmpty()) fileName = file.c_str();
  file.Vacia();
  languages.forcedCodePage = EntornoGlobal().CodePage ? EntornoGlobal().CodePage() : 65001;
  const bool ok = TIdiomaDef::Lee(file, allowCreate);
  if (secVeduzIZU.Existe(1)) secVeduzIZU.Modifica_Linea(1, Titulo_Vorna_GPS);
  secVeduzIZU.textoLinea20 = ok && secVeduzIZU.Existe(20) ? secVeduzIZU.lines[20].text.c_str() : nullptr;
  if (!Titulo_Vorna_GPS_Dominant.IsEmpty() && !Titulo_Vorna_GPS_Dominant.Contains("Vornalis")) {
    for (int s = 0; s < sections.Numero(); ++s) {
      TIdiomaSeccion& sec = sections[s];
      for (int i = 0; i < sec.lines.Numero(); ++i) sec.lines[i].Sustituye("Vornalis", Titulo_Vorna_GPS_Dominant);
    }
  }
  return ok;
}

DString TIdiomaDefGPS::NomCurtIdioma2(int language) const {
  if (language < 0) language = IdiomaConfigurado();
  return DString(language >= 0 && language < kNumCodigos ? kCodigos[language] : "en");
}

int TIdiomaDefGPS::NomCurt2Idioma(DString& code) const {
  const int cut = code.strchr(0, '_');
  if (cut >= 0) code = code.SubString(0, cut);
  for (int i = 0; i < code.strlen(); ++i)
    code[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
  for (int i = 0; i < kNumCodigos; ++i)
    if (code == kCodigos[i]) return i;
  return -1;
}

DString TIdiomaDefGPS::ExtraFontsName(int language) const {
  if (language < 0) language = IdiomaConfigurado();
  if (language == 11) return DString("simhei");
  if (language == 14) return DString("FreeSans");
  return DString();
}

void TIdiomaDefGPS::Revisa_Macros(TMacrosIdiomaDef& macros) {
  const auto& e = EntornoGlobal();
  if (e.EdicionPlotter && e.EdicionPlotter()) {
    macros.Anyade("%VUELO%", "ploteo");
    macros.Anyade("%VUELOS%", "ploteos");
    macros.Anyade("%MAPA%", "carta");
    macros.Anyade("%MAPAS%", "cartas");
    return;
  }
  const int edicion = Edicion();
  if (edicion == 1 || edicion == 4) {
    macros.Anyade("%VUELO%", "track");
    macros.Anyade("%VUELOS%", "tracks");
  }
}

void TIdiomaDefGPS::Error_Idioma(const char* message) { Warning_Vornalis(kCodigoErrorIdioma, message, eWarnDebug); }

void TIdiomaDefGPS::Recarga_Msg_Estaticos() {
  const TIdiomaDefGPS& d = IdiomaDefGPS;
  DString* m = Msgs();
  m[kMsgInternet1] = d.secVeduzIZU[330];
  m[kMsgInternet2] = d.secVeduzIZU[331];
  m[kMsgFitxDe] = d.secRutas[39];
  m[kMsgFitxA] = d.secRutas[40];
  m[kMsgXmlCancel] = d.secVeduzIZU[81];
  m[kMsgXmlFin] = d.secMenu[372];
  m[kMsgXmlFormato] = d.secMenu[373];
  m[kMsgNoEncontrado] = d.secVeduzIZU[50];
  m[kMsgNoEscribe] = d.secVeduzIZU[51];
  m[kMsgSinInternet] = d.secVeduzIZU[373];
  if (EntornoGlobal().MsgsInternet) EntornoGlobal().MsgsInternet(m[kMsgInternet1], m[kMsgInternet2]);
  TFitxUtils::SetIdiomaMsgs(m[kMsgFitxDe], m[kMsgFitxA]);
  TGestorXML::SetIdiomaMsgs(m[kMsgXmlCancel], m[kMsgXmlFin], m[kMsgXmlFormato]);
  TFicheroQOR::SetErrMsgs(m[kMsgNoEncontrado], m[kMsgNoEscribe]);
  TStringErr::SetErrorMsg(TStringErr::eNoInternet, m[kMsgSinInternet]);
}
