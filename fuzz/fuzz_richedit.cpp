// Fuzz target of the description editor's tag reader: the input is a stored
// description. Whatever it holds, the pieces read must write back to tag
// text that reads as the same pieces (unless literal backslashes in the text
// run into the tags written after them: the format has no escape).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_scratch.h"
#include "ui/controls/richedit_tags.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 16)) return 0;
  fuzz::Quiet();
  const std::vector<TRichTextPiece> pieces = LeeTextoRico(reinterpret_cast<const char*>(data), size);
  bool backslash = false;
  for (const TRichTextPiece& p : pieces) {
    if (p.text.find_first_of("\r\n") != std::string::npos) std::abort();
    if (p.kind == TRichTextPiece::eImage) {
      TRichImageSpec spec;
      if (p.text.find(';') != std::string::npos || !LeeEspecImagen(p.text, spec)) std::abort();
      if (spec.width < 0 || spec.height < 0 || (spec.width == 0) != (spec.height == 0)) std::abort();
    }
    if (p.kind == TRichTextPiece::eText) {
      if (p.text.empty()) std::abort();
      backslash = backslash || p.text.find('\\') != std::string::npos;
    }
  }
  const std::string written = EscribeTextoRico(pieces);
  if (!backslash && LeeTextoRico(written.data(), written.size()) != pieces) std::abort();
  return 0;
}
