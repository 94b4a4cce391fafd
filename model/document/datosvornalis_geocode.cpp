// Address search in both directions through the open maps, the countries
// and keyboards of the address dialog, the network category under the
// current position and the export of a track's thermals as waypoints.

#include <string>

#include "devices/movingmap/movil/movil.h"
#include "elements/tracks/track/track.h"
#include "elements/vectorfast/mapavectorialfast.h"
#include "foundation/runtime/language/idiomagps.h"
#include "mapdata/geocode/geocode.h"
#include "mapdata/geocode/indicegeocodes.h"
#include "mapdata/indexmap/indicemapas.h"
#include "model/config/config.h"
#include "model/document/datosvornalis_pc.h"
#include "model/tree/elemsio.h"

namespace {

DString Ajuste(const char* section, const char* key, const char* def) {
  DString v(def);
  if (Config) Config->GetValorStr(section, key, v, def);
  return v;
}

// The language text with its one "%s" replaced by arg: the text comes from
// a file and is never used as a format.
DString ConArgumento(const DString& text, const char* arg) {
  std::string t = text.c_str();
  const size_t at = t.find("%s");
  if (at != std::string::npos) t.replace(at, 2, arg);
  return DString(t.c_str());
}

}  // namespace

bool TDatos_Vornalis_PC::Coords_a_Geocode(const TPuntoCoord& p, float radius, TGeoCode& out, int a,
                                          unsigned short b, float c, float d) {
  return charts.Coords_a_Geocode(p, radius, out, a, b, c, d);
}

int TDatos_Vornalis_PC::Geocode_a_Coords(const TGeoCode& g, VectorP<TGeoCode>& out, int flags, int max,
                                         DStringCP& text) {
  TPuntoCoord ultimo;
  flota.Ultimo(ultimo);
  if (g.kind == 0) {
    auto* aqui = new TGeoCode(g);
    aqui->coord = ultimo;
    out.Anyade(aqui, -1);
    return 1;
  }
  TGeoCode copia(g);
  TPuntoCoord ref = (flags & 0x100) ? g.coord : ultimo;
  return charts.Geocode_a_Coords(copia, out, flags, max, text, ref);
}

bool TDatos_Vornalis_PC::ReCalcula_Coord_Geocode(TGeoCode& g) {
  const bool usable = g.coord.Verifica_NoAberrante();
  const bool autoRouting = Ajuste("TiempoReal", "AutoRouting", "0").atoi() != 0;
  if (usable && g.kind != 0 && !(autoRouting && g.poi_name.IsEmpty())) return true;
  VectorP<TGeoCode> found{2, 2, true};
  DStringCP text;
  int n = Geocode_a_Coords(g, found, 1, 1, text);
  if (n <= 0 || found.Numero() == 0) {
    // Looked up by name rather than by the area it was stored with.
    g.area_id = -1;
    n = Geocode_a_Coords(g, found, 1, 1, text);
  }
  if (n > 0 && found.Numero() > 0 && found.Existe(found.Base())) {
    g = found[found.Base()];
    return true;
  }
  return usable;
}

int TDatos_Vornalis_PC::GetAdvGeocodingCaps() {
  int caps = 0;
  if (TMapaVectorialFast* m = charts.GetDefaultRoutingMap())
    if (m->indiceGeoCodes && m->indiceGeoCodes->TienePostcodes()) caps |= 1;
  if (indiceMapas && indiceMapas->GetCountryListCount() > 0) caps |= 2;
  return caps;
}

