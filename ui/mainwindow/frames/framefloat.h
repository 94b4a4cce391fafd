#pragma once
// TFrameFlotante: the controller side of every dockable panel of the main
// window. The frame manager (TGestorFormsPpal) adds, moves, closes, focuses
// and notifies panels only through these operations; the widget itself is
// built and owned by the concrete controller and reached through GetFrame.

#include <cstdint>
#include <memory>

#include "foundation/maths/rect_ig.h"
#include "foundation/text/dstring.h"
#include "model/tree/elementogps_params.h"

class QWidget;
class IDCcoord;
class TCommandVornalisadv;
class TDragDropDataQOR;
class TElementoGPS;
class TGestorFormsPpal;
class TTipoInvalidate;
class TstringConfig;

// Posted to a frame's widget after it was given a new parent (a custom
// event of this type, no parameters).
constexpr int WM_QOR_FRAME_MOVIDOHWND = 21860;

// Docking positions; stored as 32-bit integers in the settings.
enum EPosFrames : int32_t {
  epfNinguna = -1,  // none given
  epfInferior = 0,  // bottom
  epfIzquierda = 1,
  epfDerecha = 2,
  epfFlotante = 3,  // a floating window
  epfCentral = 4,   // beside the map views
  epfTopBanner = 5,
};

// A message of the application's event loop as frames are offered it.
struct tagMSG {
  QWidget* hwnd = nullptr;
  unsigned message = 0;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
};

class TdummyA {};

class TFrameFlotante : public TdummyA {
 public:
  TFrameFlotante();
  virtual ~TFrameFlotante();
  TFrameFlotante(const TFrameFlotante&) = delete;
  TFrameFlotante& operator=(const TFrameFlotante&) = delete;

  // Builds the widget with `owner` as parent; called while GetFrame is empty.
  virtual void Construct(QWidget* owner);
  virtual void DeclareControls();
  virtual void GetTitle(DString& title) = 0;
  virtual EPosFrames GetDefaultPos() = 0;
  // Offered a command aimed at this controller while it has the focus.
  virtual bool Ejecuta_Comanda(TCommandVornalisadv& command);
  virtual void Datos_Modificados(TElementoGPS* element, EFlgaDatosModificados flags);
  virtual void Set_Seleccionado(TElementoGPS* element, int64_t subIndex);
  virtual void Set_Senyalado(TElementoGPS* element, int64_t subIndex);
  virtual TElementoGPS* GetMainElem();
  // Negative: any kind when the manager searches.
  virtual int Get_atipo();
  // The widget got a new parent: posts WM_QOR_FRAME_MOVIDOHWND to it.
  virtual void Movido_Hwnd();
  // True with a non-empty text: this frame supplies the hint.
  virtual bool DoShowHint(DString& hint, QWidget* control);
  virtual void SetFocus();
  virtual QWidget* GetFrame() = 0;
  // The frame's overlay on a map view, after the map is painted.
  virtual void Pinta_2D(IDCcoord& dc);
  virtual void GetRecomendedSizes(int& width, int& height);
  // 1 and below: no minimum.
  virtual int GetFrameMinWidth();
  virtual bool CanClose();
  virtual bool QueryClose();
  virtual void Closing();
  virtual bool Close(bool borrar);
  virtual bool CloseFrame8(bool borrar);
  // Closes on the main thread's next turn; the safe way from the frame's
  // own handlers. False without a manager.
  virtual bool CloseFrame8_delay();
  virtual void InvalidateAll(TTipoInvalidate* kind);
  virtual bool PuedeMoverse();
  virtual bool Actu_Checks_Global_Frame(bool value);
  virtual void Crea_Botones_Config();
  virtual void Traduce_Todo();
  virtual bool EvTimer();
  // The name its position is stored under; false: never stored. The base
  // gives the widget's class name.
  virtual bool GetFrameName(DString& name);
  virtual void Actu_Paneles_Nocturno();
  virtual void FormMainMoved();
  // key: virtual key plus 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt; a frame
  // that consumes it answers true (and may set it to 0).
  virtual bool ExecKeyDownUp(int& key, bool down);
  virtual void Aborta();
  virtual bool DropFiles(TDragDropDataQOR& data);
  virtual bool DragOver(TDragDropDataQOR& data);
  virtual bool Actu_Ocultar_Botones(bool hide);
  virtual bool esMaximizable();
  virtual void RepaintForceNow();
  virtual void AppMessage(tagMSG& msg, bool& handled);

  // The "FramePos" setting of this frame, made on first use; null when the
  // frame has no name.
  TstringConfig* GetConfigPos();
  TRectIG GetClientRectIG();
  bool isFloatingForm();
  bool isVisible();
  bool Set_Frame_Size(int width, int height, bool normal);

  TGestorFormsPpal* gestor = nullptr;  // set by the manager when it adopts this
  bool keepPosition = true;
  const DString& GetFrameNameStored() const { return frameName_; }

 private:
  std::unique_ptr<TstringConfig> configPos_;
  DString frameName_;
};
