// Opening and saving elements for the user (the CSV export is in
// elemsio_csv.cpp).

#include "model/tree/elemsio.h"

#include <memory>

#include "foundation/coords/proyeccion.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/files/iterador_fitx.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/locks.h"
#include "foundation/runtime/monitor.h"
#include "foundation/system/temporales.h"
#include "foundation/text/stringerr.h"
#include "model/config/config.h"
#include "model/fields/campos.h"
#include "model/tree/elementogps.h"
#include "model/tree/messagebox.h"

TElemsIO ElemsIO;

namespace {

const TServiciosElemsIO* g_servicios = nullptr;

const char* Titulo() { return IdiomaDefGPS.secVeduzIZU[1].c_str(); }


bool EsIStream(const TStringNomFitx& name) { return name.StartsWith("ISTREAM:"); }

// The program's temporary folder (the data folder's "temp").
bool EnCarpetaTemporal(const TStringNomFitx& name) {
  const TStringNomFitx temp(TStringNomFitx::Ret_Path_Temp());
  int len = 0;
  return !temp.IsEmpty() && temp.Es_Archivo_Hijo(name, len);
}

// Dropped data and temporary files have no place of their own: the element
// is marked new and modified, without folder, so that a save asks where.
void DespuesDeLeer(TElementoGPS& e) {
  if (!EsIStream(e.nom) && !EnCarpetaTemporal(e.nom)) return;
  e.SetSinFichero(true);
  e.SetBitModificado(true);
  const DString nombre(e.nom.nom_fitx_ext());
  e.nom = nombre;
}

// The copy of a file name in the folder of new files; false without the
// settings, which know that folder.
bool EnNuevos(const char* fileName, TStringNomFitx& out) {
  if (!Config || !fileName || !*fileName) return false;
  out = fileName;
  Config->SetToDirNewFilesOGC(out);
  return true;
}

// Drops the copy of an unsaved element kept in the folder of new files.
void BorraCopiaEnNuevos(const TStringNomFitx& name) {
  TStringNomFitx copia;
  TStringErr_i ignored;
  if (EnNuevos(name.nom_fitx_ext(), copia) && TFitxUtils::Verifica_Existencia_Archivo(copia))
    TFitxUtils::Delete_File(copia, &ignored);
}

// The file name of an address, without query or fragment, for the
// temporary file it is downloaded into.
TStringNomFitx NombreDescarga(const TStringNomFitx& url) {
  DString name(url.nom_fitx_ext());
  name.Caracter_Final('?');
  name.Caracter_Final('#');
  if (name.IsEmpty()) name = "download";
  return TStringNomFitx(name);
}

bool Descarga(TDatosAbrirGuardar& d, TStringErr& error, TMonitorProc* monitor) {
  const TStringNomFitx& url = *d.nombre;
  if (!g_servicios || !g_servicios->descarga) {
    error = "Downloading files is not available on this system";
    return false;
  }
  TGestorArchivosTemporales& temporales = TGestorArchivosTemporales::Global();
  const TStringNomFitx file = temporales.Nuevo(NombreDescarga(url));
  if (file.IsEmpty()) {
    error = "Error creating a temporary file for the download";
    return false;
  }
  if (!g_servicios->descarga(url.c_str(), file, error, monitor, TElemsIO::kMaxBytesDescarga)) {
    temporales.Fin(file);
    return false;
  }
  if (TFitxUtils::FileSize(file) > TElemsIO::kMaxBytesDescarga) {
    temporales.Fin(file);
    error = "The downloaded file is too large";
    return false;
  }
  const bool ok = d.elemento->Lee(file, error, monitor);
  d.elemento->SetSinFichero(true);
  return ok;
}

void AnyadeError(TStringErr& error, const DString& text) {
  if (text.IsEmpty()) return;
  if (!error.IsEmpty()) error << "\r\n";
  error << text;
}

}  // namespace

