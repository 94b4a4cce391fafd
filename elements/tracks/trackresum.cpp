#include "elements/tracks/trackresum.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "elements/tracks/resumenfuente.h"
#include "foundation/coords/configcoords.h"
#include "foundation/files/fichero_qor.h"
#include "model/config/config.h"
#include "model/fields/atributos.h"
#include "model/fields/campos.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/fields/registro.h"
#include "model/tree/valcampo.h"
#include "platform/bytes.h"

namespace resumen_im {

TTrackResum::TIdsDispositivosFn g_idsDispositivos = nullptr;

constexpr int32_t kVersionRegistroIM = 9;
// The writer never gives a text more bytes than this.
constexpr uint32_t kMaxTextoIM = 32767;

// Some streams deliver what is left of a short read and call it done.
bool LeeExacto(TFicheroQOR& f, void* p, int32_t n) {
  int32_t leidos = 0;
  return f.LeeTokenBin(p, n, nullptr, 0, &leidos) && leidos == n;
}

bool LeeI32(TFicheroQOR& f, int32_t& v) {
  uint8_t b[4];
  if (!LeeExacto(f, b, 4)) return false;
  v = static_cast<int32_t>(platform::LoadLE32(b));
  return true;
}

bool LeeF32(TFicheroQOR& f, float& v) {
  uint8_t b[4];
  if (!LeeExacto(f, b, 4)) return false;
  const uint32_t u = platform::LoadLE32(b);
  std::memcpy(&v, &u, 4);
  return true;
}

bool LeeF64(TFicheroQOR& f, double& v) {
  uint8_t b[8];
  if (!LeeExacto(f, b, 8)) return false;
  const uint64_t u = platform::LoadLE64(b);
  std::memcpy(&v, &u, 8);
  return true;
}

// A text of the record: a 16-bit length, the bytes and a zero. A length the
// writer cannot have written means a damaged record, not a long allocation.
bool LeeTexto(TFicheroQOR& f, DString& out) {
  uint8_t b[2];
  if (!LeeExacto(f, b, 2)) return false;
  const uint32_t n = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8);
  if (n > kMaxTextoIM) return false;
  std::vector<char> buf(n + 1);
  if (!LeeExacto(f, buf.data(), static_cast<int32_t>(n + 1))) return false;
  buf[n] = 0;
  out = DString(buf.data());
  return true;
}

// Writes the record's fields as the stream's binary operators lay them
// out, remembering whether every write went through.
struct EscritorIM {
  TFicheroQOR& f;
  bool ok = true;
  void Bytes(const void* p, int32_t n) { ok = f.PonTokenBin(p, n) && ok; }
  void I32(int32_t v) {
    uint8_t b[4];
    platform::StoreLE32(b, static_cast<uint32_t>(v));
    Bytes(b, 4);
  }
  void F32(float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    I32(static_cast<int32_t>(u));
  }
  void F64(double v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    uint8_t b[8];
    platform::StoreLE64(b, u);
    Bytes(b, 8);
  }
  void Byte(uint8_t v) { Bytes(&v, 1); }
  void Texto(const DString& t) {
    uint32_t n = static_cast<uint32_t>(t.strlen());
    if (n > kMaxTextoIM) n = kMaxTextoIM;
    uint8_t b[2];
    platform::StoreLE16(b, static_cast<uint16_t>(n));
    Bytes(b, 2);
    if (n) Bytes(t.c_str(), static_cast<int32_t>(n));
    Byte(0);
  }
};

// The id of an own device may end in "*" (it syncs through the cloud).
DString SinAsteriscoFinal(const DString& id) {
  DString s(id);
  const int n = s.strlen();
  if (n > 0 && s[n - 1] == '*') s.strncpy(id.c_str(), n - 1);
  return s;
}

}  // namespace resumen_im

TTrackResum::TTrackResum(TTrack* t, TResumenFuente* f) {
  Reset();
  track = t;
  fuente = f;
}

bool TTrackResum::isValNA(float v) { return std::fabs(v - kValNA) < 0.0001f; }

void TTrackResum::Reset() {
  inicio.Set_NULL();
  fin.Set_NULL();
  vel_maxima = ascenso = descenso = vel_media_mov = vel_media = kValNA;
  distancia_total = distancia_proyectada = kValNA;
  usuario.Vacia();
  modelo_gps.Vacia();
  serie_gps.Vacia();
  tiempos_invalidos = false;
  sin_duracion = false;
  actividad = -1;
  duracion = TDifTemps(0.0);
}

void TTrackResum::Reset0() {
  Reset();
  SetZeros();
}

