#pragma once
// The editor of element descriptions: a QTextEdit that shows the program's
// rich-text tags (richedit_tags.h) and gives them back. The tag text goes
// straight into the QTextDocument, pictures as its image resources named by
// their picture value, so nothing a description holds reaches any other
// markup language.

#include <string>
#include <vector>

#include "foundation/text/dstring.h"
#include "ui/controls/richedit_tags.h"

class QImage;
class QTextDocument;
class QTextEdit;
class TStringErr;

// Pictures larger than this in either direction are refused.
constexpr int kRichEditMaxImagen = 1000;

// Reads the picture of spec (its file resolved in folder: an absolute name
// or one with ".." is taken by its bare file name there). False with err:
// the reader's error, or the size message when it is larger than
// kRichEditMaxImagen. The value's width and height, when given,
// scale the picture.
bool CargaImagenRichEdit(const std::string& spec, const char* folder, QImage& out, TStringErr& err);

// Replaces the document's content with pieces. Each picture is read by
// CargaImagenRichEdit; one that fails is logged (warning 70002) and left out,
// the text around it stays.
void PiezasADocumento(const std::vector<TRichTextPiece>& pieces, const char* folder, QTextDocument& doc);
// The document's content as pieces: bold is any weight above normal; a
// picture is its resource name; line separators end paragraphs.
std::vector<TRichTextPiece> DocumentoAPiezas(const QTextDocument& doc);

class TRichEditW32 {
 public:
  explicit TRichEditW32(QTextEdit* control = nullptr) : edit(control) {}

  QTextEdit* edit = nullptr;  // set by the owner

  // Replaces the content with the tag text; pictures come from folder.
  void SetTextoRico(const DString& text, const char* folder);
  // The content as tag text, always with the marker.
  DString GetTextoRico() const;
  // Inserts the picture of spec at the caret. False with err when it cannot
  // be read or is too large; nothing is inserted then.
  bool InsertImage(const DString& spec, const char* folder, TStringErr& err);
};
