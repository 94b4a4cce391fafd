#include "model/tree/undo.h"

#include <memory>

#include "foundation/bitmaps/colour.h"
#include "foundation/bitmaps/dib.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/locks.h"
#include "foundation/runtime/tickcount.h"
#include "foundation/text/stringerr.h"
#include "model/tree/datosvornalis.h"
#include "model/tree/elementogps.h"

namespace {

// One flag per operation for every stack: they guard against re-entry from
// the element operations the stack calls, not against threads.
bool enEmpila = false;
bool enEmpilaPropiedad = false;
bool enEmpilaUndoV = false;
bool enUndoCancel = false;
bool enUndo = false;

TUndoEditElementoGPS::TCommandImageFn commandImage = nullptr;

bool TipoRegistrable(TTipoObjetoGPS k) {
  switch (k) {
    case togTrack:
    case togRuta:
    case togBaliza:
    case togBalizas:
    case togPolilinea:
    case togPuntVol:
    case togFoto:
    case togFitxCont:
      return true;
    default:
      return false;
  }
}

int64_t MemoriaTexto(const DString& s) { return s.memsize(); }

}  // namespace

// ---- Self-undoing records ----

bool TUndoVirtual::Undo() { return false; }
int64_t TUndoVirtual::MemoriaUsada() const { return 0; }

TRasterUndo::~TRasterUndo() { delete[] buffer; }

bool TRasterUndo::Undo() { return false; }

void TRasterUndo::AddPoint(int x, int y, int valor) {
  if (!buffer) {
    if (ancho <= 0 || alto <= 0) return;
    x0 = 0;
    y0 = 0;
    anchoBuf = ancho;
    altoBuf = alto;
    const int64_t n = int64_t(anchoBuf) * altoBuf;
    buffer = new int32_t[n];
    for (int64_t i = 0; i < n; ++i) buffer[i] = valorVacio;
  }
  // A cell outside the buffer would be written past its end.
  if (x < 0 || y < 0 || x >= anchoBuf || y >= altoBuf) return;
  int32_t& cell = buffer[int64_t(y) * anchoBuf + x];
  if (cell == valorVacio) cell = valor;
}

int64_t TRasterUndo::MemoriaUsada() const {
  return buffer ? int64_t(anchoBuf) * altoBuf * int64_t(sizeof(int32_t)) : 0;
}

TRasterUndo* TRasterUndoGroup::Busca(const TElementoGPS& e) {
  for (int i = 0; i < registros.Numero(); ++i)
    if (registros[i].elem == &e) return &registros[i];
  return nullptr;
}

int TRasterUndoGroup::Anyade(TRasterUndo& registro) { return registros.Anyade(&registro, -1); }

bool TRasterUndoGroup::Undo() {
  bool any = false;
  for (int i = 0; i < registros.Numero(); ++i)
    if (registros[i].Undo()) any = true;
  return any;
}

int64_t TRasterUndoGroup::MemoriaUsada() const {
  int64_t n = 0;
  for (int i = 0; i < registros.Numero(); ++i) n += int64_t(sizeof(TRasterUndo)) + registros[i].MemoriaUsada();
  return n;
}

// ---- Entries ----

TUnUndoEditElementoGPS::~TUnUndoEditElementoGPS() {
  if (copia) {
    copia->SetPadre(nullptr);
    delete copia;
  }
  delete undoV;
}

int64_t TUnUndoEditElementoGPS::MemoriaUsada() const {
  int64_t n = sizeof(*this) + MemoriaTexto(valor.text) + MemoriaTexto(valor.extraText1) +
              MemoriaTexto(valor.extraText2) + MemoriaTexto(valor.extraText3);
  // A copy is a whole element: its object plus what it reports holding.
  if (copia) n += int64_t(sizeof(TElementoGPS)) + MemoriaTexto(copia->nom) + copia->MemoriaUsada();
  if (undoV) n += undoV->MemoriaUsada();
  return n;
}

// ---- The stack ----

