#pragma once
// The preview of files that stand for elements: the element is made
// without a parent, reads the file, and paints itself through a map
// drawing context fitted to its extent. The program installs one drawer
// at start (Set_DibujanteVistaPrevia).

#include "model/commands/preview/vistaprevia.h"

class TElementoGPS;
class TStringErr;

class TDibujanteElementosVistaPrevia : public TDibujanteVistaPrevia {
 public:
  int Abre(const TPeticionVistaPrevia& request, TMonitorProc& monitor,
           std::unique_ptr<TDibujoVistaPrevia>& drawing) override;
};

// The extent a preview shows of e, which has read its file: the requested
// one, else e's own. The element's image data is loaded on the way (an
// extent that came from e is taken again afterwards). A requested extent
// under 50 m both ways is a single spot and gets 500 m on every side; e's
// own extent is kept as it is. False when there is none.
bool Extension_Vista_Previa(TElementoGPS& e, const TRectCoord& requested, TRectCoord& extent, TStringErr& err,
                            TMonitorProc* monitor);
