// The track's plain-text descriptions (the information text and the flight
// diary line), the statistics they read and the point operations around a
// time or a datum.
#include <cmath>
#include <cstdlib>

#include "elements/tracks/track/track.h"
#include "elements/waypoints/rkbaliza.h"
#include "foundation/coords/configcoords.h"
#include "foundation/coords/distancias.h"
#include "model/tree/elementlock.h"

namespace track_info {

constexpr const char* kFinLinea = "\r\n";
// Straight distances use the spherical distance whatever the settings say.
constexpr EAlgoritmoDistancia kDistanciaRecta = EAlgoritmoDistancia(1);

// A language label without its menu accelerator.
DString Etiqueta(const char* seccion, int n) {
  DString t(Texto_Idioma(seccion, n, ""));
  t.Elimina_Caracter_Todos('&');
  return t;
}

DString SiNo(bool si) {
  DString t(Texto_Idioma("Windows", si ? 7 : 8, si ? "&Yes" : "&No"));
  t.Elimina_Caracter_Todos('&');
  return t;
}

double DistanciaRecta(const TTrack& t) {
  const int n = t.NumPuntos();
  if (n == 0) return 0.0;
  return Distancia(t.Punto(0).coord, t.Punto(n - 1).coord, kDistanciaRecta);
}

DString Hora(const TTemps& t, bool seconds) {
  DString h;
  t.A_str_Hora(h, true, true, seconds, false, true);
  return h;
}

DString Duracion(TDifTemps d, bool seconds) {
  DString h;
  d.A_str_Hora(h, true, true, seconds, false);
  return h;
}

// A declared value counts when its whole part is within the plausible range.
float Declarado(float declarado, float calculado) {
  const int v = std::abs(int(declarado));
  return v > 0 && v < 10000 ? declarado : calculado;
}

// b - a; 0 when either is missing (a null time would count as far away).
TDifTemps Entre(const TTemps& a, const TTemps& b) {
  return a.Es_Valido() && b.Es_Valido() ? b - a : TDifTemps(0.0);
}

}  // namespace track_info

namespace tinfo = track_info;

void TTrack::Calcula_Alturas_Max_Min(float& max, float& min) const {
  max = max_altitude_typed > 0 ? float(max_altitude_typed) : max_altitude;
  min = min_altitude_typed > 0 ? float(min_altitude_typed) : min_altitude;
}

float TTrack::Max_Vario() const { return tinfo::Declarado(max_vario_typed, max_vario); }

float TTrack::Min_Vario() const { return tinfo::Declarado(min_vario_typed, min_vario); }

void TTrack::Obten_Str_Datos(DString& s) {
  s.Vacia();
  const int n = NumPuntos();
  if (n == 0) {
    s = tinfo::Etiqueta("Vuelos", 20);
    return;
  }
  // The maximum speed and the altitude range come from the full statistics.
  RecalculateExt(nullptr);
  TThreadBlockElem lectura(*this, false, "TTrack::Obten_Str_Datos");
  const char* fin = tinfo::kFinLinea;
  const TTempsLocal salida = Hora__Salida_Local();
  const TTempsLocal llegada = Hora__Llegada_Local();
  const bool mismoDia = Mismo_Dia(salida, llegada);
  const TDifTemps duracion = tinfo::Entre(salida, llegada);
  DString t;

  // The model is field 114's text, the serial field 115's.
  s << tinfo::Etiqueta("Vuelos", 40).c_str() << " " << gps_text.c_str() << fin;
  s << "SN: " << device_info.c_str() << fin;
  if (mismoDia) {
    salida.A_str_dd_mm_aaaa(t);
    s << tinfo::Etiqueta("VeduzIZU", 11).c_str() << " " << t.c_str() << fin;
  }
  auto momento = [&](const TTempsLocal& m) {
    if (mismoDia) return tinfo::Hora(m, true);
    DString f;
    m.A_str_dd_mm_aaaa_hora(f);
    return f;
  };
  s << tinfo::Etiqueta("Vuelos", 12).c_str() << ": " << momento(salida).c_str() << fin;
  s << tinfo::Etiqueta("Vuelos", 13).c_str() << ": " << momento(llegada).c_str() << fin;
  s << tinfo::Etiqueta("Vuelos", 14).c_str() << ": " << tinfo::Duracion(duracion, true).c_str() << fin;
  s << tinfo::Etiqueta("Vuelos", 15).c_str() << ": " << float(tinfo::DistanciaRecta(*this) / 1000.0) << "Km" << fin;
  s << tinfo::Etiqueta("Vuelos", 16).c_str() << ": " << float(Velocidad_Maxima() * 3.6f) << "Km/h" << fin;
  const float proyectada = TotalProjectedDistance();
  s << tinfo::Etiqueta("Vuelos", 17).c_str() << ": " << proyectada / 1000.0f << "Km" << fin;
  if (duracion.segs > 1.0)
    s << tinfo::Etiqueta("Vuelos", 18).c_str() << ": " << float(proyectada * 3.6 / duracion.segs) << "Km/h" << fin;
  const bool tresD = Vuelo_3D();
  s << tinfo::Etiqueta("Vuelos", 46).c_str() << tinfo::SiNo(tresD).c_str() << fin;
  if (tresD) {
    float mx, mn;
    Calcula_Alturas_Max_Min(mx, mn);
    s << tinfo::Etiqueta("Vuelos", 37).c_str() << " " << mx << "m" << fin;
    s << tinfo::Etiqueta("Vuelos", 38).c_str() << " " << mn << "m" << fin;
  }
  s << tinfo::Etiqueta("Vuelos", 19).c_str() << ": " << int(Calcula_Tiempo_Gravacion()) << "s" << fin;
  s << tinfo::Etiqueta("Vuelos", 39).c_str() << " " << n << fin;
  const DString desfase = tinfo::Duracion(Hora_Local_Vol(), true);
  s << tinfo::Etiqueta("Opciones", 27).c_str() << ": ";
  if (utc_offset_set)
    s << desfase.c_str();
  else
    s << " " << tinfo::Etiqueta("Vuelos", 29).c_str() << desfase.c_str() << " ";
}

