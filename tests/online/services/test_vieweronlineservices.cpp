// The account commands of the online-services viewer, and the account row
// of the options window answered through the main controller.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "controller/core/visor.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/settings/datamap.h"
#include "model/commands/comandas/comando.h"
#include "model/config/config.h"
#include "model/config/opciones/campoconfigraro.h"
#include "model/tree/valcampo.h"
#include "online/services/vieweronlineservices.h"
#include "platform/folders.h"

namespace {

class VisorCuentas : public TVisor_Vornalis {
 public:
  void OnEventoGPS(long long, long long) override {}
};

class CuentasOnline : public ::testing::Test {
 protected:
  void SetUp() override {
    std::remove((platform::DataFolder() + "/gps.ini").c_str());
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
    Config->Init();
    visor_ = std::make_unique<VisorCuentas>();
    visor_->Viewers().Anyade_Viewer(new TViewerOnlineServices);
  }
  void TearDown() override {
    visor_.reset();
    Config = nullptr;
    config_.reset();
  }
  static std::string Ini() {
    Config->Flush();
    std::ifstream f(platform::DataFolder() + "/gps.ini", std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  bool Comanda(int numero, int service, TDataMap& answer) {
    TDataMap data;
    data.AddInt("credentialsService", service);
    TCommandVornalisadv c(static_cast<TComandasVornalis>(numero), data, nullptr, nullptr, nullptr);
    const bool handled = visor_->Ejecuta_Comanda(c);
    answer = *c.dataResultado;
    return handled;
  }
  std::unique_ptr<TConfig> config_;
  std::unique_ptr<VisorCuentas> visor_;
};

TEST_F(CuentasOnline, LoggedInFromStoredCredentialsAndLoggedOutForgetsThem) {
  Config->SuuntoClientUsername = "walker";
  Config->SuuntoClientPassword = "s3cret-pass";
  TDataMap a;
  ASSERT_TRUE(Comanda(6203, ecsSuunto, a));
  bool in = false;
  EXPECT_TRUE(a.GetBool("isLoggedIn", in) && in);
  ASSERT_TRUE(Comanda(6205, ecsSuunto, a));
  EXPECT_EQ(a.GetStringDef("loginValue", "<none>"), "walker");
  // The password stays enciphered in the file.
  EXPECT_EQ(Ini().find("s3cret-pass"), std::string::npos);

  ASSERT_TRUE(Comanda(6201, ecsSuunto, a));
  EXPECT_FALSE(TViewerOnlineServices::ServiceIsLoggedIn(ecsSuunto));
  EXPECT_STREQ(Config->SuuntoClientPassword.c_str(), "");
  ASSERT_TRUE(Comanda(6203, ecsSuunto, a));
  EXPECT_TRUE(a.GetBool("isLoggedIn", in) && !in);
}

TEST_F(CuentasOnline, LoginWithoutStoredAccountIsNotAvailable) {
  TDataMap a;
  ASSERT_TRUE(Comanda(6200, ecsOS, a));
  bool ok = true;
  EXPECT_TRUE(a.GetBool("loggedIn", ok));
  EXPECT_FALSE(ok);
  EXPECT_EQ(a.GetStringDef("strError", ""), "not available on this system");
  // Commands that are not the accounts' go on to others.
  TDataMap none;
  EXPECT_FALSE(Comanda(4999, ecsOS, none));
}

TEST_F(CuentasOnline, WebAccountLogoutClearsItsSessionAndFacebookIdentity) {
  Config->MyKeltraUser = "ana";
  Config->MyKeltraName = "Ana";
  Config->MyKeltraPass = "pw";
  Config->MyKeltraToken = "tok";
  Config->MyKeltraIsFaceBookLogin = true;
  TDataMap a;
  ASSERT_TRUE(Comanda(6201, ecsMyKeltra, a));
  EXPECT_STREQ(Config->MyKeltraPass.c_str(), "");
  EXPECT_STREQ(Config->MyKeltraToken.c_str(), "");
  EXPECT_STREQ(Config->MyKeltraUser.c_str(), "");
  EXPECT_FALSE(static_cast<bool>(Config->MyKeltraIsFaceBookLogin));
}

TEST_F(CuentasOnline, AccountRowOfTheOptionsAsksThroughTheController) {
  while (IdiomaDefGPS.secMenu.Numero() <= 980) IdiomaDefGPS.secMenu.Anyade_Linea("", "");
  IdiomaDefGPS.secMenu.Modifica_Linea(980, "Log in");
  Config->MyKeltraUser = "ana";
  Config->MyKeltraPass = "pw";
  DString command;
  TCampoConfigRaro row(112, ecsMyKeltra, "Account", 0, command, std::string(), visor_.get());
  TValCampo v;
  ASSERT_TRUE(row.Retorna_Val_Campo_Global0(v, false));
  EXPECT_STREQ(v.text.c_str(), "ana");  // the login, never the password
  EXPECT_TRUE(row.EsDeletable());
  EXPECT_FALSE(row.EsAnyadible());
  v.text = "";
  DString error;
  EXPECT_TRUE(row.Modifica_Campo_Global(v, error));
  EXPECT_STREQ(Config->MyKeltraPass.c_str(), "");
  ASSERT_TRUE(row.Retorna_Val_Campo_Global0(v, false));
  EXPECT_STREQ(v.text.c_str(), "Log in");
  EXPECT_TRUE(row.EsAnyadible());
}

}  // namespace
