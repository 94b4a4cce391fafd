#pragma once
// A small data tree for the element tests: a fake root that plays the main
// controller's part (it records what climbs to it), a container owned by
// the root, and leaves owned by the container.
//
//   root (kind 24)
//   └── folder (kind 53, "Folder")
//       ├── leaf a (kind 2, "A")
//       └── leaf b (kind 2, "B")

#include <vector>

#include "model/tree/elementogps.h"
#include "model/tree/elementogpsvec.h"
#include "model/tree/sortby.h"

// The root's operations, as the main controller answers them.
class TFakeRoot : public TElementoGPSvec {
 public:
  std::vector<TElementoGPS*> garbage;      // handed to deferred deletion
  std::vector<TElementoGPS*> destroying;   // destruction notices
  std::vector<std::pair<TElementoGPS*, EFlgaDatosModificados>> posted;
  std::vector<TElementoGPS*> saved;
  std::vector<std::pair<TElementoGPS*, int>> deleted;
  TElementoGPS* active = nullptr;
  bool rootIsEnding = false;

  TFakeRoot() : TElementoGPSvec(togVisor, nullptr, true) {}
  ~TFakeRoot() override {
    rootIsEnding = true;
    hijos.Vacia();
  }

  bool GarbageDelete(TElementoGPS& e) override {
    garbage.push_back(&e);
    return true;
  }
  void Destroying(TElementoGPS* e) override {
    if (!rootIsEnding) destroying.push_back(e);
  }
  void Post_DatosModificados(TElementoGPS* e, EFlgaDatosModificados f) override { posted.emplace_back(e, f); }
  bool SaveElement(TElementoGPS* e) override {
    saved.push_back(e);
    return true;
  }
  bool DeleteElement(TElementoGPS* e, int mode) override {
    deleted.emplace_back(e, mode);
    return true;
  }
  bool IsActiveElem(const TElementoGPS& e) const override { return &e == active; }
  bool GetCurrentBearing(float& b) override {
    b = 1.25f;
    return true;
  }
  bool GetCoordProximityCenter(TPuntoCoord& p) override {
    p.Set_x(2.0);
    p.Set_y(41.0);
    return true;
  }
  bool GetTitulo(DString& out) override {
    out = "Root title";
    return true;
  }
  bool IsRadar() override { return true; }
  TStringNomFitx GetPathIcons() override { return TStringNomFitx("/icons"); }
  bool IsReorderNeeded() const override { return true; }
  bool AddShareDevice(TVectorComandas&, TElementoGPS*, TElementoGPS*) const override { return true; }
  bool GetSortBy(TSortBy& s) override {
    s.Set(110, -1);
    return true;
  }
};

// A leaf that can stand anywhere in the tree.
class TLeaf : public TElementoGPS {
 public:
  TLeaf(TTipoObjetoGPS kind, TElementoGPS* parent, const char* name) : TElementoGPS(kind, parent) { nom = name; }
};

// A leaf that is a file of its own.
class TFileLeaf : public TElementoGPSvec {
 public:
  TFileLeaf(TElementoGPS* parent, const char* path) : TElementoGPSvec(togBalizas, parent, true) { nom = path; }
  bool IsFile() const override { return true; }
};

struct TTreeFixture {
  TFakeRoot root;
  TElementoGPSvec* folder;
  TLeaf* a;
  TLeaf* b;

  TTreeFixture() {
    folder = new TElementoGPSvec(togManagerFiles, &root, true);
    folder->nom = "Folder";
    root.hijos.Anyade(folder, -1);
    a = new TLeaf(togBaliza, folder, "A");
    b = new TLeaf(togBaliza, folder, "B");
    folder->hijos.Anyade(a, -1);
    folder->hijos.Anyade(b, -1);
  }
};
