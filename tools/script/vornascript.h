#pragma once
// TVornaScriptBase runs a script text of the program's own language. What
// it understands today: statements ending in ';', each
//   Vornalis.Exec(<command id>, "<parameter text>");
// which hands one command to the host's command event; "//" starts a
// comment to the end of the line. Anything else stops the run with an
// error naming the line.
//
// TVornaScript carries what the host window connects before a run (its
// callbacks and events); TVornaScriptHtml is the runner of the scripts
// embedded in the program's own web pages.

#include <cstdint>
#include <string>

#include "foundation/runtime/funcevent.h"
#include "foundation/text/dstring.h"

class TMonitorProc;
class TStringNomFitx;
class TElementoGPS;
class TVisor_Vornalis;

class TVornaScriptBase {
 public:
  virtual ~TVornaScriptBase() = default;
  // False with the reason in error; file (may be null) names the script in
  // the error.
  bool Ejecuta(DString& source, DString& error, TStringNomFitx* file);

  // What the script wrote as its result.
  DString salida;
  // The host's command event (arg: a TCommandVornalisadv*); a script
  // command without one fails.
  TFuncEvent evComanda;
  TMonitorProc* monitor = nullptr;
};

class TVornaScript : public TVornaScriptBase {
 public:
  // A callback with the context it was given.
  template <class F>
  struct TCallback {
    F fn = nullptr;
    void* ctx = nullptr;
    explicit operator bool() const { return fn != nullptr; }
  };
  using TConfigChanged = void (*)(void* ctx, const char* section, const char* key);
  using TCreateGraph = void (*)(void* ctx, TElementoGPS* element);
  using TCreateView2D = bool (*)(void* ctx, TElementoGPS* element, TStringNomFitx& file, int width, int height,
                                 DString& error);
  using TDownloadMap = void (*)(void* ctx, int kind, const char* text, const char* file);
  using TConfigComm = void (*)(void* ctx, int slot, DString& port, DString& settings, int protocol);

  void* hostForm = nullptr;
  TVisor_Vornalis* visor = nullptr;
  TCallback<TConfigChanged> onConfigChanged;
  TCallback<TCreateGraph> onCreateGraph;
  TCallback<TCreateView2D> onCreateView2D;
  TCallback<TDownloadMap> onDownloadMap;
  TCallback<TConfigComm> onConfigComm;
  TFuncEvent evRepinta;
  void* extra = nullptr;
};

class TVornaScriptHtml : public TVornaScript {};

// The link text of a notice or page that runs one command with a
// parameter: "vlps://Vornalis.Exec(<id>,\"<param>\");". The parameter must
// be one of the program's own constant texts; one that could end the
// string early (a '"', '\\' or a line break) gives an empty link.
DString Link_Script_Exec(int comanda, const char* param);

// What a page of the web window hands to its host to run a script: the
// source, the output the script wrote, the page's extra data, and the
// run's result (1 or 0). The message goes to the event's error text.
struct TParamsExecVornaScript {
  DString source;
  DString output;
  void* extra = nullptr;
  int32_t result = 0;
};
