// Menus built from command lists: captions and states from a fake
// controller, shortcuts from the key list, clicks that only post a command,
// refreshing, and the owner-drawn look at two screen scales.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

// Before Qt: Qt's foreach macro would rewrite the containers' foreach.
#include "controller/core/visor.h"
#include "foundation/drawing/idc.h"
#include "model/commands/comandas/comando.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/commands/menucreator/menucreator.h"
#include "model/commands/menus/menus.h"
#include "platform/gdi/gdi.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/menus_qt.h"
#include "ui/gadgets/skin/skin.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>

#include "tests/qt_app.h"
#include "tests/ui/controls/skin_test_support.h"

namespace gdi = platform::gdi;
namespace vcl = platform::vcl;

namespace {

struct TEstado {
  int marcado = 0;
  bool visible = true, activo = true;
};

struct TPosteado {
  TComandasVornalis comanda;
  std::string param;
  TElementoGPS* objeto;
  bool desdeMenu;
  TVisor_Vornalis_Comun* visor;
  bool datoMarcado;
};

// A controller whose states come from a table and whose posted commands are
// recorded; running a command is counted, and must never happen in a click.
class VisorFalso : public TVisor_Vornalis {
 public:
  std::map<int, TEstado> estados;
  std::vector<TPosteado> posteados;
  int ejecutadas = 0;
  std::vector<int> camposColor;

  VisorFalso() { SetPostComanda(&Recibe, this); }
  void OnEventoGPS(long long, long long) override {}
  void Obten_Estado_Boton_2(TCommandVornalisadv& c, int& tipo, int& marcado, bool& visible, bool& activo) override {
    tipo = 0;
    auto it = estados.find(c.comanda);
    if (it == estados.end()) return;
    marcado = it->second.marcado;
    visible = it->second.visible;
    activo = it->second.activo;
  }
  bool Ejecuta_Comanda(TCommandVornalisadv&) override {
    ++ejecutadas;
    return true;
  }
  void CreaMenuColorVariable(TVectorComandas& lista) override {
    for (int campo : camposColor) {
      DString p;
      p << campo;
      lista.Anyade_Comanda(Command_Vuelos_ColorVariable, false, "Field", p.c_str());
    }
  }

 private:
  static void Recibe(void* owner, const TCommandVornalisadv& c) {
    auto* v = static_cast<VisorFalso*>(owner);
    bool marca = false;
    c.dataParams->GetBool("marca", marca);
    v->posteados.push_back({c.comanda, c.param.c_str(), c.objeto, c.desdeMenu, c.visor, marca});
  }
};

TComandasVornalis C(int n) { return TComandasVornalis(n); }

// How far two colours are apart, channel by channel; text is smoothed, so
// its pixels are told from the background by distance.
int Distancia(uint32_t a, uint32_t b) {
  int d = 0;
  for (int shift = 0; shift < 24; shift += 8) d += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
  return d;
}
std::string Caption(const TMenuItem* i) { return DString(i->Caption()).c_str(); }

class MenuCreator : public ::testing::Test {
 protected:
  void SetUp() override {
    vornalis_test::WidgetApp();
    IDC::SetDefaultScreenScale(1.0f);
    skin_ = {SkinVornalis.colorMenuBackground, SkinVornalis.colorMenuBackgroundMain, SkinVornalis.colorMenuText,
             SkinVornalis.colorMenuSelectedBackground, SkinVornalis.colorMenuSeparator};
    SkinVornalis.colorMenuBackground = TColorIG(20, 40, 60);
    SkinVornalis.colorMenuBackgroundMain = TColorIG(30, 90, 30);
    SkinVornalis.colorMenuText = TColorIG(250, 250, 250);
    SkinVornalis.colorMenuSelectedBackground = TColorIG(0, 0, 200);
    SkinVornalis.colorMenuSelectedText = TColorIG(255, 255, 0);
    SkinVornalis.colorMenuSeparator = TColorIG(200, 0, 0);
    SkinVornalis.fontName = "DejaVu Sans";
    SkinVornalis.Menus_Owner_Draw = 0;
    creador.visor = &visor;
  }
  void TearDown() override {
    SkinVornalis.colorMenuBackground = skin_[0];
    SkinVornalis.colorMenuBackgroundMain = skin_[1];
    SkinVornalis.colorMenuText = skin_[2];
    SkinVornalis.colorMenuSelectedBackground = skin_[3];
    SkinVornalis.colorMenuSeparator = skin_[4];
    SkinVornalis.Menus_Owner_Draw = 0;
    TVectorComandas* teclas = GetVectorComandas_porTipo(tcTeclas);
    while (teclas->Elimina_Comanda(C(105))) {
    }
    IDC::SetDefaultScreenScale(1.0f);
  }

