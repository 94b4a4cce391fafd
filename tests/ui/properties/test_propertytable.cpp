// The property table: its group tree, layout, pointer and keys, hints, the
// open groups kept in the settings, and a paint over a fixture track.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/drawing/idc.h"
#include "foundation/drawing/imagenig.h"
#include "model/config/config.h"
#include "model/fields/atributos.h"
#include "model/fields/campos.h"
#include "tests/elements/tracks/track_prueba.h"
#include "tests/model/tree/campos_fixture.h"
#include "ui/properties/camposexpandibles.h"
#include "ui/properties/propertytable.h"
#include "ui/properties/propertytable_rellena.h"

namespace {

// Paints into a 32-bit bitmap; text goes through recording callbacks whose
// glyphs are 7 pixels wide and 12 high.
class PropTable : public CamposTest {
 protected:
  void SetUp() override {
    CamposTest::SetUp();
    IDC::SetFontFunctionCallbacks(&Draw, &Extents, &SetFont, nullptr, this);
  }
  void TearDown() override {
    if (painting_) dc_.EndPaint();
    IDC::SetFontFunctionCallbacks(nullptr, nullptr, nullptr, nullptr, nullptr);
    CamposTest::TearDown();
  }
  void Paint(float scale = 1.0f, int w = 300, int h = 400) {
    if (!painting_) {
      ASSERT_TRUE(dib_.Crea(TRectIG(0, 0, w, h)));
      dc_.BeginPaint(dib_);
      dc_.UseFontCallbacks(true);
      painting_ = true;
    }
    dc_.screenScale = scale;
    texts_.clear();
    table_.Paint(dc_);
  }
  bool Drawn(const DString& s) const {
    for (const std::string& t : texts_)
      if (t == s.c_str()) return true;
    return false;
  }
  // A click: press and release at p.
  int Click(TPointIG p, int* groupDir = nullptr) {
    int field, action, groupField, dir;
    bool repaint;
    table_.MouseDown(p);
    table_.MouseUp(p, field, action, groupField, dir, repaint);
    if (groupDir) *groupDir = dir;
    return action;
  }
  static TPointIG Inside(const TRectIG& r) { return {r.left + 1, r.top + 1}; }

  static bool Draw(void* data, IDC&, const TColorIG&, const TColorIG*, DString& utf8, TRectIG&, int format, int,
                   int, int, const DString&, bool) {
    if (!(format & 0x400)) static_cast<PropTable*>(data)->texts_.push_back(utf8.c_str());
    return true;
  }
  static TSizeIG Extents(void*, const char* utf8, int length, int, int, bool) {
    return TSizeIG(7 * int(length < 0 ? std::strlen(utf8) : size_t(length)), 12);
  }
  static int SetFont(void*, int, const DString&, int, bool, int, bool) { return 1; }

