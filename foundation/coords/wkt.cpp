#include "foundation/coords/wkt.h"

#include "foundation/files/fichero_qor.h"
#include "foundation/text/markup/xmlitem.h"

namespace {
constexpr const char* kErrorTipo = "Token type error reading WKT";

bool Blanco(char c) { return c == '\t' || c == '\r' || c == '\n' || c == ' '; }
}  // namespace

char TGestorWKT::LeeCarac(TFicheroQOR& file, bool raw) {
  char c = file.fgetc();
  if (!raw)
    while (Blanco(c)) c = file.fgetc();
  // The stream gives 0 at its end; one end marker serves both.
  return c == 0 ? kFin : c;
}

bool TGestorWKT::VerificaFloat(const DString& text) {
  int puntos = 0;
  for (const char* p = text.c_str(); p && *p; ++p) {
    if (*p == '.') {
      if (++puntos > 1) return false;
    } else if (*p != '-' && (*p < '0' || *p > '9')) {
      return false;
    }
  }
  return true;
}

bool TGestorWKT::LeeToken(TFicheroQOR& file, DString& text, ETokenTypeWKT& kind, DString& error) {
  text.Vacia();
  char c = LeeCarac(file, false);
  if (c == kFin) {
    error = "EOF";
    return false;
  }
  switch (c) {
    case ',': kind = kComa; text = ","; return true;
    case '[': kind = kAbre; text = "["; return true;
    case ']': kind = kCierra; text = "]"; return true;
    default: break;
  }
  if (c == '"') {
    for (;;) {
      c = LeeCarac(file, true);
      if (c == kFin) {
        error = "EOF";
        return false;
      }
      if (c == '"') break;
      text << c;
    }
    kind = kTexto;
    return true;
  }
  text << c;
  for (;;) {
    c = LeeCarac(file, false);
    if (c == kFin) {
      error = "EOF";
      return false;
    }
    if (c == '"') {
      error = "Syntax error";
      return false;
    }
    if (c == ',' || c == '[' || c == ']') {
      file.Unget(c);
      break;
    }
    text << c;
  }
  kind = VerificaFloat(text) ? kNumero : kPalabra;
  return true;
}

bool TGestorWKT::Lee(TFicheroQOR& file, TItemXML& node, DString& error) { return Lee(file, node, error, 0); }

bool TGestorWKT::Lee(TFicheroQOR& file, TItemXML& node, DString& error, int depth) {
  DString keyword, token;
  ETokenTypeWKT kind = kPalabra;
  if (!LeeToken(file, keyword, kind, error)) return false;
  if (kind != kPalabra) {
    error = kErrorTipo;
    return false;
  }
  if (!LeeToken(file, token, kind, error)) return false;
  if (kind != kAbre) {
    error = kErrorTipo;
    return false;
  }
  if (!LeeToken(file, token, kind, error)) return false;
  if (kind != kTexto && kind != kNumero) {
    error = kErrorTipo;
    return false;
  }
  node.nombre = keyword;
  node.valor = token;
  if (!LeeToken(file, token, kind, error)) return false;
  if (kind == kCierra) return true;
  if (kind != kComa) {
    error = kErrorTipo;
    return false;
  }
  for (;;) {
    if (!LeeToken(file, token, kind, error)) return false;
    switch (kind) {
      case kCierra:
        return true;
      case kComa:
        break;
      case kNumero:
        node.NewItem("float")->valor = token;
        break;
      case kTexto:
        node.NewItem("value")->valor = token;
        break;
      case kPalabra: {
        if (depth >= kProfundidadMaxima) {
          error.Dsprintf("WKT nested deeper than %d levels", kProfundidadMaxima);
          return false;
        }
        file.Unget(token.c_str());
        TItemXML* hijo = node.NewItem(token.c_str());
        if (!Lee(file, *hijo, error, depth + 1)) return false;
        break;
      }
      default:
        error = kErrorTipo;
        return false;
    }
  }
}
