#pragma once
// The fields each view offers or shows by default: moving-map panels and
// list, status bar, hints, track-point and leg lists, graph axes, colouring
// by value, flight logbook, and the lists of tracks, waypoints, route points
// and maps. Views keep the user's choice in their settings in the text form
// of TCampos; these give the built-in choices.
//
// Each fills the set it is given. Unless its comment says "appends", it
// empties the set first. The lists depend on the edition (setting
// ProgrammType: 0 Syla, 1 Terv, 4 Nerra) and on prototype mode; without a
// settings object the Terv edition is taken. Main thread.

class TCampos;

// A moving-map data panel. kinds: bit 0 and bit 1 each add a built-in list,
// used only when the user's list ("Fields_List_RivezoRud", with the
// prototype group in prototype mode) is empty. Fields the panel cannot
// show are taken out, then the set is sorted by group and name.
void Set_Campos_Disponibles_RivezoRud(TCampos& campos, int kinds);
// The moving map's data list.
void Set_Campos_Disponibles_Lista_RivezoRud(TCampos& campos);
void Set_Campos_Disponibles_Barra(TCampos& campos);
// Appends the track-point list; withExtra adds 343 and 717, withoutAir
// leaves out 43 and 44.
void Set_Campos_Disponibles_ListaPuntosTrack(TCampos& campos, bool withExtra, bool withoutAir);
// Appends the hint over a track point.
void Set_Campos_Disponibles_HintPuntTracks(TCampos& campos);
// Appends the hint over maps.
void Set_Campos_Disponibles_Hint_Mapas(TCampos& campos);
// Append the legs list's fields and default columns of each edition.
void Set_Campos_Disponibles_Lista_Tramos_Syla(TCampos& campos);
void Set_Campos_Default_Lista_Tramos_Syla(TCampos& campos);
void Set_Campos_Default_Lista_Tramos_Terv(TCampos& campos);
void Set_Campos_Disponibles_Lista_Tramos_Terv(TCampos& campos);
// The Y and X axes of graphs.
void Set_Campos_Disponibles_Grafica(TCampos& campos);
void Set_Campos_Disponibles_GraficaX(TCampos& campos);
// Appends the fields a track can be coloured by.
void Set_Campos_Disponibles_Colorv(TCampos& campos);
void Set_Campos_Libro_Vuelo_Total(TCampos& campos);
void Set_Campos_Libro_Vuelo_Defecto(TCampos& campos);
void Set_Campos_ListaTracks(TCampos& campos);
// The waypoint list; emptied only with emptyFirst.
void Set_Campos_ListaWP(TCampos& campos, bool shortForm, bool emptyFirst);
// The route-point list; emptied only with emptyFirst. The long form ends
// with the long waypoint list.
void Set_Campos_ListaWP_Ruta(TCampos& campos, bool shortForm, bool emptyFirst);
void Set_Campos_ListaMapas(TCampos& campos);
