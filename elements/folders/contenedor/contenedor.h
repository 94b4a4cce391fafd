#pragma once
// TContenedor: the files attached to one element (pictures, sounds, 3D
// objects, web pages, video), each a TFitxCont child. This is the container
// as the attached-files manager and the elements use it; reading and saving
// the attachments come with the rest of the folders model.

#include "foundation/files/nom_fitx.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"
#include "model/tree/elementogps.h"

class TContenedor;
class TFicheroQOR;
class TStringErr;

// Kind of an attached file.
enum ETiposFitxCont : int32_t {
  eFitxContNormal = 0,
  eFitxContIcono = 3,  // loaded as a bitmap and shown as the entry's symbol
  eFitxContExe = 4,    // a program: never opened from the menu
  eFitxContLogoGrande = 8,
};

// One attached file (kind 73).
class TFitxCont : public TElementoGPS {
 public:
  static constexpr TEnumCampo kCampoFichero = 2701;

  TContenedor* contenedor = nullptr;  // not owned
  TStringNomFitx fichero;
  DString descripcion;
  ETiposFitxCont tipo = eFitxContNormal;

  TFitxCont(TContenedor* container, TElementoGPS* parent);
  ~TFitxCont() override;

  // Field 2701: the file, as text and as the value's file; its kind as the
  // number.
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) override;
};

// The attachment container (kind 48). Owns its files unless made not owning
// (a list that only borrows files held elsewhere).
class TContenedor : public TElementoGPS {
 public:
  VectorP<TFitxCont> fitxers;
  // Keeps the files out of automatic look-ups by kind (an icon file of the
  // container is then not taken as the element's symbol).
  bool noAuto = false;

  explicit TContenedor(TElementoGPS* parent, bool owns = true);
  ~TContenedor() override;

  int Numero() const override { return fitxers.Numero(); }
  bool Existe(int i) const { return fitxers.Existe(i); }
  TFitxCont& operator[](int i) { return fitxers[i]; }
  const TFitxCont& operator[](int i) const { return fitxers[i]; }

  // Appends a new entry with the path, description (null: none) and kind;
  // its parent is the container's parent. Returns the entry.
  TFitxCont& Anyade_Archivo(const TStringNomFitx& path, const char* description, ETiposFitxCont kind);
  // Appends an existing entry (owned as the container owns).
  void Anyade(TFitxCont& f) { fitxers.Anyade(&f); }
  // Removes entry i (deleting it when owned); later entries move up.
  bool Elimina(int i) { return fitxers.Elimina(i); }
  // Empties the list (deleting the entries when owned).
  void Vacia_Archivos() { fitxers.Vacia(); }
  // The container itself or one of its files.
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;

  // ---- Lines of the own waypoint and track files ----
  // GPX extension items, each one XML element as its text.
  VectorS<DString> extensionesGPX{2, 4};

  // "a <path>,0" for each file (relative to base's folder when it lies
  // below it), then "e", the element and "ee" for each extension item.
  // False when the stream refused a byte.
  bool Guarda_WPT(TFicheroQOR& f, const TStringNomFitx& base) const;
  // An "a " or "A " line: the file it names (up to the last comma) is
  // added; false for any other line or an empty path.
  bool Lee_Linea_WPT_TRK_IGC(const DString& line);
  // One extension item: the lines up to "ee". False, with "Error reading
  // gpx extension:" before err's text, when the stream ends first or the
  // item is no XML element. symbol is not changed by these items.
  bool Lee_Extension_Fitx(TFicheroQOR& f, TStringErr& err, DString& symbol);

  // A copy of every entry (owned by this container, parented as its own)
  // and of every extension item.
  TContenedor& operator=(const TContenedor& other);
  // The first entry of a kind; null when none.
  TFitxCont* Busca_Tipo(ETiposFitxCont kind);
  // The first entry whose extension is in list ("3DI;3DS"), any case.
  TFitxCont* Busca_Extension(const char* list);
  // The files' names with extension joined by ", ".
  DString Descripcion() const;
  // Re-points the entries' parent at the container's parent.
  void SetPadreEntradas();
};
