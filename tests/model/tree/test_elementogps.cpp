// The element base: flags, names and paths, the modification notice, the
// parent chain, read and save entry points.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/text/stringerr.h"
#include "model/tree/links.h"
#include "tests/model/tree/tree_fixture.h"
#include "tests/temp_folder.h"

namespace {

std::string S(const TStringNomFitx& s) { return s.c_str(); }
std::string S(const DString& s) { return s.c_str(); }

void Touch(const std::string& path) { std::ofstream(path) << "x"; }

TEST(ElementoGPS, ANewElementIsVisibleAndCarriesItsKind) {
  struct Row {
    TTipoObjetoGPS kind;
    uint32_t bits;
  } rows[] = {{togPolilinea, 0x704}, {togTrack, 0x004}, {togNinguno, 0xFF04}, {togDesvio, 0x7804}};
  for (const Row& r : rows) {
    TLeaf e(r.kind, nullptr, "");
    EXPECT_EQ(e.GetBits(), r.bits) << r.kind;
    EXPECT_TRUE(e.IsVisible());
    EXPECT_FALSE(e.Modificado(true));
    EXPECT_EQ(e.Tipo_Obj(), r.kind == togNinguno ? togSinDatos : r.kind);
    EXPECT_EQ(e.Tipo_Obj2(), e.Tipo_Obj());
  }
}

// Collections of many thousands of points rely on it.
TEST(ElementoGPS, AnElementIsItsTableAndThreeWords) { EXPECT_LE(sizeof(TElementoGPS), 4 * sizeof(void*)); }

TEST(ElementoGPS, KindTestsThroughANullPointer) {
  const TElementoGPS* none = nullptr;
  TLeaf track(togTrack, nullptr, "");
  const TElementoGPS* some = &track;
  EXPECT_FALSE(none == togTrack);
  EXPECT_TRUE(none != togTrack);
  EXPECT_TRUE(some == togTrack);
  EXPECT_FALSE(some != togTrack);
  EXPECT_TRUE(some != togRuta);
}

TEST(ElementoGPS, FlagsDoNotDisturbEachOther) {
  TLeaf e(togBaliza, nullptr, "");
  e.SetSoloLectura(true);
  e.SetSaveProhibido(true);
  e.SetNombreAutomatico(true);
  e.UpdateBits([](uint32_t b) { return b + (3u << TElementoGPS::kNblrShift); });
  EXPECT_EQ(e.Nblr(), 3);
  EXPECT_EQ(e.Nblw(), 0);
  EXPECT_TRUE(e.Blockeado());
  e.SetSoloLectura(false);
  EXPECT_EQ(e.Nblr(), 3);
  EXPECT_TRUE(e.SaveProhibido());
  EXPECT_EQ(e.Tipo_Obj(), togBaliza);
  e.SetTipo_Obj(togTrackActividad);
  EXPECT_EQ(e.Tipo_Obj(), togTrackActividad);
  EXPECT_TRUE(e.NombreAutomatico());
}

TEST(ElementoGPS, ModifiedAfterEmptyingNamingAndSaving) {
  TempFolder dir;
  TLeaf e(togTrack, nullptr, "");
  e.Vacia();
  EXPECT_TRUE(e.SinFichero());
  EXPECT_FALSE(e.Modificado(false));
  EXPECT_FALSE(e.Modificado(true));
  int counter = 0;
  ASSERT_TRUE(e.SetNewNameAutoNumeric((dir / "Track%d.trk").c_str(), counter, false));
  EXPECT_FALSE(e.Modificado(false));
  EXPECT_TRUE(e.Modificado(true));  // new and auto-named: offered for saving
  e.TeGuarde();
  EXPECT_FALSE(e.Modificado(false));
  EXPECT_FALSE(e.Modificado(true));
  e.TeModifique(nullptr);
  e.TeLei();
  EXPECT_FALSE(e.Modificado(true));
}

TEST(ElementoGPS, TheModificationNoticeStopsAtAReadOnlyElement) {
  TTreeFixture t;
  t.folder->SetSoloLectura(true);
  t.a->TeModifique(nullptr);
  EXPECT_TRUE(t.a->Modificado(false));
  EXPECT_FALSE(t.folder->Modificado(false));
  EXPECT_FALSE(t.root.Modificado(false));

  t.a->SetBitModificado(false);
  t.a->SetSoloLectura(true);
  t.a->TeModifique(nullptr);
  EXPECT_FALSE(t.a->Modificado(false));

  t.folder->SetSoloLectura(false);
  t.b->TeModifique(nullptr);
  EXPECT_TRUE(t.folder->Modificado(false));
  EXPECT_TRUE(t.root.Modificado(false));
}

TEST(ElementoGPS, FullPathNamesTheFileThenEveryLevelBelowIt) {
  TTreeFixture t;
  EXPECT_EQ(S(t.a->GetFullPath()), "");  // no file in the chain

  auto* file = new TFileLeaf(t.folder, "C:\\d\\f.wpt");
  t.folder->hijos.Anyade(file, -1);
  EXPECT_EQ(S(file->GetFullPath()), "C:\\d\\f.wpt");

  auto* w1 = new TLeaf(togBaliza, file, "W1");
  file->hijos.Anyade(w1, -1);
  EXPECT_EQ(S(w1->GetFullPath()), "C:\\d\\f.wpt#W1");

  auto* mid = new TElementoGPSvec(togCjtoPolilineas, file, true);
  mid->nom = "Layer";
  file->hijos.Anyade(mid, -1);
  auto* deep = new TLeaf(togPolilinea, mid, "Line");
  mid->hijos.Anyade(deep, -1);
  EXPECT_EQ(S(deep->GetFullPath()), "C:\\d\\f.wpt#Layer#Line");
  EXPECT_EQ(S(deep->Get_Nom_Guardar_Como()), "Line");
}

TEST(ElementoGPS, NameOfAnElement) {
  struct Row {
    bool file;
    const char* nom;
    const char* name;
  } rows[] = {
      {false, "https://example.org/x/y.gpx", "https://example.org/x/y.gpx"},
      {true, "https://example.org/x/y.gpx", "y.gpx"},
      {false, "/data/tracks/a.trk", "a.trk"},
      {true, "C:\\maps\\b.rmap", "b.rmap"},
      {false, "Waypoint 7", "Waypoint 7"},
  };
  for (const Row& r : rows) {
    DString out;
    if (r.file) {
      TFileLeaf e(nullptr, r.nom);
      e.Nom__Elemento(out);
    } else {
      TLeaf e(togBaliza, nullptr, r.nom);
      e.Nom__Elemento(out);
    }
    EXPECT_EQ(S(out), r.name) << r.nom;
  }
}

// A leaf hit wherever it is asked.
class THitLeaf : public TLeaf {
 public:
  bool hit;
  THitLeaf(TElementoGPS* parent, const char* name, bool h) : TLeaf(togBaliza, parent, name), hit(h) {}
  bool Punto_Interior(const TPuntoCoord&, float) override { return hit; }
};

class THitFolder : public TElementoGPSvec {
 public:
  THitFolder() : TElementoGPSvec(togManagerFiles, nullptr, true) {}
  bool Punto_Interior(const TPuntoCoord&, float) override { return true; }
};

TEST(ElementoGPS, HitSearchListsTheDeepestElements) {
  TPuntoCoord p;
  VectorP<TElementoGPS> out(10, 10, false);

  THitFolder bothHit;
  bothHit.hijos.Anyade(new THitLeaf(&bothHit, "1", true), -1);
  bothHit.hijos.Anyade(new THitLeaf(&bothHit, "2", true), -1);
  EXPECT_TRUE(bothHit.Busca_Objetos_en(p, 5.0f, out));
  ASSERT_EQ(out.Numero(), 2);
  EXPECT_EQ(&out[0], bothHit.ElemN(0));
  EXPECT_EQ(&out[1], bothHit.ElemN(1));

  out.Vacia();
  THitFolder noneHit;
  noneHit.hijos.Anyade(new THitLeaf(&noneHit, "1", false), -1);
  EXPECT_TRUE(noneHit.Busca_Objetos_en(p, 5.0f, out));
  ASSERT_EQ(out.Numero(), 1);
  EXPECT_EQ(&out[0], &noneHit);

  out.Vacia();
  TTreeFixture t;  // plain elements are never hit
  EXPECT_FALSE(t.root.Busca_Objetos_en(p, 5.0f, out));
  EXPECT_EQ(out.Numero(), 0);
}

TEST(ElementoGPS, NumberedNamesGoOnFromTheCounter) {
  TempFolder dir;
  Touch(dir / "Track1.trk");
  Touch(dir / "Track2.trk");
  TLeaf e(togTrack, nullptr, "old");
  int counter = 0;
  ASSERT_TRUE(e.SetNewNameAutoNumeric((dir / "Track%d.trk").c_str(), counter, false));
  EXPECT_EQ(S(e.nom), dir / "Track3.trk");
  EXPECT_EQ(counter, 4);
  EXPECT_TRUE(e.NombreAutomatico());

  TLeaf next(togTrack, nullptr, "old");
  ASSERT_TRUE(next.SetNewNameAutoNumeric((dir / "Track%d.trk").c_str(), counter, false));
  EXPECT_EQ(S(next.nom), dir / "Track4.trk");

  TLeaf plain(togTrack, nullptr, "kept");
  counter = 0;
  EXPECT_FALSE(plain.SetNewNameAutoNumeric((dir / "Track.trk").c_str(), counter, false));
  EXPECT_EQ(S(plain.nom), "kept");
  EXPECT_FALSE(plain.NombreAutomatico());
}

// The link registry's side of the ending of an element.
struct LinkRegistry {
  ~LinkRegistry() { TLinkPtrsElementosGPS::DeleteGlobal(); }
  TLinkPtrsElementosGPS& r = (TLinkPtrsElementosGPS::CreateGlobal(), *TLinkPtrsElementosGPS::Get());
};

TEST(ElementoGPS, PreDeleteLeavesTheElementInert) {
  LinkRegistry links;
  TTreeFixture t;
  const int64_t id = links.r.NewLink(t.a);
  ASSERT_TRUE(t.folder->Saca_Hijo(*t.a));
  TLeaf* a = t.a;
  a->PreDelete();
  EXPECT_EQ(links.r.GetElem(id), nullptr);
  EXPECT_FALSE(a->LinkRegistrado());
  EXPECT_EQ(a->GetPadre(), nullptr);
  EXPECT_EQ(t.root.destroying, std::vector<TElementoGPS*>{a});
  // Destroyed later: the chain does not hear of it again.
  delete a;
  EXPECT_EQ(t.root.destroying.size(), 1u);
}

TEST(ElementoGPS, DestructionTellsTheRegistryAndTheChain) {
  LinkRegistry links;
  TTreeFixture t;
  TLeaf* b = t.b;
  const int64_t id = links.r.NewLink(b);
  ASSERT_TRUE(t.folder->Saca_Hijo(*b));
  delete b;
  EXPECT_EQ(links.r.GetElem(id), nullptr);
  EXPECT_EQ(t.root.destroying, std::vector<TElementoGPS*>{b});
  TLeaf unregistered(togBaliza, nullptr, "u");
  (void)unregistered;
}

// A file element for the read and save entry points.
class TSaveProbe : public TFileLeaf {
 public:
  std::string savedAs;
  using TFileLeaf::TFileLeaf;
  bool GravateComo(const TStringNomFitx& path, TStringErr&, TMonitorProc*, const char*) override {
    savedAs = path.c_str();
    return true;
  }
};

TEST(ElementoGPS, ReadingAndSavingWithoutAClassOfItsOwn) {
  TLeaf e(togTrack, nullptr, "/x/t.trk");
  TStringErr err(eReported);
  EXPECT_FALSE(e.Lee(e.nom, err, nullptr));
  EXPECT_EQ(S(err), "Load: Command not implemented");
  err.Vacia();
  EXPECT_FALSE(e.LeeEx(e.nom, err, nullptr, false, nullptr));
  EXPECT_EQ(S(err), "Load: Command not implemented");
  err.Vacia();
  EXPECT_FALSE(e.GravateI(err, nullptr));
  EXPECT_EQ(S(err), "Save: Command not implemented");

  TSaveProbe probe(nullptr, "/x/w.wpt");
  EXPECT_TRUE(probe.GravateI(err, nullptr));
  EXPECT_EQ(probe.savedAs, "/x/w.wpt");
}

// A container that adopts what is inserted, and can refuse to let go.
class TAdoptingFolder : public TElementoGPSvec {
 public:
  bool refuseRelease = false;
  bool refuseInsert = false;
  explicit TAdoptingFolder(TElementoGPS* parent) : TElementoGPSvec(togManagerFiles, parent, true) {}
  bool Inserta_Hijo(TElementoGPS& e, TParamsInsertaHijo& p, TStringErr&) override {
    if (refuseInsert) return false;
    hijos.Anyade(&e, p.posicion);
    e.SetPadre(this);
    return true;
  }
  bool Saca_Hijo(TElementoGPS& e) override { return !refuseRelease && TElementoGPSvec::Saca_Hijo(e); }
};

TEST(ElementoGPS, ChangeParent) {
  TStringErr err(eReported);
  TAdoptingFolder from(nullptr), to(nullptr);
  auto* e = new TLeaf(togBaliza, &from, "e");
  from.hijos.Anyade(e, -1);

  TLeaf orphan(togBaliza, nullptr, "o");
  EXPECT_FALSE(orphan.ChangeParent(to, err));

  EXPECT_TRUE(e->ChangeParent(from, err));  // already there
  EXPECT_EQ(from.Numero(), 1);

  from.refuseRelease = true;
  EXPECT_FALSE(e->ChangeParent(to, err));
  EXPECT_EQ(from.Numero(), 1);
  from.refuseRelease = false;

  EXPECT_TRUE(e->ChangeParent(to, err));
  EXPECT_EQ(from.Numero(), 0);
  EXPECT_EQ(to.ElemN(0), e);
  EXPECT_EQ(e->GetPadre(), &to);

  // A refused insertion leaves the element outside both: the caller owns it.
  TAdoptingFolder third(nullptr);
  third.refuseInsert = true;
  EXPECT_FALSE(e->ChangeParent(third, err));
  EXPECT_EQ(to.Numero(), 0);
  EXPECT_EQ(third.Numero(), 0);
  e->SetPadre(nullptr);
  delete e;
}

// The asker travels up, so an ancestor can answer for one asker.
class TReadOnlyFor : public TElementoGPSvec {
 public:
  const TElementoGPS* forWhom = nullptr;
  const TElementoGPS* lastAsker = nullptr;
  TReadOnlyFor() : TElementoGPSvec(togFriends, nullptr, true) {}
  bool IsReadOnlyElement(const TElementoGPS* asker) const override {
    const_cast<TReadOnlyFor*>(this)->lastAsker = asker;
    return asker == forWhom;
  }
};

TEST(ElementoGPS, ReadOnlyTest) {
  TReadOnlyFor top;
  auto* mid = new TElementoGPSvec(togManagerFiles, &top, true);
  top.hijos.Anyade(mid, -1);
  auto* leaf = new TLeaf(togBaliza, mid, "l");
  mid->hijos.Anyade(leaf, -1);
  auto* other = new TLeaf(togBaliza, mid, "o");
  mid->hijos.Anyade(other, -1);

  top.forWhom = leaf;
  EXPECT_TRUE(leaf->IsReadOnlyElement(nullptr));
  EXPECT_EQ(top.lastAsker, leaf);
  EXPECT_FALSE(other->IsReadOnlyElement(nullptr));

  mid->SetSoloLectura(true);  // the stored parent's flag answers at once
  top.lastAsker = nullptr;
  EXPECT_TRUE(other->IsReadOnlyElement(nullptr));
  EXPECT_EQ(top.lastAsker, nullptr);
  EXPECT_TRUE(other->EsSoloLectura());
  EXPECT_FALSE(top.EsSoloLectura());

  TLeaf lone(togBaliza, nullptr, "lone");
  EXPECT_FALSE(lone.IsReadOnlyElement(nullptr));
  lone.SetSoloLectura(true);
  EXPECT_TRUE(lone.IsReadOnlyElement(nullptr));
}

TEST(ElementoGPS, ParentChain) {
  TTreeFixture t;
  EXPECT_EQ(t.a->GetMain(), &t.root);
  EXPECT_EQ(t.root.GetMain(), &t.root);
  EXPECT_TRUE(t.a->EsDescendienteDe(t.root));
  EXPECT_TRUE(t.a->EsDescendienteDe(*t.folder));
  EXPECT_FALSE(t.a->EsDescendienteDe(*t.a));
  EXPECT_FALSE(t.a->EsDescendienteDe(*t.b));
  EXPECT_TRUE(t.a->SomeParentHasThisObject(t.a));
  EXPECT_TRUE(t.a->SomeParentHasThisObject(&t.root));
  EXPECT_FALSE(t.a->SomeParentHasThisObject(t.b));
  EXPECT_FALSE(t.a->SomeParentHasThisObject(nullptr));
  EXPECT_EQ(t.a->GetPadreArbol(), t.folder);
  EXPECT_EQ(t.a->GetPadreArbolDatos(nullptr, false), t.a);
  EXPECT_EQ(t.a->GetPadreTipo(togBaliza), t.a);
  EXPECT_EQ(t.a->GetPadreTipo(togManagerFiles), t.folder);

  EXPECT_TRUE(t.a->FreeToCopy());
  t.folder->SetSaveProhibido(true);
  EXPECT_FALSE(t.a->FreeToCopy());
  EXPECT_TRUE(t.root.FreeToCopy());

  // A root that is its own parent.
  t.root.SetPadre(&t.root);
  EXPECT_EQ(static_cast<const TElementoGPS&>(t.root).GetPadre(), &t.root);  // the stored pointer
  EXPECT_EQ(t.root.GetPadre(), nullptr);
  EXPECT_EQ(t.a->GetMain(), &t.root);
  EXPECT_FALSE(t.a->EsDescendienteDe(*t.b));
  t.root.SetPadre(nullptr);
}

TEST(ElementoGPS, AFileThatHasGoneUnloadsItsElement) {
  TempFolder dir;
  Touch(dir / "kept.wpt");
  TFileLeaf kept(nullptr, (dir / "kept.wpt").c_str());
  TFileLeaf gone(nullptr, (dir / "gone.wpt").c_str());
  TLeaf notFile(togBaliza, nullptr, (dir / "gone.wpt").c_str());
  for (TElementoGPS* e : std::vector<TElementoGPS*>{&kept, &gone, &notFile}) e->DesvinculaLink(nullptr);
  EXPECT_TRUE(kept.IsVisible());
  EXPECT_FALSE(gone.IsVisible());
  EXPECT_TRUE(notFile.IsVisible());

  EXPECT_TRUE(kept.PermisoBorrarArchivo());
  EXPECT_FALSE(gone.PermisoBorrarArchivo());
  EXPECT_FALSE(notFile.PermisoBorrarArchivo());
  kept.SetSaveProhibido(true);
  EXPECT_FALSE(kept.PermisoBorrarArchivo());

  EXPECT_TRUE(kept.SavedOk());
  kept.TeModifique(nullptr);
  EXPECT_FALSE(kept.SavedOk());
  EXPECT_FALSE(gone.SavedOk());
}

TEST(ElementoGPS, VisibilityAndFileList) {
  TLeaf e(togTrack, nullptr, "/t/a.trk");
  TStringErr err(eReported);
  EXPECT_TRUE(e.UnLoad(err));
  EXPECT_FALSE(e.IsLoadChecked());
  EXPECT_TRUE(e.Load(err));
  EXPECT_TRUE(e.IsVisible());
  EXPECT_EQ(e.Load_Modificable(), 0);

  VectorS<TStringNomFitx> files(4, 4), others(4, 4);
  files.Anyade(TStringNomFitx("/first"), -1);
  e.Lista_Todos_Archivos(files, others);
  ASSERT_EQ(files.Numero(), 2);
  EXPECT_EQ(S(files[1]), "/t/a.trk");
  EXPECT_EQ(others.Numero(), 0);
}

}  // namespace
