// A track point hands out the shared managers once the program installed
// them: the attachments manager showing the point's files, editable unless
// the point is read-only.
#include <gtest/gtest.h>

#include "elements/tracks/puntvol.h"
#include "model/document/managers/adjuntos.h"
#include "model/document/managers/gestorespuntvol.h"
#include "model/tree/singleton.h"

namespace {

TEST(GestoresPuntVol, PointShowsItsAttachmentsInTheSharedManager) {
  InstalaGestoresPuntVol(true);
  TPuntVol p;
  auto* m = dynamic_cast<TContenedorManager*>(p.Retorna_Val_Campo_Elemento(717));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetPadre(), &p);
  EXPECT_TRUE(m->editable);
  p.SetSoloLectura(true);
  EXPECT_EQ(p.Retorna_Val_Campo_Elemento(717), m);
  EXPECT_FALSE(m->editable);
  Singletons_DeleteAll();
  InstalaGestoresPuntVol(false);
  EXPECT_EQ(p.Retorna_Val_Campo_Elemento(717), nullptr);
}

}  // namespace
