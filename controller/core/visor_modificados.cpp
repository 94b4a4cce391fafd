// Data changes on their way from the element tree and the commands to the
// views: at once, through the main thread's queue, or a burst folded into
// one delivery.

#include <algorithm>

#include "controller/core/visor.h"
#include "controller/core/visor_arranque.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/drawing/vornalis/idc_vornalis.h"
#include "foundation/runtime/postexecute.h"
#include "foundation/runtime/thread_qor.h"
#include "foundation/runtime/tickcount.h"

void TVisor_Vornalis_Comun::Datos_Modificados(TElementoGPS*, EFlgaDatosModificados) {}

void TVisor_Vornalis_Comun::Post_DatosModificados(TElementoGPS* e, EFlgaDatosModificados flags) {
  const bool agrupado = (flags & eDatosModifLimitado) != 0;
  int demora = 0;
  if (agrupado) {
    const double desde = GetTickCountAdvD() - ultimaEntregaDatosMod_.load();
    demora = std::max(0, kIntervaloAgrupadosMs - static_cast<int>(desde));
  }
  if (!agrupado && TThreadQOR::InMainThreadNow()) {
    Datos_Modificados(e, flags);
    pendienteDatosMod_.store(false);
    return;
  }
  // The test and the claim are one step: two threads cannot both find
  // nothing pending and post a grouped notification each.
  if (agrupado) {
    bool libre = false;
    if (!pendienteDatosMod_.compare_exchange_strong(libre, true)) return;
  } else {
    pendienteDatosMod_.store(true);
  }
  uintptr_t id;
  {
    std::lock_guard<std::mutex> l(postDatosModMutex_);
    id = siguientePostDatosMod_++;
    postDatosMod_[id] = {e, flags};
  }
  const TNotifyClosure f = TNotifyClosure::Of<&TVisor_Vornalis_Comun::onPostDatosModificados2>(this);
  if (!PostExecuteG(f, reinterpret_cast<void*>(id), demora)) {
    // Nothing will deliver it: a flag left set would drop every later
    // grouped notification.
    std::lock_guard<std::mutex> l(postDatosModMutex_);
    postDatosMod_.erase(id);
    pendienteDatosMod_.store(false);
  }
}

void TVisor_Vornalis_Comun::onPostDatosModificados2(void* sender) {
  TDatosModPost d{};
  {
    std::lock_guard<std::mutex> l(postDatosModMutex_);
    auto it = postDatosMod_.find(reinterpret_cast<uintptr_t>(sender));
    if (it == postDatosMod_.end()) return;
    d = it->second;
    postDatosMod_.erase(it);
  }
  Datos_Modificados(d.e, d.flags);
  pendienteDatosMod_.store(false);
  ultimaEntregaDatosMod_.store(GetTickCountAdvD());
}

void TVisor_Vornalis_Comun::CancelaPostDatosModificados() {
  CancelPostExecute(TNotifyClosure::Of<&TVisor_Vornalis_Comun::onPostDatosModificados2>(this));
  std::lock_guard<std::mutex> l(postDatosModMutex_);
  postDatosMod_.clear();
  pendienteDatosMod_.store(false);
}

void TVisor_Vornalis_Comun::Modificado_Objetos(bool zoom, TElementoGPS* e, int flags) {
  TRectCoord r;
  Incre_Extremos(r);
  Modificado_Objetos(r, zoom, e, flags);
}

void TVisor_Vornalis_Comun::Modificado_Objetos(const TRectCoord& rect, bool zoom, TElementoGPS* e, int flags) {
  if (guardandoAntesDeBorrar_) return;
  IDC_Vornalis* vista = Vista2D();
  TPuntoCoord centro;
  float escala = 0.0f;
  const bool leido = vista && vista->Get_Centro_y_Escala(centro, escala);
  if (Visor2DVacio() || !leido) zoom = true;
  repintarVista = true;
  redibujarVistaGeneral = true;
  SetTitulo();
  Invalidate(nullptr);
  const auto f = static_cast<EFlgaDatosModificados>(flags);
  if ((flags & eDatosModifGuardaWorkspace) && Servicios_Visor().guardaDefaultCjt) Servicios_Visor().guardaDefaultCjt(false);
  // A view that shows maps keeps its place when the change is not to be
  // zoomed to or lies on the screen.
  if (!Visor2DVacio() && vista && (!zoom || (rect.lleno && vista->Rect_Visible(rect)))) {
    Datos_Modificados(e, f);
    return;
  }
  Datos_Modificados(e, f);
  if (!vista) return;
  if (zoom) {
    if (rect.lleno) vista->Set_Rect_Vista(rect, true);
  } else if (escala > 1e-8f) {
    vista->Posiciona_Centro_y_Escala(centro, escala);
  }
}

// ---- Desktop controller ----

void TVisor_Vornalis::Datos_Modificados(TElementoGPS* e, EFlgaDatosModificados flags) {
  // An element destroyed since the notification left goes as none.
  if (e && !Verifica_Objeto(e, -1)) e = nullptr;
  if (hooksForm_.evDatosModificados) hooksForm_.evDatosModificados(hooksForm_.owner, e, flags);
}