TUndoEditElementoGPS::TUndoEditElementoGPS(TUndoEditElementoGPS* owner) : pilaUndo(owner) {
  if (!owner) pilaRedo = new TUndoEditElementoGPS(this);
}

TUndoEditElementoGPS::~TUndoEditElementoGPS() {
  delete icono;
  delete iconoRojo;
  delete pilaRedo;
  pila.Vacia();
}

void TUndoEditElementoGPS::SetCommandImageHook(TCommandImageFn fn) { commandImage = fn; }
TUndoEditElementoGPS::TCommandImageFn TUndoEditElementoGPS::GetCommandImageHook() { return commandImage; }

void TUndoEditElementoGPS::SetVisor(TUndoVisor* v) {
  visor = v;
  if (pilaRedo) pilaRedo->SetVisor(v);
}

bool TUndoEditElementoGPS::Vivo(const TElementoGPS* e) const {
  return e && visor && visor->Verifica_Objeto(e, -1);
}

void TUndoEditElementoGPS::VaciaRedoSi(int noVaciarRedo) {
  if (pilaRedo && noVaciarRedo == 0) pilaRedo->Vacia();
}

TElementoGPS* TUndoEditElementoGPS::GetElemToUndo(TElementoGPS& elem, int& nSelec) {
  TElementoGPS* rec = &elem;
  if (visor) {
    if (TElementoGPS* edit = visor->GetTrackEdit(elem)) rec = edit;
    if (nSelec == -2) nSelec = visor->GetSubNObjetoSeleccionado();
  } else if (nSelec == -2) {
    nSelec = -1;
  }
  return rec;
}

bool TUndoEditElementoGPS::Empila(TElementoGPS& elem, EUndoAccion accion, bool agrupado, int nSelec,
                                  int noVaciarRedo) {
  if (enEmpila) return false;
  TNoReentrar guard(enEmpila);
  if (accion != euaEliminar && accion != euaNuevo && accion != euaModif && accion != euaCloseFile) return false;
  TElementoGPS* rec = GetElemToUndo(elem, nSelec);
  if (deshaciendo) return false;
  if (!TipoRegistrable(rec->Tipo_Obj())) return false;
  TElementoGPS* padre = rec->GetPadre();
  if (!padre) return false;

  auto e = std::make_unique<TUnUndoEditElementoGPS>();
  e->padre = padre;
  e->accion = accion;
  e->agrupado = agrupado;
  e->ticks = GetTickCountAdv();
  if (accion == euaEliminar || accion == euaCloseFile)
    e->posicion = padre->Indice_Subobjeto(rec);
  else
    e->elem = rec;

  bool hecho = false;
  if (accion == euaCloseFile) {
    e->valor.text = rec->nom;
    hecho = true;
  } else {
    e->copia = TDatos_Vornalis::CreaElementoGPS(rec->Tipo_Obj(), padre);
    if (e->copia) {
      TElementoGPS::TParamsClonate p(e->copia->Tipo_Obj(), e->copia);
      p.recalcular = false;
      hecho = rec->Clonate(p);
    }
  }
  if (accion != euaEliminar || &elem != rec) {
    e->elemSelec = &elem;
    e->nSelec = nSelec;
  }
  if (!hecho) return false;
  pila.Anyade(e.release(), -1);
  VaciaRedoSi(noVaciarRedo);
  return true;
}

void TUndoEditElementoGPS::Empila_Propiedad(TElementoGPS& elem, TEnumCampo campo, int noVaciarRedo) {
  if (enEmpilaPropiedad) return;
  TNoReentrar guard(enEmpilaPropiedad);
  int nSelec = -2;
  TElementoGPS* rec = GetElemToUndo(elem, nSelec);
  auto e = std::make_unique<TUnUndoEditElementoGPS>();
  e->accion = euaPropiedad;
  e->elem = rec;
  e->campo = campo;
  rec->Retorna_Val_Campo_Global1(campo, e->valor, true, false);
  e->elemSelec = &elem;
  e->nSelec = -1;
  e->ticks = GetTickCountAdv();
  pila.Anyade(e.release(), -1);
  VaciaRedoSi(noVaciarRedo);
}

