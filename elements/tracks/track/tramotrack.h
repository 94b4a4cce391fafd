#pragma once
// The laps of a track as elements of the data tree: one lap (TTramoTrack),
// the lap that keeps its figures point by point (TTramoTrackTerv), the list
// that owns them and the branch waypoint that chooses the way at a
// junction. Laps are derived from the points: every rebuild throws them
// away, only the headers on the points persist.

#include <cstdint>

#include "elements/tracks/rkbaliza.h"
#include "foundation/maths/geopoints.h"
#include "foundation/runtime/diftemps.h"
#include "foundation/runtime/temps.h"
#include "foundation/text/vectors.h"
#include "model/tree/elementogps.h"

class IDCcoord;
class TBaliza;
class TBalizas;
class TDatosTramoTrack;
class TDesvio;
class TTrack;

enum ETipoTramo : int32_t {
  ttTermica = 0,
  ttTransicion = 1,
  ttAutoCadaPunto = 4,
  ttTramo = 200,
  ttAutoDistancia = 201,
  ttAutoTiempo = 202,
};

// Point flags the laps keep on the points.
inline constexpr uint32_t kPuntTramoHabilitado = 1u << 4;
inline constexpr uint32_t kPuntFinAutoTramo = 1u << 7;

class TTramoTrack : public TElementoGPS {
 public:
  ETipoTramo tipo;
  TTrack* track;  // not owned
  int32_t primero = -1;
  int32_t ultimo = -1;
  double vario_medio = 0.0;
  double vario_max = 0.0;
  double vario_min = 0.0;
  double planeo = 0.0;
  TDifTemps duracion;
  double distancia = 0.0;
  double distancia_recta = 0.0;
  double vel_media = 0.0;
  double desnivel = 0.0;
  double rumbo = 0.0;  // radians
  double giro_derecha = 0.0;
  double giro_izquierda = 0.0;
  double ascenso = 0.0;
  double descenso = 0.0;
  double pendiente_media = 0.0;
  double fc_media = 0.0;
  double fc_max = 0.0;
  double potencia_media = 0.0;
  double potencia_max = 0.0;
  double cadencia_media = 0.0;
  TPuntoCoord pos_inicio;
  TPuntoCoord pos_fin;
  TTempsUTC temps_a;
  TTempsUTC temps_b;
  // Branch links: valid until the next rebuild.
  TTramoTrack* siguiente = nullptr;
  TTramoTrack* alternativo = nullptr;
  bool tomar_alternativo = true;
  TDesvio* desvio = nullptr;  // owned
  TTramoTrack* anterior = nullptr;
  int32_t numero = 0;

  TTramoTrack(TTrack* t, ETipoTramo kind);
  ~TTramoTrack() override;

  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) override;
  bool Incre_Extremos(TRectCoord& r) override;
  // A selected lap is drawn over its track in the contrasting colour.
  void Pinta_Elemento(IDCcoord& dc, TParamsSubTDib* params, TTElementoGPS_Sels* sels) override;
  int ObtenHijos_Adv(VectorP<TElementoGPS>& out, TObtenHijosParams* params) override;
  int TieneHijos(TObtenHijosParams* params) const override;
  // The files attached to the lap live in its header.
  TElementoGPS* GetContenedor(int i) override;
  // Null without a header.
  TElementoGPS* CreateContenedor(TElementoGPS* e) override;
  bool Aceptas_Drag(TElementoGPS& e, bool copy) override;
  bool Inserta_Hijo(TElementoGPS& e, TParamsInsertaHijo& p, TStringErr& err) override;
  bool Saca_Hijo(TElementoGPS& e) override;
  // Two lines and a half when lists show a second line for laps.
  float GetHeightOnTreeView() override;
  bool Retorna_Descripcion_Listas(DString& out, bool b) override;
  // The list's fields, after a sample of the lap's line when they ask
  // for it (field 185) and the lap has a header.
  bool Pinta_Descripcion_Listas(IDC& dc, const TRectIG& r, TParamsPintaDescr& p) override;
  // The thermal and the transition draw themselves.
  virtual void Pinta(IDCcoord&) {}

  TTempsUTC Hora_Inicio() const;
  TTempsUTC Hora_Final() const;
  // -1 before the first point's time, 1 after the last's, 0 inside.
  int Temps_Interior(const TTempsUTC& t) const;
  float GetInterval() const;
  float GetAccumulated() const;
  bool IsCompleted() const;
  TDatosTramoTrack* getHdr() const;
  TTramoTrack* GetNextTramo() const;
  void Exporta_a_WPT(TBaliza& w) const;
  void GetStrSignpost(DString& s);
  void CreaWptDesvio();
};

// The lap of manual and automatic laps: its figures grow with each point
// it takes in, so a live recording keeps the current lap up to date.
class TTramoTrackTerv : public TTramoTrack {
 public:
  TTramoTrackTerv(TTrack& t, int first, int last, int number);
  void Init(int first, int last, int number);
  // Grows the lap from its last point to point i.
  void UpdateLastPoint(int i);
  // What depends only on the lap's two ends.
  void UpdateTotals();
  void Nom__Elemento(DString& out) override;
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int i) override;
};

class TListaTramosVol : public VectorP<TTramoTrack> {
 public:
  TListaTramosVol() : VectorP<TTramoTrack>(4, -4, true) {}
  TTramoTrack& Tramo(int k) { return (*this)[Base() + k]; }
  const TTramoTrack& Tramo(int k) const { return (*this)[Base() + k]; }
  // Index of the first lap holding point i; -1 when none does.
  int TramoPuntoTrack(int i) const;
  // other is always -1.
  bool Busca_Tramo_Temps(const TTempsUTC& t, int& index, int& other) const;
  bool Rew_Previus(TTemps64_UTC& t);
  bool FF_Next(TTemps64_UTC& t);
  int NumeroTermicas() const;
  TDifTemps TiempoTotal_Termica() const;
  TDifTemps TiempoTotal_Termica_Derecha() const;
  TDifTemps TiempoTotal_Termica_Izquierda() const;
  // Time-weighted mean of the thermals' radius (field 204); 0 under 1 s.
  double RadioMedio_Termicas();
  // One waypoint per thermal at its first position, named th1, th2, ...
  // skipping the names list already holds.
  void Calcula_Balizas_Termicas(TBalizas& list) const;
  void Pinta(IDCcoord& dc);
  TDesvio* BuscaDesvioPunto(int i) const;
  bool TieneDesvios() const;
};

// The waypoint at a junction that chooses the way to follow.
class TDesvio : public TRkBaliza {
 public:
  static constexpr TEnumCampo kCampoIzquierda = 4001;
  static constexpr TEnumCampo kCampoDerecha = 4002;

  TTramoTrack* tramo;  // not owned
  TTrack* track;       // not owned

  TDesvio(TTrack* t, TTramoTrack* lap);
  bool esDerecha() const;
  void setDerecha(bool right);
  void Nom__Elemento(DString& out) override;
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) override;
  bool Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr& err) override;
  bool GetIconEx(TParamsGetIcon& p) override;
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int i) override;
};

// While a lap asks its track for the track's own value of a field, the
// track must answer as one without laps of its own.
class TQuita_track_con_tramos_usuario {
 public:
  explicit TQuita_track_con_tramos_usuario(TTrack& t);
  ~TQuita_track_con_tramos_usuario();
  TQuita_track_con_tramos_usuario(const TQuita_track_con_tramos_usuario&) = delete;
  TQuita_track_con_tramos_usuario& operator=(const TQuita_track_con_tramos_usuario&) = delete;

 private:
  TTrack& track_;
  bool antes_;
};
