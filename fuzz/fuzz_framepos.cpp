// Fuzz target of a frame's stored position ("FramePos" in gps.ini, which
// users edit): a text that reads must write a text that reads back the
// same record, and that written text is a fixed point.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/text/dstring.h"
#include "fuzz_scratch.h"
#include "ui/mainwindow/frames/datosframe.h"

namespace {

bool Igual(const TDatosFrame& a, const TDatosFrame& b) {
  return a.posicion == b.posicion && a.left == b.left && a.top == b.top && a.width == b.width &&
         a.height == b.height && a.transparente == b.transparente;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  fuzz::Quiet();
  const std::string text(reinterpret_cast<const char*>(data), size);
  TDatosFrame d;
  const bool ok = d.Lee_Texto(DString(text.c_str()));
  if (!ok && d.posicion != epfTopBanner) return 0;
  const DString written = d.Texto();
  TDatosFrame e;
  if (e.Lee_Texto(written) != ok || !Igual(d, e)) std::abort();
  if (e.Texto() != written) std::abort();
  return 0;
}
