#include "ui/controls/richedit_tags.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "foundation/text/markup/richtext.h"

namespace {

bool EsNombreTag(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "reset" gives -1; false for anything but six hex digits after an optional "#".
bool LeeColor(const std::string& value, int32_t& colour) {
  if (value == "reset") {
    colour = -1;
    return true;
  }
  size_t i = value.size() == 7 && value[0] == '#' ? 1 : 0;
  if (value.size() - i != 6) return false;
  int32_t c = 0;
  for (; i < value.size(); ++i) {
    const int d = HexDigit(value[i]);
    if (d < 0) return false;
    c = c << 4 | d;
  }
  colour = c;
  return true;
}

void EscribeColor(std::string& out, const char* tag, int32_t colour) {
  out += tag;
  if (colour < 0) {
    out += "reset;";
    return;
  }
  char hex[16];
  std::snprintf(hex, sizeof hex, "#%06X;", static_cast<unsigned>(colour) & 0xFFFFFFu);
  out += hex;
}

void EscribeCambio(std::string& out, const TRichTextStyle& from, const TRichTextStyle& to) {
  if (from.bold && !to.bold) out += boldEndTag;
  if (from.italic && !to.italic) out += italicEndTag;
  if (from.underline && !to.underline) out += underlineEndTag;
  if (from.colour != to.colour) EscribeColor(out, colorTag, to.colour);
  if (from.background != to.background) EscribeColor(out, bgColorTag, to.background);
  if (!from.bold && to.bold) out += boldTag;
  if (!from.italic && to.italic) out += italicTag;
  if (!from.underline && to.underline) out += underlineTag;
}

// Applies the tag at text[i] (a backslash) and returns the index after it;
// returns i when no known tag starts there.
size_t AplicaTag(const char* text, size_t size, size_t i, TRichTextStyle& style,
                 std::vector<TRichTextPiece>& pieces) {
  size_t j = i + 1;
  while (j < size && EsNombreTag(text[j])) ++j;
  if (j == i + 1 || j >= size) return i;
  const std::string name(text + i + 1, j - i - 1);
  if (text[j] == ';') {
    if (name == "b" || name == "-b") style.bold = name[0] == 'b';
    else if (name == "i" || name == "-i") style.italic = name[0] == 'i';
    else if (name == "u" || name == "-u") style.underline = name[0] == 'u';
    else if (name == "n") pieces.push_back({TRichTextPiece::ePara, {}, {}});
    else if (name == "t") AnyadeTextoRico(pieces, style, "\t");
    else return i;
    return j + 1;
  }
  if (text[j] != ':' || (name != "color" && name != "bgcolor" && name != "image")) return i;
  const void* end = std::memchr(text + j + 1, ';', size - j - 1);
  if (!end) return i;
  const size_t k = static_cast<size_t>(static_cast<const char*>(end) - text);
  std::string value(text + j + 1, k - j - 1);
  if (name == "image") {
    TRichImageSpec spec;
    if (!LeeEspecImagen(value, spec)) return i;
    pieces.push_back({TRichTextPiece::eImage, {}, std::move(value)});
  } else if (!LeeColor(value, name == "color" ? style.colour : style.background)) {
    return i;
  }
  return k + 1;
}

}  // namespace

void AnyadeTextoRico(std::vector<TRichTextPiece>& pieces, const TRichTextStyle& style, const std::string& text) {
  if (text.empty()) return;
  if (!pieces.empty() && pieces.back().kind == TRichTextPiece::eText && pieces.back().style == style)
    pieces.back().text += text;
  else
    pieces.push_back({TRichTextPiece::eText, style, text});
}

std::vector<TRichTextPiece> LeeTextoRico(const char* raw, size_t rawSize) {
  // Line breaks are dropped before the tags are looked for, so one inside a
  // tag leaves the tag whole.
  std::string kept(raw, rawSize);
  std::erase_if(kept, [](char c) { return c == '\r' || c == '\n'; });
  const char* text = kept.data();
  const size_t size = kept.size();
  std::vector<TRichTextPiece> pieces;
  const size_t marker = std::strlen(vornaRichTextTag);
  size_t i = size >= marker && strncasecmp(text, vornaRichTextTag, marker) == 0 ? marker : 0;
  TRichTextStyle style;
  std::string run;
  while (i < size) {
    const char c = text[i];
    if (c == '\\') {
      AnyadeTextoRico(pieces, style, run);
      run.clear();
      const size_t next = AplicaTag(text, size, i, style, pieces);
      if (next != i) {
        i = next;
        continue;
      }
    }
    run += c;
    ++i;
  }
  AnyadeTextoRico(pieces, style, run);
  return pieces;
}

std::string EscribeTextoRico(const std::vector<TRichTextPiece>& pieces) {
  std::string out = vornaRichTextTag;
  TRichTextStyle current;
  for (const TRichTextPiece& p : pieces) {
    switch (p.kind) {
      case TRichTextPiece::ePara:
        out += returnTag;
        break;
      case TRichTextPiece::eImage:
        out += imageTag + p.text + ";";
        break;
      case TRichTextPiece::eText:
        EscribeCambio(out, current, p.style);
        current = p.style;
        for (char c : p.text) {
          if (c == '\t') out += tabTag;
          else if (c != '\r' && c != '\n') out += c;
        }
        break;
    }
  }
  EscribeCambio(out, current, TRichTextStyle{});
  return out;
}

bool LeeEspecImagen(const std::string& spec, TRichImageSpec& out) {
  out = {};
  const size_t bar = spec.find('|');
  out.file = spec.substr(0, bar);
  if (out.file.empty()) return false;
  if (bar == std::string::npos) return true;
  // Width and height come as a pair or not at all.
  const size_t bar2 = spec.find('|', bar + 1);
  if (bar2 == std::string::npos) return true;
  const size_t bar3 = spec.find('|', bar2 + 1);
  auto number = [](const std::string& s) {
    if (s.empty() || s.size() > 6) return 0;
    int v = 0;
    for (char c : s) {
      if (c < '0' || c > '9') return 0;
      v = v * 10 + (c - '0');
    }
    return v;
  };
  out.width = number(spec.substr(bar + 1, bar2 - bar - 1));
  out.height = number(spec.substr(bar2 + 1, bar3 == std::string::npos ? std::string::npos : bar3 - bar2 - 1));
  if (out.width <= 0 || out.height <= 0) out.width = out.height = 0;
  return true;
}
