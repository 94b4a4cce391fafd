// The 3DI reader: KEY=VALUE lines, "#define" macros, settings that change
// the reading state and primitives that read the rest of their line.
#include <cctype>
#include <cstring>
#include <string>

#include "elements/objeto3d/objeto3d.h"
#include "elements/objeto3d/texto3d.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/text/stringerr.h"

namespace {

// Macros may use earlier macros, so a few short lines can grow without
// bound; a line past this size ends the read.
constexpr size_t kMaxLineaExpandida = size_t(1) << 20;

bool EsIdentificador(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

void AnyadeError(TStringErr& err, int lineNo, const char* text, const std::string& tail) {
  err += DString(std::to_string(lineNo).c_str());
  err += text;
  err += tail.c_str();
  err += "\r\n";
}

}  // namespace

// ---- macros ----

void TDefines3Di::Anyade(const char* name, const char* value) {
  if (!name || !*name || !value || !*value) return;
  defs.emplace_back(name, value);
}

void TDefines3Di::Sustituye(std::string& text) const {
  for (const auto& [name, value] : defs) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
      const size_t at = text.find(name, i);
      if (at == std::string::npos) break;
      const size_t end = at + name.size();
      const bool whole =
          (at == 0 || !EsIdentificador(text[at - 1])) && (end >= text.size() || !EsIdentificador(text[end]));
      if (whole) {
        out.append(text, i, at - i);
        out += value;
        if (out.size() > kMaxLineaExpandida) throw TXErrorObjeto3D("Line too long after macro substitution");
      } else {
        out.append(text, i, end - i);
      }
      i = end;
    }
    out.append(text, i, std::string::npos);
    text.swap(out);
  }
}

bool TDefines3Di::TrataLinea(DString& line) {
  std::string text = line.c_str();
  if (text.compare(0, 8, "#define ") == 0) {
    auto words = obj3d::Separa(text.substr(8), '=', 0);
    if (words.size() == 2) {
      Sustituye(words[1]);
      Anyade(words[0].c_str(), words[1].c_str());
      return true;
    }
  }
  Sustituye(text);
  line = text.c_str();
  return false;
}

// ---- values ----

void TObjeto3D::Lee_Color(TColorIG& colour, const DString& value) {
  std::string text = value.c_str();
  const size_t close = text.rfind(')');
  if (text.empty() || text[0] != '(' || close == std::string::npos || close == 0)
    throw TXErrorObjeto3D("Error reading color");
  text = text.substr(1, close - 1);
  const auto words = obj3d::Separa(text, ',', 3);
  if (words.size() < 3) throw TXErrorObjeto3D("Error reading color");
  colour = TColorIG(int(obj3d::Atoi(words[0]) & 0xFF), int(obj3d::Atoi(words[1]) & 0xFF),
                    int(obj3d::Atoi(words[2]) & 0xFF));
}

// ---- reading ----

bool TObjeto3D::Lee(const TStringNomFitx& path, TStringErr& err, TMonitorProc* monitor) {
  const std::string ext = obj3d::Mayusculas(path.extension());
  if (ext == "3DI") return Lee_3DI(path, err, monitor);
  if (ext == "WRL" || ext == "KML" || ext == "3DS" || ext == "DWG") {
    err = "Format not available: ";
    err += path;
    return false;
  }
  err = "Format unknown: ";
  err += path;
  return false;
}

bool TObjeto3D::Lee_3DI(const TStringNomFitx& path, TStringErr& err, TMonitorProc* monitor) {
  err = "";
  TFicheroQOR file;
  if (!file.Abre(path, FQ_READ | FQ_TEXT, &err, monitor)) {
    if (err.c_str()[0] == '\0') {
      err = "Cannot open ";
      err += path;
    }
    return false;
  }
  nom_fitx = path;
  return Lee_3DI(file, nullptr, err, monitor);
}

