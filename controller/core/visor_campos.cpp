// The one road by which the panels change a field of an element.

#include "controller/core/visor.h"

#include "foundation/runtime/language/idiomagps.h"
#include "foundation/system/messagebox.h"
#include "foundation/text/stringerr.h"
#include "model/tree/undo.h"
#include "model/tree/valcampo.h"

namespace {

// The file name, the name and the title of a file element name its file.
constexpr TEnumCampo kCamposNombreArchivo[] = {2707, 100, 133};
constexpr int kMB_ICONERROR = 0x10;

bool EsCampoNombreArchivo(TEnumCampo f) {
  for (TEnumCampo c : kCamposNombreArchivo)
    if (c == f) return true;
  return false;
}

// What the element asks to keep for undo: 0 nothing, 1 the field, 2 the
// element, 3 its parent.
void EmpilaUndo(TUndoEditElementoGPS& undo, TElementoGPS& e, TEnumCampo f) {
  switch (e.PuedeEmpilarPropUndo(f)) {
    case 1:
      undo.Empila_Propiedad(e, f, 0);
      break;
    case 2:
      undo.Empila_Modif(e, -2);
      break;
    case 3:
      if (TElementoGPS* padre = e.GetPadre()) undo.Empila_Modif(*padre, -2);
      break;
    default:
      break;
  }
}

}  // namespace

bool TVisor_Vornalis::Modifica_Campo_Global3(TElementoGPS& e, TEnumCampo f, TValCampo& v) {
  if (!Verifica_Objeto(&e, -1) || !e.Campo_Global_Editable(f)) return false;

  if (e.IsFile() && EsCampoNombreArchivo(f)) {
    if (!Renombra_Elemento(e, v.text.c_str())) return false;
    Modificado_Objetos(false, &e, 0);
    return true;
  }

  // Editing a field to the text it shows already leaves nothing to undo.
  TValCampo actual;
  e.Retorna_Val_Campo_Global1(f, actual, false, false);
  if (actual.text != v.text)
    if (TUndoEditElementoGPS* undo = GetUndo()) EmpilaUndo(*undo, e, f);

  v.Cambia_Unidades_SI(f);
  TStringErr_i err;
  if (!e.Modifica_Campo_Global2(f, v, err) && !err.IsEmpty()) {
    Application_MessageBox(err.c_str(), IdiomaDefGPS.secVeduzIZU[1], kMB_ICONERROR);
    return false;
  }
  Modificado_Objetos(false, &e, v.changeFlags);
  InvalidateAll(nullptr);
  return true;
}
