// The list element: entry kinds, their default icons, the icon file and
// the title.
#include <gtest/gtest.h>

#include <fstream>

#include "model/document/managers/listelement.h"
#include "tests/model/tree/cachebmp_fake.h"
#include "tests/temp_folder.h"

namespace {

int IconoDe(TListElement& e) {
  TElementoGPS::TParamsGetIcon p;
  p.iconPath = "stale";
  EXPECT_TRUE(e.GetIconEx(p));
  EXPECT_TRUE(p.iconPath.IsEmpty());
  return p.image != nullptr ? -2 : p.iconIndex;
}

TEST(ListElement, KindsGiveIconsAndChildren) {
  struct Caso {
    int tipo;
    bool expandido;
    int icono;
    int hijos;
  } const casos[] = {
      {TListElement::kPlano, false, 35, 0},        {TListElement::kItem, false, 54, 0},
      {TListElement::kItem, true, 54, 0},          {TListElement::kCarpeta, false, 9, 1},
      {TListElement::kCarpeta, true, 63, 1},       {TListElement::kNotificacion, false, 35, 0},
      {7, false, 35, 0},  // any other kind is plain
  };
  for (const Caso& c : casos) {
    TListElement e(nullptr);
    e.TipoLista = c.tipo;
    e.SetBitExpanded(c.expandido);
    EXPECT_EQ(IconoDe(e), c.icono) << "kind " << c.tipo << " expanded " << c.expandido;
    EXPECT_EQ(e.TieneHijos(nullptr), c.hijos) << "kind " << c.tipo;
  }
}

TEST(ListElement, NewEntryIsPlainWithTheGivenKindOfObject) {
  TListElement a(nullptr);
  EXPECT_EQ(a.Tipo_Obj(), togListElement);
  EXPECT_EQ(a.TipoLista, TListElement::kPlano);
  EXPECT_EQ(a.Icono, nullptr);
  EXPECT_TRUE(a.Texto1.IsEmpty() && a.Texto2.IsEmpty() && a.Texto3.IsEmpty() && a.FicheroIcono.IsEmpty());
  TListElement b(togRemote, &a);
  EXPECT_EQ(b.Tipo_Obj(), togRemote);
  EXPECT_EQ(b.GetPadre(), &a);
}

TEST(ListElement, TitleIsTheName) {
  TListElement e(nullptr);
  e.nom = "Provider one";
  e.Texto1 = "other";
  DString t;
  ASSERT_TRUE(e.GetTitulo(t));
  EXPECT_STREQ(t.c_str(), "Provider one");
}

TEST(ListElement, IconFileIsTriedUntilItLoadsThenKept) {
  TempFolder tmp;
  TFakeCacheBMP cache;
  const std::string path = tmp / "icon.png";
  cache.Put(path, 4, 4, [](int, int) { return 0xff0000u; });
  TListElement e(nullptr);
  e.TipoLista = TListElement::kItem;
  e.FicheroIcono = path.c_str();

  // Missing on disk: the default icon, and nothing asked of the cache.
  EXPECT_EQ(IconoDe(e), 54);
  EXPECT_TRUE(cache.loaded.empty());

  std::ofstream(path) << "png";
  EXPECT_EQ(IconoDe(e), -2);
  ASSERT_NE(e.Icono, nullptr);
  // Changing the file later keeps the picture already loaded.
  e.FicheroIcono = (tmp / "other.png").c_str();
  EXPECT_EQ(IconoDe(e), -2);
  EXPECT_EQ(cache.loaded.size(), 1u);
}

}  // namespace
