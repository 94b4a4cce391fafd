// Sending elements to devices and by mail: the document chooses what goes
// and asks where the choice is open; the device protocols do the transfer.
#include <cerrno>
#include <cstdlib>

#include "devices/livegps/comm/commpda.h"
#include "devices/protocols/facade/protocolos_ordenes.h"
#include "elements/tracks/ruta.h"
#include "elements/tracks/track/track.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/text/stringerr.h"
#include "model/document/datosvornalis_pc.h"
#include "model/tree/elemsio.h"
#include "model/tree/tipoarchivos.h"
#include "online/network/email/email.h"

namespace {

constexpr int kPreguntaSiNoCancelar = TElemsIO::kMB_YESNOCANCEL | TElemsIO::kMB_ICONQUESTION;

// A slot number from 1 to 20, blanks around it allowed; -1 for anything
// else.
int LeePosRuta(const DString& texto) {
  const char* s = texto.c_str();
  char* fin = nullptr;
  errno = 0;
  const long n = std::strtol(s, &fin, 10);
  if (fin == s || errno != 0) return -1;
  while (*fin == ' ' || *fin == '\t') ++fin;
  if (*fin) return -1;
  return n >= 1 && n <= 20 ? int(n) : -1;
}

// Asks text `pregunta` of "Comunicaciones" whether to send them all; on no,
// tells with the text after it that nothing goes. True for yes.
bool EnviarTodos(TDatos_Vornalis_PC& doc, int pregunta) {
  const char* titulo = IdiomaDefGPS.secVeduzIZU[1].c_str();
  const int r = doc.MessageBoxGPS(IdiomaDefGPS.secComunicaciones[pregunta].c_str(), titulo, kPreguntaSiNoCancelar,
                                  0, nullptr);
  if (r == TElemsIO::kIDNO)
    doc.MessageBoxGPS(IdiomaDefGPS.secComunicaciones[pregunta + 1].c_str(), titulo, TElemsIO::kMB_ICONINFORMATION, 0,
                      nullptr);
  return r == TElemsIO::kIDYES;
}

DString SinAceleradores(const DString& texto) {
  DString out;
  for (const char* p = texto.c_str(); *p; ++p)
    if (*p != '&') out += *p;
  return out;
}

}  // namespace

void TDatos_Vornalis_PC::SetCallbackInput(TCallbackInputGPS fn, void* ctx) {
  callbackInput = fn;
  ctxInput = ctx;
}

void TDatos_Vornalis_PC::Enviar_Balizas() {
  auto* activo = dynamic_cast<TBalizas*>(balizas.BalizasUserC());
  if (activo && activo->Numero() > 0) {
    TProtocolos::Enviar_Balizas(*activo, nullptr);
    return;
  }
  MessageBoxGPS(IdiomaDefGPS.secBalizas[1].c_str(), IdiomaDefGPS.secVeduzIZU[1].c_str(), TElemsIO::kMB_ICONERROR, 0,
                nullptr);
}

void TDatos_Vornalis_PC::Enviar_Rutas() {
  const int n = rutas.Numero();
  if (n == 0) return;
  if (n == 1) {
    Envia_Ruta_GPS(rutas[rutas.Base()]);
    return;
  }
  if (!EnviarTodos(*this, 14)) return;
  for (int i = rutas.Base(); i < rutas.Base() + rutas.Numero(); ++i) Envia_Ruta_GPS(rutas[i]);
}

void TDatos_Vornalis_PC::Envia_Ruta_GPS(TRuta& route) {
  if (TProtocolos::Preguntar_Pos_Guardar_Ruta()) {
    DString texto;
    if (route.posGuardar > 0) texto.Dsprintf("%d", int(route.posGuardar));
    const DString prompt = SinAceleradores(IdiomaDefGPS.secRutas[4]);
    if (!callbackInput || !callbackInput(ctxInput, prompt.c_str(), IdiomaDefGPS.secRutas[8].c_str(), texto)) return;
    const int pos = LeePosRuta(texto);
    if (pos < 0) {
      MessageBoxGPS(IdiomaDefGPS.secRutas[31].c_str(), IdiomaDefGPS.secVeduzIZU[1].c_str(), TElemsIO::kMB_ICONERROR,
                    0, nullptr);
      return;
    }
    route.posGuardar = pos;
  }
  TProtocolos::Enviar_Ruta(route, nullptr);
}

void TDatos_Vornalis_PC::Enviar_Tracks() {
  if (tracks.Numero() == 0) return;
  if (tracks.Numero() > 1 && !EnviarTodos(*this, 45)) return;
  VectorP<TTrack> lista(10, 10, false);
  ObtenTodosElems_Trk(lista);
  TProtocolos::Envia_Vuelos(lista, nullptr);
}

bool TDatos_Vornalis_PC::Version_GPS() { return false; }

bool TDatos_Vornalis_PC::Envia_Archivo_PDA(const TStringNomFitx& file, bool flag, const TStringNomFitx* destination) {
  EDirPDA dir = eDirPDA_Destino;
  if (!destination) {
    const TTipoObjetoGPS kind = TipoExtension(file, togNinguno, taNinguno, true);
    dir = kind == togMapa ? eDirPDA_Mapas : kind == togPolar ? eDirPDA_Polares : eDirPDA_Datos;
  }
  TStringErr err;
  if (TCommPDA::Envia_PDA_Proc(file, destination, dir, err, flag)) return true;
  MessageBoxGPS(err.c_str(), IdiomaDefGPS.secVeduzIZU[1].c_str(), TElemsIO::kMB_OK, 0, nullptr);
  err.Reported();
  return false;
}

bool TDatos_Vornalis_PC::Envia_Archivo_Email(const TStringNomFitx& file) {
  DString err;
  if (Envia_Email_QOR(nullptr, nullptr, nullptr, "Vornalis Files", "", file.c_str(), err, true)) return true;
  MessageBoxGPS(err.c_str(), IdiomaDefGPS.secVeduzIZU[1].c_str(), TElemsIO::kMB_ICONERROR, 0, nullptr);
  return false;
}
