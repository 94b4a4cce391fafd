#pragma once
// TStringPlugIn: the text sink that plug-in exports take for an error or
// another text. A plug-in calls `set` with the sink itself and its text;
// `contexto` is the host's and opaque to the plug-in. TStringPlugInPriv
// keeps the text: the last call wins, a null text empties it.

#include "foundation/text/dstring.h"

struct TStringPlugIn {
  void (*set)(TStringPlugIn& sink, const char* text);
  void* contexto;
};
static_assert(sizeof(TStringPlugIn) == 16, "two pointers, as plug-ins see it");

class TStringPlugInPriv : public TStringPlugIn {
 public:
  TStringPlugInPriv();
  TStringPlugInPriv(const TStringPlugInPriv&) = delete;
  TStringPlugInPriv& operator=(const TStringPlugInPriv&) = delete;

  DString texto;
};
