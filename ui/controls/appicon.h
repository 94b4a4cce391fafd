#pragma once
// The program's button on the desktop's task bar (a badge with a number or
// a short text, a progress bar, a thumbnail clip and buttons), driven
// through the platform's task-bar list; and the badge painter that the tab
// strip and the friends' icons use on their own.
//
// Where the desktop has no task-bar service (every Linux desktop) the list
// is the platform's stand-in: Init answers false and says why, and the
// calls still reach the stand-in, which keeps them. Main thread only.

#include <vector>

#include "foundation/bitmaps/colour.h"
#include "foundation/text/dstring.h"
#include "platform/gdi/icon.h"

class IDC;
class TPaintBox;
class TStringErr;
class TStringNomFitx;
struct TRectIG;

namespace platform {
class TaskbarList;
}

class TAppIcon {
 public:
  TAppIcon() = default;
  ~TAppIcon();
  TAppIcon(const TAppIcon&) = delete;
  TAppIcon& operator=(const TAppIcon&) = delete;

  // The program's one instance.
  static TAppIcon& GetThis();
  // Frees the instance's icon and text at shut-down.
  static void DeleteGlobals();

  // Once: keeps the window and takes the platform's task-bar list. Answers
  // whether the desktop offers the service; when not, err (if given) says
  // "... not available on this system". Later calls answer the same.
  bool Init(HWND window, const char* text, TStringErr* err = nullptr);

  // Nothing before Init, nor for the number shown when no colour is given;
  // else the overlay becomes a badge of n (n ≤ 0: no overlay).
  void SetBadgeNumber(int n, const TColorIG* colour);
  // A badge with the text (empty: no overlay).
  void SetBadgeString(const char* text, const TColorIG* colour);
  // fraction < 0 hides the bar, > 1 shows it full in the error state.
  void SetProgress(float fraction);
  void SetThumbnailClip(TRectIG& r);
  void SetThumbnailButton(HICON icon, int id);
  // n buttons from picture files (".ico" as icons, others as bitmaps); a
  // file that cannot be read gives a button without icon.
  void SetThumbnailButtons(int n, TStringNomFitx* files, int* ids);
  void AddToRecent(const TStringNomFitx&) {}

  // A badge: the label in white on a circle of the colour, centred in r,
  // its font 13/16 of r's smaller side. r becomes the label's rectangle.
  static void Pinta_IconoBadgeNumber(IDC& dc, TRectIG& r, const char* label, const TColorIG& colour, bool smooth);

  bool Inicializado() const { return inicializado_; }
  int BadgeNumber() const { return badgeNumero_; }
  const DString& BadgeText() const { return badgeTexto_; }
  TColorIG BadgeColor() const { return badgeColor_; }
  // The current overlay, owned; null when none.
  HICON OverlayIcon() const { return icono_; }

  static constexpr int kLadoBadge = 32;
  static constexpr int kResolucionProgreso = 1000;

 private:
  // Rebuilds the overlay icon for n or the text, unless all three are
  // those shown; n ≤ 0 without a text leaves no icon.
  void CreaNuevoIcono(int n, const char* text, const TColorIG* colour);
  void DestruyeIcono();

  bool inicializado_ = false;
  bool disponible_ = false;
  DString texto_;
  HWND ventana_ = nullptr;
  HICON icono_ = nullptr;
  DString badgeTexto_;
  int badgeNumero_ = -1;
  TColorIG badgeColor_ = TColorIG(255, 0, 0);
  platform::TaskbarList* taskbar_ = nullptr;
  std::vector<HICON> iconosBotones_;  // made for the thumbnail buttons, owned
};

// On Qt the paint box already draws through a back buffer, so nothing can
// flicker: the box is only made opaque, so nothing is erased behind it.
void PaintBoxAntiParpadeos(TPaintBox* box);
