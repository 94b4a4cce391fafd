// File utilities and folder listings on the local disk.

#include <sys/stat.h>
#include <utime.h>

#include <algorithm>

#include "files_test_util.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/files/iterador_fitx.h"
#include "foundation/runtime/monitor.h"
#include "foundation/runtime/temps.h"
#include "foundation/text/vectors.h"

namespace {

TStringNomFitx P(const std::string& s) { return TStringNomFitx(s.c_str()); }

class Utils : public ::testing::Test {
 protected:
  TempDir tmp;
  // a.txt, B.txt, .hidden, sub/c.gpx, sub/deep/d.gpx, empty/
  void MakeTree() {
    WriteFile(tmp("a.txt"), B("aaa"));
    WriteFile(tmp("B.txt"), B("bb"));
    WriteFile(tmp(".hidden"), B("h"));
    mkdir(tmp("sub").c_str(), 0700);
    mkdir(tmp("sub/deep").c_str(), 0700);
    mkdir(tmp("empty").c_str(), 0700);
    WriteFile(tmp("sub/c.gpx"), B("c"));
    WriteFile(tmp("sub/deep/d.gpx"), B("d"));
  }
  std::vector<std::string> Names(const std::string& pattern, bool raw, bool all = false) {
    std::vector<std::string> out;
    TIteradorFitx it(P(pattern));
    it.list_all = all;
    while (raw ? it.Siguiente2() : it.Siguiente()) out.push_back(it.nom_fitx_ext());
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(Utils, ExistenceAndAttributes) {
  MakeTree();
  EXPECT_TRUE(TFitxUtils::Verifica_Existencia_Archivo(P(tmp("a.txt"))));
  EXPECT_TRUE(TFitxUtils::Verifica_Existencia_Archivo(P(tmp("SUB/C.GPX"))));  // found ignoring case
  EXPECT_FALSE(TFitxUtils::Verifica_Existencia_Archivo(P(tmp("sub"))));
  EXPECT_TRUE(TFitxUtils::Verifica_Existencia_Carpeta(P(tmp("sub")), false));
  EXPECT_FALSE(TFitxUtils::Verifica_Existencia_Carpeta(P(tmp("a.txt")), false));
  EXPECT_TRUE(TFitxUtils::Verifica_Existencia_Carpeta(P(tmp("a.txt")), true));
  EXPECT_FALSE(TFitxUtils::Verifica_Existencia(P(tmp("none"))));
  EXPECT_FALSE(TFitxUtils::Verifica_Existencia_Archivo(P("C:\\windows\\x.ini")));
  EXPECT_TRUE(TFitxUtils::Verifica_Existencia_Archivo_Sin_Extension(P(tmp("sub/c"))));
  EXPECT_FALSE(TFitxUtils::Verifica_Existencia_Archivo_Sin_Extension(P(tmp("sub/x"))));

  chmod(tmp("B.txt").c_str(), 0444);
  EXPECT_EQ(S(TFitxUtils::GetFileAttributesString(P(tmp("B.txt")))), " AR       ");
  EXPECT_EQ(S(TFitxUtils::GetFileAttributesString(P(tmp(".hidden")))), " A H      ");
  EXPECT_EQ(S(TFitxUtils::GetFileAttributesString(P(tmp("sub")))), "D         ");
  EXPECT_TRUE(TFitxUtils::IsFileReadOnly(P(tmp("B.txt"))));
  EXPECT_EQ(TFitxUtils::GetFileWinAttribute(faEncrypted), 0x4000);
  EXPECT_EQ(TFitxUtils::GetAttributeChar(static_cast<FileAttribute>(0)), ' ');
}

TEST_F(Utils, DeletingFiles) {
  MakeTree();
  static std::vector<std::string> seen;
  seen.clear();
  TFicheroQOR::OnCloseModifiedFile =
      TFuncEvent([](TParamsFuncEvent& ev) { seen.push_back(static_cast<TStringNomFitx*>(ev.arg)->c_str()); });
  TStringErr_i err;
  EXPECT_TRUE(TFitxUtils::Delete_File(P(tmp("a.txt")), &err));
  EXPECT_FALSE(Exists(tmp("a.txt")));
  chmod(tmp("B.txt").c_str(), 0444);
  EXPECT_FALSE(TFitxUtils::Delete_File(P(tmp("B.txt")), &err));  // read-only stays
  EXPECT_EQ(S(err), "Error deleting file: " + tmp("B.txt") + " ");
  EXPECT_TRUE(Exists(tmp("B.txt")));
  EXPECT_FALSE(TFitxUtils::Delete_File(P(tmp("none")), nullptr));
  TFicheroQOR::OnCloseModifiedFile.Vacia();
  EXPECT_EQ(seen, std::vector<std::string>{tmp("a.txt")});
}

TEST_F(Utils, CreatingAndRemovingFolders) {
  TStringErr_i err;
  EXPECT_TRUE(TFitxUtils::Crea_Carpeta(P(tmp("a/b/c")), false, &err));
  EXPECT_TRUE(TFitxUtils::esCarpeta(P(tmp("a/b/c"))));
  EXPECT_TRUE(TFitxUtils::Crea_Carpeta(P(tmp("a/b/c/")), false, &err));  // exists: nothing to do
  EXPECT_TRUE(TFitxUtils::Crea_Carpeta(P(tmp("A/B/new/file.txt")), true, &err));  // parents found ignoring case
  EXPECT_TRUE(Exists(tmp("a/b/new")));
  EXPECT_TRUE(TFitxUtils::Crea_Carpeta(P("/"), false, &err));

  WriteFile(tmp("blocker"), B("x"));
  EXPECT_FALSE(TFitxUtils::Crea_Carpeta(P(tmp("blocker/x/y")), false, &err));
  EXPECT_EQ(S(err), "Error creating folder: " + tmp("blocker/"));  // the level that failed

  err.Vacia();
  EXPECT_FALSE(TFitxUtils::Remove_Directory(P(tmp("a")), err));  // not empty
  EXPECT_EQ(S(err), "Error deleting file: " + tmp("a") + " ");
  EXPECT_TRUE(TFitxUtils::Remove_Directory(P(tmp("a/b/c")), err));
}

TEST_F(Utils, Copying) {
  WriteFile(tmp("src.bin"), B("payload"));
  struct utimbuf old = {1000000000, 1000000000};
  utime(tmp("src.bin").c_str(), &old);
  TStringErr_i err;
  ASSERT_TRUE(TFitxUtils::Copy(P(tmp("src.bin")), P(tmp("dst.bin")), err, false, nullptr, false));
  EXPECT_EQ(ReadFile(tmp("dst.bin")), B("payload"));
  struct stat st;
  ASSERT_EQ(stat(tmp("dst.bin").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtime, 1000000000);  // the source's time travels with it

  WriteFile(tmp("src.bin"), B("changed"));
  EXPECT_TRUE(TFitxUtils::Copy(P(tmp("src.bin")), P(tmp("dst.bin")), err, false, nullptr, false));
  EXPECT_EQ(S(err), "File in destination, already exists ");
  EXPECT_EQ(ReadFile(tmp("dst.bin")), B("payload"));
  EXPECT_TRUE(TFitxUtils::Copy_File(P(tmp("src.bin")), P(tmp("dst.bin")), false, err));
  EXPECT_EQ(ReadFile(tmp("dst.bin")), B("changed"));

  EXPECT_FALSE(TFitxUtils::Copy(P(tmp("src.bin")), P(tmp("SRC.bin")), err, true, nullptr, false));
  EXPECT_EQ(S(err), "CopyFile error, dst=src");
  err.Vacia();
  EXPECT_FALSE(TFitxUtils::Copy(P(tmp("src.bin")), P(tmp("no/dst.bin")), err, true, nullptr, false));
  EXPECT_EQ(S(err), "Destination folder " + tmp("no/dst.bin") + " does not exist");
  EXPECT_FALSE(TFitxUtils::Copy(P(tmp("none")), P(tmp("x")), err, true, nullptr, false));
  EXPECT_EQ(S(err), "File not found " + tmp("none"));

  EXPECT_TRUE(TFitxUtils::Check_FileSize(P(tmp("src.bin")), P(tmp("dst.bin"))));
  EXPECT_EQ(TFitxUtils::FileSize(P(tmp("src.bin"))), 7);
  EXPECT_TRUE(TFitxUtils::ComparaFilesIdenticos(P(tmp("src.bin")), P(tmp("dst.bin")), err, 0));
  WriteFile(tmp("other.bin"), B("chang"));
  EXPECT_FALSE(TFitxUtils::ComparaFilesIdenticos(P(tmp("src.bin")), P(tmp("other.bin")), err, 0));
  EXPECT_TRUE(TFitxUtils::ComparaFilesIdenticos(P(tmp("src.bin")), P(tmp("other.bin")), err, 5));
  EXPECT_FALSE(TFitxUtils::ComparaFilesIdenticos(P(tmp("src.bin")), P(tmp("other.bin")), err, 6));
}

// A rename never replaces another file: on Windows it could not, and here it
// would lose that file.
TEST_F(Utils, MovingNeverReplaces) {
  WriteFile(tmp("a"), B("A"));
  WriteFile(tmp("b"), B("B"));
  TStringErr_i err;
  EXPECT_FALSE(TFitxUtils::Rename_File(P(tmp("a")), P(tmp("b")), &err));
  EXPECT_EQ(S(err), "Error moving file: " + tmp("a"));
  EXPECT_EQ(ReadFile(tmp("b")), B("B"));
  EXPECT_TRUE(TFitxUtils::Move_File(P(tmp("a")), P(tmp("c")), nullptr, false));
  EXPECT_EQ(ReadFile(tmp("c")), B("A"));
  EXPECT_FALSE(Exists(tmp("a")));
}

TEST_F(Utils, NewNames) {
  WriteFile(tmp("rec1.avi"), {});
  WriteFile(tmp("rec2.avi"), {});
  TStringNomFitx p(P(tmp("rec%d.avi")));
  int counter = 0;
  EXPECT_TRUE(TFitxUtils::SetNewNameAutoNumeric(p, counter, nullptr));
  EXPECT_EQ(S(p), tmp("rec3.avi"));
  EXPECT_EQ(counter, 4);
  TStringNomFitx q(P(tmp("plain.avi")));
  EXPECT_FALSE(TFitxUtils::SetNewNameAutoNumeric(q, counter, nullptr));

  WriteFile(tmp("photo.jpg"), {});
  WriteFile(tmp("shot(3).jpg"), {});
  WriteFile(tmp("a(99).txt"), {});
  TStringNomFitx r(P(tmp("photo.jpg")));
  EXPECT_TRUE(TFitxUtils::RenameSiYaEsiste(r));
  EXPECT_EQ(S(r), tmp("photo(1).jpg"));
  r = P(tmp("shot(3).jpg"));
  EXPECT_TRUE(TFitxUtils::RenameSiYaEsiste(r));
  EXPECT_EQ(S(r), tmp("shot(4).jpg"));
  r = P(tmp("a(99).txt"));
  EXPECT_FALSE(TFitxUtils::RenameSiYaEsiste(r));
  r = P(tmp("free.jpg"));
  EXPECT_FALSE(TFitxUtils::RenameSiYaEsiste(r));
  EXPECT_EQ(S(r), tmp("free.jpg"));
}

TEST_F(Utils, DatesAndSizes) {
  WriteFile(tmp("t.txt"), B("12345"));
  TTempsUTC t(2021, 6, 15, 10, 20, 30);
  ASSERT_TRUE(TFitxUtils::Set_Fecha(P(tmp("t.txt")), t, false));
  TTempsUTC back;
  ASSERT_TRUE(TFitxUtils::Obten_Fecha(P(tmp("t.txt")), back));
  EXPECT_TRUE(back == t);
  EXPECT_TRUE(TFitxUtils::Check_FileSize2(P(tmp("t.txt")), 5));
  EXPECT_FALSE(TFitxUtils::Check_FileSize2(P(tmp("t.txt")), 6));
  EXPECT_TRUE(TFitxUtils::Check_FileSize2(P(tmp("")), 0));  // a folder passes
  EXPECT_FALSE(TFitxUtils::Obten_Fecha(P(tmp("none")), back));
}

// ---- Listings ----

TEST_F(Utils, ListingFilters) {
  MakeTree();
  using V = std::vector<std::string>;
  EXPECT_EQ(Names(tmp("*.*"), false), (V{"B.txt", "a.txt", "empty", "sub"}));
  EXPECT_EQ(Names(tmp("*.*"), true), (V{".", "..", ".hidden", "B.txt", "a.txt", "empty", "sub"}));
  EXPECT_EQ(Names(tmp("*.*"), false, true), (V{".", "..", ".hidden", "B.txt", "a.txt", "empty", "sub"}));
  EXPECT_EQ(Names(tmp("*.TXT"), false), (V{"B.txt", "a.txt"}));
  EXPECT_EQ(Names(tmp("?.txt"), false), (V{"B.txt", "a.txt"}));
  EXPECT_EQ(Names(tmp("SUB/*.gpx"), false), (V{"c.gpx"}));  // the folder found ignoring case
  EXPECT_EQ(Names(tmp("none/*.*"), false), V{});

  TIteradorFitx it(P(tmp("a.txt")));
  it.read_dates = true;
  ASSERT_TRUE(it.Siguiente());
  EXPECT_EQ(it.size, 3);
  EXPECT_FALSE(it.is_folder);
  EXPECT_GT(it.date.anyo, 2000);
  EXPECT_FALSE(it.Siguiente());
  EXPECT_TRUE(it.Siguiente());  // a finished listing starts over

  VectorP<TStringNomFitxDS> list(10, 10, true);
  TStringErr_i err;
  TIteradorFitx all(P(tmp("*.txt")));
  all.LeeTodos(list, 1, err);
  ASSERT_EQ(list.Numero(), 2);
  EXPECT_EQ(S(list[0]), tmp("B.txt"));  // byte order of the full paths
  EXPECT_EQ(list[1].size, 3);
}

TEST_F(Utils, TreeWalks) {
  MakeTree();
  TStringNomFitx found;
  EXPECT_TRUE(TIteradorFitx::Busca_Archivo_Carpetas(tmp("").c_str(), "d.gpx", found));
  EXPECT_EQ(S(found), tmp("sub/deep/d.gpx"));
  EXPECT_FALSE(TIteradorFitx::Busca_Archivo_Carpetas(tmp("").c_str(), "D.GPX", found));

  VectorS<TStringNomFitx> files(10, 10);
  EXPECT_TRUE(TIteradorFitx::Busca_Archivos_Carpetas(P(tmp("")), files));
  std::vector<std::string> got;
  for (int i = 0; i < files.Numero(); ++i) got.push_back(S(files[i]));
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{tmp("B.txt"), tmp("a.txt"), tmp("sub/c.gpx"), tmp("sub/deep/d.gpx")}));
  EXPECT_EQ(TIteradorFitx::Num_Files_Carpeta(P(tmp(""))), 4);
  EXPECT_EQ(TIteradorFitx::Num_Files_Carpeta(TStringNomFitx()), -1);

  TStringErr_i err;
  mkdir(tmp("copies").c_str(), 0700);
  TStringNomFitx pattern(P(tmp("*.txt"))), target(P(tmp("copies")));
  EXPECT_TRUE(TIteradorFitx::CopiaArchivosHot(pattern, target, err, nullptr, false));
  EXPECT_EQ(ReadFile(tmp("copies/a.txt")), B("aaa"));
  EXPECT_TRUE(TIteradorFitx::CopiaArchivosHot(pattern, target, err, nullptr, true));  // nothing newer

  TMonitorProc mon;
  EXPECT_TRUE(TIteradorFitx::Borra_Carpeta(P(tmp("sub")), err, &mon, false));
  EXPECT_TRUE(Exists(tmp("sub")));
  EXPECT_FALSE(Exists(tmp("sub/deep")));
  EXPECT_TRUE(TIteradorFitx::Borra_Carpeta(P(tmp("copies")), err, nullptr, true));
  EXPECT_FALSE(Exists(tmp("copies")));
  mon.Cancelar();
  EXPECT_FALSE(TIteradorFitx::Borra_Carpeta(P(tmp("empty")), err, &mon, true));
  EXPECT_EQ(S(err), "Operation canceled");
  EXPECT_TRUE(Exists(tmp("empty")));
}

TEST_F(Utils, MovingAFolderTree) {
  MakeTree();
  mkdir(tmp("dest").c_str(), 0700);
  TStringErr_i err;
  TMonitorProc mon;
  ASSERT_TRUE(TFitxUtils::Move_Carpeta(P(tmp("sub")), P(tmp("dest")), err, &mon)) << S(err);
  EXPECT_EQ(ReadFile(tmp("dest/c.gpx")), B("c"));
  EXPECT_EQ(ReadFile(tmp("dest/deep/d.gpx")), B("d"));
  EXPECT_FALSE(Exists(tmp("sub")));
  EXPECT_EQ(mon.total, 2);
  EXPECT_FALSE(TFitxUtils::Move_Carpeta(P(tmp("none")), P(tmp("dest")), err, nullptr));
  EXPECT_EQ(S(err), "Unknown path " + tmp("none/"));
}

}  // namespace
