#pragma once
// TDatos_Vornalis: what the element tree asks of the document. The document
// lives above the tree and installs itself at start; without it, nothing is
// created or added.

#include "model/tree/tipoobjetogps.h"

class TElementoGPS;
class TStringErr;

class TDatos_Vornalis {
 public:
  virtual ~TDatos_Vornalis() = default;

  // A new, empty element of the class of kind, its parent pointer set to
  // parent but not inserted there. Null for a kind without a class
  // (EsTipoCreable) and without a document.
  static TElementoGPS* CreaElementoGPS(TTipoObjetoGPS kind, TElementoGPS* parent);
  // Kinds 0, 1, 2, 3, 6, 7, 8, 18, 31, 33, 35, 36, 48, 51, 53, 73 and 93.
  static bool EsTipoCreable(TTipoObjetoGPS kind);

  // Adds e to the document's collection of its kind, which becomes its
  // parent. False, with a text in err, when the kind cannot be added.
  virtual bool Anyade_Objeto(TElementoGPS& e, TStringErr& err) = 0;

  // The document in use; null until one installs itself.
  static TDatos_Vornalis* Documento();
  static void SetDocumento(TDatos_Vornalis* d);

 protected:
  // Called only for the kinds of EsTipoCreable.
  virtual TElementoGPS* NuevoElementoGPS(TTipoObjetoGPS kind, TElementoGPS* parent) = 0;
};
