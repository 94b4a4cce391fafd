// Options computed by code: the field each registers, the command of its
// entry, the answers shared by every code id, and the helpers the families
// use to list a folder's files and to find the current value among the
// choices.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "model/config/opciones/paginasraro.h"
#include "model/fields/atributos.h"
#include "model/fields/registro.h"
#include "tests/model/config/opciones/raro_fixture.h"
#include "tests/temp_folder.h"

namespace {

using RaroBase = RaroTest;

TEST_F(RaroBase, RegistersItsFieldByCodeIdAndAux) {
  struct Caso {
    int codigo, aux;
    const char* id;
    int magnitude;
  } const casos[] = {
      {24, 0, "CnfR::24", 0},   {24, 2, "CnfR::242", 0}, {31, 0, "CnfR::31", 50},  {34, 1, "CnfR::341", 22},
      {47, 0, "CnfR::47", 28},  {53, 0, "CnfR::53", 20}, {54, 0, "CnfR::54", 37},  {59, 0, "CnfR::59", 45},
      {67, 0, "CnfR::67", 22},  {70, 0, "CnfR::70", 0},  {90, 0, "CnfR::90", 22},  {283, 1, "CnfR::2831", 28},
      {30, 0, "CnfR::30", 0},   {500, 0, "CnfR::500", 0}, {20, 0, "CnfR::20", 0},
  };
  for (const Caso& c : casos) {
    auto o = Opcion(c.codigo, c.aux, 0, "Raro registrado");
    ASSERT_NE(o->campo, 0) << c.codigo;
    EXPECT_STREQ(IDCampoRegistrado(o->campo), c.id) << c.codigo << "/" << c.aux;
    EXPECT_EQ(int(Magnitud_Campo(o->campo)), c.magnitude) << c.codigo;
    EXPECT_EQ(int(o->Magnitud_Campo()), c.magnitude) << c.codigo;
  }
  // 24 with aux 2 and 242 without share one identifier, hence one field.
  EXPECT_EQ(Opcion(24, 2, 0, "Raro compartido")->campo, Opcion(242, 0, 0, "Raro compartido")->campo);
}

TEST_F(RaroBase, AGivenFieldIsKeptAndCode49AnswersItsOwnMagnitude) {
  const TEnumCampo given = RegistraCampo("Test::raro_dado", "Dado", TEnumTipoMagnitudes(14), -1, -1, true);
  auto o = Opcion(31, 0, given);
  EXPECT_EQ(o->campo, given);
  EXPECT_EQ(int(o->Magnitud_Campo()), 14);
  EXPECT_EQ(int(Opcion(49, 0, given)->Magnitud_Campo()), 26);
  EXPECT_EQ(int(Opcion(49)->Magnitud_Campo()), 26);
}

TEST_F(RaroBase, CommandTextGivesNumberAndParameters) {
  struct Caso {
    const char* text;
    int comanda;
    const char* params;
  } const casos[] = {
      {"", -1, ""},           {"2632", 2632, ""},       {"2632,P", 2632, "P"}, {"2632,a,b", 2632, "a,b"},
      {"0x10,x", 16, "x"},    {"0x1F", 31, ""},         {"12", 12, ""},        {"1,", 1, ""},
      {"ab,c", 0, "c"},       {"1,x", 1, "x"},
  };
  for (const Caso& c : casos) {
    DString command(c.text);
    TCampoConfigRaro o(500, 0, "Raro comando", 0, command, "", nullptr);
    EXPECT_EQ(o.comanda, c.comanda) << c.text;
    EXPECT_STREQ(o.paramsComanda.c_str(), c.params) << c.text;
    DString params;
    EXPECT_EQ(int(o.GetComandaCampo(params)), c.comanda) << c.text;
  }
}

TEST_F(RaroBase, CodeIdsOfNoFamilyAnswerTheDefaults) {
  for (int codigo : {28, 102, 500, 0, -3}) {
    auto o = Opcion(codigo);
    bool answer = true;
    EXPECT_TRUE(Choices(*o, &answer).empty());
    EXPECT_FALSE(answer) << codigo;
    TValCampo v;
    v.number = 7.5;
    v.text = "stale";
    EXPECT_FALSE(o->Retorna_Val_Campo_Global0(v, false)) << codigo;
    EXPECT_TRUE(v.text.IsEmpty()) << codigo;
    EXPECT_EQ(v.number, 7.5) << codigo;
    EXPECT_FALSE(Cambia(*o, 1, "x")) << codigo;
    EXPECT_EQ(o->Campo_Global_Editable(), 1);
    EXPECT_TRUE(o->EsVisible(nullptr));
    EXPECT_FALSE(o->EsDeletable());
    EXPECT_FALSE(o->EsAnyadible());
    EXPECT_EQ(o->Campo_Global_PreExecute(), 0);
    DString def("same");
    EXPECT_EQ(o->PuedePredeterminar(def), 0);
    EXPECT_EQ(o->GetConfig(), nullptr);
  }
}

TEST_F(RaroBase, EditingModesAndPreExecution) {
  EXPECT_EQ(Opcion(48)->Campo_Global_Editable(), 3);
  EXPECT_EQ(Opcion(50)->Campo_Global_Editable(), 3);
  EXPECT_EQ(Opcion(56)->Campo_Global_Editable(), 0);
  EXPECT_EQ(Opcion(112)->Campo_Global_Editable(), 0);
  EXPECT_EQ(Opcion(281)->Campo_Global_Editable(), 1);

  auto couple = Opcion(104);
  auto connect = Opcion(106);
  Config->BluetoothEnabled = 0;
  EXPECT_EQ(couple->Campo_Global_Editable(), 0);
  EXPECT_FALSE(couple->EsVisible(nullptr));
  EXPECT_FALSE(connect->EsVisible(nullptr));
  Config->BluetoothEnabled = 2;
  EXPECT_EQ(couple->Campo_Global_Editable(), 1);
  EXPECT_EQ(connect->Campo_Global_Editable(), 1);
  EXPECT_TRUE(couple->EsVisible(nullptr));
  Config->BluetoothEnabled = -1;  // shown, but not editable
  EXPECT_TRUE(connect->EsVisible(nullptr));
  EXPECT_EQ(connect->Campo_Global_Editable(), 0);

  EXPECT_EQ(couple->Campo_Global_PreExecute(), 1);
  EXPECT_EQ(connect->Campo_Global_PreExecute(), 0);
  connect->Campo_Global_PreExecute_Command();
  EXPECT_TRUE(servicios_.calls.empty());
  couple->Campo_Global_PreExecute_Command();
  EXPECT_EQ(servicios_.calls, std::vector<std::string>{"search"});
}

TEST_F(RaroBase, VisibilityOfStaticNavigationAndOfTheSearchFilter) {
  auto o = Opcion(51);
  Config->UseStaticNavigation_p = -1;
  EXPECT_FALSE(o->EsVisible(nullptr));
  Config->UseStaticNavigation_p = 0;
  EXPECT_TRUE(o->EsVisible(nullptr));

  // Hidden by the filter: false whatever the code id says.
  for (int codigo : {51, 24, 48, 85, 282, 500}) {
    auto h = Opcion(codigo, 0, 0, "Raro filtrado");
    EXPECT_FALSE(h->SetSearchFilter("no such words"));
    EXPECT_FALSE(h->EsVisible(o.get())) << codigo;
    EXPECT_TRUE(h->SetSearchFilter("RARO FILT"));
    // 282 and the joystick's 85 are hidden by their own pages here.
    if (codigo != 282 && codigo != 85) EXPECT_TRUE(h->EsVisible(nullptr)) << codigo;
  }
}

// A stand-in for the row before a folder row: its value's text.
class RaroPrevia : public TCampoConfigBase {
 public:
  explicit RaroPrevia(const char* text) : TCampoConfigBase(nullptr), text_(text) {}
  bool Retorna_Val_Campo_Global0(TValCampo& v, bool) override {
    v.text = text_;
    return true;
  }
  bool Modifica_Campo_Global(TValCampo&, DString&) override { return false; }

