#pragma once
// TFrame_ToolBarVorna: the frame that the main window, the views and the
// panels embed to show command buttons. It builds bars of a toolbar set
// from command lists, keeps the buttons' states in step with the
// controller, turns presses on its paint box into commands, drop-down and
// context menus and held (repeating) commands, and takes drops.
//
// Button i of a bar stands for item i of the bar's command list: the more
// menu relies on it. A button's key is "<command>,<parameter>".
//
// A button for an item that only opens a submenu runs command 3029 with an
// opaque id from a table of this library as its parameter; the id names the
// submenu while the bar that made it lives, and never an address.

#include <QFrame>

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/bitmaps/colour.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/runtime/funcevent.h"
#include "foundation/text/dstring.h"
#include "model/commands/comandas/comandas.h"
#include "platform/vcl/controls.h"
#include "ui/toolbars/toolbarsvorna.h"

class TDragDropDataQOR;
class TFrameFlotante;
class TItemComanda;
class TVectorComandas;
class TVisor_Vornalis;

// Commands the frame treats apart (numbers stored in command-list files).
namespace toolbar_cmd {
constexpr TComandasVornalis kSeparador = TComandasVornalis(10);
constexpr TComandasVornalis kSeparadorDerecha = TComandasVornalis(13);
constexpr TComandasVornalis kSeparadorAncho = TComandasVornalis(14);
constexpr TComandasVornalis kEtiqueta = TComandasVornalis(15);
constexpr TComandasVornalis kEnlace = TComandasVornalis(759);
constexpr TComandasVornalis kUndo = TComandasVornalis(1901);
constexpr TComandasVornalis kRedo = TComandasVornalis(1902);
constexpr TComandasVornalis kLogin = TComandasVornalis(2644);
constexpr TComandasVornalis kNube = TComandasVornalis(3713);
constexpr TComandasVornalis kPropiedad = TComandasVornalis(1661);
constexpr TComandasVornalis kSubMenu = TComandasVornalis(3029);
}  // namespace toolbar_cmd

// Splits a button key at its first comma: the command is the number before
// it (cmdNinguna for 0, for a key without a comma or of two bytes or fewer,
// the parameter then left empty), the parameter the rest.
void GetCommandButton(const DString& key, TComandasVornalis& comanda, DString& param);

// The submenu that the parameter of a 3029 command names; null for an id
// that names none (made up, malformed, or of a bar rebuilt or gone).
TVectorComandas* ResuelveSubMenuToolBar(const DString& param);

class TFrame_ToolBarVorna : public QFrame {
 public:
  explicit TFrame_ToolBarVorna(QWidget* parent = nullptr);
  ~TFrame_ToolBarVorna() override;
  TFrame_ToolBarVorna(const TFrame_ToolBarVorna&) = delete;
  TFrame_ToolBarVorna& operator=(const TFrame_ToolBarVorna&) = delete;

  // ---- set by the owner ----
  TFrameFlotante* frameFlotante = nullptr;  // not owned
  // When set it receives the buttons' commands (argument: the
  // TCommandVornalisadv*) instead of the controller.
  TFuncEvent onComanda;

  // ---- building ----
  // Builds bar `index` from `lista` (null: the program-wide list of
  // `tipoLista`) and returns it; a missing list leaves the bar empty.
  TToolBarQOR* Crea_Botones(int index, int tipoLista, TVectorComandas* lista, TVisor_Vornalis* visor, int iconSize,
                            bool captions, bool visible, int barHeight, bool icons);
  // Adds the button of one list item.
  void AddToolCommand(TToolBarQOR& bar, TItemComanda& item);

  // ---- states ----
  // Refreshes every button from the controller; repaints when forced or a
  // button changed.
  void Actu_Botones(bool force);
  // Refreshes one button; true when it changed.
  bool Actu_Tool(TToolButtonQOR& b);

