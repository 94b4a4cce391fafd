// The icon list box: the widget's rows and the items stay paired through
// every insert, delete and swap, and rows paint image, text and selection.

#include <gtest/gtest.h>

#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <string>

#include "tests/qt_app.h"
#include "ui/properties/listboxiconos.h"

namespace {

class ListBoxIconos : public testing::Test {
 protected:
  static void SetUpTestSuite() { vornalis_test::WidgetApp(); }
  void Llena(std::initializer_list<const char*> textos) {
    for (const char* t : textos) box.Anyade_Imagen(-1, t, static_cast<int>(box.Numero()), datos + box.Numero());
  }
  std::string Fila(int i) { return lista.item(i)->text().toStdString(); }

  QListWidget lista;
  TImageListIconos imagenes;
  TListBoxIconos box;
  int datos[8] = {};
};

TEST_F(ListBoxIconos, InsertDeleteAndSwapKeepRowsAndItemsTogether) {
  box.Init(&lista, &imagenes);
  Llena({"a", "b", "c"});
  int nuevo = 0;
  box.Anyade_Imagen(0, "new", 7, &nuevo);
  ASSERT_EQ(box.Numero(), 4);
  EXPECT_EQ(Fila(0), "new");
  EXPECT_EQ(box.GetItemData(0), &nuevo);
  EXPECT_EQ(box.GetItemImage(0), 7);
  EXPECT_STREQ(box.GetItemStr(1).c_str(), "a");
  EXPECT_EQ(box.GetItemData(1), &datos[0]);

  box.Intercambia(1, 3);  // "a" and "c"
  EXPECT_EQ(Fila(1), "c");
  EXPECT_EQ(box.GetItemData(1), &datos[2]);
  EXPECT_EQ(Fila(3), "a");
  EXPECT_EQ(box.GetItemData(3), &datos[0]);

  box.Elimina(0);
  ASSERT_EQ(box.Numero(), 3);
  EXPECT_EQ(Fila(0), "c");
  EXPECT_EQ(box.GetItemData(0), &datos[2]);

  // Rows that do not exist answer empty and change nothing.
  EXPECT_STREQ(box.GetItemStr(3).c_str(), "");
  EXPECT_STREQ(box.GetItemStr(-1).c_str(), "");
  EXPECT_EQ(box.GetItemData(9), nullptr);
  box.Elimina(9);
  box.Intercambia(0, 9);
  EXPECT_EQ(box.Numero(), 3);
  EXPECT_EQ(Fila(0), "c");

  box.Vacia();
  EXPECT_EQ(box.Numero(), 0);
  EXPECT_EQ(box.GetItemData(0), nullptr);
}

TEST_F(ListBoxIconos, SelectionIsTheWidgets) {
  box.Init(&lista, &imagenes);
  lista.setSelectionMode(QAbstractItemView::MultiSelection);
  Llena({"a", "b", "c"});
  lista.item(0)->setSelected(true);
  lista.item(2)->setSelected(true);
  EXPECT_TRUE(box.ItemSeleccionado(0));
  EXPECT_FALSE(box.ItemSeleccionado(1));
  EXPECT_TRUE(box.ItemSeleccionado(2));
  EXPECT_FALSE(box.ItemSeleccionado(5));
}

// A red 4 x 4 image at (1, 1); the text begins after width + 3.
TEST_F(ListBoxIconos, RowsPaintImageTextAndSelection) {
  QPixmap rojo(4, 4);
  rojo.fill(Qt::red);
  imagenes.width = imagenes.height = 4;
  imagenes.images << rojo;
  box.Init(&lista, &imagenes);
  box.Anyade_Imagen(-1, "WWWW", 0, nullptr);

  for (bool sel : {false, true}) {
    QImage img(80, 20, QImage::Format_RGB32);
    img.fill(Qt::green);
    {
      QPainter p(&img);
      box.DrawItem(p, 0, QRect(0, 0, 80, 20), sel);
    }
    const QColor fondo = sel ? QColor(0, 3, 238) : QColor(Qt::white);
    EXPECT_EQ(img.pixelColor(0, 0), fondo) << sel;
    EXPECT_EQ(img.pixelColor(1, 1), QColor(Qt::red)) << sel;
    EXPECT_EQ(img.pixelColor(4, 4), QColor(Qt::red)) << sel;
    EXPECT_EQ(img.pixelColor(5, 5), fondo) << sel;
    // Some ink of the text's colour lies right of x = 7, none left of it.
    const QColor tinta = sel ? QColor(Qt::white) : QColor(Qt::black);
    int izquierda = 0, derecha = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 5; x < 80; ++x)
        if (img.pixelColor(x, y) == tinta) ++(x < 7 ? izquierda : derecha);
    EXPECT_EQ(izquierda, 0) << sel;
    EXPECT_GT(derecha, 0) << sel;
  }
}

// A row with no item is filled and nothing else.
TEST_F(ListBoxIconos, ARowWithoutItemIsOnlyFilled) {
  box.Init(&lista, &imagenes);
  QImage img(30, 10, QImage::Format_RGB32);
  img.fill(Qt::green);
  {
    QPainter p(&img);
    box.DrawItem(p, 3, QRect(0, 0, 30, 10), false);
  }
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 30; ++x) ASSERT_EQ(img.pixelColor(x, y), QColor(Qt::white));
}

}  // namespace