  TPropertyTableQOR table_;
  TDibIGrasterizable dib_;
  IDC dc_;
  bool painting_ = false;
  std::vector<std::string> texts_;
};

// Rows "a" (level 0) with "a1", "a2"; "b" with "b1" under it; "c".
void Grupos(TPropertyTableQOR& t) {
  const std::pair<int, const char*> rows[] = {{0, "a"}, {1, "a1"}, {1, "a2"}, {0, "b"}, {1, "b1"}, {0, "c"}};
  int f = 1;
  for (const auto& [level, caption] : rows) {
    TPropertyItemQOR* it = t.AddItem(level);
    it->caption = caption;
    it->campo = f++;
  }
  t.Done();
}

TEST_F(PropTable, AnEmptyTablesContentIsTheBoxMarginAtEveryScale) {
  for (float s : {1.0f, 1.5f, 2.0f}) {
    Paint(s);
    EXPECT_EQ(table_.contentHeight, int(12 * s)) << s;
    EXPECT_EQ(table_.maxOffset, int(12 * s) - 400) << s;
  }
}

TEST_F(PropTable, DoneBuildsTheGroupTreeAndCollapsedChildrenHide) {
  Grupos(table_);
  TPropertyItemQOR *a = table_.Item(0), *a2 = table_.Item(2), *b = table_.Item(3), *b1 = table_.Item(4),
                   *c = table_.Item(5);
  EXPECT_EQ(a->child, table_.Item(1));
  EXPECT_EQ(table_.Item(1)->next, a2);
  EXPECT_EQ(a->next, b);
  EXPECT_EQ(b->next, c);
  EXPECT_EQ(b1->parent, b);
  EXPECT_EQ(c->parent, nullptr);
  EXPECT_EQ(a2->next, nullptr);
  EXPECT_FALSE(table_.Item_Visible(b1));
  b->expanded = true;
  EXPECT_TRUE(table_.Item_Visible(b1));
  c->estado = 255;
  EXPECT_FALSE(table_.Item_Visible(c));
  // A hidden group hides its open children too.
  b->estado = 255;
  EXPECT_FALSE(table_.Item_Visible(b1));
}

TEST_F(PropTable, HintsLongerThan300CharactersOrOneSpaceAreNotShown) {
  struct Case {
    std::string text;
    bool shown;
  } cases[] = {{std::string(300, 'x'), true},
               {std::string(301, 'x'), false},
               {" ", false},
               // Counted in characters: 300 two-byte letters still show.
               {[] { std::string s; for (int i = 0; i < 300; ++i) s += "\xC3\xA9"; return s; }(), true}};
  TPropertyItemQOR* it = table_.AddItem(0);
  table_.Done();
  table_.hover = it;
  table_.hoverZone = zpiCaption;
  for (const Case& c : cases) {
    it->hintCaption = c.text.c_str();
    DString hint("kept");
    EXPECT_EQ(table_.DoShowHint(hint), c.shown) << c.text.size();
    EXPECT_EQ(hint.IsEmpty(), !c.shown);
  }
  // Over the value, the full value wins over the value text.
  it->valor = "short";
  it->valorFull = "/a/long/path";
  table_.hoverZone = zpiValor;
  DString hint;
  ASSERT_TRUE(table_.DoShowHint(hint));
  EXPECT_STREQ(hint.c_str(), "/a/long/path");
}

TEST_F(PropTable, TheSplitterStops20PixelsFromTheEdges) {
  Paint();
  struct Case {
    int x, splitter;
  } cases[] = {{-50, 20}, {5, 20}, {150, 150}, {290, 280}, {1000, 280}};
  for (const Case& c : cases) {
    table_.splitter = 100;
    ASSERT_TRUE(table_.MouseDown({101, 10}));
    int cursor = -1;
    table_.MouseMove({c.x, 10}, 1, cursor);
    EXPECT_EQ(cursor, 1);
    int field, action, gf, gd;
    bool repaint;
    table_.MouseUp({c.x, 10}, field, action, gf, gd, repaint);
    EXPECT_TRUE(repaint);
    EXPECT_EQ(action, 0);
    EXPECT_EQ(table_.splitter, c.splitter) << c.x;
  }
}

TEST_F(PropTable, RowHeightsFollowKindAndScale) {
  struct Case {
    bool boton, deleteable;
    int pref, min, height;
  } cases[] = {{false, false, -1, -1, 22}, {false, true, -1, -1, 24}, {true, false, -1, 60, 40},
               {false, false, 30, -1, 30}, {false, false, -1, 26, 26},  {false, false, 10, 26, 26}};
  for (const Case& c : cases) {
    TPropertyItemQOR it;
    it.boton = c.boton, it.deleteable = c.deleteable, it.heightPref = c.pref, it.heightMin = c.min;
    EXPECT_EQ(std::max(it.CalcHeight(), it.CalcHeightMin()), c.height);
  }
  // Two plain rows at scale 2: the box margin, both rows, and the closing margin.
  table_.AddItem(0)->caption = "x";
  table_.AddItem(0)->caption = "y";
  table_.Done();
  Paint(2.0f);
  EXPECT_EQ(table_.Item(1)->rItem.top, 24 + 44);
  EXPECT_EQ(table_.contentHeight, 24 + 88 + 24);
}

TEST_F(PropTable, RowsOutOfSightAreLaidOutButNotDrawn) {
  for (int i = 0; i < 40; ++i) table_.AddItem(0)->caption = ("r" + std::to_string(i)).c_str();
  table_.Done();
  table_.scrollOffset = 22 * 10;
  Paint(1.0f, 300, 100);
  EXPECT_EQ(table_.contentHeight, 12 + 40 * 22 + 12);
  // The box margin leaves r9 half in sight; r14 starts at the bottom edge.
  EXPECT_FALSE(Drawn("r8"));
  EXPECT_TRUE(Drawn("r9"));
  EXPECT_TRUE(Drawn("r13"));
  EXPECT_FALSE(Drawn("r14"));
  // Still laid out: arrows walk and scroll over them.
  table_.selected = table_.Item(39);
  ASSERT_TRUE(table_.KeyArrow(-1));
  EXPECT_EQ(table_.scrollOffset, 220 + table_.Item(38)->rItem.bottom - 100);
}

TEST_F(PropTable, AValueWithACarriageReturnTakesTwoLines) {
  TPropertyItemQOR* one = table_.AddItem(0);
  one->caption = "n";
  one->valor = "fits";
  TPropertyItemQOR* two = table_.AddItem(0);
  two->caption = "m";
  two->valor = "a\r\nb";
  table_.Done();
  Paint();
  EXPECT_EQ(one->rItem.Height(), 22);
  EXPECT_GT(two->rItem.Height(), 22);
  EXPECT_GE(two->rValor.top, two->rCaption.bottom);
}

TEST_F(PropTable, ReleasesReportTheActionOfTheirPress) {
  TPropertyItemQOR* both = table_.AddItem(0);
  both->caption = "both";
  both->campo = 7;
  both->deleteable = both->anyadible = true;
  TPropertyItemQOR* check = table_.AddItem(0);
  check->caption = "check";
  check->campo = 8;
  check->check = 1;
  check->editable = true;
  table_.Done();
  Paint();
  ASSERT_FALSE(both->rBoton.EsVacio());
  EXPECT_EQ(Click(Inside(both->rBoton)), 5);  // add wins over delete

  // A release off the pressed button does nothing and clears the press.
  int field, action, gf, gd;
  bool repaint;
  EXPECT_TRUE(table_.MouseDown(Inside(both->rBoton)));
  table_.MouseUp(Inside(check->rCheck), field, action, gf, gd, repaint);
  EXPECT_EQ(action, 0);
  EXPECT_EQ(field, -1);
  EXPECT_TRUE(repaint);
  EXPECT_FALSE(table_.pressedBoton);
  table_.MouseDown(Inside(check->rCheck));
  TPropertyItemQOR* under = table_.MouseUp(Inside(check->rCheck), field, action, gf, gd, repaint);
  EXPECT_EQ(under, check);
  EXPECT_EQ(action, 1);
  EXPECT_EQ(field, 8);
  // A release with no press before it reports nothing.
  table_.MouseUp(Inside(check->rCheck), field, action, gf, gd, repaint);
  EXPECT_EQ(action, 0);
}

TEST_F(PropTable, TheCrossOpensAGroupAndArrowsSkipHiddenRows) {
  Grupos(table_);
  Paint();
  TPropertyItemQOR *a = table_.Item(0), *b = table_.Item(3);
  int dir = 0;
  EXPECT_EQ(Click(Inside(b->rItem), &dir), 0);
  EXPECT_EQ(dir, 1);
  EXPECT_TRUE(b->expanded);
  Paint();
  EXPECT_EQ(Click(Inside(b->rItem), &dir), 0);
  EXPECT_EQ(dir, -1);
  Paint();

  // From "a", a page down over collapsed rows lands on the next visible
  // row at a stride of ten; from the last one it goes nowhere.
  table_.selected = a;
  EXPECT_TRUE(table_.KeyArrow(1));
  EXPECT_EQ(table_.selected, b);
  EXPECT_TRUE(table_.KeyArrow(1));
  EXPECT_EQ(table_.selected, table_.Item(5));
  EXPECT_FALSE(table_.KeyArrow(10));
  EXPECT_FALSE(table_.KeyArrow(1));
  EXPECT_EQ(table_.selected, table_.Item(5));
  EXPECT_TRUE(table_.SetSelected(5));
  EXPECT_TRUE(b->expanded);
  EXPECT_FALSE(table_.SetSelected(99));
  EXPECT_EQ(table_.GetSelected(), 5);
}

// A track listing two groups of fields and one plain field.
class TrackGrupos : public TTrackPrueba {
 public:
  static constexpr TEnumCampo kGrupo1 = 188, kGrupo2 = 2200, kSuelto = 6;
  static constexpr TEnumCampo kHijos1[] = {14, 15}, kHijo2 = 34;
  void Obten_Campos_Props(TCampos& c) override {
    TCampos& g1 = c.Anyade(kGrupo1)->GetCampos();
    g1 << kHijos1[0] << kHijos1[1];
    c.Anyade(kGrupo2)->GetCampos() << kHijo2;
    c << kSuelto;
  }
};

DString Nombre(TEnumCampo f) {
  DString t;
  Nombre_Campo(f, t);
  return t;
}

TEST_F(PropTable, OverAFixtureTrackTheGroupsShowTheFieldCaptions) {
  TrackGrupos track;
  track.AnyadePunto(1.7e9, 2.0, 41.0, 100.0f);
  TCamposExpandibles expanded;
  expanded.loaded = true;
  expanded.Anyade(TrackGrupos::kGrupo1);
  Rellena_PropertyTable(table_, track, &expanded);
  ASSERT_EQ(table_.Count(), 6);
  EXPECT_EQ(table_.maxLevel, 2);
  EXPECT_EQ(table_.Item(0)->level, 1);
  EXPECT_EQ(table_.Item(0)->elemento, &track);
  EXPECT_TRUE(table_.Item(0)->expanded);
  EXPECT_FALSE(table_.Item(3)->expanded);
  Paint();
  for (TEnumCampo f : {TrackGrupos::kGrupo1, TrackGrupos::kHijos1[0], TrackGrupos::kHijos1[1], TrackGrupos::kGrupo2,
                       TrackGrupos::kSuelto}) {
    ASSERT_FALSE(Nombre(f).IsEmpty());
    EXPECT_TRUE(Drawn(Nombre(f))) << f;
  }
  // The closed group's child is listed but not painted.
  EXPECT_EQ(table_.Item(4)->campo, TrackGrupos::kHijo2);
  EXPECT_FALSE(Drawn(Nombre(TrackGrupos::kHijo2)));
}

TEST_F(PropTable, OpenGroupsAreKeptInTheSettingsAndRestored) {
  auto config = std::make_unique<TConfig>();
  Config = config.get();
  TCamposExpandibles first;
  first.Init();
  EXPECT_TRUE(first.Expandido(188));  // the defaults of an empty setting
  EXPECT_FALSE(first.Expandido(TrackGrupos::kGrupo2));
  first.Expande(TrackGrupos::kGrupo2);
  first.Colapsa(188);
  EXPECT_STRNE(Config->Campos_Expandidos_Props_.c_str(), "");

  TCamposExpandibles later;
  TrackGrupos track;
  Rellena_PropertyTable(table_, track, &later);
  EXPECT_FALSE(table_.Item(0)->expanded);
  EXPECT_TRUE(table_.Item(3)->expanded);
  later.ColapsaTodos();
  TCamposExpandibles last;
  last.Init();
  EXPECT_FALSE(last.Expandido(TrackGrupos::kGrupo2));
  EXPECT_TRUE(last.Expandido(188));  // emptied: the defaults again
  Config = nullptr;
}

}  // namespace