bool TDatos_Vornalis_PC::GetCountryList(VectorS<DString>& out, int& selected) {
  DStringCP c(Ajuste("Mapa", "DefaultCountry", ""));
  c.SetCodepage(65001);
  DString d(c);
  if (TMapaVectorialFast* m = charts.GetDefaultRoutingMap()) {
    bool hallado = false;
    for (int i = m->paises.Base(), n = m->paises.Base() + m->paises.Numero(); i < n && !hallado; ++i) {
      if (!m->paises.Existe(i)) continue;
      DStringCP enSuCp(c);
      enSuCp.SetCodepage(65001);
      enSuCp.ChangeCodepage(m->paises[i].GetCodepage());
      if (enSuCp == m->paises[i]) {
        hallado = true;
        const int j = i - m->paises.Base() + m->paises2.Base();
        if (m->paises2.Existe(j)) d = m->paises2[j];
      }
    }
    if (!hallado) {
      const bool hay = m->paises.Numero() > 0 && m->paises.Existe(m->paises.Base());
      if (hay) {
        c = m->paises[m->paises.Base()];
        c.SetCodepage(m->paises[m->paises.Base()].GetCodepage());
      } else {
        c.Vacia();
      }
      const bool hay2 = m->paises2.Numero() > 0 && m->paises2.Existe(m->paises2.Base());
      d = hay2 ? m->paises2[m->paises2.Base()] : DString("");
    }
  }
  out.Vacia();
  if (indiceMapas) indiceMapas->GetCountryList(out);
  c.ChangeCodepage(65001);
  // No match leaves nothing preselected: a stored country the index does
  // not list is forgotten.
  selected = -1;
  for (int i = out.Base(), n = out.Base() + out.Numero(); i < n; ++i)
    if (out.Existe(i) && (out[i] == c || out[i] == d)) selected = i - out.Base();
  if (selected < 0) c.Vacia();
  if (Config) Config->SetValorStr("Mapa", "DefaultCountry", c.c_str(), true);
  return out.Numero() > 0;
}

const char* TDatos_Vornalis_PC::GetCountryMapKeyboard() {
  if (TMapaVectorialFast* m = charts.GetDefaultRoutingMap())
    if (const char* k = m->GetCountryKeyboard()) return k;
  return IdiomaDefGPS.GetKeyboard(0).c_str();
}

bool TDatos_Vornalis_PC::IsRightToLeft() { return IdiomaDefGPS.IsRightToLeft(); }

void TDatos_Vornalis_PC::RefreshNetCategory() {
  int categoria = -1;
  if (TDatosMovilRivezoRud* m = flota.MovilSeleccionado()) {
    TPuntoCoord p;
    if (m->Ultimo(p)) {
      p.Convierte_Datum(-1, Ajuste("Coordenadas", "DatumDisplay", "0").atoi());
      if (TMapa* mapa = charts.Busca_Mapa_En(p, 1.0f, -1))
        if (TMapaVectorialFast* v = mapa->GetMapaVectorialFast()) {
          int c = -1;
          if (v->GetNetCategory(p, c)) categoria = c;
        }
    }
  }
  categoriaRed = categoria;
}

void TDatos_Vornalis_PC::Exporta_Waypoints_Termicas(const TTrack& track) {
  auto* file = dynamic_cast<TBalizas*>(balizas.BalizasUserC());
  if (!file) return;
  const char* titulo = IdiomaDefGPS.secVeduzIZU[1].c_str();
  if (file->Numero() > 0) {
    const DString pregunta = ConArgumento(IdiomaDefGPS.secBalizas[33], file->nom.nom_fitx_ext());
    const int r =
        MessageBoxGPS(pregunta.c_str(), titulo, TElemsIO::kMB_YESNOCANCEL | TElemsIO::kMB_ICONQUESTION, 0, nullptr);
    if (r == TElemsIO::kIDNO) {
      if (file->Modificado(true)) {
        MessageBoxGPS(IdiomaDefGPS.secBalizas[34].c_str(), titulo, TElemsIO::kMB_ICONINFORMATION, 0, nullptr);
        return;
      }
      file->Vacia();
    } else if (r != TElemsIO::kIDYES) {
      return;  // Cancel, or no answer
    }
  }
  if (file->Numero() == 0) {
    file->nom = "ThermalWaypoints.WPT";
    file->SetSinFichero(true);
  }
  track.Calcula_Balizas_Termicas(*file);
  Invalidate(nullptr);
  MessageBoxGPS(IdiomaDefGPS.secVuelos[193].c_str(), titulo, TElemsIO::kMB_ICONINFORMATION, 0, nullptr);
}
