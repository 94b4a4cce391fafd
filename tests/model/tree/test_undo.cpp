// The undo stack on the fixture tree: each edit undone and redone must give
// back the same names, order and parents.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/bitmaps/colour.h"
#include "foundation/bitmaps/dib.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/text/stringerr.h"
#include "model/tree/datosvornalis.h"
#include "model/tree/undo.h"
#include "tests/model/tree/element_globals.h"

namespace {

constexpr TEnumCampo kCampoNom = 2701;

// A waypoint with a position and some data of its own that it reports.
class TUndoLeaf : public TLeaf {
 public:
  double x = 0, y = 0;
  int64_t datos = 0;

  TUndoLeaf(TTipoObjetoGPS kind, TElementoGPS* parent, const char* name) : TLeaf(kind, parent, name) {}
  bool Clonate(TParamsClonate& p) const override {
    auto* d = static_cast<TElementoGPS*>(p.destino);
    auto* to = dynamic_cast<TUndoLeaf*>(d);
    if (!to) return false;
    to->nom = nom;
    to->x = x;
    to->y = y;
    to->datos = datos;
    return true;
  }
  bool Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr&) override {
    if (f != kCampoNom) return false;
    nom = v.text.c_str();
    return true;
  }
  int64_t MemoriaUsada() override { return datos; }
};

// A folder that takes children back at a given place.
class TUndoFolder : public TElementoGPSvec {
 public:
  TUndoFolder(TElementoGPS* parent, const char* name) : TElementoGPSvec(togManagerFiles, parent, true) { nom = name; }
  int Indice_Subobjeto(const TElementoGPS* e) const override { return hijos.Busca_Numero(e); }
  bool Inserta_Hijo(TElementoGPS& e, TParamsInsertaHijo& p, TStringErr&) override {
    const int at = p.posicion >= 0 && p.posicion <= hijos.Numero() ? p.posicion : -1;
    hijos.Anyade(&e, at);
    e.SetPadre(this);
    return true;
  }
};

class TUndoDoc : public TDatos_Vornalis {
 public:
  bool Anyade_Objeto(TElementoGPS&, TStringErr&) override { return false; }
  void Modificado_Objetos(bool, TElementoGPS*) override {}
  void InvalidateAll(TTipoInvalidate*) override {}
  void Invalidate(TTipoInvalidate*) override {}

 protected:
  TElementoGPS* NuevoElementoGPS(TTipoObjetoGPS kind, TElementoGPS* parent) override {
    return new TUndoLeaf(kind, parent, "");
  }
};

bool Contiene(TElementoGPS& at, const TElementoGPS* e) {
  if (&at == e) return true;
  for (int i = 0; i < at.Numero(); ++i)
    if (Contiene(*at.ElemN(i), e)) return true;
  return false;
}

// The controller: the live test walks the tree by address only, so a freed
// element is never touched.
class TFakeVisor : public TUndoVisor {
 public:
  TElementoGPS& root;
  TUndoEditElementoGPS& undo;
  TElementoGPS* selected = nullptr;
  int selectedSub = -9;
  std::vector<std::string> opened;
  TElementoGPS* editPolyline = nullptr;

  TFakeVisor(TElementoGPS& r, TUndoEditElementoGPS& u) : root(r), undo(u) {}
  bool Verifica_Objeto(const TElementoGPS* e, int) override { return e && Contiene(root, e); }
  bool Elimina_Objeto(TElementoGPS* e, int undoArg, bool) override {
    if (!Verifica_Objeto(e, -1)) return false;
    if (undoArg >= 0) undo.Empila_Eliminar(*e, undoArg > 0);
    TElementoGPS* parent = e->GetPadre();
    if (!parent || !parent->Saca_Hijo(*e)) return false;
    if (selected == e) selected = nullptr;
    delete e;
    return true;
  }
  int GetSubNObjetoSeleccionado() override { return 3; }
  void SetObjetoSeleccionado(TElementoGPS* e, int sub, bool) override {
    selected = e;
    selectedSub = sub;
  }
  TElementoGPS* Abre_Archivo(const TStringNomFitx& path, void*, const char*, int, int) override {
    opened.push_back(path.c_str());
    return &root;
  }
  TElementoGPS* GetTrackEdit(TElementoGPS& e) override { return editPolyline && &e != editPolyline ? editPolyline : nullptr; }
};

