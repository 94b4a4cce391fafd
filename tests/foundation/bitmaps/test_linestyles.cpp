#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <thread>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/bitmaps/linestyles.h"

namespace {

using Slot = TStandardIDCStyles::TLineTyleSlot;

// A pattern as the loader makes it: an 8-bit mask named by its file.
struct Pattern {
  TDibIG dib;
  Pattern(int height, const char* name) {
    EXPECT_TRUE(dib.Crea(3, height, 8));
    dib.SetAllIndexs(height);  // tells the copies apart
    dib.file_name = name;
  }
};

int HeightOf(const TDibIG* d) { return d ? d->AHeight() : -1; }

}  // namespace

TEST(LineStyles, HeighToIndex) {
  struct Case {
    int h;
    bool exact;
    int k;
  } cases[] = {
      {1, true, 0},    {32, true, 5},  {33, false, 5}, {33, true, -1}, {0, false, -1},
      {-4, false, -1}, {2, true, 1},   {3, false, 1},  {3, true, -1},  {12, false, 3},
      {64, true, 6},   {INT_MAX, false, 30},
  };
  for (const Case& c : cases) EXPECT_EQ(Slot::HeighToIndex(c.h, c.exact), c.k) << c.h << " " << c.exact;
}

TEST(LineStyles, LookUpGoesDownThenUp) {
  TStandardIDCStyles t;
  Pattern two(2, "two"), eight(8, "eight");
  t.SetStandardPenStyle(20, two.dib);
  t.SetStandardPenStyle(20, eight.dib);
  struct Case {
    int width, height;
  } cases[] = {{5, 2}, {1, 2}, {0, 2}, {2, 2}, {3, 2}, {4, 2}, {7, 2}, {8, 8}, {9, 8}, {16, 8}, {100, 8}, {-1, 8}};
  for (const Case& c : cases) EXPECT_EQ(HeightOf(t.GetDibLineStyleId(20, c.width)), c.height) << c.width;
  EXPECT_EQ(t.GetMinSize(20), 1);

  // The slot keeps copies of its own.
  const TDibIG* kept = t.GetDibLineStyleId(20, 2);
  EXPECT_NE(kept, &two.dib);
  EXPECT_EQ(kept->GetPixelIndex(1, 1), 2);

  // A later pattern of a height replaces the earlier copy.
  Pattern other(8, "other");
  other.dib.SetAllIndexs(77);
  t.SetStandardPenStyle(20, other.dib);
  EXPECT_EQ(t.GetDibLineStyleId(20, 8)->GetPixelIndex(0, 0), 77);
}

TEST(LineStyles, SinglePatternServesEveryWidth) {
  TStandardIDCStyles t;
  Pattern sixteen(16, "sixteen"), four(4, "four");
  t.SetStandardPenStyle(21, sixteen.dib);
  t.SetStandardPenStyle(22, four.dib);
  const TDibIG* only = t.GetDibLineStyleId(21, 16);
  ASSERT_NE(only, nullptr);
  for (int w : {-3, 0, 1, 7, 32, 1000}) EXPECT_EQ(t.GetDibLineStyleId(21, w), only) << w;
  EXPECT_EQ(t.GetMinSize(21), 8);  // no narrower than 8
  EXPECT_EQ(t.GetMinSize(22), 4);
  EXPECT_EQ(t.GetMinSize(23), 1);  // no slot
}

TEST(LineStyles, PatternsOfOtherHeightsAreIgnored) {
  TStandardIDCStyles t;
  Pattern twelve(12, "twelve"), big(64, "big");
  t.SetStandardPenStyle(30, twelve.dib);
  t.SetStandardPenStyle(30, big.dib);
  for (int w : {1, 8, 12, 16, 64}) EXPECT_EQ(t.GetDibLineStyleId(30, w), nullptr) << w;
  EXPECT_EQ(t.GetMinSize(30), 1);
  EXPECT_EQ(t.PenName(30), nullptr);
  EXPECT_EQ(t.PenCount(), 30 + 14);  // the slot exists, empty

  // Ids below 1 are not registered.
  TStandardIDCStyles u;
  Pattern p(4, "p");
  u.SetStandardPenStyle(0, p.dib);
  u.SetStandardPenStyle(-5, p.dib);
  EXPECT_EQ(u.PenCount(), 14);
}

