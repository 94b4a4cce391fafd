#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <thread>
#include <unistd.h>

#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_datos.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/monitor.h"
#include "foundation/text/markup/xmlgestor.h"
#include "foundation/text/stringerr.h"

namespace {

struct Leido {
  bool ok;
  int32_t error;
  std::string msg;
};

Leido Read(const std::string& text, TItemXML& root, bool html = false) {
  TGestorXML g;
  g.modoHtml = html;
  TStringErr_i err;
  DString t(text.c_str());
  const bool ok = g.Lee_Str(t, root, err, nullptr);
  return {ok, g.ultimoError, err.c_str()};
}

TEST(XmlReader, MalformedInputIsRefusedWithItsError) {
  struct Case {
    const char* text;
    int32_t error;
  };
  const Case cases[] = {
      {"<a b=\"c\" d/>", TGestorXML::eErrAtributo},
      {"<a></b>", TGestorXML::eErrCierreDistinto},
      {"<a></a x>", TGestorXML::eErrCierreSinMayor},
      {"<a/x>", TGestorXML::eErrBarraSinCierre},
      {"</a>", TGestorXML::eErrNombreTag},
      {"<>", TGestorXML::eErrNombreTag},
      {"<\"x\">", TGestorXML::eErrNombreTag},
      {"<?xml version=\"1.0\"?>", TGestorXML::eErrFinTexto},
      {"<?xml version=\"1.0\"?>\r\n  ", TGestorXML::eErrFinTexto},
      {"", TGestorXML::eErrFinTexto},
      {"<a>text", TGestorXML::eErrFinTexto},
      {"<a x=\"unterminated>", TGestorXML::eErrFinTexto},
      {"<a><![CDATA[never closed</a>", TGestorXML::eErrFinTexto},
      {"<a><!-- never closed </a>", TGestorXML::eErrFinTexto},
      {"<a>\xFF</a>", TGestorXML::eErrFinTexto},
      {"\xFF\xFE<\0a\0>\0", TGestorXML::eErrFinTexto},  // UTF-16 is not decoded
  };
  for (const auto& c : cases) {
    TItemXML root;
    const Leido r = Read(c.text, root);
    EXPECT_FALSE(r.ok) << c.text;
    EXPECT_EQ(r.error, c.error) << c.text;
    EXPECT_FALSE(r.msg.empty()) << c.text;
  }
}

TEST(XmlReader, ErrorTexts) {
  TItemXML root;
  Leido r = Read("<a></b>", root);
  EXPECT_EQ(r.msg, "xml file is not correctly formatted (Err4). TFicheroQORdatos");
  r = Read("<a>x", root);
  EXPECT_EQ(r.msg, "File end found before reading finished. TFicheroQORdatos file corrupt. c=0");
  r = Read("<a>\xFF", root);
  EXPECT_EQ(r.msg, "File end found before reading finished. TFicheroQORdatos file corrupt. c=255");
}

TEST(XmlReader, AttributesAndValues) {
  TItemXML r;
  ASSERT_TRUE(Read("<a x=\"1\" y='2'>t</a>", r).ok);
  EXPECT_STREQ(r.nombre.c_str(), "a");
  EXPECT_STREQ(r.valor.c_str(), "t");
  ASSERT_EQ(r.Numero(), 2);
  EXPECT_STREQ(r["x"].c_str(), "1");
  EXPECT_STREQ(r["y"].c_str(), "2");
  EXPECT_TRUE(r[0].Simple());
  EXPECT_TRUE(r[0].atributo);

  struct Case {
    const char* text;
    const char* key;
    const char* value;
  };
  const Case attrs[] = {
      {"<a x = \"1\"/>", "x", "1"},
      {"<a x=1/>", "x", "1"},
      {"<a xmlns:xsi=\"http://w/x\"/>", "xmlns:xsi", "http://w/x"},
      {"<a k=\"a &amp; b\"/>", "k", "a & b"},
      {"<a k=\"<b>bold</b>\"/>", "k", "bold"},
      {"<a k=\"two words\"/>", "k", "two words"},
      {"<a lat= b=\"1\"/>", "lat", ""},
      {"<a lat= b=\"1\"/>", "b", "1"},
  };
  for (const auto& c : attrs) {
    TItemXML n;
    ASSERT_TRUE(Read(c.text, n).ok) << c.text;
    EXPECT_STREQ(n[c.key].c_str(), c.value) << c.text;
  }
}

TEST(XmlReader, TextContent) {
  struct Case {
    const char* text;
    const char* value;
  };
  const Case cases[] = {
      {"<a>  hello  </a>", " hello  "},
      {"<a>x > y</a>", "x > y"},  // a ">" in text is text
      {"<a>1/2 and /path</a>", "1/2 and /path"},
      {"<a>What?</a>", "What?"},
      {"<a>?</a>", "?"},
      {"<a>Is it?  Yes</a>", "Is it?  Yes"},
      {"<a><![CDATA[1 < 2 &amp; 3]]></a>", "1 < 2 & 3"},
      {"<a><![CDATA[x]]]></a>", "x]"},
      {"<a>Hello \r\n  <b/></a>", "Hello "},  // line break and indentation before a child: layout
      {"<a>line\n</a>", "line\n"},
      {"<a><![CDATA[arr[i[j]]]]></a>", "arr[i[j]]"},
      {"<a>&lt;tag&gt; &#233;</a>", "<tag> \xC3\xA9"},
      {"<A></a>", ""},
      {"<a>x<!-- if a > b then 'c' --></a>", "x"},
      {"<a>x<b/>y</a>", "y"},
  };
  for (const auto& c : cases) {
    TItemXML n;
    ASSERT_TRUE(Read(c.text, n).ok) << c.text;
    EXPECT_STREQ(n.valor.c_str(), c.value) << c.text;
  }
  // A long value reads exactly as a short one does.
  const std::string longText(300, 'v');
  TItemXML n;
  ASSERT_TRUE(Read("<a>" + longText + "</a>", n).ok);
  EXPECT_EQ(n.valor.c_str(), longText);
}

TEST(XmlReader, DocumentPrologueAndCodepage) {
  const std::string doc =
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
      "<!-- written by hand -->\r\n"
      "<!DOCTYPE gpx [ <!ENTITY x \"y\"> ]>\r\n"
      "<gpx version=\"1.1\">\r\n"
      "  <wpt lat=\"41.5\" lon=\"2.1\"><name>Caf\xE9</name></wpt>\r\n"
      "</gpx>\r\n"
      "<ignored>";
  TGestorXML g;
  TStringErr_i err;
  TItemXML root;
  ASSERT_TRUE(g.Lee_Str(DString(doc.c_str()), root, err, nullptr)) << err.c_str();
  EXPECT_STREQ(root.nombre.c_str(), "gpx");
  EXPECT_EQ(g.codepage, 28591);
  ASSERT_EQ(root.Numero(), 2);
  const TItemXML& wpt = root[1];
  EXPECT_FALSE(wpt.atributo);
  EXPECT_STREQ(wpt["lat"].c_str(), "41.5");
  EXPECT_STREQ(wpt["name"].c_str(), "Caf\xE9");  // bytes kept as read
}

TEST(XmlReader, HtmlMode) {
  TItemXML n;
  ASSERT_TRUE(Read("<p>a<br>b</p>", n, true).ok);
  ASSERT_EQ(n.Numero(), 2);
  EXPECT_STREQ(n[0].nombre.c_str(), "");
  EXPECT_STREQ(n[0].valor.c_str(), "a");
  EXPECT_STREQ(n[1].nombre.c_str(), "br");
  EXPECT_STREQ(n.valor.c_str(), "b");
  // Outside HTML mode <br> waits for its end tag.
  TItemXML m;
  EXPECT_FALSE(Read("<p>a<br>b</p>", m).ok);
}

TEST(XmlReader, NestingIsBounded) {
  std::string deep;
  for (int i = 0; i < TGestorXML::kMaxProfundidad + 1; ++i) deep += "<a>";
  TItemXML n;
  Leido r = Read(deep, n);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, TGestorXML::eErrProfundidad);