void TTrack::Obten_String_Datos_Diario(DString& s) const {
  TThreadBlockElem lectura(*this, false, "TTrack::Obten_String_Datos_Diario");
  s.Vacia();
  if (has_passenger) s << "n" << int(passenger_number) << " \"" << passenger.c_str() << "\" (";
  s << "n" << int(takeoff_number);
  if (has_passenger) s << ")";
  s << " " << takeoff_name.c_str() << " ";
  const int n = NumPuntos();
  const int a = n > 0 ? int(Punto(0).Altura()) : 0;
  const int b = n > 0 ? int(Punto(n - 1).Altura()) : 0;
  const int d = int(tinfo::DistanciaRecta(*this));
  s << "(" << a - b << "m) ";
  float mx, mn;
  Calcula_Alturas_Max_Min(mx, mn);
  s << int(mx - mn) << "m (";
  // The elapsed chronometer runs only while recording live.
  const int segs = int(tinfo::Entre(Hora__Salida(), Hora__Llegada()).segs);
  const int h = segs / 3600;
  const int m = (segs / 60) % 60;
  if (h > 0)
    s << h << ":" << m;
  else
    s << m << "min";
  s << ") ";
  s << "(" << tinfo::Hora(Hora__Salida_Local(), false).c_str() << ") ";
  s << "(" << tinfo::Duracion(diary_time, false).c_str() << ") ";
  s << "+" << int(mx - float(a)) << "m ";
  s << "+" << Max_Vario() << "m/s ";
  s << "-" << Min_Vario() << "m/s ";
  s << float(d) / 1000.0f << "Km";
}

int TTrack::NPunt_Vol(const TTempsUTC& t) const {
  const double segs = t.Segs1970();
  for (int i = 0; i < NumPuntos(); ++i)
    if (Punto(i).tiempo.Segs1970() > segs) return i;
  return NumPuntos() - 1;
}

void TTrack::Borra_Antes_de(const TTempsUTC& t) { Elimina_Inicio(NPunt_Vol(t)); }

void TTrack::Borra_Despues_de(const TTempsUTC& t) {
  if (NumPuntos() > 0) Elimina_Final(NPunt_Vol(t) + 1);
}

void TTrack::Cambia_Datums_Todo_R(int from, int to, bool notify) {
  for (int i = 0; i < NumPuntos(); ++i) {
    TPuntVol& p = Punto(i);
    p.Cambia_Datums_Todo(from, to);
    // The roadbook waypoint stands on its point.
    if (TRkBaliza* b = p.GetBaliza()) b->Cambia_Datums_Todo(from, to);
  }
  needs_recalc = true;
  if (notify) TeModifique(nullptr);
}
