// The drop-down lists of toolbar buttons: recent files of the button's
// kind, or fixed choices of the button's own command.

#include "controller/core/visor.h"

#include "foundation/coords/configcoords.h"
#include "foundation/files/nom_fitx.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/commands/menus/menus.h"
#include "model/config/config.h"
#include "model/fields/atributos.h"
#include "model/fields/campos.h"
#include "model/fields/campos_vistas.h"

namespace {

void AnyadeComandaConTexto(TVectorComandas& lista, int comanda, const char* seccion, int texto, const char* param,
                    const char* icono) {
  lista.Anyade_Comanda(static_cast<TComandasVornalis>(comanda), false, Texto_Idioma(seccion, texto), param, icono);
}

// The recent list a button offers; null for a button without one.
TConfigRecent* RecientesDeBoton(int comanda) {
  if (!Config) return nullptr;
  switch (comanda) {
    case 301: return &Config->Recent_Maps;
    case 402: return &Config->Recent_Wpts;
    case 509: return &Config->Recent;
    case 601: return &Config->Recent_Dems;
    case 701: return &Config->Recent_Tracks;
    case 801: return &Config->Recent_Rtes;
    case 901: return &Config->Recent_Profiles;
    case 2301:
    case 2305: return &Config->Recent_Fotos;
    default: return nullptr;
  }
}

}  // namespace

bool TVisor_Vornalis::ObtenSubMenu_Boton(TComandasVornalis comanda, const char*, TVectorComandas& lista) {
  switch (static_cast<int>(comanda)) {
    case 106: {
      static constexpr int kTextos[] = {75, 76, 77, 334};
      static constexpr const char* kParams[] = {"1", "2", "3", "4"};
      for (int i = 0; i < 4; ++i) AnyadeComandaConTexto(lista, 106, "VeduzIZU", kTextos[i], kParams[i], "0");
      return true;
    }
    case 305:
      lista.Anyade_Comanda(static_cast<TComandasVornalis>(305));
      lista.Anyade_Comanda(static_cast<TComandasVornalis>(310));
      return true;
    case 704: {
      DString texto(Texto_Idioma("Vuelos", 133));
      texto << "  ";
      if (Config) {
        const TStringNomFitx libro(Config->Logbook_Name.c_str());
        texto << libro.nom_fitx_ext();
      }
      lista.Anyade_Comanda(static_cast<TComandasVornalis>(704), false, texto.c_str());
      lista.Anyade_Comanda(static_cast<TComandasVornalis>(718));
      return true;
    }
    case 711:
      CreaMenuColorVariable(lista);
      return true;
    case 1310: {
      static constexpr int kTextos[] = {76, 78, 79, 103, 104};
      static constexpr const char* kParams[] = {"0", "2", "3", "4", "5"};
      for (int i = 0; i < 5; ++i) AnyadeComandaConTexto(lista, 1310, "Relieves", kTextos[i], kParams[i], nullptr);
      return true;
    }
    case 1315: {
      static constexpr const char* kFactores[] = {"1x", "1.5x", "2x", "3x", "4x", "5x"};
      for (const char* f : kFactores) lista.Anyade_Comanda(static_cast<TComandasVornalis>(1315), false, f, f);
      return true;
    }
    case 301: case 402: case 509: case 601: case 701: case 801: case 901: case 2301: case 2305:
      if (TConfigRecent* r = RecientesDeBoton(int(comanda))) CreaMenuRecent(lista, *r);
      return true;
    case 2644:
      if (!IsMyKeltraLoggedIn(false)) return false;
      lista.Anyade_Comanda(static_cast<TComandasVornalis>(2640));
      lista.Anyade_Comanda(static_cast<TComandasVornalis>(3204));
      return true;
    default: return false;
  }
}

void TVisor_Vornalis::CreaMenuColorVariable(TVectorComandas& lista) {
  const int actual = Config ? int(Config->Colorear_2) : 0;
  if (actual != 0) lista.Anyade_Comanda(static_cast<TComandasVornalis>(723));
  lista.Anyade_Comanda(static_cast<TComandasVornalis>(711), false, Texto_Idioma("Menu", 66), "0", ".campo0");
  TCampos campos;
  Set_Campos_Disponibles_Colorv(campos);
  // The open tracks' extra point fields join the list, without repeats.
  if (serviciosCampos_.camposPuntTrackExtra) {
    TCampos extra;
    serviciosCampos_.camposPuntTrackExtra(serviciosCampos_.ctx, extra);
    for (int i = 0; i < extra.Numero(); ++i)
      if (campos.Busca(extra[i].field) < 0) campos.Anyade(extra[i].field);
  }
  for (int i = 0; i < campos.Numero(); ++i) {
    const TEnumCampo f = campos[i].field;
    DString nombre, param, icono(".campo");
    Nombre_Campo(f, nombre);
    param << int(f);
    icono << IDicon_Campo(f);
    lista.Anyade_Comanda(static_cast<TComandasVornalis>(711), false, nombre.c_str(), param.c_str(), icono.c_str());
  }
}