  std::string ok;
  for (int i = 0; i < TGestorXML::kMaxProfundidad; ++i) ok += "<a>";
  for (int i = 0; i < TGestorXML::kMaxProfundidad; ++i) ok += "</a>";
  TItemXML m;
  EXPECT_TRUE(Read(ok, m).ok);
}

TEST(XmlReader, ManyCommentsBeforeTheRoot) {
  std::string doc;
  for (int i = 0; i < 100000; ++i) doc += "<!-- c -->";
  doc += "<r/>";
  TItemXML n;
  EXPECT_TRUE(Read(doc, n).ok);
  EXPECT_STREQ(n.nombre.c_str(), "r");
}

TEST(XmlReader, MonitorStopCancels) {
  TMonitorProc mon;
  TGestorXML g;
  TStringErr_i err;
  TItemXML n;
  ASSERT_TRUE(g.Lee_Str(DString("<a>x</a>"), n, err, &mon));
  EXPECT_GT(mon.position, 4);     // progress follows the stream
  EXPECT_EQ(g.monitor, nullptr);  // used only during that read

  g.monitor = &mon;
  mon.stop = true;
  EXPECT_FALSE(g.Lee_Str(DString("<a>x</a>"), n, err, nullptr));
  EXPECT_EQ(g.ultimoError, TGestorXML::eErrCancelado);
  EXPECT_STREQ(err.c_str(), "Operacion Cancelada");
}

