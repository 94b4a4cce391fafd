// The property editor's value lists: which item a current value selects,
// what the chosen item writes, the item slots, the keys, and how a colour
// swatch is drawn.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/core/visor.h"
#include "foundation/bitmaps/colourtext.h"
#include "foundation/drawing/idc.h"
#include "foundation/drawing/imagenig.h"
#include "foundation/maths/units.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/system/messagebox.h"
#include "model/tree/elementogps.h"
#include "ui/properties/propertyeditor.h"

#include <QComboBox>
#include <QWidget>

#include "tests/qt_app.h"

namespace {

// Records every write the editor hands the controller.
class TVisorEscritor : public TVisor_Vornalis_Comun {
 public:
  struct TEscrito {
    TEnumCampo campo;
    TValCampo valor;
  };
  std::vector<TEscrito> escritos;
  void OnEventoGPS(long long, long long) override {}
  bool Modifica_Campo_Global3(TElementoGPS&, TEnumCampo f, TValCampo& v) override {
    escritos.push_back({f, v});
    return true;
  }
};

// An element whose listed field answers a fixed list of values and whose
// colour field answers a fixed text.
class TElementoLista : public TElementoGPS {
 public:
  std::vector<TValCampo> valores;
  TElementoLista() : TElementoGPS(togNinguno, nullptr) {}
  bool Campo_Global_Editable(TEnumCampo) const override { return true; }
  bool Get_Lista_Campo(IDCcoord*, TEnumCampo, VectorP<TValCampo>& list) override {
    for (const TValCampo& v : valores) list.Anyade(new TValCampo(v));
    return !valores.empty();
  }
};

class EditorListas : public testing::Test {
 protected:
  static void SetUpTestSuite() { vornalis_test::WidgetApp(); }

  QWidget parent;
  TVisorEscritor visor;
  TElementoLista elemento;
  TPropertyEditorQOR ed;

  void SetUp() override {
    parent.resize(300, 200);
    parent.show();
    ed.controller = &visor;
    ed.elemento = &elemento;
    ed.campo = 500;
  }
  void TearDown() override { PropertyEditorListasHooks() = TPropertyEditorListasHooks(); }

