#include "devices/livegps/flota/controlflota.h"

#include <cstdio>
#include <cstring>

#include "elements/tracks/trackrutabase.h"
#include "elements/waypoints/baliza.h"
#include "foundation/coords/rectcoord.h"

TControlFlota::TControlFlota(TViewerController* controller, TDatos_Vornalis* document, TElementoGPS* parent,
                             TAudio* audio)
    : TElementoGPS(togControlFlota, parent), controller_(controller), document_(document), audio_(audio) {}

TControlFlota::~TControlFlota() = default;

int TControlFlota::Anyade(TDatosMovilRivezoRud* m) {
  std::lock_guard<std::recursive_mutex> g(lock_);
  m->SetPadre(this);
  const int i = moviles.Anyade(m, -1);
  if (!seleccionado_) seleccionado_ = m;
  return i;
}

int TControlFlota::Localiza_Movil_ID(const char* id) const {
  std::lock_guard<std::recursive_mutex> g(lock_);
  if (!id) return -1;
  for (int i = moviles.Base(); i < moviles.Base() + moviles.Numero(); ++i)
    if (std::strcmp(moviles[i].id.c_str(), id) == 0) return i;
  return -1;
}

TDatosMovilRivezoRud* TControlFlota::MovilSeleccionado(bool activo) const {
  if (activo && seleccionado_ && !seleccionado_->EsActivo()) return nullptr;
  return seleccionado_;
}

void TControlFlota::Cambia_Seleccionado(TDatosMovilRivezoRud* m) {
  std::lock_guard<std::recursive_mutex> g(lock_);
  if (!m || moviles.Busca_Numero(m) >= moviles.Base()) seleccionado_ = m;
}

bool TControlFlota::Ultimo(TPuntoCoord& out) const { return seleccionado_ && seleccionado_->Ultimo(out); }

bool TControlFlota::Incre_Extremos(TRectCoord& r) {
  std::lock_guard<std::recursive_mutex> g(lock_);
  bool any = false;
  for (int i = moviles.Base(); i < moviles.Base() + moviles.Numero(); ++i) {
    TPuntoCoord p;
    if (!moviles[i].Ultimo(p)) continue;
    r.Incrementa(p);
    any = true;
  }
  return any;
}

bool TControlFlota::Busca_Elemento_GPS(const TElementoGPS& e) const {
  std::lock_guard<std::recursive_mutex> g(lock_);
  for (int i = moviles.Base(); i < moviles.Base() + moviles.Numero(); ++i)
    if (&moviles[i] == &e) return true;
  return false;
}

bool TControlFlota::EsActivo(int n) const { return n >= 0 && n < kNumLinks && links_[n]; }

bool TControlFlota::EsActivo() const {
  for (bool l : links_)
    if (l) return true;
  std::lock_guard<std::recursive_mutex> g(lock_);
  for (int i = moviles.Base(); i < moviles.Base() + moviles.Numero(); ++i)
    if (moviles[i].EsActivo()) return true;
  return false;
}

bool TControlFlota::Activate(int port, TEventoGPSb*, TTrack* track) {
  // No receiver can be reached on this system.
  if (port >= 0) return false;
  if (seleccionado_) {
    seleccionado_->Configura_Vuelo_Moving_Map(track);
    seleccionado_->activo = true;
  }
  return true;
}

void TControlFlota::Desactivate(int port) {
  if (port >= 0 && port < kNumLinks) links_[port] = false;
  if (port < 0 && seleccionado_) seleccionado_->activo = false;
}

void TControlFlota::Cierra_Puerto(int port, bool) {
  if (port < 0) {
    for (bool& l : links_) l = false;
  } else if (port < kNumLinks) {
    links_[port] = false;
  }
}

TDatosMovilRivezoRud* TControlFlota::Ini_Simulador_n(TTrackRutaBase* e, bool select) {
  std::lock_guard<std::recursive_mutex> g(lock_);
  TDatosMovilRivezoRud* m = nullptr;
  for (int i = moviles.Base(); i < moviles.Base() + moviles.Numero() && !m; ++i)
    if (moviles[i].GetAnimationTrack() == e) m = &moviles[i];
  if (!m) {
    m = new TDatosMovilRivezoRudPlayTrack(this, e);
    if (e) m->nom = e->nom;
    Anyade(m);
  }
  m->activo = true;
  if (select) seleccionado_ = m;
  return m;
}

TDatosMovilRivezoRud* TControlFlota::Ini_Simulador_1(TTrackRutaBase* e) {
  std::lock_guard<std::recursive_mutex> g(lock_);
  // One replay at a time: a replaying mobile of another element is reused.
  for (int i = moviles.Base(); i < moviles.Base() + moviles.Numero(); ++i) {
    auto* play = dynamic_cast<TDatosMovilRivezoRudPlayTrack*>(&moviles[i]);
    if (!play) continue;
    play->SetAnimationTrack(e);
    if (e) play->nom = e->nom;
    play->activo = true;
    seleccionado_ = play;
    return play;
  }
  return Ini_Simulador_n(e, true);
}

void TControlFlota::Fin_Simulador() {
  std::lock_guard<std::recursive_mutex> g(lock_);
  bool selectedStopped = false;
  for (int i = moviles.Base(); i < moviles.Base() + moviles.Numero(); ++i) {
    // A replay whose element is gone stops too.
    if (!dynamic_cast<TDatosMovilRivezoRudPlayTrack*>(&moviles[i])) continue;
    moviles[i].activo = false;
    if (&moviles[i] == seleccionado_) selectedStopped = true;
  }
  if (!selectedStopped) return;
  seleccionado_ = nullptr;
  for (int i = moviles.Base(); i < moviles.Base() + moviles.Numero() && !seleccionado_; ++i)
    if (!dynamic_cast<TDatosMovilRivezoRudPlayTrack*>(&moviles[i])) seleccionado_ = &moviles[i];
}

bool TControlFlota::Ini_Navegacion(TTrackRutaBase&, int, bool) {
  if (!seleccionado_) return false;
  seleccionado_->navegando = true;
  return true;
}

TBaliza* TControlFlota::Busca_Proximidad() { return nullptr; }

bool TControlFlota::MensajeVornalisAPI_F(const char* msg, DString& answer) {
  std::lock_guard<std::recursive_mutex> g(lock_);
  const char* m = msg ? msg : "";
  if (std::strcmp(m, "2") == 0) {
    answer.Dsprintf("%d", moviles.Numero());
    return true;
  }
  if (std::strcmp(m, "8") == 0) {
    answer.Dsprintf("%d", EsActivo() ? 1 : 0);
    return true;
  }
  if (m[0] == '3' && m[1] == ',') {
    char* end = nullptr;
    const long i = std::strtol(m + 2, &end, 10);
    if (end == m + 2 || *end != 0 || i < 0 || i >= moviles.Numero()) {
      answer = "Error:No existe el movil";
      return true;
    }
    const TDatosMovilRivezoRud& mv = moviles[moviles.Base() + int(i)];
    TPuntoCoord p;
    mv.Ultimo(p);
    answer.Dsprintf("%.8f,%.8f,%.1f,%s,%s", p.Get_x(), p.Get_y(), double(p.GetAltura()), mv.id.c_str(),
                    mv.texto2.c_str());
    return true;
  }
  answer = "Error: command unknown:";
  answer << m;
  return false;
}

bool TControlFlota::Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) {
  if (seleccionado_ && seleccionado_->Retorna_Val_Campo_Global2(f, v, p)) return true;
  return TElementoGPS::Retorna_Val_Campo_Global2(f, v, p);
}

void TControlFlota::Pinta(IDCcoord&) {}