// Streaming: only "wpt" elements are of interest.
struct Flujo {
  int ends = 0;
  int props = 0;
  std::string names;
  int wpt = 1;
};

void* OnNew(void* ctx, void*, const DString& name) {
  auto* f = static_cast<Flujo*>(ctx);
  return name == "wpt" ? &f->wpt : nullptr;
}
void OnProp(void* ctx, void* user, TItemXML& item, bool&, int, int) {
  auto* f = static_cast<Flujo*>(ctx);
  EXPECT_EQ(user, &f->wpt);
  ++f->props;
  f->names += item.nombre.c_str();
  f->names += item.atributo ? "@," : ",";
}
void OnEnd(void* ctx, void* user) {
  auto* f = static_cast<Flujo*>(ctx);
  EXPECT_EQ(user, &f->wpt);
  ++f->ends;
}

TEST(XmlReader, StreamingHandsElementsOver) {
  Flujo f;
  TGestorXML g;
  g.contexto = &f;
  g.OnNewItem = &OnNew;
  g.OnNewProp = &OnProp;
  g.OnEndItem = &OnEnd;
  TStringErr_i err;
  TItemXML root;
  const char* doc =
      "<gpx><metadata>m</metadata>"
      "<wpt lat=\"1\"><name>a</name></wpt><wpt lat=\"2\"/><wpt lat=\"3\"><ele>5</ele></wpt></gpx>";
  ASSERT_TRUE(g.Lee_Str(DString(doc), root, err, nullptr)) << err.c_str();
  EXPECT_EQ(f.ends, 3);
  EXPECT_EQ(f.props, 5);
  EXPECT_EQ(f.names, "lat@,name,lat@,lat@,ele,");
  EXPECT_EQ(root.CuentaItems("wpt"), 0);
  EXPECT_EQ(root.CuentaItems("metadata"), 1);
}

// The reader leaves the stream right after the element, whatever the back
// end, so a caller can go on reading what follows; and an error is placed at
// the same byte on memory as in a file.
TEST(XmlReader, StreamPositionAfterTheElementAndAtAnError) {
  const std::string doc = "<a x=\"1\" >\r\n  <b>t &amp; u</b>\r\n</a>TAIL";
  TFicheroQORdatos m(FQ_READ | FQ_BINARY, doc.data(), static_cast<int32_t>(doc.size()));
  TGestorXML g;
  TStringErr_i err;
  TItemXML a;
  ASSERT_TRUE(g.LeeItem(m, a, err, nullptr)) << err.c_str();
  EXPECT_EQ(m.PosActual64(), static_cast<int64_t>(doc.find("TAIL")));
  EXPECT_EQ(m.fgetc(), 'T');
  EXPECT_STREQ(a["b"].c_str(), "t & u");

  char tmpl[] = "/tmp/vornalis_xmlpos_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string path = std::string(tmpl) + "/e.xml";
  const std::string bad = "<a>\r\n  <b>x</b>\r\n  <c>y</d>\r\n</a>";
  TGestorXML h;
  TItemXML r;
  EXPECT_FALSE(h.Lee_Str(DString(bad.c_str()), r, err, nullptr));
  EXPECT_EQ(h.ultimoError, TGestorXML::eErrCierreDistinto);
  const int64_t enMemoria = h.posicionError;
  EXPECT_GT(enMemoria, static_cast<int64_t>(bad.find("</d")));
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bad.data(), 1, bad.size(), f);
  std::fclose(f);
  EXPECT_FALSE(h.Lee(TStringNomFitx(path.c_str()), r, err, nullptr));
  EXPECT_EQ(h.posicionError, enMemoria);
  std::remove(path.c_str());
  ::rmdir(tmpl);
}

