#pragma once
// The friends service as the elements of the data tree use it: the user's
// own friend record, the list of friends, received messages, and sending a
// message. Sending goes through a sender the program installs at start (the
// friends connection); without one it answers "not available". The
// connection, message store and live tracking come with the rest of the
// friends subsystem.

#include <cstdint>

#include "foundation/runtime/temps.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"
#include "model/tree/elementogps.h"

class TDibIG;
class TStringErr;

// Kinds of friends message.
enum ETypeMsgFr : int32_t {
  eMsgFrCita = 3,   // meeting proposal
  eMsgFrGasto = 5,  // shared expense
};

// A friend: its numeric id and its name (the element's name).
class TFriend : public TElementoGPS {
 public:
  int32_t id = 0;
  TFriend(int32_t id, const char* name, TElementoGPS* parent);
  ~TFriend() override;
};

// A received message.
class TFrMessage : public TElementoGPS {
 public:
  DString texto;
  int32_t id = 0;
  TTempsUTC temps;
  TDibIG* foto = nullptr;  // not owned; null until its photo is loaded
  explicit TFrMessage(TElementoGPS* parent);
  ~TFrMessage() override;
  // Starts loading the message's photo; nothing to load here.
  void StartLoadPhoto(bool) {}
};

// A message on its way out, as the sender receives it.
struct TFrMensajeSaliente {
  const TFriend* to = nullptr;
  ETypeMsgFr kind = eMsgFrCita;
  DString text;
  DString pathFoto;  // empty: no photo
  DString params;
};

// The sender installed by the program (tests install their own): true when
// the message went out, else false with err filled.
using TFriendsSender = bool (*)(void* ctx, const TFrMensajeSaliente& msg, TStringErr& err);
void Set_FriendsSender(TFriendsSender sender, void* ctx);

class TFriends : public TElementoGPS {
 public:
  TFriend myself;              // the user's own record
  VectorP<TFriend> amigos;     // owned, in the service's order

  explicit TFriends(TElementoGPS* parent);
  ~TFriends() override;

  TFriend& GetMyself() { return myself; }
  // Appends a friend owned by the service; returns it.
  TFriend& Anyade_Friend(int32_t id, const char* name);
  // Position of f in the list, or -1.
  int Busca_Friend(const TFriend& f) const { return amigos.Busca_Numero(f); }

  // Hands the message to the installed sender; "not available" without one.
  bool Friends_SendMessage(const TFriend& to, ETypeMsgFr kind, const DString& text, const char* pathFoto,
                           const DString& params, TStringErr& err);
};
