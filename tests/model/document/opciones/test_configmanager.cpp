// Which entries of the options description and of command-list files apply
// here: the platform mask first, then the edition bits of "prodvers".
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "foundation/text/markup/xmlgestor.h"
#include "foundation/text/markup/xmlitem.h"
#include "foundation/text/stringerr.h"
#include "model/config/config.h"
#include "model/document/opciones/configmanager.h"
#include "platform/folders.h"

namespace {

class VerificaPlataform : public ::testing::Test {
 protected:
  void SetUp() override {
    std::remove((platform::DataFolder() + "/gps.ini").c_str());
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
    config_->Init();
  }
  void TearDown() override {
    Config = nullptr;
    config_.reset();
  }
  std::unique_ptr<TConfig> config_;
};

TEST_F(VerificaPlataform, PlatformMaskThenEditionBits) {
  struct Caso {
    int platform, prodvers, edition;
    bool applies;
  } const casos[] = {
      {0, 0, 1, true},     // nothing said: everywhere
      {1, 0, 1, true},     // this platform named
      {3, 0, 1, true},     // several platforms, this one among them
      {2, 0, 1, false},    // another platform only
      {2, 4, 0, false},    // the platform test comes before the edition bits
      {0, 4, 1, true},     // bit 4: applies
      {0, 4, 4, true},
      {0, 2, 1, false},    // neither bit 4 nor bit 8
      {0, 8, 0, true},     // bit 8: only the Syla edition
      {0, 8, 1, false},
      {0, 8, 4, false},
      {0, 12, 1, false},   // bit 8 wins over bit 4
      {0, 12, 0, true},
      {-1, 4, 1, true},    // every bit set includes this platform
  };
  for (const Caso& c : casos) {
    config_->ProgrammType = c.edition;
    EXPECT_EQ(TConfigManagerMain::VerificaPlataform(c.platform, c.prodvers), c.applies)
        << "platform " << c.platform << " prodvers " << c.prodvers << " edition " << c.edition;
  }
}

TEST_F(VerificaPlataform, ReadsTheAttributesOfAnEntry) {
  config_->ProgrammType = 1;
  struct Caso {
    const char* xml;
    bool applies;
  } const casos[] = {
      {"<Item command=\"5\"/>", true},                          // absent: 0 and 0
      {"<Item command=\"5\" platform=\"\" prodvers=\"\"/>", true},  // empty: 0
      {"<Item command=\"5\" platform=\"2\"/>", false},
      {"<Item command=\"5\" prodvers=\"8\"/>", false},
      {"<Item command=\"5\" platform=\"1\" prodvers=\"4\"/>", true},
      {"<Item command=\"5\" prodvers=\"x\"/>", true},  // not a number: 0
  };
  for (const Caso& c : casos) {
    TItemXML item;
    TGestorXML xml;
    TStringErr_i err;
    ASSERT_TRUE(xml.Lee_Str(DString(c.xml), item, err, nullptr)) << c.xml;
    EXPECT_EQ(TConfigManagerMain::VerificaPlataform(item, nullptr), c.applies) << c.xml;
  }
  // Without settings the default edition (Terv) answers.
  Config = nullptr;
  EXPECT_FALSE(TConfigManagerMain::VerificaPlataform(0, 8));
  EXPECT_TRUE(TConfigManagerMain::VerificaPlataform(0, 4));
}

}  // namespace