bool TUndoEditElementoGPS::Empila_UndoV(TUndoVirtual* registro) {
  // The stack owns the record from the call on: a refused one is freed here,
  // since the caller has handed it over.
  if (enEmpilaUndoV || !registro) {
    delete registro;
    return false;
  }
  TNoReentrar guard(enEmpilaUndoV);
  auto* e = new TUnUndoEditElementoGPS;
  e->accion = euaUndoV;
  e->undoV = registro;
  e->ticks = GetTickCountAdv();
  pila.Anyade(e, -1);
  while (pila.Numero() > kMaxEntradasUndoV) pila.Elimina(0);
  return true;
}

bool TUndoEditElementoGPS::UndoCancel(TElementoGPS&) {
  if (enUndoCancel || pila.Numero() == 0) return false;
  TNoReentrar guard(enUndoCancel);
  pila.Elimina(pila.Numero() - 1);
  return true;
}

// The reverse of e on target, taken before e is applied. Only a live element
// is looked at: one deleted since the entry was made is freed memory.
void TUndoEditElementoGPS::EmpilaRedo(TUnUndoEditElementoGPS& e, TUndoEditElementoGPS& target, bool agrupado) {
  switch (e.accion) {
    case euaPropiedad:
      if (Vivo(e.elem)) target.Empila_Propiedad(*e.elem, e.campo, 1);
      break;
    case euaModif:
    case euaUndoV:
    case euaCloseFile:
      // Kinds 4 and 5 name no live element: they cannot be redone.
      if (Vivo(e.elem)) target.Empila(*e.elem, e.accion, agrupado, -2, 1);
      break;
    default:
      break;
  }
}

bool TUndoEditElementoGPS::Aplica(TUnUndoEditElementoGPS& e) {
  bool ok = false;
  switch (e.accion) {
    case euaEliminar: {
      ok = Vivo(e.padre) && e.copia;
      if (!ok) break;
      TParamsInsertaHijo p;
      p.posicion = e.posicion;
      // Set as reported: undo shows no error message.
      TStringErr_i err;
      bool hecho = false;
      TDatos_Vornalis* doc = TDatos_Vornalis::Documento();
      if (e.copia->Tipo_Obj() == togTrack && doc) hecho = doc->Anyade_Objeto(*e.copia, err);
      if (!hecho) hecho = e.padre->Inserta_Hijo(*e.copia, p, err);
      ok = hecho;
      if (!ok) break;
      TElementoGPS* copia = e.copia;
      e.copia = nullptr;  // the tree owns it now
      copia->RecalculateTodo();
      if (!e.elemSelec) {
        e.elemSelec = copia;
        e.nSelec = -1;
      }
      if (pilaRedo) pilaRedo->Empila_Nuevo(*copia, false);
      break;
    }
    case euaNuevo: {
      ok = Vivo(e.elem);
      if (!ok) break;
      if (e.elemSelec == e.elem) e.elemSelec = nullptr;
      if (pilaRedo && e.copia) {
        // The copy is not among the parent's children: give the redo entry
        // the element's own place, so redoing puts it back where it was.
        const int pos = e.padre ? e.padre->Indice_Subobjeto(e.elem) : -1;
        if (pilaRedo->Empila_Eliminar(*e.copia, false)) {
          TUnUndoEditElementoGPS& r = pilaRedo->pila[pilaRedo->pila.Numero() - 1];
          if (pos >= 0) r.posicion = pos;
        }
      }
      visor->Elimina_Objeto(e.elem, -1, false);
      e.elem = nullptr;
      if (e.copia) {
        e.copia->SetPadre(nullptr);
        delete e.copia;
        e.copia = nullptr;
      }
      ok = true;
      break;
    }
    case euaModif: {
      ok = Vivo(e.elem) && e.copia;
      if (!ok) break;
      TElementoGPS::TParamsClonate p(e.copia->Tipo_Obj(), e.elem);
      p.recalcular = true;
      ok = e.copia->Clonate(p);
      break;
    }
    case euaPropiedad: {
      ok = Vivo(e.elem);
      if (!ok) break;
      TStringErr_i err;  // dropped
      TValCampo v = e.valor;
      ok = e.elem->Modifica_Campo_Global2(e.campo, v, err);
      break;
    }
    case euaUndoV:
      ok = e.undoV && e.undoV->Undo();
      break;
    case euaCloseFile:
      ok = visor && visor->Abre_Archivo(TStringNomFitx(e.valor.text), nullptr, nullptr, 0, -1) != nullptr;
      break;
    default:
      break;
  }
  return ok;
}

