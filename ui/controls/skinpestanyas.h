#pragma once
// TSkinPestanyas: the images and colours of the program's own tab strips and
// their small buttons (close, new window, overlay scroll-bar arrow, hover
// background, tab faces). One instance serves the whole process; its images
// are read from the skins folder the first time a painter asks for them.

#include <cstdint>

#include "foundation/bitmaps/colour.h"
#include "foundation/bitmaps/dib.h"
#include "foundation/drawing/stretch9.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/maths/rect_ig.h"

class IDC;

// One face of a tab: a nine-slice over its own copy of a bitmap, or, with no
// bitmap, a plain fill.
class TImageTab {
 public:
  TDibIG dib;
  TDibIGstretch9 stretch;  // no source until Init
  TColorIG color;

  // Copies the bitmap and cuts it with 5-pixel borders.
  void Init(TDibIG& source);
  // The nine-slice over r, or the fill colour when there is no source.
  void Pinta(IDC& dc, const TRectIG& r);
};

class TSkinPestanyas {
 public:
  // 0 not tried yet, 2 tried and incomplete, 1 every image loaded.
  int32_t estado = 0;
  TDibIG dibX;         // "x_repose.png"
  TDibIG dibXover;     // "x_over.png"
  TDibIG dibXpressed;  // "x_pressed.png"
  TDibIG dibNewWin;    // "new_window.png": three square frames side by side
  TDibIG dibFlecha;    // "CursorUp16.png": an arrow pointing up
  TImageTab tab;          // ordinary tab
  TImageTab tabSelected;  // selected tab
  TImageTab tabFocused;   // selected tab of the focused set
  TImageTab tabOver;      // hover: nine-slice of "over_background.png"
  TColorIG colorBk{245, 245, 245};      // the whole strip
  TColorIG colorLinea1{96, 100, 96};
  TColorIG colorLinea2{0, 191, 255};
  TColorIG colorLinea3{0, 191, 255};
  bool anchosIguales = true;  // the tabs of a strip share its width equally
  bool lineasBorde = true;    // each face framed by accent lines
  int32_t margenIzq = 0;      // before the first tab, at screen scale 1
  int32_t separacion = 0;     // between tabs, at screen scale 1

  // Loads the images once; every painter calls it first. A failed load is
  // never retried.
  void InitPestanyas();
  // The arrow image fitted by powers of two into r, turned by quarter turns
  // (1: +90 degrees), half transparent when lit is 0. Nothing without the image.
  void PintaFlecha(IDC& dc, const TRectIG& r, int quarterTurns, int lit);

  // The process-wide instance; null after DeleteGlobals.
  static TSkinPestanyas* Get();
  static void DeleteGlobals();
};

// The file name below "symbols/skins" of the program folder ('/' or '\\'
// separators in name).
TStringNomFitx PathFileSkins(const char* name);
// Reads one image of the skins folder (name may carry a subfolder). False,
// with the failure reported through WarnErrorFileSkins and the image left
// empty, when it cannot be read.
bool CargaImagenSkinB(const char* name, TDibIG& dib);
// Reports a skin image that could not be read: warning 32001 with the error
// flag, text or else "Skin error: " and the path.
void WarnErrorFileSkins(const TStringNomFitx& path, const char* text);
