#pragma once
// The coordinate grid over the 2D map view: a graticule of parallels and
// meridians, and a metric grid (every UTM zone in view with its boundaries,
// or the grid of the configured projected system). Lines may carry labels
// where they meet the view's edges. Reads the program's settings; draws
// nothing while there are none. Main thread.

#include "foundation/maths/rect_ig.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"

class IDC;
class IDCcoord;
class TProyeccionVirtual;
class TPuntoCoord;
class TPuntoGrados;
class TZona;

// One label: the point it is centred on and its text.
class TLabelsTag {
 public:
  TPointIG punto;
  DString texto;
};

// The labels of one grid. Built with the view's client rectangle and a
// sample text whose extent sets how far inside the edges labels sit.
class TGestorTags {
 public:
  // More labels than this would be clutter: none is drawn.
  static constexpr int kMaxLabels = 40;

  TGestorTags(const TRectIG& rect, const char* muestra, IDC& view);

  // Where the polyline crosses the four lines just inside the edges.
  void Anyade(const TPointIG* puntos, int n, const DString& texto);
  void Anyade_Lado_Hor(const TPointIG* puntos, int n, const DString& texto, double y);
  void Anyade_Lado_Vert(const TPointIG* puntos, int n, const DString& texto, double x);
  void SetFont(IDC& view);
  void Pinta(IDC& view);

  int Numero() const { return tags.Numero(); }
  const TLabelsTag& Tag(int i) const { return tags[i]; }
  double MargenLado() const { return margenLado; }
  double MargenVert() const { return margenVert; }

 private:
  TRectIG rect;
  double margenLado = 0, margenVert = 0;
  VectorP<TLabelsTag> tags{100, 100, true};
};

class TRejilla {
 public:
  // datum: the datum the grid is laid in, -1 for the configured one.
  void Pinta(IDCcoord& view, int datum);

  void Pinta_Rejilla_UTM(IDCcoord& view, int datum);
  // One zone's mesh over northings [yDesde, yHasta] and eastings
  // [xDesde, xHasta] (northings on the northern base).
  void Pinta_Malla_Uso(IDCcoord& view, const TZona& zona, double yDesde, double yHasta, double xDesde,
                       double xHasta, int datum);
  // sw, ne: the corners of the view's extent.
  void Pinta_Rejilla_Grid(IDCcoord& view, const TPuntoCoord& sw, const TPuntoCoord& ne, int datum);
  void Pinta_Paralelo_Grid(IDCcoord& view, double y, double desde, double hasta, TGestorTags* tags,
                           TProyeccionVirtual& proy, int datum);
  void Pinta_Meridiano_Grid(IDCcoord& view, double x, double desde, double hasta, TGestorTags* tags,
                            TProyeccionVirtual& proy, int datum);

  void Pinta_Rejilla_Grados(IDCcoord& view, int datum);
  void Pinta_Paralelo(IDCcoord& view, double lat, double desde, double hasta, TGestorTags* tags, int datum);
  void Pinta_Meridiano(IDCcoord& view, double lon, double desde, double hasta, TGestorTags* tags, int datum);

  // The graticule's label of a parallel (latitud) or a meridian.
  static DString Label_Grados(double valor, bool latitud);
};