bool TUndoEditElementoGPS::Undo() {
  if (enUndo) return false;
  TNoReentrar guard(enUndo);
  deshaciendo = true;
  TUndoEditElementoGPS* otra = pilaRedo ? pilaRedo : pilaUndo;
  for (int i = 1;; ++i) {
    const int n = pila.Numero();
    if (n == 0) {
      deshaciendo = false;
      return false;
    }
    TUnUndoEditElementoGPS& e = pila[n - 1];
    if (otra) EmpilaRedo(e, *otra, i > 1);
    const bool ok = Aplica(e);
    const bool sigue = e.agrupado && n > 1;
    if (!sigue && Vivo(e.elemSelec)) visor->SetObjetoSeleccionado(e.elemSelec, e.nSelec, true);
    pila.EliminaP(&e);
    if (!sigue) {
      deshaciendo = false;
      return ok;
    }
  }
}

int64_t TUndoEditElementoGPS::MemoriaUsada() const {
  int64_t n = 0;
  for (int i = 0; i < pila.Numero(); ++i) n += pila[i].MemoriaUsada();
  if (pilaRedo) n += pilaRedo->MemoriaUsada();
  return n;
}

DString TUndoEditElementoGPS::GetHint(bool redo) {
  const bool deRedo = redo && pilaRedo;
  TUndoEditElementoGPS& src = deRedo ? *pilaRedo : *this;
  DString text = IdiomaDefGPS.secVeduzIZU[deRedo ? 202 : 120];
  if (src.pila.Numero() > 0) {
    TUnUndoEditElementoGPS& top = src.pila[src.pila.Numero() - 1];
    DString desc;
    if (top.copia)
      top.copia->Nom__Elemento(desc);
    else if (src.Vivo(top.elem))
      top.elem->Nom__Elemento(desc);
    text << " " << desc;
  }
  return text;
}

TDibIG* TUndoEditElementoGPS::GetBotIcon(bool redo) {
  if (redo && pilaRedo) return pilaRedo->GetBotIcon(true);
  if (!icono) {
    if (!commandImage) return nullptr;
    auto img = std::make_unique<TDibIG>();
    if (!commandImage(redo ? kComandaRedo : kComandaUndo, *img)) return nullptr;
    icono = img.release();
    iconoRojo = new TDibIG;
    iconoRojo->Asigna(*icono, false);
    iconoRojo->ForAllPixels(funcRojea);
  }
  // Reddened for a while after a change, so the user sees that it can be
  // undone; the toolbar puts the plain picture back once that time is over.
  return !redo && IsRecent() ? iconoRojo : icono;
}

uint32_t TUndoEditElementoGPS::TempsUltimoPush() const {
  return pila.Numero() > 0 ? pila[pila.Numero() - 1].ticks : 0;
}

bool TUndoEditElementoGPS::IsRecent() const {
  const uint32_t t = TempsUltimoPush();
  return t >= 1 && uint32_t(GetTickCountAdv() - t) < uint32_t(kTempsIconUndoStrong) * 1000u;
}

void funcRojea(TColorIG& c) {
  uint32_t b = (c.valor >> 16) & 0xFFu;
  b = b + 128 > 255 ? 255 : b + 128;
  c.valor = (c.valor & ~(0xFFu << 16)) | (b << 16);
}
