// The controller's field write: who may write, what undo keeps, which unit
// reaches the element and what the user sees when the element refuses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/core/visor.h"
#include "foundation/system/messagebox.h"
#include "foundation/text/stringerr.h"
#include "model/tree/undo.h"
#include "model/tree/valcampo.h"
#include "tests/model/tree/campos_fixture.h"
#include "tests/model/tree/element_globals.h"

namespace {

constexpr TEnumCampo kCampoLongitud = 713;  // a length: metres inside
constexpr TEnumCampo kCampoNombre = 2707;

// An element with one editable length and a name; it keeps what reached it.
class TElemFalso : public TElementoGPS {
 public:
  double metros = 100;
  DString texto{"100"};  // as the user sees it
  bool editable = true;
  bool esArchivo = false;
  const char* rechazo = nullptr;  // the element refuses with this text
  std::vector<TValCampo> escritos;

  TElemFalso() : TElementoGPS(togBaliza, nullptr) { nom = "W"; }
  bool IsFile() const override { return esArchivo; }
  bool Campo_Global_Editable(TEnumCampo) const override { return editable; }
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo&) override {
    if (f != kCampoLongitud) return false;
    v.number = metros;
    v.text = texto;
    return true;
  }
  bool Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr& err) override {
    escritos.push_back(v);
    if (rechazo) {
      err = rechazo;
      return false;
    }
    if (f == kCampoLongitud) {
      metros = v.number;
      texto = v.text;
    }
    return true;
  }
};

class TVisorFalso : public TVisor_Vornalis {
 public:
  TUndoEditElementoGPS undo;
  std::vector<std::pair<TElementoGPS*, int>> modificados;
  int repintados = 0;
  std::vector<std::string> renombres;
  bool vivo = true;

  void OnEventoGPS(long long, long long) override {}
  TUndoEditElementoGPS* GetUndo() override { return &undo; }
  void Modificado_Objetos(bool, TElementoGPS* e, int flags) override { modificados.emplace_back(e, flags); }
  void InvalidateAll(TTipoInvalidate*) override { ++repintados; }
  bool Verifica_Objeto(const TElementoGPS*, int) override { return vivo; }
  bool Renombra_Elemento(TElementoGPS&, const char* nombre) override {
    renombres.push_back(nombre);
    return true;
  }
};

std::vector<std::string> cajas;
int CajaFalsa(const char* text, const char*, int) {
  cajas.push_back(text ? text : "");
  return 1;
}

class ModificaCampo : public CamposTest {
 protected:
  TElementGlobals globals;
  TVisorFalso visor;
  TElemFalso e;

  void SetUp() override {
    CamposTest::SetUp();
    cajas.clear();
    Set_Application_MessageBox(&CajaFalsa);
  }
  void TearDown() override {
    Set_Application_MessageBox(nullptr);
    CamposTest::TearDown();
  }
  static TValCampo Texto(const char* t, double n) {
    TValCampo v;
    v.SetString(t);
    v.number = n;
    return v;
  }
};

TEST_F(ModificaCampo, TheCommonControllerWritesNothing) {
  struct TComun : TVisor_Vornalis_Comun {
    void OnEventoGPS(long long, long long) override {}
  } comun;
  TValCampo v = Texto("5", 5);
  EXPECT_FALSE(comun.Modifica_Campo_Global3(e, kCampoLongitud, v));
  EXPECT_TRUE(e.escritos.empty());
}

// Neither a field the element locks nor an element the document has let go
// reaches the element, the undo stack or the views.
TEST_F(ModificaCampo, RefusedWhenNotEditableOrGone) {
  for (int caso = 0; caso < 2; ++caso) {
    e.editable = caso != 0;
    visor.vivo = caso == 0;
    TValCampo v = Texto("5", 5);
    EXPECT_FALSE(visor.Modifica_Campo_Global3(e, kCampoLongitud, v)) << caso;
  }
  EXPECT_TRUE(e.escritos.empty());
  EXPECT_EQ(visor.undo.Numero(), 0);
  EXPECT_TRUE(visor.modificados.empty());
  EXPECT_EQ(visor.repintados, 0);
}

// The user works in kilometres: "1.5" reaches the element as 1500 m.
TEST_F(ModificaCampo, TheUsersUnitIsConvertedBeforeTheElementWrites) {
  UnidadUsuario(8, 11);
  TValCampo v = Texto("1.5", 1.5);
  v.changeFlags = 4;
  ASSERT_TRUE(visor.Modifica_Campo_Global3(e, kCampoLongitud, v));
  ASSERT_EQ(e.escritos.size(), 1u);
  EXPECT_DOUBLE_EQ(e.escritos[0].number, 1500);
  EXPECT_EQ(e.escritos[0].unit, 10);
  ASSERT_EQ(visor.modificados.size(), 1u);
  EXPECT_EQ(visor.modificados[0], std::make_pair(static_cast<TElementoGPS*>(&e), 4));
  EXPECT_EQ(visor.repintados, 1);
}

// Undo keeps the old value once per real change; the same text again is
// still written but leaves nothing to undo.
TEST_F(ModificaCampo, UndoEntryOnlyWhenTheTextChanged) {
  UnidadUsuario(8, 10);
  TValCampo mismo = Texto("100", 100);
  ASSERT_TRUE(visor.Modifica_Campo_Global3(e, kCampoLongitud, mismo));
  EXPECT_EQ(visor.undo.Numero(), 0);
  EXPECT_EQ(e.escritos.size(), 1u);

  TValCampo otro = Texto("250", 250);
  ASSERT_TRUE(visor.Modifica_Campo_Global3(e, kCampoLongitud, otro));
  ASSERT_EQ(visor.undo.Numero(), 1);
  const TUnUndoEditElementoGPS& entrada = visor.undo.Entrada(0);
  EXPECT_EQ(entrada.accion, euaPropiedad);
  EXPECT_EQ(entrada.campo, kCampoLongitud);
  EXPECT_DOUBLE_EQ(entrada.valor.number, 100);
  EXPECT_DOUBLE_EQ(e.metros, 250);
}

TEST_F(ModificaCampo, AnElementsRefusalIsShownAndReportsFailure) {
  e.rechazo = "value out of range";
  TValCampo v = Texto("7", 7);
  EXPECT_FALSE(visor.Modifica_Campo_Global3(e, kCampoLongitud, v));
  ASSERT_EQ(cajas.size(), 1u);
  EXPECT_EQ(cajas[0], "value out of range");
  EXPECT_TRUE(visor.modificados.empty());
  EXPECT_EQ(visor.repintados, 0);

  // A refusal without a message is the element's way of saying "done".
  e.rechazo = "";
  EXPECT_TRUE(visor.Modifica_Campo_Global3(e, kCampoLongitud, v));
  EXPECT_EQ(cajas.size(), 1u);
}

// A file's name field renames through the document, not the element.
TEST_F(ModificaCampo, AFilesNameFieldRenamesTheFile) {
  TValCampo v = Texto("Trip", 0);
  EXPECT_TRUE(visor.Modifica_Campo_Global3(e, kCampoNombre, v));
  EXPECT_TRUE(visor.renombres.empty());  // not a file: the element writes it
  EXPECT_EQ(e.escritos.size(), 1u);

  e.esArchivo = true;
  EXPECT_TRUE(visor.Modifica_Campo_Global3(e, kCampoNombre, v));
  EXPECT_EQ(visor.renombres, std::vector<std::string>{"Trip"});
  EXPECT_EQ(e.escritos.size(), 1u);
  EXPECT_EQ(visor.modificados.size(), 2u);
}

}  // namespace
