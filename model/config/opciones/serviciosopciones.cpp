#include "model/config/opciones/serviciosopciones.h"

namespace {
TServiciosOpciones* servicios_opciones = nullptr;
}  // namespace

TServiciosOpciones* ServiciosOpciones() { return servicios_opciones; }
void Set_ServiciosOpciones(TServiciosOpciones* servicios) { servicios_opciones = servicios; }
