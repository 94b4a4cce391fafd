// Tree-wide questions climb the parent chain until the root answers; an
// element without parent gives the empty answer.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/text/stringerr.h"
#include "tests/model/tree/tree_fixture.h"

namespace {

struct ClimbCase {
  const char* name;
  // Asks e; the root sees what reached it. Returns the answer as text.
  std::function<std::string(TElementoGPS& e, TFakeRoot& root)> ask;
  const char* withParent;
  const char* withoutParent;
};

std::string B(bool b) { return b ? "true" : "false"; }

const ClimbCase kClimbCases[] = {
    {"GarbageDelete",
     [](TElementoGPS& e, TFakeRoot& r) {
       const bool ok = e.GarbageDelete(e);
       return B(ok) + " " + std::to_string(r.garbage.size());
     },
     "true 1", "false 0"},
    {"GetCoordProximityCenter",
     [](TElementoGPS& e, TFakeRoot&) {
       TPuntoCoord p;
       p.Vacia();
       const bool ok = e.GetCoordProximityCenter(p);
       return B(ok) + (p.EsNULL() ? " empty" : " set");
     },
     "true set", "false empty"},
    {"Destroying",
     [](TElementoGPS& e, TFakeRoot& r) {
       e.Destroying(&e);
       return std::to_string(r.destroying.size());
     },
     "1", "0"},
    {"SaveElement",
     [](TElementoGPS& e, TFakeRoot& r) {
       const bool ok = e.SaveElement(&e);
       return B(ok) + " " + std::to_string(r.saved.size());
     },
     "true 1", "false 0"},
    {"DeleteElement",
     [](TElementoGPS& e, TFakeRoot& r) {
       const bool ok = e.DeleteElement(&e, 3);
       return B(ok) + (r.deleted.empty() ? "" : " mode " + std::to_string(r.deleted[0].second));
     },
     "true mode 3", "false"},
    {"GetCurrentBearing",
     [](TElementoGPS& e, TFakeRoot&) {
       float b = -7.0f;
       const bool ok = e.GetCurrentBearing(b);
       return B(ok) + " " + std::to_string(b);
     },
     "true 1.250000", "false -7.000000"},
    {"Post_DatosModificados",
     [](TElementoGPS& e, TFakeRoot& r) {
       e.Post_DatosModificados(&e, eDatosModifLimitado | eDatosModifReconstruyeArbol);
       if (r.posted.empty()) return std::string("none");
       return std::string(r.posted[0].first == &e ? "same element " : "other element ") +
              std::to_string(static_cast<uint32_t>(r.posted[0].second));
     },
     "same element 49152", "none"},
    {"GetPathIcons", [](TElementoGPS& e, TFakeRoot&) { return std::string("[") + e.GetPathIcons().c_str() + "]"; },
     "[/icons]", "[]"},
    {"IsActiveElem",
     [](TElementoGPS& e, TFakeRoot& r) {
       r.active = &e;
       return B(e.IsActiveElem(e));
     },
     "true", "false"},
    {"IsRadar", [](TElementoGPS& e, TFakeRoot&) { return B(e.IsRadar()); }, "true", "false"},
    {"GetSortBy",
     [](TElementoGPS& e, TFakeRoot&) {
       TSortBy s;
       const bool ok = e.GetSortBy(s);
       return B(ok) + " " + std::to_string(s.GetCampo()) + " " + std::to_string(s.GetSentido());
     },
     "true 110 -1", "false 0 1"},
    {"IsReorderNeeded", [](TElementoGPS& e, TFakeRoot&) { return B(e.IsReorderNeeded()); }, "true", "false"},
    {"GetTitulo",
     [](TElementoGPS& e, TFakeRoot&) {
       DString t;
       const bool ok = e.GetTitulo(t);
       return B(ok) + " [" + t.c_str() + "]";
     },
     "true [Root title]", "false []"},
    {"GetPadreTipo",
     [](TElementoGPS& e, TFakeRoot& r) {
       TElementoGPS* found = e.GetPadreTipo(togVisor);
       return std::string(found == &r ? "root" : found ? "other" : "null");
     },
     "root", "null"},
    {"GetPersistentElem",
     [](TElementoGPS& e, TFakeRoot&) { return std::string(e.GetPersistentElem() ? "found" : "null"); }, "null",
     "null"},
    {"AddShareDevice",
     [](TElementoGPS& e, TFakeRoot&) {
       // The menu is only passed on; its class lives above the tree.
       alignas(16) unsigned char storage[64] = {};
       return B(e.AddShareDevice(*reinterpret_cast<TVectorComandas*>(storage), nullptr, &e));
     },
     "true", "false"},
    {"TeModifique",
     [](TElementoGPS& e, TFakeRoot& r) {
       e.TeModifique(nullptr);
       return B(e.Modificado(false)) + " root " + B(r.Modificado(false));
     },
     "true root true", "true root false"},
};

class ClimbingDefaults : public ::testing::TestWithParam<ClimbCase> {};

TEST_P(ClimbingDefaults, TheRootAnswersTwoLevelsUp) {
  TTreeFixture t;
  EXPECT_EQ(GetParam().ask(*t.a, t.root), GetParam().withParent);
}

TEST_P(ClimbingDefaults, WithoutParentTheEmptyAnswer) {
  TFakeRoot unrelated;
  TLeaf lone(togBaliza, nullptr, "Lone");
  EXPECT_EQ(GetParam().ask(lone, unrelated), GetParam().withoutParent);
}

// A root that is its own parent ends every climb as a missing parent does.
TEST_P(ClimbingDefaults, ASelfParentedRootEndsTheClimb) {
  TFakeRoot unrelated;
  TLeaf self(togBaliza, nullptr, "Self");
  self.SetPadre(&self);
  EXPECT_EQ(GetParam().ask(self, unrelated), GetParam().withoutParent);
  self.SetPadre(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Slots, ClimbingDefaults, ::testing::ValuesIn(kClimbCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
