// Saving, closing and autosave of the document's elements, and its message
// box. The writing itself is TElemsIO's (temporary file, then rename), so a
// failed save leaves every file as it was.
//
// Left out until their subsystems land: the moving objects (no track is a
// live recording, field 356 is not answered), the elevation models and the
// photos (nothing of theirs is modified) and the devices node's scan.

#include <string>

#include "elements/maps/mapa.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/runtime/logfile.h"
#include "model/config/config.h"
#include "model/document/datosvornalis_pc.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/elemsio.h"
#include "model/tree/messagebox.h"
#include "model/tree/valcampo.h"

namespace {

constexpr TEnumCampo kCampoTrackRegistrando = 356;
constexpr int kMB_SinMostrar = 0x40000000;

bool AutoSave() { return !Config || static_cast<bool>(Config->AutoSave); }

// Appends each child of c, in view order, that answers modified.
void AnyadeModificados(TElementoGPS& c, bool all, VectorP<TElementoGPS>& out) {
  for (int i = 0, n = c.Numero(); i < n; ++i)
    if (TElementoGPS* e = c.ElemN(i); e && e->Modificado(all)) out.Anyade(e, -1);
}

// A never-saved element has no file that could have gone.
// An element with unsaved changes stays even when its file is gone:
// closing it would throw the user's edits away; saving writes the file anew.
bool FicheroDesaparecido(const TElementoGPS& e) {
  return !e.SinFichero() && !e.nom.IsEmpty() && !e.Modificado(false) &&
         !TFitxUtils::Verifica_Existencia_Archivo(e.nom);
}

}  // namespace

void TDatos_Vornalis_PC::GetElemParaGuardar(VectorP<TElementoGPS>& out, int flags) {
  const bool all = (flags & 1) != 0;
  AnyadeModificados(balizas, all, out);
  // Live recordings are never saved this way; none exist until the moving
  // objects do.
  AnyadeModificados(tracks, all, out);
  AnyadeModificados(rutas, all, out);
  AnyadeModificados(charts, all, out);
}

void TDatos_Vornalis_PC::Obten_Modificados(VectorP<TElementoGPS>& out, int flags) {
  const bool all = (flags & 1) != 0;
  AnyadeModificados(balizas, all, out);
  tracks.Obten_Modificados(out, all);
  rutas.Obten_Modificados(out, all);
  if (!(flags & 2)) charts.Obten_Modificados(out);
  conjuntos.Obten_Modificados(out);
}

bool TDatos_Vornalis_PC::Guarda_Elementos(VectorP<TElementoGPS>& list, bool each) {
  return ElemsIO.Guarda_Elementos(list, each);
}

bool TDatos_Vornalis_PC::Guarda_Elementos_autoguardar() {
  VectorP<TElementoGPS> lista(8, 8, false);
  GetElemParaGuardar(lista, 2);
  const bool autoSave = AutoSave();
  for (int i = lista.Base() + lista.Numero() - 1; i >= lista.Base(); --i) {
    TElementoGPS& e = lista[i];
    // With autosave off, only what the user made here (flagged to be saved
    // without asking) goes out unasked.
    const bool guarda = autoSave ? e.PuedeAutoGuardar() : e.GuardarSinPreguntar();
    if (!guarda) lista.Elimina(i);
  }
  if (lista.Numero() == 0) return false;
  if (!ElemsIO.Guarda_Elementos_Dir(lista, "/autoSave", 5000)) return false;
  ClearManagerFiles(true);
  for (int i = lista.Base() + lista.Numero() - 1; i >= lista.Base(); --i) {
    const std::string linea = std::string("Autosave: ") + lista[i].nom.c_str();
    LogC(linea.c_str(), eLogBoth);
  }
  return true;
}

void TDatos_Vornalis_PC::ClearManagerFiles(bool b) {
  tracks.ClearManagerFiles(b);
  activities.ClearManagerFiles(b);
  balizas.ClearManagerFiles(b);
  balizasPOIs.ClearManagerFiles(b);
  rutas.ClearManagerFiles(b);
  turutas.ClearManagerFiles(b);
}

