#include "foundation/runtime/report.h"

#include <cstdio>

#include "foundation/runtime/callbackwarnings.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/procid.h"
#include "foundation/runtime/thread_qor.h"
#include "foundation/text/textlog.h"

namespace {

void TextLogSinkFn(TextLogRoute route, int code, const char* text, int flags) {
  // Before the common log exists the lines keep going to standard error.
  if (!GetRegistraComun()) {
    std::fprintf(stderr, "%s\n", text);
    return;
  }
  if (route == TextLogRoute::Report)
    Warning_Vornalis(code, text, flags);
  else
    LogC(text, static_cast<ELogFlags>(flags), code);
}

}  // namespace

TCallbackWarningsVornalis& GetCallbackWarningsVornalis() {
  static TCallbackWarningsVornalis* handler = new TCallbackWarningsVornalis;
  return *handler;
}

TCallbackWarningsVornalis* CallbackWarningsVornalis = &GetCallbackWarningsVornalis();

void InstallTextLogSink() {
  SetTextLogSink(&TextLogSinkFn);
}

void TCallbackWarningsVornalis::Ignora(int code) {
  if (ignoredCodes.Busca_Numero(code) < 0) ignoredCodes.Anyade(code, -1);
}

void TCallbackWarningsVornalis::Debuga(int code) {
  int at = breakCodes.Busca_Numero(code);
  if (at < 0)
    breakCodes.Anyade(code, -1);
  else
    breakCodes.Elimina(at);
}

void Warning_Vornalis(int code, const char* text, int flags) {
  DString working;
  if (!TThreadQOR::InMainThreadNow()) working = "     th->";
  working << (text ? text : "");
  RegistraComun(working, true);

  TCallbackWarningsVornalis& h = GetCallbackWarningsVornalis();
  if (!h.displayFn) return;
  if (flags & eWarnBeep) h.beepEvent(static_cast<void*>(nullptr));

  TTemps64_UTC now;
  now.Set_Ahora();
  if ((flags & eWarnNoRepeat) && code == h.lastCode && now.segs - h.lastTime.segs < 10.0) return;
  h.lastCode = code;
  h.lastTime = now;

  bool matched = false;
  for (int i = 0; i < h.breakCodes.Numero(); ++i)
    if (h.breakCodes[i] == code) {
      DebugBreak_Adv(0);
      matched = true;
    }
  if (!matched) {
    if (!text || !*text) DebugBreak_Adv(0);
    if (h.ignoredCodes.Busca_Numero(code) >= 0) return;
  }

  if ((flags & eWarnToMessage) && h.messageEvent.isOk()) {
    h.messageEvent.text1 = working;
    h.messageEvent(static_cast<void*>(nullptr));
    return;
  }
  h.displayFn(h.displayData, h.displayData2, code, working, flags);
}
