#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "foundation/files/nom_fitx.h"
#include "foundation/text/markup/xmlgestor.h"
#include "foundation/text/stringerr.h"

namespace {

std::string ToStr(const TItemXML& root, bool decl) {
  TGestorXML g;
  g.conDeclaracion = decl;
  TStringErr_i err;
  DString out;
  EXPECT_TRUE(g.Guarda_aStr(out, root, err));
  return out.c_str();
}

// The GPX-like tree of the layout example.
void BuildGpx(TItemXML& gpx) {
  gpx.nombre = "gpx";
  gpx.AddStr("version", "1.1");
  TItemXML* wpt = gpx.NewItem("wpt");
  wpt->AddStr("lat", "41.5");
  wpt->AddStr("lon", "2.1");
  wpt->AddStr("name", "A & B", false);
}

class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vornalis_xml_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    std::string cmd = dir_;
    for (const char* f : {"/out.gpx", "/out.gpx.$$$"}) std::remove((dir_ + f).c_str());
    ::rmdir(dir_.c_str());
  }
  std::string dir_;
};

TEST(XmlWriter, GoldenLayout) {
  TItemXML gpx;
  BuildGpx(gpx);
  EXPECT_EQ(ToStr(gpx, true),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\r\n"
            "<gpx version=\"1.1\">\r\n"
            "  <wpt lat=\"41.5\" lon=\"2.1\">\r\n"
            "    <name>A &amp; B</name>\r\n"
            "  </wpt>\r\n"
            "</gpx>\r\n");
  EXPECT_EQ(ToStr(gpx, false).rfind("<gpx version=\"1.1\">\r\n", 0), 0u);
}

TEST(XmlWriter, ElementForms) {
  TItemXML a("a");
  EXPECT_EQ(ToStr(a, false), "<a></a>\r\n");

  TItemXML b("b");
  b.AddStr("k", "<\"'&>");
  b.valor = "<\"'&>";
  EXPECT_EQ(ToStr(b, false), "<b k=\"&lt;&quot;&apos;&amp;&gt;\">&lt;&quot;&apos;&amp;&gt;</b>\r\n");

  TItemXML c("c");
  c.AddStr("x", "v", false);  // not simple: an element, never an attribute
  c.AddStr("only", "attr");
  EXPECT_EQ(ToStr(c, false), "<c only=\"attr\">\r\n  <x>v</x>\r\n</c>\r\n");

  TItemXML d("d");
  d.NewItem("x")->items = new TItemsGPX;  // a child list, even empty, is no attribute
  EXPECT_EQ(ToStr(d, false), "<d>\r\n  <x></x>\r\n</d>\r\n");

  TItemXML e("wpt");
  e.AddStr("lat", "1");
  EXPECT_EQ(ToStr(e, false), "<wpt lat=\"1\"/>\r\n");
  e.valor = "text";
  EXPECT_EQ(ToStr(e, false), "<wpt lat=\"1\">text</wpt>\r\n");

  TItemXML f("f");
  f.valor = "mixed";
  f.NewItem("g")->simple = false;
  EXPECT_EQ(ToStr(f, false), "<f>mixed\r\n  <g></g>\r\n</f>\r\n");
  TItemXML h("h");
  h.NewItem("s");  // simple and childless: an attribute, even without value
  EXPECT_EQ(ToStr(h, false), "<h s=\"\"/>\r\n");
}

// Read, write, read again: the second tree equals the first.
bool SameTree(const TItemXML& a, const TItemXML& b, std::string& why) {
  if (a.nombre != b.nombre || a.valor != b.valor || a.Numero() != b.Numero()) {
    why = std::string(a.nombre.c_str()) + "/" + b.nombre.c_str() + " value " + a.valor.c_str() + "|" +
          b.valor.c_str();
    return false;
  }
  for (int i = 0; i < a.Numero(); ++i)
    if (!SameTree(a[i], b[i], why)) return false;
  return true;
}

