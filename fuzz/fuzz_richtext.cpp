// Fuzz target of the rich-text tag format: the input is taken as a stored
// rich text and put through the conversions the program applies to it.
// Text stripped of its tags must hold none; the picture names of the text
// must stay in its own folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/files/nom_fitx.h"
#include "foundation/text/markup/richtext.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 16)) return 0;
  fuzz::Quiet();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const DString text(bytes.c_str());
  TVornaRichTextFormatParser p;
  (void)isVRTFtag(text);
  (void)p.StringHas_vRTF_tags(text);
  if (!p.Remove_vrtf_tags(text)) std::abort();
  if (text.StartsWith(vornaRichTextTag) && p.StringHas_vRTF_tags(p.content)) std::abort();
  DString stripped(text);
  if (Remove_vrtf_tags(stripped) != (text[0] == '\\')) std::abort();
  if (!p.vrtf_to_html(text)) std::abort();

  TVornaRichTextFormatParser pictures;
  pictures.txtContent_Add(text);
  pictures.ParseImg(TStringNomFitx("/data/notes/track.txt"));
  VectorS<TStringNomFitx> listed(0, 10);
  pictures.ParseImgToBinayFile(TStringNomFitx("/data/notes/track.txt"), listed);
  for (int i = 0; i < listed.Numero(); ++i) {
    if (!listed.Existe(i)) continue;
    const DString& name = listed[i];
    if (!name.StartsWith("/data/notes/") || name.strstr("/../") >= 0) std::abort();
  }

  DString out, link;
  if (FlatStringToRTFwithLinks(text, out, link) && !text.StartsWith(vornaRichTextTag) &&
      (!out.StartsWith(vornaRichTextTag) || link.IsEmpty()))
    std::abort();
  DString flat(text);
  FlatStringToRTFAddLink(flat, DString("https://example.org/a"));
  if (!flat.StartsWith(vornaRichTextTag)) std::abort();
  return 0;
}
