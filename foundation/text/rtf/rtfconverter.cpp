#include "foundation/text/rtf/rtfconverter.h"

#include <cstdlib>
#include <cstring>

#include "foundation/bitmaps/dibformat.h"
#include "foundation/text/codepage.h"
#include "foundation/text/markup/richtext.h"
#include "foundation/text/markup/xmlescapes.h"

namespace {

// word is prefix followed by nothing but digits; n gets their value (0 when
// there are none).
bool WordNumber(const DString& word, const char* prefix, int& n) {
  if (!word.StartsWith(prefix)) return false;
  const DString rest = word.SubString(int(std::strlen(prefix)));
  if (!rest.is_numeric()) return false;
  n = rest.atoi();
  return true;
}

// "\uN" at i (N decimal, optionally negative for units above 32767), with
// its delimiting space; after gets the position past it.
bool ReadUnicodeWord(const DString& text, int i, int& unit, int& after) {
  const int n = text.strlen();
  if (i + 2 >= n || text.fastget(i) != '\\' || text.fastget(i + 1) != 'u') return false;
  int j = i + 2;
  const bool negative = text.fastget(j) == '-';
  if (negative) ++j;
  const int digits = j;
  long v = 0;
  while (j < n && Disdigit(text.fastget(j)) && j - digits < 6) v = v * 10 + (text.fastget(j++) - '0');
  if (j == digits || (j < n && IsLetraID(text.fastget(j)))) return false;
  if (negative) v = -v;
  unit = int(v) & 0xFFFF;
  if (j < n && text.fastget(j) == ' ') ++j;
  after = j;
  return true;
}

// Skips the fallback characters written after a "\uN": count characters,
// each one plain character or one "\'hh".
int SkipFallback(const DString& text, int i, int count) {
  const int n = text.strlen();
  for (int k = 0; k < count && i < n; ++k) {
    const char c = text.fastget(i);
    if (c == '\\' && i + 3 < n && text.fastget(i + 1) == '\'') {
      i += 4;
    } else if (NormalChar(c) && c != '\r' && c != '\n') {
      ++i;
    } else {
      break;
    }
  }
  return i > n ? n : i;
}

DString Utf16ToText(const char16_t* units) { return DString(units); }

// One byte of the document's ANSI code page as UTF-8.
DString DecodeByte(unsigned char b, int codepage) {
  if (b == 0) return DString();
  if (b < 0x80) {
    const char s[2] = {char(b), 0};
    return DString(s);
  }
  const char src[2] = {char(b), 0};
  char16_t units[4] = {};
  if (TCodePageHelper::char8_to_UTF16(codepage, src, 1, units, 3) <= 0 || units[0] == 0) return DString("?");
  units[1] = 0;
  return Utf16ToText(units);
}

}  // namespace

bool NormalChar(char c) { return c != '\\' && c != '{' && c != '}'; }

DString GetTagStr(const char* tag) {
  DString name(tag && *tag ? tag + 1 : "");
  if (name[0] == '/') name.Elimina(0, 1);
  name.Caracter_Final(' ');
  name.Caracter_Final('>');
  return name;
}

DString CreaTagCierre(const DString& name) {
  DString s("</");
  s << name << ">";
  return s;
}

TRFTtoVornaRichTextFormatParser::TRFTtoVornaRichTextFormatParser()
    : picFiles(0, 10), colours(0, 10), openTags(0, 10), tagsToReopen(0, 10) {}

// ------------------------------------------------------------- tokens

