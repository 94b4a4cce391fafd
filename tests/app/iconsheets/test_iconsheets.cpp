// The build-time renderer of the picture sheets, and what it wrote for the
// program: frames where the skin's sheet reader looks for them, a frame for
// every icon the command table names, and skin pictures of the geometry
// their painters cut them by.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/temp_folder.h"

namespace {

void Write(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A square of one colour filling a side × side picture.
std::string Square(int side, const char* colour) {
  const std::string s = std::to_string(side);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + s + "\" height=\"" + s + "\" viewBox=\"0 0 " + s +
         " " + s + "\"><rect width=\"" + s + "\" height=\"" + s + "\" fill=\"" + colour + "\"/></svg>";
}

struct Outcome {
  int exitCode = -1;
  std::string errors;
};

Outcome Render(const QStringList& args) {
  QProcess p;
  p.start(VORNALIS_ICONSHEETS, args);
  Outcome r;
  if (!p.waitForFinished(60000)) return r;
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.errors = p.readAllStandardError().toStdString();
  return r;
}

// A folder of own SVGs and a small theme with one icon drawn in two sizes.
class SmallTable : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.ok());
    Write(dir / "own/red.svg", Square(22, "#ff0000"));
    Write(dir / "own/blue.svg", Square(22, "#0000ff"));
    Write(dir / "theme/actions/22/probe.svg", Square(22, "#00ff00"));
    Write(dir / "theme/actions/16/probe.svg", Square(16, "#ffff00"));
  }
  Outcome Sheet(const std::string& table, int frame) {
    Write(dir / "t.icons", table);
    return Render({"sheet", QString::fromStdString(dir / "t.icons"), QString::number(frame),
                   QString::fromStdString(dir / "out.png"), QString::fromStdString(dir / "theme"),
                   QString::fromStdString(dir / "own")});
  }
  QColor At(const QImage& img, int x, int y) { return img.pixelColor(x, y); }
  TempFolder dir;
};

TEST_F(SmallTable, FrameNStartsAtNTimesTheSide) {
  const Outcome r = Sheet("# a comment line\n"
                      "0 red.svg ; notes after a semicolon\n"
                      "2 blue.svg\n"
                      "3 red.svg #00ff00\n"
                      "4 red.svg+blue.svg\n"
                      "5 probe\n",
                      24);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  const QImage img(QString::fromStdString(dir / "out.png"));
  ASSERT_EQ(img.size(), QSize(6 * 24, 24));
  // A 22-pixel picture sits centred at its own size: one clear column on
  // each side, so a frame that slipped by one pixel shows.
  EXPECT_EQ(At(img, 0, 12).alpha(), 0);
  EXPECT_EQ(At(img, 1, 12), QColor(Qt::red));
  EXPECT_EQ(At(img, 22, 12), QColor(Qt::red));
  EXPECT_EQ(At(img, 23, 12).alpha(), 0);
  // A number without a row stays clear.
  for (int x = 24; x < 48; ++x) ASSERT_EQ(At(img, x, 12).alpha(), 0) << x;
  EXPECT_EQ(At(img, 2 * 24 + 1, 1), QColor(Qt::blue));
  EXPECT_EQ(At(img, 2 * 24 + 22, 22), QColor(Qt::blue));
  // The tint takes over every painted pixel.
  EXPECT_EQ(At(img, 3 * 24 + 12, 12), QColor(Qt::green));
  // The badge covers the bottom-right two thirds, the base shows elsewhere.
  EXPECT_EQ(At(img, 4 * 24 + 4, 4), QColor(Qt::red));
  EXPECT_EQ(At(img, 4 * 24 + 20, 20), QColor(Qt::blue));
  // A theme icon is taken at the drawn size nearest the frame.
  EXPECT_EQ(At(img, 5 * 24 + 12, 12), QColor(Qt::green));
}

TEST_F(SmallTable, SmallerFramesTakeTheSmallerDrawing) {
  const Outcome r = Sheet("1 probe\n", 20);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  const QImage img(QString::fromStdString(dir / "out.png"));
  ASSERT_EQ(img.size(), QSize(40, 20));
  EXPECT_EQ(At(img, 20 + 10, 10), QColor(Qt::yellow));
  EXPECT_EQ(At(img, 20 + 1, 10).alpha(), 0);  // 16 pixels centred in 20
}

