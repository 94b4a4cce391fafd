#include "elements/folders/contenedor/contenedor.h"

#include <strings.h>

#include <cstring>

#include "foundation/files/fichero_qor.h"
#include "foundation/text/stringerr.h"
#include "model/tree/valcampo.h"

TFitxCont::TFitxCont(TContenedor* container, TElementoGPS* parent)
    : TElementoGPS(togFitxCont, parent), contenedor(container) {}

TFitxCont::~TFitxCont() = default;

bool TFitxCont::Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) {
  if (f != kCampoFichero) return TElementoGPS::Retorna_Val_Campo_Global2(f, v, p);
  v.SetString(fichero.c_str());
  v.file = fichero;
  // The kind travels with the path: the command that opens the file refuses
  // programs by it.
  v.number = tipo;
  return true;
}

TContenedor::TContenedor(TElementoGPS* parent, bool owns)
    : TElementoGPS(togContenedor, parent), fitxers(4, 4, owns) {}

TContenedor::~TContenedor() { fitxers.Vacia(); }

TFitxCont& TContenedor::Anyade_Archivo(const TStringNomFitx& path, const char* description, ETiposFitxCont kind) {
  TFitxCont* f = new TFitxCont(this, padre);
  f->fichero = path;
  f->nom = path;
  if (description != nullptr) f->descripcion = description;
  f->tipo = kind;
  fitxers.Anyade(f);
  return *f;
}

bool TContenedor::Guarda_WPT(TFicheroQOR& f, const TStringNomFitx& base) const {
  bool ok = true;
  for (int i = fitxers.Base(); i < fitxers.Base() + fitxers.Numero(); ++i) {
    if (!fitxers.Existe(i)) continue;
    TStringNomFitx path = fitxers[i].fichero;
    if (!base.IsEmpty()) path.Quita_Path_ifposible(base);
    DString line;
    line << "a " << path << ",0\r\n";
    ok = f.GuardaBytes(line.c_str(), line.strlen()) && ok;
  }
  for (int i = extensionesGPX.Base(); i < extensionesGPX.Base() + extensionesGPX.Numero(); ++i) {
    if (!extensionesGPX.Existe(i)) continue;
    DString block;
    block << "e\r\n" << extensionesGPX[i] << "\r\nee\r\n";
    ok = f.GuardaBytes(block.c_str(), block.strlen()) && ok;
  }
  return ok;
}

bool TContenedor::Lee_Linea_WPT_TRK_IGC(const DString& line) {
  if (line.strncmp("a ", 2) != 0 && line.strncmp("A ", 2) != 0) return false;
  DString path = line.SubString(2);
  path.Elimina_Caracteres_Todos("\r\n");
  // The kind after the last comma; a path may hold commas of its own.
  const int coma = path.strchr_inv(',');
  if (coma >= 0) path = path.SubString(0, coma);
  path.Trim();
  if (path.IsEmpty()) return false;
  Anyade_Archivo(TStringNomFitx(path.c_str()), nullptr, eFitxContNormal);
  return true;
}

bool TContenedor::Lee_Extension_Fitx(TFicheroQOR& f, TStringErr& err, DString&) {
  DString item, line;
  bool cerrado = false;
  while (f.get_linea_CR(line)) {
    if (line == "ee") {
      cerrado = true;
      break;
    }
    if (!item.IsEmpty()) item << "\r\n";
    item << line;
    if (f.eof()) break;
  }
  const char* motivo = nullptr;
  if (!cerrado)
    motivo = " the item has no end";
  else if (item.strncmp("<", 1) != 0)
    motivo = " not an XML element";
  if (motivo) {
    DString msg;
    msg << "Error reading gpx extension:" << err.c_str() << motivo;
    err = msg.c_str();
    return false;
  }
  extensionesGPX.Anyade(item, -1);
  return true;
}

bool TContenedor::Busca_Elemento_GPS(const TElementoGPS& e) const {
  if (&e == this) return true;
  for (int i = fitxers.Base(); i < fitxers.Base() + fitxers.Numero(); ++i)
    if (fitxers.Existe(i) && &fitxers[i] == &e) return true;
  return false;
}

TContenedor& TContenedor::operator=(const TContenedor& other) {
  if (this == &other) return *this;
  fitxers.Vacia();
  noAuto = other.noAuto;
  for (int i = 0; i < other.fitxers.Numero(); i++) {
    const int k = other.fitxers.Base() + i;
    if (!other.fitxers.Existe(k)) continue;
    const TFitxCont& f = other.fitxers[k];
    TFitxCont& n = Anyade_Archivo(f.fichero, f.descripcion.c_str(), f.tipo);
    n.nom = f.nom;
  }
  extensionesGPX.Vacia();
  for (int i = 0; i < other.extensionesGPX.Numero(); i++) {
    const int k = other.extensionesGPX.Base() + i;
    if (other.extensionesGPX.Existe(k)) extensionesGPX.Anyade(other.extensionesGPX[k], -1);
  }
  return *this;
}

TFitxCont* TContenedor::Busca_Tipo(ETiposFitxCont kind) {
  for (int i = 0; i < fitxers.Numero(); i++) {
    const int k = fitxers.Base() + i;
    if (fitxers.Existe(k) && fitxers[k].tipo == kind) return &fitxers[k];
  }
  return nullptr;
}

TFitxCont* TContenedor::Busca_Extension(const char* list) {
  for (int i = 0; i < fitxers.Numero(); i++) {
    const int k = fitxers.Base() + i;
    if (!fitxers.Existe(k)) continue;
    const DString ext(fitxers[k].fichero.extension());
    if (ext.IsEmpty()) continue;
    const char* t = list;
    while (t && *t) {
      const char* fin = std::strchr(t, ';');
      const size_t n = fin ? size_t(fin - t) : std::strlen(t);
      if (n == size_t(ext.strlen()) && strncasecmp(t, ext.c_str(), n) == 0) return &fitxers[k];
      t = fin ? fin + 1 : nullptr;
    }
  }
  return nullptr;
}

DString TContenedor::Descripcion() const {
  DString out;
  for (int i = 0; i < fitxers.Numero(); i++) {
    const int k = fitxers.Base() + i;
    if (!fitxers.Existe(k)) continue;
    if (!out.IsEmpty()) out << ", ";
    out << fitxers[k].fichero.nom_fitx_ext();
  }
  return out;
}

void TContenedor::SetPadreEntradas() {
  for (int i = 0; i < fitxers.Numero(); i++) {
    const int k = fitxers.Base() + i;
    if (fitxers.Existe(k)) fitxers[k].padre = padre;
  }
}