// root > folder "Folder" > waypoints; the stack with its controller and the
// document that makes its copies.
struct UndoTest : ::testing::Test {
  TElementGlobals globals;
  TTreeFixture tree;
  TUndoFolder* wpts;
  TUndoDoc doc;
  TUndoEditElementoGPS undo;
  TFakeVisor visor{tree.root, undo};

  UndoTest() {
    wpts = new TUndoFolder(&tree.root, "Waypoints");
    tree.root.hijos.Anyade(wpts, -1);
    for (const char* n : {"W0", "W1", "W2", "W3", "W4"}) Add(n);
    TDatos_Vornalis::SetDocumento(&doc);
    undo.SetVisor(&visor);
  }
  ~UndoTest() override { TDatos_Vornalis::SetDocumento(nullptr); }

  TUndoLeaf* Add(const char* name, int at = -1) {
    auto* l = new TUndoLeaf(togBaliza, wpts, name);
    wpts->hijos.Anyade(l, at);
    return l;
  }
  TUndoLeaf* W(int i) { return static_cast<TUndoLeaf*>(&wpts->hijos[i]); }

  // Names in order; a child whose parent is not the folder reads "?".
  std::string Names() {
    std::string s;
    for (int i = 0; i < wpts->hijos.Numero(); ++i) {
      if (!s.empty()) s += ",";
      s += wpts->hijos[i].GetPadre() == wpts ? wpts->hijos[i].nom.c_str() : "?";
    }
    return s;
  }
};

TEST_F(UndoTest, DeleteUndoneAtItsPlaceAndRedoneWithoutMainEntry) {
  W(2)->x = 7;
  ASSERT_TRUE(visor.Elimina_Objeto(W(2), 0, false));
  EXPECT_EQ(Names(), "W0,W1,W3,W4");
  EXPECT_EQ(undo.Numero(), 1);

  EXPECT_TRUE(undo.Undo());
  EXPECT_EQ(Names(), "W0,W1,W2,W3,W4");
  EXPECT_EQ(W(2)->x, 7);
  EXPECT_EQ(visor.selected, W(2));
  EXPECT_EQ(visor.selectedSub, -1);
  EXPECT_EQ(undo.Numero(), 0);
  EXPECT_EQ(undo.NumeroRedo(), 1);

  EXPECT_TRUE(undo.Redo());
  EXPECT_EQ(Names(), "W0,W1,W3,W4");
  EXPECT_EQ(undo.Numero(), 0);
  EXPECT_EQ(undo.NumeroRedo(), 0);
}

