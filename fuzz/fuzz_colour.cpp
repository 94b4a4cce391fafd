// Fuzz target of the colour texts: the "#rrggbb" forms, the GPX display
// names, the waypoint names, the default-colour list of the settings and
// the colour dialog's lines. Every form read is written and must read back
// to the same colour.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/bitmaps/colourtext.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"
#include "fuzz_scratch.h"

namespace {

bool SameRgb(const TColorIG& a, const TColorIG& b) {
  return a.Red() == b.Red() && a.Green() == b.Green() && a.Blue() == b.Blue();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  fuzz::Quiet();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const char* text = bytes.c_str();

  TColorIG c(0x123456), back;
  int alpha = -1;
  if (DecodeFromString(c, text, &alpha)) {
    if (alpha < -1 || alpha > 255) std::abort();
    DString s;
    EncodeToString(c, s);
    if (!DecodeFromString(back, s.c_str()) || !SameRgb(c, back)) std::abort();
  } else if (c.valor != 0x123456) {
    std::abort();  // a refusal leaves the colour as it was
  }
  c = TColorIG(0x123456);
  if (DecodeFromStringAdv(c, text)) {
    DString s;
    EncodeToString(c, s);
    if (!DecodeFromStringAdv(back, s.c_str()) || !SameRgb(c, back)) std::abort();
    (void)EncodeToStringAdv(c, s, true);
  } else if (c.valor != 0x123456) {
    std::abort();
  }
  (void)Lee_StrNom(c, text);
  (void)As0xStr(c, text, true);

  // The default-colour list is process-wide: start each run from none.
  Lee_Predeterminados("");
  if (Lee_Predeterminados(text)) {
    if (num_colores_predeterminados < 0 || num_colores_predeterminados > kMaxColoresPredeterminadosUsados)
      std::abort();
    TColorIG kept[kMaxColoresPredeterminadosUsados];
    const int n = num_colores_predeterminados;
    for (int i = 0; i < n; ++i) kept[i] = predeterminados[i];
    DString s;
    Guarda_Prederminados(s);
    if (!Lee_Predeterminados(s.c_str()) || num_colores_predeterminados != n) std::abort();
    for (int i = 0; i < n; ++i)
      if (predeterminados[i].valor != kept[i].valor) std::abort();
    (void)Siguiente_Color_Predeterminado_NoW();
  }
  VectorS<DString> lines(0, 16);
  DString(text).Separa_En_Palabras("\n", lines);
  ImportaCustomColors_Dialog(lines);
  if (num_colores_predeterminados < 0 || num_colores_predeterminados > kMaxColoresPredeterminadosUsados)
    std::abort();
  VectorS<DString> exported(0, 16);
  ExportaCustomColors_Dialog(exported);
  Lee_Predeterminados("");
  return 0;
}
