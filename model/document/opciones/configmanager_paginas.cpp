// Pages of the options window: reading the description, the rows of a page,
// visibility expressions, search and the element behaviour of a page.

#include <cmath>
#include <memory>

#include "foundation/maths/units.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/report.h"
#include "foundation/text/markup/xmlitem.h"
#include "foundation/text/stringerr.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/config/opciones/campoconfigadv.h"
#include "model/config/opciones/serviciosraro.h"
#include "model/document/opciones/configmanager.h"
#include "model/fields/atributos.h"
#include "model/fields/campos.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/fields/registro.h"
#include "foundation/runtime/settings/varconfig.h"
#include "model/tree/valcampo.h"

namespace {

TCreaCampoConfigRaro g_creaCampoConfigRaro = nullptr;

constexpr int32_t kMagnitudPagina = 27;
constexpr int kCodigoModifica = 100001;
constexpr int kMenuValorCampo = 0x80;

// The most options a page can hold: row values from 1000 name sub-pages.
constexpr int kMaxOpcionesPagina = TConfigManager::kBasePaginas;

bool TieneAtributo(const TItemXML& item, const char* name) {
  for (int i = 0; i < item.Numero(); ++i)
    if (item[i].atributo && item[i] == name) return true;
  return false;
}

DString Traducido(const DString& text) {
  DString t(text);
  IdiomaDefGPS.Sustituye_Id_Idioma(t);
  return t;
}

// Splits at sep; empty words dropped; text between double quotes not split.
VectorS<DString>* Parte(const DString& text, char sep) {
  auto* out = new VectorS<DString>(4, 4);
  DString word;
  bool quoted = false;
  for (const char* p = text.c_str(); p && *p; ++p) {
    if (*p == '"') quoted = !quoted;
    if (*p == sep && !quoted) {
      if (!word.IsEmpty()) out->Anyade(word, -1);
      word = "";
      continue;
    }
    word << *p;
  }
  if (!word.IsEmpty()) out->Anyade(word, -1);
  return out;
}

}  // namespace

// ---- Life ----

TConfigManager::TConfigManager(TElementoGPS* parent, TVisor_Vornalis_Comun* v)
    : TElementoGPS(togConfigManager, parent), properties(10, 10, true), pages(0, 10, true), order(10, 10), visor(v) {
  nom = "Config";
  SetBitVisible(true);
}

TConfigManager::~TConfigManager() { Vacia(); }

void TConfigManager::SetCreaCampoConfigRaro(TCreaCampoConfigRaro fn) { g_creaCampoConfigRaro = fn; }

TCreaCampoConfigRaro TConfigManager::GetCreaCampoConfigRaro() { return g_creaCampoConfigRaro; }

void TConfigManager::Vacia() {
  pages.Vacia();
  properties.Vacia();
  order.Vacia();
}

// ---- Reading ----

bool TConfigManager::Lee_XML(TItemXML& item, TStringErr& err) {
  rawName = DString(item["name"]);
  const DString name = Traducido(rawName);
  if (!name.IsEmpty()) nom = name;
  for (int i = 0; i < item.Numero(); ++i) {
    TItemXML& child = item[i];
    if (child.atributo) continue;
    if (child == "Property") {
      if (!TConfigManagerMain::VerificaPlataform(child, nullptr)) continue;
      if (!LeeProperty(child, err)) return false;
    } else if (child == "TConfigManager") {
      if (!TConfigManagerMain::VerificaPlataform(child, nullptr)) continue;
      if (!LeePagina(child, err)) return false;
    }
  }
  return true;
}

