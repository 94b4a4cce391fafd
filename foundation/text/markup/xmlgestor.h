#pragma once
// TGestorXML: reads XML text from a file, an open stream or a string into a
// TItemXML tree, and writes such trees back.
//
// The reader is the system's own tolerant reader for the XML met in practice
// (GPX, KML, TCX, settings and menu files, web-service answers) and, in HTML
// mode, for XHTML and loose HTML. It validates nothing: no namespaces, no
// document types, no entity declarations. Attributes become children,
// comments and declarations are skipped, CDATA becomes text, and the text
// keeps the bytes in which it was read (the declared encoding is only
// recorded in `codepage`).
//
// Streaming: with the three callbacks set, an element for which OnNewItem
// returns user data is "interesting": its children go to OnNewProp instead
// of the tree, and when it is complete (and its parent is not interesting)
// it goes to OnEndItem and is dropped. A file of any size is so read
// without keeping its tree.
//
// Input from outside is bounded: elements nest at most kMaxProfundidad deep,
// and every failure is a false result with the text in the error carrier.
//
// The writer's layout is fixed: the declaration line, two spaces of
// indentation per level, simple children as attributes, values escaped, CR LF
// after every line.

#include <cstdint>

#include "foundation/text/dstring.h"
#include "foundation/text/markup/xmlitem.h"

class TFicheroQOR;
class TStringErr;
class TStringNomFitx;
class TMonitorProc;

// Zone of the tokenizer.
enum ExmlZona : int32_t { eZonaContenido = 0, eZonaTag = 1 };

class TGestorXML {
 public:
  using FOnNewItem = void* (*)(void* contexto, void* parentUser, const DString& name);
  using FOnNewProp = void (*)(void* contexto, void* user, TItemXML& item, bool& deleteItem, int start, int end);
  using FOnEndItem = void (*)(void* contexto, void* user);

  // Elements nested deeper than this are refused (format error 8).
  static constexpr int kMaxProfundidad = 512;

  // Format error numbers left in `ultimoError` (the message carries them too).
  enum : int32_t {
    eErrNinguno = 0,
    eErrNombreTag = 1,       // a tag whose name is "/", ">" or a double quote
    eErrBarraSinCierre = 2,  // "/" in a start tag not followed by ">"
    eErrCierreDistinto = 4,  // end tag naming another element
    eErrCierreSinMayor = 5,  // end tag not closed by ">"
    eErrAtributo = 7,        // attribute without "="
    eErrProfundidad = 8,     // nesting deeper than kMaxProfundidad
    eErrFinTexto = -1,       // the text ended inside a token or section
    eErrCancelado = -2,      // the monitor asked to stop
    eErrTerminadores = -3,   // LeeStrHasta given more than 8 terminators
    eErrFichero = -4,        // the file could not be opened, written or closed
  };

  void* contexto = nullptr;
  FOnNewItem OnNewItem = nullptr;
  FOnNewProp OnNewProp = nullptr;
  FOnEndItem OnEndItem = nullptr;
  bool conDeclaracion = true;       // the writer puts the XML declaration first
  bool modoHtml = false;            // void tags, mixed text kept in order
  bool limpiaHtmlAtributos = true;  // attribute values cleaned and decoded
  bool compactaAtributos = false;   // that cleaning also compacts spaces
  TMonitorProc* monitor = nullptr;  // of the read in progress
  int32_t codepage = 65001;         // declared by the document's XML declaration
  // Last failure of this object: one of the numbers above, and the stream
  // position where it was met (-1 when none).
  int32_t ultimoError = eErrNinguno;
  int64_t posicionError = -1;

  TGestorXML() = default;

  // The cancel, end-of-text and format texts (defaults "Operacion
  // Cancelada", "File end found before reading finished. %s file corrupt.",
  // "xml file is not correctly formatted (Err%i). %s"). Kept as pointers:
  // they must outlive every later read. A null text keeps the current one.
  static void SetIdiomaMsgs(const char* cancel, const char* endOfText, const char* format);

  // Decodes every character and entity reference of text in place.
  static void RemoveHTMLSpeciaChars(DString& text);

  // ---- Reading ----

  // Opens path for reading (text, read cache), skips a byte-order mark and
  // reads the document. False when the file cannot be opened (the stream's
  // text in err) or the document is malformed.
  bool Lee(const TStringNomFitx& path, TItemXML& root, TStringErr& err, TMonitorProc* monitor);
  // Reads the document from the stream's position: leading processing
  // instructions, comments and declarations are read and dropped; root gets
  // the first other element; nothing after it is read.
  bool Lee(TFicheroQOR& file, TItemXML& root, TStringErr& err, TMonitorProc* monitor);
  // The same over the bytes of text (not copied), a byte-order mark skipped.
  bool Lee_Str(const DString& text, TItemXML& root, TStringErr& err, TMonitorProc* monitor);
  // Reads one element (start tag, content, end tag) into node. For callers
  // that read an XML fragment embedded in another file.
  bool LeeItem(TFicheroQOR& file, TItemXML& node, TStringErr& err, void* parentUser);
  // codepage = the code page named by every child "encoding" of decl.
  void LeeItemDefXML(TItemXML& decl);

  // ---- Writing ----

  // Writes root to path through a temporary copy that replaces the file
  // only when everything was written; the file begins with the UTF-8
  // byte-order mark. False with the reason in err when the file cannot be
  // opened, written or committed (the previous file is then unchanged).
  bool Guarda(const TStringNomFitx& path, TItemXML& root, TStringErr& err, TMonitorProc* monitor);
  // Writes the declaration line (when conDeclaracion) and root at the
  // stream's position. False with a text in err when a write failed.
  bool Guarda(TFicheroQOR& file, const TItemXML& root, TStringErr& err, TMonitorProc* monitor);
  // The same into out (no byte-order mark).
  bool Guarda_aStr(DString& out, const TItemXML& root, TStringErr& err);
  // One element and its subtree at the given indentation level, as raw bytes
  // at the stream's position. False when a write failed.
  bool GuardaItem(TFicheroQOR& file, const TItemXML& node, int level);

 private:
  class Lector;  // the tokenizer and element reader of one read
  friend class Lector;
};

// Tab, line feed, carriage return and space.
bool isCharSeparator(char c);
// True for an empty text or one made only of separators.
bool isAllSeparators(const char* text);
