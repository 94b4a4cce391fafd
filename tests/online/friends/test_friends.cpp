// Sending a friends message goes through the installed sender only.
#include <gtest/gtest.h>

#include <string>

#include "foundation/text/stringerr.h"
#include "online/friends/friends.h"

namespace {

struct Enviados {
  int n = 0;
  const TFriend* to = nullptr;
  std::string text, foto, params;
  ETypeMsgFr kind = eMsgFrCita;
};

bool Sender(void* ctx, const TFrMensajeSaliente& m, TStringErr&) {
  auto* e = static_cast<Enviados*>(ctx);
  e->n++;
  e->to = m.to;
  e->kind = m.kind;
  e->text = m.text.c_str();
  e->foto = m.pathFoto.c_str();
  e->params = m.params.c_str();
  return true;
}

TEST(Friends, SendGoesToTheInstalledSenderOrIsNotAvailable) {
  TFriends s(nullptr);
  TFriend& ana = s.Anyade_Friend(345, "Ana");
  EXPECT_EQ(ana.GetPadre(), &s);
  EXPECT_EQ(s.Busca_Friend(ana), 0);
  EXPECT_EQ(s.Busca_Friend(s.myself), -1);

  TStringErr err;
  EXPECT_FALSE(s.Friends_SendMessage(ana, eMsgFrGasto, "Taxi", nullptr, "val:1.00", err));
  EXPECT_STREQ(err.c_str(), "not available");

  Enviados e;
  Set_FriendsSender(&Sender, &e);
  EXPECT_TRUE(s.Friends_SendMessage(ana, eMsgFrGasto, "Taxi", "/tmp/p.jpg", "val:1.00", err));
  Set_FriendsSender(nullptr, nullptr);
  EXPECT_EQ(e.n, 1);
  EXPECT_EQ(e.to, &ana);
  EXPECT_EQ(e.kind, eMsgFrGasto);
  EXPECT_EQ(e.text, "Taxi");
  EXPECT_EQ(e.foto, "/tmp/p.jpg");
  EXPECT_EQ(e.params, "val:1.00");
}

}  // namespace
