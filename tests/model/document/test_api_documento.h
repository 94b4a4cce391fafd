#pragma once
// What the command-interface tests share: their own socket folder and
// settings, and a document with an empty active waypoint file.

#include <memory>

#include "elements/waypoints/balizas.h"
#include "foundation/text/stringerr.h"
#include "model/document/datosvornalis_pc.h"
#include "tests/devices/livegps/api/runtime_propio.h"
#include "tests/model/document/documento_fixture.h"

struct DocumentoApi {
  RuntimePropio runtime;
  ConfigPropia config;
  std::unique_ptr<TDatos_Vornalis_PC> doc = std::make_unique<TDatos_Vornalis_PC>(nullptr);
  TBalizas* file = new TBalizas(nullptr, tbNormal);

  DocumentoApi() {
    file->nom = "/data/api.loc";
    TStringErr err;
    doc->Anyade_Objeto(*file, err);
    doc->balizas.Set_Active(file);
  }
};