  // A main list: three submenus and one command straight on the bar.
  void ListaPrincipal(TVectorComandas& main) {
    auto* file = new TVectorComandas;
    file->Anyade_Comanda(C(101), false, "Open");
    *file << Command_Separador;
    file->Anyade_Comanda(C(102), false, "Close");
    main.Anyade_Popup("File", *file);
    auto* view = new TVectorComandas;
    view->Anyade_Comanda(C(104), false, "Zoom");
    main.Anyade_Popup("View", *view);
    main.Anyade_Comanda(C(105), false, "Tools");
    auto* help = new TVectorComandas;
    help->Anyade_Comanda(C(106), false, "About");
    main.Anyade_Popup("Help", *help);
  }

  VisorFalso visor;
  TMenuVornalisCreator creador;
  std::vector<TColorIG> skin_;
};

TEST_F(MenuCreator, MenuBarShowsExactlyTheTopLevelCaptions) {
  SkinVornalis.Menus_Owner_Draw = 1;
  TVectorComandas main;
  ListaPrincipal(main);
  TMainMenu menu;
  creador.desdeMenu = false;
  ASSERT_TRUE(creador.CreaMenuVCL(&main, &menu, true));

  QMenuBar* bar = vcl::MenuBar(menu);
  QStringList shown;
  for (QAction* a : bar->actions())
    if (a->isVisible()) shown << a->text();
  EXPECT_EQ(shown, QStringList({"File", "View", "Tools", "Help"}));
  // Bar entries carry no picture; nested ones do.
  EXPECT_EQ(menu.Items()->Items(0)->ImageIndex(), -1);
  EXPECT_TRUE(GetTagDataMenuItem(menu.Items()->Items(0))->enBarra);
  EXPECT_FALSE(GetTagDataMenuItem(menu.Items()->Items(0)->Items(0))->enBarra);

  bar->resize(640, bar->sizeHint().height());
  const QImage shot = bar->grab().toImage();
  ASSERT_FALSE(shot.isNull());
  std::set<QRgb> colours;
  for (int y = 0; y < shot.height(); y += 2)
    for (int x = 0; x < shot.width(); x += 2) colours.insert(shot.pixel(x, y));
  EXPECT_GT(colours.size(), 2u);
  // Each entry sits right of the one before, at least 32 pixels high and 40
  // wide, with the text's colour inside it and the bar's background around.
  int right = -1;
  const QRgb fondo = QColor(30, 90, 30).rgb();
  for (QAction* a : bar->actions()) {
    const QRect g = bar->actionGeometry(a);
    SCOPED_TRACE(a->text().toStdString());
    EXPECT_GE(g.left(), right);
    EXPECT_GE(g.height(), 32);
    EXPECT_GT(g.width(), 40);
    EXPECT_LE(g.right(), shot.width());
    right = g.right();
    int textPixels = 0, leftmost = g.right(), rightmost = g.left();
    for (int y = g.top(); y <= g.bottom(); ++y)
      for (int x = g.left(); x <= g.right(); ++x)
        if (Distancia(shot.pixel(x, y), fondo) > 150) {
          ++textPixels;
          leftmost = std::min(leftmost, x);
          rightmost = std::max(rightmost, x);
        }
    EXPECT_GT(textPixels, 5);
    // Centred in its entry.
    EXPECT_NEAR((leftmost + rightmost) / 2.0, g.center().x(), 4.0);
    EXPECT_EQ(shot.pixel(g.left() + 1, g.top() + 1), fondo);
  }
}

struct CasoEstados {
  const char* nombre;
  bool principal;
  bool visibleB;  // the invisible command's item exists, hidden
  bool subVisible;  // the submenu all of whose commands are invisible
};

TEST_F(MenuCreator, StatesComeFromTheController) {
  visor.estados[102] = {0, false, true};
  visor.estados[104] = {0, true, false};
  visor.estados[106] = {1, true, true};
  visor.estados[107] = {0, false, true};
  const CasoEstados casos[] = {{"context", false, false, false}, {"main bar", true, true, false}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // Nested one level, so that every item is a menu entry, not a bar entry.
    auto* todo = new TVectorComandas;
    todo->Anyade_Comanda(C(101), false, "Plain");
    todo->Anyade_Comanda(C(102), false, "Hidden");
    todo->Anyade_Comanda(C(104), false, "Disabled");
    todo->Anyade_Comanda(C(106), false, "Checked");
    auto* sub = new TVectorComandas;
    sub->Anyade_Comanda(C(107), false, "Gone");
    todo->Anyade_Popup("Empty", *sub);
    TVectorComandas envoltorio;
    envoltorio.Anyade_Popup("All", *todo);
    TPopupMenu popup;
    TMainMenu bar;
    TMenu* menu = caso.principal ? static_cast<TMenu*>(&bar) : &popup;
    ASSERT_TRUE(creador.CreaMenuVCL(&envoltorio, menu, caso.principal));
    TMenuItem* all = menu->Items()->Items(0);
    ASSERT_NE(all, nullptr);
    std::vector<std::string> captions;
    for (int i = 0; i < all->Count(); ++i) captions.push_back(Caption(all->Items(i)));
    std::vector<std::string> esperado = {"Plain", "Hidden", "Disabled", "Checked", "Empty"};
    if (!caso.principal) esperado = {"Plain", "Disabled", "Checked", "Empty"};
    ASSERT_EQ(captions, esperado);
    auto item = [&](const char* c) {
      for (int i = 0; i < all->Count(); ++i)
        if (Caption(all->Items(i)) == c) return all->Items(i);
      return static_cast<TMenuItem*>(nullptr);
    };
    EXPECT_TRUE(item("Plain")->Visible() && item("Plain")->Enabled() && !item("Plain")->Checked());
    if (caso.principal) {
      EXPECT_FALSE(item("Hidden")->Visible());
    }
    EXPECT_FALSE(item("Disabled")->Enabled());
    EXPECT_FALSE(vcl::Action(*item("Disabled"))->isEnabled());
    EXPECT_TRUE(item("Checked")->Checked());
    EXPECT_TRUE(vcl::Action(*item("Checked"))->isChecked());
    EXPECT_EQ(item("Empty")->Visible(), caso.subVisible);
    EXPECT_EQ(item("Empty")->Count(), caso.principal ? 1 : 0);
  }
}

TEST_F(MenuCreator, AListOfSeparatorsOnlyBuildsNothingVisible) {
  TVectorComandas lista;
  lista << Command_Separador << Command_Separador;
  TPopupMenu menu;
  EXPECT_FALSE(creador.CreaMenuVCL(&lista, &menu, false));
  EXPECT_EQ(menu.Items()->Count(), 2);
  EXPECT_EQ(creador.NumTags(), 0);
}

TEST_F(MenuCreator, ShortcutComesFromTheKeyList) {
  GetVectorComandas_porTipo(tcTeclas)->Anyade_Comanda(C(105), false, nullptr, "p").teclaRapida = 0x4053;
  TVectorComandas lista;
  lista.Anyade_Comanda(C(105), false, "With key", "p");
  lista.Anyade_Comanda(C(105), false, "Other parameter", "q");
  TPopupMenu menu;
  ASSERT_TRUE(creador.CreaMenuVCL(&lista, &menu, false));
  EXPECT_EQ(menu.Items()->Items(0)->ShortCut(), 0x4053);
  EXPECT_EQ(vcl::Action(*menu.Items()->Items(0))->shortcut(), QKeySequence("Ctrl+S"));
  EXPECT_EQ(menu.Items()->Items(1)->ShortCut(), 0);
  // The menu shows it beside the caption.
  SkinVornalis.Menus_Owner_Draw = 1;
  creador.CreaMenuVCL(&lista, &menu, false);
  const QImage shot = vcl::PopupWidget(menu)->grab().toImage();
  const QRect g = vcl::PopupWidget(menu)->actionGeometry(vcl::Action(*menu.Items()->Items(0)));
  int textoDerecha = 0;
  for (int x = g.center().x(); x < g.right() - 2; ++x)
    for (int y = g.top(); y < g.bottom(); ++y)
      if (Distancia(shot.pixel(x, y), QColor(20, 40, 60).rgb()) > 150) textoDerecha = std::max(textoDerecha, x);
  EXPECT_GT(textoDerecha, g.right() - 15);
  EXPECT_LE(textoDerecha, g.right() - 6);
}

TEST_F(MenuCreator, AClickPostsOneCommandAndRunsNothing) {
  TVectorComandas lista;
  TItemComanda& li = lista.Anyade_Comanda(C(106), false, "Go", "abc");
  li.objeto = &visor;
  li.dataParams.AddBool("marca", true);
  const struct {
    const char* nombre;
    bool principal;
    bool desdeMenu;
  } casos[] = {{"context", false, true}, {"main bar", true, false}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    visor.posteados.clear();
    creador.desdeMenu = caso.desdeMenu;
    TPopupMenu popup;
    TMainMenu bar;
    TMenu* menu = caso.principal ? static_cast<TMenu*>(&bar) : &popup;
    ASSERT_TRUE(creador.CreaMenuVCL(&lista, menu, caso.principal));
    vcl::Action(*menu->Items()->Items(0))->trigger();
    ASSERT_EQ(visor.posteados.size(), 1u);
    const TPosteado& p = visor.posteados[0];
    EXPECT_EQ(p.comanda, 106);
    EXPECT_EQ(p.param, "abc");
    EXPECT_EQ(p.objeto, &visor);
    EXPECT_EQ(p.desdeMenu, caso.desdeMenu);
    EXPECT_EQ(p.visor, &visor);
    EXPECT_TRUE(p.datoMarcado);
  }
  EXPECT_EQ(visor.ejecutadas, 0);

  // A click closure takes every click instead.
  TPopupMenu menu;
  int externos = 0;
  creador.OnClickExterno = [&](TMenuItem*) { ++externos; };
  creador.CreaMenuVCL(&lista, &menu, false);
  visor.posteados.clear();
  vcl::Action(*menu.Items()->Items(0))->trigger();
  EXPECT_EQ(externos, 1);
  EXPECT_TRUE(visor.posteados.empty());

  // Without a post-command callback nothing happens.
  creador.OnClickExterno = nullptr;
  visor.SetPostComanda(nullptr, nullptr);
  vcl::Action(*menu.Items()->Items(0))->trigger();
  EXPECT_TRUE(visor.posteados.empty());
  EXPECT_EQ(visor.ejecutadas, 0);
}

TEST_F(MenuCreator, ATagThatNamesNoRecordDoesNothing) {
  TVectorComandas lista;
  lista.Anyade_Comanda(C(106), false, "Go");
  TPopupMenu menu;
  creador.CreaMenuVCL(&lista, &menu, false);
  const int64_t viejo = menu.Items()->Items(0)->Tag();
  ASSERT_NE(GetTagDataMenuItem(menu.Items()->Items(0)), nullptr);
  // Rebuilding frees the old records; their ids are not given again.
  creador.CreaMenuVCL(&lista, &menu, false);
  EXPECT_NE(menu.Items()->Items(0)->Tag(), viejo);
  for (int64_t id : {viejo, int64_t(987654321), int64_t(-5)}) {
    SCOPED_TRACE(id);
    TMenuItem suelto;
    suelto.SetTag(id);
    EXPECT_EQ(GetTagDataMenuItem(&suelto), nullptr);
    creador.EvClickPopupMenu4(&suelto);
  }
  EXPECT_EQ(GetTagDataMenuItem(nullptr), nullptr);
  EXPECT_TRUE(visor.posteados.empty());
}

TEST_F(MenuCreator, RefreshPicksUpNewStates) {
  TVectorComandas main;
  ListaPrincipal(main);
  TMainMenu menu;
  ASSERT_TRUE(creador.CreaMenuVCL(&main, &menu, true));
  TMenuItem* open = Busca_Command_Menu(C(101), "", menu.Items());
  TMenuItem* zoom = Busca_Command_Menu(C(104), nullptr, menu.Items());
  ASSERT_NE(open, nullptr);
  ASSERT_NE(zoom, nullptr);
  EXPECT_TRUE(open->Enabled());
  EXPECT_FALSE(open->Checked());

  visor.estados[101] = {1, true, false};
  visor.estados[104] = {0, false, true};
  Actu_Menu_Config_Main(&menu, &visor);
  EXPECT_FALSE(open->Enabled());
  EXPECT_TRUE(open->Checked());
  EXPECT_FALSE(zoom->Visible());
  // "View" has nothing visible left.
  EXPECT_FALSE(menu.Items()->Items(1)->Visible());
  EXPECT_TRUE(menu.Items()->Items(0)->Visible());

  visor.estados.clear();
  Actu_Menu_Config_Main(&menu, &visor);
  EXPECT_TRUE(zoom->Visible());
  EXPECT_TRUE(menu.Items()->Items(1)->Visible());
  EXPECT_TRUE(open->Enabled());
}

TEST_F(MenuCreator, FindingAnItemTellsParametersApart) {
  TVectorComandas lista;
  lista.Anyade_Comanda(C(106), false, "A", "one");
  auto* sub = new TVectorComandas;
  sub->Anyade_Comanda(C(106), false, "B", "two");
  lista.Anyade_Popup("Sub", *sub);
  TPopupMenu menu;
  creador.CreaMenuVCL(&lista, &menu, false);
  EXPECT_EQ(Caption(Busca_Command_Menu(C(106), "two", menu.Items())), "B");
  EXPECT_EQ(Caption(Busca_Command_Menu(C(106), "one", menu.Items())), "A");
  EXPECT_EQ(Busca_Command_Menu(C(106), "three", menu.Items()), nullptr);
  EXPECT_EQ(Busca_Command_Menu(cmdNinguna, "", menu.Items()), nullptr);
}

TEST_F(MenuCreator, DebugAndColourSubmenusAreFilled) {
  visor.camposColor = {3, 7};
  TVectorComandas lista;
  lista << cmd_3015 << Command_Vuelos_ColorVariable;
  TPopupMenu menu;
  ASSERT_TRUE(creador.CreaMenuVCL(&lista, &menu, false));
  TMenuItem* debug = menu.Items()->Items(0);
  EXPECT_EQ(Caption(debug), "Debug");
  TVectorComandas esperado;
  Anyade_Comandas_Menu_Debug_Terv(esperado);
  EXPECT_EQ(debug->Count(), esperado.Numero());
  TMenuItem* color = menu.Items()->Items(1);
  ASSERT_EQ(color->Count(), 2);
  vcl::Action(*color->Items(1))->trigger();
  ASSERT_EQ(visor.posteados.size(), 1u);
  EXPECT_EQ(visor.posteados[0].comanda, Command_Vuelos_ColorVariable);
  EXPECT_EQ(visor.posteados[0].param, "7");
}

// ---- owner drawing ----

// An item painted alone into a bitmap of its rectangle.
class Pintado {
 public:
  Pintado(int w, int h) : w_(w), h_(h) {
    gdi::BITMAPINFO info;
    info.header.width = w;
    info.header.height = -h;
    info.header.bit_count = 32;
    bitmap_ = gdi::CreateDIBSection(nullptr, &info, gdi::DIB_RGB_COLORS, &bits_);
    dc_ = gdi::CreateCompatibleDC(nullptr);
    old_ = gdi::SelectObject(dc_, bitmap_);
  }
  ~Pintado() {
    gdi::SelectObject(dc_, old_);
    gdi::DeleteDC(dc_);
    gdi::DeleteObject(bitmap_);
  }
  HDC dc() const { return dc_; }
  // Red in the low byte, as colours are written here.
  uint32_t Pixel(int x, int y) const {
    const uint32_t bgra = static_cast<const uint32_t*>(bits_)[y * w_ + x];
    return ((bgra >> 16) & 0xFF) | (bgra & 0xFF00) | ((bgra & 0xFF) << 16);
  }

