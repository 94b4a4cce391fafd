#pragma once
// TScrollBarAdv: a slim, semi-transparent scroll bar that a view paints over
// its own content. A class-library scroll bar, usually hidden, stays the
// model (range, page, position, steps, enabled); this object only draws a
// thumb from it and turns pointer input on its area into position changes
// of the model, whose change event scrolls the view.
//
// The owner paints it last in each paint and offers it each pointer event
// first; an event it consumed is not the owner's. Points are in the owner's
// client pixels, as the last paint laid the bar out. Main thread only.

#include <cstdint>

#include "foundation/maths/rect_ig.h"

class IDC;
class TControl;
class TScrollBar;

class TScrollBarAdv {
 public:
  // What a point hits.
  enum : int32_t {
    kZonaNinguna = 0,
    kZonaBotonArriba = 1,  // up or left arrow button
    kZonaBotonAbajo = 2,   // down or right arrow button
    kZonaThumb = 3,
    kZonaAntes = 4,    // the track before the thumb
    kZonaDespues = 5,  // the track after the thumb
  };

  // Reads as the bar being worth showing: its model is enabled and has a
  // range of at least 1.
  class TPropertyVisible {
   public:
    explicit TPropertyVisible(const TScrollBarAdv& owner) : owner_(owner) {}
    operator bool() const { return owner_.iGetVisible(); }

   private:
    const TScrollBarAdv& owner_;
  };

  TScrollBarAdv();
  virtual ~TScrollBarAdv() = default;
  TScrollBarAdv(const TScrollBarAdv&) = delete;
  TScrollBarAdv& operator=(const TScrollBarAdv&) = delete;

  // A variant's factory; the plain bar makes none.
  virtual TScrollBarAdv* Creat(TControl* owner);

  TPropertyVisible Visible{*this};

  // Binds the model (not owned). Without full length the bar stops short of
  // its far end by its thickness, leaving the corner to a second bar.
  void Init(TScrollBar* model, bool vertical, bool fullLength);
  TScrollBar* Model() const { return vcl_; }
  bool iGetVisible() const;

  // Paints over the owner's content rectangle and lays the bar out for the
  // pointer events that follow.
  void OnPaintAlpha(IDC& idc, const TRectIG& rect);

  // Each returns true when the bar consumed the event. repaint is set when
  // the bar's look changed; a leave returns true when the owner must repaint.
  bool OnMouseDown(const TPointIG& p);
  bool OnMouseMove(const TPointIG& p, bool leftDown, bool& repaint);
  bool OnMouseUp(const TPointIG& p);
  bool OnMouseLeave();

  // The zone under p, by the last layout; 0 while the model is missing or
  // disabled, since nothing is drawn then.
  int32_t GetZonaClick(const TPointIG& p) const;

  // The thin thickness at the default screen scale.
  static int ScrollWidth();

  // The last layout, in the owner's client pixels.
  const TRectIG& Bar() const { return bar_; }
  const TRectIG& Track() const { return track_; }
  const TRectIG& Thumb() const { return thumb_; }
  const TRectIG& BotonArriba() const { return botonArriba_; }
  const TRectIG& BotonAbajo() const { return botonAbajo_; }
  int32_t ZonaPulsada() const { return zonaPulsada_; }
  int32_t ZonaHover() const { return zonaHover_; }
  bool Dentro() const { return dentro_; }

  bool botonesFlecha = false;  // draw arrow buttons at both ends
  bool autoHide = true;        // painted only while the pointer is over the owner

 private:
  // Lays out bar, track, buttons and thumb over rect at screen scale s.
  void Calcula(const TRectIG& rect, float s);
  // The model's position moved by delta, kept in range by the model.
  void Avanza(int delta);

  TScrollBar* vcl_ = nullptr;
  TRectIG bar_{0, 0, 0, 0};
  TRectIG track_{0, 0, 0, 0};
  TRectIG thumb_{0, 0, 0, 0};
  TRectIG botonArriba_{0, 0, 0, 0};
  TRectIG botonAbajo_{0, 0, 0, 0};
  TPointIG puntoPulsado_{0, 0};
  int32_t posicionPulsada_ = 0;
  bool vertical_ = true;
  bool fullLength_ = true;
  int32_t zonaPulsada_ = kZonaNinguna;
  int32_t zonaHover_ = kZonaNinguna;
  bool dentro_ = false;
};
