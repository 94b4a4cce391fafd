#pragma once
// The view settings answer the given values while the scope lasts.

#include "foundation/drawing/configvista.h"

namespace gltest {

class ConfigVistaScope {
 public:
  explicit ConfigVistaScope(const TConfigVista& c) : antes_(ServiciosVista()) {
    c_ = c;
    TServiciosVista s = antes_;
    s.Config = [] { return c_; };
    SetServiciosVista(s);
  }
  ~ConfigVistaScope() { SetServiciosVista(antes_); }
  ConfigVistaScope(const ConfigVistaScope&) = delete;
  ConfigVistaScope& operator=(const ConfigVistaScope&) = delete;

 private:
  static inline TConfigVista c_;
  TServiciosVista antes_;
};

}  // namespace gltest
