#pragma once
// Keeping forms usable on dense and on several screens: the rescaling that
// form constructors call, and questions about the attached monitors.
//
// Forms are Qt widgets. What the class library keeps on a form and Qt does
// not is carried here in dynamic properties:
//  - "PixelsPerInch" (int) on a form: the density the form runs at; without
//    it, the logical density of the form's screen;
//  - "Scaled" (bool) on a form: the toolkit scales it itself, leave it be;
//  - "Anchors" (int, TAnchors bits) on a child: the edges it keeps to its
//    parent's; without it, left and top.
// Main thread only.

#include <vector>

#include "foundation/maths/rect_ig.h"

class QRect;
class QScreen;
class QWidget;

enum TAnchorKind : unsigned { akLeft = 1u, akTop = 2u, akRight = 4u, akBottom = 8u };
using TAnchors = unsigned;

TAnchors GetAnchors(const QWidget* control);
void SetAnchors(QWidget* control, TAnchors anchors);
// Sets a control's bounds; its children anchored right or bottom follow the
// growth as the class library would move or stretch them (not those of a
// control with a layout, which places them itself).
void SetGeometryFollowing(QWidget* control, const QRect& bounds);

// Enlarges the children and the client area of a form that runs at more
// than 1.5 times 96 pixels per inch, by the default screen scale
// (IDC::GetDefaultScreenScale); a scale below 1.01 changes nothing. Fonts are
// never rescaled (the argument is kept for callers).
void ReviewFormSizesDPI2x(QWidget* form, bool fonts = false);
// Frames keep their design sizes: does nothing.
void ReviewFrameSizesDPI2x(QWidget* frame, bool fonts = false);
// Rescales the children of container by s, recursively (scroll bars left
// alone); anchors decide which edges move.
void ReScaleWinControl(QWidget* container, float s);
// Grows the form's client area (never shrinks it) so that control plus the
// margins fits.
void SetClientSize2(QWidget* form, QWidget* control, int bottomMargin, int rightMargin);

// One attached monitor as the enumeration reports it.
struct TMonitorIG {
  TRectIG rect;          // right and bottom exclusive
  bool primary = false;
  int number = 0;        // the platform's monitor number, from 1
};

// Whether r touches one of the monitors.
bool Monitores_RectVisible(const TRectIG& r);

class TScreenMonitors {
 public:
  // Bottom margin of a window placed in the bottom-right corner.
  static constexpr int kBottomMargin = 50;

  // The monitors in the platform's order (QGuiApplication::screens(), the
  // primary one flagged). Tests install their own list; an empty provider
  // returns to the platform's.
  using TProvider = std::vector<TMonitorIG> (*)();
  static void SetProvider(TProvider provider);
  static std::vector<TMonitorIG> Monitors();

  bool RectVisible(const TRectIG& r) const;
  // The index of the first monitor touching the form's rectangle; -1 none.
  int Busca_Pantalla_Form(const QWidget* form) const;
  // Moves the form to the bottom-right corner of its monitor, 50 pixels
  // above the bottom; a form too tall for that stays where it is.
  void SituaInferiorDerecha(QWidget* form) const;
  // The first portrait monitor whose number is not skipNumber (when none,
  // and skipNumber > 0, the first portrait one at all).
  bool GetVerticalScreen(TRectIG& r, bool& primary, int skipNumber) const;
  bool GeHorizontalScreen(TRectIG& r, bool& primary) const;
  // The platform's screen of the first portrait monitor and its index;
  // null and -1 when none (the screen is null too under a test's list).
  QScreen* GetVerticalScreenVCL(int& index) const;
  int Numero() const;
};

extern TScreenMonitors ScreenMonitors;
