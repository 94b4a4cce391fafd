// Temporary files: every name handed out is a file that exists, lies in the
// data folder's private "temp" folder, and is deleted when finished or when
// the manager is emptied; names nobody recorded are never touched.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "foundation/files/nom_fitx.h"
#include "foundation/system/temporales.h"

namespace {

namespace fs = std::filesystem;

bool Existe(const TStringNomFitx& p) { return fs::exists(p.c_str()); }

std::string CarpetaTemporal() { return TStringNomFitx::Ret_Path_Temp().c_str(); }

TEST(Temporales, NewNamesAreDistinctFilesInThePrivateTempFolder) {
  TGestorArchivosTemporales g;
  const TStringNomFitx a = g.Nuevo("gpx"), b = g.Nuevo("gpx");
  ASSERT_FALSE(a.IsEmpty());
  ASSERT_FALSE(b.IsEmpty());
  EXPECT_NE(std::string(a.c_str()), std::string(b.c_str()));
  for (const TStringNomFitx* n : {&a, &b}) {
    EXPECT_TRUE(Existe(*n)) << n->c_str();
    EXPECT_STREQ(n->extension(), "gpx");
    EXPECT_EQ(std::string(n->npath().c_str()), CarpetaTemporal());
    EXPECT_EQ(std::string(n->nom_fitx_ext()).rfind("TEMP", 0), 0u) << n->c_str();
  }
  struct stat st {};
  ASSERT_EQ(::stat(CarpetaTemporal().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(g.Numero(), 2);

  // An extension that would name another folder is dropped, not followed.
  const TStringNomFitx c = g.Nuevo("x/../../evil");
  ASSERT_FALSE(c.IsEmpty());
  EXPECT_EQ(std::string(c.npath().c_str()), CarpetaTemporal());
  EXPECT_STREQ(c.extension(), "");
}

TEST(Temporales, FinDeletesOnlyRecordedFiles) {
  TGestorArchivosTemporales g;
  const TStringNomFitx a = g.Nuevo("tmp");
  const TStringNomFitx ajeno((CarpetaTemporal() + "/not-ours.tmp").c_str());
  std::ofstream(ajeno.c_str()) << "x";

  g.Fin(ajeno);
  EXPECT_TRUE(Existe(ajeno));
  EXPECT_EQ(g.Numero(), 1);

  g.Fin(a);
  EXPECT_FALSE(Existe(a));
  EXPECT_EQ(g.Numero(), 0);
  g.Fin(a);  // twice: nothing left to do
  fs::remove(ajeno.c_str());
}

TEST(Temporales, ANameLikeAFileKeepsItsNameInAFolderOfItsOwn) {
  TGestorArchivosTemporales g;
  const TStringNomFitx a = g.Nuevo(TStringNomFitx("/maps/Photo.JPG"));
  const TStringNomFitx b = g.Nuevo(TStringNomFitx("/other/Photo.JPG"));
  ASSERT_FALSE(a.IsEmpty());
  ASSERT_FALSE(b.IsEmpty());
  EXPECT_STREQ(a.nom_fitx_ext(), "Photo.JPG");
  EXPECT_NE(std::string(a.c_str()), std::string(b.c_str()));
  EXPECT_TRUE(Existe(a));
  const std::string folder = a.npath().c_str();
  EXPECT_EQ(TStringNomFitx(folder.c_str()).npath(), DString(CarpetaTemporal().c_str()));

  g.Fin(a);
  EXPECT_FALSE(fs::exists(folder)) << "the folder made for the file goes with it";
  g.Vacia();
  EXPECT_FALSE(Existe(b));
  EXPECT_EQ(g.Numero(), 0);
}

TEST(Temporales, RenombraMovesTheFileAndItsRecord) {
  TGestorArchivosTemporales g;
  const TStringNomFitx a = g.Nuevo("jpg");
  TStringNomFitx to(a);
  to.Cambia_Ext("png");
  EXPECT_FALSE(g.Renombra(TStringNomFitx("/nowhere/x.jpg"), to)) << "not recorded";
  ASSERT_TRUE(g.Renombra(a, to));
  EXPECT_FALSE(Existe(a));
  EXPECT_TRUE(Existe(to));
  EXPECT_TRUE(g.Registrado(to));
  EXPECT_FALSE(g.Registrado(a));
  TStringNomFitx x;
  {
    TGestorArchivosTemporales otro;
    x = otro.Nuevo("dat");
    ASSERT_TRUE(Existe(x));
  }
  EXPECT_FALSE(Existe(x)) << "the manager's end empties it";
  g.Vacia();
  EXPECT_FALSE(Existe(to));
}

TEST(Temporales, TwoThreadsAtOnceGetDistinctNamesAndOneList) {
  TGestorArchivosTemporales g;
  constexpr int kNombres = 200;
  std::vector<TStringNomFitx> hechos[2];
  auto trabaja = [&](int t) {
    for (int i = 0; i < kNombres; ++i) {
      TStringNomFitx n = i % 4 ? g.Nuevo("tmp") : g.Nuevo(TStringNomFitx("/x/same.gpx"));
      // Every other name is finished at once, while the other thread adds.
      if (i % 2) g.Fin(n);
      else hechos[t].push_back(n);
    }
  };
  std::thread a(trabaja, 0), b(trabaja, 1);
  a.join();
  b.join();
  std::set<std::string> vistos;
  for (const auto& lista : hechos)
    for (const TStringNomFitx& n : lista) {
      ASSERT_FALSE(n.IsEmpty());
      EXPECT_TRUE(vistos.insert(n.c_str()).second) << "handed out twice: " << n.c_str();
      EXPECT_TRUE(Existe(n)) << n.c_str();
      EXPECT_TRUE(g.Registrado(n)) << n.c_str();
    }
  EXPECT_EQ(g.Numero(), kNombres);
  g.Vacia();
  for (const auto& lista : hechos)
    for (const TStringNomFitx& n : lista) EXPECT_FALSE(Existe(n)) << n.c_str();
}

}  // namespace
