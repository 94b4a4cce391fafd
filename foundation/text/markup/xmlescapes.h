#pragma once
// Character and entity references, the XML output escapes and the reduction
// of an HTML fragment to plain text. Shared by the XML element tree, the XML
// reader and writer and the HTML readers.
//
// TGestorXML::RemoveHTMLSpeciaChars (xmlgestor.h) and TItemXML::ValorCod
// (xmlitem.h) are the entry points the formats call; the two functions below
// are what they run.

#include <string>

#include "foundation/text/dstring.h"

// Values longer than this are stored without the reference decoding pass.
constexpr int kXmlMaxDecodedValue = 16000;

// Appends the UTF-8 form of a code point; one that is no character
// (a surrogate, beyond U+10FFFF) becomes U+FFFD.
void AppendUtf8(std::string& out, long cp);

// Decodes every reference of text in place: "&amp;", named references of the
// system's table ("&eacute;"), "&#233;" and "&#xE9;". A reference runs from
// an "&" to the next ";" and its body is made of letters, digits and "#"
// only; any other "&" is kept as it stands. An unknown name becomes "_", a
// code of 0 nothing, a code that is no Unicode scalar value U+FFFD. Decoded
// text is never decoded again ("&amp;lt;" gives "&lt;").
void XmlDecodeReferences(DString& text);

// value with "&", "'", '"', "<" and ">" escaped as XML entities; the byte
// 0xFF, which the XML reader takes for the end of the text, is written
// "XX0". Every other byte is copied.
DString XmlEncodeValue(const CDString& value);

// Turns an HTML fragment into plain text in place: headings' ends and <br>
// become line feeds, </p> two, every other tag goes, references are decoded
// and white space is tidied; compact also collapses runs of blanks and trims
// blanks and line breaks at both ends. An empty text stays as it is.
void Remove_HTML_Tags_Str(DString& text, bool compact);
// False when Remove_HTML_Tags_Str cannot change the n bytes at s (no "<",
// "&", line break, tab, double blank, nor a blank at either end).
bool XmlHtmlCambiaria(const char* s, int n);
