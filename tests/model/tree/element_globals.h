#pragma once
// The element tree's module globals for one test, made and freed in the
// order of the program's start and end.

#include "model/tree/links.h"
#include "model/tree/singleton.h"
#include "tests/model/tree/tree_fixture.h"

struct TElementGlobals {
  ~TElementGlobals() {
    Singletons_DeleteAll();
    TElementoGPS::DeleteGlobals();
    TLinkPtrsElementosGPS::DeleteGlobal();
  }
  TLinkPtrsElementosGPS& links = (TElementoGPS::CreateGlobals(), *TLinkPtrsElementosGPS::Get());
};
