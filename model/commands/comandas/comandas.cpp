#include "model/commands/comandas/comandas.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string_view>

#include "foundation/runtime/language/idiomagps.h"

namespace {

// How a row makes its name (see comandas.def).
enum class TipoNombre : uint8_t { L, F, C, J, K, U };

// The language sections that command names come from.
enum class SeccionNombre : uint8_t {
  Ninguna,
  Menu,
  RivezoRud,
  Vuelos,
  Mapas,
  Relieves,
  VeduzIZU,
  Opciones,
  Rutas,
  Windows,
  Balizas,
  Fotos,
  D3,
  Comunicaciones,
  VornaPocketComm,
  Video,
  Macros,
  Printer,
  Project1,
};

// Evaluated while the table is compiled: a section name the switch below
// does not know stops the build instead of naming commands "_!!!!".
constexpr SeccionNombre SeccionDe(std::string_view s) {
  if (s.empty()) return SeccionNombre::Ninguna;
  if (s == "Menu") return SeccionNombre::Menu;
  if (s == "RivezoRud") return SeccionNombre::RivezoRud;
  if (s == "Vuelos") return SeccionNombre::Vuelos;
  if (s == "Mapas") return SeccionNombre::Mapas;
  if (s == "Relieves") return SeccionNombre::Relieves;
  if (s == "VeduzIZU") return SeccionNombre::VeduzIZU;
  if (s == "Opciones") return SeccionNombre::Opciones;
  if (s == "Rutas") return SeccionNombre::Rutas;
  if (s == "Windows") return SeccionNombre::Windows;
  if (s == "Balizas") return SeccionNombre::Balizas;
  if (s == "Fotos") return SeccionNombre::Fotos;
  if (s == "3D") return SeccionNombre::D3;
  if (s == "Comunicaciones") return SeccionNombre::Comunicaciones;
  if (s == "VornaPocketComm") return SeccionNombre::VornaPocketComm;
  if (s == "Video") return SeccionNombre::Video;
  if (s == "Macros") return SeccionNombre::Macros;
  if (s == "Printer") return SeccionNombre::Printer;
  if (s == "Project1") return SeccionNombre::Project1;
  throw "comandas.def: unknown language section";
}

const TIdiomaSeccion* Seccion(SeccionNombre s) {
  TIdiomaDefGPS& d = IdiomaDefGPS;
  switch (s) {
    case SeccionNombre::Menu: return &d.secMenu;
    case SeccionNombre::RivezoRud: return &d.secRivezoRud;
    case SeccionNombre::Vuelos: return &d.secVuelos;
    case SeccionNombre::Mapas: return &d.secMapas;
    case SeccionNombre::Relieves: return &d.secRelieves;
    case SeccionNombre::VeduzIZU: return &d.secVeduzIZU;
    case SeccionNombre::Opciones: return &d.secOpciones;
    case SeccionNombre::Rutas: return &d.secRutas;
    case SeccionNombre::Windows: return &d.secWindows;
    case SeccionNombre::Balizas: return &d.secBalizas;
    case SeccionNombre::Fotos: return &d.secFotos;
    case SeccionNombre::D3: return &d.sec3D;
    case SeccionNombre::Comunicaciones: return &d.secComunicaciones;
    case SeccionNombre::VornaPocketComm: return &d.secVornaPocketComm;
    case SeccionNombre::Video: return &d.secVideo;
    case SeccionNombre::Macros: return &d.secMacros;
    case SeccionNombre::Printer: return &d.secPrinter;
    case SeccionNombre::Project1: return &d.secProject1;
    case SeccionNombre::Ninguna: break;
  }
  return nullptr;
}

struct TFilaComanda {
  int32_t id;
  TipoNombre tipo;
  SeccionNombre seccion;
  int16_t texto;
  int16_t texto2;
  const char* fijo;  // the fixed name, or the suffix of a composition
  int16_t icono;     // -2: the generic picture
  int16_t iconoMarcada;
};

constexpr TFilaComanda kFilas[] = {
#define CMD(id, en, tipo, seccion, texto, texto2, fijo, icono, marcada) \
  {id, TipoNombre::tipo, SeccionDe(seccion), texto, texto2, fijo, icono, marcada},
#include "model/commands/comandas/comandas.def"
#undef CMD
};

// The look-up halves the table, so its rows must stay in strictly rising
// order; a row pasted out of place fails here rather than vanishing.
constexpr bool FilasEnOrden() {
  for (size_t i = 1; i < std::size(kFilas); ++i) {
    if (kFilas[i - 1].id >= kFilas[i].id) return false;
  }
  return true;
}
static_assert(FilasEnOrden(), "comandas.def: rows must be sorted by number, each number once");

constexpr int16_t kSinIconoPropio = -2;
constexpr const char* kSinNombre = "_!!!!";

const TFilaComanda* BuscaFila(int32_t id) {
  const auto* fin = std::end(kFilas);
  const auto* f = std::lower_bound(std::begin(kFilas), fin, id,
                                   [](const TFilaComanda& fila, int32_t v) { return fila.id < v; });
  return f != fin && f->id == id ? f : nullptr;
}

// Text n of the row's section; what the language reader gives for a
// missing entry stands.
void AnyadeTexto(DString& nombre, const TFilaComanda& f, int n) {
  if (const TIdiomaSeccion* s = Seccion(f.seccion)) nombre += (*s)[n];
}

// The kind number in a parameter text; empty or null reads as kind 0.
ETipoComandasVornalis TipoDeParam(const char* param) {
  if (!param) return tcBotones;
  const long v = std::strtol(param, nullptr, 10);
  return static_cast<ETipoComandasVornalis>(std::clamp<long>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

void NomComanda(TComandasVornalis comanda, DString& nombre, const char* param, bool) {
  nombre.Vacia();
  const TFilaComanda* f = BuscaFila(comanda);
  if (!f) {
    nombre = kSinNombre;
    return;
  }
  switch (f->tipo) {
    case TipoNombre::L:
      AnyadeTexto(nombre, *f, f->texto);
      break;
    case TipoNombre::F:
      nombre = f->fijo;
      break;
    case TipoNombre::C:
      AnyadeTexto(nombre, *f, f->texto);
      nombre += f->fijo;
      break;
    case TipoNombre::J:
      AnyadeTexto(nombre, *f, f->texto);
      nombre += ": ";
      AnyadeTexto(nombre, *f, f->texto2);
      break;
    case TipoNombre::K:
      Nom_Tipo_Comanda(TipoDeParam(param), nombre);
      break;
    case TipoNombre::U:
      nombre = kSinNombre;
      break;
  }
}

void Nom_Tipo_Comanda(ETipoComandasVornalis tipo, DString& nombre) {
  // Kinds whose name is a text of "Opciones"; the popup and edit lists keep
  // fixed English names.
  int texto = -1;
  const char* fijo = nullptr;
  switch (tipo) {
    case tcBotones: texto = 81; break;
    case tcTeclas: texto = 82; break;
    case tcRivezoRud: texto = 83; break;
    case tcBotones3D: texto = 117; break;
    case tcMain: texto = 86; break;
    case tcLeft: texto = 87; break;
    case tcBotones2D: texto = 118; break;
    case tcPopupMap: fijo = "Map Popup Menu"; break;
    case tcPopupTrack: fijo = "Track Popup Menu"; break;
    case tcPopupWpt: fijo = "Wpt Popup Menu"; break;
    case tcEditPol: fijo = "Edit Buttons MPV"; break;
    case tcEditTrack: fijo = "Edit Buttons TRK"; break;
    default: return;
  }
  if (fijo) {
    nombre = fijo;
  } else {
    nombre = IdiomaDefGPS.secOpciones[texto];
  }
}

int32_t IDiconComanda(TComandasVornalis comanda, bool marcada, bool sinGenerico) {
  const TFilaComanda* f = BuscaFila(comanda);
  if (!f || f->icono == kSinIconoPropio) return sinGenerico ? -1 : kIconoComandaGenerico;
  return marcada ? f->iconoMarcada : f->icono;
}