 private:
  DString text_;
};

TEST_F(RaroBase, AFolderRowShowsOnlyAfterARowThatHoldsAFolder) {
  RaroPrevia lleno("/data/tracks"), vacio("");
  EXPECT_TRUE(Opcion(281)->EsVisible(nullptr));
  for (int codigo = 282; codigo <= 286; ++codigo) {
    auto o = Opcion(codigo);
    EXPECT_FALSE(o->EsVisible(nullptr)) << codigo;
    EXPECT_FALSE(o->EsVisible(&vacio)) << codigo;
    EXPECT_TRUE(o->EsVisible(&lleno)) << codigo;
  }
}

TEST_F(RaroBase, AChangeOnAnOptionPageIsTakenWhateverThePageAnswers) {
  // The pages not built here refuse every change; the option still says yes.
  for (int codigo : {60, 68, 69, 75, 80, 91}) {
    auto o = Opcion(codigo);
    EXPECT_TRUE(Cambia(*o, 1)) << codigo;
  }
}

// Choices of its own for the preselection helpers: the files of a folder.
class RaroFicheros : public TCampoConfigRaro {
 public:
  RaroFicheros(const std::string& pattern)
      : TCampoConfigRaro(500, 0, "Raro ficheros", 0, Vacio(), "", nullptr), pattern_(pattern.c_str()) {}
  bool Get_Lista_Campo(VectorP<TValCampo>& list) override {
    if (!fixed_.empty()) {
      for (auto& [n, t] : fixed_) list.Anyade(new TValCampo(n, t.c_str(), nullptr));
      return true;
    }
    Get_Lista_Campo_Iterador_Ficheros(list, pattern_);
    return true;
  }
  std::vector<std::pair<double, std::string>> fixed_;