// Values and tokens that straddle the file's read windows (64 KB) come out
// whole, the same as from memory; streamed elements get their own bytes.
struct Tramos {
  std::string doc;
  int checked = 0;
};
void* OnNewTramo(void*, void*, const DString& name) { return name == "p" ? reinterpret_cast<void*>(1) : nullptr; }
void OnPropTramo(void* ctx, void*, TItemXML& item, bool&, int start, int end) {
  auto* t = static_cast<Tramos*>(ctx);
  if (item.atributo) return;
  ASSERT_GE(start, 0);
  ASSERT_LE(end, static_cast<int>(t->doc.size()));
  const std::string raw = t->doc.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
  EXPECT_EQ(raw, "<v>" + std::string(item.valor.c_str()) + "</v>");
  ++t->checked;
}
void OnEndTramo(void*, void*) {}

TEST(XmlReader, LargeFileAcrossReadWindows) {
  std::string doc = "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<r>\n";
  int n = 0;
  for (; doc.size() < 400000; ++n) {
    const std::string v(static_cast<size_t>(97 + n % 301), static_cast<char>('a' + n % 26));
    doc += "  <p k=\"" + v + "\" j = '" + std::to_string(n) + "'><v>" + v + "</v><!-- c --></p>\n";
  }
  doc += "</r>\n";

  char tmpl[] = "/tmp/vornalis_xmlbig_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string path = std::string(tmpl) + "/big.xml";
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(doc.data(), 1, doc.size(), f);
  std::fclose(f);

  TGestorXML g;
  TStringErr_i err;
  TItemXML deFichero, deMemoria;
  ASSERT_TRUE(g.Lee(TStringNomFitx(path.c_str()), deFichero, err, nullptr)) << err.c_str();
  ASSERT_TRUE(g.Lee_Str(DString(doc.c_str()), deMemoria, err, nullptr)) << err.c_str();
  ASSERT_EQ(deFichero.Numero(), n);
  ASSERT_EQ(deMemoria.Numero(), n);
  for (int i = 0; i < n; ++i) {
    const std::string v(static_cast<size_t>(97 + i % 301), static_cast<char>('a' + i % 26));
    const TItemXML& p = deFichero[i];
    ASSERT_EQ(p.Numero(), 3) << i;
    EXPECT_EQ(std::string(p["k"].c_str()), v) << i;
    EXPECT_EQ(std::string(p["j"].c_str()), std::to_string(i)) << i;
    EXPECT_EQ(std::string(p["v"].c_str()), v) << i;
    EXPECT_EQ(std::string(deMemoria[i]["v"].c_str()), v) << i;
  }

  // Streaming over the file: every element's start and end enclose it.
  Tramos t;
  t.doc = doc;  // positions are the file's, byte-order mark included
  TGestorXML s;
  s.contexto = &t;
  s.OnNewItem = &OnNewTramo;
  s.OnNewProp = &OnPropTramo;
  s.OnEndItem = &OnEndTramo;
  TItemXML root;
  ASSERT_TRUE(s.Lee(TStringNomFitx(path.c_str()), root, err, nullptr)) << err.c_str();
  EXPECT_EQ(t.checked, n);
  std::remove(path.c_str());
  ::rmdir(tmpl);
}

