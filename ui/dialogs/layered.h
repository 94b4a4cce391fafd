#pragma once
// Per-pixel translucent forms: the owner prepares a 32-bit picture of the
// form with alpha (its frame and background); the layered look copies it,
// premultiplies it, paints the form's controls into it and shows the result
// as the whole window. Main thread only.

#include <cstdint>
#include <memory>

class QWidget;
class TDibIG;
class TWinControl;
namespace platform::gdi {
struct Window;
}

class TLayeredQORWin {
 public:
  // Called on the finished picture before it is shown: top-down rows of
  // width premultiplied 32-bit pixels (blue, green, red, alpha).
  using TAfterPaint = void (*)(void* context, uint32_t* pixels, int width, int height);

  // Neither the form nor the picture is owned. controlsOnlyWhereDrawn:
  // controls are merged only where they changed the picture and are not pure
  // white, and child containers are entered.
  TLayeredQORWin(QWidget* form, TDibIG* picture, bool controlsOnlyWhereDrawn);
  ~TLayeredQORWin();
  TLayeredQORWin(const TLayeredQORWin&) = delete;
  TLayeredQORWin& operator=(const TLayeredQORWin&) = delete;

  // Switches the layered look on. False, the form left as it was, when the
  // picture is not 32 bits a pixel, the window system has no layered
  // windows or refuses the image.
  bool Activa();
  // Switches it off; harmless when it is off. Always true.
  bool Desactiva();
  bool Estado() const { return activo_; }

  // The control merge over top-down pixels of the picture's size.
  void Pinta_Controles_Form(uint32_t* pixels, int width, int height);
  void Pinta_Controles_Control(QWidget* container, uint32_t* pixels, int x, int y, int width, int height);
  // Renders control at (x, y) of the picture and copies it in, opaque. A
  // control reaching outside the picture is skipped.
  void Copia_Control_Bitmap(QWidget* control, int x, int y, int controlWidth, int controlHeight, uint32_t* pixels,
                            int width, int height);

  TAfterPaint afterPaint = nullptr;
  void* afterPaintContext = nullptr;
  int titleOffset = 0;  // client top minus the form's top, at construction

 private:
  // The window the layered-window functions name the form by.
  platform::gdi::Window* Ventana();

  QWidget* form_;
  TDibIG* picture_;
  bool soloDibujados_;
  bool activo_ = false;
  std::unique_ptr<TWinControl> ancla_;
};
