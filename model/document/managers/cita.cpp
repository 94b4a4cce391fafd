#include "model/document/managers/cita.h"

#include "foundation/text/stringerr.h"
#include "model/fields/campos.h"
#include "model/fields/registro.h"
#include "model/tree/valcampo.h"

namespace {
TManagerCita* g_cita = nullptr;

constexpr const char* kIdWho = "CFriendsCita::Who";
constexpr int kLenIdWho = 17;

const char* const kTextosReparto[] = {"Reparto Equitativo", "Reparto NO Equitativo", "Prestamo"};
const char* const kTextosCategoria[] = {"Categoria 0", "Categoria 1", "Categoria 2"};
constexpr int kNumEntradas = 3;

TEnumCampo Registra(const char* id, const char* label, int magnitude) {
  return RegistraCampo(id, label, static_cast<TEnumTipoMagnitudes>(magnitude), -1, -1, true);
}

const char* TextoEntrada(const char* const* textos, int n) { return n >= 0 && n < kNumEntradas ? textos[n] : ""; }

// A value the table sends for a cleared row: no text and no number.
bool ValorVacio(const TValCampo& v) {
  return v.text.IsEmpty() && (v.kind & (TValCampo::kNumber | TValCampo::kInteger)) == 0;
}
}  // namespace

TManagerCita::TManagerCita() : friends(5, 5, false) { SetTipo_Obj(togFrMessage); }

TManagerCita::~TManagerCita() {
  if (g_cita == this) g_cita = nullptr;
}

TManagerCita* TManagerCita::GetGlobalManagerCita() {
  if (g_cita == nullptr) g_cita = new TManagerCita();
  return g_cita;
}

TEnumCampo TManagerCita::CampoWhere() { return Registra("CFriendsCita::Where", "Donde?", 47); }
TEnumCampo TManagerCita::CampoWhenF() { return Registra("CFriendsCita::WhenF", "Cuando? Fecha", 16); }
TEnumCampo TManagerCita::CampoWhenH() { return Registra("CFriendsCita::WhenH", "Cuando? Hora", 10); }
TEnumCampo TManagerCita::CampoComment() { return Registra("CFriendsCita::Comment", "Descripcion", 0); }

TEnumCampo TManagerCita::GetCampoFriendN(int n) const {
  DString id, label;
  id.Dsprintf("%s%d", kIdWho, n);
  label.Dsprintf("Quien? (%d)", n + 1);
  return Registra(id.c_str(), label.c_str(), 20);
}

int TManagerCita::FriendNDeCampo(TEnumCampo f) const {
  const char* id = IDCampoRegistrado(f);
  if (id == nullptr) return -1;
  const CDString s(id);
  if (!s.StartsWith(kIdWho) || s.strlen() == kLenIdWho) return -1;
  const DString num = DString(id).SubString(kLenIdWho);
  return num.is_numeric() ? num.atoi() : -1;
}

void TManagerCita::Reset(TFriends* service, TFriend* fr, TFrMessage* message) {
  padre = service;
  servicio = service;
  friends.Vacia_sinDelete();
  if (service != nullptr) friends.Anyade(&service->GetMyself());
  if (fr != nullptr) friends.Anyade(fr);
  cuando.Set_Ahora();
  comentario.Vacia();
  importe = 0.0f;
  idMsgRespuesta = 0;
  pagador = 0;
  tipoReparto = 0;
  if (message != nullptr) {
    comentario = message->texto;
    idMsgRespuesta = message->id;
    message->StartLoadPhoto(true);
    cuando = message->temps;
  }
}

TFriend* TManagerCita::GetFriend0() {
  for (int i = 0; i < friends.Numero(); i++) {
    if (servicio == nullptr || &friends[i] != &servicio->GetMyself()) return &friends[i];
  }
  return nullptr;
}

bool TManagerCita::CodificaTx(DString& texto, DString& params, DString& error) {
  if (friends.Numero() == 0) {
    error = "no friends selected";
    return false;
  }
  if (comentario.IsEmpty()) {
    error = "empty Comment";
    return false;
  }
  if (tipo == eMsgFrGasto) {
    // Compared as a float, so that an amount typed as 0.01 passes.
    if (importe < 0.01f) {
      error = "empty value";
      return false;
    }
    if (!friends.Existe(pagador)) {
      error = "wrong payer";
      return false;
    }
    texto = comentario;
    params.Dsprintf("val:%.2f", static_cast<double>(importe));
    DString parte;
    if (idMsgRespuesta > 0) {
      parte.Dsprintf("|idmsgR:%d", idMsgRespuesta);
      params += parte;
    }
    parte.Dsprintf("|pag:%d|rept:%d", friends[pagador].id, tipoReparto);
    params += parte;
    return true;
  }
  if (tipo == eMsgFrCita && !lugar.conPosicion) {
    error = "wrong geocode";
    return false;
  }
  // The ids run together with no separator: the friends service reads this
  // form as it stands.
  texto += "to:";
  DString parte;
  for (int i = 0; i < friends.Numero(); i++) {
    parte.Dsprintf("%d", friends[i].id);
    texto += parte;
  }
  texto += "\r\npos:";
  lugar.pos.A_Str_IGC(parte);
  texto += parte;
  texto += "\r\ntime:";
  cuando.A_str_GPX(parte);
  texto += parte;
  texto += "\r\ntext:";
  texto += comentario;
  return true;
}

