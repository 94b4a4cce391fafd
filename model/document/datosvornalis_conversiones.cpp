// Conversions between routes, tracks and waypoint lists.

#include <cstdlib>

#include "elements/tracks/ruta.h"
#include "elements/tracks/track/track.h"
#include "foundation/coords/distancias.h"
#include "model/config/cmdline.h"
#include "model/config/config.h"
#include "model/document/datosvornalis_pc.h"

namespace {

// Given to points copied from a profile until times are assigned:
// 1962-03-23 23:11:23 UTC.
constexpr double kTiempoProvisional = -245378917.0;

void AnyadePunto(TTrack& track, const TPuntoCoord& pos, double tiempo) {
  auto* p = new TPuntVol(&track);
  p->Set_Pos(pos);
  p->SetTime(TTemps64_UTC(tiempo));
  track.Anyade_Punto(p);
}

// The waypoint's own radius, else the route setting, else 300 m.
double RadioSeguimiento(const TBaliza& b) {
  if (b.GetRadioProximidad() >= 1.0f) return b.GetRadioProximidad();
  DString texto;
  if (Config && Config->GetPrivateProfileString2(texto, "Rutas", "Radio_Default_Balizas_Ruta")) {
    char* fin = nullptr;
    const double r = std::strtod(texto.c_str(), &fin);
    if (fin != texto.c_str() && r >= 1.0 && r < 1e7) return r;
  }
  return 300.0;
}

}  // namespace

void TDatos_Vornalis_PC::Convierte_Ruta_a_Track(TRuta& ruta, TTrack& track, bool) {
  const double velocidad = kVelocidadTrackDefecto;
  // Seconds run from the first point; the times are laid again below.
  double duracion = 0.0;
  const TPolilineaCoords& perfil = ruta.GetPolilineaCoords();
  // Waypoints carry no drawn leg lines yet, so the profile, when there is
  // one, always describes the legs.
  if (perfil.NumPuntos() == 0) {
    for (int j = ruta.Base(); j < ruta.Base() + ruta.Numero(); ++j) {
      const TBaliza& b = ruta[j];
      if (track.NumPuntos() == 0) {
        AnyadePunto(track, b.coord, duracion);
        continue;
      }
      const double d = Distancia(track.Punto(track.NumPuntos() - 1).coord, b.coord, DISTANCIA_POR_DEFECTO);
      if (d <= kEspaciadoMinimo) continue;
      duracion += d / velocidad;
      AnyadePunto(track, b.coord, duracion);
    }
  } else {
    for (int i = 0; i < perfil.NumPuntos(); ++i) AnyadePunto(track, perfil.Punto(i), kTiempoProvisional);
  }

  if (track.nom.IsEmpty()) {
    DString nombre = ruta.nom.nom_fitx_sinext();
    nombre += ".trk";
    track.nom = nombre.c_str();
  }
  if (Edicion_Producto() == 0) {
    DString mensaje;
    Calcula_Altura_Suelo(track, nullptr, mensaje, false, false);
  }
  // Not on-road (road data comes with route calculation): every time from
  // now at the default speed.
  TTemps64_UTC inicio;
  inicio.Set_Ahora();
  track.Asigna_Fecha_Velocidad(inicio, velocidad);
}

void TDatos_Vornalis_PC::Convierte_Ruta_a_Waypoints(TRuta& ruta, TBalizas& wpts) {
  for (int j = ruta.Base(); j < ruta.Base() + ruta.Numero(); ++j) {
    const TBaliza& origen = ruta[j];
    auto* b = new TBaliza(&wpts);
    wpts.Anyade(*b, -1, true);
    b->coord = origen.coord;
    b->tiempo = origen.tiempo;
    b->SetShortName(origen.GetShortName());
    b->SetDescription(origen.GetDescription());
    b->SetNomSimbolo(origen.GetNomSimbolo());
  }
}

bool TDatos_Vornalis_PC::Pregunta_Firma_Editable(TElementoGPS& e, bool siempre) {
  return e.Pregunta_Firma_Editable(siempre);
}

bool TDatos_Vornalis_PC::Extrae_Subtrack_por_Ruta(const TTrack& track, const TRuta& ruta, TTrack& subtrack) {
  int busca = 0, primero = 0;
  for (int i = 0; i < ruta.Numero(); ++i) {
    const TBaliza& b = ruta[ruta.Base() + i];
    const int k = track.Localiza_Punto(busca, b.coord, float(RadioSeguimiento(b)), 1, nullptr);
    if (k < 0) return false;
    busca = k;
    if (i == 0) primero = k;
  }
  subtrack.Asigna_Vuelo(track, primero, busca, true);
  return true;
}

void TDatos_Vornalis_PC::Cambia_Datums_Todo(int desde, int hasta) {
  for (TElementoGPS* c : {static_cast<TElementoGPS*>(&balizas), static_cast<TElementoGPS*>(&tracks),
                          static_cast<TElementoGPS*>(&rutas)})
    for (int i = 0, n = c->Numero(); i < n; ++i)
      if (TElementoGPS* e = c->ElemN(i)) e->Cambia_Datums_Todo(desde, hasta);
  charts.Cambia_Datums_Todo(desde, hasta);
  relieves.Cambia_Datums_Todo(desde, hasta);
}
