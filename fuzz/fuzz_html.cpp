// Fuzz target of the HTML reader (the rich-text parser over an HTML or
// XHTML page). The first byte picks the flags and whether the page is read
// from text or from a private ".html" file; the rest is the page.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/files/nom_fitx.h"
#include "foundation/text/markup/richtext.h"
#include "foundation/text/stringerr.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > (1 << 16)) return 0;
  fuzz::Quiet();
  const uint8_t mode = data[0];
  TVornaRichTextFormatParser p;
  TStringErr_i err;
  bool ok;
  if (mode & 2) {
    const TStringNomFitx path(fuzz::ScratchFile("page.html", data + 1, size - 1).c_str());
    ok = p.Parse(path, err, mode & 1);
  } else {
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    ok = p.Parse(DString(text.c_str()), err, -1, -1, mode & 1);
  }
  if (ok != p.parsed) std::abort();
  if (!ok) {
    if (err.IsEmpty()) std::abort();  // every refusal says why
    return 0;
  }
  // A page read is rich text; its pictures are listed only when asked for.
  if (!p.content.StartsWith(vornaRichTextTag)) std::abort();
  if (!(mode & 1) && p.images.Numero() != 0) std::abort();
  VectorS<TStringNomFitx> pictures(0, 10);
  p.ParseImgToBinayFile(TStringNomFitx("/data/notes.txt"), pictures);
  return 0;
}
