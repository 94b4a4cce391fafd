// The fields the controller answers itself: the map view, the pointer and
// the root of the data tree. Every other field is the document's.

#include <cmath>

#include "controller/core/visor.h"

#include "foundation/coords/configcoords.h"
#include "foundation/drawing/vornalis/idc_vornalis.h"
#include "foundation/maths/geocoords.h"
#include "foundation/maths/geopoints.h"
#include "foundation/runtime/version.h"
#include "model/config/config.h"
#include "model/fields/campos.h"
#include "model/tree/datosvornalis.h"
#include "model/tree/valcampo.h"

namespace {

constexpr float kSinAlturaSuelo = -20000.0f;

DString TextoNumeroCampo(double n, const char* formato) {
  DString t;
  t.Dsprintf(formato, n);
  return t;
}

}  // namespace

bool TVisor_Vornalis::Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) {
  v.text = "";
  v.number = 0;
  TPuntoCoord puntero;
  const bool hayPuntero = pixelPunteroX_ >= 0 && GetCoordsPantallaSuperf(TPointIG(pixelPunteroX_, pixelPunteroY_), puntero);
  IDC_Vornalis* vista = Vista2D();
  const TServiciosCamposVista& s = serviciosCampos_;
  switch (f) {
    case 23: {
      if (calibrandoMapa) break;
      const float h = hayPuntero && s.alturaSuelo ? s.alturaSuelo(s.ctx, puntero) : kSinAlturaSuelo;
      if (h <= kSinAlturaSuelo) {
        v.text = "?";
        return true;
      }
      v.number = h;
      break;
    }
    case 45:
    case 333: {
      double distancia = 0;
      DString texto;
      const float radio = vista ? 3.0f * vista->Escala() : 0.0f;
      if (hayPuntero && s.direccion) s.direccion(s.ctx, puntero, radio, texto, distancia);
      if (f == 45) {
        v.text = texto;
        return true;
      }
      if (distancia < 0.1) return true;
      v.number = distancia;
      break;
    }
    case 182:
      if (hayPuntero) puntero.Coord_a_String(v.text, false, -1);
      return true;
    case 831: {
      const double bytes = s.memoriaMapasIndice ? s.memoriaMapasIndice(s.ctx) : 0.0;
      v.text = TextoNumeroCampo(bytes / 1000000.0, "%.0f");
      v.text << " MB";
      return true;
    }
    case 1701:
      if (vista) v.number = Normaliza_AnguloRad(-vista->Rumbo());
      break;
    case 1702:
      if (vista) v.number = vista->AnguloX();
      break;
    case 1705: {
      const double fps = fpsMedidos > 0.01 ? fpsMedidos : (msUltimoPintado > 0 ? 1000.0 / msUltimoPintado : 0.0);
      v.text = TextoNumeroCampo(fps, "%.1f");
      v.text << " f/s";
      return true;
    }
    case 1708:
      v.text = TextoNumeroCampo(msUltimoPintado, "%.0f");
      return true;
    case 2201:
      v.text.Dsprintf("%d.%02d", VersionPrograma100() / 100, VersionPrograma100() % 100);
      break;
    case 2203:
      if (s.descripcionPlugIns) s.descripcionPlugIns(s.ctx, v.text);
      return true;
    case 2204:
    case 2212:
      if (Config && s.nombreDatum) s.nombreDatum(s.ctx, f == 2204 ? int(Config->DatumDisplay) : int(Config->Datum), v.text);
      break;
    default: {
      TDatos_Vornalis* d = GetDatos();
      return d ? d->Retorna_Val_Campo_Global2(f, v, p) : TElementoGPS::Retorna_Val_Campo_Global2(f, v, p);
    }
  }
  if (v.text.IsEmpty()) Prepara_String_Campo(f, v, p);
  return true;
}

void TVisor_Vornalis::MouseMove(const TPointIG& p, int buttons, bool ctrl, int& cursor) {
  pixelPunteroX_ = p.x;
  pixelPunteroY_ = p.y;
  TVisor_Vornalis_Comun::MouseMove(p, buttons, ctrl, cursor);
}

void TVisor_Vornalis::Obten_Campos_Props(TCampos& campos) { campos << 2201 << 2203; }

bool TVisor_Vornalis::IsReadOnlyElement(const TElementoGPS* e) const {
  return e && e->Tipo_Obj() == togPolilinea && GetEstado() != ewmEditVectorial;
}

bool TVisor_Vornalis::GetIconEx(TParamsGetIcon& p) {
  p.iconIndex = Config && int(Config->ProgrammType) == 0 ? 98 : 0;
  return true;
}

void TVisor_Vornalis::Nom__Elemento(DString& name) { name = Texto_Idioma("VeduzIZU", 1); }
