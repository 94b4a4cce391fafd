#pragma once
// The in-place editor of one data field of one element. It lays a Qt
// control over the field's cell (text box, drop-down list, check list, date
// picker, slider, a frame of another subsystem) or runs a modal dialog, and
// writes the result back through the controller. It owns no window of its
// own: the panel hands it the parent widget and the cell rectangle in that
// widget's coordinates.

#include <cstdint>

#include "foundation/drawing/fontig.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/runtime/funcevent.h"
#include "foundation/runtime/temps.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"
#include "model/fields/enumcampo.h"
#include "model/tree/valcampo.h"

class IDC;
class IDCcoord;
class QColorDialog;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QListWidget;
class QObject;
class QPlainTextEdit;
class QSlider;
class QWidget;
class TElementoGPS;
class TVisor_Vornalis_Comun;

// Services of higher subsystems the editor offers when they are installed
// (the program installs them at start, tests their own). A null entry means
// that editor is not available: the field is then left read-only.
struct TPropertyEditorHooks {
  // The map view that value lists are asked for; null is allowed.
  IDCcoord* (*vista)(TVisor_Vornalis_Comun* controller) = nullptr;
  // Position dialog over the value's position (v.pointer); true when accepted.
  bool (*dlgCoordenadas)(TElementoGPS& e, TEnumCampo f, TValCampo& v, const char* title) = nullptr;
  // Projection dialog over the value's projection (v.pointer); true when accepted.
  bool (*dlgProyeccion)(TValCampo& v) = nullptr;
  // Angle entry frame laid over a cell; the editor destroys the widget.
  QWidget* (*creaFrameAngular)(QWidget* parent, bool latitude, double number, int projection) = nullptr;
  // Reads the frame; false (and reported by the frame) for a bad entry.
  bool (*leeFrameAngular)(QWidget* frame, double& number) = nullptr;
  // Colour-scale frame over the relief's scale; changed(context) after every change.
  QWidget* (*creaFrameHipsometrico)(QWidget* parent, void (*changed)(void* context), void* context) = nullptr;
  // Resets the terrain filters after a colour-scale change.
  void (*cancelaFiltrosRelieve)() = nullptr;
  // Container dialog; v.pointer is the container (null: none yet, and the
  // dialog may hand a new one back there). True when something changed.
  bool (*editaContenedor)(TElementoGPS& e, TValCampo& v) = nullptr;
  // Address search over the value's geocode; true when a position was found.
  bool (*buscaDireccion)(TElementoGPS& e, TValCampo& v) = nullptr;
  // Font dialog over the value's font record (v.pointer, may be null: a
  // blank record named v.text) and colour (v.number); true when accepted,
  // with v.pointer and v.number set. Null: the platform's font dialog.
  bool (*dlgFuente)(TValCampo& v) = nullptr;
  // Open dialog of a file kind (ETipoArchivo); true with path set when chosen.
  bool (*nombreArchivo)(int kind, DString& path, const char* title, const char* startFolder) = nullptr;
};
TPropertyEditorHooks& PropertyEditorHooks();

// The control's own visible flag, whatever its parent shows (null: hidden).
bool IsCntrVisible(QWidget* control);
void SetCntrVisible(QWidget* control, bool visible);

// The editor an edit gets, in the order the choice tests them.
enum TEditorPropiedad : int32_t {
  epNinguno = 0,  // nothing started
  epColores, epDlgCoords, epFrameCoords, epEscalas, epSiNo, epLineas, epRellenos, epFuente, epHipsometrico,
  epSlider, epContenedor, epDlgProyeccion, epDlgArchivo, epDlgCarpeta, epComanda, epDespegues, epFecha,
  epIconos, epDireccion, epCheckList, epLista, epTexto,
};

class TPropertyEditorQOR : public TBasePostExecute {
 public:
  // The editor for a field of that magnitude; typed: started by a key.
  // command: the element runs a command for it; flying: the flying edition;
  // list: the element lists the allowed values.
  static TEditorPropiedad EligeEditor(int magnitude, TEnumCampo field, bool typed, bool command, bool flying,
                                      bool list);

