#pragma once
// The places bar of the program's file dialogs: the desktop, the documents
// folder, then the folders of the dialog's file kind in their order.

#include <vector>

#include "foundation/text/dstring.h"
#include "model/tree/tipoarchivos.h"

// The places for a ";"-separated folder list (blank entries skipped). Empty
// when the list names no folder: the dialog then keeps its default places.
std::vector<DString> Lugares_De_Carpetas(const DString& folders);

// The places for a file kind, from the folder list of the file-type
// catalogue; empty for a kind the catalogue does not serve or that lists no
// folders.
std::vector<DString> Lugares_Dialogo(ETipoArchivo kind);
