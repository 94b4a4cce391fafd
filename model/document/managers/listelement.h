#pragma once
// TListElement: the light element of the data tree for entries that are not
// files of their own (the remote-data tree's providers, groups, items and
// notifications derive from it). It gives an entry a kind, a title, an
// optional icon picture from a file and a default icon by kind, and keeps
// it off the map.

#include "foundation/files/nom_fitx.h"
#include "foundation/text/dstring.h"
#include "model/tree/elementogps.h"

class TListElement : public TElementoGPS {
 public:
  // Kinds of entry; any other value is treated as plain.
  enum ETipoLista : int32_t { kPlano = 0, kItem = 1, kCarpeta = 2, kNotificacion = 3 };
  // Icon numbers of the program's icon list.
  static constexpr int kIconoItem = 54;
  static constexpr int kIconoCarpeta = 9;
  static constexpr int kIconoCarpetaAbierta = 63;
  static constexpr int kIconoPlano = 35;

  int32_t TipoLista = kPlano;
  DString Texto1, Texto2, Texto3;  // filled by the subclasses
  TDibIG* Icono = nullptr;         // not owned: the symbol cache keeps it
  TStringNomFitx FicheroIcono;     // empty: no icon picture

  explicit TListElement(TElementoGPS* parent);
  TListElement(TTipoObjetoGPS kind, TElementoGPS* parent);
  ~TListElement() override;

  int TieneHijos(TObtenHijosParams* params) const override;
  bool GetIconEx(TParamsGetIcon& p) override;
  bool GetTitulo(DString& out) override;

  // Loads FicheroIcono through the symbol cache when the file exists; a
  // missing file (or no cache) leaves Icono null.
  void Load_iconFile();
  // List entries are never found on the map: null.
  virtual TElementoGPS* Localiza_Elemento_Mapa(IDCcoord& view, int tolerance, const TPointIG& pixel);
};