 private:
  static DString& Vacio() {
    static DString vacio;
    return vacio;
  }
  TStringNomFitx pattern_;
};

TEST_F(RaroBase, PreselectionByTextOrNumberTakesTheLastMatch) {
  RaroFicheros o("/nonexistent/*");
  o.fixed_ = {{1, "Alpha"}, {2, "Beta"}, {3, "Alpha"}, {4.5, "Gamma"}};
  TValCampo v;
  v.text = "Alpha";
  EXPECT_TRUE(o.Preseleccionar_Get_Lista_Campo_sval(v));
  EXPECT_EQ(v.number, 3);
  v.text = "alpha";  // byte for byte: no match, number kept
  EXPECT_FALSE(o.Preseleccionar_Get_Lista_Campo_sval(v));
  EXPECT_EQ(v.number, 3);
  v.number = 4.5;
  EXPECT_TRUE(o.Preseleccionar_Get_Lista_Campo_dval(v));
  EXPECT_STREQ(v.text.c_str(), "Gamma");
  v.number = 4;
  EXPECT_FALSE(o.Preseleccionar_Get_Lista_Campo_dval(v));
  EXPECT_STREQ(v.text.c_str(), "Gamma");
}

TEST_F(RaroBase, FilesOfAFolderAsChoicesAndPreselectionBySize) {
  TempFolder dir;
  auto write = [&](const char* name, const char* bytes) { std::ofstream(dir / name, std::ios::binary) << bytes; };
  write("img.one", "abc");
  write("img.two", "abcdef");
  write("other", "abc");
  std::filesystem::create_directory(dir / "img.dir");
  write("current", "abcdef");

  RaroFicheros o(dir / "img.*");
  const std::vector<std::string> choices = Choices(o);
  ASSERT_EQ(choices.size(), 2u);
  // Numbered in listing order from 0; names without folder.
  EXPECT_TRUE((choices == std::vector<std::string>{"0:img.one", "1:img.two"}) ||
              (choices == std::vector<std::string>{"0:img.two", "1:img.one"}));

  TValCampo v;
  EXPECT_TRUE(o.Preseleccionar_Get_Lista_Campo_filesize(v, (dir / "current").c_str()));
  EXPECT_STREQ(v.text.c_str(), "img.two");
  EXPECT_EQ(choices[static_cast<int>(v.number)], std::to_string(static_cast<int>(v.number)) + ":img.two");
  write("small", "a");
  TValCampo w;
  w.text = "kept";
  EXPECT_FALSE(o.Preseleccionar_Get_Lista_Campo_filesize(w, (dir / "small").c_str()));
  EXPECT_STREQ(w.text.c_str(), "kept");

  RaroFicheros none("/nonexistent/folder/*");
  bool answer = false;
  EXPECT_TRUE(Choices(none, &answer).empty());
}

}  // namespace
