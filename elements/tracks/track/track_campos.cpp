// The track's own data fields: the values a track gives the panels, lists,
// graphs and writers. Numbers stay in the internal units of their magnitude
// until the common formatting step turns them into the user's units.
#include <cmath>
#include <cstdio>

#include "elements/folders/contenedor/contenedor.h"
#include "elements/tracks/track/track.h"
#include "foundation/bitmaps/linestyles.h"
#include "foundation/coords/configcoords.h"
#include "foundation/coords/distancias.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/tempsclock.h"
#include "model/fields/atributos.h"
#include "model/fields/categorias/categoriatrack.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/cachebmp.h"
#include "model/tree/elementlock.h"
#include "model/tree/valcampo.h"

namespace track_campos {

// What became of a field before the common formatting step.
enum ERespuesta { kRespuestaFormatear, kRespuestaHecha, kRespuestaNo, kRespuestaOtro };

void TextoTiempo(double segs, DString& out) {
  out.Vacia();
  const bool negativo = segs < 0.0;
  long long s = (long long)std::fabs(segs);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s%02lld:%02lld:%02lld", negativo ? "-" : "", s / 3600, (s / 60) % 60, s % 60);
  out = buf;
}

void TextoFecha(double segs1970, DString& out) {
  TTemps t;
  t.SetSegs1970(segs1970);
  t.A_str_dd_mm_aaaa(out);
}

const char* Idioma(const char* seccion, int n) { return Texto_Idioma(seccion, n, ""); }

void SiNo(bool si, DString& out) {
  out = IdiomaDefGPS.secWindows[si ? 7 : 8];
  out.Elimina_Caracter_Todos('&');
}

double OffsetLocal(const TTrack& t) {
  // The own offset is kept as UTC minus local time; the field gives the
  // step from UTC to local time.
  if (t.utc_offset_set) return -t.utc_offset.segs;
  return GetTimeZoneRules().OffsetAtUtc((int64_t)NowUtcSecs());
}

double Duracion(const TTrack& t) { return t.TiempoPasado(false); }

int InitialHeight(const TTrack& t, int k) { return int(t.InitialHeight(k)); }

int LostHeight(const TTrack& t) { return int(t.LostHeight()); }

double DistanciaRecta(const TTrack& t) {
  return Distancia(t.Punto(t.NumPuntos() - 1).coord, t.Punto(0).coord, DISTANCIA_POR_DEFECTO);
}

double LinealDistance(const TTrack& t) { return t.LinealDistance(); }

double TiempoParado(const TTrack& t) { return t.Segundos_Parado(); }

double VelocidadMedia(const TTrack& t, bool whole) { return t.Velocidad_Media(whole); }


double TiempoTermicas(const TTrack& t) {
  double s = 0.0;
  for (int k = 0; k < t.termicas.Numero(); ++k) {
    const TTrack::TTermica& th = t.termicas[k];
    if (th.primero < 0 || th.ultimo >= t.NumPuntos() || th.ultimo < th.primero) continue;
    s += (t.Punto(th.ultimo).tiempo - t.Punto(th.primero).tiempo).segs;
  }
  return s;
}

int PrimerTiempoAtras(const TTrack& t) {
  for (int i = 1; i < t.NumPuntos(); ++i) {
    const TPuntVol& a = t.Punto(i - 1);
    const TPuntVol& b = t.Punto(i);
    if (a.TempsValid() && b.TempsValid() && b.tiempo < a.tiempo) return i;
  }
  return -1;
}

bool SinFecha(const TTrack& t) {
  for (int i = 0; i < t.NumPuntos(); ++i)
    if (t.Punto(i).TempsValid()) return false;
  return true;
}

double Area(const TTrack& t) { return t.Area_Track(); }

// The signed turn at point i between the step into it and the step out
// of it, radians; left turns are positive.
double AnguloGiro(const TTrack& t, int i) {
  const int n = t.NumPuntos();
  if (i < 1 || i >= n - 2) return 0.0;
  constexpr double kMinimo = 0.0001;
  vector2D a(0.0, 0.0), b(0.0, 0.0);
  auto largo = [](const vector2D& v) { return std::hypot(v.x, v.y); };
  for (int k = i - 1; k >= (i == 1 ? 0 : 1); --k) {
    if (!DistanciaXY(t.Punto(k).coord, t.Punto(i).coord, a)) a = vector2D(0.0, 0.0);
    if (largo(a) >= kMinimo) break;
  }
  if (!DistanciaXY(t.Punto(i).coord, t.Punto(i + 1).coord, b)) b = vector2D(0.0, 0.0);
  const double la = largo(a), lb = largo(b);
  if (la < kMinimo || lb < kMinimo) return 0.0;
  const double ax = a.x / la, ay = a.y / la, bx = b.x / lb, by = b.y / lb;
  const double x = ax * by - ay * bx;
  if (std::fabs(x) >= 1.0) return 0.0;
  double angulo = std::asin(x);
  if (ax * bx + ay * by < 0.0) angulo = angulo > 0.0 ? M_PI - angulo : -(M_PI + angulo);
  return angulo;
}

// Whole turns each way from the quarter turns summed over the points;
// irregular when two points lie more than 6 s apart.
void Vueltas(const TTrack& t, int& izquierda, int& derecha, bool& regular) {
  regular = true;
  izquierda = derecha = 0;
  double acumulado = 0.0;
  for (int i = 1; i < t.NumPuntos(); ++i) {
    acumulado += AnguloGiro(t, i);
    if (acumulado > M_PI / 2) {
      acumulado -= M_PI / 2;
      ++izquierda;
    } else if (acumulado < -M_PI / 2) {
      acumulado += M_PI / 2;
      ++derecha;
    }
    if ((t.Punto(i).tiempo - t.Punto(i - 1).tiempo).segs > 6.0) regular = false;
  }
  izquierda = (izquierda + 2) / 4;
  derecha = (derecha + 2) / 4;
}

bool LapsManuales(const TTrack& t) {
  int marcas = 0;
  for (int i = 0; i < t.NumPuntos() && marcas < 2; ++i)
    if (t.Punto(i).datos_tramo != nullptr) ++marcas;
  return marcas >= 2;
}

}  // namespace track_campos