 private:
  int w_, h_;
  void* bits_ = nullptr;
  HBITMAP bitmap_ = nullptr, old_ = nullptr;
  HDC dc_ = nullptr;
};

class CanvasDe : public TCanvas {
 public:
  explicit CanvasDe(HDC dc) : dc_(dc) {}
  HDC Handle() override { return dc_; }

 private:
  HDC dc_;
};

struct CasoMedida {
  float escala;
  int alto, anchoBase, separacionAtajo;
};

TEST_F(MenuCreator, ItemSizeFollowsTheScreenScale) {
  const CasoMedida casos[] = {{1.0f, 32, 40, 4}, {1.5f, 48, 60, 6}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.escala);
    IDC::SetDefaultScreenScale(caso.escala);
    TMenuVornalisCreator c;
    Pintado p(8, 8);
    CanvasDe canvas(p.dc());
    TMenuItem item;
    item.SetCaption(u"&Open file");
    int w = 0, h = 0;
    c.MenuMeasureItem(&item, &canvas, w, h);
    EXPECT_EQ(c.estadoFuentes, 33);
    EXPECT_EQ(h, caso.alto);
    IDC idc;
    idc.Set_hDC(p.dc());
    idc.SetFont(c.fuente, eFontNoScale);
    const int texto = idc.GetTextExtent("Open file").width;
    const int atajo = idc.GetTextExtent("Ctrl+S").width;
    idc.RestoreFont();
    idc.Set_hDC(nullptr);
    EXPECT_GT(texto, 0);
    EXPECT_EQ(w, caso.anchoBase + texto);

    item.SetShortCut(0x4053);
    c.MenuMeasureItem(&item, &canvas, w, h);
    EXPECT_EQ(w, caso.anchoBase + texto + caso.separacionAtajo + atajo);

    // A separator keeps the size it came with.
    TMenuItem linea;
    linea.SetCaption(u"-");
    w = 7, h = 9;
    c.MenuMeasureItem(&linea, &canvas, w, h);
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 9);
  }
}

