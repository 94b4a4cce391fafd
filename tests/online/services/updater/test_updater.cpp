// The update answer: what the reader takes and refuses, how the offered
// version is read, and that the answer always comes back on the main thread.

#include <gtest/gtest.h>

#include <string>

#include "foundation/runtime/postexecute_pump.h"
#include "online/services/updater/updater.h"

namespace {

bool Lee(const std::string& s, TUpdaterItem& item, DString& error) {
  return Lee_Respuesta_Updater(s.data(), s.size(), item, error);
}

TEST(RespuestaUpdater, ReadsKeyValueLinesWithLfOrCrlf) {
  TUpdaterItem item;
  DString error;
  ASSERT_TRUE(Lee("ERROR=\r\nnot_ver=8.96\n\nnot_link=https://x.org/a=b\n", item, error)) << error.c_str();
  EXPECT_STREQ(item.Get("not_ver").c_str(), "8.96");
  EXPECT_STREQ(item.Get("not_link").c_str(), "https://x.org/a=b") << "only the first '=' splits";
  EXPECT_TRUE(item.Get("ERROR").IsEmpty());
  EXPECT_TRUE(item.Get("missing").IsEmpty());
}

TEST(RespuestaUpdater, RefusesMalformedOrOversizedAnswersAndKeepsNothing) {
  const std::string muchas = [] {
    std::string s;
    for (int i = 0; i <= updater::kMaxClaves; ++i) s += "k" + std::to_string(i) + "=v\n";
    return s;
  }();
  const std::string casos[] = {
      "not_ver=1\nno equals sign\n", "=value\n", "not ver=1\n", std::string(65, 'k') + "=v\n",
      std::string("a=1\nb\0=2\n", 9), muchas, std::string(updater::kMaxRespuesta + 1, 'a'),
  };
  for (const std::string& c : casos) {
    TUpdaterItem item;
    item.Set("stale", "x");
    DString error;
    EXPECT_FALSE(Lee(c, item, error)) << c.substr(0, 40);
    EXPECT_EQ(item.Numero(), 0);
    EXPECT_FALSE(error.IsEmpty());
  }
}

TEST(RespuestaUpdater, VersionsAreReadStrictly) {
  struct Caso {
    const char* texto;
    bool ok;
    int version;
  } casos[] = {{"8.95", true, 895}, {"8.96", true, 896}, {"", true, 0},     {"10", true, 1000},
               {"8,95", false, 0},  {"-1", false, 0},    {"8.9x", false, 0}, {"1e3", false, 0},
               {" 8.95", false, 0}, {"9999999", false, 0}};
  for (const Caso& c : casos) {
    int v = -1;
    EXPECT_EQ(Lee_Version_100(c.texto, v), c.ok) << c.texto;
    if (c.ok) EXPECT_EQ(v, c.version) << c.texto;
  }
  EXPECT_FALSE(Is_Major_Version_Changed(896, 895));
  EXPECT_TRUE(Is_Major_Version_Changed(900, 895));
}

std::string recibido;
void AlTerminar(TParamsFuncEvent& p) { recibido = static_cast<TUpdaterItem*>(p.arg)->Get("ERROR").c_str(); }

TEST(RespuestaUpdater, WithoutANetworkSideTheCheckAnswersNotAvailableOnTheMainThread) {
  TPostExecutePump pump;
  recibido = "<none>";
  TUpdater::SetComprobador(nullptr);
  TUpdater::AskUpdateTervData(TFuncEvent(&AlTerminar));
  EXPECT_EQ(recibido, "<none>") << "never answered inside the call";
  pump.Pump();
  EXPECT_EQ(recibido, "The update check is not available on this system");
}

TEST(RespuestaUpdater, AnAnswerForAnOwnerThatWentAwayIsDropped) {
  TPostExecutePump pump;
  recibido = "<none>";
  int owner = 0;
  TFuncEvent done(&AlTerminar, &owner);
  TUpdater::AskUpdateTervData(done);
  TUpdater::Cancela(&owner);
  pump.Pump();
  EXPECT_EQ(recibido, "<none>");
}

}  // namespace
