// Units, root folders, volumes and folder sizes of paths.
#include <sys/stat.h>

#include "files_test_util.h"
#include "foundation/files/drives.h"
#include "foundation/text/vectors.h"

namespace {

TEST(Drives, UnitsAndRootFolders) {
  struct Row {
    const char* path;
    const char* unit;
    const char* rootFtp;
    const char* root;
  };
  const Row rows[] = {
      {"C:\\maps", "C", "C:/", "C:/"},
      {"FTP1:\\dir\\a.gpx", "FTP1", "FTP1:/", "F:/"},
      {"maps\\x", "", "", ""},
      {"/home/u/x", "", "", ""},
      {"c", "", "c:/", "c:/"},
      {"", "", "", ""},
  };
  for (const Row& r : rows) {
    TStringNomFitx p(r.path);
    EXPECT_STREQ(Obten_Unidad(p).c_str(), r.unit) << r.path;
    EXPECT_STREQ(Obten_Unidad_Formateada(p, true).c_str(), r.rootFtp) << r.path;
    EXPECT_STREQ(Obten_Unidad_Formateada(p, false).c_str(), r.root) << r.path;
    EXPECT_EQ(Len_Unidad_Formateada(p), static_cast<int>(std::strlen(r.root))) << r.path;
  }
  TStringNomFitx p("C:\\maps\\a.gpx");
  Quita_Unidad_Formateada(p);
  EXPECT_STREQ(p.c_str(), "maps\\a.gpx");
  TStringNomFitx q("/home/a.gpx");
  Quita_Unidad_Formateada(q);
  EXPECT_STREQ(q.c_str(), "/home/a.gpx");
}

TEST(Drives, TextTests) {
  EXPECT_TRUE(es_dir_raiz(TStringNomFitx("C:\\")));
  EXPECT_TRUE(es_dir_raiz(TStringNomFitx("C:")));
  EXPECT_TRUE(es_dir_raiz(TStringNomFitx("/")));
  EXPECT_FALSE(es_dir_raiz(TStringNomFitx("C:\\a")));
  EXPECT_TRUE(Es_Path_Local_Windows(TStringNomFitx("d:\\x")));
  EXPECT_FALSE(Es_Path_Local_Windows(TStringNomFitx("/d/x")));
  EXPECT_STREQ(Obten_Unidad_Typo(TStringNomFitx("\\Storage Card\\x")).c_str(), "\\Storage Card");
  EXPECT_STREQ(Obten_Unidad_Typo(TStringNomFitx("/media/usb/x")).c_str(), "/media");
  EXPECT_STREQ(Obten_Unidad_Typo(TStringNomFitx("\\\\srv")).c_str(), "\\");
  EXPECT_STREQ(Obten_Unidad_Typo(TStringNomFitx("maps/x")).c_str(), "");
  EXPECT_EQ(Obten_Unidad_c(TStringNomFitx("/a/b")), '/');
  EXPECT_EQ(Obten_Unidad_c(TStringNomFitx("b")), 0);

  const char* const vols[][3] = {{"maps", "C:/maps"}, {"\\maps", "C:\\maps"}, {"", "C:/"}};
  for (auto& v : vols) {
    TStringNomFitx p(v[0]);
    Set_Path_Volume(p, DString("C"));
    EXPECT_STREQ(p.c_str(), v[1]);
  }
  TStringNomFitx same("x");
  Set_Path_Volume(same, DString());
  EXPECT_STREQ(same.c_str(), "x");
}

TEST(Drives, VolumesFromTheMountsTable) {
  TempDir dir;
  WriteFile(dir("mounts"), B("/dev/sda1 / ext4 rw 0 0\n"
                             "proc /proc proc rw 0 0\n"
                             "tmpfs /run tmpfs rw 0 0\n"
                             "/dev/sr0 " + dir.path() + "/cd iso9660 ro 0 0\n"
                             "/dev/sdb1 /media/my\\040stick vfat rw 0 0\n"));
  mkdir(dir("cd").c_str(), 0700);
  Set_Drives_MountsTable(dir("mounts").c_str());
  VectorS<DString> roots(10, 10);
  EXPECT_TRUE(GetDrives(roots));
  std::vector<std::string> got;
  for (int i = 0; i < roots.Numero(); ++i) got.push_back(roots[i].c_str());
  EXPECT_EQ(got, (std::vector<std::string>{"/", dir.path() + "/cd/", "/media/my stick/"}));

  EXPECT_TRUE(Es_CDROM(TStringNomFitx((dir.path() + "/cd/x.iso").c_str())));
  EXPECT_FALSE(Es_CDROM(TStringNomFitx((dir.path() + "/cdx").c_str())));
  EXPECT_FALSE(Es_CDROM(TStringNomFitx("/etc/passwd")));
  EXPECT_FALSE(Es_CDROM(TStringNomFitx("cd/x")));
  Set_Drives_MountsTable(nullptr);
}

TEST(Drives, FolderSizeSkipsHiddenAndCountsSubfolders) {
  TempDir dir;
  EXPECT_EQ(Tamanyo_Directorio(TStringNomFitx(dir("missing").c_str())), 0);
  EXPECT_EQ(Tamanyo_Directorio(TStringNomFitx(dir.path().c_str())), 0);
  WriteFile(dir("a"), Bytes(100));
  WriteFile(dir(".hidden"), Bytes(1000));
  mkdir(dir("sub").c_str(), 0700);
  WriteFile(dir("sub/b"), Bytes(23));
  // A link back to the top must not loop.
  ASSERT_EQ(symlink(dir.path().c_str(), dir("sub/loop").c_str()), 0);
  EXPECT_EQ(Tamanyo_Directorio(TStringNomFitx(dir.path().c_str())), 123);
}

TEST(Drives, ReadOnlyAndFolderQueries) {
  TempDir dir;
  WriteFile(dir("f"), B("x"));
  chmod(dir("f").c_str(), 0444);
  Quita_Solo_Lectura(TStringNomFitx(dir("f").c_str()));
  struct stat st;
  ASSERT_EQ(stat(dir("f").c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IWUSR);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  EXPECT_TRUE(Verifica_Existencia_Carpeta(TStringNomFitx(dir("f").c_str()), true));
  EXPECT_FALSE(Verifica_Existencia_Carpeta(TStringNomFitx(dir("f").c_str()), false));
  EXPECT_FALSE(TCurrentDir().IsEmpty());
}

}  // namespace