TEST_F(MenuCreator, PaintingOnlyWhenTheSkinOrTheNightAsks) {
  TMenuItem item;
  creador.SetEventsOwnerDraw(&item);
  EXPECT_TRUE(bool(item.OnMeasureItem));
  EXPECT_FALSE(bool(item.OnAdvancedDrawItem));
  SkinVornalis.Menus_Owner_Draw = 1;
  creador.SetEventsOwnerDraw(&item);
  EXPECT_TRUE(bool(item.OnAdvancedDrawItem));
}

TEST_F(MenuCreator, SeparatorIsOneLineAtTheMiddle) {
  Pintado p(100, 11);
  CanvasDe canvas(p.dc());
  TMenuItem linea;
  linea.SetCaption(u"-");
  creador.MenuAdvancedDrawItem(&linea, &canvas, {0, 0, 100, 11}, TOwnerDrawState());
  const uint32_t rojo = TColorIG(200, 0, 0), fondo = TColorIG(20, 40, 60);
  EXPECT_EQ(p.Pixel(50, 5), rojo);
  EXPECT_EQ(p.Pixel(2, 5), rojo);
  EXPECT_EQ(p.Pixel(96, 5), rojo);
  EXPECT_EQ(p.Pixel(1, 5), fondo);
  EXPECT_EQ(p.Pixel(98, 5), fondo);
  EXPECT_EQ(p.Pixel(50, 4), fondo);
  EXPECT_EQ(p.Pixel(50, 6), fondo);
}

