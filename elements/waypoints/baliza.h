#pragma once
// TBaliza: the waypoint, the element of kind 2. This is the part the
// document needs: a named position with its time and texts. Its fields,
// painting, symbol pictures, leg polyline and attachments come with the
// rest of the waypoints model.

#include <cstdint>

#include "foundation/maths/geopoints.h"
#include "foundation/runtime/temps.h"
#include "foundation/text/dstring.h"
#include "model/tree/elementogps.h"

class IDCcoord;

// ---- Own waypoint file lines (WPT): declarations ----
#include <memory>

#include "elements/waypoints/wptformato.h"

class TFicheroQOR;
class TContenedor;
struct TBorraContenedorWPT {
  void operator()(TContenedor* c) const;
};
struct TBorraFuenteWPT {
  void operator()(TFuenteWPT* f) const { delete f; }
};
// ---- end ----

class TBaliza : public TElementoGPS {
 public:
  TPuntoCoord coord;   // empty: a waypoint without coordinates
  TTemps64_UTC tiempo;  // 0: no time

  // No parent is allowed.
  explicit TBaliza(TElementoGPS* parent);
  ~TBaliza() override;

  // The name is the element's name; the other texts are kept beside it
  // until the waypoints model packs them all into the name text.
  void SetShortName(const char* s) { nom = s; }
  void SetDescription(const char* s) { descripcion = s; }
  void SetNomSimbolo(const char* s) { nomSimbolo = s; }
  const char* GetShortName() const { return nom.c_str(); }
  const char* GetDescription() const { return descripcion.c_str(); }
  const char* GetNomSimbolo() const { return nomSimbolo.c_str(); }

  int64_t MemoriaUsada() override;

  // The proximity radius in metres (0: none), by which routes tell that a
  // waypoint was reached.
  float GetRadioProximidad() const { return radioProximidad; }
  void SetRadioProximidad(float metros) { radioProximidad = metros; }
  // True (dist 0) when the waypoint as drawn covers pixel; otherwise false
  // and dist the Manhattan distance from its screen position to pixel
  // (INT_MAX when it cannot be shown). Its symbol is not painted yet, so
  // only its own pixel counts as covered.
  bool IsPointOver(IDCcoord& dc, const TPointIG& pixel, int& dist);

 private:
  float radioProximidad = 0.0f;
  DString descripcion;
  DString nomSimbolo;

  // ---- Own waypoint file lines (WPT) ----
 public:
  // The least the file lines need of presentation, label font and attached
  // files; they give way to the waypoint's own members where those exist.
  TPresentacionWPT presWPT;
  std::unique_ptr<TFuenteWPT, TBorraFuenteWPT> fuenteWPT;        // null: the setting's font
  std::unique_ptr<TContenedor, TBorraContenedorWPT> contenedor;  // created on demand

  TElementoGPS* GetContenedor(int i) override;
  TElementoGPS* CreateContenedor(TElementoGPS* e) override;
  void DeleteContenedor() override;
  // Position, time, texts, presentation and font of other (not its
  // attachments, parent or links).
  void CopiaDatosWPT(const TBaliza& other);
  // What the lists read of the presentation: the circle radius in metres,
  // the visibility scale and the direction in 2-degree units (255: none).
  float RadioCirculoWPT() const { return presWPT.radio; }
  float EscalaVisibleWPT() const { return presWPT.escalaVisible; }
  int DireccionWPT() const { return presWPT.Direccion(); }

  // The waypoint group: the W line and, when full, the w line (empty when
  // none of its conditions holds), the t line and the attachment lines; in
  // the chart-plotter edition the m line alone.
  // datum -1 is the working datum; any other converts before writing.
  // False when the stream refused a byte.
  bool Grava_Linea_WPT(TFicheroQOR& f, EProyeccion sistema, int datum, bool full) const;
  // The same into text (replaced): W line, and when full the w and t lines.
  void Grava_Linea_WPT(DString& out, EProyeccion sistema, int datum, bool full) const;
  // Appends the w line's text without its line end (nothing when none of
  // its conditions holds).
  void Grava_Linea_WPT_w(DString& out) const;
  // The m line of the plotter form, with its line end.
  void Grava_Linea_m(DString& out, EProyeccion sistema, int datum) const;
  // A W line; false on failure, with the message in error for a short line
  // and without one when the position cannot be read.
  bool Lee_Linea_WPT(const char* line, int datum, DString& error, EProyeccion sistema);
  // A w line, or a t line when it begins with "t".
  void Lee_Linea_WPT_Ext(const char* line);
  bool Lee_Linea_m(const char* line, int datum, DString& error, EProyeccion sistema);
  // An "a" line to the container, made first when there is none (and
  // dropped again when the line is refused).
  bool Lee_Linea_Contenedor(const DString& line);
  // ---- end ----
};
