#include "model/document/datosvornalis_pc.h"

#include <string>

#include "controller/core/visor.h"
#include "elements/tracks/puntvol.h"
#include "elements/tracks/track/track.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/system/eventogps.h"
#include "foundation/system/gestor_ram.h"
#include "foundation/text/stringerr.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/config/config.h"
#include "model/document/managers/coordsmanager.h"
#include "model/fields/atributos.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/obtenhijosparams.h"
#include "model/tree/valcampo.h"

namespace {

// The document-wide fields this class answers.
enum : TEnumCampo {
  kCampoYaCalculado = 56,
  kCampoMemoriaLibre = 80,
  kCampoCategoriaRed = 218,
  kCampoNombreProducto = 275,
  kCampoVersion = 276,
  kCampoBuild = 277,
  kCampoNavegando = 355,
  kCampoUltimaActividad = 359,
  kCampoArchivosIgnorados = 585,
  kCampoMensajesAmigos = 394,
  kCampoEscalaPorcent = 1502,
  kCampoEscalaMPix = 1503,
  kCampoMemoriaVirtual = 2207,
};

TElementoGPS* Elemento(TVisor_Vornalis_Comun* c) { return c; }

bool Ramificado() { return !Config || static_cast<bool>(Config->Tree_Open_Branched_); }
bool ActividadesYTracks() { return Config && static_cast<bool>(Config->Activities_and_Tracks); }

uint64_t MemoriaLibreSistema() {
  TMemoriaFisica m;
  return memoria::LeeMemoriaFisica(TFuentesMemoria{}, m) ? m.disponible : 0;
}

uint64_t MemoriaVirtualProceso() {
  std::string text;
  uint64_t bytes = 0;
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  std::fclose(f);
  return memoria::LeeVmSize(text, bytes) ? bytes : 0;
}

void Formatea(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) {
  TElementoGPS::Prepara_String_Campo_S(f, v, p, Magnitud_Campo(f));
}

void Nombra(TElementoGPS& e, const DString& texto, bool sinAmpersand, bool mayuscula) {
  DString s = texto;
  if (sinAmpersand) s.Elimina_Caracter_Todos('&');
  if (mayuscula) s.Primera_Letra_Mayusculas();
  e.nom = s.c_str();
}

// The saved order of a collection.
void AplicaOrden(TElementoGPS& e, TSortByConfig& cfg) {
  e.SetSortBy(TSortBy(static_cast<int>(cfg.campo), static_cast<int>(cfg.sentido)));
}

}  // namespace

// ---- The loaded-elements node ----

TLoadedElements::TLoadedElements(TDatos_Vornalis_PC& d) : TElementoGPS(togNinguno, nullptr), datos(d) {
  SetBitExpanded(true);
}

TLoadedElements::~TLoadedElements() = default;

void TLoadedElements::Nom__Elemento(DString& out) {
  const bool gestor = !Config || static_cast<int>(Config->usar_Manager_Files_) != 0;
  out = IdiomaDefGPS.secMenu[gestor ? 1247 : 255];
}

int TLoadedElements::ObtenHijos_Adv(VectorP<TElementoGPS>& out, TObtenHijosParams* params) {
  const int antes = out.Numero();
  if (Ramificado()) {
    const bool juntos = ActividadesYTracks();
    out.Anyade(&datos.charts, -1);
    out.Anyade(juntos ? static_cast<TElementoGPS*>(&datos.activities) : &datos.tracks, -1);
    out.Anyade(juntos ? static_cast<TElementoGPS*>(&datos.turutas) : &datos.rutas, -1);
    out.Anyade(&datos.balizas, -1);
    out.Anyade(&datos.conjuntos, -1);
  } else {
    datos.charts.ObtenHijos_Adv(out, params);
    datos.tracks.ObtenHijos_Adv(out, params);
    datos.balizas.ObtenHijos_Adv(out, params);
    datos.rutas.ObtenHijos_Adv(out, params);
    datos.conjuntos.ObtenHijos_Adv(out, params);
  }
  const int n = out.Numero() - antes;
  if (n > 0 && !hijosMostrados) {
    hijosMostrados = true;
    SetBitExpanded(true);
  } else if (n == 0) {
    hijosMostrados = false;
  }
  return n;
}

bool TLoadedElements::GetIconEx(TParamsGetIcon& p) {
  p.iconIndex = kIcono;
  return true;
}

bool TLoadedElements::Desplaza_Orden_hijo(TElementoGPS* e, int pasos) {
  if (Ramificado() || !e || e->Tipo_Obj() != togMapa) return false;
  return datos.charts.Desplaza_Orden_hijo(e, pasos);
}

