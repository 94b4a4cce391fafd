#include <gtest/gtest.h>

#include <string>

#include "foundation/runtime/temps.h"
#include "foundation/text/markup/xmlitem.h"

namespace {

TEST(XmlItem, AddHelpers) {
  TItemXML n("wpt");
  EXPECT_EQ(n.AddStr("desc", "", true, -1, false), nullptr);
  EXPECT_EQ(n.AddStr("desc", nullptr, true, -1, false), nullptr);
  EXPECT_EQ(n.Numero(), 0);
  EXPECT_EQ(n.items, nullptr);
  TItemXML* e = n.AddStr("desc", "", true, -1, true);
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e->valor.c_str(), "");
  EXPECT_STREQ(n.AddInt("i", -5)->valor.c_str(), "-5");
  EXPECT_STREQ(n.AddIntHex("h", 255)->valor.c_str(), "FF");
  EXPECT_STREQ(n.AddIntHex("z", 0)->valor.c_str(), "0");
  EXPECT_STREQ(n.AddDouble("d", 41.123456, 3)->valor.c_str(), "41.123");
  TItemXML* first = n.AddStr("first", "v", false, 0);
  EXPECT_EQ(&n[0], first);
  EXPECT_FALSE(first->simple);
  EXPECT_EQ(n.Numero(), 6);
  // The value is stored as given, not decoded.
  EXPECT_STREQ(n.AddStr("raw", "&amp;")->valor.c_str(), "&amp;");

  TTempsUTC t(2024, 3, 5, 8, 5, 9);
  EXPECT_STREQ(n.AddTempsX("time", t)->valor.c_str(), "2024-03-05T08:05:09Z");
  EXPECT_STREQ(n.AddTempsX("time64", TTemps64_UTC(t))->valor.c_str(), "2024-03-05T08:05:09Z");
}

TEST(XmlItem, LookUps) {
  TItemXML gpx("gpx");
  gpx.AddStr("x", "first");
  gpx.AddStr("x", "second");
  TItemXML* inner = gpx.NewItem("gpx");
  TItemXML* trk = gpx.NewItem("trk");
  TItemXML* name = trk->NewItem("name");
  name->valor = "deep";

  EXPECT_EQ(gpx.Busca_Item("gpx", false), &gpx);  // itself first
  EXPECT_EQ(gpx.Busca_Item("trk", false), trk);
  EXPECT_EQ(gpx.Busca_Item("name", false), nullptr);
  EXPECT_EQ(gpx.Busca_Item("name", true), name);
  EXPECT_EQ(gpx.Busca_Item("none", true), nullptr);
  EXPECT_NE(inner, nullptr);

  EXPECT_STREQ(gpx["x"].c_str(), "first");
  EXPECT_TRUE(gpx["missing"].IsEmpty());
  TItemXML leaf("leaf");
  EXPECT_TRUE(leaf["x"].IsEmpty());
  EXPECT_EQ(gpx.CuentaItems("x"), 2);
  EXPECT_TRUE(gpx[0] == "x");
  EXPECT_TRUE(gpx[0].Simple());
  EXPECT_FALSE(trk->Simple());
}

TEST(XmlItem, EmptinessAndVacia) {
  TItemXML n;
  EXPECT_TRUE(n.EsVacio());
  n.items = new TItemsGPX;
  EXPECT_FALSE(n.EsVacio());  // an empty list is not empty
  int user = 0;
  n.datosUsuario = &user;
  n.nombre = "a";
  n.simple = false;
  n.instruccion = true;
  n.Vacia();
  EXPECT_TRUE(n.EsVacio());
  EXPECT_TRUE(n.simple);
  EXPECT_FALSE(n.instruccion);
  EXPECT_EQ(n.datosUsuario, &user);
}

TEST(XmlItem, SetValorDecodesUpTo16000Bytes) {
  TItemXML n("a");
  std::string s(16000 - 5, 'x');
  s += "&amp;";
  DString t(s.c_str());
  n.SetValor(t, 65001, false);
  EXPECT_EQ(n.valor.strlen(), 16000 - 4);
  EXPECT_EQ(n.valor.Ultimo_Caracter(), '&');

  std::string l(16001 - 5, 'x');
  l += "&amp;";
  DString u(l.c_str());
  n.SetValor(u, 65001, false);
  EXPECT_EQ(n.valor.strlen(), 16001);  // kept as read

  n.valor = "ab";
  DString c("c");
  n.SetValor(c, 65001, true);
  EXPECT_STREQ(n.valor.c_str(), "abc");
  n.SetValor(c, 65001, false);
  EXPECT_STREQ(n.valor.c_str(), "c");
}

TEST(XmlItem, CloneIsDeepAndIndependent) {
  auto* src = new TItemXML("a");
  src->AddStr("k", "v");
  TItemXML* b = src->NewItem("b");
  b->instruccion = true;
  b->NewItem("c")->valor = "leaf";
  src->atributo = true;

  TItemXML dst("old");
  dst.AddStr("gone", "x");
  int user = 7;
  dst.datosUsuario = &user;
  src->CloneTo(dst);
  delete src;  // the clone must not share anything with the source

  EXPECT_STREQ(dst.nombre.c_str(), "a");
  EXPECT_FALSE(dst.atributo);
  EXPECT_EQ(dst.datosUsuario, &user);
  ASSERT_EQ(dst.Numero(), 2);
  EXPECT_STREQ(dst["k"].c_str(), "v");
  EXPECT_TRUE(dst[1].instruccion);
  EXPECT_STREQ(dst[1][0].valor.c_str(), "leaf");
  EXPECT_GT(dst.MemoriaUsada(), 3 * static_cast<int64_t>(sizeof(TItemXML)));
}

TEST(XmlItem, SwapKeepsAtributo) {
  TItemXML a("a"), b("b");
  a.atributo = true;
  a.NewItem("child");
  a.Swap(b);
  EXPECT_STREQ(a.nombre.c_str(), "b");
  EXPECT_EQ(a.Numero(), 0);
  EXPECT_EQ(b.Numero(), 1);
  EXPECT_TRUE(a.atributo);
  EXPECT_FALSE(b.atributo);
}

TEST(XmlItem, GpxTimes) {
  TItemXML n("wpt");
  n.AddStr("time", "2024-03-05T08:05:09Z");
  n.AddStr("bad", "yesterday");
  TTempsUTC t(2020, 1, 1, 0, 0, 0);
  EXPECT_TRUE(n.GetValorTempsX("time", t));
  EXPECT_EQ(t.anyo, 2024);
  EXPECT_EQ(t.minuto, 5);
  EXPECT_FALSE(n.GetValorTempsX("missing", t));
  EXPECT_TRUE(t.Es_NULL());

  TTemps64_UTC s(123.0);
  EXPECT_FALSE(n.GetValorTempsX("bad", s));
  EXPECT_EQ(s.segs, 123.0);
  EXPECT_TRUE(n.GetValorTempsX("time", s));
  EXPECT_EQ(s.segs, TTempsUTC(2024, 3, 5, 8, 5, 9).Segs1970());
}

TEST(XmlItem, RemoveHtmlTagsWalksTheSubtree) {
  TItemXML n("d");
  n.valor = "<b>bold</b>";
  n.NewItem("c")->valor = "a<br>b &amp; c";
  Remove_HTML_Tags(n);
  EXPECT_STREQ(n.valor.c_str(), "bold");
  EXPECT_STREQ(n[0].valor.c_str(), "a\nb & c");
}

}  // namespace