int TRFTtoVornaRichTextFormatParser::LeeToken(const DString& text, int& pos, DString& token) {
  token.Vacia();
  const int n = text.strlen();
  if (pos < 0 || pos >= n) return eTokGroup;
  const char c = text.fastget(pos);
  if (c == '{') {
    int depth = 0;
    for (int i = pos; i < n; ++i) {
      const char d = text.fastget(i);
      if (d == '\\') {
        ++i;  // an escaped brace is text, not a group boundary
      } else if (d == '{') {
        ++depth;
      } else if (d == '}' && --depth == 0) {
        token = text.SubString(pos, i + 1);
        pos = i + 1;
        return eTokGroup;
      }
    }
    error = "Error, '}' not found";
    return eTokError;
  }
  if (c == '}') {
    token = "}";
    ++pos;
    return eTokGroup;
  }
  if (c != '\\') {
    int i = pos;
    while (i < n && NormalChar(text.fastget(i))) ++i;
    token = text.SubString(pos, i);
    pos = i;
    return eTokText;
  }
  int i = pos + 1;
  while (i < n && IsLetraID(text.fastget(i))) ++i;
  if (i == pos + 1) {
    const char d = i < n ? text.fastget(i) : 0;
    if (d == '{' || d == '}' || d == '\\') {
      token << d;  // (assigning a char would write its number)
      pos = i + 1;
      return eTokText;
    }
    // "\'hh": one byte of the ANSI code page.
    if (d == '\'' && i + 2 < n && IsHex(text.fastget(i + 1)) && IsHex(text.fastget(i + 2))) {
      token = DecodeByte(static_cast<unsigned char>(HexToInt(reinterpret_cast<const unsigned char*>(text.c_str() + i + 1), 2)),
                         codepage);
      pos = i + 3;
      return eTokText;
    }
  }
  int unit = 0, after = 0;
  if (ReadUnicodeWord(text, pos, unit, after)) {
    // "\uN" and its fallback; a surrogate pair comes as two of them.
    after = SkipFallback(text, after, unicodeSkip);
    char16_t units[3] = {char16_t(unit), 0, 0};
    int low = 0, afterLow = 0;
    if (unit >= 0xD800 && unit < 0xDC00 && ReadUnicodeWord(text, after, low, afterLow) && low >= 0xDC00 &&
        low < 0xE000) {
      units[1] = char16_t(low);
      after = SkipFallback(text, afterLow, unicodeSkip);
    }
    token = units[0] ? Utf16ToText(units) : DString();
    pos = after;
    return eTokText;
  }
  token = text.SubString(pos, i);
  if (i < n && text.fastget(i) == ' ') ++i;
  pos = i;
  return eTokControl;
}

// ------------------------------------------------------------- conversion

bool TRFTtoVornaRichTextFormatParser::Transform(int baseFontSizeArg) {
  if (rtf[0] != '{') {
    error = "Error 1";
    return false;
  }
  picCounter = 0;
  paragraphOpen = false;
  baseFontSize = baseFontSizeArg;
  textColour = lastTextColour = highlight = lastHighlight = fontSize = -1;
  colours.Vacia();
  int pos = 1;
  DString token;
  for (;;) {
    switch (LeeToken(rtf, pos, token)) {
      case eTokError:
        return false;
      case eTokGroup:
        if (token[0] == '{') {
          if (!LeeBlok(token)) return false;
          break;
        }
        return true;  // the outer group's "}" or the end
      case eTokControl:
        LeeRTFtag(token);
        break;
      default:
        AppendText(token);
        break;
    }
  }
}

void TRFTtoVornaRichTextFormatParser::AppendText(const DString& text) {
  DString t = text;
  t.Elimina_Caracter_Todos('\r');
  t.Elimina_Caracter_Todos('\n');
  if (t.IsEmpty()) return;
  if (!htmlOutput) {
    output << t;
    return;
  }
  OpenPar();
  // Typed text must stay text: "a < b & c" would otherwise become markup.
  output << XmlEncodeValue(t);
}

bool TRFTtoVornaRichTextFormatParser::LeeBlok(const DString& group) {
  if (group[0] != '{' || group.Ultimo_Caracter() != '}' || group.strlen() < 2) return false;
  const DString inner = group.SubString(1, group.strlen() - 1);
  int pos = 0;
  DString first;
  LeeToken(inner, pos, first);
  if (first == "\\object" || first == "\\pict")
    Picture(inner, pos);
  else if (first == "\\colortbl")
    ColourTable(inner, pos);
  return true;
}

