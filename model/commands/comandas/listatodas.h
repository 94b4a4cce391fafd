#pragma once
// The command catalogue: which commands a list of each kind may offer, and
// fixed properties of single commands.
#include "foundation/text/vectors.h"
#include "model/commands/comandas/comandas.h"

class TListaTodasComandas : public VectorS<TComandasVornalis> {
 public:
  TListaTodasComandas() : VectorS<TComandasVornalis>(100, 100) {}

  void Set_Comandas(ETipoComandasVornalis tipo);
  void Anyade(TComandasVornalis comanda) { VectorS<TComandasVornalis>::Anyade(comanda, -1); }

  void Anyade_Vistas(bool alternativa);
  void Anyade_3D();
  void Anyade_Edit();
  void Anyade_ActvRivezoRud(bool alternativa);
  void Anyade_RivezoRud(bool alternativa);
  void Anyade_Objetos(bool menuPrincipal, bool alternativa);
  void Anyade_Comm(bool alternativa);
  void Anyade_EditLineas(bool alternativa, ETipoComandasVornalis tipo);

  void Vacia_SinIcono();
  // By display name, byte order; adjacent repeats removed.
  void SortAlpha();
};

bool ComandaRepetitiva(TComandasVornalis comanda);
bool ComandaCierraMenu(TComandasVornalis comanda);
bool isCommandRecentFiles(TComandasVornalis comanda);
bool isCommandProperties(TComandasVornalis comanda);

void Set_Comandas_Disponibles_Keys_Keltra(VectorS<TComandasVornalis>& lista, bool conZooms);
void Set_Comandas_Permanentes_ToolBar_Keltra(VectorS<TComandasVornalis>& lista);
void Set_Comandas_Disponibles_ToolBar_Keltra(VectorS<TComandasVornalis>& lista);