void TManagerCita::Obten_Campos_Props(TCampos& c) {
  if (tipo == eMsgFrGasto) {
    c.Anyade(GetCampoFriendN(1));
    c.Anyade(CampoComment());
    c.Anyade(kCampoCategoria);
    c.Anyade(kCampoImporte);
    c.Anyade(kCampoPagador);
    c.Anyade(kCampoReparto);
    c.Anyade(CampoWhenF());
    c.Anyade(CampoWhenH());
    c.Anyade(kCampoFoto);
    return;
  }
  // A meeting offers one more "Who" row than friends, for adding one.
  const int n = friends.Numero() + (tipo == eMsgFrCita ? 1 : 0);
  if (tipo == eMsgFrCita) c.Anyade(CampoWhere());
  c.Anyade(CampoComment());
  for (int i = 0; i < n; i++) c.Anyade(GetCampoFriendN(i));
  c.Anyade(CampoWhenF());
  c.Anyade(CampoWhenH());
}

bool TManagerCita::Campo_Global_Editable(TEnumCampo f) const {
  if (BitSoloLectura()) return false;
  if (tipo != eMsgFrGasto) return true;
  return FriendNDeCampo(f) < 0 && f != CampoWhenF() && f != CampoWhenH();
}

bool TManagerCita::PropiedadDeleteable(TEnumCampo f) {
  return tipo != eMsgFrGasto && FriendNDeCampo(f) >= 0 && friends.Numero() >= 2;
}

bool TManagerCita::Get_Lista_Campo(IDCcoord*, TEnumCampo f, VectorP<TValCampo>& list) {
  if (!Campo_Global_Editable(f)) return false;
  const char* const* textos = f == kCampoReparto ? kTextosReparto : f == kCampoCategoria ? kTextosCategoria : nullptr;
  if (textos != nullptr) {
    for (int i = 0; i < kNumEntradas; i++) list.Anyade(new TValCampo(i, textos[i], nullptr), -1);
    return true;
  }
  if (FriendNDeCampo(f) < 0 || servicio == nullptr) return false;
  for (int i = 0; i < servicio->amigos.Numero(); i++) {
    TFriend& fr = servicio->amigos[i];
    if (FriendSelected(fr)) continue;
    TValCampo* v = new TValCampo(i, fr.nom.c_str(), nullptr);
    v->pointer = &fr;
    list.Anyade(v, -1);
  }
  return true;
}

bool TManagerCita::Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) {
  const int n = FriendNDeCampo(f);
  if (n >= 0) {
    if (friends.Existe(n)) {
      v.SetString(friends[n].nom.c_str());
      v.pointer = &friends[n];
    }
    return true;
  }
  if (f == CampoComment()) {
    v.SetString(comentario.c_str());
    return true;
  }
  if (f == CampoWhere()) {
    v.SetString(lugar.texto.IsEmpty() ? "..." : lugar.texto.c_str());
    v.pointer = &lugar;
    return true;
  }
  if (f == CampoWhenF() || f == CampoWhenH()) {
    const TTempsLocal local(cuando);
    DString t;
    if (f == CampoWhenF())
      local.A_str_dd_mm_aaaa(t);
    else
      t.Dsprintf("%02d:%02d:%02d", local.hora, local.minuto, static_cast<int>(local.segundo));
    v.SetString(t.c_str());
    v.number = local.Segs1970();
    return true;
  }
  switch (f) {
    case kCampoImporte: {
      v.SetDouble(importe);
      // An amount that reads 0.00 shows nothing: it could not be sent.
      DString t;
      t.Dsprintf("%.2f", static_cast<double>(importe));
      if (importe < 0.001f || t == "0.00") t.Vacia();
      v.text = t;
      return true;
    }
    case kCampoPagador:
      if (friends.Existe(pagador)) v.SetString(friends[pagador].nom.c_str());
      return true;
    case kCampoReparto:
      v.SetString(TextoEntrada(kTextosReparto, tipoReparto));
      v.number = tipoReparto;
      return true;
    case kCampoCategoria:
      v.SetString(TextoEntrada(kTextosCategoria, tipoReparto));
      v.number = tipoReparto;
      return true;
    case kCampoFoto:
      return false;  // no shown photo
    default:
      return TElementoGPS_Singleton::Retorna_Val_Campo_Global2(f, v, p);
  }
}

bool TManagerCita::Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr&) {
  const int n = FriendNDeCampo(f);
  if (n >= 0) {
    if (ValorVacio(v)) return friends.Existe(n) && friends.Elimina_sinDelete(n);
    const int i = v.AsInteger();
    if (servicio == nullptr || !servicio->amigos.Existe(i)) return false;
    TFriend* fr = &servicio->amigos[i];
    if (friends.Existe(n)) {
      friends.Elimina_sinDelete(n);
      friends.Anyade(fr, n);
    } else {
      friends.Anyade(fr);
    }
    return true;
  }
  if (f == CampoComment()) {
    comentario = v.text;
    return true;
  }
  if (f == CampoWhenF()) {
    TTempsLocal local(cuando);
    local.Set_Fecha(TTempsLocal(TTemps64_Local(v.number)));
    Pasa_a_UTC(local, cuando);
    return true;
  }
  if (f == CampoWhenH()) {
    Pasa_a_UTC(TTempsLocal(TTemps64_Local(v.number)), cuando);
    return true;
  }
  switch (f) {
    case kCampoImporte:
      importe = static_cast<float>(v.number);
      return true;
    case kCampoPagador:
      pagador = v.AsInteger();
      return true;
    case kCampoReparto:
      tipoReparto = v.AsInteger();
      return true;
    case kCampoCategoria:
      return true;  // what a category holds is not decided yet
    default:
      return false;  // the photo is read with the rest of the friends service
  }
}

bool TManagerCita::PintaDetalle(IDC&, TDatosPintaElem&) { return true; }

int TManagerCita::GetComandaCampo(TEnumCampo f, DString&) { return f == kCampoFoto ? kCmdFoto : -1; }

int TManagerCita::PuedeEmpilarPropUndo(TEnumCampo) { return 3; }