TEST(XmlWriter, ReadWriteReadKeepsTheTree) {
  const char* docs[] = {
      // GPX-like
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<gpx version=\"1.1\" creator=\"x &amp; y\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
      " <metadata><name>Trip &lt;1&gt;</name><time>2024-03-05T08:05:09Z</time></metadata>\n"
      " <wpt lat=\"41.5\" lon=\"2.1\"><ele>120.5</ele><name>Caf&#233; \"Sol\"</name>"
      "<desc><![CDATA[<b>bold</b> & more]]></desc></wpt>\n"
      " <trk><name>T</name><trkseg><trkpt lat=\"1\" lon=\"2\"/><trkpt lat=\"3\" lon=\"4\"><ele>5</ele></trkpt>"
      "</trkseg></trk>\n"
      "</gpx>",
      // KML-like
      "<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document><name>d</name>"
      "<Style id=\"s1\"><LineStyle><color>ff0000ff</color><width>4</width></LineStyle></Style>"
      "<Placemark><name>P's</name><styleUrl>#s1</styleUrl><Point><coordinates>2.1,41.5,0</coordinates></Point>"
      "</Placemark><Folder><Placemark><LineString><coordinates>1,2 3,4 5,6</coordinates></LineString>"
      "</Placemark></Folder></Document></kml>",
      // HTML-ish
      "<html><head><title>x &gt; y</title></head><body class=\"main\"><p id=\"p1\">Hello <em>w</em></p>"
      "<table><tr><td>1</td><td>2 &amp; 3</td></tr></table></body></html>",
      // Elements stay elements, in their order among attributes and siblings.
      "<a k=\"1\"><b><c/></b><d>x</d><e></e></a>",
  };
  for (const char* doc : docs) {
    TGestorXML g;
    TStringErr_i err;
    TItemXML first, second;
    ASSERT_TRUE(g.Lee_Str(DString(doc), first, err, nullptr)) << err.c_str();
    DString text;
    ASSERT_TRUE(g.Guarda_aStr(text, first, err));
    ASSERT_TRUE(g.Lee_Str(text, second, err, nullptr)) << err.c_str() << "\n" << text.c_str();
    std::string why;
    EXPECT_TRUE(SameTree(first, second, why)) << why << "\n" << text.c_str();
  }
}

TEST_F(TempDir, FileFormsWriteBomAndReadBack) {
  TItemXML gpx;
  BuildGpx(gpx);
  TGestorXML g;
  TStringErr_i err;
  const TStringNomFitx path((dir_ + "/out.gpx").c_str());
  ASSERT_TRUE(g.Guarda(path, gpx, err, nullptr)) << err.c_str();

  std::ifstream in(dir_ + "/out.gpx", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string bytes = ss.str();
  ASSERT_GE(bytes.size(), 3u);
  EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(bytes.substr(3), ToStr(gpx, true));

  TItemXML back;
  ASSERT_TRUE(g.Lee(path, back, err, nullptr)) << err.c_str();
  std::string why;
  EXPECT_TRUE(SameTree(gpx, back, why)) << why;

  TGestorXML h;
  TItemXML none;
  EXPECT_FALSE(h.Lee(TStringNomFitx((dir_ + "/missing.gpx").c_str()), none, err, nullptr));
  EXPECT_EQ(h.ultimoError, TGestorXML::eErrFichero);
  EXPECT_FALSE(h.Guarda(TStringNomFitx((dir_ + "/no/such/dir/x.gpx").c_str()), gpx, err, nullptr));
}

// A document of many write blocks comes out whole, escapes and all, the same
// in memory as in a file.
TEST_F(TempDir, LargeDocumentSpansManyBlocks) {
  TItemXML trk;
  trk.nombre = "trk";
  std::string want = "<trk>\r\n";
  for (int i = 0; i < 6000; ++i) {
    TItemXML* pt = trk.NewItem("trkpt");
    const std::string lat = std::to_string(i) + "&\"'<>";
    pt->AddStr("lat", lat.c_str());
    pt->AddStr("name", ("P" + std::to_string(i) + " \xFF").c_str(), false);
    want += "  <trkpt lat=\"" + std::to_string(i) + "&amp;&quot;&apos;&lt;&gt;\">\r\n    <name>P" +
            std::to_string(i) + " XX0</name>\r\n  </trkpt>\r\n";
  }
  want += "</trk>\r\n";
  ASSERT_GT(want.size(), 4u * 64 * 1024);
  const std::string mem = ToStr(trk, false);
  EXPECT_EQ(mem, want);

  TGestorXML g;
  g.conDeclaracion = false;
  TStringErr_i err;
  ASSERT_TRUE(g.Guarda(TStringNomFitx((dir_ + "/out.gpx").c_str()), trk, err, nullptr)) << err.c_str();
  std::ifstream in(dir_ + "/out.gpx", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(), "\xEF\xBB\xBF" + want);
}

}  // namespace
