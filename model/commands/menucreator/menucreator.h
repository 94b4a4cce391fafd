#pragma once
// Menus built from command lists: the menu bar and every context menu are a
// command list turned into class-library menu items, each with its caption,
// picture, shortcut, states and submenu, and a tag that remembers the
// command. States come from the controller's command-state query; a click
// becomes a command object posted to the controller, never run in the
// click. The items are measured and painted by the creator in the skin's
// colours and font.
//
// An item's tag is the id of a record kept in the creator's table; ids are
// never reused, so the tag of an item from a rebuilt menu, or any number
// that names no record, finds nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/drawing/fontig.h"
#include "foundation/runtime/settings/datamap.h"
#include "foundation/text/dstring.h"
#include "model/commands/comandas/comandas.h"
#include "platform/vcl/menus.h"

class TControl;
class TElementoGPS;
class TFrameFlotante;
class TMenuVornalisCreator;
class TVectorComandas;
class TVisor_Vornalis;
class TVisor_Vornalis_Comun;

// What a command item stands for.
class TMenuItemVornaTAG {
 public:
  TComandasVornalis comanda = cmdNinguna;
  DString param;
  TDataMap datos;          // the list item's parameter map
  bool desdeMenu = false;  // the command object's from-menu flag
  bool enBarra = false;    // a top-level entry of a menu bar
  TVisor_Vornalis* visor = nullptr;
  TElementoGPS* objeto = nullptr;  // target element of the list item
  TMenuVornalisCreator* creador = nullptr;
  DString icono;  // the list item's named picture; empty: the command's own
  int64_t id = 0;  // what the item's tag holds

  // Posts the tag's command to the controller's command-on-object path.
  void EvClickPopupMenu9(TFrameFlotante* frame);
};

// The tag record of an item; null for no item, an item without a tag (a
// separator) or a tag that names no live record.
TMenuItemVornaTAG* GetTagDataMenuItem(const TMenuItem* item);

class TMenuVornalisCreator {
 public:
  // When set, a click on any item goes here and nowhere else.
  std::function<void(TMenuItem* sender)> OnClickExterno;
  TVisor_Vornalis* visor = nullptr;
  bool desdeMenu = true;  // false for the main menu bar
  TFrameFlotante* frame = nullptr;
  int32_t estadoFuentes = -1;  // -1 until the menu fonts are made, then 33
  TFontIG fuente, fuenteNegrita;

  TMenuVornalisCreator() = default;
  virtual ~TMenuVornalisCreator();
  TMenuVornalisCreator(const TMenuVornalisCreator&) = delete;
  TMenuVornalisCreator& operator=(const TMenuVornalisCreator&) = delete;

  // Clears `menu` and the tags, then builds the list into it. principal:
  // the main menu bar (invisible items are built too, hidden). False when
  // no visible item came out.
  bool CreaMenuVCL(TVectorComandas* lista, TMenu* menu, bool principal);
  // Appends the items of `lista` under `padre`; the number of visible items
  // made, nested ones included.
  int Configura_Submenu4(TVectorComandas* lista, TMenuItem* padre, bool principal, int profundidad);
  // Fills the colour-by-field submenu from the controller's list.
  void Init_Menu_VColor(TMenuItem* item, bool principal);

  // Click of every command item without a submenu.
  void EvClickPopupMenu4(TMenuItem* sender);
  // Click of an item with a submenu, as it opens: the children's Enabled.
  void PopupMenuClick(TMenuItem* sender);

  // ---- owner drawing ----
  // Measuring always; painting when night vision or the skin asks for it.
  void SetEventsOwnerDraw(TMenuItem* item);
  void MenuMeasureItem(TMenuItem* sender, TCanvas* canvas, int& ancho, int& alto);
  void MenuAdvancedDrawItem(TMenuItem* sender, TCanvas* canvas, const platform::gdi::GdiRect& rect,
                            TOwnerDrawState state);
  // Remakes the menu fonts (the palette or the skin changed).
  void Actu_Paneles_Nocturno();

  int NumTags() const { return static_cast<int>(tags_.size()); }

 private:
  std::vector<std::unique_ptr<TMenuItemVornaTAG>> tags_;

  TMenuItemVornaTAG& NuevoTag(TMenuItem& item);
  void VaciaTags();
  TMenuItem* NuevoItem(TMenuItem* padre, const DString& caption);
};

// The creator of context menus, with the popup menu it reuses.
class TMenuVornalisPopup : public TMenuVornalisCreator {
 public:
  bool mostrando = false;  // while the menu is on screen
  std::unique_ptr<TPopupMenu> menu;

  ~TMenuVornalisPopup() override;
  // Builds the list into the popup menu; true whatever the build gave, so
  // an empty menu still pops up.
  bool Create(TVisor_Vornalis* visor, TVectorComandas& lista, std::function<void(TMenuItem*)> onClick,
              TFrameFlotante* frame);
  // Shows it at a point of `control` (client coordinates) and returns when
  // it closes.
  void Exec(TControl* control, int x, int y);
  void DeleteMenu();
};

// The two creators of the program; made on first use, freed by
// Menus_DeleteGlobals at the main window's end.
TMenuVornalisPopup& MenuPopupGlobal();
TMenuVornalisCreator& MenuCreatorGlobal();
void Menus_DeleteGlobals();
// Every command item takes the counter's value as its group index, then
// counts on.
extern int32_t gMenuGroupIndex;

// Shows a command list as a context menu at a point of a control.
void ExecContextMenu(TControl* control, TFrameFlotante* frame, TVectorComandas& lista, int x, int y,
                     TVisor_Vornalis_Comun* visor, std::function<void(TMenuItem*)> onClick);

// The item of a command and parameter in a menu tree, depth first; null
// for none or for command -1.
TMenuItem* Busca_Command_Menu(TComandasVornalis comanda, const char* param, TMenuItem* raiz);
// Refreshes the states of a built menu from the controller; the number of
// visible children of `raiz`, nested ones included.
int Actu_Menu_Config(TMenuItem* raiz, TVisor_Vornalis* visor);
void Actu_Menu_Config_Main(TMainMenu* menu, TVisor_Vornalis* visor);
