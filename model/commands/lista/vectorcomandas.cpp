#include "model/commands/lista/vectorcomandas.h"

#include <climits>
#include <cstdlib>

#include "foundation/files/fichero_qor.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/version.h"
#include "foundation/text/markup/xmlgestor.h"
#include "foundation/text/markup/xmlitem.h"
#include "model/commands/comandas/comando.h"
#include "model/commands/lista/campos_fitx.h"
#include "platform/bytes.h"

// ---- binary fields ----

namespace campos_fitx {

int32_t Decimal(const char* texto) {
  char* fin = nullptr;
  const long long v = std::strtoll(texto, &fin, 10);
  if (fin == texto) return 0;
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

bool LeeInt(TFicheroQOR& f, int32_t& v) {
  uint8_t b[4];
  if (!f.LeeBytes(b, 4)) return false;
  v = static_cast<int32_t>(platform::LoadLE32(b));
  return true;
}

bool LeeBool(TFicheroQOR& f, bool& v) {
  uint8_t b = 0;
  if (!f.LeeBytes(&b, 1)) return false;
  v = b != 0;
  return true;
}

bool LeeTexto(TFicheroQOR& f, DString& texto) {
  uint8_t b[2];
  if (!f.LeeBytes(b, 2)) return false;
  const int n = platform::LoadLE16(b);
  // The length is at most 65535, so the buffer is bounded whatever the file says.
  char* p = texto.pchar(n + 1, false);
  if (!f.LeeBytes(p, n + 1)) {
    texto.Vacia();
    return false;
  }
  p[n] = 0;
  return true;
}

bool GuardaInt(TFicheroQOR& f, int32_t v) {
  uint8_t b[4];
  platform::StoreLE32(b, static_cast<uint32_t>(v));
  return f.GuardaBytes(b, 4);
}

bool GuardaBool(TFicheroQOR& f, bool v) {
  const uint8_t b = v ? 1 : 0;
  return f.GuardaBytes(&b, 1);
}

bool GuardaTexto(TFicheroQOR& f, const DString& texto) {
  int n = texto.strlen();
  if (n > 32767) n = 32767;
  uint8_t b[2];
  platform::StoreLE16(b, static_cast<uint16_t>(n));
  const char cero = 0;
  return f.GuardaBytes(b, 2) && (n == 0 || f.GuardaBytes(texto.c_str(), n)) && f.GuardaBytes(&cero, 1);
}

bool Truncado(TFicheroQOR& f, TStringErr& error) {
  DString s;
  s << f.nombre << ": end of file inside a command list";
  error = s;
  return false;
}

}  // namespace campos_fitx

// ---- hooks ----

namespace {

bool (*g_verificaPlataforma)(TItemXML&) = nullptr;

// Submenus nest a few levels in any real list; a binary file that nests
// deeper is damaged or hostile, and following it would exhaust the stack.
constexpr int kMaxAnidado = 32;
thread_local int t_anidado = 0;

struct TAnidado {
  TAnidado() { ++t_anidado; }
  ~TAnidado() { --t_anidado; }
};

}  // namespace

void TVectorComandas::SetVerificaPlataforma(bool (*verifica)(TItemXML&)) { g_verificaPlataforma = verifica; }

// ---- life ----

TVectorComandas::TVectorComandas() : VectorP<TItemComanda>(10, 10, true) {}

TVectorComandas::TVectorComandas(const char* nom, int32_t tipo) : VectorP<TItemComanda>(10, 10, true), tipoLista(tipo) {
  if (nom) nomFitx = nom;
}

TVectorComandas::~TVectorComandas() = default;

TVectorComandas& TVectorComandas::operator=(const TVectorComandas& other) {
  if (this == &other) return *this;
  nomFitx = other.nomFitx;
  tipoLista = other.tipoLista;
  modificado = other.modificado;
  version = other.version;
  versionForce = other.versionForce;
  Vacia();
  Anyade_Vector_Copia(other);
  return *this;
}

// ---- building ----

TItemComanda& TVectorComandas::Anyade_Comanda(TComandasVornalis comanda, bool porDefecto, const char* texto,
                                              const char* param, const char* icono, int posicion, bool flag,
                                              const char* icono2) {
  if (porDefecto)
    for (int i = 0; i < Numero(); ++i) (*this)[i].porDefecto = false;
  auto* item = new TItemComanda();
  item->comanda = comanda;
  item->porDefecto = porDefecto;
  item->flag = flag;
  if (texto) item->texto = texto;
  if (param) item->param = param;
  if (icono) item->icono = icono;
  if (icono2) item->icono2 = icono2;
  // A place past the end would leave holes in the list: append there.
  VectorP<TItemComanda>::Anyade(item, posicion >= 0 && posicion < Numero() ? posicion : -1);
  return *item;
}

TItemComanda& TVectorComandas::Anyade_Comanda(const TCommandVornalisadv& cmd) {
  TItemComanda& item = Anyade_Comanda(cmd.comanda, false, nullptr, cmd.param.c_str());
  if (cmd.dataParams) item.dataParams = *cmd.dataParams;
  return item;
}

void TVectorComandas::Anyade_Comanda_norep(TComandasVornalis comanda) {
  if (Busca(comanda) < 0) Anyade_Comanda(comanda);
}

TItemComanda& TVectorComandas::Anyade_Popup(const char* texto, TVectorComandas& lista, TComandasVornalis comanda,
                                            const char* icono) {
  TItemComanda& item = Anyade_Comanda(comanda, false, texto, nullptr, icono);
  if (item.texto.IsEmpty() && comanda != cmdNinguna) NomComanda(comanda, item.texto, nullptr, false);
  item.subMenu = &lista;
  return item;
}

void TVectorComandas::Anyade_Vector_Copia(const TVectorComandas& otra) {
  // Counted first: copying a list into itself must end.
  const int n = otra.Numero();
  for (int i = 0; i < n; ++i) {
    auto* item = new TItemComanda();
    *item = otra[i];
    VectorP<TItemComanda>::Anyade(item, -1);
  }
}

bool TVectorComandas::Elimina_Comanda(TComandasVornalis comanda) {
  for (int i = Numero() - 1; i >= 0; --i)
    if ((*this)[i].comanda == comanda) return Elimina(i);
  return false;
}

bool TVectorComandas::Elimina_Popup(TVectorComandas& lista) {
  for (int i = Numero() - 1; i >= 0; --i)
    if ((*this)[i].subMenu == &lista) return Elimina(i);
  return false;
}

// ---- finding ----

int TVectorComandas::Busca(TComandasVornalis comanda) const {
  for (int i = 0; i < Numero(); ++i)
    if ((*this)[i].comanda == comanda) return i;
  return -1;
}

int TVectorComandas::Busca(const TItemComanda& item) const {
  for (int i = 0; i < Numero(); ++i)
    if ((*this)[i] == item) return i;
  return -1;
}

TItemComanda* TVectorComandas::BuscaI(const TItemComanda& item) {
  for (int i = 0; i < Numero(); ++i) {
    TItemComanda& it = (*this)[i];
    if (it == item) return &it;
    if (it.subMenu)
      if (TItemComanda* r = it.subMenu->BuscaI(item)) return r;
  }
  return nullptr;
}

TItemComanda* TVectorComandas::BuscaSubMenu(const TVectorComandas& lista) {
  if (&lista == this) return nullptr;
  for (int i = 0; i < Numero(); ++i) {
    TItemComanda& it = (*this)[i];
    if (it.subMenu == &lista) return &it;
    if (it.subMenu)
      if (TItemComanda* r = it.subMenu->BuscaSubMenu(lista)) return r;
  }
  return nullptr;
}

int32_t TVectorComandas::Busca_Tecla_Comm(TComandasVornalis comanda, const char* param) const {
  if (!param) param = "";
  for (int i = 0; i < Numero(); ++i) {
    const TItemComanda& it = (*this)[i];
    if (it.comanda == comanda && it.param == param) return it.teclaRapida;
  }
  return 0;
}

bool TVectorComandas::TieneSubItems() const {
  for (int i = 0; i < Numero(); ++i)
    if ((*this)[i].subMenu) return true;
  return false;
}

TComandasVornalis TVectorComandas::GetComandaDefault() const {
  for (int i = 0; i < Numero(); ++i)
    if ((*this)[i].porDefecto) return (*this)[i].comanda;
  return cmdNinguna;
}

void TVectorComandas::SetComandaDefault(TComandasVornalis comanda) {
  const int pos = Busca(comanda);
  if (pos < 0) return;
  for (int i = 0; i < Numero(); ++i) (*this)[i].porDefecto = false;
  (*this)[pos].porDefecto = true;
}

void TVectorComandas::SetObject(TElementoGPS* elem) {
  for (int i = 0; i < Numero(); ++i) {
    TItemComanda& it = (*this)[i];
    it.objeto = elem;
    if (it.subMenu) it.subMenu->SetObject(elem);
  }
}

// ---- XML form ----

bool TVectorComandas::Lee_Vector_XML(TItemXML& menu, TStringErr& error) {
  Vacia();
  version = campos_fitx::Decimal(menu["version"].c_str());
  versionForce = campos_fitx::Decimal(menu["versionForce"].c_str());
  for (int i = 0; i < menu.Numero(); ++i) {
    TItemXML& hijo = menu[i];
    if (hijo.atributo || !(hijo == "Item")) continue;
    auto* item = new TItemComanda();
    if (item->Lee_XML(hijo, error) && (!g_verificaPlataforma || g_verificaPlataforma(hijo)))
      VectorP<TItemComanda>::Anyade(item, -1);
    else
      delete item;
  }
  return true;
}

void TVectorComandas::Guarda_Vector_XML(TItemXML& menu) {
  menu.nombre = "Menu";
  menu.simple = false;
  if (tipoLista != 1) {
    version = VersionPrograma100();
    menu.AddInt("version", version);
  }
  for (int i = 0; i < Numero(); ++i) (*this)[i].Guarda_XML(menu);
}

bool TVectorComandas::Guarda_Vector_XML(TFicheroQOR& f, int nivel) {
  TItemXML menu;
  Guarda_Vector_XML(menu);
  TGestorXML gestor;
  return gestor.GuardaItem(f, menu, nivel);
}

// ---- binary form ----

bool TVectorComandas::Lee_Vector_cgp(TFicheroQOR& f, int formato, TStringErr& error) {
  if (formato >= 7) {
    DString s;
    s << f.nombre << " v1 " << IdiomaDefGPS.secVeduzIZU[49];
    error = s;
    return false;
  }
  TAnidado anidado;
  if (t_anidado > kMaxAnidado) {
    error = "Error en Lee_Vector";
    return false;
  }
  try {
    int32_t n = 0;
    if (!campos_fitx::LeeInt(f, n)) return campos_fitx::Truncado(f, error);
    // Checked before emptying: a damaged count leaves the list as it was.
    if (n < 0 || n > 1000) {
      error = "Error en Lee_Vector";
      return false;
    }
    Vacia();
    for (int i = 0; i < n; ++i) {
      auto* item = new TItemComanda();
      VectorP<TItemComanda>::Anyade(item, -1);
      if (!item->Lee_cgp(f, formato, error)) return false;
    }
    return true;
  } catch (...) {
    error = "Undef Err. TVectorComandas::Lee ";
    return false;
  }
}

bool TVectorComandas::Guarda_Vector_cgp(TFicheroQOR& f) const {
  if (!campos_fitx::GuardaInt(f, Numero())) return false;
  for (int i = 0; i < Numero(); ++i)
    if (!(*this)[i].Guarda_cgp(f)) return false;
  return true;
}

bool TVectorComandas::GuardaElem_CGN(int posicion) const {
  if (posicion < 0 || posicion >= Numero()) return false;
  TStringNomFitx nom = nomFitx;
  nom.Cambia_Ext("cgn");
  TFicheroQOR f;
  if (!f.Abre(nom, FQ_WRITE | FQ_BINARY | FQ_SAFE_SAVE)) return false;
  const bool ok = campos_fitx::GuardaInt(f, 6) && campos_fitx::GuardaInt(f, 1) && (*this)[posicion].Guarda_cgp(f);
  return f.CierraEx(ok, nullptr) && ok;
}
