// The viewer controller passes each request to its viewers in turn.
#include <gtest/gtest.h>

#include <string>

#include "model/commands/comandas/comando.h"
#include "model/commands/viewers/viewer.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/valcampo.h"

namespace {

class ViewerAnota : public TViewer {
 public:
  ViewerAnota(std::string& log, char name, int command) : log_(log), name_(name), command_(command) {}
  bool Ejecuta_Comanda(TCommandVornalisadv& c) override {
    log_ += name_;
    return c.comanda == command_;
  }
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo&) override {
    log_ += name_;
    if (f != command_) return false;
    v.text = std::string(1, name_).c_str();
    return true;
  }

 private:
  std::string& log_;
  char name_;
  int command_;
};

TEST(ViewerController, RequestsGoInOrderUntilOneAnswers) {
  std::string log;
  TViewerController c;
  c.Anyade_Viewer(new ViewerAnota(log, 'a', 6203));
  c.Anyade_Viewer(new ViewerAnota(log, 'b', 711));
  TCommandVornalisadv command(static_cast<TComandasVornalis>(6203), "");
  EXPECT_TRUE(c.Ejecuta_Comanda(command));
  EXPECT_EQ(log, "a");
  command.comanda = static_cast<TComandasVornalis>(711);
  EXPECT_TRUE(c.Ejecuta_Comanda(command));
  EXPECT_EQ(log, "aab");
  command.comanda = static_cast<TComandasVornalis>(1);
  EXPECT_FALSE(c.Ejecuta_Comanda(command));
  TValCampo v;
  TParamsRetValCampo p;
  EXPECT_TRUE(c.Retorna_Val_Campo_Global2(711, v, p));
  EXPECT_STREQ(v.text.c_str(), "b");
  EXPECT_FALSE(c.Verifica_Objeto(nullptr, 0));
  // No viewers: nothing is handled.
  TViewerController empty;
  EXPECT_FALSE(empty.Ejecuta_Comanda(command));
}

}  // namespace
