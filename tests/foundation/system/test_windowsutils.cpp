// The system version as the program asks for it: the kernel's numbers in the
// version record, the distribution's texts, no claim of being Windows, and
// the failures of an unreadable os-release. Runs on fake trees; the real
// system is read once.
#include <gtest/gtest.h>

#include <QIcon>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "foundation/bitmaps/dib.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/system/windowsutils.h"
#include "foundation/text/dstring.h"
#include "tests/platform/fake_system_tree.h"
#include "tests/qt_app.h"

namespace {

const char* kDebian12 =
    "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"
    "NAME=\"Debian GNU/Linux\"\n"
    "VERSION_ID=\"12\"\n"
    "VERSION=\"12 (bookworm)\"\n"
    "ID=debian\n";

// Every test reads its own tree; the program's root comes back afterwards.
class WindowsVersion : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tree.ok());
    WindowsUtils::SetRaizSistema(tree.root().c_str());
  }
  void TearDown() override { WindowsUtils::SetRaizSistema("/"); }

  // Each text function, run on a text that already holds "x".
  struct Texts {
    bool type, edition, build, display, version;
    std::string typeText, editionText, buildText, displayText, versionText;
  };
  static Texts All() {
    Texts t{};
    DString a("x"), b("x"), c("x"), d("x"), e("x");
    t.type = WindowsUtils::GetOSType(a);
    t.edition = WindowsUtils::GetOSEdition(b);
    t.build = WindowsUtils::GetOSBldVersion(c);
    t.display = WindowsUtils::GetOSDisplayString(d);
    t.version = WindowsUtils::GetOSVersion(e);
    t.typeText = a.c_str(), t.editionText = b.c_str(), t.buildText = c.c_str();
    t.displayText = d.c_str(), t.versionText = e.c_str();
    return t;
  }

  FakeSystemTree tree;
};

TEST_F(WindowsVersion, Debian12NamesItselfTruthfully) {
  tree.Kernel("6.1.0-18-amd64", "x86_64");
  tree.Write("etc/os-release", kDebian12);

  TVersionSistema v;
  TInfoSistema info;
  ASSERT_TRUE(WindowsUtils::GetOSInfo(v, info));
  EXPECT_EQ(v.tamanyo, 284u);
  EXPECT_EQ(v.mayor, 6u);
  EXPECT_EQ(v.menor, 1u);
  EXPECT_EQ(v.build, 0u);
  EXPECT_EQ(v.plataforma, 2u);
  EXPECT_EQ(v.tipoProducto, 1);
  EXPECT_EQ(v.servicePackMayor, 0);
  EXPECT_EQ(info.arquitectura, TInfoSistema::kAMD64);

  const Texts t = All();
  EXPECT_TRUE(t.type && t.edition && t.build && t.display && t.version);
  EXPECT_EQ(t.typeText, "xDebian GNU/Linux");  // appended
  EXPECT_EQ(t.editionText, "x12 (bookworm) 64-bit");
  EXPECT_EQ(t.buildText, "x (build 0)");
  EXPECT_EQ(t.displayText, "xDebian GNU/Linux 12 (bookworm) 64-bit  (build 0)");
  EXPECT_EQ(t.versionText, "12");  // replaced
  EXPECT_FALSE(WindowsUtils::Es_64bits());  // a 64-bit program is never under emulation
}

// Kernel numbers that match Windows versions must not make the program
// think it runs on Windows.
TEST_F(WindowsVersion, NoKernelIsAWindowsVersion) {
  tree.Write("etc/os-release", kDebian12);
  for (const char* release : {"5.1.0", "6.2.0", "10.0.1", "4.0.0", "3.10.0"}) {
    tree.Kernel(release, "i686");
    WindowsUtils::SetRaizSistema(tree.root().c_str());
    EXPECT_FALSE(WindowsUtils::Es_Win8()) << release;
    EXPECT_FALSE(WindowsUtils::Es_Win10()) << release;
    EXPECT_FALSE(Es_WinXP()) << release;
    EXPECT_FALSE(Es_Win9xMe()) << release;
    DString type, edition;
    EXPECT_TRUE(WindowsUtils::GetOSType(type)) << release;  // old kernels are no failure
    EXPECT_EQ(std::string(type.c_str()).find("Windows"), std::string::npos) << release;
    EXPECT_TRUE(WindowsUtils::GetOSEdition(edition));
    EXPECT_STREQ(edition.c_str(), "12 (bookworm) 32-bit");
  }
}

