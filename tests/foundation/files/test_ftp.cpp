// The FTP back end and session against a server on 127.0.0.1.
#include "files_test_util.h"
#include "foundation/files/fichero_qor_ftp.h"
#include "loopback_servers.h"

namespace {

std::string Texto(const std::string& path) {
  Bytes b = ReadFile(path);
  return std::string(b.begin(), b.end());
}

class FtpTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::unique_ptr<LoopbackServer> server;
  TQORSesionFTP session;

  void SetUp() override {
    mkdir(dir("maps").c_str(), 0700);
    WriteFile(dir("maps/a.txt"), B("alpha\nbeta\n"));
    server = std::make_unique<LoopbackServer>(kFtpScript, std::vector<std::string>{dir.path(), "navi", "pw-123"});
    ASSERT_TRUE(server->ok());
    TStringErr_i err;
    std::string host = "127.0.0.1:" + std::to_string(server->port());
    ASSERT_TRUE(session.Conecta(host.c_str(), "navi", "pw-123", err)) << err.c_str();
    session.idleSeconds = 10;
    TFicheroQOR_FTP::Registra();
    Push_QORSesionFTP(&session);
  }
  void TearDown() override {
    Cancel_QORSesionFTP(nullptr);
    TFicheroQOR::QuitaBackEnd("ftp");
  }
};

TEST_F(FtpTest, ReadsAFileOfAFolder) {
  TFicheroQOR f;
  TStringErr_i err;
  ASSERT_TRUE(f.Abre(TStringNomFitx("FTP1:maps\\a.txt"), FQ_READ | FQ_TEXT, &err)) << err.c_str();
  EXPECT_EQ(f.FileSize64(), 11);
  DString line;
  ASSERT_TRUE(f.get_linea_CR(line));
  EXPECT_STREQ(line.c_str(), "alpha");
  EXPECT_TRUE(f.CierraEx(true, &err));
  // A second open of the same relative folder works from the new folder too.
  DString pwd;
  ASSERT_TRUE(session.Pwd(pwd));
  EXPECT_STREQ(pwd.c_str(), "/maps");
}

TEST_F(FtpTest, WritesAreUploadedOnCloseIntoTheFolderOfTheOpen) {
  TFicheroQOR w;
  TStringErr_i err;
  ASSERT_TRUE(w.Abre(TStringNomFitx("FTP1:\\log.txt"), FQ_WRITE | FQ_BINARY, &err)) << err.c_str();
  w.GuardaBytes("hello", 5);
  // Another transfer moves the session's folder meanwhile.
  {
    TFicheroQOR r;
    ASSERT_TRUE(r.Abre(TStringNomFitx("FTP1:/maps/a.txt"), FQ_READ | FQ_BINARY, &err)) << err.c_str();
  }
  EXPECT_FALSE(Exists(dir("log.txt")));
  ASSERT_TRUE(w.CierraEx(true, &err)) << err.c_str();
  EXPECT_EQ(Texto(dir("log.txt")), "hello");
  EXPECT_FALSE(Exists(dir("maps/log.txt")));
}

TEST_F(FtpTest, RefusedPathsAndMissingFiles) {
  struct Case {
    const char* path;
    bool session;
    const char* text;
  } cases[] = {
      {"FTP1:a.txt", true, "Error, TFicheroQOR_FTP::Abre, err2"},
      {"FTP1:maps\\", true, "Error, TFicheroQOR_FTP::Abre, err2"},
      {"FTP1:maps\\a.txt", false, "Error, TFicheroQOR_FTP::Abre, err1"},
      {"FTP1:nofolder\\a.txt", true, "Error in FTP ChangeDir"},
      {"FTP1:maps\\none.txt", true, "Error in FTP download of none.txt"},
  };
  for (const auto& c : cases) {
    if (c.session) Push_QORSesionFTP(&session);
    else Cancel_QORSesionFTP(&session);
    TFicheroQOR f;
    TStringErr_i err;
    EXPECT_FALSE(f.Abre(TStringNomFitx(c.path), FQ_READ | FQ_BINARY, &err)) << c.path;
    EXPECT_EQ(std::string(err.c_str()).rfind(c.text, 0), 0u) << c.path << ": " << err.c_str();
  }
  TStringNomFitx rest;
  Push_QORSesionFTP(&session);
  EXPECT_EQ(TFicheroQOR_FTP::SmellFTPPath_QOR(TStringNomFitx("ftp1:x/y"), rest), nullptr);
  EXPECT_EQ(TFicheroQOR_FTP::SmellFTPPath_QOR(TStringNomFitx("FTP1:x/y"), rest), &session);
  EXPECT_STREQ(rest.c_str(), "x/y");
}

TEST_F(FtpTest, BadLoginNamesNoPassword) {
  TQORSesionFTP other;
  TStringErr_i err;
  std::string host = "127.0.0.1:" + std::to_string(server->port());
  EXPECT_FALSE(other.Conecta(host.c_str(), "navi", "wrong-secret", err));
  EXPECT_NE(std::string(err.c_str()).find("login"), std::string::npos) << err.c_str();
  EXPECT_EQ(std::string(err.c_str()).find("wrong-secret"), std::string::npos);
  EXPECT_FALSE(other.IsConnected());
  // A name with a line break would smuggle a command in.
  TStringErr_i e2;
  EXPECT_FALSE(session.ChangeDir("maps\r\nDELE a.txt", e2, true));
  EXPECT_TRUE(Exists(dir("maps/a.txt")));
}

}  // namespace
