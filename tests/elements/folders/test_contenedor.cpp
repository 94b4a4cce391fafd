// The attachment container: entries it makes and whether it owns them.
#include <gtest/gtest.h>

#include "elements/folders/contenedor/contenedor.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/valcampo.h"

namespace {

TEST(Contenedor, EntriesAnswerTheirFileAndBelongToTheElement) {
  TElementoGPS elem(togBaliza, nullptr);
  TContenedor c(&elem);
  TFitxCont& f = c.Anyade_Archivo("/data/a.jpg", "front", eFitxContIcono);
  ASSERT_EQ(c.Numero(), 1);
  EXPECT_EQ(&c[0], &f);
  EXPECT_EQ(f.contenedor, &c);
  EXPECT_EQ(f.GetPadre(), &elem);
  EXPECT_EQ(f.Tipo_Obj(), togFitxCont);
  EXPECT_EQ(f.tipo, eFitxContIcono);
  EXPECT_STREQ(f.descripcion.c_str(), "front");
  TValCampo v;
  TParamsRetValCampo p;
  ASSERT_TRUE(f.Retorna_Val_Campo_Global2(TFitxCont::kCampoFichero, v, p));
  EXPECT_STREQ(v.text.c_str(), "/data/a.jpg");
  EXPECT_STREQ(v.file.c_str(), "/data/a.jpg");
}

TEST(Contenedor, ABorrowingListDeletesNothing) {
  TContenedor owner(nullptr);
  owner.Anyade_Archivo("/a", nullptr, eFitxContNormal);
  {
    TContenedor list(nullptr, false);
    list.Anyade(owner[0]);
  }
  ASSERT_EQ(owner.Numero(), 1);
  EXPECT_STREQ(owner[0].fichero.c_str(), "/a");  // still alive (ASan would tell)
}

}  // namespace