// A language text that holds one "%s" for a file name. The text comes from
// a file the user may edit, so it is never handed to printf: only its
// first "%s" is replaced, and "%%" reads "%".
DString TextoConNombre(const char* pattern, const char* name) {
  DString out;
  bool puesto = false;
  for (const char* p = pattern; *p; ++p) {
    if (p[0] == '%' && p[1] == '%') {
      out << '%';
      ++p;
    } else if (!puesto && p[0] == '%' && p[1] == 's') {
      out << name;
      puesto = true;
      ++p;
    } else {
      out << *p;
    }
  }
  return out;
}

void TElemsIO::SetServicios(const TServiciosElemsIO* s) { g_servicios = s; }
const TServiciosElemsIO* TElemsIO::GetServicios() { return g_servicios; }

bool TElemsIO::Ejecuta(TFuncProcesoLento fn, void* context, TStringErr& err, const char* text, int waitMs) {
  if (g_servicios && g_servicios->procesoLento)
    return g_servicios->procesoLento(fn, context, err, text, Titulo(), waitMs);
  TMonitorProc monitor;
  return fn(context, err, &monitor);
}

// ---- Families and names ----

ETipoArchivo Tipo_Archivo_Elemento(TElementoGPS& element) {
  TTipoObjetoGPS k = element.Tipo_Obj();
  if (k == togManagerFiles) {
    k = element.Tipo_Obj2();
    if (k == togManagerFiles) return taNinguno;
  }
  switch (k) {
    case togTrack: return taTracks;
    case togRuta: return taRutas;
    case togBaliza:
    case togPolilinea:
    case togCjtoPolilineas:
    case togDatosScript: return taScripts;
    case togBalizas: return taWaypoints;
    case togRelieve: return element.nom.es_extension("3dr") ? taRelieves3DR : taRelievesGuardar;
    case togDem: return taRelievesGuardar;
    case togMapa: return element.nom.es_extension("mpv") ? taMapasVectoriales : taMapas;
    case togMapaVectorial: return taMapasVectoriales;
    case togPolar: return taPolares;
    case togCapasPolilineas: return taCapas;
    case togFoto: return taFotos;
    case togSchemaImport: return taSchemasTexto;
    case togMultipleProps: {
      VectorP<TElementoGPS> hijos(10, 10, false);
      element.ObtenHijos_Adv(hijos, nullptr);
      for (int i = hijos.Base(); i < hijos.Base() + hijos.Numero(); ++i)
        if (hijos.Existe(i)) return Tipo_Archivo_Elemento(hijos[i]);
      return taNinguno;
    }
    case togConjuntoElems: return taConjuntosGPX;
    default: return taNinguno;
  }
}

const char* FriendlyNameFitx(const TStringNomFitx& name) { return name.c_str(); }

void TElemsIO::Titulo_Guardar(TElementoGPS& element, DString& title) {
  switch (element.Tipo_Obj()) {
    case togBalizas:
      title = IdiomaDefGPS.secMenu[16];
      break;
    case togMapa:
      title = IdiomaDefGPS.secMapas[17];
      break;
    case togTrack:
      title = IdiomaDefGPS.secVuelos[8];
      title.Elimina_Caracter_Todos('&');
      break;
    default:
      break;
  }
}

// ---- Opening ----

bool TElemsIO::Abre_Elemento_Preguntando(TElementoGPS& element, TFileThumbPaint* painter, bool* dialogFlag) {
  const ETipoArchivo family = Tipo_Archivo_Elemento(element);
  DString title;
  switch (element.Tipo_Obj()) {
    case togTrack: title = IdiomaDefGPS.secMenu[6]; break;
    case togRuta: title = IdiomaDefGPS.secMenu[18]; break;
    case togBalizas: title = IdiomaDefGPS.secMenu[12]; break;
    case togRelieve: title = IdiomaDefGPS.secMenu[62]; break;
    case togMapa: title = IdiomaDefGPS.secMenu[3]; break;
    default: break;
  }
  if (!g_servicios || !g_servicios->nombreArchivo) return false;
  TStringNomFitx name;
  ESubtipoArchivo subtype = stTodos;
  if (!g_servicios->nombreArchivo(family, name, gnaAbrir, title, &subtype, painter, dialogFlag)) return false;
  return Abre_Elemento_Msg(element, name, -1, true, nullptr);
}