TEST(LineStyles, GeneratedTubeProfiles) {
  TStandardIDCStyles t;
  EXPECT_EQ(t.GetDibLineStyleId(0, 4), nullptr);
  EXPECT_EQ(t.GetDibLineStyleId(-1240, 4), nullptr);
  EXPECT_EQ(t.GetDibLineStyleId(1239, 4), nullptr);
  EXPECT_EQ(t.GetDibLineStyleId(1243, 4), nullptr);
  struct Row {
    int row, v1240, v1241, v1242;
  } rows[] = {
      {0, 255, 255, 255}, {1, 239, 239, 247}, {15, 15, 15, 135}, {16, 15, 255, 135},
      {30, 239, 255, 247}, {31, 255, 255, 255}, {8, 127, 127, 191},
  };
  for (int id = 1240; id <= 1242; ++id) {
    const TDibIG* p = t.GetDibLineStyleId(id, 4);
    ASSERT_NE(p, nullptr) << id;
    EXPECT_EQ(t.GetDibLineStyleId(id, 30), p);  // made once
    EXPECT_EQ(p->Width(), 1);
    EXPECT_EQ(p->AHeight(), 32);
    EXPECT_EQ(p->Bits_Per_Pixel(), 8);
    EXPECT_TRUE(p->pure_alpha);
    for (const Row& r : rows) {
      const int want = id == 1240 ? r.v1240 : id == 1241 ? r.v1241 : r.v1242;
      EXPECT_EQ(p->GetPixelIndex(0, r.row), want) << id << " row " << r.row;
    }
  }
  // A registered style of that id comes first.
  Pattern own(2, "own");
  t.SetStandardPenStyle(1241, own.dib);
  EXPECT_EQ(HeightOf(t.GetDibLineStyleId(1241, 4)), 2);

  // Deletea frees them; the next request makes them again.
  t.Deletea();
  EXPECT_EQ(t.PenCount(), 14);
  ASSERT_NE(t.GetDibLineStyleId(1241, 4), nullptr);
  EXPECT_EQ(t.GetDibLineStyleId(1241, 4)->AHeight(), 32);
}

TEST(LineStyles, PenNamesAndCount) {
  TStandardIDCStyles t;
  EXPECT_EQ(t.PenCount(), 14);
  const char* names[] = {"SOLID", "DASH",   "DOT",        "DASHDOT",          "DASHDOTDOT", "DOT LITTLE",
                         "DOUBLE", "DOUBLE FAT", "DOUBLE ALTERNATE", "RAIL", "DOUBLE RAIL", "LINE WALL"};
  for (int i = 0; i < 12; ++i) EXPECT_STREQ(t.PenName(i), names[i]) << i;
  for (int i : {-1, 12, 13, 14, 500}) EXPECT_EQ(t.PenName(i), nullptr) << i;

  Pattern two(2, "dashes"), eight(8, "dashes8"), single(4, "wall");
  t.SetStandardPenStyle(20, two.dib);
  t.SetStandardPenStyle(20, eight.dib);
  t.SetStandardPenStyle(16, single.dib);
  EXPECT_EQ(t.PenCount(), 20 + 14);
  EXPECT_STREQ(t.PenName(20), "dashes");  // the first present height
  EXPECT_STREQ(t.PenName(16), "wall");
  EXPECT_EQ(t.PenName(19), nullptr);
}

TEST(LineStyles, BrushStyleNames) {
  VectorS<DString> out(4, 4);
  out.Anyade(DString("old"), -1);
  RetornaStringTexturas(out);
  const char* want[] = {"bsSolid", "bsClear", "bsHorizontal", "bsVertical",
                        "bsFDiagonal", "bsBDiagonal", "bsCross", "bsDiagCross"};
  ASSERT_EQ(out.Numero(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_STREQ(out[i].c_str(), want[i]) << i;
}

TEST(LineStyles, FirstUseFromManyThreadsMakesOneTableAndOneProfile) {
  DeleteStandardIDCStyles();
  std::vector<TStandardIDCStyles*> tables(8);
  std::vector<TDibIG*> profiles(8);
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&, i] {
      tables[i] = GetStandardIDCStyles();
      profiles[i] = tables[i]->GetDibLineStyleId(1242, 8);
    });
  for (auto& th : threads) th.join();
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(tables[i], tables[0]);
    EXPECT_EQ(profiles[i], profiles[0]);
  }
  ASSERT_NE(profiles[0], nullptr);
  // After the clean-up a new, empty table is made on demand.
  Pattern p(4, "p");
  GetStandardIDCStyles()->SetStandardPenStyle(40, p.dib);
  DeleteStandardIDCStyles();
  EXPECT_EQ(GetStandardIDCStyles()->PenCount(), 14);
  DeleteStandardIDCStyles();
}
