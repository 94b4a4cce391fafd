#include "foundation/system/eventogps.h"

#include "foundation/runtime/postexecute.h"
#include "foundation/text/stringerr.h"

namespace {

// A post in flight: its own copy of the callback, so the poster's object may
// go at once, and the message.
struct TEnvioGPS {
  TFuncEvent callback;
  TMensajeGPS* mensaje;
};

// Main thread. The callback takes the message over; when it is empty the
// message is freed here.
void EjecutaEnvio(void*, void* sender) {
  std::unique_ptr<TEnvioGPS> envio(static_cast<TEnvioGPS*>(sender));
  TStringErr err(eReported);
  envio->callback.DoFunc(envio->mensaje, err, true);
}

}  // namespace

TEventoGPSb& TEventoGPSb::operator=(const TEventoGPSb& other) {
  callback = other.callback;
  return *this;
}

bool TEventoGPSb::Post_Message(unsigned int msg, unsigned long long wParam, long long lParam) {
  if (!callback.isOk()) return false;
  auto* envio = new TEnvioGPS{callback, new TMensajeGPS{wParam, lParam, msg}};
  // The hand-off itself, not TFuncEvent::DoPostExecute: only it tells
  // whether the event will ever run, and so who owns the message.
  if (PostExecuteG(TNotifyClosure{&EjecutaEnvio, nullptr}, envio, 0)) return true;
  delete envio->mensaje;
  delete envio;
  return false;
}

bool TEventoGPSb::Post_MessageNew(unsigned int msg, unsigned long long wParam, long long lParam) {
  return Post_Message(msg, wParam, lParam);
}

std::unique_ptr<TMensajeGPS> TEventoGPSb::TomaMensaje(TParamsFuncEvent& params) {
  return std::unique_ptr<TMensajeGPS>(static_cast<TMensajeGPS*>(params.arg));
}