bool TElemsIO::Abre_Elemento_Msg(TElementoGPS& element, const TStringNomFitx& name, int, bool threaded,
                                 const char* options) {
  TStringErr error;
  const bool ok = Abre_Elemento(element, name, error, -1, threaded, options, nullptr);
  MessageBoxIO2(ok, error);
  return ok;
}

bool TElemsIO::Abre_Elemento(TElementoGPS& element, const TStringNomFitx& name, TStringErr& error, int,
                             bool threaded, const char* options, TMonitorProc* monitor) {
  // Dropped data is read through the other program's stream, which only
  // the thread that received it may use.
  if (EsIStream(name)) threaded = false;
  if (!threaded) return Abre_Elemento_noTh(element, name, options, error, monitor);
  TDatosAbrirGuardar d;
  d.elemento = &element;
  d.nombre = &name;
  d.opciones = options;
  if (monitor) return func_abrir(&d, error, monitor);
  return Ejecuta(func_abrir, &d, error, TextoConNombre(IdiomaDefGPS.secVeduzIZU[82], FriendlyNameFitx(name)), -1);
}

bool TElemsIO::Abre_Elemento_noTh(TElementoGPS& element, const TStringNomFitx& name, const char* options,
                                  TStringErr& error, TMonitorProc* monitor) {
  const bool ok = element.LeeEx(name, error, monitor, false, options);
  if (ok) DespuesDeLeer(element);
  return ok;
}

bool func_abrir(void* context, TStringErr& error, TMonitorProc* monitor) {
  TDatosAbrirGuardar& d = *static_cast<TDatosAbrirGuardar*>(context);
  // Both schemes are downloaded as given: an https address is never
  // fetched over plain http.
  if (d.nombre->Es_URL_http()) return Descarga(d, error, monitor);
  const bool ok = d.elemento->LeeEx(*d.nombre, error, monitor, false, d.opciones.c_str());
  if (ok) DespuesDeLeer(*d.elemento);
  return ok;
}

// ---- Saving ----

bool TElemsIO::Guarda_Elemento_Preguntando(TElementoGPS& element, bool) {
  if (!element.Modificado(true)) return true;
  if (element.GuardarSinPreguntar() && !element.SinFichero()) return Guarda_Elemento(element);
  switch (Pregunta_Guardar_Cambios(element.nom, true)) {
    case kIDYES:
    case kIDOK:
      return Guarda_Elemento(element);
    case kIDNO:
      return true;
    default:
      // Cancelled, or nobody could be asked: neither saved nor dropped.
      return false;
  }
}

int TElemsIO::Pregunta_Guardar_Cambios(const TStringNomFitx& name, bool withCancel) {
  DString text = TextoConNombre(IdiomaDefGPS.secVeduzIZU[52], FriendlyNameFitx(name));
  text << " " << IdiomaDefGPS.secVeduzIZU[8];
  return MessageBoxIO(text, Titulo(), (withCancel ? kMB_YESNOCANCEL : kMB_OKCANCEL) | kMB_ICONQUESTION);
}

bool TElemsIO::Guarda_Elemento(TElementoGPS& element) {
  if (element.Es_Vacio()) return true;
  if (element.nom.IsEmpty() || element.SinFichero()) return Guarda_Elemento_Como(element, taNinguno, nullptr);
  const TStringNomFitx name(element.nom);
  return Guarda_Elemento_Directo(name, element, nullptr);
}