bool TObjeto3D::Lee_Linea(const std::string& key, const std::string& value, int lineNo, TStringErr& err,
                          bool& errorFlag, TColorIG& colour, int& lineWidth) {
  if (key == "VERSION") return true;
  if (key == "CENTER") {
    vector3D c(0, 0, 0);
    obj3d::LeeVector(value, c);
    centro = c;
    return true;
  }
  if (key == "COLOR") {
    Lee_Color(colour, DString(value.c_str()));
    return true;
  }
  if (key == "TEXTURET") {
    // Textures are not read yet: the model cannot be shown as its author meant.
    err += "Textures are not available\r\n";
    return false;
  }
  if (key == "LINEWIDTH") {
    const double w = obj3d::Atof(value);
    lineWidth = (w > -1e6 && w < 1e6) ? int(w) : 1;
    return true;
  }
  if (key == "SCALE") {
    escala = obj3d::Atof(value);
    return true;
  }
  if (key == "XORIENTATIONVIEW") {
    x_orientation_view = obj3d::Atoi(value) != 0;
    return true;
  }
  if (key == "ZORIENTATIONVIEW") {
    z_orientation_view = obj3d::Atoi(value) != 0;
    return true;
  }
  if (key == "RENDER") {
    render = obj3d::Atoi(value) != 0;
    return true;
  }

  std::unique_ptr<TElementoObj3D> prim;
  if (key == "TRIANGLE") prim = std::make_unique<TElementoTriang3D>(this);
  else if (key == "QUAD") prim = std::make_unique<TElementoQuad3D>(this);
  else if (key == "PUSHSCALE") prim = std::make_unique<TElementoPushScale>(this);
  else if (key == "PUSHTRANS") prim = std::make_unique<TElementoPushTrans>(this);
  else if (key == "PUSHTURN") prim = std::make_unique<TElementoPushTurn>(this);
  else if (key == "POP") prim = std::make_unique<TElementoPop>(this);

  if (!prim) {
    static const char* const kSinConstruir[] = {"CONE",  "CYLINDER", "SPHERE",   "ELIPSOID",  "PRISM", "CUBE",
                                                "LINE",  "DISK",     "CIRCLE",   "XTRUSION",  "REVOLUTION"};
    for (const char* k : kSinConstruir)
      if (key == k) {
        AnyadeError(err, lineNo, ": Primitive not available:", key);
        errorFlag = true;
        return true;
      }
    AnyadeError(err, lineNo, ": Undefined command:", key);
    errorFlag = true;
    return true;
  }
  DString params(value.c_str()), own;
  prim->Lee(params, own);
  if (own.c_str()[0] != '\0') return true;
  prim->color = colour;
  prim->linea_fuente = lineNo;
  prim->ancho_linea = lineWidth;
  elementos.push_back(std::move(prim));
  return true;
}

bool TObjeto3D::Lee_3DI(TFicheroQOR& file, DString* echo, TStringErr& err, TMonitorProc*) {
  Vacia();
  DString raw;
  int lineNo = file.get_linea(raw);
  TColorIG colour(0x00FFFFFFu);
  int lineWidth = 1;
  escala = 1.0;
  rotacion = 0;
  defines.Vacia();
  push_depth = 0;
  bool errorFlag = false;
  while (raw.c_str()[0] != '\0') {
    std::string text = raw.c_str();
    if (const size_t lf = text.find('\n'); lf != std::string::npos) text.resize(lf);
    if (const size_t cr = text.find('\r'); cr != std::string::npos) text.resize(cr);
    DString line(text.c_str());
    bool definition = false;
    try {
      definition = defines.TrataLinea(line);
    } catch (const TXErrorObjeto3D& x) {
      AnyadeError(err, lineNo, ": ", x.mensaje);
      return false;
    }
    if (echo) {
      *echo += line;
      *echo += "\r\n";
    }
    if (!definition) {
      text = line.c_str();
      auto words = obj3d::Separa(text, '=', 0);
      if (words.size() == 1 && words[0] == "POP") words.emplace_back();
      if (words.size() < 2) {
        AnyadeError(err, lineNo, ": '=' needed in line ", text);
        errorFlag = true;
      } else {
        const std::string key = obj3d::Mayusculas(words[0]);
        try {
          if (!Lee_Linea(key, words[1], lineNo, err, errorFlag, colour, lineWidth)) return false;
        } catch (const TXErrorObjeto3D& x) {
          AnyadeError(err, lineNo, ": ", x.mensaje);
          return false;
        }
      }
    }
    raw = "";
    lineNo = file.get_linea(raw);
  }
  if (push_depth > 0) {
    err = "POPs needed!";
    return false;
  }
  return !errorFlag;
}
