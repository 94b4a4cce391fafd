// The meeting-proposal element: the friends messages it encodes, its
// fields per kind of message, and choosing the addressees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/runtime/tempsclock.h"
#include "foundation/text/stringerr.h"
#include "model/document/managers/cita.h"
#include "model/fields/campos.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/fields/registro.h"
#include "model/tree/valcampo.h"

namespace {

// One hour east of Greenwich, all year.
class TZonaMasUna : public TTimeZoneRules {
 public:
  int32_t OffsetAtUtc(int64_t) const override { return 3600; }
};

class ManagerCita : public ::testing::Test {
 protected:
  void SetUp() override {
    SetTimeZoneRules(&zona);
    servicio.myself.id = 12;
    servicio.myself.nom = "me";
    ana = &servicio.Anyade_Friend(345, "Ana");
    bob = &servicio.Anyade_Friend(1234, "Bob");
    cal = &servicio.Anyade_Friend(7, "Cal");
    m = TManagerCita::GetGlobalManagerCita();
  }
  void TearDown() override {
    Singletons_DeleteAll();
    SetTimeZoneRules(nullptr);
  }

  void Meeting() {
    m->Reset(&servicio, ana, nullptr);
    m->tipo = eMsgFrCita;
    m->comentario = "Dinner";
    m->lugar.pos = TPuntoGrados(2.5, 41.25);
    m->lugar.conPosicion = true;
    m->cuando = TTempsUTC(2024, 3, 5, 8, 5, 9);
  }
  void Expense(float amount, int replyTo) {
    m->Reset(&servicio, bob, nullptr);
    m->tipo = eMsgFrGasto;
    m->comentario = "Taxi";
    m->importe = amount;
    m->idMsgRespuesta = replyTo;
    m->pagador = 1;  // Bob
    m->tipoReparto = 1;
  }
  std::vector<std::string> Campos() {
    TCampos c;
    m->Obten_Campos_Props(c);
    std::vector<std::string> out;
    for (int i = 0; i < c.Numero(); i++) {
      const char* id = IDCampoRegistrado(c[i].field);
      out.push_back(id ? id : std::to_string(c[i].field));
    }
    return out;
  }
  std::string Valor(TEnumCampo f) {
    TValCampo v;
    TParamsRetValCampo p;
    m->Retorna_Val_Campo_Global2(f, v, p);
    return v.text.c_str();
  }
  bool Elige(int row, int index) {
    TValCampo v;
    v.SetDouble(index);
    TStringErr err;
    return m->Modifica_Campo_Global2(m->GetCampoFriendN(row), v, err);
  }

