#include "model/commands/filedialogs/getnombrearchivo.h"

#include "foundation/coords/configcoords.h"
#include "foundation/files/disks.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/files/iterador_fitx.h"
#include "foundation/runtime/report.h"
#include "foundation/system/messagebox.h"
#include "model/config/config.h"
#include "model/tree/elementogps.h"

namespace {

TServiciosDialogosArchivo g_servicios;

constexpr int kCodigoCarpetaInexistente = 36001;

// The kind lists of each element kind.
struct TListasPorTipo {
  int tipo;
  TConfigRecent TConfig::*listas[2];
};
const TListasPorTipo kListas[] = {
    {0, {&TConfig::Recent_Tracks, nullptr}},
    {1, {&TConfig::Recent_Rtes, &TConfig::Recent_Turutas}},
    {3, {&TConfig::Recent_Wpts, nullptr}},
    {6, {&TConfig::Recent_Dems, &TConfig::Recent_Maps}},
    {8, {&TConfig::Recent_Maps, nullptr}},
    {11, {&TConfig::Recent_Turutas, nullptr}},
    {19, {&TConfig::Recent_Profiles, nullptr}},
    {49, {&TConfig::Recent_Profiles, nullptr}},
    {35, {&TConfig::Recent_Fotos, nullptr}},
    {36, {&TConfig::Recent_Fotos, nullptr}},
    {96, {&TConfig::Recent_Activities, &TConfig::Recent_Tracks}},
};

bool EsFamiliaConEntradasMapa(ETipoArchivo t) {
  return t == taMapas || t == taMapasCalibrados || t == taImagenesMapa || t == taImportMapas;
}

const char* CaptionPrograma() { return Texto_Idioma("VeduzIZU", 1, "Vornalis"); }

}  // namespace

void SetServiciosDialogosArchivo(const TServiciosDialogosArchivo& services) { g_servicios = services; }
const TServiciosDialogosArchivo& GetServiciosDialogosArchivo() { return g_servicios; }

bool EsModoNombreSalida(EModo_Get_Nombre_Archivo mode) {
  return mode == gnaProducir || mode == gnaGuardar || mode == gnaProducir2;
}

void Separa_Filtros(const DString& filter, VectorS<DString>& pairs) {
  const char* s = filter.c_str();
  VectorS<DString> parts(10, 10);
  DString cur;
  for (; s && *s; ++s) {
    if (*s == '|') {
      parts.Anyade(cur, -1);
      cur.Vacia();
    } else {
      cur += *s;
    }
  }
  if (!cur.IsEmpty()) parts.Anyade(cur, -1);
  for (int i = 0; i + 1 < parts.Numero(); i += 2) {
    if (parts[i + 1].IsEmpty()) continue;
    pairs.Anyade(parts[i], -1);
    pairs.Anyade(parts[i + 1], -1);
  }
}

void Nuevo_Archivo_Recent(TElementoGPS* elem, const TStringNomFitx& name, TTipoObjetoGPS kind, ETipoArchivo tipo) {
  if (!Config || !static_cast<bool>(Config->SaveRecents) || !IsFilePermanentDisk(name)) return;
  if (kind != static_cast<TTipoObjetoGPS>(35)) Config->Recent.Nuevo_Archivo(name.c_str(), true);

  TTipoObjetoGPS k = elem ? elem->Tipo_Obj() : TipoExtension(name, kind, tipo, false);
  if (elem && k == togTrack && static_cast<bool>(Config->Activities_and_Tracks)) k = elem->Tipo_Obj_Act();
  for (const TListasPorTipo& l : kListas) {
    if (l.tipo != k) continue;
    for (TConfigRecent TConfig::*lista : l.listas)
      if (lista) (Config->*lista).Nuevo_Archivo(name, true);
  }
  if (g_servicios.recienteSistema) g_servicios.recienteSistema(name);
}

bool Ejecuta_Dlg_ECWP(DString& url) {
  if (!g_servicios.entradaTexto) return false;
  VectorS<DString> choices(10, 10);
  if (Config)
    for (int i = 0; i < Config->Recent_Url_Maps.Numero(); ++i) {
      DString e = Config->Recent_Url_Maps[i];
      if (!e.IsEmpty()) choices.Anyade(e, -1);
    }
  return g_servicios.entradaTexto(url, Texto_Idioma("Mapas", 111, "Address of the image server"), CaptionPrograma(),
                                  choices);
}