bool TLoadedElements::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int) {
  if (static_cast<int32_t>(flags) & 0x80) return false;
  auto* sub = new TVectorComandas();
  sub->Anyade_Comanda(static_cast<TComandasVornalis>(kComandaRecientes));
  menu.Anyade_Popup(IdiomaDefGPS.secMenu[29].c_str(), *sub);
  return true;
}

TElementoGPS* TLoadedElements::GetPadreArbolDatos(TElementoGPS* e, bool activity) {
  if (!e) return nullptr;
  const TTipoObjetoGPS k = e->Tipo_Obj();
  if (ActividadesYTracks() && (k == togTrack || k == togRuta)) {
    if (activity) return &datos.activities;
    return &datos.turutas;
  }
  return e->GetPadre();
}

// ---- Construction and destruction ----

TDatos_Vornalis_PC::TDatos_Vornalis_PC(TVisor_Vornalis_Comun* controller, TAForm_VeduzIZU* f)
    : charts(Elemento(controller)),
      relieves(Elemento(controller)),
      tracks(Elemento(controller)),
      rutas(Elemento(controller)),
      activities(Elemento(controller), tracks),
      turutas(Elemento(controller), tracks, rutas),
      balizas(Elemento(controller)),
      balizasPOIs(),
      flota(nullptr, this, Elemento(controller), nullptr),
      conjuntos(Elemento(controller)),
      balizasInfoPOI(Elemento(controller), tbNormal),
      controlador(controller),
      form(f) {
  TElementoGPS* const padre = Elemento(controller);
  tiempoUltimoEnvio.Set_Ahora();
  fuentes.memoriaLibre = MemoriaLibreSistema;
  fuentes.memoriaVirtualUsada = MemoriaVirtualProceso;
  balizas.SetIndiceMapas(indiceMapas);
  charts.relieves = &relieves;
  relieves.charts = &charts;

  // The node is made last and then parents what it shows. Everything above
  // is embedded, so a throw here leaves nothing behind but the node.
  loadedElements = new TLoadedElements(*this);
  loadedElements->SetPadre(padre);
  for (TElementoGPS* c : {static_cast<TElementoGPS*>(&charts), static_cast<TElementoGPS*>(&tracks),
                          static_cast<TElementoGPS*>(&activities), static_cast<TElementoGPS*>(&turutas),
                          static_cast<TElementoGPS*>(&balizas), static_cast<TElementoGPS*>(&rutas)})
    c->SetPadre(loadedElements);

  if (Config) {
    Config->Pixeles_Seleccion = 10.0f + 5.0f * static_cast<float>(Config->UIWindowsScale);
    AplicaOrden(activities, Config->SortActivities);
    AplicaOrden(turutas, Config->SortRoutes);
    AplicaOrden(tracks, Config->SortTrks);
    AplicaOrden(balizas, Config->SortWpts);
  }
  conjuntos.SetRaiz(true);
  balizasInfoPOI.nom = "Navionics POI info";
  SetDocumento(this);
  TCoordsManager::SetDatos(this);
}

TDatos_Vornalis_PC::~TDatos_Vornalis_PC() {
  // The controller lets go first: its command server stops, and nothing of
  // the document's own destruction (the multiple selection tells its
  // parent) reaches a controller still reading this half-destroyed document.
  if (controlador && controlador->GetDatos() == this) controlador->SetDatosC(nullptr);
  if (Documento() == this) SetDocumento(nullptr);
  if (TCoordsManager::GetDatos() == this) TCoordsManager::SetDatos(nullptr);
  TFicheroQOR::SetCloseEvent(TFuncEvent());
  loadingElems.Vacia();
  // The ports of the moving objects close before anything they feed goes.
  flota.Cierra_Puerto(-1, true);
  delete eventoGPS;
  eventoGPS = nullptr;
  charts.Vacia();
  relieves.Vacia();

  // The collections go back under the controller before the node goes, so
  // that their own destruction never climbs to a freed parent.
  TElementoGPS* const padre = Elemento(controlador);
  for (TElementoGPS* c : {static_cast<TElementoGPS*>(&charts), static_cast<TElementoGPS*>(&tracks),
                          static_cast<TElementoGPS*>(&activities), static_cast<TElementoGPS*>(&turutas),
                          static_cast<TElementoGPS*>(&balizas), static_cast<TElementoGPS*>(&rutas)})
    c->SetPadre(padre);
  delete loadedElements;
  loadedElements = nullptr;

  // The folders hand their listed elements back before the collections go.
  activities.Vacia();
  turutas.Vacia();
  garbage.Vacia();
}

// ---- Live-pointer test ----