// Odd start tags read the same whichever way the reader takes a child's
// name: blanks after "<", "< !" and "< ?", names glued to "?" or quotes.
std::string Arbol(const TItemXML& n) {
  std::string r = std::string(n.nombre.c_str()) + (n.instruccion ? "?" : "") + "=" + n.valor.c_str();
  if (n.Numero()) {
    r += "{";
    for (int i = 0; i < n.Numero(); ++i) r += Arbol(n[i]) + ";";
    r += "}";
  }
  return r;
}

TEST(XmlReader, OddStartTags) {
  struct Case {
    const char* in;
    const char* tree;
  } cases[] = {
      {"<a>< b x='1'>t</b></a>", "a={b=t{x=1;};}"},
      {"<a>< !x y><b/></a>", "a={b=;}"},
      {"<a>< ?p q='1'?><b>2</b></a>", "a={p?={q=1;};b=2;}"},
      {"<a><b?>t</b></a>", "a={b=t;}"},
      {"<a><b\n\tx = \"1\"\n/><c>z</c></a>", "a={b={x=1;};c=z;}"},
  };
  for (const auto& c : cases) {
    TItemXML root;
    const Leido r = Read(c.in, root);
    EXPECT_EQ((r.ok ? "" : "ERR" + std::to_string(r.error) + " ") + Arbol(root), c.tree) << c.in;
  }
}

// Everything the reader sets, flags included.
std::string Volcado(const TItemXML& n) {
  std::string r = std::string(n.nombre.c_str()) + (n.instruccion ? "?" : "") + (n.atributo ? "@" : "") +
                  (n.simple ? "s" : "") + "=" + n.valor.c_str();
  if (n.items) {
    r += "{";
    for (int i = 0; i < n.Numero(); ++i) r += Volcado(n[i]) + ";";
    r += "}";
  }
  return r;
}

void* NadaInteresa(void*, void*, const DString&) { return nullptr; }
void NadaProp(void*, void*, TItemXML&, bool&, int, int) {}
void NadaFin(void*, void*) {}

// A read of text as the quick scan does it and as the token reader alone
// does it (callbacks that want nothing): tree, result, error and position.
std::pair<std::string, std::string> DosLecturas(const std::string& text) {
  std::string out[2];
  for (int k = 0; k < 2; ++k) {
    TGestorXML g;
    if (k) {
      g.OnNewItem = &NadaInteresa;
      g.OnNewProp = &NadaProp;
      g.OnEndItem = &NadaFin;
    }
    TStringErr_i err;
    TItemXML root;
    TFicheroQORdatos f(FQ_READ | FQ_BINARY, text.data(), static_cast<int32_t>(text.size()));
    const bool ok = g.Lee(f, root, err, nullptr);
    out[k] = (ok ? "ok " : "ERR" + std::to_string(g.ultimoError) + "@" + std::to_string(g.posicionError) + " ") +
             "at " + std::to_string(f.PosActual64()) + " " + Volcado(root) + " " + err.c_str();
  }
  return {out[0], out[1]};
}

TEST(XmlReader, QuickScanReadsAsTheTokenReader) {
  const std::string cases[] = {
      "<a>  text  <b/>\r\n  </a>",
      "<a><b>  x y </b><c>\r\n</c><D>t</d><e>u</e x></a>",
      "<a>\r\n  <b>x</b>\r\n  tail\r\n</a>",
      "<A><b></B></a>",
      "<a x='1' y=\"2\"/>",
      "<a><b x=\"1\"y=\"2\">t</b></a>",
      "<a><b\tx = \"1\" >t</b ></a>",
      "<a><b x=\"1\" / ></a>",
      "<a><b x=\"1\"/x></a>",
      "<a>&amp;&lt;&#65;<b c=\"&amp; <i>x</i>  y\"/></a>",
      "<a><b>1</b><c>2</a>",
      "<a><b></c></a>",
      "<a><b x=\"1></b></a>",
      "<a><b x=1 y=\"2\"/></a>",
      "<a><b x=\"1\" x=\"2\"/>trailing",
      "<a><b><![CDATA[<x>]]></b><!-- c --><?p q?><c/></a>after",
      "<a><b a1='1' a2='2' a3='3' a4='4' a5='5' a6='6' a7='7' a8='8' a9='9' a10='10' a11='11' a12='12' "
      "a13='13' a14='14' a15='15' a16='16' a17='17'/></a>",
      "<a><b k=\"x\"y\">t</b></a>",
      "<a><b=c>t</b=c></a>",
      "<a><b>t</b></a >rest",
      std::string("<a><b>x") + '\0' + "y</b></a>",
      std::string("<a><b k=\"") + '\xFF' + "\"/></a>",
      "<a><b>unfinished",
      "<a><b k=\"v\"",
  };
  for (const std::string& c : cases) {
    const auto r = DosLecturas(c);
    EXPECT_EQ(r.first, r.second) << c;
  }
  // Nesting at and past the limit.
  for (int depth : {TGestorXML::kMaxProfundidad, TGestorXML::kMaxProfundidad + 1}) {
    std::string d;
    for (int i = 0; i < depth; ++i) d += "<a k=\"1\">";
    for (int i = 0; i < depth; ++i) d += "</a>";
    const auto r = DosLecturas(d);
    EXPECT_EQ(r.first, r.second) << depth;
  }
}

