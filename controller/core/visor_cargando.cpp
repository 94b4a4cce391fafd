// The placeholder shown while an element's children are fetched.

#include "controller/core/elementogpsloading.h"

#include "foundation/coords/configcoords.h"
#include "foundation/drawing/idc.h"
#include "foundation/runtime/thread_qor.h"
#include "foundation/text/vectors.h"
#include "model/commands/procesos/procesoslentos.h"
#include "model/tree/elementlock.h"
#include "model/tree/obtenhijosparams.h"

TElementoGPSLoading::TElementoGPSLoading(TElementoGPS* element, TElementoGPS* parent)
    : TElementoGPSLoadingBase(parent) {
  bloqueo_ = std::make_unique<TThreadBlockElem>(element, false, "TElementoGPSLoading");
  elem_ = element;
  DString nombre;
  if (elem_) elem_->SetLoadingNom(nombre);
  nom = nombre;
  // The done flag is clear before the worker starts: a quick fetch must
  // not be forgotten.
  worker_ = std::make_unique<TProcesosLentosCB>(&TElementoGPSLoading::Obten_Hijos, this);
  worker_->MonitorExterno = &monitor_;
  if (elem_) worker_->Start();
}

TElementoGPSLoading::~TElementoGPSLoading() {
  worker_.reset();
  bloqueo_.reset();
}

bool TElementoGPSLoading::Obten_Hijos(void* datos, TStringErr& /*err*/, TMonitorProc* monitor) {
  auto* self = static_cast<TElementoGPSLoading*>(datos);
  TThreadQOR::SetPriority_s(TThreadQOR::etpBelowNormal);
  VectorP<TElementoGPS> hijos(10, -1000, false);
  TObtenHijosParams q;
  q.modo = 1;
  q.monitor = monitor;
  self->elem_->ObtenHijos_Adv(hijos, &q);
  self->hecho_.store(true, std::memory_order_release);
  return true;
}

DString TElementoGPSLoading::TextoProgreso() const {
  DString texto = monitor_.Texto_Proceso(true, 1);
  if (texto.IsEmpty()) texto = Texto_Idioma("Menu", 784, "Loading...");
  const int porcentaje = static_cast<int>(monitor_.Porcentaje());
  if (porcentaje > 0) texto << " " << porcentaje << "%";
  return texto;
}

bool TElementoGPSLoading::Retorna_Descripcion_Listas(DString& out, bool /*flag*/) {
  out = monitor_.Texto_Proceso(true, 1);
  return true;
}

bool TElementoGPSLoading::Pinta_TreeItem(IDC& dc, TDatosPintaElem& d) {
  const DString texto = TextoProgreso();
  dc.DrawTextA(texto, d.rect, 32);
  return true;
}
