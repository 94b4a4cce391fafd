// Mail through xdg-email: the argument vector, the call as the mail client
// sees it, and the failures told apart.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "online/network/email/email.h"

namespace test_email {

using Args = std::vector<std::string>;

TEST(Email, ArgumentVectorHoldsEachFieldAsOneArgument) {
  struct Caso {
    const char *addr, *addr2, *subject, *body, *attach;
    Args esperado;
  } casos[] = {
      {nullptr, nullptr, "Vornalis Files", "", "/d/my track.trk",
       {"xdg-email", "--subject", "Vornalis Files", "--attach", "/d/my track.trk"}},
      {"a@b.c", "c@d.e", "S; rm -rf ~", "line1\nline2", nullptr,
       {"xdg-email", "--cc", "c@d.e", "--subject", "S; rm -rf ~", "--body", "line1\nline2", "a@b.c"}},
      {"", "", "", "", "", {"xdg-email"}},
  };
  for (const Caso& c : casos) {
    Args argv;
    DString err;
    EXPECT_TRUE(Argumentos_Email("Name", c.addr, c.addr2, c.subject, c.body, c.attach, argv, err));
    EXPECT_EQ(argv, c.esperado);
  }
  // An address that xdg-email would read as an option is refused.
  Args argv;
  DString err;
  EXPECT_FALSE(Argumentos_Email(nullptr, "--utf8", nullptr, "s", nullptr, nullptr, argv, err));
  EXPECT_FALSE(Argumentos_Email(nullptr, "a@b.c", "-x", "s", nullptr, nullptr, argv, err));
}

class EmailCall : public ::testing::Test {
 protected:
  void SetUp() override {
    char plantilla[] = "/tmp/vornalis-emailXXXXXX";
    ASSERT_NE(mkdtemp(plantilla), nullptr);
    dir = plantilla;
    oldPath = getenv("PATH") ? getenv("PATH") : "";
    adjunto = dir + "/a file.trk";
    std::ofstream(adjunto) << "x";
  }
  void TearDown() override {
    setenv("PATH", oldPath.c_str(), 1);
    std::system(("rm -rf '" + dir + "'").c_str());
  }
  // A stand-in xdg-email, alone on PATH, that records its arguments and
  // ends with code.
  void FalsoXdgEmail(int code) {
    std::ofstream s(dir + "/xdg-email");
    s << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << dir << "/args'\nexit " << code << "\n";
    s.close();
    chmod((dir + "/xdg-email").c_str(), 0700);
    setenv("PATH", (dir + ":/usr/bin:/bin").c_str(), 1);
  }
  Args Leidos() {
    std::ifstream in(dir + "/args");
    Args out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }
  std::string dir, oldPath, adjunto;
};

TEST_F(EmailCall, TheMailClientGetsTheFields) {
  FalsoXdgEmail(0);
  DString err;
  EXPECT_TRUE(Envia_Email_QOR(nullptr, "a@b.c", nullptr, "Vornalis Files", "", adjunto.c_str(), err, true));
  EXPECT_EQ(Leidos(), (Args{"--subject", "Vornalis Files", "--attach", adjunto, "a@b.c"}));
}

TEST_F(EmailCall, FailuresAreToldApart) {
  DString err;
  // No xdg-email at all.
  setenv("PATH", dir.c_str(), 1);
  EXPECT_FALSE(Envia_Email_QOR(nullptr, nullptr, nullptr, "s", "", adjunto.c_str(), err, true));
  EXPECT_NE(std::string(err.c_str()).find("xdg-email is not installed"), std::string::npos) << err.c_str();
  // xdg-email fails.
  FalsoXdgEmail(3);
  EXPECT_FALSE(Envia_Email_QOR(nullptr, nullptr, nullptr, "s", "", adjunto.c_str(), err, true));
  EXPECT_EQ(std::string(err.c_str()), "Error in MAPISendMail MAPI_E_FAILURE: xdg-email ended with code 3");
  // The attachment is missing: the client is not started.
  std::remove((dir + "/args").c_str());
  EXPECT_FALSE(Envia_Email_QOR(nullptr, nullptr, nullptr, "s", "", (dir + "/gone").c_str(), err, true));
  EXPECT_EQ(std::string(err.c_str()), "Error in MAPISendMail MAPI_E_ATTACHMENT_NOT_FOUND");
  EXPECT_TRUE(Leidos().empty());
}

}  // namespace test_email
