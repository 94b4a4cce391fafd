#pragma once
// The owner-drawn table of field names and values of the properties panel.
// The table owns no window: its owner hands it a drawing context to paint
// into, forwards pointer, wheel and arrow keys, and reacts to what the table
// reports (edit, toggle, follow a link, delete or add, a group opened).

#include <memory>
#include <vector>

#include "foundation/bitmaps/colour.h"
#include "foundation/drawing/fontig.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/text/dstring.h"
#include "model/fields/enumcampo.h"

class IDC;
class TElementoGPS;

// Where a point falls on a row (BuscaItemXY, PuntoInterior).
enum EZonasPropertyItem {
  zpiNinguna = 0,
  zpiCaption = 1,
  zpiValor = 2,
  zpiCruz = 3,
  zpiBoton = 4,  // delete or add
  zpiCheck = 5,
  zpiEdit = 6,   // edit icon, or the face of a command button
};

// Paints a value cell in place of its text.
using TPintaPropiedadFunc = void (*)(TEnumCampo field, TElementoGPS* element, IDC& dc, const TRectIG& rect,
                                     TColorIG background, TColorIG text);

// One row; owned by the table.
class TPropertyItemQOR {
 public:
  DString caption, valor, valorFull, valorCorto, hintCaption;
  TEnumCampo campo = 0;
  int heightPref = -1;  // unscaled; below 1: the minimum
  int heightMin = -1;   // unscaled; below 1: a default by kind
  bool editable = false;
  int level = 0;
  bool expanded = false;
  bool deleteable = false;
  bool anyadible = false;
  bool boton = false;
  bool lineaTexto = false;
  bool link = false;
  uint8_t estado = 1;  // 255 hidden, 0 no value, 2 grey
  TElementoGPS* elemento = nullptr;
  TPintaPropiedadFunc pinta = nullptr;
  int check = 0;        // 0 none, 1 checked, 2 unchecked (cell of the check strip)
  int placeholder = 0;  // 1 hidden behind a link, 2 shown after a click
  TColorIG colorCaption = TColorIG(-1);

  TPropertyItemQOR* next = nullptr;
  TPropertyItemQOR* child = nullptr;
  TPropertyItemQOR* parent = nullptr;

  // Paint-box coordinates of the last paint, for hit testing.
  TRectIG rItem{0, 0, 0, 0}, rCaptionText{0, 0, 0, 0}, rValor{0, 0, 0, 0}, rCaption{0, 0, 0, 0};
  TRectIG rCruz{0, 0, 0, 0}, rBoton{0, 0, 0, 0}, rCheck{0, 0, 0, 0}, rEdit{0, 0, 0, 0};

  // The text to draw: the placeholder, the short value, or the value.
  DString GetValue() const;
  // Editable, with no check box and no children.
  bool IsEditable() const;
  int CalcHeight() const;
  int CalcHeightMin() const;
  static int DefaultItemHeight() { return 22; }
  EZonasPropertyItem PuntoInterior(const TPointIG& p) const;
};

class TPropertyTableQOR {
 public:
  int style = 2;  // 1 grid, 2 sections
  int scrollOffset = 0;
  int contentHeight = 0;
  int maxOffset = 0;
  int splitter = 100;
  int maxLevel = 0;
  bool inBox = false;
  int boxTop = 0;
  TRectIG clientRect{0, 0, 0, 0};
  TPropertyItemQOR* selected = nullptr;
  TPropertyItemQOR* hover = nullptr;
  EZonasPropertyItem hoverZone = zpiNinguna;
  bool pressedBoton = false, pressedCheck = false, pressedEdit = false, pressedCruz = false, pressedLink = false;
  bool draggingSplitter = false;
  TFontIG fontCaption, fontGrupo, fontValor, fontLink;

  TPropertyTableQOR();
  ~TPropertyTableQOR();
  TPropertyTableQOR(const TPropertyTableQOR&) = delete;
  TPropertyTableQOR& operator=(const TPropertyTableQOR&) = delete;

  void Clear();
  void Actu_Fuentes_Skin();
  // Appends a row at that level for the caller to fill.
  TPropertyItemQOR* AddItem(int level);
  // Links the rows into groups; once, after the last AddItem.
  void Done();
  int Count() const { return int(items.size()); }
  TPropertyItemQOR* Item(int i) { return items[size_t(i)].get(); }

  void Paint(IDC& dc);
  void PaintBackground(IDC& dc);
  void Resize(const TRectIG& r);

  // Each answers whether a repaint is needed.
  bool MouseDown(const TPointIG& p);
  // cursor: 0 normal, 1 column resize, 2 hand.
  bool MouseMove(const TPointIG& p, int buttons, int& cursor);
  // action: 1 toggle check, 2 edit, 3 delete, 4 follow link, 5 add;
  // groupDirection +1 opened, -1 closed. Returns the row under the pointer.
  TPropertyItemQOR* MouseUp(const TPointIG& p, int& field, int& action, int& groupField, int& groupDirection,
                            bool& repaint);
  bool MouseLeave();
  bool MouseWheel(int amount);
  // step -1/+1 for arrows, -10/+10 for pages; true when something moved.
  bool KeyArrow(int step);
  // Replaces hint by the text under the pointer; true when one is to show.
  bool DoShowHint(DString& hint);

  bool GetSelectedEx(int& field, TRectIG& rect, void** element);
  int GetSelected() const;
  DString GetSelValue() const;
  bool IsSelectEditable() const;
  bool IsSelectButton() const;
  // Selects the first row of field and opens its groups; false when absent.
  bool SetSelected(int field);

  bool Item_Visible(const TPropertyItemQOR* it) const;
  TPropertyItemQOR* BuscaItemXY(const TPointIG& p, EZonasPropertyItem& zone);
  TColorIG Color_Background() const;

 private:
  std::vector<std::unique_ptr<TPropertyItemQOR>> items;
};