bool TElemsIO::Pregunta_Guardar_Como(TElementoGPS& element, TStringNomFitx& oldName, TStringNomFitx& newName,
                                     ETipoArchivo family, const char* title, ESubtipoArchivo* subtype) {
  newName = element.Get_Nom_Guardar_Como();
  if (family == taNinguno) family = Tipo_Archivo_Elemento(element);
  DString titulo(title);
  if (titulo.IsEmpty()) Titulo_Guardar(element, titulo);
  // A track recorded into the temporary tracks folder is offered a place
  // among the user's documents.
  if (Config) {
    TStringNomFitx codificado(newName);
    if (Config->Codifica_MacrosVornalis(codificado) && codificado.StartsWith("$(VornalisTracksTmp)")) {
      DString docs;
      TConfig::GetDirMyDocs(docs);
      newName.Set_Path(docs);
    }
  }
  if (!g_servicios || !g_servicios->nombreArchivo) return false;
  if (!g_servicios->nombreArchivo(family, newName, gnaGuardar, titulo, subtype, nullptr, nullptr)) return false;
  if (element.RequierePreguntarProy(newName)) {
    if (!g_servicios->proyeccion || !g_servicios->proyeccion(ProyeccionGlobal)) return false;
    ProyeccionGlobal.SetUnidadMetros(false);
  }
  oldName = element.nom;
  return true;
}

bool TElemsIO::Guarda_Elemento_Como(TElementoGPS& element, ETipoArchivo family, const TStringNomFitx* name) {
  const bool wasNew = element.SinFichero();
  TStringNomFitx oldName(element.nom);
  TStringNomFitx newName;
  ESubtipoArchivo subtype = stTodos;
  if (name)
    newName = *name;
  else if (!Pregunta_Guardar_Como(element, oldName, newName, family, nullptr, &subtype))
    return false;

  // A field table is an export: the element keeps its own file and state.
  if (newName.es_extension("CSV")) {
    VectorP<TElementoGPS> hijos(10, 10, false);
    element.ObtenHijos_Adv(hijos, nullptr);
    TElementoGPS* primero = nullptr;
    for (int i = hijos.Base(); i < hijos.Base() + hijos.Numero() && !primero; ++i)
      if (hijos.Existe(i)) primero = &hijos[i];
    if (!primero) return false;
    TCampos disponibles;
    primero->Obten_Campos_Props(disponibles);
    disponibles.Cancela_Forma_Arbol();
    TCampos elegidos;
    if (!g_servicios || !g_servicios->seleccionCampos || !g_servicios->seleccionCampos(elegidos, disponibles))
      return false;
    return Guarda_Elemento_CSV(newName, element, elegidos);
  }

  if (!GestionAdjutosSaveAs(element, oldName, newName)) return false;
  DString options;
  if (subtype != stTodos) options << "/subtipo=" << int(subtype);
  element.SetSinFichero(false);
  const bool ok = Guarda_Elemento_Directo(newName, element, options);
  if (!ok || !element.NombreElemNatural()) element.nom = oldName;
  // A failed save leaves the element where it was: one that had no file
  // must still ask for a place next time.
  if (!ok) element.SetSinFichero(wasNew);
  if (ok && wasNew) BorraCopiaEnNuevos(oldName);
  return ok;
}

bool TElemsIO::GestionAdjutosSaveAs(TElementoGPS& element, const TStringNomFitx& oldName,
                                    const TStringNomFitx& newName) {
  VectorS<TStringNomFitx> files(10, 10), missing(10, 10);
  element.Lista_Todos_Archivos(files, missing);
  if (MismoPath(oldName, newName)) return true;
  if (missing.Numero() == 0) return true;
  DString text(IdiomaDefGPS.secVeduzIZU[284]);
  for (int i = missing.Base(); i < missing.Base() + missing.Numero(); ++i)
    if (missing.Existe(i)) text << "\r\n" << missing[i];
  const int r = MessageBoxIO(text, Titulo(), kMB_YESNOCANCEL);
  // Yes and no both go on; cancel, or a question nobody saw, stops the save.
  return r == kIDYES || r == kIDNO;
}