bool TConfigManager::LeeProperty(TItemXML& item, TStringErr& err) {
  DString name(item["name"]), c1(item["c1"]), c2(item["c2"]), c3(item["c3"]);
  DString commandText(item["command"]), icon(item["icon"]);
  const DString param(item["param"]), showText(item["show"]), visible(item["visible"]);
  const int type = item["type"].atoi(), extype = item["extype"].atoi(), aux = item["aux"].atoi();
  const int mag = item["mag"].atoi(), campoEntry = item["campo"].atoi();
  const int show = showText.IsEmpty() ? 1 : showText.atoi();
  if (!c1.IsEmpty() && c2.IsEmpty()) {
    DString msg;
    msg << "c2 no definido, name=" << name << " c1=" << c1;
    err = msg;
    return false;
  }
  if (properties.Numero() >= kMaxOpcionesPagina) {
    DString msg;
    msg << "Too many options in one page, name=" << rawName;
    err = msg;
    return false;
  }
  if (!param.IsEmpty()) commandText << "," << param;
  TCampoConfigBase* option = nullptr;
  if (extype != 0) {
    if (g_creaCampoConfigRaro)
      option = g_creaCampoConfigRaro(extype, aux, name, campoEntry, commandText, icon, visor);
    if (!option) return true;
  } else {
    auto* adv = new TCampoConfigAdv(name, ETypeCampoConfig(type), c1, c2, c3, TEnumTipoMagnitudes(mag), commandText,
                                    visor, show);
    const TEnumUnidades userUnit = Unidades.Unidad_Por_Defecto(TEnumTipoMagnitudes(mag));
    for (int i = 0; i < item.Numero(); ++i) {
      TItemXML& value = item[i];
      if (value.atributo || !(value == "Value")) continue;
      if (!EvaluaVisibleEx(DString(value["visible"]), -1)) continue;
      const int unit = value["unit"].atoi();
      if (unit == 0 || unit == userUnit) adv->Anyade_Value(value);
    }
    option = adv;
  }
  const int pos = properties.Numero();
  properties.Anyade(option, -1);
  order.Anyade(pos, -1);
  option->condVisible = visible;
  option->textoRect = DString(item["rect"]);
  option->auxParam = DString(item["auxparam"]);
  const DString desc(item["description"]);
  if (!desc.IsEmpty()) option->descripcion = Traducido(desc);
  return true;
}

bool TConfigManager::LeePagina(TItemXML& item, TStringErr& err) {
  auto* page = new TConfigManager(this, visor);
  const bool ok = page->Lee_XML(item, err);
  const int pos = pages.Numero();
  pages.Anyade(page, -1);
  order.Anyade(kBasePaginas + pos, -1);
  page->CreaCampoId();
  if (TieneAtributo(item, "upok")) page->upOk = item["upok"].atoi() != 0;
  page->id = DString(item["id"]);
  const DString desc(item["description"]);
  if (!desc.IsEmpty()) page->description = Traducido(desc);
  if (TieneAtributo(item, "scancommand")) page->scanCommand = item["scancommand"].atoi();
  if (TieneAtributo(item, "command")) page->command = item["command"].atoi();
  if (TieneAtributo(item, "timerInterval")) page->timerInterval = item["timerInterval"].atoi();
  const DString visible(item["visible"]);
  const bool hidden = visible == "0";
  page->SetBitVisible(!hidden);
  // "0" only hides the page until a search lists it; it is no expression.
  page->visibleExpr = hidden ? DString() : visible;
  page->idHelp = item["idhelp"].atoi();
  if (TieneAtributo(item, "idIcon")) page->icon = item["idIcon"].atoi();
  return ok;
}

void TConfigManager::CreaCampoId() {
  DString idText("CnfR::");
  idText << rawName;
  campoPagina = RegistraCampo(idText.c_str(), rawName.c_str(), TEnumTipoMagnitudes(kMagnitudPagina), -1, -1, true);
}

// ---- Look-ups ----

TCampoConfigBase* TConfigManager::BuscaProperty(TEnumCampo f) const {
  for (int i = 0; i < properties.Numero(); ++i)
    if (properties[i].campo == f) return const_cast<TCampoConfigBase*>(&properties[i]);
  for (int i = 0; i < pages.Numero(); ++i)
    if (TCampoConfigBase* o = pages[i].BuscaProperty(f)) return o;
  return nullptr;
}

TConfigManager* TConfigManager::RetornaPaginaId(const DString& pageId) {
  for (int i = 0; i < pages.Numero(); ++i) {
    TConfigManager& p = pages[i];
    if (p.id == pageId) {
      p.upOk = false;
      p.padre = nullptr;
      return &p;
    }
    if (TConfigManager* found = p.RetornaPaginaId(pageId)) return found;
  }
  return nullptr;
}

TElementoGPS* TConfigManager::Retorna_Val_Campo_Elemento(TEnumCampo f) {
  for (int i = 0; i < pages.Numero(); ++i)
    if (pages[i].campoPagina == f) return &pages[i];
  return nullptr;
}

bool TConfigManager::Busca_Elemento_GPS(const TElementoGPS& e) const {
  if (&e == this) return true;
  for (int i = 0; i < pages.Numero(); ++i)
    if (pages[i].Busca_Elemento_GPS(e)) return true;
  return false;
}

// ---- Visibility ----

bool TConfigManager::EvaluaVisibleEx(const DString& expr, int pos) {
  if (expr.IsEmpty()) return true;
  std::unique_ptr<VectorS<DString>> alternatives(Parte(expr, '+'));
  for (int a = 0; a < alternatives->Numero(); ++a) {
    std::unique_ptr<VectorS<DString>> terms(Parte((*alternatives)[a], '*'));
    bool all = true;
    for (int t = 0; t < terms->Numero() && all; ++t) all = EvaluaVisible((*terms)[t], pos);
    if (all) return true;
  }
  return false;
}

