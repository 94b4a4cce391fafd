#pragma once
// TImportadorMapas: the program's one map importer, which the controller's
// map-import commands reach. The imports themselves come with the map
// import; until then each operation logs once that it is not available and
// imports nothing.

class TVisor_Vornalis;

class TImportadorMapas {
 public:
  virtual ~TImportadorMapas() = default;

  // Maps chosen in an open dialog; texto: the command's parameter text.
  virtual void Click_Command_Mapas_Importar_Mapa(TVisor_Vornalis& visor, const char* texto);
  // A map of speed cameras from the radar waypoints.
  virtual void Click_Command_Mapas_Crear_Mapa_Radares(TVisor_Vornalis& visor);
  // Elevation files converted to the program's own format.
  virtual void Click_Command_Mapa3D_Importar(TVisor_Vornalis& visor);
  // The selected 3DR terrain as an elevation model.
  virtual void Click_Command_Mapa3D_3DR_a_DEM(TVisor_Vornalis& visor);

  // Makes visor's import commands reach this importer, which must outlive
  // it or be uninstalled by a later call on another importer.
  void Instala_en_Visor(TVisor_Vornalis& visor);
};
