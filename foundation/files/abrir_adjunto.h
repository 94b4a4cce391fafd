#pragma once
// Opening a file attached to an element with the desktop's viewer. The path
// comes from a data file, which anybody may have written: only documents
// are opened, always through "xdg-open" with an argument vector (the
// launcher of disks.h), never a program, and a file outside the data
// file's folder only after the user agrees.

#include <functional>

#include "foundation/files/nom_fitx.h"
#include "foundation/text/stringerr.h"

enum EAbrirAdjunto : int {
  eAdjuntoAbierto = 0,
  eAdjuntoNoExiste,   // no such file
  eAdjuntoPrograma,   // a program (its stored kind, an executable bit, a .desktop launcher)
  eAdjuntoRehusado,   // not a plain file, or outside the folder and not agreed
  eAdjuntoFallo,      // the viewer could not be started
};

// Asked before a file outside the data file's folder is opened; true to go
// on. A missing question answers no.
using TPreguntaAdjuntoFuera = std::function<bool(const TStringNomFitx& path)>;

// archivo as stored (a relative path lies in carpetaDatos); esPrograma when
// the attachment's stored kind is a program. http and https addresses go
// to the viewer as they are. err tells why anything but eAdjuntoAbierto.
EAbrirAdjunto AbreArchivoAdjunto(const TStringNomFitx& archivo, bool esPrograma, const TStringNomFitx& carpetaDatos,
                                 const TPreguntaAdjuntoFuera& pregunta, TStringErr& err);