// From a file the text comes in windows: tokens cut by a window's end are
// left to the token reader, and the tree is still the same.
TEST(XmlReader, QuickScanAcrossFileWindowsReadsAsTheTokenReader) {
  std::string doc = "<?xml version=\"1.0\"?>\r\n<gpx>\r\n";
  for (int i = 0; doc.size() < 300000; ++i) {
    const std::string v(static_cast<size_t>(i % 37), static_cast<char>('a' + i % 26));
    doc += "  <trkpt lat=\"41." + std::to_string(i) + "\" lon='2" + v + "'>\r\n    <ele>" + std::to_string(i % 999) +
           "</ele>\r\n    <name>  " + v + " &amp; x</name>" + (i % 7 ? "" : "<!-- c -->") + "<e/>\r\n  </trkpt>\r\n";
  }
  doc += "</gpx>\r\n";
  char tmpl[] = "/tmp/vornalis_xmlquick_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string path = std::string(tmpl) + "/q.gpx";
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(doc.data(), 1, doc.size(), f);
  std::fclose(f);
  std::string out[2];
  for (int k = 0; k < 2; ++k) {
    TGestorXML g;
    if (k) {
      g.OnNewItem = &NadaInteresa;
      g.OnNewProp = &NadaProp;
      g.OnEndItem = &NadaFin;
    }
    TStringErr_i err;
    TItemXML root;
    ASSERT_TRUE(g.Lee(TStringNomFitx(path.c_str()), root, err, nullptr)) << err.c_str();
    out[k] = Volcado(root);
  }
  EXPECT_TRUE(out[0] == out[1]);
  EXPECT_GT(out[0].size(), doc.size() / 2);
  std::remove(path.c_str());
  ::rmdir(tmpl);
}

}  // namespace

// The nodes and texts of a read tree share storage; each must still be
// freed on its own terms (the sanitizer build finds any misuse).
TEST(XmlReaderStorage, NodesTakenOutOfAReadTreeOutliveIt) {
  std::string text = "<gpx>";
  for (int i = 0; i < 3000; ++i)
    text += "<wpt lat=\"41." + std::to_string(i) + "\" lon=\"2\"><name>P" + std::to_string(i) + "</name></wpt>";
  text += "</gpx>";
  TItemXML* kept = nullptr;
  TItemXML* other = nullptr;
  {
    TItemXML root;
    ASSERT_TRUE(Read(text, root).ok);
    ASSERT_EQ(root.Numero(), 3000);
    kept = &root[1500];
    other = &root[10];
    ASSERT_TRUE(root.items->Elimina_sinDelete(1500));
    ASSERT_TRUE(root.items->Elimina_sinDelete(10));
    // Texts of the tree change as any text does.
    root[0].valor << std::string(500, 'x').c_str();
    root[2].nombre = "a longer name than the one read";
    root[3].AddStr("extra", "1");
    root.items->Elimina(4);
  }
  EXPECT_STREQ(kept->nombre.c_str(), "wpt");
  EXPECT_STREQ((*kept)["lat"].c_str(), "41.1500");
  EXPECT_STREQ((*kept)["name"].c_str(), "P1500");
  kept->valor = "kept";
  delete kept;
  std::thread t([other] { delete other; });
  t.join();
}
