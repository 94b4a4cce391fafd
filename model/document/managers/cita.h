#pragma once
// TManagerCita: the form behind two kinds of friends message, a meeting
// proposal (place, time and text for chosen friends) and a shared expense
// (amount, payer, split, category and text). The properties dialog edits
// its fields; on confirmation the controller asks CodificaTx for the
// message text and sends it through the friends service. One global
// instance, kept for the program's life; each message starts with Reset.

#include <cstdint>

#include "foundation/maths/geopoints.h"
#include "foundation/runtime/temps.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"
#include "model/tree/singleton.h"
#include "online/friends/friends.h"

// The meeting place. It stands in for the address-index geocode until that
// lands: a position in degrees (datum 0) once set, and its address text.
struct TLugarCita {
  TPuntoGrados pos;
  bool conPosicion = false;
  DString texto;  // one line of address text; empty: none
};

class TManagerCita : public TElementoGPS_Singleton {
 public:
  // Fields of the expense form.
  static constexpr TEnumCampo kCampoImporte = 3260;
  static constexpr TEnumCampo kCampoPagador = 3261;
  static constexpr TEnumCampo kCampoFoto = 3263;
  static constexpr TEnumCampo kCampoCategoria = 3264;
  static constexpr TEnumCampo kCampoReparto = 3275;
  static constexpr int kCmdFoto = 3234;

  VectorP<TFriend> friends;  // not owned; the user's own record first
  int32_t tipo = 0;          // ETypeMsgFr: 3 meeting, 5 expense
  TFriends* servicio = nullptr;
  TLugarCita lugar;          // kept from one message to the next
  TTempsUTC cuando;
  DString comentario;
  float importe = 0.0f;
  int32_t idMsgRespuesta = 0;  // 0: answers no message
  int32_t pagador = 0;         // index in friends
  int32_t tipoReparto = 0;     // 0 equal, 1 unequal, 2 loan

  TManagerCita();
  ~TManagerCita() override;

  static TManagerCita* GetGlobalManagerCita();

  // Starts a new message for friend (null: none) of the service, answering
  // message when given.
  void Reset(TFriends* service, TFriend* fr, TFrMessage* message);
  // The message text and parameters; false with the error text otherwise.
  bool CodificaTx(DString& texto, DString& params, DString& error);
  // The first chosen friend that is not the user's own record, or null.
  TFriend* GetFriend0();
  // No photo is held here yet: null.
  const char* GetPathFoto() const { return nullptr; }
  bool FriendSelected(const TFriend& f) const { return friends.Busca_Numero(f) >= 0; }
  // The field of the n-th "Who" row, registered when new.
  TEnumCampo GetCampoFriendN(int n) const;

  bool Get_Lista_Campo(IDCcoord* view, TEnumCampo f, VectorP<TValCampo>& list) override;
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) override;
  bool PintaDetalle(IDC& dc, TDatosPintaElem& d) override;
  bool PropiedadDeleteable(TEnumCampo f) override;
  void Obten_Campos_Props(TCampos& c) override;
  bool Campo_Global_Editable(TEnumCampo f) const override;
  bool Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr& err) override;
  int GetComandaCampo(TEnumCampo f, DString& text) override;
  int PuedeEmpilarPropUndo(TEnumCampo f) override;

 private:
  // The "Who" row of a field (0, 1...), or -1.
  int FriendNDeCampo(TEnumCampo f) const;
  static TEnumCampo CampoWhere();
  static TEnumCampo CampoWhenF();
  static TEnumCampo CampoWhenH();
  static TEnumCampo CampoComment();
};