  TZonaMasUna zona;
  TFriends servicio{nullptr};
  TFriend *ana = nullptr, *bob = nullptr, *cal = nullptr;
  TManagerCita* m = nullptr;
};

TEST_F(ManagerCita, ExpenseParameters) {
  struct Caso {
    float amount;
    int replyTo;
    bool ok;
    const char* params;  // or the error
    const char* shown;   // field 3260
  } const casos[] = {
      {12.5f, 77, true, "val:12.50|idmsgR:77|pag:1234|rept:1", "12.50"},
      {12.5f, 0, true, "val:12.50|pag:1234|rept:1", "12.50"},  // no reply-to: no part
      {0.01f, 0, true, "val:0.01|pag:1234|rept:1", "0.01"},
      {0.005f, 0, false, "empty value", ""},
      {0.0005f, 0, false, "empty value", ""},
  };
  for (const Caso& c : casos) {
    Expense(c.amount, c.replyTo);
    DString texto, params, error;
    ASSERT_EQ(m->CodificaTx(texto, params, error), c.ok) << c.amount;
    if (c.ok) {
      EXPECT_STREQ(params.c_str(), c.params);
      EXPECT_STREQ(texto.c_str(), "Taxi");
    } else {
      EXPECT_STREQ(error.c_str(), c.params);
    }
    EXPECT_EQ(Valor(TManagerCita::kCampoImporte), c.shown) << c.amount;
  }
}

TEST_F(ManagerCita, ExpenseWithAPayerOutsideTheListIsRefused) {
  Expense(5.0f, 0);
  m->pagador = 4;
  DString texto, params, error;
  EXPECT_FALSE(m->CodificaTx(texto, params, error));
  EXPECT_TRUE(params.IsEmpty());
}

TEST_F(ManagerCita, MeetingTextRunsTheIdsTogether) {
  Meeting();
  DString texto, params = "kept", error;
  ASSERT_TRUE(m->CodificaTx(texto, params, error));
  // 12 and 345 read as 12345, as the friends service expects.
  EXPECT_STREQ(texto.c_str(), "to:12345\r\npos:4115000N00230000E\r\ntime:2024-03-05T08:05:09Z\r\ntext:Dinner");
  EXPECT_STREQ(params.c_str(), "kept");
}

TEST_F(ManagerCita, RefusalsInOrder) {
  DString texto, params, error;
  m->Reset(nullptr, nullptr, nullptr);
  m->comentario = "x";
  EXPECT_FALSE(m->CodificaTx(texto, params, error));
  EXPECT_STREQ(error.c_str(), "no friends selected");

  Meeting();
  m->lugar.conPosicion = false;
  m->comentario.Vacia();
  EXPECT_FALSE(m->CodificaTx(texto, params, error));
  EXPECT_STREQ(error.c_str(), "empty Comment");  // before the place is looked at
  m->comentario = "Dinner";
  EXPECT_FALSE(m->CodificaTx(texto, params, error));
  EXPECT_STREQ(error.c_str(), "wrong geocode");
  EXPECT_TRUE(texto.IsEmpty());
}

TEST_F(ManagerCita, FieldsPerKind) {
  Meeting();
  EXPECT_EQ(Campos(), (std::vector<std::string>{"CFriendsCita::Where", "CFriendsCita::Comment", "CFriendsCita::Who0",
                                                 "CFriendsCita::Who1", "CFriendsCita::Who2", "CFriendsCita::WhenF",
                                                 "CFriendsCita::WhenH"}));
  m->tipo = 0;
  EXPECT_EQ(Campos(), (std::vector<std::string>{"CFriendsCita::Comment", "CFriendsCita::Who0", "CFriendsCita::Who1",
                                                 "CFriendsCita::WhenF", "CFriendsCita::WhenH"}));
  Expense(1.0f, 0);
  EXPECT_EQ(Campos(), (std::vector<std::string>{"CFriendsCita::Who1", "CFriendsCita::Comment", "3264", "3260", "3261",
                                                 "3275", "CFriendsCita::WhenF", "CFriendsCita::WhenH", "3263"}));
  EXPECT_EQ(Valor(TManagerCita::kCampoPagador), "Bob");
  EXPECT_EQ(Valor(TManagerCita::kCampoReparto), "Reparto NO Equitativo");
  EXPECT_EQ(Valor(TManagerCita::kCampoCategoria), "Categoria 1");
  DString t;
  EXPECT_EQ(m->GetComandaCampo(TManagerCita::kCampoFoto, t), 3234);
  EXPECT_EQ(m->PuedeEmpilarPropUndo(TManagerCita::kCampoImporte), 3);
}

TEST_F(ManagerCita, EditableFields) {
  Expense(1.0f, 0);
  const TEnumCampo who = m->GetCampoFriendN(1);
  TCampos c;
  m->Obten_Campos_Props(c);
  const TEnumCampo whenF = c[6].field, comment = c[1].field;
  EXPECT_FALSE(m->Campo_Global_Editable(who));
  EXPECT_FALSE(m->Campo_Global_Editable(whenF));
  EXPECT_TRUE(m->Campo_Global_Editable(comment));
  EXPECT_TRUE(m->Campo_Global_Editable(TManagerCita::kCampoImporte));
  VectorP<TValCampo> list(4, 4, true);
  EXPECT_FALSE(m->Get_Lista_Campo(nullptr, who, list));
  ASSERT_TRUE(m->Get_Lista_Campo(nullptr, TManagerCita::kCampoReparto, list));
  ASSERT_EQ(list.Numero(), 3);
  EXPECT_STREQ(list[2].text.c_str(), "Prestamo");

  m->tipo = eMsgFrCita;
  EXPECT_TRUE(m->Campo_Global_Editable(who));
  m->SetSoloLectura(true);
  EXPECT_FALSE(m->Campo_Global_Editable(comment));
  m->SetSoloLectura(false);
}

TEST_F(ManagerCita, ChoosingAndRemovingFriends) {
  Meeting();  // me and Ana
  const TEnumCampo who0 = m->GetCampoFriendN(0), who1 = m->GetCampoFriendN(1);
  EXPECT_TRUE(m->PropiedadDeleteable(who0));
  EXPECT_TRUE(m->PropiedadDeleteable(who1));

  // The list offers only friends not chosen yet, by their index.
  VectorP<TValCampo> list(4, 4, true);
  ASSERT_TRUE(m->Get_Lista_Campo(nullptr, m->GetCampoFriendN(2), list));
  ASSERT_EQ(list.Numero(), 2);
  EXPECT_STREQ(list[0].text.c_str(), "Bob");
  EXPECT_EQ(list[0].AsInteger(), 1);
  EXPECT_EQ(list[1].pointer, cal);

  ASSERT_TRUE(Elige(2, 2));  // the last, empty row appends
  ASSERT_EQ(m->friends.Numero(), 3);
  EXPECT_EQ(&m->friends[2], cal);
  ASSERT_TRUE(Elige(1, 1));  // replaces Ana by Bob
  EXPECT_EQ(&m->friends[1], bob);
  EXPECT_FALSE(Elige(1, 3));  // outside the service's list
  EXPECT_EQ(&m->friends[1], bob);
  EXPECT_EQ(Valor(who1), "Bob");

  TValCampo vacio;
  TStringErr err;
  ASSERT_TRUE(m->Modifica_Campo_Global2(who1, vacio, err));
  ASSERT_TRUE(m->Modifica_Campo_Global2(who1, vacio, err));
  ASSERT_EQ(m->friends.Numero(), 1);
  EXPECT_FALSE(m->PropiedadDeleteable(who0));  // one friend left
  EXPECT_EQ(servicio.amigos.Numero(), 3);      // the service keeps them all

  Expense(1.0f, 0);
  EXPECT_FALSE(m->PropiedadDeleteable(who0));
  EXPECT_EQ(m->GetFriend0(), bob);
}

TEST_F(ManagerCita, ResetFromAMessage) {
  TFrMessage msg(&servicio);
  msg.texto = "Lunch?";
  msg.id = 77;
  msg.temps = TTempsUTC(2024, 6, 1, 23, 30, 0);
  m->importe = 3.0f;
  m->Reset(&servicio, ana, &msg);
  EXPECT_EQ(m->GetPadre(), &servicio);
  EXPECT_STREQ(m->comentario.c_str(), "Lunch?");
  EXPECT_EQ(m->idMsgRespuesta, 77);
  EXPECT_EQ(m->importe, 0.0f);
  ASSERT_EQ(m->friends.Numero(), 2);
  EXPECT_EQ(&m->friends[0], &servicio.myself);
  // Shown in local time, the next day one hour east.
  TCampos c;
  m->tipo = eMsgFrCita;
  m->Obten_Campos_Props(c);
  EXPECT_EQ(Valor(c[c.Numero() - 2].field), "02-06-2024");
}

TEST_F(ManagerCita, EditingTheTimeInLocalTime) {
  Meeting();  // 2024-03-05 08:05:09 UTC
  TCampos c;
  m->Obten_Campos_Props(c);
  const TEnumCampo whenF = c[c.Numero() - 2].field, whenH = c[c.Numero() - 1].field;
  EXPECT_EQ(Valor(whenH), "09:05:09");

  // 2024-04-10 23:30:00 local: only the date is taken.
  TValCampo v;
  v.SetDouble(TTempsLocal(2024, 4, 10, 23, 30, 0).Segs1970());
  TStringErr err;
  ASSERT_TRUE(m->Modifica_Campo_Global2(whenF, v, err));
  EXPECT_TRUE(m->cuando == TTempsUTC(2024, 4, 10, 8, 5, 9));
  ASSERT_TRUE(m->Modifica_Campo_Global2(whenH, v, err));
  EXPECT_TRUE(m->cuando == TTempsUTC(2024, 4, 10, 22, 30, 0));
}

}  // namespace
