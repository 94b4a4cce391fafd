// The context menus of line editing: which commands, in which order, for
// what is edited and selected.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "elements/polylines/polilineacoords.h"
#include "elements/tracks/edittrack.h"
#include "elements/tracks/track/track.h"
#include "foundation/drawing/vornalis/idc_vornalis.h"
#include "foundation/runtime/language/idiomagps.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/tree/links.h"
#include "tests/model/document/documento_fixture.h"

namespace test_menusedit {

using Ids = std::vector<int>;

Ids IdsDe(const TVectorComandas& m) {
  Ids out;
  for (int i = m.Base(); i < m.Base() + m.Numero(); ++i) out.push_back(m[i].comanda);
  return out;
}

const TItemComanda& Item(const TVectorComandas& m, int comanda) {
  const int i = m.Busca(static_cast<TComandasVornalis>(comanda));
  EXPECT_GE(i, m.Base()) << comanda;
  return m[i];
}

TPuntoCoord Este(double metros) {
  TPuntoCoord c;
  c.Set_x(metros / 111'195.0);
  c.Set_y(0.0);
  return c;
}

// 1 pixel per metre: the touching search reaches 10 m.
class VistaPrueba : public IDC_Vornalis {};

// The link registry that turns the join command's parameter back into the
// track; made here when the program has none.
class Registro {
 public:
  Registro() : propio_(!TLinkPtrsElementosGPS::Get()) {
    if (propio_) TLinkPtrsElementosGPS::CreateGlobal();
  }
  ~Registro() {
    if (propio_) TLinkPtrsElementosGPS::DeleteGlobal();
  }

 private:
  bool propio_;
};

const Ids kFin = {10, 1601};
const Ids kSoloMapa = {1642, 1644, 1649, 1653, 2624, 1631, 1616};

Ids Concat(std::initializer_list<Ids> partes) {
  Ids out;
  for (const Ids& p : partes) out.insert(out.end(), p.begin(), p.end());
  return out;
}

class MenusEdicion : public ::testing::Test {
 protected:
  Registro registro_;
  ConfigPropia config_;
  TDatos_Vornalis_PC doc_{nullptr};
  TCjtoPolilineasCoords set_{nullptr};
  VistaPrueba vista_;
  TEditTrack editTrack_;
  std::unique_ptr<TTrack> trackA_, trackB_;

  void SetUp() override { doc_.polilineasEditando = &set_; }
  void TearDown() override { doc_.polilineasEditando = nullptr; }

  // A line of `tipo` through points `metros` east of the origin.
  TPolilineaCoords& Linea(uint8_t tipo, std::initializer_list<double> metros) {
    auto& l = set_.Anyade(new TPolilineaCoords(nullptr, tipo));
    for (double m : metros) l.Anyade_Punto(Este(m));
    return l;
  }
  void Selecciona(int linea, int p1, int p2 = -1) {
    set_.lineaSel = linea;
    set_.puntoSel1 = p1;
    set_.puntoSel2 = p2;
  }
  Ids Menu(bool editando, bool track = false) {
    TVectorComandas m;
    EXPECT_TRUE(doc_.SetMenuPopupEditMapaVectorial(m, editando, track, vista_));
    return IdsDe(m);
  }
  // Line 0 stands for track A, line 1 (touching its start) for track B.
  void DosTracks() {
    trackA_ = std::make_unique<TTrack>(nullptr);
    trackB_ = std::make_unique<TTrack>(nullptr);
    for (int i = 0; i < 3; ++i) trackA_->Anyade_Punto(new TPuntVol(trackA_.get()));
    Linea(TPolilineaCoords::kLinea, {0, 100, 200});
    Linea(TPolilineaCoords::kLinea, {-100, 5});
    editTrack_.SetPolilinea(trackA_.get(), &set_.lineas[set_.lineas.Base()]);
    editTrack_.SetPolilinea(trackB_.get(), &set_.lineas[set_.lineas.Base() + 1]);
    doc_.editTrack = &editTrack_;
  }
};

TEST_F(MenusEdicion, WithoutSelectionOffersTheCreationCommands) {
  EXPECT_EQ(Menu(false), (Ids{1602, 1603, 1604, 1605, 1606, 1637, 10, 1601}));
  TVectorComandas m;
  doc_.SetMenuPopupEditRelive(m, false, vista_);
  EXPECT_EQ(IdsDe(m), Menu(false));
}

TEST_F(MenusEdicion, SingleElementByWhatIsSelected) {
  Linea(TPolilineaCoords::kLinea, {0, 100, 200});
  Linea(TPolilineaCoords::kLinea, {205, 400});   // touches line 0's end
  Linea(TPolilineaCoords::kPoligono, {0, 50, 100, 0});
  Linea(TPolilineaCoords::kPoligono, {0, 50, 100, 0});
  set_.lineas[set_.lineas.Base() + 3].anillos.Anyade(2, -1);
  Linea(TPolilineaCoords::kPunto, {1000});
  const struct {
    const char* caso;
    int linea, p1, p2;
    Ids esperado;
  } casos[] = {
      {"line, no point", 0, -1, -1, Concat({{1610, 1607, 1658}, kSoloMapa, kFin})},
      {"line, middle point", 0, 1, -1, Concat({{1610, 1607, 1609, 1611, 1612, 1658}, kSoloMapa, kFin})},
      {"line, end touching another", 0, 2, -1,
       Concat({{1610, 1607, 1609, 1611, 1612, 1613, 1658}, kSoloMapa, kFin})},
      {"line, free end", 1, 1, -1, Concat({{1610, 1607, 1609, 1611, 1612, 1658}, kSoloMapa, kFin})},
      {"polygon, one point", 2, 1, -1, Concat({{1610, 1607, 1609, 1611, 1658}, kSoloMapa, kFin})},
      {"polygon, two points", 2, 1, 2, Concat({{1610, 1607, 1609, 1611, 1612, 1658}, kSoloMapa, kFin})},
      {"polygon with islands", 3, 1, 2, Concat({{1610, 1607, 1609, 1611, 1658}, kSoloMapa, kFin})},
      {"point feature", 4, 0, -1, Concat({{1610, 1607, 1658}, kSoloMapa, kFin})},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Selecciona(c.linea, c.p1, c.p2);
    EXPECT_EQ(Menu(true), c.esperado);
    TVectorComandas relieve;
    doc_.SetMenuPopupEditRelive(relieve, true, vista_);
    EXPECT_EQ(IdsDe(relieve), c.esperado);
  }
}

// On a point feature, "delete line" stands in for "delete point", under its name.
TEST_F(MenusEdicion, PointFeatureDeletesUnderThePointCommandsName) {
  Linea(TPolilineaCoords::kPunto, {0});
  Selecciona(0, 0);
  TVectorComandas m;
  doc_.SetMenuPopupEditMapaVectorial(m, true, false, vista_);
  DString nombre;
  NomComanda(static_cast<TComandasVornalis>(1609), nombre, nullptr, false);
  EXPECT_STREQ(Item(m, 1607).Nombre(false).c_str(), nombre.c_str());
  EXPECT_LT(m.Busca(static_cast<TComandasVornalis>(1609)), m.Base());
  EXPECT_LT(m.Busca(static_cast<TComandasVornalis>(1611)), m.Base());
}

// A stale point index past the line's end is cleared.
TEST_F(MenusEdicion, StaleEndPointIsCleared) {
  Linea(TPolilineaCoords::kLinea, {});
  Selecciona(0, 0);
  EXPECT_EQ(Menu(true), Concat({{1610, 1607, 1609, 1611, 1612, 1658}, kSoloMapa, kFin}));
  EXPECT_EQ(set_.puntoSel1, -1);
}

TEST_F(MenusEdicion, TrackFormJoinsWithTheTouchingTrack) {
  DosTracks();
  Selecciona(0, 0);
  TVectorComandas m;
  EXPECT_TRUE(doc_.SetMenuPopupEditTrack(m, true, vista_));
  EXPECT_EQ(IdsDe(m), (Ids{2214, 751, 1662, 1607, 1609, 1611, 2212, 729, 1615, 1658, 10, 1601}));
  // The parameter names track B without its address.
  const TItemComanda& unir = Item(m, 729);
  const long id = std::strtol(unir.param.c_str(), nullptr, 10);
  EXPECT_EQ(TLinkPtrsElementosGPS::Get()->GetElem(id), trackB_.get());
  EXPECT_NE(unir.param.c_str(), std::to_string(reinterpret_cast<uintptr_t>(trackB_.get())));

  // A roadbook waypoint on the point: delete it instead of adding one.
  trackA_->Punto(0).CreateContenedor(nullptr);
  TVectorComandas m2;
  doc_.SetMenuPopupEditTrack(m2, true, vista_);
  EXPECT_EQ(IdsDe(m2), (Ids{2214, 751, 452, 1607, 1609, 1611, 2212, 729, 1615, 1658, 10, 1601}));
  EXPECT_STREQ(Item(m2, 452).texto.c_str(), IdiomaDefGPS.secMenu[2208].c_str());

  TVectorComandas sinSeleccion;
  doc_.SetMenuPopupEditTrack(sinSeleccion, false, vista_);
  EXPECT_EQ(IdsDe(sinSeleccion), (Ids{2214, 751, 1602, 1603, 1604, 1605, 1606, 1637, 10, 1601}));
}

TEST_F(MenusEdicion, SeveralElementsByTheirKinds) {
  TElementoGPS otro1(togBaliza, nullptr), otro2(togBaliza, nullptr);
  TPolilineaCoords pol1(nullptr, TPolilineaCoords::kPoligono), pol2(nullptr, TPolilineaCoords::kPoligono),
      pol3(nullptr, TPolilineaCoords::kPoligono), lin1(nullptr, TPolilineaCoords::kLinea),
      lin2(nullptr, TPolilineaCoords::kLinea), pun1(nullptr, TPolilineaCoords::kPunto),
      pun2(nullptr, TPolilineaCoords::kPunto);
  const struct {
    const char* caso;
    std::vector<TElementoGPS*> elems;
    Ids esperado;
  } casos[] = {
      {"no polyline", {&otro1, &otro2}, {1610, 1607, 1642, 1659}},
      {"three polygons", {&pol1, &pol2, &pol3}, {1610, 1607, 1613, 1642}},
      {"two lines and a polygon", {&lin1, &lin2, &pol1}, {1610, 1607, 1642}},
      {"two lines", {&lin1, &otro1, &lin2}, {1610, 1607, 1613, 1657, 1642}},
      {"two point features", {&pun1, &pun2}, {1610, 1607, 1659}},
      {"a point feature and a line", {&pun1, &lin1}, {1610, 1607}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    TElementoGPSMultipleProps sel;
    for (TElementoGPS* e : c.elems) sel.Anyade(*e);
    TVectorComandas m;
    doc_.SetMenuPopupEditMapaVectorial_Multiple(m, sel);
    EXPECT_EQ(IdsDe(m), c.esperado);
  }

  // Exactly two polygons: the union modes in a submenu, and nothing more.
  TElementoGPSMultipleProps sel;
  sel.Anyade(pol1);
  sel.Anyade(pol2);
  TVectorComandas m;
  doc_.SetMenuPopupEditMapaVectorial_Multiple(m, sel);
  ASSERT_EQ(m.Numero(), 3);
  const TItemComanda& sub = m[m.Base() + 2];
  ASSERT_NE(sub.subMenu, nullptr);
  EXPECT_EQ(IdsDe(*sub.subMenu), (Ids{1654, 1655, 1656}));
  EXPECT_STREQ(sub.texto.c_str(), IdiomaDefGPS.secMapas[231].c_str());
}

}  // namespace test_menusedit
