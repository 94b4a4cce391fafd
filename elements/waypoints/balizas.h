#pragma once
// TBalizas: a waypoint file, the element of kind 3. It reads the program's
// own WPT file (also as MRK, and the foreign fs form) and the geocache LOC
// file, and writes the own WPT file; the other formats answer as the
// element default does (false, "not implemented") until their readers come.

#include "elements/waypoints/balizasbase.h"

class TFicheroQOR;

class TBalizas : public TBalizasBase {
 public:
  // Built visible.
  TBalizas(TElementoGPS* parent, ETipoBalizas kind);

  // By extension: "LOC" reads a geocache LOC file; other formats are not
  // read yet.
  bool Lee(const TStringNomFitx& path, TStringErr& err, TMonitorProc* mon) override;
  // Appends the waypoints of a LOC file (XML, root "loc", one "waypoint"
  // per cache, positions in WGS 84). Waypoints without both coordinates are
  // dropped. On success the file takes path as its name and is modified.
  bool Lee_LOC(const TStringNomFitx& path, TStringErr& err, TMonitorProc* mon);

  // ---- Own waypoint file (WPT) ----
  // Set by the OziExplorer reader; a read of the own format clears it.
  bool origenOzi = false;
  // An element whose file name the writer records in the D line; owned.
  TElementoGPS* elementoAsociado = nullptr;

  // Takes path as the file name and reads it (a BOM honoured). extentOnly
  // asks for the z line's extent alone. False when the file cannot be
  // opened (the stream's message in err) or reading failed.
  bool Lee_WPT(const TStringNomFitx& path, TStringErr& err, TMonitorProc* mon, bool extentOnly);
  // The reader proper: replaces the waypoints (the fs form appends). False
  // when a W or m line failed (the others are kept; err holds the message
  // of the last failed line that had one), an extension block failed, or
  // the monitor asked to stop.
  bool Lee_WPT(TFicheroQOR& f, TStringErr& err, TMonitorProc* mon, bool extentOnly);
  // The foreign fs form, first line already read: only "$FormatUTM".
  bool Lee_WPT_fs(const DString& first, TFicheroQOR& f, TStringErr& err, TMonitorProc* mon);
  // Writes through a temporary file that replaces path only when the whole
  // file was written and closed. On success path becomes the file name and
  // the modified flags are cleared. False on a write or close error (path
  // then unchanged) or a stop from the monitor.
  bool Guarda_WPT(const TStringNomFitx& path, TStringErr& err, TMonitorProc* mon);
  // The writer proper; false when the monitor asked to stop or the stream
  // refused a byte.
  bool Guarda_WPT(TFicheroQOR& f, TStringErr& err, TMonitorProc* mon);
  void Vacia() override;
  ~TBalizas() override;

  // ---- The waypoint file element ----
  float nivZoom = -1.0f;     // largest visibility scale of the waypoints; 0 or less: always visible
  int ultimoProximo = -1;    // index found by the last proximity search

 private:
  TBaliza* Proximidad(const TPuntoCoord& pos, float heading, float& dist, VectorS<TBaliza*>* found);

 public:

  // Moves every waypoint of other to the end of this list (its container
  // too when this list has none); other is left empty. No notice.
  void Devora(TBalizas& other);
  // An existing waypoint is the same waypoint (operator==) as b.
  bool Contiene(const TBaliza& b) const;
  // Every waypoint of the other collection is contained (true when empty).
  bool Contiene(const VectorP<TBaliza>& v) const;
  bool Contiene(const TBalizas& other) const { return Contiene(other.balizas); }
  // Contained as another object.
  bool Contiene_Diferente(const TBaliza& b) const;
  // A waypoint of the list at the same position.
  bool ContieneCoordenada(const TBaliza& b) const;
  // False only for a level above 0 at a scale (pixels per metre) above
  // 1e-7 where the level is below 100 / scale.
  bool VisibleNivZoom(float scale) const;
  void RefreshNivZoomGlobal();
  // Mean longitude and latitude in degrees (holes count in the divisor);
  // out untouched for an empty list.
  void Calcula_Centro(TPuntoCoord& out) const;
  // Great-circle metres from the waypoint at i to the nearest other one;
  // -1 when there is none.
  double Distancia_a_la_mas_Cercana(int i) const;
  // out: a copy of the first waypoint named with every name joined by ",".
  void Crea_WPT_ParaEditProts(TBaliza& out) const;
  // A new waypoint at pos with a default name (and the symbol when given),
  // appended with a notice.
  TBaliza& NuevaBalizaDefault(const TPuntoCoord& pos, const char* symbol);

