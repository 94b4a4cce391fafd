// Element deletion: references cancelled, detached, handed to the garbage,
// views told. Only the main thread deletes.

#include <vector>

#include "controller/core/visor.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/postexecute.h"
#include "foundation/runtime/report.h"
#include "foundation/runtime/thread_qor.h"
#include "foundation/text/dstring.h"
#include "model/commands/multisel/multipleprops.h"
#include "model/tree/datosvornalis.h"
#include "model/tree/elementlock.h"
#include "model/tree/elemsio.h"
#include "model/tree/garbage.h"
#include "model/tree/tipoobjetogps.h"
#include "model/tree/undo.h"

namespace {

// The code of a removal that failed: no parent, and a delayed one.
constexpr int kCodigoSinPadre = 33002;
constexpr int kCodigoBorradoDiferido = 26007;
// Notice of a removed element, and of a removed file.
constexpr int kModifBorrado = 64;
constexpr int kModifArchivo = 0x20000;

bool Dentro(const TElementoGPS* x, TElementoGPS& e) {
  return x && x != &e && (x->EsDescendienteDe(e) || e.Busca_Elemento_GPS(*x));
}

}  // namespace

TVisor_Vornalis_Comun::TCancelaPosts::~TCancelaPosts() {
  CancelPostExecute(TNotifyClosure::Of<&TVisor_Vornalis_Comun::doPost_Elimina_Objeto>(visor));
  CancelPostExecute(TNotifyClosure::Of<&TVisor_Vornalis_Comun::peDeleteElement>(visor));
}

bool TVisor_Vornalis_Comun::Elimina_Objeto(TElementoGPS* e, int /*undoArg*/, bool cerrando) {
  if (!e) return false;
  if (!Verifica_Objeto(e, -1)) return true;
  const bool esArchivo = e->IsFile();
  try {
    DString nombre;
    e->Nom__Elemento(nombre);
    DString linea;
    linea << "---> Elimina Objeto : " << nombre;
    RegistraComun(linea);
  } catch (...) {
  }
  Cancela_Referencias_A(e, true);
  TElementoGPS* padre = e->GetPadre();
  if (!padre || padre == e) {
    Warning_Vornalis(kCodigoSinPadre, "::Elimina_Objeto fails, no parent", 2);
    return false;
  }
  const TServiciosBorrado& s = borrado_;
  const TTipoObjetoGPS tipo = e->Tipo_Obj();
  const bool vistaGuardada = tipo == togMapa && s.guardaVistaPerfil && s.guardaVistaPerfil(s.ctx, *e);
  if (cerrando && tipo == togMapa && s.ignorarMapaRivezoRud) s.ignorarMapaRivezoRud(s.ctx, *e);
  if (cerrando && esArchivo && s.archivoReciente) s.archivoReciente(s.ctx, *e);
  ElemsIO.BorraNewFile_Elem(*e);
  if (s.conjuntoArbolCierra) s.conjuntoArbolCierra(s.ctx, *e);

  TElementoGPS* hijo = padre->CancelVectorQ(*e);
  if (!hijo || !padre->Saca_Hijo(*hijo)) return false;
  PostDeleteElem(hijo);
  {
    // No worker fills or reads the parent while the views refresh.
    TThreadBlockElem bloqueo(*padre, true, "TVisor_Vornalis_Comun::Elimina_Objeto");
    Modificado_Objetos(false, padre, kModifBorrado | (esArchivo ? kModifArchivo : 0));
    if (vistaGuardada && s.restauraVistaPerfil) s.restauraVistaPerfil(s.ctx);
  }
  if (s.refrescaHint) s.refrescaHint(s.ctx);
  return true;
}

bool TVisor_Vornalis_Comun::DeleteElement(TElementoGPS* e, int mode) {
  if (!e) return true;
  // The live-element test is the main thread's: a worker's request is
  // checked when it runs there.
  if (!TThreadQOR::InMainThreadNow()) {
    PostExecuteG(TNotifyClosure::Of<&TVisor_Vornalis_Comun::peDeleteElement>(this), e, 0);
    return false;
  }
  if (!Verifica_Objeto(e, -1)) return true;
  const TServiciosBorrado& s = borrado_;
  if (mode == 1 && s.buscaMapa && s.buscaMapa(s.ctx, e)) {
    Click_Command_Popup_Mapas_Cerrar(e);
    return true;
  }
  if (mode == 1 && s.buscaRelieve && s.buscaRelieve(s.ctx, e)) {
    Click_Command_Popup_Mapa3D_Cerrar(e);
    return true;
  }
  if (mode == 1 && e->Tipo_Obj() == togBalizas && s.esDestinoNavegacion && s.esDestinoNavegacion(s.ctx, *e) &&
      s.cancelaNavegacion)
    s.cancelaNavegacion(s.ctx);
  return s.closeFile ? s.closeFile(s.ctx, *e) : false;
}

