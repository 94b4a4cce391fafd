#include "foundation/text/markup/richtext.h"

#include <cstring>

#include "foundation/files/nom_fitx.h"
#include "foundation/text/markup/xmlitem.h"

const char vornaRichTextTag[] = "\\vornarichtext;";
const char imageTag[] = "\\image:";
const char fontSizeTag[] = "\\fontsize:";
const char boldTag[] = "\\b;";
const char boldEndTag[] = "\\-b;";
const char italicTag[] = "\\i;";
const char italicEndTag[] = "\\-i;";
const char underlineTag[] = "\\u;";
const char underlineEndTag[] = "\\-u;";
const char returnTag[] = "\\n;";
const char tabTag[] = "\\t;";
const char centerTag[] = "\\center;";
const char rightTag[] = "\\right;";
const char leftTag[] = "\\left;";
const char justifyTag[] = "\\justify;";
const char colorTag[] = "\\color:";
const char bgColorTag[] = "\\bgcolor:";

const char* const richTextTags[17] = {imageTag,     fontSizeTag,  boldTag,         boldEndTag,
                                      italicTag,    italicEndTag, underlineTag,    underlineEndTag,
                                      returnTag,    tabTag,       centerTag,       rightTag,
                                      leftTag,      justifyTag,   colorTag,        bgColorTag,
                                      nullptr};

namespace {

constexpr int kMarkerLen = sizeof vornaRichTextTag - 1;
// Deeper than the XML reader ever nests; guards trees built by hand.
constexpr int kMaxDepth = 1024;
// HTML font sizes run from 1 to 7 around the base 3: no legal SIZE needs more
// steps, and a huge one would otherwise write that many characters.
constexpr int kMaxSizeSteps = 7;

const char kLinkOpen[] = "\\u;\\color:#0000FF;";
const char kLinkClose[] = "\\-u;\\color:reset;";

DString Repeat(char c, int n) {
  DString s;
  s.rellena(c, n);
  return s;
}

DString FontSize(char c, int n) {
  DString s(fontSizeTag);
  s << Repeat(c, n) << ";";
  return s;
}

bool HasMarker(const DString& text) { return text.StartsWith(vornaRichTextTag); }

// A ".." step anywhere in a path.
bool ClimbsUp(const DString& name) {
  const int n = name.strlen();
  for (int i = 0; i + 1 < n; ++i) {
    if (name.fastget(i) != '.' || name.fastget(i + 1) != '.') continue;
    const bool startOk = i == 0 || TStringNomFitx::EsSeparador(name.fastget(i - 1));
    const bool endOk = i + 2 == n || TStringNomFitx::EsSeparador(name.fastget(i + 2));
    if (startOk && endOk) return true;
  }
  return false;
}

// End of the name field of the picture tag whose value starts at start: the
// first "|" or ";" (the length when neither follows).
int NameEnd(const DString& text, int start) {
  const int end = text.strchrs(start, "|;");
  return end < 0 ? text.strlen() : end;
}

DString FolderOf(const TStringNomFitx& file) {
  DString folder = file.npath();
  if (!folder.IsEmpty() && !TStringNomFitx::EsSeparador(folder.Ultimo_Caracter())) folder << TStringNomFitx::DirCarac();
  return folder;
}

}  // namespace

DString SafePictureName(const DString& name) {
  const TStringNomFitx path(name);
  if (!path.Path_Absoluto() && !ClimbsUp(name)) return name;
  return DString(path.nom_fitx_ext());
}

// ------------------------------------------------------------- HTML to rich text

const char* TVornaRichTextFormatParser::GetStartTag() const { return vornaRichTextTag; }

void TVornaRichTextFormatParser::ParseXmlItem(const TItemXML& item) { ParseItem(item, 0); }

