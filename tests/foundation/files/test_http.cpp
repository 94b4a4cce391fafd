// The web back end against a server on 127.0.0.1.
#include <dirent.h>

#include "files_test_util.h"
#include "foundation/files/fichero_qor_http.h"
#include "loopback_servers.h"

namespace {

int CuentaTemporales(const std::string& folder) {
  int n = 0;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d))
      if (std::strncmp(e->d_name, "ctf", 3) == 0) ++n;
    closedir(d);
  }
  return n;
}

class HttpTest : public ::testing::Test {
 protected:
  TempDir dir;
  TempDir temp;
  DString oldTemp;
  std::unique_ptr<LoopbackServer> server;
  int64_t oldMax = 0;

  void SetUp() override {
    oldTemp = TStringNomFitx::Ret_Path_Temp();
    TStringNomFitx::Set_this_Path_Temp(temp.path().c_str());
    WriteFile(dir("a.txt"), B("line one\nline two\n"));
    WriteFile(dir("big.bin"), Bytes(5000, 'x'));
    server = std::make_unique<LoopbackServer>(kHttpScript, std::vector<std::string>{dir.path()});
    ASSERT_TRUE(server->ok());
    TFicheroQOR_http::Registra();
    oldMax = TFicheroQOR_http::Limites().maxBytes;
  }
  void TearDown() override {
    TFicheroQOR_http::Limites().maxBytes = oldMax;
    TFicheroQOR::QuitaBackEnd("http");
    TStringNomFitx::Set_this_Path_Temp(oldTemp.c_str());
  }
  std::string Url(const std::string& name, const std::string& user = "") const {
    return "http://" + user + "127.0.0.1:" + std::to_string(server->port()) + "/" + name;
  }
};

TEST_F(HttpTest, ReadsThroughATemporaryCopyRemovedOnClose) {
  TFicheroQOR f;
  TStringErr_i err;
  ASSERT_TRUE(f.Abre(TStringNomFitx(Url("a.txt").c_str()), FQ_READ | FQ_TEXT, &err)) << err.c_str();
  EXPECT_EQ(CuentaTemporales(temp.path()), 1);
  DString line;
  ASSERT_TRUE(f.get_linea_CR(line));
  EXPECT_STREQ(line.c_str(), "line one");
  ASSERT_TRUE(f.get_linea_CR(line));
  EXPECT_STREQ(line.c_str(), "line two");
  EXPECT_TRUE(f.CierraEx(true, &err));
  EXPECT_EQ(CuentaTemporales(temp.path()), 0);
}

TEST_F(HttpTest, FailedDownloadsGiveClearTextsAndLeaveNoTemporary) {
  struct Case {
    std::string url;
    int64_t max;
    const char* text;
  } cases[] = {
      {Url("missing.txt"), 1 << 20, "HTTP status 404"},
      {Url("big.bin"), 1000, "larger than 1000 bytes"},
      {"http://127.0.0.1:1/x", 1 << 20, "Error downloading http://127.0.0.1:1/x"},
  };
  for (const auto& c : cases) {
    TFicheroQOR_http::Limites().maxBytes = c.max;
    TFicheroQOR f;
    TStringErr_i err;
    EXPECT_FALSE(f.Abre(TStringNomFitx(c.url.c_str()), FQ_READ | FQ_BINARY, &err)) << c.url;
    EXPECT_NE(std::string(err.c_str()).find(c.text), std::string::npos) << err.c_str();
    EXPECT_FALSE(f.Abierto());
    EXPECT_EQ(CuentaTemporales(temp.path()), 0) << c.url;
  }
}

TEST_F(HttpTest, ErrorTextHidesTheAddressPassword) {
  TFicheroQOR f;
  TStringErr_i err;
  EXPECT_FALSE(f.Abre(TStringNomFitx(Url("missing.txt", "joe:s3cret@").c_str()), FQ_READ, &err));
  EXPECT_NE(std::string(err.c_str()).find("404"), std::string::npos) << err.c_str();
  EXPECT_EQ(std::string(err.c_str()).find("s3cret"), std::string::npos) << err.c_str();
}

TEST_F(HttpTest, RefusesWritingLocalOnlyAndOtherSchemes) {
  TStringErr_i err;
  {
    TFicheroQOR f;
    EXPECT_FALSE(f.Abre(TStringNomFitx(Url("new.txt").c_str()), FQ_WRITE | FQ_BINARY, &err));
    EXPECT_NE(std::string(err.c_str()).find("cannot be written"), std::string::npos);
    EXPECT_FALSE(Exists(dir("new.txt")));
  }
  {
    TFicheroQOR f;
    EXPECT_FALSE(f.Abre(TStringNomFitx(Url("a.txt").c_str()), FQ_READ | FQ_LOCAL_ONLY, &err));
  }
  EXPECT_TRUE(TFicheroQOR_http::Smell(TStringNomFitx("http://h/x")));
  EXPECT_FALSE(TFicheroQOR_http::Smell(TStringNomFitx("https://h/x")));
  EXPECT_FALSE(TFicheroQOR_http::Smell(TStringNomFitx("HTTP://h/x")));
  // Without a local copy the back end reads nothing and is at its end.
  TFicheroQOR_http b;
  char c;
  int32_t n = 5;
  EXPECT_FALSE(b.LeeBytes(&c, 1, n));
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(b.eof());
  EXPECT_EQ(b.FileSize64(), 0);
  EXPECT_FALSE(b.Posicionate64(0));
  EXPECT_TRUE(b.Cierra(nullptr));
}

}  // namespace