  TVisor_Vornalis_Comun* controller = nullptr;
  QPlainTextEdit* memo = nullptr;
  bool enabled = true;
  TFuncEvent OnTextChange;  // text1 holds the text
  void* owner = nullptr;
  void (*onValueChanged)(void* owner) = nullptr;
  TElementoGPS* elemento = nullptr;
  TEnumCampo campo = 0;
  int32_t magnitud = 0;
  VectorP<TValCampo> listaValores{10, 100, true};
  int32_t tipoValoresLista = 0;  // kind 8: the values carry a pointer
  DString textoInicial;
  TFontIG fontLista;
  const char* textoBrowse = "Select a BMP Texture";
  QComboBox* combo = nullptr;
  QListWidget* checkList = nullptr;
  QDateTimeEdit* datePicker = nullptr;
  QSlider* slider = nullptr;
  QLabel* unitLabel = nullptr;
  int32_t selectedIndex = -1;
  QColorDialog* colorDialog = nullptr;
  QWidget* frameEditor = nullptr;
  TTempsLocal fechaTrabajo;

  TPropertyEditorQOR();
  virtual ~TPropertyEditorQOR();
  TPropertyEditorQOR(const TPropertyEditorQOR&) = delete;
  TPropertyEditorQOR& operator=(const TPropertyEditorQOR&) = delete;
  virtual void DeclareControls() {}

  // Starts an edit over rect (parent coordinates; some editors change it).
  // key: the character that started it, 0 for a double click, Enter or a
  // menu. True when an editor was shown or a command or dialog did the edit.
  bool Activate(TRectIG& rect, TElementoGPS* element, TEnumCampo field, QWidget* parent,
                TVisor_Vornalis_Comun* ctrl, int key);
  // Ends the edit and writes what the visible editor holds.
  void ControlExit();
  // field above 0: false unless it is the field being edited.
  bool IsActive(TEnumCampo field) const;
  void Resize(const TRectIG& rect);
  // Drops the edit: hides every control without reading it.
  void Oculta_Controles();
  // Forgets the controls (their parent destroyed them).
  void Chapu_Todo_Null();
  void Paste(TElementoGPS* element, TEnumCampo field);
  void PasteStr(TElementoGPS* element, TEnumCampo field, const DString& text);
  // The one write path; field 0 is the field being edited.
  void Modifica_Campo_Global2(TValCampo& value, bool notify, TEnumCampo field = 0);
  void OnChange();

  // ---- inline editors and dialogs ----
  void Muestra_Memo(const DString& text, QWidget* parent, const TRectIG& rect, int key, const DString& unit);
  void Muestra_TrackBar(const DString& text, double position, double min, double max, QWidget* parent,
                        const TRectIG& rect);
  void Rellena_Combo_Fecha(double number, QWidget* parent, const TRectIG& rect);
  void LeeDatePicker();
  void CreaCheckedList(QWidget* parent, TRectIG& rect);
  void Rellena_CheckedList(const TValCampo& current);
  void LeeCheckList();
  void CheckList_Clear();
  int CheckList_Add(const DString& text);
  void CheckList_Activate();
  bool Muestra_Editor_Coordenadas(const TValCampo& current, QWidget* parent, TRectIG& rect);
  bool Muestra_Editor_Hipsometric(QWidget* parent, const TRectIG& rect);
  void Ejecuta_Dlg_Coords(TValCampo& current);
  bool Ejecuta_Dlg_Proyeccion(TValCampo& current);
  bool Edita_Tipo_Letra(TValCampo& current);
  bool Ejecuta_Dlg_Filename(TValCampo& current);
  bool Ejecuta_Dlg_SelectDir(TValCampo& current);
  void Edita_Contenedor(TValCampo& current);
  void MemoExit();
  // Answers true when the key was consumed.
  bool MemoPropKeyDown(int key);
  // False when the character is dropped.
  bool MemoPropKeyPress(int character);
  void MemoChange();
  void TrackBarPropChange();
  void EvRepintarMapa();