void TVornaRichTextFormatParser::ParseItem(const TItemXML& item, int depth) {
  if (depth > kMaxDepth) return;
  DString name = item.nombre;
  name.A_Mayusculas(true);
  DString closing;
  THtmlAttributes attrs;
  static const struct {
    const char* name;
    int units;
  } kHeadings[] = {{"H1", 24}, {"H2", 20}, {"H3", 14}, {"H4", 10}, {"H5", 4}, {"H6", 2}};
  bool heading = false;
  for (const auto& h : kHeadings) {
    if (name != h.name) continue;
    content << FontSize('+', h.units);
    closing << FontSize('-', h.units) << returnTag;
    heading = true;
  }
  if (heading) {
  } else if (name == "B" || name == "STRONG") {
    content << boldTag;
    closing << boldEndTag;
  } else if (name == "I" || name == "EM") {
    content << italicTag;
    closing << italicEndTag;
  } else if (name == "U") {
    content << underlineTag;
    closing << underlineEndTag;
  } else if (name == "P" || name == "BR") {
    if (content.strlen() > kMarkerLen) content << returnTag;
    if (name == "P") closing << returnTag;
  } else if (name == "IMG") {
    content << imageTag;
    attrs.isPicture = true;
  }

  for (int i = 0; i < item.Numero(); ++i) {
    if (!item.Existe(i)) continue;
    const TItemXML& sub = item[i];
    if (sub.atributo) {
      DString subClosing;
      ParseXmlAttribute(sub, subClosing, attrs);
      subClosing << closing;
      closing = subClosing;
    } else {
      ParseItem(sub, depth + 1);
    }
  }

  if (attrs.isPicture) {
    bool sized = false;
    if (attrs.srcSeen && attrs.width > 0 && attrs.height > 0) {
      content << "|" << int(attrs.width) << "|" << int(attrs.height);
      sized = true;
    }
    if (attrs.srcSeen && attrs.alignedLeft) {
      if (!sized) content << "||";
      content << "|left";
    }
    content << ";";
  }
  if (!item.valor.IsEmpty()) content << item.valor;
  content << closing;
}

void TVornaRichTextFormatParser::ParseXmlAttribute(const TItemXML& attr, DString& closing, THtmlAttributes& attrs) {
  DString name = attr.nombre;
  name.A_Mayusculas(true);
  const DString& value = attr.valor;
  if (name == "COLOR") {
    if (attrs.isPicture) return;
    content << colorTag << value << ";";
    closing << colorTag << "reset;";
  } else if (name == "BACKGROUND") {
    if (attrs.isPicture) return;
    content << bgColorTag << value << ";";
    closing << bgColorTag << "reset;";
  } else if (name == "ALIGN") {
    DString v = value;
    v.A_Mayusculas(true);
    if (attrs.isPicture) {
      if (v == "LEFT") attrs.alignedLeft = 1;
      return;
    }
    const char* tag = nullptr;
    if (v == "CENTER") tag = centerTag;
    else if (v == "RIGHT") tag = rightTag;
    else if (v == "LEFT") tag = leftTag;
    else if (v == "JUSTIFY") tag = justifyTag;
    if (!tag) return;
    content << tag;
    closing << leftTag;
  } else if (name == "SIZE") {
    if (attrs.isPicture) return;
    int steps = 0;
    bool larger = true;
    if (value[0] == '+') {
      steps = DString(value.c_str() + 1).atoi();
    } else if (value[0] == '-') {
      steps = DString(value.c_str() + 1).atoi();
      larger = false;
    } else {
      const int n = value.atoi();
      larger = n >= 3;
      steps = larger ? n - 3 : 3 - n;
    }
    if (steps <= 0) return;
    if (steps > kMaxSizeSteps) steps = kMaxSizeSteps;
    content << FontSize(larger ? '+' : '-', steps * 3);
    closing << fontSizeTag << "reset;";
  } else if (name == "SRC") {
    if (!attrs.isPicture) return;
    const DString src = SafePictureName(value);
    content << src;
    attrs.srcSeen = true;
    if (flags & 1) images.Anyade(src, -1);
  } else if (name == "WIDTH") {
    if (attrs.isPicture) attrs.width = value.atoi();
  } else if (name == "HEIGHT") {
    if (attrs.isPicture) attrs.height = value.atoi();
  }
}

// ------------------------------------------------------------- picture names

void TVornaRichTextFormatParser::ParseImg(const TStringNomFitx& file) {
  if (!HasMarker(content)) return;
  const DString folder = FolderOf(file);
  const int tagLen = int(std::strlen(imageTag));
  DString out;
  int from = 0;
  for (int pos = content.strstrpos(imageTag, 0); pos >= 0; pos = content.strstrpos(imageTag, from)) {
    const int start = pos + tagLen;
    const int end = NameEnd(content, start);
    out << content.SubString(from, start) << folder << SafePictureName(content.SubString(start, end));
    from = end;
  }
  out << content.SubString(from);
  content = out.c_str();
}