void TVisor_Vornalis_Comun::peDeleteElement(void* sender) { DeleteElement(static_cast<TElementoGPS*>(sender), 0); }

bool TVisor_Vornalis_Comun::PostDeleteElem(TElementoGPS* e) {
  if (!e) return false;
  TGarbage_TElementoGPS* g = borrado_.garbage;
  if (!g) {
    if (!garbagePropio_) garbagePropio_ = std::make_unique<TGarbage_TElementoGPS>();
    g = garbagePropio_.get();
  }
  g->Push(*e);
  return true;
}

void TVisor_Vornalis_Comun::Cancela_Referencias_A(TElementoGPS* e, bool /*notify*/) {
  if (!e) return;
  const TServiciosBorrado& s = borrado_;
  TElementoGPS* editando = s.polilineasEditando ? s.polilineasEditando(s.ctx) : nullptr;
  // Any container of the edited set, not only the nearest of e's kind:
  // the set must not outlive its edit.
  const bool pararEdicion = editando && (editando == e || Dentro(editando, *e));
  TElementoGPS* sel = GetSeleccionado();
  if (sel == e || Dentro(sel, *e)) SetSeleccionado(nullptr);
  if (s.cancelaReferencias) s.cancelaReferencias(s.ctx, *e);
  if (pararEdicion && s.anulaPolilineasEditando) s.anulaPolilineasEditando(s.ctx);
}

void TVisor_Vornalis_Comun::Destroying(TElementoGPS* e) {
  if (destroying_) return;
  // The multiple selection goes only with its document, half destroyed by
  // now: the controller lets go of the document before it reads anything.
  if (e && datos_ && e == static_cast<TElementoGPS*>(datos_->Seleccion_Multiple())) SetDatosC(nullptr);
  Cancela_Referencias_A(e, false);
}

void TVisor_Vornalis_Comun::doPost_Elimina_Objeto(void* sender) {
  auto* e = static_cast<TElementoGPS*>(sender);
  if (!TVisor_Vornalis_Comun::Elimina_Objeto(e, 0, false))
    Warning_Vornalis(kCodigoBorradoDiferido,
                     "ERROR: TVisor_Vornalis_Comun::Elimina_Objeto failed, doPost_Elimina_Objeto", 2);
  if (TElementoGPSMultipleProps* b = borrado_.borrando) {
    const int i = b->Busca_Numero(*e);
    if (i >= 0) b->Elimina(i);
  }
}

// ---- Desktop level ----

bool TVisor_Vornalis::Elimina_Lista(const std::vector<TElementoGPS*>& elems) {
  // The group opens at the first step really recorded: a refused element
  // must not make the rest join an unrelated earlier step.
  TUndoEditElementoGPS* undo = GetUndo();
  const int antes = undo ? undo->Numero() : 0;
  bool alguno = false;
  for (TElementoGPS* e : elems) {
    const bool abierto = undo ? undo->Numero() > antes : alguno;
    if (Elimina_Objeto(e, abierto ? 1 : 0, false)) alguno = true;
  }
  return alguno;
}

