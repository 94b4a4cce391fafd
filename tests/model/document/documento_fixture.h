#pragma once
// What the document's tests share: settings of their own, and a desktop
// document that answers one pointer field the moving objects will answer.

#include <cstdio>
#include <memory>
#include <string>

#include "foundation/files/nom_fitx.h"
#include "model/config/config.h"
#include "model/document/datosvornalis_pc.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/valcampo.h"

// The settings object while it lives, from its defaults: gps.ini is removed
// before and after, since the settings object writes it when it goes.
class ConfigPropia {
 public:
  ConfigPropia() {
    Quita();
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
  }
  ~ConfigPropia() {
    Config = nullptr;
    config_.reset();
    Quita();
  }
  ConfigPropia(const ConfigPropia&) = delete;
  ConfigPropia& operator=(const ConfigPropia&) = delete;

 private:
  static void Quita() {
    std::remove((TStringNomFitx::Ret_Path_AppData().c_str() + std::string("/gps.ini")).c_str());
  }
  std::unique_ptr<TConfig> config_;
};

// Field `kCampo` answers `elemento` (none: unanswered); 355 is the track the
// selected mobile navigates along, 356 its live recording.
template <TEnumCampo kCampo>
class TDatosConCampo : public TDatos_Vornalis_PC {
 public:
  using TDatos_Vornalis_PC::TDatos_Vornalis_PC;
  TElementoGPS* elemento = nullptr;
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) override {
    if (f != kCampo) return TDatos_Vornalis_PC::Retorna_Val_Campo_Global2(f, v, p);
    v.SetPtr(elemento);
    return elemento != nullptr;
  }
};
