// Path rules: how names split, join, compare and resolve decides which file
// a reference in a data file ends up naming.

#include <gtest/gtest.h>

#include <string>

#include "files_test_util.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/files/nom_fitx_meta.h"

namespace {

struct PartsCase {
  const char* path;
  const char* name;
  const char* folder;
  const char* ext;
  const char* sinext;
};

TEST(NomFitx, PartsOfAPath) {
  const PartsCase cases[] = {
      {"/home/u/maps/b.txt", "b.txt", "/home/u/maps", "txt", "b"},
      {"C:\\maps\\a.gpx", "a.gpx", "C:\\maps", "gpx", "a"},  // written on Windows
      {"C:/a\\b.txt", "b.txt", "C:/a", "txt", "b"},           // both separators count
      {"C:\\", "", "C:", "", ""},
      {"/a.txt", "a.txt", "/", "txt", "a"},                    // the root keeps its separator
      {"file.txt", "file.txt", "", "txt", "file"},
      {"archive.tar.gz", "archive.tar.gz", "", "gz", "archive.tar"},
      {".profile", ".profile", "", "profile", ".profile"},
      {"/v.1/track", "track", "/v.1", "", "track"},
      {"", "", "", "", ""},
  };
  for (const auto& c : cases) {
    TStringNomFitx p(c.path);
    SCOPED_TRACE(c.path);
    EXPECT_STREQ(p.nom_fitx_ext(), c.name);
    EXPECT_EQ(S(p.npath()), c.folder);
    EXPECT_STREQ(p.extension(), c.ext);
    EXPECT_EQ(S(p.nom_fitx_sinext()), c.sinext);
  }
  TStringNomFitx p("/a/b/c.d/");
  EXPECT_EQ(p.GetDepthLevel(), 3);
  EXPECT_EQ(p.Obten_Num_Carpetas(), 4);
  EXPECT_EQ(S(TStringNomFitx("/srv/x.gdb/layer").extension_intermedia()), "gdb");
  EXPECT_EQ(S(TStringNomFitx("/srv.d/x/layer").extension_intermedia()), "");
  EXPECT_EQ(S(TStringNomFitx("http://h/t.png?x=1.5").ExtensionInet()), "png");
  EXPECT_EQ(S(TStringNomFitx("/").Obten_Carpeta()), "/");
  EXPECT_EQ(S(TStringNomFitx("/a/b").Obten_Carpeta()), "/a/");
  EXPECT_EQ(S(TStringNomFitx("/v.1/a").nom_total_sinext()), "/v");  // the '.' may lie in a folder
}

TEST(NomFitx, Setters) {
  TStringNomFitx p;
  p.Set_Path_y_Fitx("C:", "");
  EXPECT_EQ(S(p), "C:/");
  p.Set_Path_y_Fitx("", "a.txt");
  EXPECT_EQ(S(p), "a.txt");
  p.Set_Path_y_Fitx("C:\\maps\\", "\\a.txt");
  EXPECT_EQ(S(p), "C:/maps/a.txt");
  p.Set_Path_y_Fitx("http://h/x", "y");
  EXPECT_EQ(S(p), "http://h/x/y");

  p = "/x/a";
  p.Set_nom_fitx_sinext("b");
  EXPECT_EQ(S(p), "/x/b.");
  p = "/x/a.txt";
  p.StrcatNom("_1");
  EXPECT_EQ(S(p), "/x/a_1.txt");
  p = "/a.txt";
  p.Set_nom_fitx_ext("b.txt");
  EXPECT_EQ(S(p), "/b.txt");  // a file in the root stays in the root

  for (const char* ext : {"gpx", ".gpx"}) {
    p = "/v.1/track";
    p.Cambia_Ext(ext);
    EXPECT_EQ(S(p), "/v.1/track.gpx");
  }
  p = "/v.1/track.old";
  p.Cambia_Ext("");
  EXPECT_EQ(S(p), "/v.1/track");

  const char* ext_cases[][2] = {{"a.trk", "a.trk"}, {"a.", "a.gpx"}, {"a", "a.gpx"}, {"d.x/a", "d.x/a.gpx"}};
  for (auto& c : ext_cases) {
    p = c[0];
    p.Anyade_Ext_sinohay("gpx");
    EXPECT_EQ(S(p), c[1]);
  }
  p = "a.b/c";
  EXPECT_TRUE(p.Quita_Extension());
  EXPECT_EQ(S(p), "a");
  p = ".x";
  EXPECT_FALSE(p.Quita_Extension());

  p = "";
  p << "a";
  EXPECT_EQ(S(p), "/a");
  p = "/x";
  p << "/y" << '/' << '/';
  EXPECT_EQ(S(p), "/x/y/");
  p = "/x/";
  p << "/y";
  EXPECT_EQ(S(p), "/x//y");
  p = "n.txt";
  p.Anyade_dir_sinotiene("/d");
  EXPECT_EQ(S(p), "/d/n.txt");
  p = "/";
  p.Quita_Final_Slash();
  EXPECT_EQ(S(p), "/");
  p = "";
  p.Set_Final_Slash();
  EXPECT_EQ(S(p), "/");
}

TEST(NomFitx, ChangeFolder) {
  struct Case {
    const char* path;
    const char* dir;
    bool keep;
    const char* result;
  } cases[] = {
      {"C:\\maps", "..", false, "C:/"},
      {"C:\\", "..", false, "C:/"},
      {"C:", "..", false, "C:"},
      {"/home", "..", false, "/"},
      {"/", "..", false, "/"},
      {"/home/u/a.gpx", "..", true, "/home/a.gpx"},
      {"/a.gpx", "..", true, "/a.gpx"},
      {"/maps", "sub/x", false, "/maps/sub/x/"},
      {"/maps/a.gpx", "sub", true, "/maps/sub/a.gpx"},
      {"/x", "a\\b", false, "/x/a/b/"},
      {"/x", "/y", false, "/y"},
      {"/x/n", "/y", true, "/y/n"},
      {"/x", ".", false, "/x"},
      {"/m/a/b.gpx", "../../c", true, "/c/b.gpx"},
      {"/x", "m\"/x\"", false, "/x/m\"/x\"/"},  // a quoted part holding "/" once recursed without end
  };
  for (const auto& c : cases) {
    TStringNomFitx p(c.path);
    p.cd(c.dir, c.keep);
    EXPECT_EQ(S(p), c.result) << c.path << " cd " << c.dir;
  }
  const char* simp[][2] = {
      {"/a/b/../c", "/a/c"}, {"C:\\a\\b\\..\\c", "C:\\a\\c"}, {"C:\\..\\x", "C:\\..\\x"}, {"/../x", "/../x"}};
  for (auto& c : simp) {
    TStringNomFitx p(c[0]);
    p.Simplifica_Path_DirsDoblePuntos();
    EXPECT_EQ(S(p), c[1]);
  }
}

TEST(NomFitx, AbsoluteAndRelative) {
  for (const char* a : {"$(VornalisApp)/x", "FTP1:dir", "/x", "\\x", "C:", "http://h/x"})
    EXPECT_TRUE(TStringNomFitx(a).Path_Absoluto()) << a;
  for (const char* r : {"a", "maps/x", ""}) EXPECT_FALSE(TStringNomFitx(r).Path_Absoluto()) << r;

  int len = 0;
  TStringNomFitx dir("/Data/Maps/");
  EXPECT_TRUE(dir.Es_Archivo_Hijo(TStringNomFitx("/data/maps/x/y.imp"), len));
  EXPECT_EQ(len, 10);
  EXPECT_TRUE(dir.Es_Archivo_Hijo(TStringNomFitx("/data/maps"), len));
  EXPECT_FALSE(dir.Es_Archivo_Hijo(TStringNomFitx("/data/maps2/x"), len));
  EXPECT_FALSE(TStringNomFitx("").Es_Archivo_Hijo(TStringNomFitx("/a"), len));

  TStringNomFitx p("/maps/a/b.imp");
  EXPECT_TRUE(p.Resta_Path("/MAPS"));
  EXPECT_EQ(S(p), "a/b.imp");
  p = "/maps";
  EXPECT_TRUE(p.Resta_Path("/maps"));
  EXPECT_EQ(S(p), "");
  p = "/other/x";
  EXPECT_FALSE(p.Resta_Path("/maps"));
  EXPECT_EQ(S(p), "/other/x");

  p = "/d/sub/f.gpx";
  EXPECT_TRUE(p.Quita_Path_ifposible(TStringNomFitx("/d/base.prj")));
  EXPECT_EQ(S(p), "sub/f.gpx");
  p = "/d/f.gpx";
  EXPECT_TRUE(p.Quita_Path_ifposible(TStringNomFitx("/d/base.prj")));
  EXPECT_EQ(S(p), "f.gpx");
  p = "/e/f.gpx";
  EXPECT_FALSE(p.Quita_Path_ifposible(TStringNomFitx("/d/base.prj")));

  TStringNomFitx other("/home/u/proj/track.prj");
  struct {
    const char* rel;
    const char* result;
  } res[] = {
      {"x.gpx", "/home/u/proj/x.gpx"},
      {"sub\\x.gpx", "/home/u/proj/sub/x.gpx"},
      {"../x.gpx", "/home/u/x.gpx"},
      {"/abs/x.gpx", "/abs/x.gpx"},
      // A Windows absolute path from a data file: the bare name beside it.
      {"C:\\maps\\x.rmap", "/home/u/proj/x.rmap"},
  };
  for (const auto& c : res) {
    TStringNomFitx q(c.rel);
    q.Set_Path_del_Fitx(other);
    EXPECT_EQ(S(q), c.result) << c.rel;
  }
  TStringNomFitx q("n.txt");
  q.Set_Path_del_Fitx(TStringNomFitx("base"));
  EXPECT_EQ(S(q), "/n.txt");

  TStringNomFitx f("/a/b/");
  f.Anyade_ConPathFitx(TStringNomFitx("c/d.txt"));
  EXPECT_EQ(S(f), "/a/b/c/d.txt");
}

TEST(NomFitx, ContainerMembers) {
  struct {
    const char* path;
    const char* main;
    const char* sub;
  } cases[] = {
      {"/x.zip!/d/f.gpx", "/x.zip", "d/f.gpx"},
      {"C:\\x.zip!\\d\\f.gpx", "C:\\x.zip", "d\\f.gpx"},
      {"/d/f.gpx", "/d", "f.gpx"},
  };
  for (const auto& c : cases) {
    TStringNomFitx p(c.path);
    EXPECT_EQ(S(p.MainFile()), c.main);
    EXPECT_STREQ(p.SubFile(), c.sub);
  }
}

TEST(NomFitx, Comparisons) {
  EXPECT_TRUE(TStringNomFitx("/MAPS/") == TStringNomFitx("/maps"));
  EXPECT_TRUE(TStringNomFitx("") == TStringNomFitx("/"));
  EXPECT_FALSE(TStringNomFitx("/maps//") == TStringNomFitx("/maps"));
  EXPECT_TRUE(TStringNomFitx("/a") < TStringNomFitx("/B"));
  EXPECT_TRUE(TStringNomFitx("/a").Igual_A(TStringNomFitx("/A/"), false));
  EXPECT_FALSE(TStringNomFitx("/a").Igual_A(TStringNomFitx("/A/"), true));
  EXPECT_TRUE(MismoPath(TStringNomFitx("/D/a.x"), TStringNomFitx("/d/b.y")));

  TStringNomFitx p("/v/Clip.MOV");
  EXPECT_TRUE(p.es_extension("mov"));
  EXPECT_TRUE(p.es_extension_Video());
  EXPECT_FALSE(p.es_extension_Imagen());
  EXPECT_TRUE(p.es_extensiones("\"a,b\";mov"));
  EXPECT_TRUE(TStringNomFitx("noext").es_extension(""));
  EXPECT_TRUE(p.Es_Archivo("clip.mov"));
  EXPECT_TRUE(p.FileStartsWith("Cl"));
  EXPECT_FALSE(p.FileStartsWith("cl"));
  EXPECT_TRUE(TStringNomFitx("/a/*.gpx").TieneHotkeys());
  EXPECT_TRUE(TStringNomFitx("a?").TieneHotkeys());
  EXPECT_FALSE(TStringNomFitx("?a").TieneHotkeys());
}

TEST(NomFitx, Wildcards) {
  struct {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.*", "a.txt", true},     {"*.*", "noext", true},     {"*.txt", "A.TXT", true},
      {"*.TXT", "x.txt", true},   {"abc*", "abcd", true},     {"abc*", "abcd.txt", false},
      {"a*z", "a\\bz", false},    {"a*z", "a/bz", false},     {"*", "a/b", true},
      {"a?c", "a?c", true},       {"a?c", "abc", false},      {"tr*.gpx", "track.gpx", true},
      {"*.gpx", "track.gpx.bak", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Verifica_Pertenencia_Windcards(DString(c.pattern), DString(c.name)), c.match)
        << c.pattern << " ~ " << c.name;
  EXPECT_TRUE(Verifica_Pertenencia_Windcards_2(DString("*"), DString("a\\b")));
  EXPECT_FALSE(Verifica_Pertenencia_Windcards_2(DString("ab*cd"), DString("abc")));
}

TEST(NomFitx, SeparatorsAddressesAndNames) {
  TStringNomFitx p("C:\\a\\b");
  p.Arregla_dir_carac();
  EXPECT_EQ(S(p), "C:/a/b");
  p = "http://h/a\\b";
  p.Arregla_dir_carac();
  EXPECT_EQ(S(p), "http://h/a\\b");
  p.Set_dir_carac_win();
  EXPECT_EQ(S(p), "http:\\\\h\\a\\b");

  p = "/home/u/a b%.gpx";
  p.Codifica_file_url();
  EXPECT_EQ(S(p), "file:///home/u/a b%.gpx");
  p = "file:///home/u/a%20b+c.gpx";
  EXPECT_TRUE(p.Descodifica_file_url());
  EXPECT_EQ(S(p), "/home/u/a b+c.gpx");
  p = "file:///C:/maps/x.gpx";
  EXPECT_TRUE(p.Descodifica_file_url());
  EXPECT_EQ(S(p), "C:/maps/x.gpx");
  p = "/plain";
  EXPECT_FALSE(p.Descodifica_file_url());

  p = "C:\\a:b?c";
  p.Filtra_Path_Special_Chars(0);
  EXPECT_EQ(S(p), "C:\\a b c");
  p = "/t/a<b>|(c)";
  p.Filtra_Path_Special_Chars(0);
  EXPECT_EQ(S(p), "/t/a b   c ");
  p = "a/b:c*d?\"e<f>g|h\\i";
  EXPECT_EQ(p.Normalize(), 9);
  EXPECT_EQ(S(p), "abcdefghi");

  p = "\"/opt/My Prog/x\" -a b";
  DString params;
  p.Separa_Parametros(params);
  EXPECT_EQ(S(p), "/opt/My Prog/x");
  EXPECT_EQ(S(params), "-a b");
  p = "prog";
  params = "kept";
  p.Separa_Parametros(params);
  EXPECT_EQ(S(p), "prog");
  EXPECT_EQ(S(params), "kept");
}

TEST(NomFitx, PathWithStoreMetadata) {
  TStringNomFitxMeta m;
  EXPECT_TRUE(m.IsEmpty());
  EXPECT_TRUE(m.name.IsEmpty());
  EXPECT_EQ(m.value, 0);
  EXPECT_FALSE(m.flag);
  EXPECT_EQ(m.modified.segs, 0.0);
  EXPECT_EQ(m.GetSize(), 0);
  m = "/store/a.gpx";
  m.SetSize(12);
  TStringNomFitxMeta copy(m);
  EXPECT_EQ(S(copy), "/store/a.gpx");
  EXPECT_EQ(copy.GetSize(), 12);
}

}  // namespace
