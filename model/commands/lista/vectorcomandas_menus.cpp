// Shaping a command list before it is shown as a menu: separators, groups
// of commands put together, the default command, and the lists built from
// a field set or the polyline-editing family.
#include "foundation/runtime/language/idiomagps.h"
#include "model/commands/comandas/listatodas.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/fields/atributos.h"
#include "model/fields/campos.h"

namespace {

bool EsSeparador(const TItemComanda& item) { return item.comanda == Command_Separador; }

}  // namespace

int TVectorComandas::TrimSeparators() {
  while (Numero() > 0 && EsSeparador((*this)[0])) Elimina(0);
  while (Numero() > 0 && EsSeparador(Ultimo())) Elimina_Ultimo();
  // From the end, so that removing never skips the item that slid down.
  for (int i = Numero() - 1; i > 0; --i)
    if (EsSeparador((*this)[i]) && EsSeparador((*this)[i - 1])) Elimina(i);
  return Numero();
}

void TVectorComandas::InsertaSeparadores(TComandasVornalis separador) {
  for (int i = 0; i + 1 < Numero(); ++i) {
    if ((*this)[i].comanda == separador || (*this)[i + 1].comanda == separador) continue;
    Anyade_Comanda(separador, false, nullptr, nullptr, nullptr, i + 1);
    ++i;  // the walk goes on after the inserted separator
  }
}

bool TVectorComandas::Anyade_Cjto_Comandas(const TVectorComandas& otra) {
  bool faltaAlguna = false;
  for (int i = 0; i < otra.Numero() && !faltaAlguna; ++i) faltaAlguna = Busca(otra[i].comanda) < 0;
  if (!faltaAlguna) return false;
  for (int i = 0; i < otra.Numero(); ++i) {
    const int pos = Busca(otra[i].comanda);
    if (pos >= 0) Elimina(pos);
  }
  *this << Command_Separador;
  for (int i = 0; i < otra.Numero(); ++i) *this << otra[i].comanda;
  return true;
}

void TVectorComandas::Elimina_Comanda_Propiedades() {
  // The commands isCommandProperties recognises, in the order they go.
  static const TComandasVornalis kPropiedades[] = {
      Command_Popup_Vuelos_Propiedades, cmd_451, cmd_653,
      Command_Popup_Tramos_Propiedades, cmd_851, Command_Popup_Vistas_Ver_Propiedades,
      cmd_354};
  for (TComandasVornalis c : kPropiedades) Elimina_Comanda(c);
}

void TVectorComandas::SetSelectedZoomToTalVez() {
  const TComandasVornalis actual = GetComandaDefault();
  if (actual != cmdNinguna && !isCommandProperties(actual) && actual != cmd_850) return;
  if (Busca(Command_Popup_Vistas_Zoom_To_It) >= 0)
    SetComandaDefault(Command_Popup_Vistas_Zoom_To_It);
  else if (Busca(cmd_123) >= 0)
    SetComandaDefault(cmd_123);
}

void TVectorComandas::Set_EditPolilinea() {
  Vacia();
  TListaTodasComandas todas;
  todas.Anyade_EditLineas(true, ETipoComandasVornalis(-1));
  for (int i = 0; i < todas.Numero(); ++i) *this << todas[i];
}

void TVectorComandas::Anyade_Submenu_Sort(const TCampos& campos) {
  auto* sub = new TVectorComandas();
  for (int i = 0; i < campos.Numero(); ++i) {
    const TDatosCampo& dato = campos[i];
    DString titulo(dato.caption);
    if (titulo.IsEmpty()) Nombre_Campo(dato.field, titulo, 0);
    DString param;
    param << int(dato.field);
    sub->Anyade_Comanda(cmd_409, false, titulo.c_str(), param.c_str());
  }
  Anyade_Popup(IdiomaDefGPS.secMenu[285].c_str(), *sub, cmd_3069);
}