bool TElemsIO::Guarda_Elemento_Directo(const TStringNomFitx& name, TElementoGPS& element, const char* options) {
  TDatosAbrirGuardar d;
  d.elemento = &element;
  d.nombre = &name;
  d.opciones = options;
  TStringErr error;
  const bool ok =
      Ejecuta(func_guardar, &d, error, TextoConNombre(IdiomaDefGPS.secVeduzIZU[122], FriendlyNameFitx(name)), -1);
  MessageBoxIO2(ok, error);
  return ok;
}

bool func_guardar(void* context, TStringErr& error, TMonitorProc* monitor) {
  TDatosAbrirGuardar& d = *static_cast<TDatosAbrirGuardar*>(context);
  VectorP<TElementoGPS> uno(1, 1, false);
  VectorP<TElementoGPS>* lista = d.lista;
  if (!lista) {
    uno.Anyade(d.elemento, -1);
    lista = &uno;
  }
  const bool autoSave = d.opciones.search("/autoSave") >= 0;
  bool todos = true;
  for (int i = lista->Base(); i < lista->Base() + lista->Numero(); ++i) {
    if (!lista->Existe(i)) continue;
    TElementoGPS& e = (*lista)[i];
    if (e.SaveProhibido()) {
      error = "datos.obj->bits.save_prohibido";
      return false;
    }
    TStringNomFitx target(d.nombre ? *d.nombre : e.nom);
    const TStringNomFitx former(e.nom);
    TStringErr_i err;
    bool enNuevos = false;
    bool ok = true;
    if (e.SinFichero() && autoSave) {
      const DString fileName(target.nom_fitx_ext());
      enNuevos = EnNuevos(fileName, target);
      ok = enNuevos && TFitxUtils::Crea_Carpeta(target, true, &err);
      if (!enNuevos) err = "No folder for new files";
    }
    if (ok) ok = e.GravateComo(target, err, monitor, d.opciones.c_str());
    AnyadeError(error, err);
    err.Vacia();
    if (enNuevos) {
      // A copy kept for the next start: the element itself is as unsaved
      // as before, under its own name.
      e.nom = former;
    } else if (ok) {
      e.TeGuarde();
    }
    if (!ok) {
      todos = false;
      e.SetGuardarSinPreguntar(false);
    }
  }
  return todos;
}

bool TElemsIO::Guarda_Elementos(VectorP<TElementoGPS>& list, bool each) {
  if (!each) return Guarda_Elementos_Dir(list, nullptr, -1);
  for (int i = list.Base(); i < list.Base() + list.Numero(); ++i)
    if (list.Existe(i) && !Guarda_Elemento(list[i])) return false;
  return true;
}

bool TElemsIO::Guarda_Elementos_Dir(VectorP<TElementoGPS>& list, const char* options, int waitMs) {
  TDatosAbrirGuardar d;
  d.lista = &list;
  d.opciones = options;
  TStringErr error;
  const bool ok = Ejecuta(func_guardar, &d, error, IdiomaDefGPS.secMenu[1855], waitMs);
  MessageBoxIO2(ok, error);
  return ok;
}

// ---- Messages ----

int TElemsIO::MessageBoxIO(const char* text, const char* title, int flags) {
  if (mostrandoMsg_) return kSinRespuesta;
  TNoReentrar guard(mostrandoMsg_);
  return Application_MessageBox(text, title, flags);
}

void TElemsIO::MessageBoxIO2(bool ok, TStringErr& error) {
  if (!error.IsEmpty()) {
    if (!ok)
      MessageBoxIO(error, Titulo(), kMB_ICONERROR);
    else if (error[0] == '@')
      MessageBoxIO_Warning(error, Titulo());
  }
  error.Reported();
}

int TElemsIO::MessageBoxIO_Warning(const char* text, const char* title) {
  if (text && *text == '@') ++text;
  return MessageBoxIO(text, title, kMB_ICONINFORMATION);
}