bool TVisor_Vornalis::Elimina_Objeto(TElementoGPS* e, int undoArg, bool cerrando) {
  if (!e) return false;
  TElementoGPSMultipleProps* multi = GetSeleccionMultiple();
  if (multi && e == multi) {
    std::vector<TElementoGPS*> elems;
    for (int i = multi->Base(); i < multi->Base() + multi->Numero(); ++i)
      if (multi->Existe(i)) elems.push_back(&(*multi)[i]);
    multi->Vacia();
    return Elimina_Lista(elems);
  }
  if (!Verifica_Objeto(e, -1) || e->Blockeado()) return false;
  const TServiciosBorrado& s = ServiciosBorrado();
  // Already on its way out: a second step would bring back two copies.
  if (s.borrando && s.borrando->Busca_Numero(*e) >= 0) return true;
  TUndoEditElementoGPS* undo = undoArg >= 0 ? GetUndo() : nullptr;
  bool empilado = false;
  if (undo)
    empilado = e->IsFile() ? undo->Empila_CloseFile(*e, undoArg > 0) : undo->Empila_Eliminar(*e, undoArg > 0);
  Cancela_Referencias_A(e, true);
  if (s.cancelaTrackEditando && s.cancelaTrackEditando(s.ctx, *e)) {
    if (s.anulaPolilineasEditando) s.anulaPolilineasEditando(s.ctx);
    if (s.actuAlternativasTrackEdit) s.actuAlternativasTrackEdit(s.ctx);
    SetEstado(ewmNormal);
    Modificado_Objetos(false, nullptr, 0);
  }
  bool ok;
  if (s.eliminaPolilinea && s.eliminaPolilinea(s.ctx, *e)) {
    Modificado_Objetos(false, nullptr, 0);
    ok = true;
  } else if (e->Tipo_Obj() == togTramoTrack) {
    Click_Command_Popup_Tramos_Eliminar(e, "");
    Modificado_Objetos(false, nullptr, 0);
    ok = true;
  } else if (e->Tipo_Obj() == togStorage) {
    Click_Command_Popup_Archivo_DisconectDevice(e);
    Modificado_Objetos(false, nullptr, 0);
    ok = true;
  } else {
    ok = Elimina_Objeto_RojoCrash(e, cerrando);
  }
  // A step recorded for an element that stayed would bring back a copy.
  if (!ok && empilado) undo->UndoCancel(*e);
  return ok;
}

bool TVisor_Vornalis::Elimina_Objeto_RojoCrash(TElementoGPS* e, bool cerrando) {
  if (!e) return false;
  const TTipoObjetoGPS tipo = e->Tipo_Obj();
  if (tipo != togBaliza && tipo != togFitxCont) return TVisor_Vornalis_Comun::Elimina_Objeto(e, 0, cerrando);
  const TServiciosBorrado& s = ServiciosBorrado();
  if (!PostExecuteG(TNotifyClosure::Of<&TVisor_Vornalis_Comun::doPost_Elimina_Objeto>(
                        static_cast<TVisor_Vornalis_Comun*>(this)),
                    e, kRetardoBorradoMs))
    // Without a main loop nothing would ever remove it: remove it now.
    return TVisor_Vornalis_Comun::Elimina_Objeto(e, 0, cerrando);
  if (s.borrando) s.borrando->Anyade(*e);
  if (s.efectoBorrado) {
    TStringNomFitx sonido = TStringNomFitx::Ret_Path_Exe();
    sonido += "/symbols/sounds/trash.wav";
    s.efectoBorrado(s.ctx, *e, sonido);
  }
  InvalidateAll(nullptr);
  return true;
}

// ---- The module's questions ----

int TVisor_Vornalis_Comun::MessageBoxGPS(const char* texto, const char* titulo, int estilo, int porDefecto,
                                         const char* textoCheck) {
  TDatos_Vornalis* d = TDatos_Vornalis::Documento();
  return d ? d->MessageBoxGPS(texto, titulo, estilo, porDefecto, textoCheck) : 0;
}

void TVisor_Vornalis_Comun::func_AskPropapagateDelete(TParamsFuncEvent& params) {
  TFuncEvent* ev = params.event;
  if (!ev) return;
  const DString texto = Formato_Un_Texto(IdiomaDefGPS.secMenu[2263].c_str(), ev->text1.c_str());
  constexpr int kSiNoConCheck = 0x10004;
  constexpr int kSi = 6;
  constexpr int kCheckMarcado = 0x10000;
  const int r = MessageBoxGPS(texto.c_str(), "", kSiNoConCheck, -1, IdiomaDefGPS.secMenu[2264].c_str());
  ev->result = (r & ~kCheckMarcado) == kSi ? 1 : 0;
  ev->text2 = (r & kCheckMarcado) ? "1" : "0";
}

void TVisor_Vornalis_Comun::func_ShowMessageBox(TParamsFuncEvent& params) {
  if (TFuncEvent* ev = params.event) MessageBoxGPS(ev->text1.c_str(), ev->text2.c_str(), 0, -1, nullptr);
}