TEST_F(SmallTable, FaultsStopTheBuildAndNameTheLine) {
  struct Case {
    const char* table;
    const char* says;
  } const cases[] = {
      {"0 red.svg\n1 no-such-icon\n", "t.icons:2: no icon 'no-such-icon' in the theme"},
      {"0 red.svg+missing.svg\n", "t.icons:1: no picture 'missing.svg' in"},
      {"0 ../own/red.svg\n", "no picture '../own/red.svg'"},
      {"3 red.svg\n3 blue.svg\n", "t.icons:2: icon 3 is given twice"},
      {"0 red.svg #12345\n", "t.icons:1: tint '#12345' is not #rrggbb"},
      {"-1 red.svg\n", "t.icons:1: icon number '-1'"},
      {"7\n", "t.icons:1: icon 7 names no picture"},
      {"# nothing\n", "no icons"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(dir / "out.png");
    const Outcome r = Sheet(c.table, 24);
    EXPECT_EQ(r.exitCode, 1) << c.table;
    EXPECT_NE(r.errors.find(c.says), std::string::npos) << c.table << " said: " << r.errors;
    EXPECT_FALSE(std::filesystem::exists(dir / "out.png")) << c.table;
  }
}

TEST_F(SmallTable, PicturesKeepTheirOwnSize) {
  Write(dir / "skin/wide.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" height=\"10\">"
                               "<rect width=\"30\" height=\"10\" fill=\"#ff0000\"/></svg>");
  Write(dir / "skin/notes.txt", "not a picture");
  const Outcome r = Render({"pictures", QString::fromStdString(dir / "skin"), QString::fromStdString(dir / "out")});
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  const QImage img(QString::fromStdString(dir / "out/wide.png"));
  EXPECT_EQ(img.size(), QSize(30, 10));
  EXPECT_FALSE(std::filesystem::exists(dir / "out/notes.png"));

  Write(dir / "skin/broken.svg", "<svg");
  EXPECT_EQ(Render({"pictures", QString::fromStdString(dir / "skin"), QString::fromStdString(dir / "out")}).exitCode,
            1);
}

// ---- What the build wrote beside the program ----

QImage Built(const char* name) { return QImage(QString(VORNALIS_SKINS_BUILD_DIR) + "/" + name); }

bool Painted(const QImage& img, int x0, int side) {
  for (int y = 0; y < side; ++y)
    for (int x = x0; x < x0 + side; ++x)
      if (img.pixelColor(x, y).alpha() != 0) return true;
  return false;
}

TEST(BuiltSheets, EveryIconOfTheCommandTableHasAFrame) {
  std::set<int> icons;
#define CMD(number, enumerator, kind, section, text, text2, fixed, icon, iconChecked) \
  icons.insert(icon);                                                                  \
  icons.insert(iconChecked);
#include "model/commands/comandas/comandas.def"
#undef CMD
  // -2 is the generic icon and -1 none; the generic one is a frame too.
  icons.erase(-1);
  icons.erase(-2);
  icons.insert(136);
  ASSERT_GT(icons.size(), 200u);

  const QImage sheet = Built("buttons24.png");
  ASSERT_EQ(sheet.height(), 24);
  ASSERT_GE(sheet.width(), (*icons.rbegin() + 1) * 24);
  for (int n : icons) EXPECT_TRUE(Painted(sheet, n * 24, 24)) << "icon " << n;
}

TEST(BuiltSheets, SheetsAreRowsOfSquareFrames) {
  struct Case {
    const char* file;
    int side;
  } const cases[] = {{"buttons24.png", 24}, {"buttonsCampos24.png", 24}, {"buttonsCampos16.png", 16},
                     {"elements20.png", 20}};
  for (const Case& c : cases) {
    const QImage img = Built(c.file);
    ASSERT_FALSE(img.isNull()) << c.file;
    EXPECT_EQ(img.height(), c.side) << c.file;
    EXPECT_EQ(img.width() % c.side, 0) << c.file;
    EXPECT_TRUE(img.hasAlphaChannel()) << c.file;
  }
  // Frame 0 of the field sheets means "no icon".
  EXPECT_FALSE(Painted(Built("buttonsCampos24.png"), 0, 24));
}

// The painters cut the skin pictures by their height: a picture of the
// wrong shape gives wrong frames or none.
TEST(BuiltSheets, SkinPicturesHaveTheShapeTheirPaintersCut) {
  struct Case {
    const char* file;
    int frames;  // square frames side by side; 0: any shape
    int minSide;  // nine-slice pictures need room for both borders
  } const cases[] = {
      {"checkedbutton.png", 3, 0},           {"props_arrows_nav.png", 8, 0},
      {"props_edit.png", 3, 0},              {"new_window.png", 3, 0},
      {"updown_arrow.png", 2, 0},            {"buttons_more.png", 3, 0},
      {"props_tree_checks.png", 3, 0},       {"props_background_section.png", 0, 21},
      {"but_normal.png", 0, 21},             {"but_pressed.png", 0, 21},
      {"vcolor_title_background.png", 0, 21}, {"vcolor_background.png", 0, 21},
      {"over_background.png", 0, 11},       {"props_arrow_folders_closed.png", 0, 1},
      {"props_arrow_folders_open.png", 0, 1}, {"bot_fields_select.png", 0, 1},
      {"vcolor_shadow_bar.png", 0, 1},       {"vcolor_indicador.png", 0, 1},
      {"x_repose.png", 0, 1},                {"x_over.png", 0, 1},
      {"x_pressed.png", 0, 1},               {"CursorUp16.png", 0, 1},
  };
  for (const Case& c : cases) {
    const QImage img = Built(c.file);
    ASSERT_FALSE(img.isNull()) << c.file;
    if (c.frames) {
      EXPECT_EQ(img.width(), c.frames * img.height()) << c.file;
    }
    EXPECT_GE(std::min(img.width(), img.height()), c.minSide) << c.file;
  }
  // The menu tick is drawn only from a picture exactly 26 pixels high.
  EXPECT_EQ(Built("checkedbutton.png").size(), QSize(78, 26));
}

}  // namespace