void TRFTtoVornaRichTextFormatParser::Picture(const DString& inner, int pos) {
  const bool listed = picFiles.Existe(picCounter);
  TStringNomFitx path;
  if (listed) {
    path = picFiles[picCounter];
    path.Caracter_Final('|');
    const DString name(path.nom_fitx_ext());
    if (htmlOutput)
      output << "<img src=\"" << XmlEncodeValue(name) << "\"";
    else
      output << imageTag << name << ";";
    ++picCounter;
  }
  int width = 0, height = 0;
  DString token;
  for (;;) {
    const int kind = LeeToken(inner, pos, token);
    if (kind == eTokError || (kind == eTokGroup && token.IsEmpty())) break;
    if (kind != eTokControl || token.StartsWith("\\picwgoal") || token.StartsWith("\\pichgoal")) continue;
    int v = 0;
    if (WordNumber(token, "\\picw", v)) width = v;
    else if (WordNumber(token, "\\pich", v)) height = v;
  }
  if (!listed || !htmlOutput) return;
  if (width > 0 && height > 0) {
    int fw = 0, fh = 0, bpp = 0;
    // The picture's own proportions; a header without a width gives none.
    if (TDibIGformat::Lee_Cabecera_File(path, fw, fh, bpp, nullptr) && fh != 0 && fw > 0)
      height = int(int64_t(width) * std::llabs(int64_t(fh)) / fw);
    output << " width=\"" << width / 27 << "\" height=\"" << height / 27 << "\"";
  }
  output << " />\r\n";
}

void TRFTtoVornaRichTextFormatParser::ColourTable(const DString& inner, int pos) {
  int rgb[3] = {0, 0, 0};
  bool set[3] = {false, false, false};
  static const char* const kWords[3] = {"\\red", "\\green", "\\blue"};
  DString token;
  for (;;) {
    const int kind = LeeToken(inner, pos, token);
    if (kind == eTokError || (kind == eTokGroup && token.IsEmpty())) break;
    if (kind != eTokControl) continue;
    for (int k = 0; k < 3; ++k) {
      int v = 0;
      if (!WordNumber(token, kWords[k], v)) continue;
      rgb[k] = v;
      set[k] = true;
    }
    if (set[0] && set[1] && set[2]) {
      // Blue, green, red: printed "#%06X" the value reads #RRGGBB.
      colours.Anyade(TColorIG(rgb[2], rgb[1], rgb[0]), -1);
      set[0] = set[1] = set[2] = false;
    }
  }
}

bool TRFTtoVornaRichTextFormatParser::LeeRTFtag(const DString& word) {
  static const struct {
    const char* word;
    const char* rich;
    const char* html;
    bool push;
  } kStyles[] = {{"\\b", boldTag, "<B>", true},          {"\\b0", boldEndTag, "</B>", false},
                 {"\\ul", underlineTag, "<U>", true},    {"\\ulnone", underlineEndTag, "</U>", false},
                 {"\\i", italicTag, "<I>", true},        {"\\i0", italicEndTag, "</I>", false}};
  if (word == "\\par") {
    if (!htmlOutput) {
      output << "\r\n";
    } else if (paragraphOpen) {
      PopAllTags();
      output << "</p>\r\n";
      paragraphOpen = false;
    }
    return true;
  }
  for (const auto& s : kStyles) {
    if (word != s.word) continue;
    if (!htmlOutput)
      output << s.rich;
    else if (s.push)
      PushTag(s.html);
    else
      PopTag(s.html);
    return true;
  }
  int n = 0;
  if (WordNumber(word, "\\fs", n)) {
    if (baseFontSize == 0) baseFontSize = n;
    const int size = n == baseFontSize ? -1 : n;
    if (size != fontSize) {
      fontSize = size;
      PushTagFont();
    }
  } else if (WordNumber(word, "\\cf", n)) {
    if (n - 1 != textColour) {
      textColour = n - 1;
      PushTagFont();
    }
  } else if (WordNumber(word, "\\highlight", n)) {
    if (n - 1 != highlight) {
      highlight = n - 1;
      PushTagFont();
    }
  } else if (WordNumber(word, "\\ansicpg", n)) {
    if (n > 0) codepage = n;
  } else if (WordNumber(word, "\\uc", n)) {
    unicodeSkip = n;
  }
  return true;
}

