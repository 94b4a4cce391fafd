// The layered look of a form: the picture's alpha shown as the window's,
// the form's controls merged opaque, and the ways it is refused.
#include <QLabel>
#include <QWidget>

#include "dialogs_fixture.h"
#include "foundation/bitmaps/dib.h"
#include "ui/dialogs/layered.h"

namespace {

// A bottom-up 32-bit picture: left half opaque blue-grey, right half
// half-transparent white.
void LlenaImagen(TDibIG& dib, int w, int h) {
  ASSERT_TRUE(dib.Crea(w, h, 32));
  ASSERT_GT(dib.Height(), 0);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(dib.GetBits() + size_t(y) * dib.LineSizeBytes());
    for (int x = 0; x < w; ++x) row[x] = x < w / 2 ? 0xFF405060u : 0x80FFFFFFu;
  }
}

QImage Muestra(QWidget& form) {
  return form.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

class LayeredTest : public DialogsTest {
 protected:
  void SetUp() override {
    form.setGeometry(10, 10, 40, 30);
    LlenaImagen(picture, 40, 30);
  }
  QWidget form;
  TDibIG picture;
};

TEST_F(LayeredTest, ShowsThePicturesAlphaPremultiplied) {
  TLayeredQORWin layered(&form, &picture, false);
  int llamadas = 0;
  layered.afterPaintContext = &llamadas;
  layered.afterPaint = [](void* c, uint32_t*, int w, int h) {
    ++*static_cast<int*>(c);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 30);
  };
  ASSERT_TRUE(layered.Activa());
  EXPECT_TRUE(layered.Estado());
  EXPECT_EQ(llamadas, 1);
  EXPECT_TRUE(form.testAttribute(Qt::WA_TranslucentBackground));
  const QImage shown = Muestra(form);
  ASSERT_EQ(shown.size(), QSize(40, 30));
  EXPECT_EQ(shown.pixel(5, 5), 0xFF405060u);
  // 255 × 128 / 255: premultiplied once, by the layered look.
  EXPECT_EQ(shown.pixel(30, 20), 0x80808080u);

  EXPECT_TRUE(layered.Desactiva());
  EXPECT_TRUE(layered.Desactiva());  // twice is harmless
  EXPECT_FALSE(layered.Estado());
  EXPECT_FALSE(form.testAttribute(Qt::WA_TranslucentBackground));
}

TEST_F(LayeredTest, RefusesAPictureWithoutAlpha) {
  TDibIG rgb;
  ASSERT_TRUE(rgb.Crea(40, 30, 24));
  TLayeredQORWin layered(&form, &rgb, false);
  EXPECT_FALSE(layered.Activa());
  EXPECT_FALSE(layered.Estado());
  EXPECT_FALSE(form.testAttribute(Qt::WA_TranslucentBackground));
}

// A white label over the half-transparent part: opaque white in plain mode,
// the picture through it where only drawn pixels count.
TEST_F(LayeredTest, ControlsMergeByMode) {
  auto* label = new QLabel(&form);
  label->setGeometry(20, 10, 10, 8);  // picture 26..35 × 12..19
  QPalette p = label->palette();
  p.setColor(QPalette::Window, Qt::white);
  label->setPalette(p);
  auto* fuera = new QLabel(&form);
  fuera->setGeometry(0, 25, 10, 10);  // past the picture's bottom: skipped
  for (bool soloDibujados : {false, true}) {
    SCOPED_TRACE(soloDibujados);
    TLayeredQORWin layered(&form, &picture, soloDibujados);
    ASSERT_TRUE(layered.Activa());
    const QImage shown = Muestra(form);
    EXPECT_EQ(shown.pixel(30, 15), soloDibujados ? 0x80808080u : 0xFFFFFFFFu);
    EXPECT_EQ(shown.pixel(30, 25), 0x80808080u);
    EXPECT_EQ(shown.pixel(8, 28), 0xFF405060u);
    layered.Desactiva();
  }
}