  // ---- layout and looks ----
  void SetVertical(bool vertical);
  bool SetBarVisible(int index, bool visible);
  struct TBarVisible {
    int index;
    bool visible;
  };
  bool SetBarsVisible(const TBarVisible* bars, int count);
  void SetToolName(int index, const char* name);
  void SetColors(TColorIG background, TColorIG text);
  void Actu_Fuentes_Skin();
  void ActuScale();
  TToolBarQOR* GetToolBar(int index, bool create) { return set_.Get(index, create); }
  TToolBarsVorna& ToolBars() { return set_; }
  TPaintBox& PaintBox() { return box_; }
  // The hint of the button under the pointer when control is the paint box.
  bool DoShowHint(DString& text, const TControl* control);
  // Anchors of the login and cloud buttons' pop-ups, in screen pixels.
  TPointIG GetCoordsBotLogin() const;
  TPointIG GetCoordsBotNuvols() const;
  void Click_Command_Debug_Next_Repaint();
  void SetAutoSizeY(bool) {}
  // While the main window is destroyed no toolbar frame paints.
  static void SetMainWindowClosing(bool closing);

  // ---- input ----
  void PaintBoxMouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void PaintBoxMouseUp(TMouseButton button, TShiftState shift, int x, int y);
  void PaintBoxMouseMove(TShiftState shift, int x, int y);
  void PaintBoxMouseLeave();
  // The right button's menu at a paint-box point; always handled.
  bool PaintBoxContextPopup(int x, int y);
  // A drag from the program's own control `source` at a paint-box point.
  bool PaintBoxDragOver(TControl* source, int x, int y);
  void PaintBoxDragDrop(TControl* source, int x, int y);
  // Runs a button key as a command.
  void Ejecuta_Comanda(const DString& key);
  // Starts repeating a command until the next release.
  void EjecutaComandaRep(TComandasVornalis comanda);
  int ComandaRepitiendo() const { return comandaRep_; }
  // Opens the submenu that a 3029 parameter names under the pressed button
  // (or the frame's corner); false, nothing opened, for an unknown id.
  bool Click_Command_Submenu(const DString& param);
  // Drags from other programs and the main window's own controls; the
  // point of `data` is in screen pixels.
  bool iDragOver(TDragDropDataQOR& data);
  bool DropFiles(TDragDropDataQOR& data);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool event(QEvent* event) override;
  // Shows a list as a context menu at a paint-box point; returns when it
  // closes.
  virtual void MuestraMenu(TVectorComandas& lista, const TPointIG& p);

 private:
  struct THitBarra;
  void Paint(TPaintBox* box);
  void RevisaHeight();
  void RefrescaUndo(void* sender);
  void LiberaSubMenus(const TToolBarQOR* bar);
  bool AnyadeFavorito(const DString& path);
  // The element a drag of the program's own control carries when it is a
  // file; null otherwise.
  const class TElementoGPS* ElementoArchivoDrag(TControl* source) const;
  THitBarra Hit(const TPointIG& p);

  static TDibIG* IconoUndo(TParamsToolButtonQOR& p);
  static void HintUndo(TParamsToolButtonQOR& p);
  static void MideLogin(TParamsToolButtonQOR& p);
  static bool PintaLogin(TParamsToolButtonQOR& p);
  static bool PintaNube(TParamsToolButtonQOR& p);
  DString TextoLogin() const;

  TToolBarsVorna set_;
  TPaintBox box_{nullptr};
  TVisor_Vornalis* visor_ = nullptr;  // not owned
  int comandaRep_ = -1;
  bool undoPendiente_ = false;
  bool breakNextPaint_ = false;
  DString loginText_;
  TPointIG loginAnchor_{0, 0}, nubeAnchor_{0, 0};
  // Submenu ids handed out per bar: (bar, id).
  std::vector<std::pair<const TToolBarQOR*, int64_t>> subMenus_;
};
