#include "online/friends/friends.h"

#include "foundation/text/stringerr.h"

namespace {
TFriendsSender g_sender = nullptr;
void* g_senderCtx = nullptr;
}  // namespace

void Set_FriendsSender(TFriendsSender sender, void* ctx) {
  g_sender = sender;
  g_senderCtx = ctx;
}

TFriend::TFriend(int32_t friendId, const char* name, TElementoGPS* parent) : TElementoGPS(togFriend, parent), id(friendId) {
  nom = name;
}

TFriend::~TFriend() = default;

TFrMessage::TFrMessage(TElementoGPS* parent) : TElementoGPS(togFrMessage, parent) {}

TFrMessage::~TFrMessage() = default;

TFriends::TFriends(TElementoGPS* parent) : TElementoGPS(togFriends, parent), myself(0, "", this), amigos(5, 5, true) {}

TFriends::~TFriends() { amigos.Vacia(); }

TFriend& TFriends::Anyade_Friend(int32_t id, const char* name) {
  TFriend* f = new TFriend(id, name, this);
  amigos.Anyade(f);
  return *f;
}

bool TFriends::Friends_SendMessage(const TFriend& to, ETypeMsgFr kind, const DString& text, const char* pathFoto,
                                   const DString& params, TStringErr& err) {
  if (g_sender == nullptr) {
    err = "not available";
    return false;
  }
  TFrMensajeSaliente m;
  m.to = &to;
  m.kind = kind;
  m.text = text;
  if (pathFoto != nullptr) m.pathFoto = pathFoto;
  m.params = params;
  return g_sender(g_senderCtx, m, err);
}