void TTrackResum::SetZeros() {
  vel_maxima = ascenso = descenso = vel_media_mov = vel_media = 0.0f;
  distancia_total = distancia_proyectada = 0.0f;
}

void TTrackResum::ForgetTrkParent() {
  track = nullptr;
  fuente = nullptr;
}

void TTrackResum::UpdateValues() {
  if (!track || !fuente) return;
  inicio = fuente->Resumen_Salida();
  fin = fuente->Resumen_Llegada();
  distancia_proyectada = fuente->Resumen_DistanciaProyectada();
  distancia_total = fuente->Resumen_DistanciaTotal();
  ascenso = fuente->Resumen_Ascenso();
  descenso = fuente->Resumen_Descenso();
  vel_media_mov = fuente->Resumen_VelocidadMedia(false);
  vel_media = fuente->Resumen_VelocidadMedia(true);
}

TDifTemps TTrackResum::Duration() const {
  if (duracion.segs > 0.0) return duracion;
  if (inicio.Es_Valido() && fin.Es_Valido()) return fin - inicio;
  return TDifTemps(0.0);
}

TTemps64_UTC TTrackResum::minTemps(const TTemps64_UTC& a, const TTemps64_UTC& b) {
  if (a.Es_NULL()) return b;
  if (b.Es_NULL()) return a;
  return b < a ? b : a;
}

TTemps64_UTC TTrackResum::maxTemps(const TTemps64_UTC& a, const TTemps64_UTC& b) {
  if (a.Es_NULL()) return b;
  if (b.Es_NULL()) return a;
  return b > a ? b : a;
}

TTrackResum& TTrackResum::operator+=(const TTrackResum& o) {
  if (!isValNA(o.distancia_total)) distancia_total += o.distancia_total;
  if (!isValNA(o.distancia_proyectada)) distancia_proyectada += o.distancia_proyectada;
  if (!isValNA(o.ascenso)) ascenso += o.ascenso;
  if (!isValNA(o.descenso)) descenso += o.descenso;
  duracion += o.Duration();
  inicio = minTemps(inicio, o.inicio);
  fin = maxTemps(fin, o.fin);
  return *this;
}

void TTrackResum::SetIdsDispositivosPropios(TIdsDispositivosFn fn) { resumen_im::g_idsDispositivos = fn; }

bool TTrackResum::esActividad() const {
  if (tiempos_invalidos) return false;
  if (!usuario.IsEmpty()) return Config && usuario == DString(Config->MyKeltraUser.c_str());
  if (serie_gps.IsEmpty() || !resumen_im::g_idsDispositivos) return false;
  std::vector<DString> ids;
  resumen_im::g_idsDispositivos(ids);
  for (const DString& id : ids)
    if (resumen_im::SinAsteriscoFinal(id) == serie_gps) return true;
  return false;
}

bool TTrackResum::Visible_Modificable() const {
  for (int i = categorias.Base(); i < categorias.Base() + categorias.Numero(); ++i)
    if (categorias.Existe(i) && !categorias[i].TrackFiltrado()) return false;
  return true;
}

bool TTrackResum::GuardaBinIM(TFicheroQOR& f, int version) {
  using namespace resumen_im;
  UpdateValues();
  EscritorIM w{f};
  w.I32(kVersionRegistroIM);
  w.F64(inicio.Segs1970());
  w.F64(fin.Segs1970());
  for (float v : {distancia_proyectada, distancia_total, ascenso, descenso, vel_media_mov, vel_media}) w.F32(v);
  w.F64(1.0);
  if (version >= 16) {
    w.F64(posicion_ref.Get_x());
    w.F64(posicion_ref.Get_y());
  }
  if (version >= 17) {
    w.Texto(usuario);
    w.Texto(modelo_gps);
    w.Texto(serie_gps);
    w.Byte(static_cast<uint8_t>(actividad & 0xFF));
  }
  if (version >= 19) w.F32(posicion_ref.GetAltura());
  return w.ok;
}