  // ---- value lists (propertyeditor_listas.cpp) ----
  void CreaCombo(QWidget* parent, TRectIG& rect, bool editable, bool ownerDrawn);
  void Combo_Clear();
  int Combo_AddObject(const DString& text, uintptr_t object);
  void Combo_SetSelection(int index);
  void Combo_Activate();
  void ShowComboPupup();
  void ComboChange();
  // True only when a browse dialog was cancelled and the list stays open.
  bool LeeCombo(bool commit);
  void Lee_Edit_Combo();
  // Answers true when the key was consumed.
  bool ComboBoxKeyDown(int key, int shift);
  void ComboDrawItemV(IDC& dc, int index, const TRectIG& rect, int state);
  void ComboDrawItem(IDC& dc, const TRectIG& rect, int index, int flags, const DString& text, uintptr_t object);
  void Pinta_Relleno(IDC& dc, const TRectIG& rect, const DString& text, double number, TColorIG back, TColorIG fore);
  void Pinta_Tipo_Linea(IDC& dc, const TRectIG& rect, int index, const DString& text, double number,
                        TColorIG back, TColorIG fore);
  void Rellena_Combo_Valores(const TValCampo& current);
  void Rellena_Combo_SiNo(const TValCampo& current);
  void Rellena_Combo_Colores(const DString& text, TEnumCampo field);
  void Rellena_Combo_Zooms(double number, TEnumCampo field);
  void Rellena_Combo_Tipo_Lineas(const TValCampo& current, bool dashes, bool browse);
  void Rellena_Combo_Relleno(const TValCampo& current, bool none, bool browse);
  void Rellena_Combo_Iconos(const DString& text, int cellHeight);
  void Rellena_Combo_Despegues(const DString& text);
  int Anyade_Color(int number, bool select, const char* name = nullptr);
  int Anyade_Color_Sistema(int index);
  void Muestra_Dlg_Color();

 private:
  bool frameAngular_ = false;
  bool saliendo_ = false;      // inside ControlExit: hiding fires focus-outs  // the frame editor is the angle entry frame
  QObject* filter_ = nullptr;  // routes the controls' focus and key events here

  bool Verifica_Elem_Modificable(TElementoGPS* element, TEnumCampo field);
  bool Ejecuta_Comanda_Campo(int command, const DString& text);
  void PosicionaControl(QWidget* control, const TRectIG& rect);
  void DestruyeFrame();
  void Filtra(QWidget* control);

  // ---- value lists: additions (propertyeditor_listas.cpp) ----
 public:
  // An item's object slot: the number as the bit pattern of a
  // single-precision float, zero-extended; and back from the low 32 bits.
  static uintptr_t ObjetoDeNumero(double number);
  static float NumeroDeObjeto(uintptr_t object);

 private:
  // Appends the browse entry (text 876 of "Menu", number -1) to the value
  // list and makes it the editor's browse-entry text.
  void Anyade_Entrada_Browse();
  // ---- end value lists ----
};

// ---- value lists: services of higher subsystems ----
// Installed by the symbol cache, the take-off database and the file
// dialogs at start. A null entry leaves that list without those items.
class TDibIG;
class TStringNomFitx;
struct TPropertyEditorListasHooks {
  // The pen styles of the symbol cache, dashed ones with dashes.
  void (*listaPenStyles)(VectorP<TValCampo>& list, bool dashes) = nullptr;
  // The fixed icon lists: track points, pointers, tracks.
  void (*iconosPuntTracks)(VectorP<TValCampo>& list) = nullptr;
  void (*iconosPointers)(VectorP<TValCampo>& list) = nullptr;
  void (*iconosTracks)(VectorP<TValCampo>& list) = nullptr;
  // The icons of an icon file or folder, and the waypoint icons.
  void (*iconosFuente)(const char* source, VectorP<TValCampo>& list) = nullptr;
  void (*iconosWpts)(VectorP<TValCampo>& list) = nullptr;
  // A symbol image by file name, searched through the symbol folders; the
  // cache keeps it. Null when missing.
  TDibIG* (*cargaDibSearching)(const char* name) = nullptr;
  // Open dialog for raster images titled title; true when accepted.
  bool (*nombreArchivoRaster)(TStringNomFitx& name, const char* title) = nullptr;
  // Take-off sites ordered by distance from the element's first valid
  // position (any order without one).
  void (*despegues)(TElementoGPS* element, VectorS<DString>& texts) = nullptr;
  // Whether a site of that name is known at the element's first valid
  // position; true as well when the element has no valid position.
  bool (*despegueConocido)(TElementoGPS* element, const char* name) = nullptr;
  void (*despegueAnyade)(TElementoGPS* element, const char* name) = nullptr;
  // Colour dialog over colour with the custom-colour lines; true when
  // accepted. Null: the editor's own Qt colour dialog.
  bool (*dlgColor)(TColorIG& colour, VectorS<DString>& custom) = nullptr;
};
TPropertyEditorListasHooks& PropertyEditorListasHooks();
// ---- end value lists ----
