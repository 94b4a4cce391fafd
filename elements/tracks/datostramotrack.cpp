#include "elements/tracks/datostramotrack.h"

#include "elements/folders/contenedor/contenedor.h"

TDatosTramoTrack::TDatosTramoTrack(const TDatosTramoTrack& other) { *this = other; }

TDatosTramoTrack& TDatosTramoTrack::operator=(const TDatosTramoTrack& other) {
  if (this == &other) return *this;
  color = other.color;
  nombre = other.nombre;
  ancho = other.ancho;
  ancho_real = other.ancho_real;
  tipo_linea = other.tipo_linea;
  reservado = other.reservado;
  habilitado = other.habilitado;
  visible = other.visible;
  if (other.adjuntos) {
    if (!adjuntos) adjuntos = new TContenedor(nullptr);
    *adjuntos = *other.adjuntos;
  } else {
    delete adjuntos;
    adjuntos = nullptr;
  }
  return *this;
}

TDatosTramoTrack::~TDatosTramoTrack() { delete adjuntos; }

int64_t TDatosTramoTrack::MemoriaUsada() const {
  int64_t m = int64_t(sizeof(TDatosTramoTrack)) + nombre.strlen();
  if (reservado != 0) m += 72;
  if (adjuntos) m += adjuntos->MemoriaUsada();
  return m;
}