bool TTrackResum::LeeBinIM(TFicheroQOR& f, int version) {
  using namespace resumen_im;
  int32_t v = 0;
  if (!LeeI32(f, v) || v != kVersionRegistroIM) return false;
  double ini = 0, end = 0, uno = 0;
  float dp = 0, dt = 0, asc = 0, desc = 0, vmm = 0, vm = 0;
  if (!LeeF64(f, ini) || !LeeF64(f, end) || !LeeF32(f, dp) || !LeeF32(f, dt) || !LeeF32(f, asc) ||
      !LeeF32(f, desc) || !LeeF32(f, vmm) || !LeeF32(f, vm) || !LeeF64(f, uno))
    return false;
  double x = 0, y = 0;
  if (version >= 16 && (!LeeF64(f, x) || !LeeF64(f, y))) return false;
  DString u, m, s;
  uint8_t act = 0;
  if (version >= 17 && (!LeeTexto(f, u) || !LeeTexto(f, m) || !LeeTexto(f, s) || !LeeExacto(f, &act, 1)))
    return false;
  float alt = 0;
  if (version >= 19 && !LeeF32(f, alt)) return false;

  // Nothing changes until the whole record has been read.
  inicio.SetSegs1970(ini);
  fin.SetSegs1970(end);
  distancia_proyectada = dp;
  distancia_total = dt;
  ascenso = asc;
  descenso = desc;
  vel_media_mov = vmm;
  vel_media = vm;
  if (version >= 16 && std::isfinite(x) && std::isfinite(y) && std::fabs(x) <= 360.0 && std::fabs(y) <= 360.0) {
    posicion_ref.Set_x(x);
    posicion_ref.Set_y(y);
  }
  if (version >= 17) {
    usuario = u;
    modelo_gps = m;
    serie_gps = s;
    actividad = static_cast<int8_t>(act);
  }
  if (version >= 19) posicion_ref.SetAltura(alt);
  sin_duracion = false;
  tiempos_invalidos = false;
  const double d = end - ini;
  if (d < 0.1 && d > -1.0) sin_duracion = true;
  if (!inicio.Es_Valido() || !fin.Es_Valido()) sin_duracion = tiempos_invalidos = true;
  return true;
}

bool TTrackResum::GetIconEx(TElementoGPS::TParamsGetIcon& p) const {
  p.iconIndex = esActividad() ? 71 : 3;
  if (actividad >= 0) {
    TRectIG marco{0, 0, 0, 0};
    if (TDibIG* img = TCategoriaTrack::GetIconActivity(actividad, marco)) {
      p.image = img;
      p.imageRect = marco;
      p.iconIndex = -1;
    }
  }
  return true;
}

void TTrackResum::Obten_Campos_Props(TCampos& campos) const {
  if (!Modo_Prototipo()) return;
  campos << 256 << 115 << 532 << 403;
}

bool TTrackResum::Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) {
  constexpr int kMagnitudRitmo = 27;
  int magnitud = -1;
  float num = 0.0f;
  switch (f) {
    case 108: {
      const double segs = Duration().segs;
      v.SetDouble(segs);
      if (!p.noText) {
        if (segs > 0.0) {
          const long long t = std::llround(segs);
          char buf[48];
          std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", t / 3600, (t / 60) % 60, t % 60);
          v.text = buf;
        } else {
          v.text = Texto_Idioma("Vuelos", 102, "");
        }
      }
      return true;
    }
    case 109:
    case 110:
    case 239: {
      v.SetDouble(inicio.Segs1970());
      if (p.noText) return true;
      DString t;
      if (inicio.Es_Valido()) {
        const TTempsLocal local{TTempsUTC(inicio)};
        if (f == 109) local.A_str_dd_mm_aaaa(t);
        else if (f == 110) local.A_str_Hora(t, true, true, false, false, true);
        else local.A_str_aaaa_mm_dd_hora(t, true, ':');
      }
      v.text = t;
      return true;
    }
    case 112: num = distancia_proyectada; break;
    case 153: num = distancia_total; break;
    case 124: num = ascenso; break;
    case 186: num = descenso; break;
    case 227: num = vel_media_mov; break;
    case 228: num = vel_media_mov; magnitud = kMagnitudRitmo; break;
    case 127: num = vel_media; break;
    case 223: num = vel_media; magnitud = kMagnitudRitmo; break;
    case 115:
      v.SetString(serie_gps.c_str());
      return true;
    case 256:
      v.SetString(usuario.c_str());
      return true;
    case 403: {
      v.SetDouble(actividad);
      char buf[16];
      std::snprintf(buf, sizeof buf, "%d", actividad);
      v.text = buf;
      return true;
    }
    case 532:
      v.SetDouble(esActividad() ? 1 : 0);
      v.text = esActividad() ? "1" : "0";
      return true;
    default:
      return false;
  }
  if (isValNA(num)) {
    v.SetDouble(0.0);
    v.text = "n/a";
    return true;
  }
  v.SetDouble(num);
  const TEnumTipoMagnitudes m =
      magnitud >= 0 ? static_cast<TEnumTipoMagnitudes>(magnitud) : Magnitud_Campo(f);
  TElementoGPS::Prepara_String_Campo_S(f, v, p, m);
  return true;
}
