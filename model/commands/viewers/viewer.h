#pragma once
// A viewer stands beside the main controller and answers three kinds of
// request: run a command, give the value of a data field, and tell whether
// an element is one it owns. The viewer controller holds a list of viewers
// and passes each request to them in turn, until one answers. Main thread.

#include <cstdint>

#include "foundation/text/vectors.h"
#include "model/fields/enumcampo.h"

class TCommandVornalisadv;
class TElementoGPS;
class TValCampo;
struct TParamsRetValCampo;

class TViewer {
 public:
  TViewer() = default;
  TViewer(const TViewer&) = delete;
  TViewer& operator=(const TViewer&) = delete;
  virtual ~TViewer() = default;

  // Each answers false in the base: not handled, not given, not its own.
  virtual bool Ejecuta_Comanda(TCommandVornalisadv& comanda);
  virtual bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& value, TParamsRetValCampo& params);
  virtual bool Verifica_Objeto(TElementoGPS* element, int32_t kind);
};

class TViewerController : public TViewer {
 public:
  TViewerController() = default;
  ~TViewerController() override;

  // The first viewer, in list order, that answers.
  bool Ejecuta_Comanda(TCommandVornalisadv& comanda) override;
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& value, TParamsRetValCampo& params) override;
  bool Verifica_Objeto(TElementoGPS* element, int32_t kind) override;
  virtual bool Ejecuta_Comanda_Obj(TCommandVornalisadv& /*comanda*/) { return false; }
  virtual bool Ejecuta_Comanda_UI(TCommandVornalisadv& /*comanda*/, bool /*flag*/) { return false; }

  // Appends a viewer, which the controller owns from then on.
  void Anyade_Viewer(TViewer* viewer) { viewers_.Anyade(viewer, -1); }
  int Numero_Viewers() const { return viewers_.Numero(); }

 private:
  VectorP<TViewer> viewers_{10, 10, true};
};
