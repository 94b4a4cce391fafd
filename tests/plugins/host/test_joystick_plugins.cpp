// The plug-in host's joystick: which loaded plug-in's export is bound and
// chosen, the setting that gates it, and the error text coming back.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "foundation/system/joystick/joystick.h"
#include "foundation/system/joystick/joystickplugin.h"
#include "foundation/text/stringerr.h"
#include "model/config/config.h"
#include "plugins/host/listamapas.h"
#include "plugins/host/stringplugin.h"

namespace joystick_plugins {

// Which export answered, and what each was handed.
std::string answeredBy;
int lastRequest = 0;

template <int N>
bool Export(TJoystickPlugIn* record, TStringPlugIn* error) {
  answeredBy = "plug-in " + std::to_string(N);
  lastRequest = record->GetRequest();
  if (N == 3) {
    error->set(*error, "stick unplugged");
    return false;
  }
  record->SetNumAxes(2 + N);
  record->SetNumButtons(N);
  return true;
}

// A loaded library: its exports by name.
using Library = std::map<std::string, void*>;

void* Busca(void* library, const char* name) {
  const Library& l = *static_cast<Library*>(library);
  const auto it = l.find(name);
  return it == l.end() ? nullptr : it->second;
}

template <int N>
void* Fn() {
  return reinterpret_cast<void*>(&Export<N>);
}

class JoystickPlugInsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
    Config->usar_Joystick = true;
    answeredBy.clear();
    lastRequest = 0;
  }
  void TearDown() override {
    TListaMapasPlugIn::DescargaPlugInsJoystick();
    QuitaJoystickPlugIns();
    Config = nullptr;
  }
  static void Load(Library& l) { TListaMapasPlugIn::AnyadePlugInJoystick(&Busca, &l); }
  // One request; the error text, or "<ok>" on success.
  static std::string Ask(int request) {
    TJoystickPlugIn r;
    r.SetRequest(request);
    TStringErr_i err;
    err = "stale";
    return TListaMapasPlugIn::GetJoystickState(r, err) ? "<ok>" : err.c_str();
  }

  std::unique_ptr<TConfig> config_;
};

TEST_F(JoystickPlugInsTest, NothingLoadedOrNothingOpenedFindsNoPlugIn) {
  EXPECT_EQ(Ask(1), "No Joystick PlugIn found");
  Library a{{"VornaPlugIn_GetJoystickState", Fn<1>()}};
  Load(a);
  EXPECT_EQ(Ask(2), "No Joystick PlugIn found") << "a read before any open chooses nothing";
  EXPECT_EQ(answeredBy, "");
  EXPECT_EQ(Ask(1), "<ok>");
  EXPECT_EQ(Ask(2), "<ok>");
  EXPECT_EQ(lastRequest, 2);
}

TEST_F(JoystickPlugInsTest, LastLoadedExportIsChosenAndKept) {
  Library none{{"VornaPlugIn_Init", Fn<9>()}};
  // The underscored name wins over the plain one in one library.
  Library first{{"_VornaPlugIn_GetJoystickState", Fn<1>()}, {"VornaPlugIn_GetJoystickState", Fn<9>()}};
  Library second{{"VornaPlugIn_GetJoystickState", Fn<2>()}};
  Library later{{"VornaPlugIn_GetJoystickState", Fn<4>()}};
  Load(first);
  Load(second);
  Load(none);
  EXPECT_EQ(Ask(1), "<ok>");
  EXPECT_EQ(answeredBy, "plug-in 2");
  Load(later);
  EXPECT_EQ(Ask(1), "<ok>");
  EXPECT_EQ(answeredBy, "plug-in 2");

  TListaMapasPlugIn::DescargaPlugInsJoystick();
  Load(first);
  EXPECT_EQ(Ask(1), "<ok>");
  EXPECT_EQ(answeredBy, "plug-in 1");
}

TEST_F(JoystickPlugInsTest, SettingOffAnswersNothingAndBindsNothing) {
  Library a{{"VornaPlugIn_GetJoystickState", Fn<1>()}};
  Load(a);
  Config->usar_Joystick = false;
  EXPECT_EQ(Ask(1), "stale");
  EXPECT_EQ(answeredBy, "");

  // Loaded while off: the export stays unbound once the setting is on.
  TListaMapasPlugIn::DescargaPlugInsJoystick();
  Load(a);
  Config->usar_Joystick = true;
  EXPECT_EQ(Ask(1), "No Joystick PlugIn found");
}

TEST_F(JoystickPlugInsTest, ErrorTextComesBackInEveryCase) {
  Library failing{{"VornaPlugIn_GetJoystickState", Fn<3>()}};
  Load(failing);
  EXPECT_EQ(Ask(1), "stick unplugged");
  TListaMapasPlugIn::DescargaPlugInsJoystick();
  Library fine{{"VornaPlugIn_GetJoystickState", Fn<1>()}};
  Load(fine);
  TJoystickPlugIn r;
  r.SetRequest(1);
  TStringErr_i err;
  err = "stale";
  EXPECT_TRUE(TListaMapasPlugIn::GetJoystickState(r, err));
  EXPECT_STREQ(err.c_str(), "");
}

TEST_F(JoystickPlugInsTest, InstalledHookGivesTheJoystickThePlugIn) {
  Library a{{"VornaPlugIn_GetJoystickState", Fn<4>()}};
  Load(a);
  TJoystickVorna joystick;
  InstalaJoystickPlugIns();
  ASSERT_TRUE(joystick.Init());
  EXPECT_TRUE(joystick.viaPlugIn);
  EXPECT_EQ(joystick.numAxes, 6);
  EXPECT_EQ(joystick.numButtons, 4);
}

}  // namespace joystick_plugins