bool TDatos_Vornalis_PC::Verifica_Objeto(const TElementoGPS* p, TTipoObjetoGPS) {
  if (!p) return false;
  const TElementoGPS& e = *p;
  for (int i = 0, n = objsAuxVerif.Numero(); i < n; ++i) {
    const TElementoGPS& aux = objsAuxVerif[i];
    if (&aux == p || aux.Busca_Elemento_GPS(e)) return true;
  }
  for (int i = 0, n = loadingElems.Numero(); i < n; ++i)
    if (&loadingElems[i] == p) return true;
  if (p == loadedElements || p == &elementoVacio) return true;
  if (tracks.Busca_Elemento_GPS(e) || balizas.Busca_Elemento_GPS(e) || balizasPOIs.Busca_Elemento_GPS(e) ||
      rutas.Busca_Elemento_GPS(e) || activities.Busca_Elemento_GPS(e) || turutas.Busca_Elemento_GPS(e) ||
      balizasInfoPOI.Busca_Elemento_GPS(e) || conjuntos.Busca_Elemento_GPS(e) || charts.Busca_Elemento_GPS(e) ||
      relieves.Busca_Elemento_GPS(e))
    return true;
  return p == &charts || p == &relieves || p == &balizas || p == &rutas || p == &tracks;
}

void TDatos_Vornalis_PC::PushObjAuxVerif(TElementoGPS* e) {
  if (e) objsAuxVerif.Anyade(e, -1);
}

void TDatos_Vornalis_PC::PopObjAuxVerif(TElementoGPS* e) {
  objsAuxVerif.EliminaP(e);
}

// ---- Queries ----

void TDatos_Vornalis_PC::ObtenTodosElemsTipo(VectorP<TElementoGPS>& out, TTipoObjetoGPS kind, bool soloVisibles) {
  // Loaded elements only: stored files are no elements of the document.
  TObtenHijosParams q;
  q.incluirArchivos = false;
  VectorP<TElementoGPS> hijos(16, 64, false);
  if (!soloVisibles || balizas.IsVisible()) balizas.ObtenHijos_Adv(hijos, &q);
  turutas.ObtenHijos_Adv(hijos, &q);
  activities.ObtenHijos_Adv(hijos, &q);
  conjuntos.ObtenHijos_Adv(hijos, &q);
  for (int i = 0, n = hijos.Numero(); i < n; ++i)
    if (hijos[i].Tipo_Obj() == kind) out.Anyade(&hijos[i], -1);
}

void TDatos_Vornalis_PC::ObtenTodosElems_Trk(VectorP<TTrack>& out) {
  VectorP<TElementoGPS> todos(16, 64, false);
  ObtenTodosElemsTipo(todos, togTrack, true);
  for (int i = 0, n = todos.Numero(); i < n; ++i)
    if (auto* t = dynamic_cast<TTrack*>(&todos[i])) out.Anyade(t, -1);
}

void TDatos_Vornalis_PC::GetElemsPintar(TTipoObjetoGPS kind, VectorP<TElementoGPS>& out) {
  const bool juntos = ActividadesYTracks();
  switch (kind) {
    case togTrack: {
      if (!tracks.IsVisible()) return;
      TValCampo v;
      TParamsRetValCampo p;
      TElementoGPS* navegado =
          Retorna_Val_Campo_Global2(kCampoNavegando, v, p) ? static_cast<TElementoGPS*>(v.pointer) : nullptr;
      bool visto = false;
      TServiciosCarpetas* s = TServiciosCarpetas::Get();
      for (int i = 0, n = tracks.Numero(); i < n; ++i) {
        TElementoGPS* t = tracks.ElemN(i);
        if (t == navegado) {
          visto = true;
          continue;
        }
        bool visible = true;
        if (juntos) visible = (s && s->EsActividad(*t)) ? activities.IsVisible() : turutas.IsVisible();
        if (visible) out.Anyade(t, -1);
      }
      if (visto) out.Anyade(navegado, -1);
      return;
    }
    case togRuta: {
      TElementoGPS& carpeta = juntos ? static_cast<TElementoGPS&>(turutas) : rutas;
      if (!carpeta.IsVisible()) return;
      for (int i = 0, n = rutas.Numero(); i < n; ++i) out.Anyade(rutas.ElemN(i), -1);
      return;
    }
    case togBalizas:
      if (!balizas.IsVisible()) return;
      for (int i = 0, n = balizas.Numero(); i < n; ++i) out.Anyade(balizas.ElemN(i), -1);
      return;
    default:
      return;
  }
}

