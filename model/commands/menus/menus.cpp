#include "model/commands/menus/menus.h"

#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/settings/structconfig.h"
#include "foundation/runtime/settings/varconfig.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/tree/tipoarchivos.h"

namespace {

// The toolbar kind whose buttons open the file in their parameter.
constexpr int kToolBarArchivos = tcToolBarArchivos;

const char* Texto(const char* t) { return t ? t : ""; }

// Command 566 reads "section|key" as a switch and "section|key|value" as an
// assignment; the caption falls back to what the parameter names.
void Anyade_Config(TVectorComandas& lista, const char* seccion, const char* clave, const int* valor,
                   const char* texto) {
  DString param;
  param << Texto(seccion) << "|" << Texto(clave);
  DString titulo(Texto(texto));
  if (valor) param << "|" << *valor;
  if (titulo.IsEmpty()) {
    titulo = Texto(clave);
    if (valor) titulo << "=" << *valor;
  }
  lista.Anyade_Comanda(cmd_566, false, titulo.c_str(), param.c_str());
}

}  // namespace

void CreaMenuRecent(TVectorComandas& lista, TConfigRecent& recientes) {
  const int base = recientes.Base();
  for (int i = base; i < base + recientes.Numero(); ++i) {
    const DString path = recientes[i];
    if (path.IsEmpty()) continue;
    DString titulo;
    titulo << (i + 1) << " " << path;
    DString param;
    param << recientes.GetLetra() << i;
    lista.Anyade_Comanda(TComandasVornalis(cmd_510 + i), false, titulo.c_str(), param.c_str());
  }
}

void CreaMenuContextualToolBar(int tipoToolBar, TVectorComandas& lista, TComandasVornalis comanda,
                               const char* param) {
  if (tipoToolBar != kToolBarArchivos) {
    DString tipo;
    tipo << tipoToolBar;
    lista.Anyade_Comanda(cmd_3020, false, IdiomaDefGPS.secMenu[142].c_str(), tipo.c_str());
    return;
  }
  if (comanda == cmdNinguna) return;
  TStringNomFitx path(Texto(param));
  DString argumentos;
  path.Separa_Parametros(argumentos);
  lista.Anyade_Comanda(comanda, true, IdiomaDefGPS.secMenu[138].c_str(), Texto(param));
  lista.Anyade_Comanda(cmd_2620, false, IdiomaDefGPS.secWindows.TextoQuitar().c_str(), Texto(param));
  lista.Anyade_Comanda(Command_Popup_Archivo_FileExplorer, false, IdiomaDefGPS.secVeduzIZU[181].c_str(),
                       path.c_str());
  if (TipoExtension(path, togNinguno, taNinguno, true) == togMapa)
    lista.Anyade_Comanda(cmd_310, false, nullptr, path.c_str());
}

void Anyade_Comanda_Bool_Config(TVectorComandas& lista, TvarConfig& var, const char* texto) {
  Anyade_Config(lista, var.GetSeccion(), var.GetClau(), nullptr, texto);
}

void Anyade_Comanda_Int_Config(TVectorComandas& lista, TvarConfig& var, int valor, const char* texto) {
  Anyade_Config(lista, var.GetSeccion(), var.GetClau(), &valor, texto);
}

void Anyade_Comandas_Menu_Debug_Terv(TVectorComandas& lista) {
  lista << Command_Debug_ModoLocal << cmd_557;
  lista.Anyade_Comanda(cmd_566, false, "Map2D-OpenGL", "General|View2DOpenGL_");
  lista << cmd_2616;
  Anyade_Config(lista, "Tracks", "Activities_and_Tracks", nullptr, "Actividades y Turutas");
  lista << Command_Separador;
  for (int valor = 0; valor <= 2; ++valor) Anyade_Config(lista, "General", "usar_Manager_Files_", &valor, nullptr);
  lista << Command_Separador;
  lista.Anyade_Comanda(cmd_566, false, "Testear update New_Version", "General|DebugNotif_New_Version");
  lista << cmd_587 << cmd_3716;
}