  void Lista(bool ownerDrawn = false) {
    TRectIG celda(0, 0, 200, 20);
    ed.CreaCombo(&parent, celda, false, ownerDrawn);
    ASSERT_NE(ed.combo, nullptr);
  }
  // The generic list 0 "zero" .. 3 "three".
  void Valores() {
    const char* textos[] = {"zero", "one", "two", "three"};
    ed.listaValores.Vacia();
    for (int i = 0; i < 4; ++i) ed.listaValores.Anyade(new TValCampo(i, textos[i], nullptr));
  }
  static TValCampo Actual(double number, const char* text) {
    TValCampo v;
    v.number = number;
    v.text = text;
    return v;
  }
  // The user picks item i, as the combo box reports it.
  void Elige(int i) {
    ed.combo->setCurrentIndex(i);
    ed.ComboChange();
  }
};

TEST_F(EditorListas, ACurrentNumberSelectsTheItemWithinAMillionthElseTheSameText) {
  struct Caso {
    double numero;
    const char* texto;
    int elegido;
  } casos[] = {
      {2.0000001, "x", 2},   // within 1e-6 of item 2
      {2.01, "three", 3},    // no number: the first item with the same text
      {2.01, "nothing", -1}, // neither: nothing selected
      {0.0, "three", 0},     // the number wins over the text
  };
  Lista();
  Valores();
  for (const Caso& c : casos) {
    ed.selectedIndex = -1;
    ed.Rellena_Combo_Valores(Actual(c.numero, c.texto));
    EXPECT_EQ(ed.combo->currentIndex(), c.elegido) << c.numero << " " << c.texto;
    EXPECT_EQ(ed.combo->count(), 4);
  }
}

TEST_F(EditorListas, PointerValuesCarryThePointerAndMatchByIt) {
  int a = 0, b = 0;
  Lista();
  ed.listaValores.Vacia();
  for (int* p : {&a, &b}) {
    auto* v = new TValCampo(7, p == &a ? "a" : "b", nullptr);
    v->SetPtr(p);
    v->kind = TValCampo::kPointer;
    ed.listaValores.Anyade(v);
  }
  TValCampo actual;
  actual.pointer = &b;
  ed.Rellena_Combo_Valores(actual);
  EXPECT_EQ(ed.combo->currentIndex(), 1);
  EXPECT_EQ(ed.tipoValoresLista, TValCampo::kPointer);

  Elige(0);
  ASSERT_EQ(visor.escritos.size(), 1u);
  EXPECT_EQ(visor.escritos[0].valor.pointer, &a);
  EXPECT_STREQ(visor.escritos[0].valor.text.c_str(), "a");
}

TEST_F(EditorListas, ItemSlotsHoldTheNumberAsASingleFloat) {
  EXPECT_EQ(TPropertyEditorQOR::ObjetoDeNumero(2.5), 0x40200000u);
  EXPECT_EQ(TPropertyEditorQOR::ObjetoDeNumero(-1.0), 0xBF800000u);  // zero-extended, not sign-extended
  EXPECT_EQ(TPropertyEditorQOR::NumeroDeObjeto(0xFFFFFFFF00000000u | 0x40200000u), 2.5f);
  EXPECT_EQ(TPropertyEditorQOR::NumeroDeObjeto(TPropertyEditorQOR::ObjetoDeNumero(0.1)), 0.1f);
}

TEST_F(EditorListas, TheChosenGenericItemIsWrittenInTheInternationalUnit) {
  ed.magnitud = 1;
  Lista();
  Valores();
  ed.listaValores[3].number = 0.1;
  ed.Rellena_Combo_Valores(Actual(0, "zero"));

  Elige(3);
  ASSERT_EQ(visor.escritos.size(), 1u);
  const TValCampo& v = visor.escritos[0].valor;
  EXPECT_EQ(visor.escritos[0].campo, 500);
  EXPECT_STREQ(v.text.c_str(), "three");
  EXPECT_EQ(v.number, double(0.1f));  // through the single-precision slot
  EXPECT_EQ(v.unit, Unidades.Unidad_Internacional(TEnumTipoMagnitudes(1)));
  EXPECT_EQ(ed.selectedIndex, 3);
}

TEST_F(EditorListas, NothingSelectedWritesNothing) {
  Lista();
  Valores();
  ed.Rellena_Combo_Valores(Actual(9, "nine"));
  EXPECT_FALSE(ed.LeeCombo(true));
  EXPECT_TRUE(visor.escritos.empty());
}

TEST_F(EditorListas, SymbolItemsStartingWithADashAreNotWritten) {
  ed.campo = 703;
  Lista();
  ed.listaValores.Vacia();
  ed.listaValores.Anyade(new TValCampo(0, "-- group --", nullptr));
  ed.listaValores.Anyade(new TValCampo(1, "flag.png", nullptr));
  ed.Rellena_Combo_Valores(Actual(5, ""));
  Elige(0);
  EXPECT_TRUE(visor.escritos.empty());
  Elige(1);
  ASSERT_EQ(visor.escritos.size(), 1u);
  EXPECT_STREQ(visor.escritos[0].valor.text.c_str(), "flag.png");
}

// ---- Colours ----

class EditorColores : public EditorListas {
 protected:
  void SetUp() override {
    EditorListas::SetUp();
    ed.magnitud = 14;
    ASSERT_TRUE(Lee_Predeterminados("0000FF,00FF00"));  // raw values 255 and 65280
    Lista(true);
  }
  TDibIGrasterizable dib;
  // Draws one 40 x 20 item.
  void Pinta(const char* text, int flags) {
    ASSERT_TRUE(dib.Crea(TRectIG(0, 0, 40, 20)));
    IDC dc;
    dc.BeginPaint(dib);
    ed.ComboDrawItem(dc, TRectIG(0, 0, 40, 20), 0, flags, text, 0);
    dc.EndPaint();
  }
  uint32_t rgb(int x, int y) const { return dib.GetPixel(x, y).valor & 0xFFFFFFu; }
  std::vector<std::string> Textos() const {
    std::vector<std::string> t;
    for (int i = 0; i < ed.combo->count(); ++i) t.push_back(ed.combo->itemText(i).toStdString());
    return t;
  }
};

TEST_F(EditorColores, APredefinedColourIsSelectedInPlaceAnOtherOneListedFirst) {
  ed.Rellena_Combo_Colores("65280", 500);
  std::vector<std::string> t = Textos();
  ASSERT_GE(t.size(), 3u);
  EXPECT_EQ(t[0], "^255");
  EXPECT_EQ(t[1], "^65280");
  EXPECT_EQ(ed.combo->currentIndex(), 1);
  EXPECT_EQ(t.size(), 2u + 1u + 7u);  // predefined, other colour, system colours

  ed.Rellena_Combo_Colores("12345", 500);
  t = Textos();
  EXPECT_EQ(t[0], "^12345");
  EXPECT_EQ(t[1], "^255");
  EXPECT_EQ(ed.combo->currentIndex(), 0);
}

TEST_F(EditorColores, AColourItemWritesItsNumberWithoutTheName) {
  struct Caso {
    const char* item;
    double numero;
    const char* texto;
  } casos[] = {{"^255|Red", 255, "255"}, {"^-1", 0, "0"}, {"^65280", 65280, "65280"}};
  for (const Caso& c : casos) {
    ed.Combo_Clear();
    ed.Combo_AddObject("placeholder", 0);
    ed.Combo_AddObject(c.item, 0);
    visor.escritos.clear();
    Elige(1);
    ASSERT_EQ(visor.escritos.size(), 1u) << c.item;
    EXPECT_EQ(visor.escritos[0].valor.number, c.numero) << c.item;
    EXPECT_STREQ(visor.escritos[0].valor.text.c_str(), c.texto) << c.item;
  }
}

// A black swatch keeps a one-pixel frame of the white item background, so
// it stays visible against the black of its neighbours.
TEST_F(EditorColores, ABlackSwatchIsFramedInWhite) {
  Pinta("^0", 0);
  for (int y : {0, 19}) EXPECT_EQ(rgb(20, y), 0xFFFFFFu) << y;
  for (int x : {0, 39}) EXPECT_EQ(rgb(x, 10), 0xFFFFFFu) << x;
  for (int x : {1, 20, 38}) EXPECT_EQ(rgb(x, 10), 0u) << x;
  EXPECT_EQ(rgb(20, 1), 0u);
  EXPECT_EQ(rgb(20, 18), 0u);
}

TEST_F(EditorColores, ASelectedRedSwatchSitsOnTheHighlight) {
  Pinta("^255", 1);
  EXPECT_EQ(rgb(0, 10), TColoresIG::F_clHighlight().valor & 0xFFFFFFu);
  EXPECT_EQ(rgb(20, 10), 0x0000FFu);
}

// The entries of the colour lists need their language texts told apart.
class EditorEntradasColor : public EditorColores {
 protected:
  void SetUp() override {
    EditorColores::SetUp();
    for (TIdiomaSeccion* sec : Secciones()) {
      guardados_.push_back({sec->Numero(), {}});
      for (int i = 0; i <= 164; ++i) {
        DString t(sec->name);
        t << i;
        if (i < sec->Numero()) {
          guardados_.back().second.push_back((*sec)[i]);
          sec->Modifica_Linea(i, t.c_str());
        } else {
          sec->Anyade_Linea("", t.c_str());
        }
      }
    }
  }
  void TearDown() override {
    ed.Oculta_Controles();  // the editor's end must not read the list without its texts
    for (size_t k = 0; k < guardados_.size(); ++k) {
      TIdiomaSeccion* sec = Secciones()[k];
      const auto& [numero, textos] = guardados_[k];
      for (size_t i = 0; i < textos.size(); ++i) sec->Modifica_Linea(int(i), textos[i].c_str());
      while (sec->Numero() > numero) sec->lines.Elimina(sec->Numero() - 1);
    }
    EditorColores::TearDown();
  }
  static std::vector<TIdiomaSeccion*> Secciones() { return {&IdiomaDefGPS.secVeduzIZU, &IdiomaDefGPS.secMapas}; }
  std::vector<std::pair<int, std::vector<DString>>> guardados_;
  int Indice(const char* text) const { return ed.combo->findText(QString::fromUtf8(text)); }
  static inline TColorIG eleccion;
  static inline int dialogos = 0;
  static bool Dialogo(TColorIG& c, VectorS<DString>&) {
    ++dialogos;
    if (eleccion.EsNULL()) return false;
    c = eleccion;
    return true;
  }
};

TEST_F(EditorEntradasColor, TheEntriesWriteTheirNumbersWithTheirTexts) {
  struct Caso {
    TEnumCampo campo;
    const char* entrada;
    double numero;
  } casos[] = {{709, "VeduzIZU54", 0}, {2303, "Mapas164", 0}, {827, "VeduzIZU163", -1}};
  for (const Caso& c : casos) {
    ed.campo = c.campo;
    ed.Rellena_Combo_Colores(c.entrada, c.campo);
    EXPECT_EQ(ed.combo->currentIndex(), 0) << c.entrada;  // the current text selects the entry
    visor.escritos.clear();
    Elige(0);
    ASSERT_EQ(visor.escritos.size(), 1u) << c.entrada;
    EXPECT_EQ(visor.escritos[0].valor.number, c.numero);
    EXPECT_STREQ(visor.escritos[0].valor.text.c_str(), c.entrada);
  }
}

TEST_F(EditorEntradasColor, OtherColourOpensTheDialogAndWritesOnlyWhenAccepted) {
  PropertyEditorListasHooks().dlgColor = &Dialogo;
  ed.Rellena_Combo_Colores("255", 500);
  const int otro = Indice("VeduzIZU119");
  ASSERT_GT(otro, 0);

  eleccion.SetNULL();
  dialogos = 0;
  Elige(otro);
  EXPECT_EQ(dialogos, 1);
  EXPECT_TRUE(visor.escritos.empty());
  EXPECT_FALSE(ed.combo->isVisible());

  eleccion = TColorIG(0x12, 0x34, 0x56);
  Elige(otro);
  ASSERT_EQ(visor.escritos.size(), 1u);
  EXPECT_EQ(visor.escritos[0].valor.number, double(0x563412));
  EXPECT_STREQ(visor.escritos[0].valor.text.c_str(), "5649426");
}

// ---- Keys and icons ----

TEST_F(EditorListas, KeysMoveThroughTheListAndSearchIconNames) {
  struct Caso {
    int desde;
    int tecla;
    bool consumida;
    int hasta;
  } casos[] = {
      {1, 'b', true, 3},     // lower case counts as upper case
      {3, 'B', true, 1},     // wraps to the second item
      {0, 'A', true, 2},
      {2, 'N', false, 2},    // only the first item begins with N: never chosen
      {1, 'Z', false, 1},
      {1, '7', true, 4},
      {0, 0x26, true, 0},    // up at the top
      {2, 0x26, true, 1},
      {4, 0x28, true, 4},    // down at the bottom
      {1, 0x28, true, 2},
      {1, 0x25, false, 1},   // left: the combo box's own
  };
  Lista(true);
  for (const char* t : {"None", "Bar.png", "/s/apple.png", "Bus.bmp", "7seas.png"}) ed.Combo_AddObject(t, 0);
  for (const Caso& c : casos) {
    ed.combo->setCurrentIndex(c.desde);
    EXPECT_EQ(ed.ComboBoxKeyDown(c.tecla, 0), c.consumida) << c.desde << " " << c.tecla;
    EXPECT_EQ(ed.combo->currentIndex(), c.hasta) << c.desde << " " << c.tecla;
  }
  EXPECT_TRUE(visor.escritos.empty());
}

TEST_F(EditorListas, EnterWritesTheSelectionAndEndsTheEdit) {
  Lista();
  Valores();
  ed.Rellena_Combo_Valores(Actual(1, ""));
  EXPECT_TRUE(ed.ComboBoxKeyDown(0x0D, 0));
  ASSERT_FALSE(visor.escritos.empty());
  EXPECT_STREQ(visor.escritos[0].valor.text.c_str(), "one");
}

TEST_F(EditorListas, IconsWithEqualNumbersCarryTheirPositionsAndEndWithBrowse) {
  ed.magnitud = 19;
  for (const char* t : {"a.png", "b.png", "c.png"}) elemento.valores.push_back(TValCampo(0, t, nullptr));
  Lista(true);
  ed.Rellena_Combo_Iconos("/some/where/B.PNG", 20);
  const int n = ed.combo->count();
  ASSERT_EQ(n, 5);  // no-icon entry, three icons, browse entry
  for (int i = 0; i < n - 1; ++i)
    EXPECT_EQ(TPropertyEditorQOR::NumeroDeObjeto(ed.combo->itemData(i).toULongLong()), float(i)) << i;
  EXPECT_EQ(ed.combo->currentIndex(), 2);
  EXPECT_EQ(ed.combo->itemText(n - 1).toStdString(), std::string(ed.textoBrowse));
}

TEST_F(EditorListas, ACancelledBrowseKeepsTheListOnThePreviousItem) {
  ed.magnitud = 19;
  elemento.valores.push_back(TValCampo(1, "a.png", nullptr));
  PropertyEditorListasHooks().nombreArchivoRaster = [](TStringNomFitx&, const char*) { return false; };
  Lista(true);
  ed.Rellena_Combo_Iconos("a.png", 20);
  ed.combo->show();
  const int browse = ed.combo->count() - 1;
  ed.combo->setCurrentIndex(browse);
  EXPECT_TRUE(ed.LeeCombo(false));
  EXPECT_EQ(ed.combo->currentIndex(), 1);
  EXPECT_TRUE(visor.escritos.empty());

  PropertyEditorListasHooks().nombreArchivoRaster = [](TStringNomFitx& name, const char*) {
    name = "/pics/x.png";
    return true;
  };
  ed.combo->setCurrentIndex(browse);
  EXPECT_FALSE(ed.LeeCombo(false));
  ASSERT_EQ(visor.escritos.size(), 1u);
  EXPECT_STREQ(visor.escritos[0].valor.text.c_str(), "/pics/x.png");
  EXPECT_EQ(visor.escritos[0].valor.number, -2);
}

// A take-off site typed over a chosen one is what is written, and an
// unknown site is added when the user agrees.
TEST_F(EditorListas, ATypedTakeOffSiteIsWrittenAndAddedOnYes) {
  static std::vector<std::string> anyadidos;
  anyadidos.clear();
  auto& h = PropertyEditorListasHooks();
  h.despegues = [](TElementoGPS*, VectorS<DString>& t) {
    t.Anyade(DString("Alpha"), -1);
    t.Anyade(DString("Beta"), -1);
  };
  h.despegueConocido = [](TElementoGPS*, const char* name) { return std::string(name) == "Beta"; };
  h.despegueAnyade = [](TElementoGPS*, const char* name) { anyadidos.push_back(name); };
  Set_Application_MessageBox([](const char*, const char*, int) { return messagebox::kYes; });
  ed.campo = 102;
  TRectIG celda(0, 0, 200, 20);
  ed.CreaCombo(&parent, celda, true, false);
  ed.Rellena_Combo_Despegues("Beta");
  EXPECT_EQ(ed.combo->count(), 2);
  EXPECT_FALSE(ed.LeeCombo(true));  // the known site: written, not added

  ed.combo->setCurrentIndex(0);
  ed.combo->setEditText("Gamma");
  EXPECT_FALSE(ed.LeeCombo(true));
  Set_Application_MessageBox(nullptr);
  ASSERT_EQ(visor.escritos.size(), 2u);
  EXPECT_STREQ(visor.escritos[0].valor.text.c_str(), "Beta");
  EXPECT_STREQ(visor.escritos[1].valor.text.c_str(), "Gamma");
  EXPECT_EQ(anyadidos, std::vector<std::string>{"Gamma"});
}

}  // namespace
