#pragma once
// Closed time intervals: the selected stretch of a track, the time span of
// a graph, a statistics period.

#include "foundation/runtime/temps.h"

class TIntervalTemps {
 public:
  TTemps inicio;
  TTemps fin;

  TIntervalTemps() = default;

  bool Es_NULL() const { return inicio.Es_NULL(); }
  void Normalizate() {}
  // start <= time <= end.
  bool Pertenece(const TTemps& t) const { return !(t < inicio) && !(t > fin); }
  // Widens the interval to hold the time; a null interval becomes [t, t].
  void Incrementa(const TTemps& t);
  // Interactive adjustment: a time inside moves the nearer end to it, a
  // time outside widens the interval.
  void ModificaIntervalo(const TTemps& t);
};

class TIntervalTempsUTC {
 public:
  TTemps64_UTC inicio;
  TTemps64_UTC fin;

  TIntervalTempsUTC() = default;
  // Ordered: the earlier time is the start.
  TIntervalTempsUTC(const TTemps64_UTC& a, const TTemps64_UTC& b);

  bool Es_NULL() const { return inicio.Es_NULL(); }
  void Set_NULL() {
    inicio.Set_NULL();
    fin.Set_NULL();
  }
  void Normalizate() {}
  // start <= time <= end, exactly.
  bool Pertenece(const TTemps64_UTC& t) const { return inicio.segs <= t.segs && t.segs <= fin.segs; }
  void ModificaIntervalo(const TTemps64_UTC& t);
};

// A part of a track: by time, or (valor set) by metres from its start,
// inicio to fin, for a track without times.
struct TIntervalSubtrack {
  TIntervalTempsUTC intervalo;
  int32_t valor = 0;
  float inicio = -1.0f, fin = -1.0f;
  TIntervalSubtrack() { intervalo.Set_NULL(); }
  bool PorDistancia() const { return valor != 0; }
  bool Es_NULL() const { return PorDistancia() ? !(inicio >= 0.0f && fin > inicio) : intervalo.Es_NULL(); }
  void Set_NULL() {
    valor = 0;
    inicio = fin = -1.0f;
    intervalo.Set_NULL();
  }
};
