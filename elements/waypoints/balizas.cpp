#include "elements/waypoints/balizas.h"

#include <cmath>
#include <cstring>
#include <strings.h>

#include "foundation/maths/datumprovider.h"
#include "foundation/maths/geopoints.h"
#include "foundation/text/dstring.h"
#include "foundation/text/markup/xmlgestor.h"
#include "foundation/text/stringerr.h"

TBalizas::TBalizas(TElementoGPS* parent, ETipoBalizas kind) : TBalizasBase(togBalizas, parent) {
  tipoBalizas = kind;
  SetBitVisible(true);
  Vacia();
}

TBalizas::~TBalizas() = default;

bool TBalizas::Lee(const TStringNomFitx& path, TStringErr& err, TMonitorProc* mon) {
  if (strcasecmp(path.extension(), "LOC") == 0) return Lee_LOC(path, err, mon);
  return TBalizasBase::Lee(path, err, mon);
}

namespace {

// A coordinate attribute in degrees, read in the C locale as files write
// numbers; false when missing, not a number or beyond limit.
bool LeeGrados(const TItemXML& coord, const char* name, double limit, double& out) {
  CDString v = coord[name];
  const char* s = v.c_str();
  while (*s == ' ' || *s == '\t') ++s;
  if (*s == '+') ++s;
  const char* d = *s == '-' ? s + 1 : s;
  const auto digito = [](char c) { return c >= '0' && c <= '9'; };
  if (!digito(*d) && !(*d == '.' && digito(d[1]))) return false;
  out = Datof(s);
  return std::isfinite(out) && std::fabs(out) <= limit;
}

}  // namespace

bool TBalizas::Lee_LOC(const TStringNomFitx& path, TStringErr& err, TMonitorProc* mon) {
  TGestorXML xml;
  TItemXML root;
  if (!xml.Lee(path, root, err, mon)) return false;
  if (!(root == "loc")) {
    err = "Not a LOC file";
    return false;
  }
  TDatumProvider& datums = Datum_Provider();
  for (int i = 0; i < root.Numero(); ++i) {
    const TItemXML& w = root[i];
    if (!(w == "waypoint")) continue;
    auto* b = new TBaliza(this);
    b->SetNomSimbolo("traditional cache");
    bool lat = false;
    bool lon = false;
    TPuntoGrados g(0, 0);
    for (int j = 0; j < w.Numero(); ++j) {
      const TItemXML& c = w[j];
      if (c == "name") {
        const DString id = c["id"].c_str();
        b->SetShortName(id.c_str());
        if (id.IsEmpty())
          b->SetShortName(c.valor.c_str());
        else
          b->SetDescription(c.valor.c_str());
      } else if (c == "coord") {
        lat = LeeGrados(c, "lat", 90.0, g.y);
        lon = LeeGrados(c, "lon", 180.0, g.x);
      }
      // "link" waits for the waypoint's attachments; "type" is not used.
    }
    TStringErr datumErr;
    if (!lat || !lon || !datums.Transforma_Grados(g, 0, -1, datumErr)) {
      delete b;
      continue;
    }
    b->coord.Set_x(g.x);
    b->coord.Set_y(g.y);
    Anyade(*b, -1, false);
  }
  TeLei();
  nom = path;
  SetBitModificado(true);
  return true;
}
