// Downloads into a file against a server on 127.0.0.1: the file is replaced
// only by a complete answer, the server's content type and proposed name
// come back, and the extension a content type may give is one of a fixed
// list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "foundation/files/nom_fitx.h"
#include "foundation/text/stringerr.h"
#include "online/network/internetqor.h"
#include "tests/online/network/net_test_support.h"
#include "tests/temp_folder.h"

namespace {

class Descarga : public ::testing::Test {
 protected:
  TempFolder dir;
  WebServer server;

  void SetUp() override { ASSERT_TRUE(server.ok()); }
  std::string Url(const std::string& path) const { return server.Url(path); }
  // Only the file itself: no temporary of the download left beside it.
  int Ficheros() const {
    int n = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
      if (e.is_regular_file()) ++n;
    return n;
  }
};

TEST_F(Descarga, CompleteAnswerReplacesTheFileAndTellsTypeAndName) {
  const TStringNomFitx file((dir / "sub/out.jpg").c_str());  // "sub" is made
  TInternetQOR client("", "", nullptr);
  TStringErr_i err;
  DString name, type, headers;
  ASSERT_TRUE(client.DescargaHTTP_QOR_File(Url("/pic/x.png?type=image/png").c_str(), file, err, nullptr, &name,
                                           &type, false, &headers))
      << err.c_str();
  EXPECT_EQ(dir.Read("sub/out.jpg"), "PICTURE");
  EXPECT_STREQ(type.c_str(), "image/png");
  EXPECT_STREQ(name.c_str(), "x.png");
  EXPECT_NE(std::string(headers.c_str()).find("HTTP/1.1 200"), std::string::npos) << headers.c_str();
  EXPECT_STREQ(TInternetQOR::ExtensionDeContentType(type.c_str(), file.extension()).c_str(), "png");
  EXPECT_EQ(Ficheros(), 1);
}

TEST_F(Descarga, FailedAnswersLeaveTheFileAsItWas) {
  const std::string target = dir / "keep.bin";
  std::ofstream(target) << "OLD";
  struct Case {
    const char* path;
    const char* text;
  } cases[] = {
      {"/cut", "Error downloading"},  // connection closed halfway
      {"/missing", "HTTP status 404"},
  };
  for (const Case& c : cases) {
    TInternetQOR client("", "", nullptr);
    TStringErr_i err;
    EXPECT_FALSE(client.DescargaHTTP_QOR_File(Url(c.path).c_str(), TStringNomFitx(target.c_str()), err, nullptr))
        << c.path;
    EXPECT_NE(std::string(err.c_str()).find(c.text), std::string::npos) << err.c_str();
    EXPECT_EQ(dir.Read("keep.bin"), "OLD") << c.path;
    EXPECT_EQ(Ficheros(), 1) << c.path;
  }

  // Two missing folder levels: only one is made, so the file cannot be opened.
  TInternetQOR client("", "", nullptr);
  TStringErr_i err;
  const std::string deep = dir / "a/b/c.bin";
  EXPECT_FALSE(client.DescargaHTTP_QOR_File(Url("/pic/c.bin?type=x/y").c_str(), TStringNomFitx(deep.c_str()), err,
                                            nullptr));
  EXPECT_EQ(std::string(err.c_str()), "Error opening the local file for HTTP download:  \"" + deep + "\"");
}

TEST_F(Descarga, SendsTheUserAgentOrTheGivenHeaderLineAndEncodesBlanks) {
  const TStringNomFitx file((dir / "echo.txt").c_str());
  struct Case {
    bool resume;
    const char* line;
    const char* answer;
  } cases[] = {
      {false, nullptr, "/echo/a%20b|Vornalis|None"},
      {false, "X-Extra: 7", "/echo/a%20b|None|7"},
      {true, "X-Extra: 7", "/echo/a%20b|Vornalis|None"},  // resume mode drops the line
  };
  for (const Case& c : cases) {
    TInternetQOR client("", "", nullptr);
    client.Set_Resume_Download(c.resume);
    TStringErr_i err;
    const DString line(c.line ? c.line : "");
    ASSERT_TRUE(client.DescargaHTTP_QOR_File(Url("/echo/a b").c_str(), file, err, nullptr, nullptr, nullptr, false,
                                             nullptr, -1, c.line ? &line : nullptr))
        << err.c_str();
    EXPECT_EQ(dir.Read("echo.txt"), c.answer);
  }
}

TEST(ExtensionDeContentType, OnlyKnownPictureTypesReplaceTheAddressExtension) {
  struct Case {
    const char* type;
    const char* result;
  } cases[] = {
      {"image/png", "png"},
      {"IMAGE/GIF; charset=binary", "gif"},
      {" image/jpeg ", "jpeg"},
      {"image/svg+xml", "svg"},
      {"image/webp", "webp"},
      {"image/tiff", "tiff"},
      {"image/x-icon", "jpg"},
      {"image/../../etc/passwd", "jpg"},
      {"image/png/../x", "jpg"},
      {"text/html", "jpg"},
      {"", "jpg"},
      {nullptr, "jpg"},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(TInternetQOR::ExtensionDeContentType(c.type, "jpg").c_str(), c.result) << (c.type ? c.type : "null");
}

}  // namespace

// A server nobody listens on is told apart from a failed transfer, in the
// language's words once the language file has set them.
TEST(SinServidor, IsToldInTheLanguagesWords) {
  TempFolder dir;
  // A loopback port that was free a moment ago: nobody listens on it.
  int port = 0;
  {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n), 0);
    port = ntohs(a.sin_port);
    ::close(s);
  }
  const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/x";
  const TStringNomFitx file((dir / "x.bin").c_str());
  const DString noConnection(TInternetQOR::MsgSinConexion()), failed(TInternetQOR::MsgDescargaFallida());
  struct Case {
    const char* text1;
    const char* expected;
  } cases[] = {{nullptr, "Cannot connect to the server: "}, {"Sin servidor", "Sin servidor: "}, {"", "Sin servidor: "}};
  for (const Case& c : cases) {
    if (c.text1) TInternetQOR::SetIdiomaMsgs(c.text1, nullptr);
    TInternetQOR client("", "", nullptr);
    TStringErr_i err;
    EXPECT_FALSE(client.DescargaHTTP_QOR_File(url.c_str(), file, err, nullptr));
    EXPECT_EQ(err.type, TStringErr::eNoInternet);
    EXPECT_EQ(std::string(err.c_str()).rfind(c.expected, 0), 0u) << err.c_str();
  }
  TInternetQOR::SetIdiomaMsgs(noConnection.c_str(), failed.c_str());
  EXPECT_STREQ(TInternetQOR::MsgDescargaFallida().c_str(), "The download failed");
}