namespace tcampos = track_campos;

bool TTrack::Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) {
  // The statistics are refreshed before the read lock: under it the
  // recalculation, which writes, could not run and would stay pending.
  if (f == 126 || f == 158 || f == 159) RecalculateExt(nullptr);
  TThreadBlockElem block(*this, false, "TTrack::Retorna_Val_Campo_Global2");
  try {
    v.text.Vacia();
    v.number = 0.0;
    switch (Valor_Campo_Track(f, v, p)) {
      case tcampos::kRespuestaFormatear:
        Prepara_String_Campo(f, v, p);
        return true;
      case tcampos::kRespuestaHecha:
        return true;
      case tcampos::kRespuestaNo:
        return false;
      case tcampos::kRespuestaOtro:
        break;
    }
    if (extra_fields.Retorna_MediaMaxim_Campo(f, v, p)) return true;
    if (f >= 401 && f <= 407) {
      if (TCategoriaTrack* c = Categoria(f)) c->Retorna_Val_Campo(v, p);
      return true;
    }
    v.text.Vacia();
    return false;
  } catch (...) {
    v.text = "Undef. error in TTrack::Retorna_Val_Campo_Global2";
    return false;
  }
}

int TTrack::Valor_Campo_Track(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) {
  const int n = NumPuntos();
  if (tcampos::LapsManuales(*this) && (f == 160 || f == 169 || f == 172 || f == 238)) {
    v.text = tcampos::Idioma("Menu", 337);
    return tcampos::kRespuestaHecha;
  }
  switch (f) {
    case 107: case 122: case 125: case 137: case 138: case 165: case 200: case 208: case 209: case 214:
      if (n <= 1) {
        v.text = tcampos::Idioma("Vuelos", 20);
        return tcampos::kRespuestaHecha;
      }
      break;
    default:
      break;
  }
  const double dur = tcampos::Duracion(*this);
  switch (f) {
    case 100: v.text = nom.c_str(); return tcampos::kRespuestaFormatear;
    case 101:
      v.text = pilot_name;
      return tcampos::kRespuestaFormatear;
    case 102: v.text = takeoff_name; return tcampos::kRespuestaFormatear;
    case 103: {
      v.number = tcampos::OffsetLocal(*this);
      DString t;
      tcampos::TextoTiempo(v.number, t);
      if (utc_offset_set)
        v.text = t;
      else
        v.text << " " << tcampos::Idioma("Vuelos", 29) << t.c_str() << " ";
      return tcampos::kRespuestaFormatear;
    }
    case 104: v.number = Max_Vario(); v.text << v.number; return tcampos::kRespuestaFormatear;
    case 105: v.number = Min_Vario(); v.text << v.number; return tcampos::kRespuestaFormatear;
    case 106: v.text = passenger; return tcampos::kRespuestaFormatear;
    case 107: {
      v.number = tcampos::LinealDistance(*this);
      char buf[64];
      std::snprintf(buf, sizeof buf, "%03f", v.number);
      v.text = buf;
      return tcampos::kRespuestaFormatear;
    }
    case 108:
      v.number = dur;
      if (dur > 0.0)
        tcampos::TextoTiempo(dur, v.text);
      else
        v.text = tcampos::Idioma("Vuelos", 102);
      return tcampos::kRespuestaFormatear;
    case 109:
      if (tcampos::SinFecha(*this)) {
        v.text = tcampos::Idioma("Vuelos", 102);
        return tcampos::kRespuestaFormatear;
      }
      v.number = Hora__Salida().Segs1970() + tcampos::OffsetLocal(*this);
      tcampos::TextoFecha(v.number, v.text);
      return tcampos::kRespuestaFormatear;
    case 110: {
      v.number = Hora__Salida().Segs1970() + tcampos::OffsetLocal(*this);
      tcampos::TextoTiempo(std::fmod(v.number, 86400.0), v.text);
      return tcampos::kRespuestaFormatear;
    }
    case 111: {
      const double salida = Hora__Salida().Segs1970() + tcampos::OffsetLocal(*this);
      v.number = Hora__Llegada().Segs1970() + tcampos::OffsetLocal(*this);
      if (std::floor(salida / 86400.0) == std::floor(v.number / 86400.0)) {
        tcampos::TextoTiempo(std::fmod(v.number, 86400.0), v.text);
      } else {
        DString h;
        tcampos::TextoFecha(v.number, v.text);
        tcampos::TextoTiempo(std::fmod(v.number, 86400.0), h);
        v.text << "  " << h.c_str();
      }
      return tcampos::kRespuestaFormatear;
    }
    case 112: v.number = TotalProjectedDistance(); return tcampos::kRespuestaFormatear;
    case 113: v.text = comments; return tcampos::kRespuestaFormatear;
    case 114: v.text = gps_text; return tcampos::kRespuestaFormatear;
    case 115: v.text = device_info; return tcampos::kRespuestaFormatear;
    case 116: case 1902: v.number = n; v.text << n; return tcampos::kRespuestaFormatear;
    case 117: {
      v.number = recording_interval_time > 0.0f ? recording_interval_time : std::max(0.0f, mean_time_per_point);
      char buf[64];
      if (v.number < 2.5)
        std::snprintf(buf, sizeof buf, "%.1f", v.number);
      else
        std::snprintf(buf, sizeof buf, "%d", int(v.number));
      v.text = buf;
      return tcampos::kRespuestaFormatear;
    }
    case 118: tcampos::SiNo(Vuelo_3D(), v.text); return tcampos::kRespuestaFormatear;
    case 119: case 121: {
      float mx, mn;
      Calcula_Alturas_Max_Min(mx, mn);
      v.number = f == 119 ? mx : mn;
      v.text << v.number;
      return tcampos::kRespuestaFormatear;
    }
    case 122:
      v.number = int(Punto(n - 1).Altura()) - tcampos::InitialHeight(*this, 10);
      v.text << int(v.number);
      return tcampos::kRespuestaFormatear;
    case 123: {
      float mx, mn;
      Calcula_Alturas_Max_Min(mx, mn);
      v.number = int(mx - mn);
      v.text << int(v.number);
      return tcampos::kRespuestaFormatear;
    }
    case 124: v.number = Ascenso_Acumulado(); v.text << int(v.number); return tcampos::kRespuestaFormatear;
    case 186: v.number = Descenso_Acumulado(); v.text << int(v.number); return tcampos::kRespuestaFormatear;
    case 125:
      if (Vuelo_con_Alturas()) {
        float mx, mn;
        Calcula_Alturas_Max_Min(mx, mn);
        v.number = int(mx) - tcampos::InitialHeight(*this, 10);
        v.text << int(v.number);
      } else {
        v.text = "0";
      }
      return tcampos::kRespuestaFormatear;
    case 126: v.number = Velocidad_Maxima(); v.text << v.number; return tcampos::kRespuestaFormatear;
    case 127: case 223:
      v.number = tcampos::VelocidadMedia(*this, true);
      if (f == 223) v.unit = 27;
      return tcampos::kRespuestaFormatear;
    case 227: case 228:
      v.number = tcampos::VelocidadMedia(*this, false);
      if (f == 228) v.unit = 27;
      return tcampos::kRespuestaFormatear;
    case 128: v.text = glider_type; return tcampos::kRespuestaFormatear;
    case 129: v.text = glider_id; return tcampos::kRespuestaFormatear;
    case 132: v.text << flight_number; return tcampos::kRespuestaFormatear;
    case 133: {
      TStringNomFitx nombre(nom);
      if (p.sinExtension) nombre.Quita_Extension();
      DString carpeta;
      nombre.Separa_Path_Fitx(carpeta, v.text);
      return tcampos::kRespuestaFormatear;
    }
    case 135: tcampos::SiNo(Vuelo_con_Alturas(), v.text); return tcampos::kRespuestaFormatear;
    case 136: tcampos::SiNo(with_positions, v.text); return tcampos::kRespuestaFormatear;
    case 137: case 138:
      if (Vuelo_con_Alturas()) {
        v.number = f == 137 ? double(tcampos::InitialHeight(*this, 10)) : double(Punto(n - 1).Altura());
        v.text << v.number;
      } else {
        v.text = "0";
      }
      return tcampos::kRespuestaFormatear;
    case 139:
      tcampos::SiNo(signed_, v.text);
      if (signed_ && own_signature) v.text << "     (Vornalis)";
      return tcampos::kRespuestaFormatear;
    case 140: v.text = text_140; return tcampos::kRespuestaFormatear;
    case 141: v.text = competition_id; return tcampos::kRespuestaFormatear;
    case 142: v.text = competition_class; return tcampos::kRespuestaFormatear;
    case 143:
      // Tracks keep no link to a track they were cut from.
      v.text = "0.000000";
      return tcampos::kRespuestaFormatear;
    case 145:
      v.number = recording_interval_distance > 0.0f ? recording_interval_distance : mean_distance_per_point;
      v.text << v.number;
      return tcampos::kRespuestaFormatear;
    case 147: tcampos::TextoFecha(Hora__Llegada().Segs1970() + tcampos::OffsetLocal(*this), v.text); return tcampos::kRespuestaFormatear;
    case 149:
      v.text = icon_2d.c_str();
      if (!v.text.IsEmpty() && CacheBMP()) v.icon = CacheBMP()->Carga_DIB_nomfitx(icon_2d);
      return tcampos::kRespuestaHecha;
    case 153: v.number = TotalDistance(); return tcampos::kRespuestaFormatear;
    case 154: v.number = termicas.Numero(); v.text << termicas.Numero(); return tcampos::kRespuestaFormatear;
    case 155: tcampos::TextoTiempo(tcampos::TiempoTermicas(*this), v.text); return tcampos::kRespuestaFormatear;
    case 156:
      if (dur > 1.0) v.text << int(100.0 * tcampos::TiempoTermicas(*this) / dur) << "%";
      return tcampos::kRespuestaFormatear;
    case 157: v.text = text_157; return tcampos::kRespuestaFormatear;
    case 158: v.number = max_slope; return tcampos::kRespuestaFormatear;
    case 159: v.number = min_slope; return tcampos::kRespuestaFormatear;
    case 160: v.number = thickness; return tcampos::kRespuestaFormatear;
    case 161: v.number = tcampos::TiempoParado(*this); tcampos::TextoTiempo(v.number, v.text); return tcampos::kRespuestaFormatear;
    case 162: v.number = dur - tcampos::TiempoParado(*this); tcampos::TextoTiempo(v.number, v.text); return tcampos::kRespuestaFormatear;
    case 163: v.number = time_climbing.segs; tcampos::TextoTiempo(v.number, v.text); return tcampos::kRespuestaFormatear;
    case 164: v.number = std::fabs(tcampos::Area(*this)); return tcampos::kRespuestaFormatear;
    case 165: {
      const double recta = linear_distance_typed > 0.5f ? double(linear_distance_typed) : tcampos::DistanciaRecta(*this);
      v.number = dur > 0.1 ? recta / dur : 0.0;
      return tcampos::kRespuestaFormatear;
    }
    case 166: v.number = 0.0; return tcampos::kRespuestaFormatear;
    case 167: case 168:
      // The turning sides are not told apart yet: no share either way.
      v.text = "0%";
      return tcampos::kRespuestaFormatear;
    case 169: v.number = double(uint32_t(colour)); return tcampos::kRespuestaFormatear;
    case 238: v.number = double(uint32_t(second_colour)); return tcampos::kRespuestaFormatear;
    case 170: v.text = icon_3d.c_str(); return tcampos::kRespuestaHecha;
    case 171: {
      DString nombre;
      for (int k = 0; k < extra_fields.Numero(); ++k) v.text << Nombre_Campo(extra_fields[k].campo, nombre).c_str() << ", ";
      return tcampos::kRespuestaFormatear;
    }
    case 172: v.number = real_width < 0.0f ? 0.0 : real_width; return tcampos::kRespuestaFormatear;
    case 173: v.text = text_173; return tcampos::kRespuestaFormatear;
    case 174: v.number = energy_typed > 0.0f ? double(energy_typed) : energy; return tcampos::kRespuestaFormatear;
    case 175:
      v.number = line_type;
      v.text = line_type_text;
      if (!v.text.IsEmpty()) {
        v.icon = line_type_bitmap;
        return tcampos::kRespuestaHecha;
      }
      {
        const bool hallado = GetValorStringCampo(175, v);
        if (!v.icon && GetStandardIDCStyles()) v.icon = GetStandardIDCStyles()->GetDibLineStyleId(line_type, -1);
        if (hallado) return tcampos::kRespuestaHecha;
      }
      return tcampos::kRespuestaFormatear;
    case 176: {
      const double e = energy_typed > 0.0f ? double(energy_typed) : energy_estimated;
      v.number = dur > 1.0 ? e / dur : 0.0;
      return tcampos::kRespuestaFormatear;
    }
    case 177: v.number = time_climbing.segs > 1.0 ? energy_estimated_climbing / time_climbing.segs : 0.0; return tcampos::kRespuestaFormatear;
    case 178: v.number = mass; return tcampos::kRespuestaFormatear;
    case 179: v.number = k_drag; return tcampos::kRespuestaFormatear;
    case 180: {
      const int i = tcampos::PrimerTiempoAtras(*this);
      if (i < 0) {
        v.alarmState = 255;
        return tcampos::kRespuestaFormatear;
      }
      v.text << tcampos::Idioma("Menu", 1817) << " (#" << i << ")";
      v.textColor = TColorIG(255u);
      v.backColor = TColorIG(255u);
      return tcampos::kRespuestaFormatear;
    }
    case 184: case 2700: v.text = title; return tcampos::kRespuestaFormatear;
    case 200: {
      const double dz = int(Punto(n - 1).Altura()) - int(Punto(0).Altura());
      v.number = dur > 1.0 ? dz / dur : 0.0;
      v.text << v.number;
      return tcampos::kRespuestaFormatear;
    }
    case 201: case 202: case 203: {
      int izquierda = 0, derecha = 0;
      bool regular = true;
      tcampos::Vueltas(*this, izquierda, derecha, regular);
      v.number = f == 201 ? izquierda + derecha : f == 202 ? izquierda : derecha;
      v.text << int(v.number);
      if (!regular) v.text << "  " << tcampos::Idioma("Vuelos", 119);
      return tcampos::kRespuestaFormatear;
    }
    case 208: {
      const int lost = tcampos::LostHeight(*this);
      v.number = std::abs(lost) > 1 ? TotalProjectedDistance() / lost : 0.0;
      return tcampos::kRespuestaFormatear;
    }
    case 209: {
      const int lost = tcampos::LostHeight(*this);
      v.number = std::abs(lost) > 1 ? tcampos::DistanciaRecta(*this) / lost : 0.0;
      return tcampos::kRespuestaFormatear;
    }
    case 213: v.number = 0.0; return tcampos::kRespuestaFormatear;
    case 214: {
      const double d = TotalProjectedDistance();
      v.number = std::fabs(d) > 1.0 ? -tcampos::LostHeight(*this) / d : 0.0;
      return tcampos::kRespuestaFormatear;
    }
    case 231: v.number = energy_climbing; return tcampos::kRespuestaFormatear;
    case 232: v.number = energy_estimated; return tcampos::kRespuestaFormatear;
    case 233: v.number = energy_estimated_climbing; return tcampos::kRespuestaFormatear;
    case 234: v.number = age; v.text << age; return tcampos::kRespuestaFormatear;
    case 235: v.number = sex; v.text = tcampos::Idioma("Opciones", sex == 0 ? 92 : 235); return tcampos::kRespuestaFormatear;
    case 236: v.number = vo2max; v.text << vo2max; return tcampos::kRespuestaFormatear;
    case 252:
      v.text = profile_description;
      IdiomaDefGPS.Sustituye_Id_Idioma(v.text);
      return tcampos::kRespuestaFormatear;
    case 532: v.number = esActividad() ? 1 : 0; return tcampos::kRespuestaFormatear;
    case 713: {
      TPuntoCoord centro;
      if (n == 0 || !GetCoordProximityCenter(centro)) return tcampos::kRespuestaNo;
      v.number = Distancia(centro, Punto(0).coord, DISTANCIA_POR_DEFECTO);
      if (v.number < 0.0) {
        v.text = "?";
        return tcampos::kRespuestaHecha;
      }
      return tcampos::kRespuestaFormatear;
    }
    case 717:
      if (TContenedor* c = Contenedor()) {
        v.text = c->Descripcion();
        v.SetPtr(c);
      }
      return tcampos::kRespuestaHecha;
    case 718: case 719:
      return TBalizasBase::Retorna_Val_Campo_Global2(f, v, p) ? tcampos::kRespuestaHecha : tcampos::kRespuestaNo;
    case 1901: v.number = 1; return tcampos::kRespuestaFormatear;
    case 2706: v.number = double(MemoriaUsada()); v.text << (long long)MemoriaUsada(); return tcampos::kRespuestaFormatear;
    case 2708: v.number = GetBit(kVisible) ? 1 : 0; return tcampos::kRespuestaFormatear;
    case 2718: v.text = field_text_2718; return tcampos::kRespuestaFormatear;
    case 2727: v.text = field_text_2727; return tcampos::kRespuestaFormatear;
    default:
      return tcampos::kRespuestaOtro;
  }
}
