// Waypoints at the thermals of a flight.

#include <cstring>

#include "elements/tracks/track/track.h"
#include "elements/waypoints/baliza.h"
#include "elements/waypoints/balizas.h"

namespace {

bool NombreUsado(const TBalizas& list, const DString& name) {
  for (int i = list.Base(), n = list.Base() + list.Numero(); i < n; ++i)
    if (list.Existe(i) && std::strcmp(list[i].GetShortName(), name.c_str()) == 0) return true;
  return false;
}

}  // namespace

void TTrack::Calcula_Balizas_Termicas(TBalizas& list) const {
  int contador = 1;
  for (int t = termicas.Base(), n = termicas.Base() + termicas.Numero(); t < n; ++t) {
    if (!termicas.Existe(t)) continue;
    const int primero = termicas[t].primero;
    // A thermal left over from points since removed has no position.
    if (primero < 0 || primero >= NumPuntos()) continue;
    DString name;
    do {
      name.Vacia();
      name << "th" << contador++;
    } while (NombreUsado(list, name));
    auto* b = new TBaliza(&list);
    b->SetShortName(name.c_str());
    b->coord = Punto(primero).coord;
    list.Anyade(*b, -1, true);
  }
}
