#pragma once
// Small records that travel through the element's virtual operations. They
// are declared with the element because the element base is the lowest
// library that takes them; the subsystems that fill them add nothing here.

#include <cstdint>

#include "foundation/bitmaps/colour.h"
#include "foundation/maths/geopoints.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"

class TElementoGPS;
class IDCcoord;

// Change flags carried unchanged up to the root by Post_DatosModificados.
// Only the receivers (views, panels, the controller) read them.
enum EFlgaDatosModificados : uint32_t {
  eDatosModifNinguno = 0,
  eDatosModifDiferidoCola = 0x4,        // the main form delivers it later through the main-thread queue
  eDatosModifReconstruyeArbol = 0x4000, // the data tree rebuilds itself instead of repainting
  eDatosModifLimitado = 0x8000,         // at most one notice every 3000 ms, later, on the main thread
  eDatosModifNoDiferir = 0x10000,       // the main form must not choose the deferral on its own
  eDatosModifGuardaWorkspace = 0x20000, // the controller saves its default workspace
};
inline EFlgaDatosModificados& operator|=(EFlgaDatosModificados& a, EFlgaDatosModificados b) {
  a = static_cast<EFlgaDatosModificados>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
  return a;
}
inline EFlgaDatosModificados operator|(EFlgaDatosModificados a, EFlgaDatosModificados b) { return a |= b; }

// Flags of a change notice (TeModifique); none is read by the element base.
struct TeModifiqueParam {
  int32_t flags = 0;
};

// Where and how Inserta_Hijo puts a child. The default appends.
struct TParamsInsertaHijo {
  int32_t posicion = -1;           // -1: at the end
  bool mantenerConPropietario = false;  // the element stays with its present parent; each target decides
  TElementoGPS* referencia = nullptr;
  int64_t valor = 0;
};

// A hint request: the element fills texto (and titulo when it has one).
struct THintElementoParams {
  DString texto;
  DString titulo;
  TPuntoCoord posicion;         // the pointer's map position; empty when unknown
  IDCcoord* vista = nullptr;
  int64_t subObjeto = -1;       // sub-object under the mouse
  int64_t subObjetoSel = -1;    // selected sub-object when the element is the selected one
  // Where the element's label stands on the view, for the hint to stand
  // beside it; (-1, -1) when it gives none.
  TPointIG anclaEtiqueta{-1, -1};
};

// What a panel hands an element that paints its own row: the row's
// rectangle; the rest belongs to the elements that use it.
struct TDatosPintaElem {
  TRectIG rect{0, 0, 0, 0};
  uint8_t b1 = 0, b2 = 0;
  int64_t v1 = 0, v2 = 0, v3 = 0, v4 = 0;
  int32_t n1 = 0, n2 = 2, n3 = 0;
  DString texto;
  TColorIG color{TColorIG::kNull};
  int32_t n4 = 0;
};

// The selection handed to every painting call.
class TTElementoGPS_Sels {
 public:
  TElementoGPS* seleccionado = nullptr;
  TElementoGPS* senyalado = nullptr;               // under the mouse or being edited
  VectorP<TElementoGPS>* multiple = nullptr;      // only when the selected element is the multiple selection
  VectorP<TElementoGPS>* marcados = nullptr;
  int32_t puntoSeleccionado = 0;
  int64_t subObjeto = -1;

  TTElementoGPS_Sels(TElementoGPS* selected, VectorP<TElementoGPS>* multipleSel, TElementoGPS* pointed)
      : seleccionado(selected), senyalado(pointed), multiple(multipleSel) {}
  TTElementoGPS_Sels(int selectedPoint, long long subObject)
      : puntoSeleccionado(selectedPoint), subObjeto(subObject) {}

  // Safe on a null record.
  static TElementoGPS* Get_selected(const TTElementoGPS_Sels* s) { return s ? s->seleccionado : nullptr; }
  static int64_t Get_sub_objeto(const TTElementoGPS_Sels* s) { return s ? s->subObjeto : -1; }

  // Bit 0 selected, bit 1 pointed, bit 2 marked.
  int GetSelMask(const TElementoGPS* e, int subIndex) const;
};
