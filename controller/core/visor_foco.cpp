// A click on the map view selects what lies under the pointer; the small
// element actions that go with it.

#include "controller/core/visor.h"

#include "foundation/coords/configcoords.h"
#include "foundation/runtime/tickcount.h"
#include "model/commands/comandas/comandas.h"
#include "model/commands/multisel/multipleprops.h"
#include "model/tree/datosvornalis.h"
#include "platform/vcl/menus.h"

namespace {

// Shortcut names are plain text; anything past the basic plane is left out.
DString TextoAtajoUtf8(const char16_t* s) {
  DString out;
  for (; s && *s; ++s) {
    const char16_t c = *s;
    if (c < 0x80) {
      out << static_cast<char>(c);
    } else if (c < 0x800) {
      out << static_cast<char>(0xC0 | (c >> 6)) << static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0xD800 || c > 0xDFFF) {
      out << static_cast<char>(0xE0 | (c >> 12)) << static_cast<char>(0x80 | ((c >> 6) & 0x3F))
          << static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

bool TVisor_Vornalis::SetFocus_Objeto_Coords(const TPointIG& p, bool add) {
  long long sub = -1;
  TElementoGPS* e = Busca_Objeto_en(p, sub, false);
  if (!e) return false;
  TDatos_Vornalis* datos = GetDatos();
  TElementoGPSMultipleProps* multi = GetSeleccionMultiple();
  if (add && datos && multi) {
    TElementoGPS* selDoc = datos->Objeto_Seleccionado();
    if (e == selDoc && multi->Numero() == 0) return false;
    if (selDoc && selDoc != multi && multi->Numero() == 0) multi->Anyade(*selDoc);
    datos->Set_Objeto_Seleccionado(nullptr);
    SetObjetoSenyalado(nullptr, -1);
    const int i = multi->Busca_Numero(*e);
    if (i >= 0) {
      multi->Elimina(i);
      if (multi->Numero() == 1) {
        TElementoGPS* solo = &(*multi)[multi->Base()];
        multi->Vacia();
        SetObjetoSeleccionado(solo, -1, false);
      }
      Evento_Objeto_Seleccionado();
      return false;
    }
    multi->Anyade(*e);
    Evento_Objeto_Seleccionado();
    return true;
  }
  // The selection clears the pointed element, so the selection alone says
  // whether this click repeats the last one.
  TElementoGPS* antes = GetObjetoSeleccionado();
  if (e == antes && sub == GetSubNObjetoSeleccionado()) return false;
  const bool soloIndice = e == antes;
  SetObjetoSenyalado(e, sub);
  const TEnumEstadoWinMapa estado = GetEstado();
  if (estado == ewmEditorRutas || estado == ewmEditTrack) {
    if (Herramienta_EditPol() != 0) return false;
    TElementoGPS* track = TrackEditando();
    if (!track || (e != track && !e->EsDescendienteDe(*track))) return false;
  }
  SetObjetoSeleccionado(e, sub, true);
  if (soloIndice) Evento_Objeto_Seleccionado();
  return true;
}

void TVisor_Vornalis::Activa_Frame_Campos(bool mostrar, int index) {
  if (enActivaFrameCampos_ || EstaGrabandoAVI()) return;
  enActivaFrameCampos_ = true;
  if (mostrar && !isFrameOn(static_cast<TComandasVornalis>(223), nullptr, nullptr)) Muestra_Visor_Campos();
  if (index != -2 && ventanaPpal_.muestraLista)
    ventanaPpal_.muestraLista(ventanaPpal_.form, FlotaGPS(), nullptr, nullptr, -1, index);
  enActivaFrameCampos_ = false;
}

void TVisor_Vornalis::Mostrar_UsoShortcut(int tecla, int comanda) {
  if (comanda == -1) return;
  DString texto = TextoAtajoUtf8(ShortCutToText(tecla).c_str());
  DString nombre;
  NomComanda(static_cast<TComandasVornalis>(comanda), nombre, nullptr, false);
  texto << "   " << nombre.c_str();
  textoShortcut_ = texto;
  iconoShortcut_ = IDiconComanda(static_cast<TComandasVornalis>(comanda), false, false);
  tiempoShortcut_ = GetTickCountAdv();
  if (actuBarraStatus1) actuBarraStatus1(ventanaPpal_.form);
}

bool TVisor_Vornalis::Cierra_Mapa(TElementoGPS& mapa) { return Elimina_Objeto(&mapa, 0, false); }

bool TVisor_Vornalis::Obliga_Tener_Objeto_Cargado() {
  if (!Visor2DVacio()) return true;
  ShowError(CDString(Texto_Idioma("VeduzIZU", 68)));
  return false;
}
