#pragma once
// A tick source the tests step by hand.
#include "foundation/runtime/tickcount.h"

struct RelojPrueba : TTickSource {
  double ms = 1000;
  double NowMs() const override { return ms; }
};