void TDatos_Vornalis_PC::Cierra_Elementos_Inexistentes() {
  for (int i = balizas.Base() + balizas.Numero() - 1; i >= balizas.Base(); --i)
    if (FicheroDesaparecido(balizas[i])) balizas.Elimina(i);
  for (int i = tracks.Base() + tracks.Numero() - 1; i >= tracks.Base(); --i)
    if (FicheroDesaparecido(tracks[i])) tracks.Elimina(i);
  for (int i = rutas.Base() + rutas.Numero() - 1; i >= rutas.Base(); --i)
    if (FicheroDesaparecido(rutas[i])) rutas.Elimina(i);
  for (int i = charts.Numero() - 1; i >= 0; --i)
    if (FicheroDesaparecido(charts[i])) charts.Cierra__Chart(charts[i], true);
}

bool TDatos_Vornalis_PC::Guarda_Vuelos_Preguntando_(bool allowNo) {
  VectorP<TElementoGPS> lista(8, 8, false);
  tracks.Obten_Modificados(lista, false);
  return Guarda_Obetos_Preguntando(lista, allowNo);
}

bool TDatos_Vornalis_PC::Guarda_Rutas_Preguntando(bool allowNo) {
  VectorP<TElementoGPS> lista(8, 8, false);
  rutas.Obten_Modificados(lista, true);
  return Guarda_Obetos_Preguntando(lista, allowNo);
}

bool TDatos_Vornalis_PC::Guarda_Mapas_Preguntando(bool allowNo) {
  VectorP<TElementoGPS> lista(8, 8, false);
  charts.Obten_Modificados(lista);
  return Guarda_Obetos_Preguntando(lista, allowNo);
}

bool TDatos_Vornalis_PC::Guarda_Obetos_Preguntando(VectorP<TElementoGPS>& list, bool allowNo) {
  if (list.Numero() > 0) {
    // Elements saved before and flagged for autosave go without asking.
    VectorP<TElementoGPS> listados(8, 8, false);
    for (int i = list.Base(); i < list.Base() + list.Numero(); ++i)
      if (list.Existe(i) && (list[i].SinFichero() || !list[i].GuardarSinPreguntar())) listados.Anyade(&list[i], -1);
    std::vector<bool> marcados(listados.Numero(), true);
    // A dialog nobody can show is no consent: nothing is saved or dropped.
    const int r = callbackGuardarTodo ? callbackGuardarTodo(ctxGuardarTodo, listados, marcados, allowNo)
                                      : TElemsIO::kSinRespuesta;
    if (r != TElemsIO::kIDYES && !(r == TElemsIO::kIDNO && allowNo)) return false;
    for (int k = 0; k < listados.Numero(); ++k)
      if (r == TElemsIO::kIDNO || k >= int(marcados.size()) || !marcados[k]) list.EliminaP(&listados[listados.Base() + k]);
  }
  return Guarda_Elementos(list, true);
}

bool TDatos_Vornalis_PC::Guarda_Mapa_Preguntando(TMapa& map, bool allowNo) {
  return ElemsIO.Guarda_Elemento_Preguntando(map, allowNo);
}

DString TDatos_Vornalis_PC::GetIgnoreFiles() {
  DString out;
  auto anyade = [&out](const TElementoGPS& e) {
    if (!out.IsEmpty()) out << ";";
    out << e.nom.c_str();
  };
  TValCampo v;
  TParamsRetValCampo p;
  if (Retorna_Val_Campo_Global2(kCampoTrackRegistrando, v, p) && v.pointer)
    anyade(*static_cast<TElementoGPS*>(v.pointer));
  VectorP<TElementoGPS> lista(8, 8, false);
  GetElemParaGuardar(lista, 0);
  for (int i = lista.Base(); i < lista.Base() + lista.Numero(); ++i) anyade(lista[i]);
  return out;
}

void TDatos_Vornalis_PC::SetCallbackMessageBox(TCallbackMessageBoxGPS fn, void* ctx) {
  callbackMessageBox = fn;
  ctxMessageBox = fn ? ctx : nullptr;
  ElemsIO.SetCallbackMessageBox(fn, ctxMessageBox);
}

int TDatos_Vornalis_PC::MessageBoxGPS(const char* text, const char* caption, int flags, int extra,
                                      const char* extraText) {
  if (flags & kMB_SinMostrar) return 1;
  if (callbackMessageBox) return callbackMessageBox(ctxMessageBox, text, caption, flags, extra, extraText);
  // Answers 0, no button, when no box can be shown.
  return Application_MessageBox(text, caption, flags);
}

void TDatos_Vornalis_PC::SetCallbackGuardarTodo(TCallbackGuardarTodo fn, void* ctx) {
  callbackGuardarTodo = fn;
  ctxGuardarTodo = fn ? ctx : nullptr;
}