TEST_F(UndoTest, MultipleDeleteUndoneInOneStepSelectingTheFirstDeleted) {
  TElementoGPS* first = W(1);
  TElementoGPS* sel[] = {first, W(2), W(3)};
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(visor.Elimina_Objeto(sel[i], i == 0 ? 0 : 1, false));
  EXPECT_EQ(Names(), "W0,W4");
  EXPECT_EQ(undo.Numero(), 3);

  EXPECT_TRUE(undo.Undo());
  EXPECT_EQ(Names(), "W0,W1,W2,W3,W4");
  EXPECT_EQ(visor.selected, W(1));
  EXPECT_EQ(undo.Numero(), 0);

  // Each re-insertion's reverse is its own step.
  EXPECT_EQ(undo.NumeroRedo(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(undo.Redo());
  EXPECT_EQ(Names(), "W0,W4");
  EXPECT_FALSE(undo.Redo());
}

TEST_F(UndoTest, GroupStopsAtItsFirstEntry) {
  ASSERT_TRUE(visor.Elimina_Objeto(W(0), 0, false));
  ASSERT_TRUE(visor.Elimina_Objeto(W(0), 0, false));
  ASSERT_TRUE(visor.Elimina_Objeto(W(0), 1, false));
  EXPECT_EQ(Names(), "W3,W4");
  EXPECT_TRUE(undo.Undo());
  EXPECT_EQ(Names(), "W1,W2,W3,W4");
  EXPECT_TRUE(undo.Undo());
  EXPECT_EQ(Names(), "W0,W1,W2,W3,W4");
}

TEST_F(UndoTest, AddUndoneAndRedoneAtItsPlace) {
  TUndoLeaf* n = Add("N", 2);
  ASSERT_TRUE(undo.Empila_Nuevo(*n, false));
  EXPECT_TRUE(undo.Undo());
  EXPECT_EQ(Names(), "W0,W1,W2,W3,W4");
  EXPECT_EQ(visor.selected, nullptr);

  EXPECT_TRUE(undo.Redo());
  EXPECT_EQ(Names(), "W0,W1,N,W2,W3,W4");
}

TEST_F(UndoTest, MoveUndoneAndRedoneBackAndForth) {
  TUndoLeaf* w = W(1);
  w->x = 1;
  w->y = 2;
  ASSERT_TRUE(undo.Empila_Modif(*w, -2));
  EXPECT_EQ(undo.Entrada(0).nSelec, 3);  // the controller's sub-index
  w->x = 10;
  w->y = 20;

  EXPECT_TRUE(undo.Undo());
  EXPECT_EQ(w->x, 1);
  EXPECT_EQ(w->y, 2);
  EXPECT_EQ(visor.selected, w);
  EXPECT_TRUE(undo.Redo());
  EXPECT_EQ(w->x, 10);
  EXPECT_EQ(w->y, 20);
  // The redo recorded its reverse on the main stack and kept its own side.
  EXPECT_EQ(undo.Numero(), 1);
  EXPECT_TRUE(undo.Undo());
  EXPECT_EQ(w->x, 1);
  EXPECT_EQ(Names(), "W0,W1,W2,W3,W4");
}

TEST_F(UndoTest, RenameUndoneAndRedone) {
  TUndoLeaf* w = W(3);
  undo.Empila_Propiedad(*w, kCampoNom, 0);
  TValCampo v;
  v.text = "Renamed";
  TStringErr_i err;
  ASSERT_TRUE(w->Modifica_Campo_Global2(kCampoNom, v, err));

  EXPECT_TRUE(undo.Undo());
  EXPECT_EQ(Names(), "W0,W1,W2,W3,W4");
  EXPECT_TRUE(undo.Redo());
  EXPECT_EQ(Names(), "W0,W1,W2,Renamed,W4");
  EXPECT_TRUE(undo.Undo());
  EXPECT_EQ(Names(), "W0,W1,W2,W3,W4");
}

TEST_F(UndoTest, NewEditEmptiesTheRedoSide) {
  ASSERT_TRUE(undo.Empila_Modif(*W(0), -1));
  ASSERT_TRUE(undo.Undo());
  EXPECT_EQ(undo.NumeroRedo(), 1);
  ASSERT_TRUE(undo.Empila_Modif(*W(1), -1));
  EXPECT_EQ(undo.NumeroRedo(), 0);
  EXPECT_FALSE(undo.Redo());
}

TEST_F(UndoTest, EmptyStacksAndRefusedPushesChangeNothing) {
  EXPECT_FALSE(undo.Undo());
  EXPECT_FALSE(undo.Redo());
  EXPECT_FALSE(undo.UndoCancel(*W(0)));
  // A kind that is not recorded, an element without parent, no document.
  EXPECT_FALSE(undo.Empila_Modif(*wpts, -1));
  TUndoLeaf orphan(togBaliza, nullptr, "O");
  EXPECT_FALSE(undo.Empila_Modif(orphan, -1));
  TDatos_Vornalis::SetDocumento(nullptr);
  EXPECT_FALSE(undo.Empila_Modif(*W(0), -1));
  EXPECT_EQ(undo.Numero(), 0);
  EXPECT_EQ(undo.GetHint(false).c_str(), std::string(IdiomaDefGPS.secVeduzIZU[120]));
}

TEST_F(UndoTest, HintNamesTheTopEntry) {
  ASSERT_TRUE(undo.Empila_Modif(*W(4), -1));
  EXPECT_EQ(undo.GetHint(false).c_str(), std::string(IdiomaDefGPS.secVeduzIZU[120]) + " W4");
  ASSERT_TRUE(undo.Undo());
  EXPECT_EQ(undo.GetHint(true).c_str(), std::string(IdiomaDefGPS.secVeduzIZU[202]) + " W4");
}

// An element deleted after its entry was made (with nothing recorded) makes
// the entry fail quietly: the reverse is not taken from freed memory.
TEST_F(UndoTest, EntryOfAGoneElementFailsQuietly) {
  for (int i = 0; i < 2; ++i) {
    TUndoLeaf* w = W(0);
    if (i == 0)
      ASSERT_TRUE(undo.Empila_Modif(*w, -1));
    else
      undo.Empila_Propiedad(*w, kCampoNom, 0);
    ASSERT_TRUE(visor.Elimina_Objeto(w, -1, false));
    EXPECT_FALSE(undo.Undo());
    EXPECT_EQ(undo.Numero(), 0);
    EXPECT_EQ(undo.NumeroRedo(), 0);
  }
}

TEST_F(UndoTest, EditPolylineIsRecordedInsteadOfTheTrack) {
  visor.editPolyline = W(4);
  ASSERT_TRUE(undo.Empila_Modif(*W(0), -1));
  EXPECT_EQ(undo.Entrada(0).elem, W(4));
  EXPECT_EQ(undo.Entrada(0).elemSelec, W(0));
}

TEST_F(UndoTest, ClosedFileReopensByPathAndCannotBeRedone) {
  auto* f = new TFileLeaf(wpts, "/data/route.gpx");
  wpts->hijos.Anyade(f, -1);
  ASSERT_TRUE(undo.Empila_CloseFile(*f, false));
  EXPECT_EQ(undo.Entrada(0).posicion, 5);
  EXPECT_TRUE(undo.Undo());
  EXPECT_EQ(visor.opened, std::vector<std::string>{"/data/route.gpx"});
  EXPECT_EQ(undo.NumeroRedo(), 0);
}

TEST_F(UndoTest, SelfUndoingPushTrimsToTwentyAndKeepsRedo) {
  ASSERT_TRUE(undo.Empila_Modif(*W(0), -1));
  ASSERT_TRUE(undo.Undo());
  for (int i = 0; i < 25; ++i) undo.Empila_Propiedad(*W(i % 5), kCampoNom, 1);
  EXPECT_EQ(undo.Numero(), 25);
  ASSERT_TRUE(undo.Empila_UndoV(new TRasterUndoGroup));
  EXPECT_EQ(undo.Numero(), 20);
  EXPECT_EQ(undo.Entrada(0).elem, W(1));  // the six oldest went
  EXPECT_EQ(undo.NumeroRedo(), 1);
  EXPECT_FALSE(undo.Empila_UndoV(nullptr));
}

// What the entries hold: their copies' data and their records' buffers, not
// a fixed few bytes each.
TEST_F(UndoTest, MemoryCountsWhatEachEntryHolds) {
  EXPECT_EQ(undo.MemoriaUsada(), 0);
  W(0)->datos = 100000;
  ASSERT_TRUE(undo.Empila_Modif(*W(0), -1));
  const int64_t one = undo.MemoriaUsada();
  EXPECT_GE(one, 100000);
  EXPECT_LT(one, 101000);
  ASSERT_TRUE(undo.Empila_Modif(*W(0), -1));
  EXPECT_EQ(undo.MemoriaUsada(), 2 * one);

  auto* group = new TRasterUndoGroup;
  auto* r = new TRasterUndo(W(1));
  r->ancho = 100;
  r->alto = 50;
  r->AddPoint(3, 4, 9);
  group->Anyade(*r);
  ASSERT_TRUE(undo.Empila_UndoV(group));
  EXPECT_GE(undo.MemoriaUsada() - 2 * one, 100 * 50 * 4);

  // Moving an entry to the redo side keeps it counted.
  ASSERT_TRUE(undo.UndoCancel(*W(0)));
  const int64_t before = undo.MemoriaUsada();
  ASSERT_TRUE(undo.Undo());
  EXPECT_EQ(undo.MemoriaUsada(), before);
  EXPECT_EQ(undo.NumeroRedo(), 1);
  undo.Vacia();
  undo.GetPilaRedo()->Vacia();
  EXPECT_EQ(undo.MemoriaUsada(), 0);
}

// A record that writes its cells back into a vector.
class TCellsUndo : public TRasterUndo {
 public:
  std::vector<int>& cells;
  TCellsUndo(TElementoGPS* e, std::vector<int>& c, int w) : TRasterUndo(e), cells(c) {
    ancho = w;
    alto = 1;
    valorVacio = 32767;
  }
  bool Undo() override {
    for (int x = 0; x < ancho; ++x)
      if (buffer && buffer[x] != valorVacio) cells[x] = buffer[x];
    return buffer != nullptr;
  }
};

TEST(RasterUndo, FirstValueOfACellWinsAndTheGroupUndoesEveryRecord) {
  std::vector<int> a{1, 2, 3}, b{4, 5};
  TElementoGPS ea(togDem, nullptr), eb(togDem, nullptr);
  TRasterUndoGroup g;
  EXPECT_FALSE(g.Compacta());
  EXPECT_EQ(g.Busca(ea), nullptr);
  auto* ra = new TCellsUndo(&ea, a, 3);
  EXPECT_EQ(g.Anyade(*ra), 0);
  g.Anyade(*new TRasterUndo(&eb));  // the base writes nothing back
  EXPECT_EQ(g.Busca(ea), ra);
  ra->AddPoint(1, 0, a[1]);
  a[1] = 50;
  ra->AddPoint(1, 0, a[1]);
  ra->AddPoint(7, 0, 1);  // outside: ignored
  a[1] = 60;
  EXPECT_TRUE(g.Undo());
  EXPECT_EQ(a, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(TRasterUndo(&eb).Undo());
  EXPECT_FALSE(TUndoVirtual().Undo());
}

TEST_F(UndoTest, RecentForTenSecondsAfterAPush) {
  TManualTicks ticks(5000);
  EXPECT_FALSE(undo.IsRecent());
  ASSERT_TRUE(undo.Empila_Modif(*W(0), -1));
  EXPECT_EQ(undo.TempsUltimoPush(), 5000u);
  ticks.Set(5000 + 9900);
  EXPECT_TRUE(undo.IsRecent());
  ticks.Set(5000 + 10000);
  EXPECT_FALSE(undo.IsRecent());
}

bool ImagenPrueba(int command, TDibIG& out) {
  if (!out.Crea(2, 1, 32)) return false;
  out.ForAllPixels([command](TColorIG& c) { c.valor = command == 1902 ? 0x11223344u : 0x00F01020u; });
  return true;
}

TEST_F(UndoTest, ButtonImagesComeFromTheSkinOnce) {
  EXPECT_EQ(undo.GetBotIcon(false), nullptr);
  TUndoEditElementoGPS::SetCommandImageHook(&ImagenPrueba);
  TDibIG* u = undo.GetBotIcon(false);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(undo.GetBotIcon(false), u);
  TDibIG* r = undo.GetBotIcon(true);
  ASSERT_NE(r, nullptr);
  EXPECT_NE(r, u);
  uint32_t px = 0;
  r->ForAllPixels([&px](TColorIG& c) { px = c.valor; });
  EXPECT_EQ(px, 0x11223344u);

  // For ten seconds after a change the undo button shows the reddened copy.
  TManualTicks ticks(5000);
  ASSERT_TRUE(undo.Empila_Modif(*W(0), -1));
  TDibIG* rojo = undo.GetBotIcon(false);
  ASSERT_NE(rojo, u);
  rojo->ForAllPixels([&px](TColorIG& c) { px = c.valor; });
  EXPECT_EQ(px, 0x00FF1020u);
  ticks.Set(5000 + 10000);
  EXPECT_EQ(undo.GetBotIcon(false), u);
  TUndoEditElementoGPS::SetCommandImageHook(nullptr);

  TColorIG c(0x00F01020u);
  funcRojea(c);
  EXPECT_EQ(c.valor, 0x00FF1020u);
  TColorIG d(0x80102030u);
  funcRojea(d);
  EXPECT_EQ(d.valor, 0x80902030u);
}

}  // namespace
