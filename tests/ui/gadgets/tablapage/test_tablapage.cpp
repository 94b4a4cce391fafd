#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/bitmaps/dibformat.h"
#include "foundation/bitmaps/dibymask.h"
#include "foundation/text/stringerr.h"
#include "plugins/host/listamapas.h"
#include "tests/temp_folder.h"
#include "ui/gadgets/tablapage/tablapage.h"

namespace {

class TablaPage : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.ok());
    TServiciosImagenes s = ServiciosImagenes();
    InstalaServiciosPlugIns(s);
    SetServiciosImagenes(s);
  }
  void TearDown() override {
    TServiciosImagenes s = ServiciosImagenes();
    QuitaServiciosPlugIns(s);
    SetServiciosImagenes(s);
  }
  static TDibIGyMask Picture(const char* name, int w, int h) {
    TDibIGyMask img;
    EXPECT_TRUE(img.Crea(w, -h, 24));
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) img.SetPixel(x, y, TColorIG(200, x * 5, y * 5), 255);
    img.file_name = name;
    return img;
  }
  static int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
  TempFolder dir;
};

TEST_F(TablaPage, APageOfAListIsStrictXmlWithEscapedTextsAndDistinctPngPictures) {
  TPaginaWEBTabla page("Waypoints <&> \"mine\"", TStringNomFitx((dir / "list.html").c_str()), false);
  page.Anyade_Header("Name", 3);
  page.Anyade_Header("Notes <i>", 1);
  page.Anyade_Header("Picture", 1);
  page.Anyade_Linea_Tabla("Summit & hut\t<script>alert('x')</script>\t");
  page.Anyade_Linea_Tabla("short");
  TStringErr_i err;
  const char* const names[] = {"/a/tracks/view.png", "/b/tracks/view.png", "/c/my pics/a b%.png", ""};
  for (const char* name : names) {
    page.Anyade_Item_Tabla("row");
    page.Anyade_Item_Tabla("text");
    ASSERT_TRUE(page.Anyade_Imagen_Tabla(Picture(name, 40, 20), err)) << err.c_str();
    page.Anyade_Item_Tabla("fourth cell dropped");
    page.Fin_Linea();
  }
  page.Termina_Fichero();
  ASSERT_TRUE(page.Guarda(err)) << err.c_str();

  const std::string cmd = "xmllint --noout --nonet " + (dir / "list.html") + " 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  const std::string html = dir.Read("list.html");
  EXPECT_EQ(html.rfind("\xEF\xBB\xBF<!DOCTYPE", 0), 0u);
  EXPECT_NE(html.find("<title>Waypoints &lt;&amp;&gt; &quot;mine&quot;</title>"), std::string::npos);
  EXPECT_NE(html.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"), std::string::npos);
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(Count(html, "fourth cell"), 0);
  // Weights 3:1:1 as whole percentages adding up to 100.
  EXPECT_EQ(Count(html, "width=\"60%\""), 1 + 2 + 4);
  EXPECT_EQ(Count(html, "width=\"20%\""), 2 * (1 + 2 + 4));

  const std::string srcs[] = {"images/tracks_view.png", "images/tracks_view_2.png",
                              "images/my%20pics_a%20b%25.png"};
  for (const std::string& src : srcs)
    EXPECT_NE(html.find("<img src=\"" + src + "\" height=\"20\"  width=\"40\" border=\"0\" />"), std::string::npos)
        << src;
  const char* const files[] = {"images/tracks_view.png", "images/tracks_view_2.png", "images/my pics_a b%.png"};
  for (const char* f : files) {
    TDibIGformat back;
    ASSERT_TRUE(back.Lee(TStringNomFitx((dir / f).c_str()), err, nullptr)) << f << err.c_str();
    EXPECT_EQ(back.Width(), 40);
    EXPECT_EQ(std::abs(back.Height()), 20);
    EXPECT_EQ(dir.Read(f).substr(1, 3), "PNG");
  }
  EXPECT_NE(html.find(".png\" height=\"20\""), std::string::npos);
}

TEST_F(TablaPage, WidthsStayWholeWithoutWeightAndShortLinesLeaveCellsBlank) {
  TPaginaWEBTabla page("t", TStringNomFitx((dir / "p.html").c_str()), false);
  page.Termina_Fichero();
  EXPECT_NE(page.Texto().strstr("<table border=\"1\" cellspacing=\"1\" width=\"100%\" id=\"AutoNumber1\">\r\n"
                                "</table>"),
            -1);

  TPaginaWEBTabla even("t", TStringNomFitx((dir / "q.html").c_str()), false);
  for (const char* h : {"a", "b", "c"}) even.Anyade_Header(h, 0);
  even.Anyade_Linea_Tabla("only");
  const std::string text = even.Texto().c_str();
  EXPECT_EQ(Count(text, "width=\"34%\""), 2);
  EXPECT_EQ(Count(text, "width=\"33%\""), 4);
  EXPECT_EQ(Count(text, "<td width=\"33%\">&#160;</td>"), 2);
}

TEST_F(TablaPage, SavingIntoAMissingFolderFailsAndReportsIt) {
  TPaginaWEBTabla page("t", TStringNomFitx((dir / "none/p.html").c_str()), false);
  page.Termina_Fichero();
  TStringErr_i err;
  EXPECT_FALSE(page.Guarda(err));
  EXPECT_FALSE(std::filesystem::exists(dir / "none"));
}

}  // namespace