void TVornaRichTextFormatParser::ParseImgToBinayFile(const TStringNomFitx& file, VectorS<TStringNomFitx>& pictures) {
  const DString folder = FolderOf(file);
  const int tagLen = int(std::strlen(imageTag));
  DString out;
  int from = 0;
  for (int pos = content.strstrpos(imageTag, 0); pos >= 0; pos = content.strstrpos(imageTag, from)) {
    const int start = pos + tagLen;
    const int end = NameEnd(content, start);
    const DString full = content.SubString(start, end);
    out << content.SubString(from, start);
    from = end;
    // Only pictures of the text's own folder are stored beside it.
    const bool inFolder =
        folder.IsEmpty() ? !TStringNomFitx(full).Path_Absoluto() : full.StartsWith(folder.c_str());
    if (!inFolder || full.strlen() == folder.strlen() || ClimbsUp(full.SubString(folder.strlen()))) {
      out << full;
      continue;
    }
    const TStringNomFitx path(full);
    if (pictures.Busca_Numero(path) < 0) pictures.Anyade(path, -1);
    TStringNomFitx bare(path.nom_fitx_ext());
    if (!bare.es_extension("jpg") && !bare.es_extension("jpeg")) bare.Cambia_Ext("vbmp");
    out << bare;
  }
  out << content.SubString(from);
  content = out.c_str();
}

// ------------------------------------------------------------- tag helpers

bool isVRTFtag(const DString& text) {
  for (const char* const* tag = richTextTags; *tag; ++tag)
    if (text.StartsWith(*tag)) return true;
  return false;
}

bool TVornaRichTextFormatParser::StringHas_vRTF_tags(const DString& text) const {
  int from = 0;
  for (;;) {
    const int slash = text.strchr(from, '\\');
    if (slash < 0) return false;
    const int semi = text.strchr(slash, ';');
    if (semi < 0) return false;
    const int colon = text.strchr(slash, ':');
    const int end = colon >= 0 && colon < semi ? colon : semi;
    if (isVRTFtag(text.SubString(slash, end + 1))) return true;
    from = semi + 1;
  }
}

bool TVornaRichTextFormatParser::Remove_vrtf_tags(const DString& text) {
  flags = 0;
  content = text.c_str();
  if (!HasMarker(content)) return true;
  content.Elimina(0, kMarkerLen);
  int pos = 0;
  for (;;) {
    const int slash = content.strchr(pos, '\\');
    if (slash < 0) break;
    const int semi = content.strchr(slash, ';');
    if (semi < 0) break;
    content.Elimina(slash, semi - slash + 1);
    pos = slash;
  }
  return true;
}

bool TVornaRichTextFormatParser::vrtf_to_html(const DString& text) {
  content = text.c_str();
  if (!HasMarker(content)) return true;
  content.Elimina(0, kMarkerLen);
  static const struct {
    const char* tag;
    const char* html;
  } kMap[] = {{boldTag, "<B>"},        {boldEndTag, "</B>"},  {underlineTag, "<U>"},
              {underlineEndTag, "</U>"}, {italicTag, "<I>"}, {italicEndTag, "</I>"}};
  int pos = 0;
  for (;;) {
    const int slash = content.strchr(pos, '\\');
    if (slash < 0) break;
    const int semi = content.strchr(slash, ';');
    if (semi < 0) break;
    const DString span = content.SubString(slash, semi + 1);
    for (const auto& m : kMap) {
      if (span != m.tag) continue;
      content.SustituyeSubString(slash, semi + 1, m.html);
      break;
    }
    pos = slash + 1;
  }
  return true;
}

bool FlatStringToRTFwithLinks(const DString& text, DString& out, DString& link) {
  if (HasMarker(text)) return true;
  int pos = text.strstr("http://");
  if (pos < 0) pos = text.strstr("https://");
  if (pos < 0) pos = text.strstr("www.");
  if (pos < 0) return false;
  int end = text.strchrs(pos, " \r\n\t");
  if (end < 0) end = text.strlen();
  link = text.SubString(pos, end);
  out = vornaRichTextTag;
  out << text.SubString(0, pos) << kLinkOpen << link << kLinkClose << text.SubString(end);
  return true;
}

void FlatStringToRTFAddLink(DString& text, const DString& link) {
  if (HasMarker(text)) return;
  text << "\r\n" << kLinkOpen << link << kLinkClose;
  text.Inserta(vornaRichTextTag, 0);
}

bool Remove_vrtf_tags(DString& text) {
  if (text[0] != '\\') return false;
  TVornaRichTextFormatParser parser;
  parser.Remove_vrtf_tags(text);
  text = parser.content.c_str();
  return true;
}
