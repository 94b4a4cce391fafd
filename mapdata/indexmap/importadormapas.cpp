#include "mapdata/indexmap/importadormapas.h"

#include "controller/core/visor.h"

void TImportadorMapas::Click_Command_Mapas_Importar_Mapa(TVisor_Vornalis&, const char*) {
  Manejador_No_Disponible("TImportadorMapas::Click_Command_Mapas_Importar_Mapa");
}

void TImportadorMapas::Click_Command_Mapas_Crear_Mapa_Radares(TVisor_Vornalis&) {
  Manejador_No_Disponible("TImportadorMapas::Click_Command_Mapas_Crear_Mapa_Radares");
}

void TImportadorMapas::Click_Command_Mapa3D_Importar(TVisor_Vornalis&) {
  Manejador_No_Disponible("TImportadorMapas::Click_Command_Mapa3D_Importar");
}

void TImportadorMapas::Click_Command_Mapa3D_3DR_a_DEM(TVisor_Vornalis&) {
  Manejador_No_Disponible("TImportadorMapas::Click_Command_Mapa3D_3DR_a_DEM");
}

void TImportadorMapas::Instala_en_Visor(TVisor_Vornalis& visor) {
  TVisor_Vornalis::TServiciosComandas& s = visor.ServiciosComandas();
  s.importador = this;
  s.importarMapa = [](void* i, TVisor_Vornalis& v, const char* t) {
    static_cast<TImportadorMapas*>(i)->Click_Command_Mapas_Importar_Mapa(v, t);
  };
  s.crearMapaRadares = [](void* i, TVisor_Vornalis& v) {
    static_cast<TImportadorMapas*>(i)->Click_Command_Mapas_Crear_Mapa_Radares(v);
  };
  s.importarMapa3D = [](void* i, TVisor_Vornalis& v) { static_cast<TImportadorMapas*>(i)->Click_Command_Mapa3D_Importar(v); };
  s.mapa3D_3DR_a_DEM = [](void* i, TVisor_Vornalis& v) {
    static_cast<TImportadorMapas*>(i)->Click_Command_Mapa3D_3DR_a_DEM(v);
  };
}
