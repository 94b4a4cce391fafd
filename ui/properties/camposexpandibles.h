#pragma once
// The fields whose groups are open in the properties panel, kept from one
// run to the next under "Campos"/"Campos_Expandidos_Props_". One instance
// serves the whole program.

#include "model/fields/campos.h"

class TCamposExpandibles : public TCampos {
 public:
  bool loaded = false;

  // Reads the setting once; an empty one gives the default groups.
  void Init();
  bool Expandido(TEnumCampo f) const { return Busca(f) >= 0; }
  using TCampos::Busca;
  // Each stores the setting at once.
  void Expande(TEnumCampo f);
  void Colapsa(TEnumCampo f);
  void ColapsaTodos();
  void Guarda();
};

extern TCamposExpandibles CamposExpandibles;