TEST_F(WindowsVersion, UnreadableOsReleaseGivesNoRecord) {
  tree.Kernel("6.1.0-18-amd64", "x86_64");
  TVersionSistema v;
  TInfoSistema info;
  EXPECT_FALSE(WindowsUtils::GetOSInfo(v, info));
  EXPECT_EQ(v.mayor, 6u);  // what was read before the failure stays
  EXPECT_EQ(v.plataforma, 2u);

  const Texts t = All();
  EXPECT_FALSE(t.type || t.edition || t.build || t.display || t.version);
  EXPECT_EQ(t.typeText, "x");
  EXPECT_EQ(t.editionText, "x");
  EXPECT_EQ(t.buildText, "x");
  EXPECT_EQ(t.displayText, "x");
  EXPECT_EQ(t.versionText, "x");  // unchanged, not emptied
  EXPECT_FALSE(Es_Win9xMe());

  // A missing kernel release fails the same way.
  tree.Write("etc/os-release", kDebian12);
  tree.Remove("proc");
  EXPECT_FALSE(WindowsUtils::GetOSInfo(v, info));
  EXPECT_EQ(info.arquitectura, TInfoSistema::kDesconocida);
}

TEST_F(WindowsVersion, MissingVersionIdIsAnEmptyVersion) {
  tree.Kernel("6.5.13", "aarch64");
  tree.Write("etc/os-release", "PRETTY_NAME=\"Debian GNU/Linux trixie/sid\"\nNAME=\"Debian GNU/Linux\"\nID=debian\n");
  const Texts t = All();
  EXPECT_TRUE(t.version);
  EXPECT_EQ(t.versionText, "");
  EXPECT_EQ(t.editionText, "x 64-bit");
  EXPECT_EQ(t.displayText, "xDebian GNU/Linux  64-bit  (build 13)");
  TVersionSistema v;
  TInfoSistema info;
  ASSERT_TRUE(WindowsUtils::GetOSInfo(v, info));
  EXPECT_EQ(info.arquitectura, TInfoSistema::kARM64);
}

TEST(WindowsVersionHere, ThisMachineIsRead) {
  WindowsUtils::SetRaizSistema("/");
  TVersionSistema v;
  TInfoSistema info;
  if (!std::filesystem::exists("/etc/os-release") && !std::filesystem::exists("/usr/lib/os-release"))
    GTEST_SKIP() << "no os-release here";
  ASSERT_TRUE(WindowsUtils::GetOSInfo(v, info));
  EXPECT_GT(v.mayor, 0u);
  DString text;
  EXPECT_TRUE(WindowsUtils::GetOSDisplayString(text));
  EXPECT_EQ(std::string(text.c_str()).find("Windows"), std::string::npos) << text.c_str();
}

TEST(GetBMPIconoFile, WritesTheThemesSmallIcon) {
  TempFolder dir;
  ASSERT_TRUE(dir.ok());
  const TStringNomFitx file((dir / "notes.txt").c_str());
  { std::ofstream(file.c_str()) << "text"; }
  const TStringNomFitx bmp((dir / "icon.bmp").c_str());
  if (!QCoreApplication::instance()) {
    EXPECT_FALSE(GetBMPIconoFile(file, bmp));  // no GUI application: no icon
    EXPECT_FALSE(std::filesystem::exists(bmp.c_str()));
  }
  vornalis_test::GuiApp();
  const QString theme = QIcon::themeName();
  const QStringList paths = QIcon::themeSearchPaths();
  // The offscreen platform names no icon folders; a desktop session does.
  QIcon::setThemeSearchPaths({"/usr/share/icons"});
  QIcon::setThemeName("vornalis-no-such-theme");
  EXPECT_FALSE(GetBMPIconoFile(file, bmp));
  EXPECT_FALSE(std::filesystem::exists(bmp.c_str()));

  QIcon::setThemeName("Adwaita");
  if (!QIcon::hasThemeIcon("text-x-generic")) {
    QIcon::setThemeName(theme);
    QIcon::setThemeSearchPaths(paths);
    GTEST_SKIP() << "no Adwaita icon theme";
  }
  ASSERT_TRUE(GetBMPIconoFile(file, bmp));
  int w = 0, h = 0, bpp = 0;
  ASSERT_TRUE(TDibIG::Lee_Cabecera_File_BMP(bmp, w, h, bpp));
  EXPECT_EQ(w, 16);
  EXPECT_EQ(std::abs(h), 16);

  // A BMP that cannot be written is a failure, not an icon.
  EXPECT_FALSE(GetBMPIconoFile(file, TStringNomFitx((dir / "missing/icon.bmp").c_str())));
  QIcon::setThemeName(theme);
  QIcon::setThemeSearchPaths(paths);
}

}  // namespace
