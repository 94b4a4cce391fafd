// Property definition files.
#include "model/fields/camposxml.h"

#include <cstring>

#include "foundation/files/fichero_qor.h"
#include "foundation/files/iterador_fitx.h"
#include "foundation/runtime/report.h"
#include "foundation/text/markup/xmlgestor.h"
#include "foundation/text/markup/xmlitem.h"
#include "foundation/text/stringerr.h"
#include "model/fields/registro.h"

TCamposXML CamposXML;

namespace {

constexpr char kRaiz[] = "VornalisPropertiesDef";
constexpr char kDefinicion[] = "ElementProperties";
constexpr char kPropiedad[] = "Property";
constexpr char kInicioSeccionMapa[] = "<Properties>";
constexpr int32_t kTipoMapa = 8;
constexpr int kCodigoSinDefiniciones = 39001;

// Magnitudes of declared fields: a group of sub-fields, a command.
constexpr int32_t kMagnitudGrupo = 27;
constexpr int32_t kMagnitudComando = 26;

// Numbers the "Property" elements that declare a field without id text.
int g_autoId = 0;

// The child elements of that name (an attribute of the same name is a
// value, not an element), in document order.
template <class F>
void ForEachElement(const TItemXML& item, const char* name, F f) {
  for (int i = 0; i < item.Numero(); ++i) {
    const TItemXML& c = item[i];
    if (!c.atributo && c.nombre == name) f(c);
  }
}

bool HasElement(const TItemXML& item, const char* name) {
  bool found = false;
  ForEachElement(item, name, [&](const TItemXML&) { found = true; });
  return found;
}

}  // namespace

// ------------------------------------------------------------ TCamposTypeXML

void TCamposXML::TCamposTypeXML::Lee_XML(const TItemXML& item) {
  tipo = item["type"].atoi();
  subtipo = item["stype"].atoi_m1();
  gpxextPref = item["gpxextPref"];
  campoMain = campoIcon = 0;
  campos.Vacia();
  ForEachElement(item, kPropiedad, [&](const TItemXML& p) { AddCamposXML(campos, p, tipo); });
}

void TCamposXML::TCamposTypeXML::AddCamposXML(TCampos& lista, const TItemXML& item, int32_t kind) {
  const bool grupo = HasElement(item, kPropiedad);
  const CDString show = item["show"];
  const int32_t shown = show.IsEmpty() ? 1 : show.atoi();
  TEnumCampo campo;
  if (!item["field"].IsEmpty()) {
    campo = item["field"].atoi();
    if (!Es_Campo_Ok(campo)) return;
  } else {
    DString id(item["id"]);
    if (id.IsEmpty()) id << "Auto::" << ++g_autoId;
    const int32_t command = item["command"].atoi();
    int32_t magnitude = item["magn"].atoi();
    if (grupo) magnitude = kMagnitudGrupo;
    if (command > 0) magnitude = kMagnitudComando;
    campo = RegistraCampo(id, item["name"], TEnumTipoMagnitudes(magnitude), grupo ? -1 : kind,
                          command > 0 ? command : -1, shown != 0);
  }
  if (item["main"].atoi() != 0) campoMain = campo;
  if (item["icon"].atoi() != 0) campoIcon = campo;
  TDatosCampo* e = lista.Anyade(campo);
  e->sortable = item["sort"].atoi() != 0;
  e->show = shown;
  e->editable = item["editable"].atoi() != 0;
  if (grupo) ForEachElement(item, kPropiedad, [&](const TItemXML& p) { AddCamposXML(e->GetCampos(), p, kind); });
}

// ----------------------------------------------------------------- TCamposXML

void TCamposXML::Init() {
  if (iniciado) return;
  iniciado = true;
  tipos.Vacia();
  TStringNomFitx patron("properties*.cxml");
  patron.Set_Path_Exe();
  // In name order: when two files define the same kind, the first wins,
  // and that must not depend on the order the folder lists them.
  VectorP<TStringNomFitxDS> ficheros(10, 10, true);
  TStringErr_i error;
  TIteradorFitx(patron).LeeTodos(ficheros, 1, error);
  error.Vacia();
  int leidos = 0;
  for (int i = 0; i < ficheros.Numero(); ++i) {
    if (ficheros[i].is_folder) continue;
    TItemXML raiz;
    TGestorXML xml;
    TStringErr_i e;
    if (!xml.Lee(ficheros[i], raiz, e, nullptr)) {
      error = e;
      continue;
    }
    if (!Anyade_Definiciones(raiz)) {
      error = ficheros[i];
      error << ": not " << kRaiz;
      continue;
    }
    ++leidos;
  }
  if (leidos == 0)
    Warning_Vornalis(kCodigoSinDefiniciones, error.IsEmpty() ? "properties.cxml not found" : error.c_str(), eWarnError);
}