bool TConfigManager::EvaluaVisible(const DString& term, int pos) {
  const char* p = term.c_str();
  if (!p || !*p) return true;
  if (*p == '0') return false;
  const char kind = *p;
  if (kind != 'i' && kind != 's' && kind != 'I' && kind != 'S') return true;
  ++p;
  long n = 0;
  // A page holds at most 1000 options: bigger numbers name none.
  while (*p >= '0' && *p <= '9') {
    if (n < 1000000) n = n * 10 + (*p - '0');
    ++p;
  }
  const bool relative = kind == 'I' || kind == 'S';
  const long target = relative ? (pos < 0 ? -1 : pos - n) : n - 1;
  if (target < 0 || target >= properties.Numero()) return true;
  TValCampo v;
  properties[int(target)].Retorna_Val_Campo_Global0(v, false);
  const bool numeric = kind == 'i' || kind == 'I';
  bool negate = false;
  if (p[0] == '=' && p[1] == '=') {
  } else if (p[0] == '!' && p[1] == '=') {
    negate = true;
  } else if (*p) {
    return true;
  } else {
    return numeric ? v.number != 0 : !v.text.IsEmpty();
  }
  const DString rest(p + 2);
  const bool equal = numeric ? std::trunc(v.number) == double(rest.atoi()) : v.text == rest;
  return negate ? !equal : equal;
}

// ---- Rows ----

void TConfigManager::Obten_Campos_Props(TCampos& c) {
  for (int k = 0; k < order.Numero(); ++k) {
    const int entry = order[k];
    if (entry >= kBasePaginas) {
      TConfigManager& page = pages[entry - kBasePaginas];
      if (!page.IsVisible() || !EvaluaVisibleEx(page.visibleExpr, -1)) continue;
      TDatosCampo* d = c.Anyade(page.campoPagina);
      d->text3 = page.description;
      d->number1 = page.command;
      continue;
    }
    TCampoConfigBase& o = properties[entry];
    bool visible = o.EsVisible(entry > 0 ? &properties[entry - 1] : nullptr);
    if (visible && !o.condVisible.IsEmpty()) visible = EvaluaVisibleEx(o.condVisible, entry);
    if (!visible) continue;
    TDatosCampo* d = c.Anyade(o.campo);
    if (!o.textoRect.IsEmpty()) d->extraText = o.textoRect;
    d->show = GetShowCampoReg(o.campo);
    d->text3 = o.descripcion;
    d->number1 = -1;
    d->number2 = -1;
  }
}

// ---- Values ----

bool TConfigManager::Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) {
  TCampoConfigBase* o = BuscaProperty(f);
  if (!o || !o->Retorna_Val_Campo_Global0(v, p.withUnit)) return false;
  if (v.text.IsEmpty()) Prepara_String_Campo(f, v, p);
  return true;
}

bool TConfigManager::Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr& err) {
  Warning_Vornalis(kCodigoModifica, "Modifica_Campo_Global2", eWarnDebug);
  TCampoConfigBase* o = BuscaProperty(f);
  if (!o) return false;
  if (o->auxParam.Contains("restartSW") && visor) Servicios_Opciones_Raro().AvisarReinicioRequerido(visor);
  if (!o->Modifica_Campo_Global(v, err)) return false;
  if (TvarConfig* var = o->GetConfig(); var && var->GetClau() && DString(var->GetClau()) == "ProgrammType")
    Servicios_Opciones_Raro().Actu_ProgrammType(visor);
  return true;
}

bool TConfigManager::Get_Lista_Campo(IDCcoord* view, TEnumCampo f, VectorP<TValCampo>& list) {
  TCampoConfigBase* o = BuscaProperty(f);
  if (!o) return false;
  if (o->Get_Lista_Campo(list)) return true;
  return TElementoGPS::Get_Lista_Campo(view, f, list);
}

TvarConfig* TConfigManager::GetConfig(TEnumCampo f) const {
  TCampoConfigBase* o = BuscaProperty(f);
  return o ? o->GetConfig() : nullptr;
}

bool TConfigManager::Campo_Global_Editable(TEnumCampo f) const {
  TCampoConfigBase* o = BuscaProperty(f);
  return o ? o->Campo_Global_Editable() != 0 : true;
}

bool TConfigManager::Campo_Global_PreExecute(TEnumCampo f) const {
  TCampoConfigBase* o = BuscaProperty(f);
  return o ? o->Campo_Global_PreExecute() != 0 : true;
}