TEST_F(MenuCreator, ItemTextColoursAndSubmenuArrow) {
  const struct {
    const char* nombre;
    TOwnerDrawState estado;
    uint32_t fondo, texto;
    bool flecha;
  } casos[] = {
      {"plain", TOwnerDrawState(), TColorIG(20, 40, 60), TColorIG(250, 250, 250), true},
      {"selected", TOwnerDrawState() << odSelected, TColorIG(0, 0, 200), TColorIG(255, 255, 0), false},
      {"grayed", TOwnerDrawState() << odGrayed, TColorIG(20, 40, 60), 0x777777u, true},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Pintado p(160, 32);
    CanvasDe canvas(p.dc());
    TMenuItem item;
    item.SetCaption(u"Mapping");
    item.Add(new TMenuItem);
    creador.MenuAdvancedDrawItem(&item, &canvas, {0, 0, 160, 32}, caso.estado);
    EXPECT_EQ(p.Pixel(1, 1), caso.fondo);
    int texto = 0, primera = 999, masCerca = 999;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 150; ++x)
        if (Distancia(p.Pixel(x, y), caso.fondo) > 150) {
          ++texto;
          primera = std::min(primera, x);
          masCerca = std::min(masCerca, Distancia(p.Pixel(x, y), caso.texto));
        }
    EXPECT_GT(texto, 5);
    EXPECT_LT(masCerca, 40);
    // The text starts past the 40-pixel picture column.
    EXPECT_GE(primera, 40);
    EXPECT_EQ(p.Pixel(155, 16) == 0xFFFFFFu, caso.flecha);
  }
}

