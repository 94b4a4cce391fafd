#pragma once
// Reads well-known text (WKT) projection descriptions into a tree of
// TItemXML elements: each bracketed node is an element named by its keyword
// whose value is its first argument; later numbers become "float" children,
// quoted texts "value" children and nested nodes children named by their
// keywords. The text comes from outside (".prj" files), so nesting is
// bounded and every failure is reported, never thrown.

#include "foundation/text/dstring.h"

class TFicheroQOR;
class TItemXML;

class TGestorWKT {
 public:
  enum ETokenTypeWKT { kPalabra = 0, kAbre = 1, kCierra = 2, kTexto = 3, kComa = 4, kNumero = 5 };

  // Deepest nesting accepted below the node asked for; real descriptions
  // nest well under ten levels.
  static constexpr int kProfundidadMaxima = 64;
  // The character that stands for the end of the file.
  static constexpr char kFin = '\xff';

  // Reads one node from the current position into node and its children,
  // stopping right after its closing bracket. False with a message in
  // error; the elements built so far stay in node.
  static bool Lee(TFicheroQOR& file, TItemXML& node, DString& error);
  static bool LeeToken(TFicheroQOR& file, DString& text, ETokenTypeWKT& kind, DString& error);
  // The next character (kFin at the end); unless raw, blanks, tabs and line
  // breaks are skipped first.
  static char LeeCarac(TFicheroQOR& file, bool raw);
  // Only digits, "." and "-", at most one "."; the empty text passes.
  static bool VerificaFloat(const DString& text);

 private:
  static bool Lee(TFicheroQOR& file, TItemXML& node, DString& error, int depth);
};
