// What every option answers before a derived class says otherwise, and the
// search filter on the option's registered name.
#include <gtest/gtest.h>

#include "foundation/text/vectors.h"
#include "model/config/opciones/campoconfigbase.h"
#include "model/fields/registro.h"
#include "model/tree/valcampo.h"

namespace {

class OpcionMinima : public TCampoConfigBase {
 public:
  explicit OpcionMinima(const char* name) : TCampoConfigBase(nullptr) {
    campo = RegistraCampo((DString("Test::") + name).c_str(), name, TEnumTipoMagnitudes(20), -1, -1, true);
  }
  bool Retorna_Val_Campo_Global0(TValCampo&, bool) override { return true; }
  bool Modifica_Campo_Global(TValCampo&, DString&) override { return true; }
};

TEST(CampoConfigBase, FreshOptionAnswers) {
  OpcionMinima o("Velocidad del viento");
  EXPECT_TRUE(o.EsVisible(nullptr));
  EXPECT_EQ(o.Campo_Global_Editable(), 1);
  EXPECT_EQ(o.Campo_Global_PreExecute(), 0);
  EXPECT_FALSE(o.EsDeletable());
  EXPECT_FALSE(o.EsAnyadible());
  EXPECT_EQ(o.GetConfig(), nullptr);
  VectorP<TValCampo> list(10, 10, true);
  EXPECT_FALSE(o.Get_Lista_Campo(list));
  EXPECT_EQ(list.Numero(), 0);
  DString def("untouched");
  EXPECT_EQ(o.PuedePredeterminar(def), 0);
  EXPECT_STREQ(def.c_str(), "untouched");
  EXPECT_EQ(int(o.Magnitud_Campo()), 20);
  // No command: -1 and the caller's text emptied.
  DString params("old");
  EXPECT_EQ(int(o.GetComandaCampo(params)), -1);
  EXPECT_TRUE(params.IsEmpty());
  o.comanda = 2632;
  o.paramsComanda = "/all";
  EXPECT_EQ(int(o.GetComandaCampo(params)), 2632);
  EXPECT_STREQ(params.c_str(), "/all");
}

TEST(CampoConfigBase, SearchFilterOnNameIgnoringCase) {
  OpcionMinima o("Velocidad del viento");
  struct Caso {
    const char* filter;
    bool match;
  } const casos[] = {{"", true}, {"VIENTO", true}, {"del v", true}, {"lluvia", false}, {"vientos", false}};
  for (const auto& c : casos) {
    EXPECT_EQ(o.SetSearchFilter(DString(c.filter)), c.match) << c.filter;
    // The first option of a page (no previous one) answers like any other.
    EXPECT_EQ(o.EsVisible(nullptr), c.match) << c.filter;
    EXPECT_EQ(o.EsVisible(&o), c.match) << c.filter;
  }
}

}  // namespace
