#pragma once
// TControlFlota: the moving objects of the moving map (element kind 30):
// the own GPS, friends and replays of recorded tracks and routes, one of
// them selected. The document embeds one.
//
// This is the part the document's operations use: the list of mobiles,
// the selection, the replaying mobiles of playback, the text commands of
// the external interface about mobiles, and the moving map's on and off.
// There is no live GPS link on this system yet: a port is never running,
// and the moving map runs on the replaying mobiles only.
//
// Main thread, except Ultimo and the mobiles' positions (their own lock)
// and MensajeVornalisAPI_F, which reads under the list's lock.

#include <mutex>

#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"
#include "model/tree/elementogps.h"
#include "devices/movingmap/movil/movil.h"

class IDCcoord;
class TAudio;
class TBaliza;
class TDatos_Vornalis;
class TEventoGPSb;
class TTrack;
class TTrackRutaBase;
class TViewerController;

class TControlFlota : public TElementoGPS {
 public:
  // Links: 0 the moving map's GPS, 1 a second GPS, 2 the friends link.
  static constexpr int kNumLinks = 3;

  TControlFlota(TViewerController* controller, TDatos_Vornalis* document, TElementoGPS* parent, TAudio* audio);
  ~TControlFlota() override;
  TControlFlota(const TControlFlota&) = delete;
  TControlFlota& operator=(const TControlFlota&) = delete;

  // ---- The mobiles ----
  // Owned; replaying mobiles among them.
  VectorP<TDatosMovilRivezoRud> moviles{4, 4, true};
  int Numero() const override { return moviles.Numero(); }
  // Takes m; the first one becomes the selected one.
  int Anyade(TDatosMovilRivezoRud* m);
  // The position of the mobile with that identifier, or -1.
  int Localiza_Movil_ID(const char* id) const;
  // The selected mobile; with `activo`, only when it is active.
  TDatosMovilRivezoRud* MovilSeleccionado(bool activo = false) const;
  void Cambia_Seleccionado(TDatosMovilRivezoRud* m);
  // The last position of the selected mobile; false when none.
  bool Ultimo(TPuntoCoord& out) const;
  // Widened by the positions of the mobiles that have one.
  bool Incre_Extremos(TRectCoord& r) override;
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;

  // ---- Links and the moving map ----
  // Link n runs (0, 1 or 2).
  bool EsActivo(int n) const;
  // A link runs or a mobile is active.
  bool EsActivo() const;
  bool EsActivoPos() const { return EsActivo(); }
  // Active on a real port.
  bool EsActivoNoSim() const { return EsActivo(0) || EsActivo(1); }
  bool EsActivoTolbrin() const { return EsActivo(2); }
  // Starts the moving map on a port (-1: none) recording into track. A
  // port cannot be opened here: false for port 0 or above.
  bool Activate(int port, TEventoGPSb* sink, TTrack* track);
  void Desactivate(int port);
  // Port -1: all.
  void Cierra_Puerto(int port, bool wait);
  bool PermitidoPlay() const { return true; }
  int GetTriplogStatus() const { return 0; }

  // ---- Replays ----
  // The replaying mobile for e, made or reused, selected.
  TDatosMovilRivezoRud* Ini_Simulador_1(TTrackRutaBase* e);
  // One more replaying mobile for e (reused when one replays it already);
  // selected when asked.
  TDatosMovilRivezoRud* Ini_Simulador_n(TTrackRutaBase* e, bool select);
  // Every replaying mobile stops; another mobile is selected when the
  // selected one was among them.
  void Fin_Simulador();
  // The replaying mobile that runs beside the own GPS; null.
  TDatosMovilRivezoRud* MovilVirtualPartner() const { return nullptr; }
  // Navigation of the selected mobile along e from point i.
  bool Ini_Navegacion(TTrackRutaBase& e, int i, bool reverse);
  // The route waypoint the selected mobile heads for when it is within its
  // radius; null otherwise.
  TBaliza* Busca_Proximidad();

  // ---- The external interface ----
  // "2", "3,<index>" and "8"; anything else "Error: command unknown:" and
  // the message.
  bool MensajeVornalisAPI_F(const char* msg, DString& answer);

  // Field 99 and the like are answered by the selected mobile.
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) override;
  // The mobiles are drawn by the moving map; nothing here yet.
  void Pinta(IDCcoord& dc);

  TDatos_Vornalis* Documento() const { return document_; }

 private:
  TViewerController* controller_;
  TDatos_Vornalis* document_;
  TAudio* audio_;
  TDatosMovilRivezoRud* seleccionado_ = nullptr;
  bool links_[kNumLinks] = {false, false, false};
  mutable std::recursive_mutex lock_;  // the list, for the connection threads
};