bool TCamposXML::Anyade_Definiciones(const TItemXML& raiz) {
  if (raiz.nombre != kRaiz) return false;
  ForEachElement(raiz, kDefinicion, [&](const TItemXML& d) {
    TCamposTypeXML* t = new TCamposTypeXML;
    t->Lee_XML(d);
    tipos.Anyade(t, -1);
  });
  return true;
}

TCamposXML::TCamposTypeXML* TCamposXML::Busca(int32_t tipo, int subtipo, const char* ext) {
  const char* texto = ext ? ext : "";
  for (int i = 0; i < tipos.Numero(); ++i) {
    TCamposTypeXML& d = tipos[i];
    if (d.tipo != tipo || (d.subtipo != subtipo && d.subtipo != -1)) continue;
    if (d.gpxextPref == texto) return &d;
    if (!d.gpxextPref.IsEmpty() && std::strstr(texto, d.gpxextPref.c_str())) return &d;
  }
  return nullptr;
}

bool TCamposXML::Obten_Campos_Props(TCampos& campos, int32_t tipo, int subtipo, const char* ext) {
  Init();
  const TCamposTypeXML* d = Busca(tipo, subtipo, ext);
  if (!d) return false;
  for (int i = 0; i < d->campos.Numero(); ++i) *campos.Anyade(d->campos[i].field) = d->campos[i];
  return true;
}

bool TCamposXML::Obten_SubCampos_Props(TEnumCampo campo, TCampos& campos, int32_t tipo, int subtipo,
                                       const char* ext) {
  const TCamposTypeXML* d = Busca(tipo, subtipo, ext);
  if (!d) return false;
  const int pos = d->campos.Busca(campo);
  const TCampos* sub = pos >= 0 ? d->campos[pos].SubCampos() : nullptr;
  if (!sub) return false;
  for (int i = 0; i < sub->Numero(); ++i) campos << (*sub)[i].field;
  return true;
}

bool TCamposXML::Obten_Campos_Props_PorOrdenarWpts(TCampos& campos, int32_t tipo, int subtipo, const char* ext) {
  Init();
  const TCamposTypeXML* d = Busca(tipo, subtipo, ext);
  if (!d) return false;
  for (int i = 0; i < d->campos.Numero(); ++i) {
    const TDatosCampo& e = d->campos[i];
    if (e.sortable) {
      campos << e.field;
    } else if (const TCampos* sub = e.SubCampos()) {
      for (int j = 0; j < sub->Numero(); ++j)
        if ((*sub)[j].sortable) campos << (*sub)[j].field;
    }
  }
  return true;
}

TEnumCampo TCamposXML::Get_Campo_Main(int32_t tipo, int subtipo, const char* ext) {
  Init();
  const TCamposTypeXML* d = Busca(tipo, subtipo, ext);
  return d ? d->campoMain : 0;
}

TEnumCampo TCamposXML::Get_Campo_Icon(int32_t tipo, int subtipo, const char* ext) {
  Init();
  const TCamposTypeXML* d = Busca(tipo, subtipo, ext);
  return d ? d->campoIcon : 0;
}

bool TCamposXML::Campo_Global_Editable(TEnumCampo campo) {
  for (int i = 0; i < tipos.Numero(); ++i)
    if (const TDatosCampo* e = tipos[i].campos.BuscaDatoCampo(campo)) return e->editable;
  return false;
}

bool TCamposXML::Lee_Props_XML(TFicheroQOR& fichero, TStringErr& error) {
  iniciado = true;
  // The map reader has taken the start tag's line: give it back, so the
  // element reader sees the section whole.
  fichero.Unget(kInicioSeccionMapa);
  TItemXML seccion;
  TGestorXML xml;
  if (!xml.LeeItem(fichero, seccion, error, nullptr)) return false;
  TCamposTypeXML* t = new TCamposTypeXML;
  t->Lee_XML(seccion);
  t->tipo = kTipoMapa;
  tipos.Anyade(t, -1);
  return true;
}

void TCamposXML::DeleteGlobals() { tipos.Vacia(); }
