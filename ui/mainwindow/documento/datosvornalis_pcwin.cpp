#include "ui/mainwindow/documento/datosvornalis_pcwin.h"

#include <utility>

#include "controller/core/visor.h"
#include "elements/maps/mapa.h"
#include "foundation/drawing/tipoinvalidate.h"

TDatos_Vornalis_PCwin::TDatos_Vornalis_PCwin(TVisor_Vornalis* visor, TAForm_VeduzIZU* form)
    : TDatos_Vornalis_PC(visor, form), visor_(visor), form_(form) {
  if (visor_)
    visor_->SetHookPartesTitulo(
        [](void* ctx, TVisor_Vornalis::TPartesTitulo& p) { static_cast<TDatos_Vornalis_PCwin*>(ctx)->PartesTitulo(p); },
        this);
}

TDatos_Vornalis_PCwin::~TDatos_Vornalis_PCwin() {
  if (visor_) visor_->SetHookPartesTitulo(nullptr, nullptr);
}

void TDatos_Vornalis_PCwin::PartesTitulo(TVisor_Vornalis::TPartesTitulo& partes) {
  const int n = charts.Numero();
  partes.hayMapa = n > 0;
  if (partes.hayMapa) {
    TMapa& primario = charts[n - 1];
    partes.ficheroMapa = primario.nom.nom_fitx_ext();
    primario.Nom__Elemento(partes.nombreMapa);
    partes.mapaVacio = primario.Es_Vacio();
  }
  if (balizas.Numero() > 0) partes.ficheroBalizas = balizas[0].nom.nom_fitx_ext();
}

TRepintadoForm::TRepintadoForm(TVisor_Vornalis& visor, TGestorFrames gestor)
    : visor_(visor), gestor_(std::move(gestor)) {
  visor_.SetHookInvalidateAll(&TRepintadoForm::EvInvalidateAll, this);
}

TRepintadoForm::~TRepintadoForm() { visor_.SetHookInvalidateAll(nullptr, nullptr); }

void TRepintadoForm::InvalidateAll(TTipoInvalidate* t) {
  if (!gestor_) return;
  if (t) {
    gestor_(t);
    return;
  }
  TTipoInvalidate todo;
  todo.todo = true;
  gestor_(&todo);
}

void TRepintadoForm::EvInvalidateAll(void* ctx, TTipoInvalidate* t) {
  if (ctx) static_cast<TRepintadoForm*>(ctx)->InvalidateAll(t);
}
