#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/files/nom_fitx.h"
#include "foundation/text/markup/textdict.h"
#include "foundation/text/stringerr.h"

TEST(TextDict, ReadsLines) {
  TDiccionarioQOR d;
  d.Lee_Lineas(DString("a=1\r\nb = 2\r\nc\r\nx=\r\ny=1=2\r\n=5\r\n a=9"), nullptr, '=');
  ASSERT_EQ(d.Numero(), 4);
  EXPECT_STREQ(d["a"].c_str(), "1");  // the first of two
  EXPECT_STREQ(d["b"].c_str(), " 2");
  EXPECT_STREQ(d["y"].c_str(), "1=2");
  EXPECT_TRUE(d["x"].IsEmpty());
  d.Saca_EspaciosTabs_AntesDespues();
  EXPECT_STREQ(d["b"].c_str(), "2");
  DString v("keep");
  EXPECT_FALSE(d.BuscaItem("c", v));
  EXPECT_STREQ(v.c_str(), "keep");
  EXPECT_FALSE(d.BuscaItem("A", v));  // case counts

  d.Lee_Lineas(DString("k:v;m:w"), ";", ':');
  DString out;
  d.Guarda_a_Str(out, nullptr, 0);
  EXPECT_STREQ(out.c_str(), "k:v\r\nm:w");
  d.Guarda_a_Str(out, "\n", '=');
  EXPECT_STREQ(out.c_str(), "k=v\nm=w");
}

TEST(TextDict, SetItem) {
  TDiccionarioQOR d;
  d.Lee_Lineas(DString("a=1"), nullptr, '=');
  EXPECT_EQ(d.SetItem("a", "1"), 2);
  EXPECT_EQ(d.SetItem("a", "3"), 1);
  EXPECT_STREQ(d["a"].c_str(), "3");
  EXPECT_EQ(d.SetItem("b", ""), 0);
  EXPECT_EQ(d.SetItem("b", nullptr), 0);
  EXPECT_EQ(d.Numero(), 1);
  EXPECT_EQ(d.SetItem(" c\t", "4"), 1);
  EXPECT_STREQ(d["c"].c_str(), "4");
}

TEST(TextDict, ListsAndFolders) {
  TDiccionarioQOR d;
  d.Lee_Lineas(DString("dir1=maps\ndir2=/data\ndir4=late\nitem1=x\nitem2=\nitem3=z"), "\n", '=');
  VectorS<DString> out(10, 10);
  DString base("/base/"), key("dir");
  d.ListFolders(base, key, out, 1, 10);
  ASSERT_EQ(out.Numero(), 2);
  EXPECT_STREQ(out[0].c_str(), "/base/maps");
  EXPECT_STREQ(out[1].c_str(), "/data");
  VectorS<DString> items(10, 10);
  DString prefix("p-"), ikey("item");
  d.ListItems(prefix, ikey, items, 1, 3);
  ASSERT_EQ(items.Numero(), 1);  // stops at the empty item2
  EXPECT_STREQ(items[0].c_str(), "p-x");
}

TEST(TextDict, ReadsFile) {
  char tmpl[] = "/tmp/vornalis-dict-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  {
    std::ofstream(dir + "/info.txt", std::ios::binary) << "\xEF\xBB\xBFname=Unit\r\nmodel = 7\r\n";
    std::ofstream(dir + "/empty.txt", std::ios::binary);
  }
  TDiccionarioQOR d;
  TStringErr err(eReported);
  EXPECT_TRUE(d.LeeFitx(TStringNomFitx((dir + "/info.txt").c_str()), err));
  EXPECT_STREQ(d["name"].c_str(), "Unit");
  EXPECT_STREQ(d["model"].c_str(), " 7");
  EXPECT_FALSE(d.LeeFitx(TStringNomFitx((dir + "/empty.txt").c_str()), err));
  EXPECT_FALSE(d.LeeFitx(TStringNomFitx((dir + "/absent.txt").c_str()), err));
  EXPECT_FALSE(err.IsEmpty());
  std::filesystem::remove_all(dir);
}