bool Get_Nombre_Archivo(ETipoArchivo tipo, TStringNomFitx& name, EModo_Get_Nombre_Archivo mode, const char* title,
                        VectorS<TStringNomFitx>* list, const char* folder, ESubtipoArchivo* subtype,
                        TFuncFiltroArchivos filterFn, TFileThumbPaint* thumb, void* filterData, bool* centre) {
  const bool salida = EsModoNombreSalida(mode);
  DString filter, defExt, carpeta, lugares, defName;
  TVecDatosSubtipo catalogue;
  int indice = 0;
  const bool conocida =
      Obten_Strings_Tipo(tipo, filter, defExt, carpeta, lugares, defName, salida, name, catalogue, indice);

  if (salida && *name.extension()) defExt = name.extension();
  const int presel = subtype ? catalogue.Busca(*subtype) : -1;
  if (presel >= 0) {
    indice = presel + 1;
  } else if (salida && !name.IsEmpty()) {
    const int pos = catalogue.Busca_Por_Extension(name, tipo);
    if (pos >= 0)
      indice = pos + 1;
    else
      name.Cambia_Ext("");
  }
  if (folder && *folder) carpeta = folder;
  if (!conocida) {
    Application_MessageBox(defExt.c_str(), "Unknown extension", 0);
    return false;
  }

  // What the name box shows: never an address, never characters a file
  // name cannot hold here or that the filter syntax reserves.
  if (name.strstr("://") >= 0) name.Vacia();
  if (name.Path_Absoluto()) carpeta = name.npath();
  DString mostrado = name.nom_fitx_ext();
  mostrado.Sustituye(':', '_');
  mostrado.Sustituye('"', '_');
  mostrado.Caracter_Final('|');
  if (mostrado.IsEmpty() && !salida) mostrado = defName;

  DString titulo = title ? title : "";
  titulo.Elimina_Caracter_Todos('&');
  if (centre) *centre = false;

  int resultadoCarpeta = 0;
  DString nomCarpeta, url;
  TDataSaveDialogVornaWin32 datos;
  datos.Guardar = mode == gnaGuardar;
  datos.Centrar = centre;
  datos.ResultadoCarpeta = &resultadoCarpeta;
  datos.NomCarpeta = &nomCarpeta;
  datos.Lugares = lugares;
  if (!salida) {
    if (Config && !static_cast<bool>(Config->Preview_Open)) thumb = nullptr;
    if (EsFamiliaConEntradasMapa(tipo)) {
      resultadoCarpeta = 1;
      datos.Url = &url;
      datos.FuncWeb = &Ejecuta_Dlg_ECWP;
    }
  }
  datos.ThumbPaint = thumb;
  if (filterFn) {
    datos.FuncFiltro = filterFn;
    datos.DatosFiltro = filterData;
  }

  if (!carpeta.IsEmpty() && !TFitxUtils::Verifica_Existencia_Carpeta(TStringNomFitx(carpeta), false)) {
    DString msg("Folder does not exist: ");
    msg += carpeta;
    Warning_Vornalis(kCodigoCarpetaInexistente, msg.c_str(), eWarnDebug);
    carpeta.Caracter_Final(';');
  }

  TPeticionDialogoArchivo req;
  req.modo = mode;
  req.tipo = tipo;
  req.titulo = titulo;
  Separa_Filtros(filter, req.filtros);
  req.indiceFiltro = indice;
  req.carpeta = carpeta;
  req.nombre = mostrado;
  req.datos = &datos;

  const bool aceptado = g_servicios.dialogo && g_servicios.dialogo(req) && req.elegidos.Numero() > 0;
  if (!aceptado) {
    if (!url.IsEmpty()) {
      name = url;
      if (mode == gnaAbrirVarios && list) list->Anyade(name, -1);
      return true;
    }
    if (resultadoCarpeta == 2 && list) {
      name = nomCarpeta;
      return TIteradorFitx::Busca_Archivos_Carpetas(name, *list);
    }
    return false;
  }

  DString ext = defExt;
  const int elegido = req.indiceElegido - 1;
  if (elegido >= 0 && elegido < catalogue.Numero()) {
    const TDatosSubtipo& st = catalogue[elegido];
    if (st.extensiones.Numero() > 0) ext = st.extensiones[0];
    if (subtype) *subtype = st.subtipo;
  }
  if (tipo == taTodosSoportados && Config) Config->Last_Open_Format = req.indiceElegido;

  if (mode == gnaAbrirVarios) {
    VectorS<TStringNomFitx> propia(10, 10);
    VectorS<TStringNomFitx>& destino = list ? *list : propia;
    for (int i = 0; i < req.elegidos.Numero(); ++i) {
      TStringNomFitx e = req.elegidos[i];
      e.Trim();
      destino.Anyade(e, -1);
    }
    name = destino[0];
    for (int i = 0; i < destino.Numero(); ++i) Nuevo_Archivo_Recent(nullptr, destino[i], togNinguno, tipo);
    name.Anyade_Ext_sinohay(ext.c_str());
  } else {
    name = req.elegidos[0];
    name.Trim();
    name.Anyade_Ext_sinohay(ext.c_str());
    DString msg;
    if (!catalogue.VerificaNomFitx(name, msg)) {
      Application_MessageBox(msg.c_str(), CaptionPrograma(), 0);
      return false;
    }
    Nuevo_Archivo_Recent(nullptr, name, togNinguno, tipo);
  }
  Set_Dir_Usuario(tipo, name.npath().c_str());
  return true;
}
