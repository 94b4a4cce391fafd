#include "model/document/managers/managertramos.h"

#include <cmath>
#include <limits>

#include "elements/tracks/datostramotrack.h"
#include "elements/tracks/puntvol.h"
#include "elements/tracks/track/track.h"
#include "model/document/managers/adjuntos.h"
#include "model/document/managers/coordsmanager.h"
#include "model/fields/campos.h"
#include "model/tree/cachebmp.h"
#include "model/tree/valcampo.h"

namespace {

TManagerTramos g_managerTramos;

// A typed number as a whole number within [lo, hi]; not-a-number is 0.
int64_t EnteroAcotado(double x, int64_t lo, int64_t hi) {
  if (!(x == x)) return 0;
  if (x <= static_cast<double>(lo)) return lo;
  if (x >= static_cast<double>(hi)) return hi;
  return std::llround(x);
}

}  // namespace

TManagerTramos::TManagerTramos() : TElementoGPS(togSinDatos, nullptr) {}

// The track may be gone by the program's end: forget it before the base
// element would tell it anything.
TManagerTramos::~TManagerTramos() { SetPadre(nullptr); }

TManagerTramos* TManagerTramos::GetManagerTramos(TTrack* t, int index, bool legMode) {
  if (t != nullptr) g_managerTramos.SetTramo(t, index, legMode);
  return &g_managerTramos;
}

void TManagerTramos::SetTramo(TTrack* t, int index, bool legMode) {
  track = t;
  indice = index;
  modoTramo = legMode;
  SetPadre(t);
  punto = nullptr;
  if (t == nullptr) return;
  if (legMode) indice = t->Punto_Inicio_Tramo(index);
  if (indice >= 0 && indice < t->NumPuntos()) punto = &t->Punto(indice);
}

TDatosTramoTrack* TManagerTramos::Tramo() const { return punto != nullptr ? punto->datos_tramo : nullptr; }

bool TManagerTramos::Get_Lista_Campo(IDCcoord* view, TEnumCampo f, VectorP<TValCampo>& list) {
  if (f != kCampoIcono) return TElementoGPS::Get_Lista_Campo(view, f, list);
  TCacheBMP* cache = CacheBMP();
  if (cache == nullptr) return false;
  cache->Get_Lista_Iconos_PuntTracks(list, true);
  return list.Numero() > 0;
}

TElementoGPS* TManagerTramos::GetContenedor(int i) {
  if (modoTramo || punto == nullptr) return nullptr;
  return punto->GetContenedor(i);
}

TElementoGPS* TManagerTramos::CreateContenedor(TElementoGPS* e) {
  if (modoTramo || punto == nullptr) return nullptr;
  return punto->CreateContenedor(e);
}

bool TManagerTramos::Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) {
  if (track == nullptr) return false;
  // The track clamps an index into its points; a point off the track has no values.
  if (!modoTramo) return punto != nullptr && track->Retorna_Val_Campo_Punto(f, indice, v, p);
  const TDatosTramoTrack* tramo = Tramo();
  if (tramo == nullptr) return false;
  switch (f) {
    case kCampoNombre:
      v.SetString(tramo->nombre.c_str());
      break;
    case kCampoAncho:
      // The track's own width (-1) or none: an empty cell.
      if (tramo->ancho > 0) {
        v.SetDouble(tramo->ancho);
        v.text.Vacia();
        v.text << int(tramo->ancho);
      }
      break;
    case kCampoColor:
      // Signed, as colours travel: -1 is no colour.
      v.SetDouble(static_cast<int32_t>(tramo->color.valor));
      break;
    default:
      break;
  }
  return true;
}

TElementoGPS* TManagerTramos::Retorna_Val_Campo_Elemento(TEnumCampo f) {
  switch (f) {
    case kCampoPosicion:
      if (punto == nullptr) return nullptr;
      return TCoordsManager::GetGlobalCoordsManager(punto->coord, this, true, true);
    case kCampoAdjuntos:
      if (modoTramo && Tramo() == nullptr) return nullptr;
      return TContenedorManager::GetGlobalContenedorManager(this, true);
    default:
      return nullptr;
  }
}

void TManagerTramos::Obten_Campos_Props(TCampos& c) {
  if (modoTramo) {
    c << kCampoColor << kCampoAncho << kCampoNombre;
    return;
  }
  c << kCampoIcono << kCampoPuntoNombre << kCampoPosicion << kCampoSoloLectura1 << kCampoSoloLectura2
    << kCampoAdjuntos;
}

bool TManagerTramos::Campo_Global_Editable(TEnumCampo f) const {
  return f != kCampoSoloLectura1 && f != kCampoSoloLectura2;
}

bool TManagerTramos::Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr& err) {
  if (track == nullptr) return false;
  if (!modoTramo) {
    if (punto == nullptr) return false;
    track->TeModifique(nullptr);
    return punto->Modifica_Campo_Global2(f, v, err);
  }
  TDatosTramoTrack* tramo = Tramo();
  // An edit that cannot land must not mark the track as changed.
  if (tramo == nullptr || (f != kCampoNombre && f != kCampoAncho && f != kCampoColor)) return false;
  track->TeModifique(nullptr);
  switch (f) {
    case kCampoNombre:
      tramo->nombre = v.text;
      break;
    case kCampoAncho:
      tramo->ancho = static_cast<int16_t>(
          EnteroAcotado(v.number, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
      break;
    default:
      // A colour is 32 bits, whether typed signed (-1: none) or unsigned.
      tramo->color = TColorIG(static_cast<uint32_t>(
          EnteroAcotado(v.number, std::numeric_limits<int32_t>::min(), std::numeric_limits<uint32_t>::max())));
      break;
  }
  return true;
}

int TManagerTramos::Magnitud_Campo(TEnumCampo f) const {
  if (f == kCampoPosicion || f == kCampoAdjuntos) return kMagnitudSubElemento;
  return TElementoGPS::Magnitud_Campo(f);
}
