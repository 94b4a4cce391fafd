#pragma once
// TContenedor: the files attached to an element (kind 48), each one a
// TFitxCont entry (kind 73) with its path, description and kind. This is
// the part the document's labels need: entries are appended and listed.
// Reading, packing and showing the files come with the rest of the folders
// and attachments subsystem.

#include <cstdint>

#include "foundation/files/nom_fitx.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"
#include "model/tree/elementogps.h"

class TContenedor;

// Kind of an attached file. Only the values the program writes so far are
// named; stored values are kept as read.
enum ETiposFitxCont : int32_t {
  tfcDesconocido = 0,
  tfcIcono = 3,  // a picture loaded as a bitmap and shown as the entry's symbol
};

class TFitxCont : public TElementoGPS {
 public:
  TFitxCont(TContenedor* container, TElementoGPS* parent);
  ~TFitxCont() override;

  TContenedor* contenedor;  // not owned: the container that lists the entry
  TStringNomFitx fitx;      // the attached file
  DString descripcion;
  ETiposFitxCont tipo = tfcDesconocido;
};

class TContenedor : public TElementoGPS {
 public:
  explicit TContenedor(TElementoGPS* parent);
  ~TContenedor() override;

  // Appends a new entry at the end; the container owns it.
  TFitxCont& Anyade_Archivo(const TStringNomFitx& path, const char* description, ETiposFitxCont kind);
  int Numero() const override { return fitxs.Numero(); }
  TFitxCont& operator[](int i) { return fitxs[fitxs.Base() + i]; }
  const TFitxCont& operator[](int i) const { return fitxs[fitxs.Base() + i]; }

  // Keeps the files out of the automatic look-ups by kind.
  bool fueraDeBusquedas = false;

 private:
  VectorP<TFitxCont> fitxs{4, 4, true};
};
