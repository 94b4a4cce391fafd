#pragma once
// What a finished selection rectangle on the map offers: the entries of the
// frame's multiple-selection menu follow the kinds of the selected elements.

// The kinds found in the multiple selection.
struct TTiposSeleccionRect {
  bool tracks = false;
  bool waypoints = false;   // a waypoint or a waypoint file
  bool polilineas = false;
  bool relieves = false;
  bool tiles = false;
  int mapas = 0;
  // The last non-empty map seen allows a sub-map.
  bool subMapa = false;
};

// The entries that show; the always-shown ones are not listed.
struct TEntradasMenuSelect {
  bool crearSubtrack = false, eliminarPuntos = false, cerrarTracks = false;
  bool eliminarWaypoints = false, guardarCjtoBalizas = false;
  bool eliminarPolig = false;
  bool crearSubMapa = false;
  bool creaSubDEM = false, fixDemHoles = false;
  bool imprimir = false;
  bool tiles = false;
};

// Cutting maps and elevation models and printing need the flat view
// (modo3D 0); a sub-map needs exactly one map.
TEntradasMenuSelect EntradasMenuSelect(const TTiposSeleccionRect& t, int modo3D);
