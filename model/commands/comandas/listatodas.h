#pragma once
// The command catalogue: which commands a list of each kind may offer, and
// fixed properties of single commands.
#include "foundation/text/vectors.h"
#include "model/commands/comandas/comandas.h"

class TListaTodasComandas : public VectorS<TComandasVornalis> {
 public:
  TListaTodasComandas() : VectorS<TComandasVornalis>(100, 100) {}

  void Set_Comandas(ETipoComandasVornalis tipo);
  // Appends at the end. Declared as the base's own virtual so that it does
  // not hide it; a bare int does not convert, so Anyade(10) cannot slip
  // into the base's insert-a-blank-at-index form.
  int Anyade(const TComandasVornalis& comanda, int index = -1) override {
    return VectorS<TComandasVornalis>::Anyade(comanda, index);
  }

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
