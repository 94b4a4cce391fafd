#include "ui/properties/propertytable_rellena.h"

#include "model/fields/atributos.h"
#include "model/fields/campos.h"
#include "model/tree/elementogps.h"
#include "model/tree/valcampo.h"
#include "ui/properties/camposexpandibles.h"
#include "ui/properties/propertytable.h"

namespace {

bool TieneSubcampos(const TDatosCampo& d) { return d.SubCampos() && d.SubCampos()->Numero() > 0; }

void PintaPropiedadElemento(TEnumCampo f, TElementoGPS* e, IDC& dc, const TRectIG& r, TColorIG back,
                            TColorIG text) {
  if (!e) return;
  TValCampo v;
  e->Retorna_Val_Campo_Global1(f, v, false, true);
  e->PintaPropiedad(dc, r, back, text, f, &v, true);
}

void AnyadeCampos(TPropertyTableQOR& t, TElementoGPS& e, const TCampos& campos, int level,
                  TCamposExpandibles* expanded) {
  for (int i = campos.Base(); i < campos.Base() + campos.Numero(); ++i) {
    if (!campos.Existe(i)) continue;
    const TDatosCampo& d = campos[i];
    const TEnumCampo f = d.field;
    TPropertyItemQOR* it = t.AddItem(level);
    it->campo = f;
    it->elemento = &e;
    Nombre_Campo(f, it->caption);
    Hint_Campo(f, it->hintCaption);
    AlturaProps_Campo(f, it->heightPref, it->heightMin);
    TValCampo v;
    if (e.Retorna_Val_Campo_Global1(f, v, false, true)) it->valor = v.AsString();
    it->editable = e.Campo_Global_Editable(f);
    it->deleteable = e.PropiedadDeleteable(f);
    it->anyadible = e.PropiedadAnyadible(f);
    if (e.HayPintaPropiedad(f)) it->pinta = PintaPropiedadElemento;
    if (TieneSubcampos(d)) {
      it->expanded = expanded && expanded->Expandido(f);
      AnyadeCampos(t, e, *d.SubCampos(), level + 1, expanded);
    }
  }
}

}  // namespace

void Rellena_PropertyTable(TPropertyTableQOR& table, TElementoGPS& element, TCamposExpandibles* expanded) {
  table.Clear();
  TCampos campos;
  element.Obten_Campos_Props(campos);
  bool grupos = false;
  for (int i = campos.Base(); i < campos.Base() + campos.Numero(); ++i)
    grupos = grupos || (campos.Existe(i) && TieneSubcampos(campos[i]));
  if (expanded) expanded->Init();
  AnyadeCampos(table, element, campos, grupos ? 1 : 0, expanded);
  table.Done();
}