void TConfigManager::Campo_Global_PreExecute_Command(TEnumCampo f) const {
  if (TCampoConfigBase* o = BuscaProperty(f)) o->Campo_Global_PreExecute_Command();
}

int TConfigManager::Magnitud_Campo(TEnumCampo f) const {
  TCampoConfigBase* o = BuscaProperty(f);
  return o ? int(o->Magnitud_Campo()) : int(::Magnitud_Campo(f));
}

bool TConfigManager::PropiedadDeleteable(TEnumCampo f) {
  TCampoConfigBase* o = BuscaProperty(f);
  return o && o->EsDeletable();
}

bool TConfigManager::PropiedadAnyadible(TEnumCampo f) {
  TCampoConfigBase* o = BuscaProperty(f);
  return o && o->EsAnyadible();
}

int TConfigManager::GetComandaCampo(TEnumCampo f, DString& text) {
  TCampoConfigBase* o = BuscaProperty(f);
  return o ? int(o->GetComandaCampo(text)) : -1;
}

bool TConfigManager::PintaPropiedad(IDC& dc, const TRectIG& cell, TColorIG& back, TColorIG& textColour, TEnumCampo f,
                                    TValCampo* v, bool withText) {
  TCampoConfigBase* o = BuscaProperty(f);
  if (o && o->PintaPropiedad(dc, cell, back, textColour)) return true;
  return TElementoGPS::PintaPropiedad(dc, cell, back, textColour, f, v, withText);
}

bool TConfigManager::PuedePredeterminar(TEnumCampo f, DString& text) const {
  TCampoConfigBase* o = BuscaProperty(f);
  return o && o->PuedePredeterminar(text) != 0;
}

void TConfigManager::Predeterminar(TEnumCampo f, const char* text) {
  if (text && DString(text) == "/all") {
    for (int i = 0; i < properties.Numero(); ++i) properties[i].SetByDefault();
    return;
  }
  if (TCampoConfigBase* o = BuscaProperty(f)) o->SetByDefault();
}

void TConfigManager::SetByDefault() {
  for (int i = 0; i < pages.Numero(); ++i) pages[i].SetByDefault();
  for (int i = 0; i < properties.Numero(); ++i) properties[i].SetByDefault();
}

int TConfigManager::PuedeEmpilarPropUndo(TEnumCampo) { return 0; }

// ---- Tree ----

int TConfigManager::ObtenHijos_Adv(VectorP<TElementoGPS>& out, TObtenHijosParams*) {
  for (int i = 0; i < pages.Numero(); ++i)
    if (pages[i].IsVisible()) out.Anyade(&pages[i], -1);
  return out.Numero();
}

int TConfigManager::TieneHijos(TObtenHijosParams*) const { return pages.Numero(); }

bool TConfigManager::PropsGotoParentOk() { return upOk && padre != nullptr; }

int TConfigManager::GetTimerInterval() { return timerInterval; }

bool TConfigManager::GetIconEx(TParamsGetIcon& p) {
  p.iconIndex = icon < 0 ? 19 : icon;
  return true;
}

void TConfigManager::Nom__Elemento(DString& out) { out = nom; }

// ---- Search and language ----

int TConfigManager::SetSearchFilter(const DString& text) {
  int count = 0;
  DString below(text);
  if (DString(nom).Contains(text.c_str(), false) || rawName.Contains(text.c_str(), false)) {
    count = 1;
    below = "";
  }
  for (int i = 0; i < properties.Numero(); ++i)
    if (properties[i].SetSearchFilter(below)) ++count;
  for (int i = 0; i < pages.Numero(); ++i) {
    pages[i].SetSearchFilter(below);
    if (pages[i].IsVisible()) ++count;
  }
  SetBitVisible(count > 0);
  return count;
}

void TConfigManager::ReTranslate() {
  const DString name = Traducido(rawName);
  if (!name.IsEmpty()) nom = name;
  for (int i = 0; i < pages.Numero(); ++i) pages[i].ReTranslate();
}

// ---- Menus ----

void TConfigManager::AnyadeMenuComun(TVectorComandas& menu) const {
  menu.Anyade_Comanda(TComandasVornalis(151));
  menu.Anyade_Comanda(TComandasVornalis(3016));
  menu.Anyade_Comanda(TComandasVornalis(3019));
}

bool TConfigManager::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int) {
  if (int32_t(flags) & kMenuValorCampo) return false;
  AnyadeMenuComun(menu);
  menu.Anyade_Comanda(TComandasVornalis(3019));
  menu.Anyade_Comanda(TComandasVornalis(2632));
  menu.Anyade_Comanda(TComandasVornalis(2632), false, nullptr, "/all");
  return true;
}
