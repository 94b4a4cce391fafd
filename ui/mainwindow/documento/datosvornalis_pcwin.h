#pragma once
// The desktop program's document, as the main form creates it for its
// controller, and the form's end of the repaint chain:
//
//   document InvalidateAll -> controller InvalidateAll -> controller's hook
//   -> TRepintadoForm::InvalidateAll -> the frame manager -> every frame
//
// Main thread only; nothing here locks.

#include <functional>

#include "controller/core/visor.h"
#include "model/document/datosvornalis_pc.h"
#include "ui/mainwindow/documento/servicioscomandas.h"

class TAForm_VeduzIZU;
struct TTipoInvalidate;

class TDatos_Vornalis_PCwin : public TDatos_Vornalis_PC {
 public:
  // Neither is owned: both outlive the document.
  TDatos_Vornalis_PCwin(TVisor_Vornalis* visor, TAForm_VeduzIZU* form);
  ~TDatos_Vornalis_PCwin() override;

  TVisor_Vornalis* GetVisor() const { return visor_; }
  // What the window title names: the primary map (the last loaded) and the
  // first waypoint file. Installed in the controller while the document
  // lives.
  void PartesTitulo(TVisor_Vornalis::TPartesTitulo& partes);
  TAForm_VeduzIZU* GetForm() const { return form_; }

 private:
  TVisor_Vornalis* visor_;
  TAForm_VeduzIZU* form_;
  TServiciosComandasDocumento serviciosComandas_{*this};
};

// Installs itself as the controller's repaint hook and hands every request
// to the frame manager's repaint, a null request as one with its first
// flag set. Removes the hook when it goes, so a late request does nothing.
class TRepintadoForm {
 public:
  using TGestorFrames = std::function<void(TTipoInvalidate*)>;
  TRepintadoForm(TVisor_Vornalis& visor, TGestorFrames gestor);
  ~TRepintadoForm();
  TRepintadoForm(const TRepintadoForm&) = delete;
  TRepintadoForm& operator=(const TRepintadoForm&) = delete;

  // What window code calls directly, with null for everything.
  void InvalidateAll(TTipoInvalidate* t);
  // The hook the controller calls; ctx is the TRepintadoForm.
  static void EvInvalidateAll(void* ctx, TTipoInvalidate* t);

 private:
  TVisor_Vornalis& visor_;
  TGestorFrames gestor_;
};