  // The nearest waypoint within its radius of pos, for the live alarms;
  // with a heading (radians, -0.5 or more) only waypoints ahead, or nearer
  // than 50 m, and facing the travel when they have a direction. dist is
  // negative for a waypoint that is not ahead. Null for lists of more than
  // 15000 positions, or when nothing is near.
  TBaliza* Busca_Proximidad(const TPuntoCoord& pos, float heading, float unused, float& dist);
  // The same collecting every accepted waypoint, the nearest first among
  // those this search added; true when any was accepted.
  bool Busca_Proximidad(const TPuntoCoord& pos, float heading, float unused, float& dist,
                        VectorS<TBaliza*>& found);
  // Set by speed-camera folders: their waypoints are cameras.
  bool radarProximidad = false;

  // The context menu by the flags of the place it opens in (see the
  // command ids in the code); the sort submenu by name, description,
  // symbol, distance, time and altitude, plus the GPX extension fields when
  // a waypoint carries them.
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int i) override;
  bool AddMenuOrderByCommands(TVectorComandas& menu) const override;
  // Appends the command of the second label line.
  void Anyade_Submenu_SecondLine(TVectorComandas& menu) const;
  // Icon 4, or 27 for the active file.
  bool GetIconEx(TParamsGetIcon& p) override;
  // The fields the property files give waypoint files, else path, count,
  // the waypoints' presentation (when there are any) and the attachments.
  void Obten_Campos_Props(TCampos& c) override;

  bool Modificado(bool all) const override;
  // Zoom level refreshed; unless read-only: marked modified, a default
  // name given to an unnamed file, the cached extent recomputed.
  void TeModifique(TeModifiqueParam* p) override;
  // Kind 2 lists keep their name; others "<waypoints folder>/<Balizas 23>N.wpt".
  void Set_Default_New_Name() override;
  TStringNomFitx Get_Nom_Guardar_Como() const override;
  bool NombreElemNatural() const override;
  bool RequierePreguntarProy(const TStringNomFitx& path) const override;
  int Dragable(int, int) const override { return IsFile() ? 3 : 1; }
  bool Aceptas_Drag(TElementoGPS& e, bool full) override;
  int Visible_Modificable() override { return 1; }
  int PuedeCopiarCortarPegarBorrar() override { return 15; }
  bool UnLoad(TStringErr& err) override;
  int64_t MemoriaUsada() override;
  bool Clonate(TParamsClonate& p) const override;
  bool Click_Edit(TPuntoCoord& p, long long& sub, TElementoGPS* e, DString& text, unsigned short key) override;

  // ---- painting and printing (balizas_pinta.cpp) ----
  // The list as the view shows it: waypoints in view and visible at their
  // scale; labels off while panning a long list, in the miniature view and
  // beyond "MaxWaypointLabels". conNombre skips waypoints with neither a
  // name nor a symbol.
  void Pinta_(IDCcoord& dc, bool conNombre, TTElementoGPS_Sels* sels);
  // The waypoints whose short name begins with "0".
  void Pinta_MarkEnter(IDCcoord& dc);
  // One page of the printed list from waypoint next on (advanced); true
  // while waypoints remain for another page.
  bool Imprime_Lista(IDC& dc, const TRectIG& page, int& next);
  void Pinta_Elemento(IDCcoord& dc, TParamsSubTDib* params, TTElementoGPS_Sels* sels) override;
  void Pinta_Drag(IDCcoord& dc, const TPointIG& p, int index, int mode) override;
  void Lista_Todos_Archivos(VectorS<TStringNomFitx>& files, VectorS<TStringNomFitx>& others) override;
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) override;
  bool Campo_Global_Editable(TEnumCampo f) const override;
  bool Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr& err) override;
};