bool TDatos_Vornalis_PC::Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) {
  switch (f) {
    case kCampoYaCalculado:
      break;
    case kCampoMemoriaLibre: {
      if (!fuentes.memoriaLibre) return false;
      // Kept in 32 bits, as the memory manager reports it.
      uint32_t kb = static_cast<uint32_t>(fuentes.memoriaLibre()) / 1024;
      const char* unidad = " Kb";
      if (kb >= 65536) {
        kb /= 1024;
        unidad = " Mb";
      }
      v.SetDouble(kb);
      v.text.Dsprintf("%u%s", kb, unidad);
      break;
    }
    case kCampoCategoriaRed:
      if (categoriaRed >= 0) {
        v.SetDouble(categoriaRed);
      } else {
        v.SetDouble(-1.0);
        v.text = "--";
      }
      break;
    case kCampoNombreProducto:
    case kCampoVersion:
    case kCampoBuild: {
      DString s;
      if (fuentes.producto) {
        if (!fuentes.producto(f, s)) return false;
      } else if (f == kCampoNombreProducto) {
        s = Titulo_Vorna_GPS;
      } else {
        return false;
      }
      v.SetString(s.c_str());
      break;
    }
    case kCampoUltimaActividad:
      v.SetString(activities.GetLatest().c_str());
      break;
    case kCampoArchivosIgnorados:
      v.SetString(GetIgnoreFiles().c_str());
      break;
    case kCampoMensajesAmigos:
      v.SetDouble(0);  // no friends element yet
      return true;
    case kCampoEscalaPorcent: {
      const double e = GetEscalaPorcent();
      v.SetDouble(e);
      v.text.Dsprintf("%.0f%%", e * 100.0);
      break;
    }
    case kCampoEscalaMPix: {
      const double e = GetEscalaMPix();
      v.SetDouble(e);
      v.text.Dsprintf("%g", e);
      break;
    }
    case kCampoMemoriaVirtual: {
      if (!fuentes.memoriaVirtualUsada) return false;
      const uint32_t kb = static_cast<uint32_t>(fuentes.memoriaVirtualUsada()) / 1024;
      v.SetDouble(kb);
      v.text.Dsprintf("%u Kb", kb);
      break;
    }
    default:
      return false;
  }
  Formatea(f, v, p);
  return true;
}

int TDatos_Vornalis_PC::Memoria_Usada() {
  int64_t total = static_cast<int64_t>(sizeof(*this));
  total += charts.MemoriaUsada() + tracks.MemoriaUsada() + rutas.MemoriaUsada() + balizas.MemoriaUsada() +
           balizasPOIs.MemoriaUsada();
  return static_cast<int>(total);
}

void TDatos_Vornalis_PC::Init_Nombres() {
  const TIdiomaMenu& m = IdiomaDefGPS.secMenu;
  Nombra(tracks, m[42], true, true);
  Nombra(activities, m[1908], false, false);
  Nombra(turutas, m[20], false, false);
  Nombra(charts, m[5], true, true);
  Nombra(balizas, m[17], true, false);
  Nombra(rutas, m[20], true, false);
  Nombra(conjuntos, m[27], false, false);
}

TDibIG* TDatos_Vornalis_PC::GetIconD(TElementoGPS& e) {
  TElementoGPS::TParamsGetIcon p;
  e.GetIconEx(p);
  return p.image;
}

bool TDatos_Vornalis_PC::HayFotos() const { return false; }  // no photo folders yet

TTrack* TDatos_Vornalis_PC::Busca_Vuelo(TElementoGPS* e, int* pointIndex) {
  if (!e) return nullptr;
  if (e->Tipo_Obj() == togTrack && tracks.Busca_Elemento_GPS(*e)) return dynamic_cast<TTrack*>(e);
  if (e->Tipo_Obj() == togPuntVol) {
    if (auto* t = dynamic_cast<TTrack*>(e->GetPadre())) {
      if (pointIndex) {
        *pointIndex = -1;
        for (int i = 0, n = t->NumPuntos(); i < n; ++i)
          if (&t->Punto(i) == e) {
            *pointIndex = i;
            break;
          }
      }
      return t;
    }
  }
  if (e->Tipo_Obj() == togTrack && conjuntos.Busca_Elemento_GPS(*e)) return dynamic_cast<TTrack*>(e);
  return nullptr;
}

// ---- The forwards to the controller ----

void TDatos_Vornalis_PC::Modificado_Objetos(bool flag, TElementoGPS* elem) {
  if (controlador) controlador->Modificado_Objetos(flag, elem, 0);
}

void TDatos_Vornalis_PC::InvalidateAll(TTipoInvalidate* kind) {
  if (controlador) controlador->InvalidateAll(kind);
}

void TDatos_Vornalis_PC::Invalidate(TTipoInvalidate* kind) {
  if (controlador) controlador->Invalidate(kind);
}

double TDatos_Vornalis_PC::GetEscalaPorcent() { return controlador ? controlador->GetEscalaPorcent() : 1.0; }