void TElemsIO::SetCallbackMessageBox(TCallbackMessageBox fn, void* context) {
  callback_ = fn;
  callbackCtx_ = context;
}

// ---- New files ----

namespace {

// Every file (not folder) of the folder of new files.
template <class F>
void PorCadaNuevo(F f) {
  if (!Config) return;
  TStringNomFitx pattern(Config->GetDirNewFilesOGC());
  pattern << "*.*";
  TIteradorFitx it(pattern);
  while (it.Siguiente())
    if (!it.is_folder) f(TStringNomFitx(it));
}

}  // namespace

bool TElemsIO::Get_newFiles_ogc(VectorS<TStringNomFitx>& out) {
  PorCadaNuevo([&](const TStringNomFitx& path) { out.Anyade(path, -1); });
  return out.Numero() > 0;
}

void TElemsIO::Borra_newFiles() {
  PorCadaNuevo([](const TStringNomFitx& path) {
    TStringErr_i ignored;
    TFitxUtils::Delete_File(path, &ignored);
  });
}

void TElemsIO::BorraNewFile_Elem(TElementoGPS& element) {
  if (element.SinFichero()) BorraCopiaEnNuevos(element.nom);
}

// ---- Copy to a device ----

bool TElemsIO::CopyFiles(TDatosCopyToDevice& data, const char* title, TStringErr& error) {
  return Ejecuta(func_CopyToDevice, &data, error, title, -1);
}

bool func_CopyToDevice(void* context, TStringErr& error, TMonitorProc* monitor) {
  TDatosCopyToDevice& d = *static_cast<TDatosCopyToDevice*>(context);
  const int n = d.lista.Numero();
  if (n > 1 && monitor) monitor->Start(n);
  int hechos = 0;
  bool todos = true;
  for (int i = 0; i < n; ++i) {
    const int k = d.lista.Base() + i;
    if (!d.lista.Existe(k)) continue;
    const TStringNomFitxEnviar& entry = d.lista[k];
    std::unique_ptr<TMonitorProcHijo> hijo;
    if (n > 1 && monitor) {
      DString text(IdiomaDefGPS.secMenu[2]);
      text << " " << (i + 1) << "/" << n << "  " << entry.nom_fitx_ext();
      monitor->text = text;
      hijo = std::make_unique<TMonitorProcHijo>(monitor, 1);
    }
    TMonitorProc* mon = hijo ? hijo.get() : monitor;
    TStringNomFitx target;
    target.Set_Path_y_Fitx(entry.destino, entry.nom_fitx_ext());
    const bool targetExists = TFitxUtils::Verifica_Existencia_Archivo(target);
    const bool sourceIsFolder = TFitxUtils::Verifica_Existencia_Carpeta(entry, false);
    TStringErr_i folderErr;
    const bool folderOk = TFitxUtils::Verifica_Existencia_Carpeta(target, !sourceIsFolder) ||
                          TFitxUtils::Crea_Carpeta(target, !sourceIsFolder, &folderErr);
    if (sourceIsFolder) {
      if (folderOk) {
        ++hechos;
      } else {
        error << "Error creating folder.\r\n";
        todos = false;
      }
    } else if (targetExists && !d.sobreescribir) {
      ++hechos;
    } else {
      if (!folderOk) error << "Error creating folder.\r\n";
      TStringErr_i copyErr;
      if (TFitxUtils::Copy(entry, target, copyErr, true, mon, true)) {
        ++hechos;
      } else {
        error << copyErr << "\r\n";
        todos = false;
        // Only what this copy made goes: a file that was there before stays.
        TStringErr_i ignored;
        if (!targetExists && TFitxUtils::Verifica_Existencia_Archivo(target)) TFitxUtils::Delete_File(target, &ignored);
      }
    }
    if ((mon && mon->HayStop()) || (monitor && monitor->HayStop())) break;
  }
  d.hechos = hechos;
  return todos;
}
