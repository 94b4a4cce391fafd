// The contents of one calendar day: the loaded waypoints and tracks of that
// date and the map index's dated entries. Friends and photos join when the
// document holds them.

#include "elements/tracks/track/track.h"
#include "mapdata/indexmap/indicemapas.h"
#include "model/document/datosvornalis_pc.h"
#include "ui/controls/calendario.h"

namespace {

TTemps64_Local A_Local(const TTempsUTC& t) { return TTemps64_Local(TTempsLocal(t)); }

}  // namespace

void TDatos_Vornalis_PC::GetDatosDiaCalendario(TDatosDiaCalendario& d) {
  if (d.tipo == TDatosDiaCalendario::eEstMinima) {
    d.estadistica = 0;
    return;
  }
  if (d.tipo == TDatosDiaCalendario::eEstMaxima) {
    if (indiceMapas) indiceMapas->GetDatosDiaCalendario(d);
    return;
  }
  if (d.periodoIni.Es_NULL() && d.periodoFin.Es_NULL()) {
    const TTempsLocal medianoche(d.fecha.anyo, d.fecha.mes, d.fecha.dia, 0, 0, 0);
    TTempsUTC ini;
    Pasa_a_UTC(medianoche, ini);
    d.periodoIni = TTemps64_UTC(ini);
    d.periodoFin = TTemps64_UTC(d.periodoIni.Segs1970() + 86400.0);
  }
  const double ini = d.periodoIni.Segs1970(), fin = d.periodoFin.Segs1970();
  auto dentro = [&](const TTemps64_UTC& t) { return !t.Es_NULL() && ini <= t.Segs1970() && t.Segs1970() <= fin; };

  for (int f = 0; f < balizas.Numero(); ++f) {
    TBalizas& file = balizas[balizas.Base() + f];
    for (int i = file.Base(), n = file.Base() + file.Numero(); i < n; ++i) {
      if (!dentro(file[i].tiempo)) continue;
      TDatosDiaCalendario::TObj o;
      o.element = &file[i];
      o.bitmap = GetIconD(file[i]);
      d.objetos.Anyade(o, -1);
    }
  }
  // The track collection lists each loaded track once, activities too.
  for (int i = 0, n = tracks.Numero(); i < n; ++i) {
    auto* t = dynamic_cast<TTrack*>(tracks.ElemN(i));
    if (!t) continue;
    const TTempsUTC sal = t->Hora__Salida(), lle = t->Hora__Llegada();
    const double s = TTemps64_UTC(sal).Segs1970(), l = TTemps64_UTC(lle).Segs1970();
    if ((s < ini && l < ini) || (s > fin && l > fin)) continue;
    TDatosDiaCalendario::TObj o;
    o.element = t;
    TElementoGPS::TParamsGetIcon p;
    if (t->GetIconEx(p)) {
      o.bitmap = p.image;
      o.icon = p.iconIndex;
      o.rect = p.imageRect;
      o.colour = p.color;
    }
    o.start = A_Local(sal);
    o.end = A_Local(lle);
    d.objetos.Anyade(o, -1);
  }

  if (!indiceMapas) return;
  // An element both loaded and indexed is listed once, as loaded.
  const int cargados = d.objetos.Numero();
  indiceMapas->GetDatosDiaCalendario(d);
  const int base = d.objetos.Base();
  bool quitado = false;
  for (int i = base + cargados; i < base + d.objetos.Numero(); ++i) {
    if (!d.objetos.Existe(i) || !d.objetos[i].element) continue;
    // By name as elements compare (a waypoint keeps its name packed).
    const CDString nom(static_cast<TElementoGPS*>(d.objetos[i].element)->StrForComparations());
    for (int j = base; j < base + cargados; ++j) {
      if (!d.objetos.Existe(j) || !d.objetos[j].element) continue;
      if (nom.Strcmp(static_cast<TElementoGPS*>(d.objetos[j].element)->StrForComparations()) == 0) {
        d.objetos.Elimina_sinDesp(i);
        quitado = true;
        break;
      }
    }
  }
  if (quitado) d.objetos.Compacta(true);
}
