#pragma once
// The query of a child listing (ObtenHijos_Adv, TieneHijos). The members
// here are those the tree's own listings read; a null query means these
// defaults.

#include <cstdint>

class TMonitorProc;

class TObtenHijosParams {
 public:
  bool incluirArchivos = true;   // stored files are listed too
  bool sinRivezoRud = false;     // leave out the live moving-map track
  int32_t filtroActividad = 0;   // 0 every track, 1 activities only, -1 no activities
  int32_t modo = 0;              // 1: a background fetch that may take long
  TMonitorProc* monitor = nullptr;  // a fetch's progress; not owned

  TObtenHijosParams() = default;
  // A copy of q; the defaults for null.
  explicit TObtenHijosParams(const TObtenHijosParams* q) {
    if (q) *this = *q;
  }
};
