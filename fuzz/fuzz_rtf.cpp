// Fuzz target of the RTF converter: the first byte picks rich-text or HTML
// output, the base font size and whether a picture file is listed; the rest
// is the RTF.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/files/nom_fitx.h"
#include "foundation/text/rtf/rtfconverter.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > (1 << 16)) return 0;
  fuzz::Quiet();
  const uint8_t mode = data[0];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  TRFTtoVornaRichTextFormatParser c;
  c.rtf = text.c_str();
  c.htmlOutput = (mode & 1) != 0;
  // A name that no file has: the converter must do without its header.
  if (mode & 2) c.picFiles.Anyade(TStringNomFitx((fuzz::ScratchFolder() + "/missing.bmp").c_str()), -1);
  if (!c.Transform((mode >> 2) * 2) && c.error.IsEmpty()) std::abort();  // every refusal says why
  if (c.picCounter < 0 || c.picCounter > c.picFiles.Numero()) std::abort();
  return 0;
}