// The tick comes from the skin's sheet, frame 2 for an item without a
// picture, over the picture box at the left; an unchecked item and the text
// column show none of it.
class MenuTick : public skin_test::SkinFolder {
 protected:
  void SetUp() override {
    SkinFolder::SetUp();
    vornalis_test::WidgetApp();
    SkinVornalis.Delete();
    fondo_ = SkinVornalis.colorMenuBackground;
    SkinVornalis.colorMenuBackground = TColorIG(20, 40, 60);
    WriteSheet("checkedbutton.png", 26, 3);
  }
  void TearDown() override {
    SkinVornalis.colorMenuBackground = fondo_;
    SkinVornalis.Delete();
    SkinFolder::TearDown();
  }
  TColorIG fondo_;
};

TEST_F(MenuTick, TickSitsInThePictureBox) {
  TMenuVornalisCreator creador;
  for (bool marcado : {true, false}) {
    SCOPED_TRACE(marcado);
    Pintado p(160, 32);
    CanvasDe canvas(p.dc());
    TMenuItem item;
    item.SetCaption(u"Grid");
    item.SetChecked(marcado);
    creador.MenuAdvancedDrawItem(&item, &canvas, {0, 0, 160, 32}, TOwnerDrawState());
    const uint32_t fondo = TColorIG(20, 40, 60);
    // Red 25 marks frame 2 of the generated sheet.
    for (int y : {8, 15, 22})
      for (int x : {8, 15, 22}) {
        SCOPED_TRACE(x * 100 + y);
        if (marcado)
          EXPECT_EQ(p.Pixel(x, y) & 0xFF, 25u);
        else
          EXPECT_EQ(p.Pixel(x, y), fondo);
      }
    EXPECT_EQ(p.Pixel(4, 15), fondo);
    EXPECT_EQ(p.Pixel(30, 15), fondo);
    EXPECT_EQ(p.Pixel(15, 28), fondo);
  }
  EXPECT_TRUE(reports.got.empty());
}

}  // namespace