// ------------------------------------------------------------- fonts and tags

DString TRFTtoVornaRichTextFormatParser::ColourValue(int index) const {
  if (index < 0 || !colours.Existe(index)) return DString("reset");
  DString s;
  s.Dsprintf("#%06X", unsigned(uint32_t(colours[index])));
  return s;
}

void TRFTtoVornaRichTextFormatParser::PushTagFont() {
  if (!htmlOutput) {
    if (textColour != lastTextColour) {
      output << colorTag << ColourValue(textColour) << ";";
      lastTextColour = textColour;
    }
    if (highlight != lastHighlight) {
      output << bgColorTag << ColourValue(highlight) << ";";
      lastHighlight = highlight;
    }
    return;
  }
  OpenPar();
  PopTag("</font>");
  if (textColour == -1 && fontSize == -1) return;
  DString tag("<font");
  if (textColour >= 0 && colours.Existe(textColour)) tag << " color=\"" << ColourValue(textColour) << "\"";
  if (fontSize != -1) tag << " size=\"" << int((int64_t(fontSize) - baseFontSize) / 3 + 3) << "\"";
  tag << ">";
  PushTag(tag.c_str());
}

void TRFTtoVornaRichTextFormatParser::OpenPar() {
  if (paragraphOpen) return;
  output << "<p>";
  paragraphOpen = true;
  RePushTags();
}

void TRFTtoVornaRichTextFormatParser::PushTag(const char* tag) {
  OpenPar();
  const DString name = GetTagStr(tag);
  for (int k = 0; k < openTags.Numero(); ++k) {
    if (openTags[k].name != name) continue;
    PopTag(CreaTagCierre(name).c_str());
    break;
  }
  TTag t;
  t.tag = tag;
  t.name = name;
  openTags.Anyade(t, -1);
  output << tag;
}

void TRFTtoVornaRichTextFormatParser::PopTag(const char* tag) {
  if (openTags.Numero() == 0) return;
  const DString name = GetTagStr(tag);
  int k = openTags.Numero() - 1;
  while (k >= 0 && openTags[k].name != name) --k;
  if (k < 0) return;
  // Tags opened inside it close first and open again after it.
  VectorS<TTag> inside(0, 10);
  while (openTags.Numero() - 1 > k) {
    output << CreaTagCierre(openTags.Ultimo().name);
    inside.Anyade(openTags.Ultimo(), -1);
    openTags.Elimina_Ultimo();
  }
  openTags.Elimina_Ultimo();
  output << tag;
  for (int i = 0; i < inside.Numero(); ++i) PushTag(inside[i].tag.c_str());
}

void TRFTtoVornaRichTextFormatParser::PopAllTags() {
  tagsToReopen.Vacia();
  while (openTags.Numero() > 0) {
    output << CreaTagCierre(openTags.Ultimo().name);
    tagsToReopen.Anyade(openTags.Ultimo(), -1);
    openTags.Elimina_Ultimo();
  }
}

void TRFTtoVornaRichTextFormatParser::RePushTags() {
  VectorS<TTag> list(0, 10);
  list = tagsToReopen;
  tagsToReopen.Vacia();
  for (int i = 0; i < list.Numero(); ++i) PushTag(list[i].tag.c_str());
}
