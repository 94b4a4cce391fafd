#pragma once
// The 3D back end a drawing context may hand its calls to. OpenGL is its
// one implementation; the base keeps the pen state and the recoloured
// line-style pattern every back end shares.

#include <cstdint>

#include "foundation/bitmaps/colour.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/maths/vectors.h"

class TDibIG;
struct TAdvStetchDIBitsData;
enum EModoRenderObjs : int;

class IDCbase3D {
 public:
  IDCbase3D() = default;
  virtual ~IDCbase3D() {}
  IDCbase3D(const IDCbase3D&) = delete;
  IDCbase3D& operator=(const IDCbase3D&) = delete;

  // The slots keep this order.
  virtual void IniPaint() = 0;
  virtual int EndPaint() = 0;
  virtual void Line(const vector3D& a, const vector3D& b) = 0;
  virtual bool StretchDIBits(const TRectIG& dst, const TRectIG& src, TDibIG& dib, const TColorIG* colour,
                             int alpha) = 0;
  virtual bool StretchDIBits_Adv(const TRectIG& dst, const TRectIG& src, TDibIG& dib, TAdvStetchDIBitsData* data,
                                 const TColorIG* colour) = 0;
  virtual void Rectangle(const TRectIG& r, const TColorIG* colour) = 0;
  virtual void Rectangle_Arrodonit(const TRectIG& r, int radius) = 0;
  virtual void SetBrush(const TColorIG& colour, const uint8_t* pattern8x8, int patternIndex, TDibIG* dib) = 0;
  virtual void SetPen(const TColorIG& colour, int width, int style, TDibIG* pattern, const TColorIG& background);
  virtual void SetColor(const TColorIG& colour) = 0;
  virtual void SetClearColor(const TColorIG& colour) = 0;
  virtual void SetClipRectXY(const TRectIGd& r) = 0;
  virtual void CancelClipRectXY() = 0;
  virtual void SetBlend(bool on) = 0;
  virtual void Polyline_Adv(const TPointIG* points, int n, const TColorIG* colours, bool antialias) = 0;
  virtual void Polygon(const vector3D* points, int n, const TColorIG* colours, EModoRenderObjs mode, bool flag) = 0;
  virtual void Polygon(const TPointIG* points, int n, const TColorIG* colours, EModoRenderObjs mode, bool flag) = 0;
  virtual bool Polygon_Adv(const TPointIG* points, int n, const void* textureCoords, int textureCoordType,
                           const uint8_t* flags, bool flag) = 0;
  virtual void LineWidth(float width) { lineWidth = static_cast<int>(width); }
  virtual void CancelPolygonTexture() {}
  virtual void Pop2Matrix() {}
  virtual void Flush() {}
  virtual void SetMatrix_IdentityPant(bool yUp) { (void)yUp; }
  virtual void SetDepthTest(bool on) { (void)on; }
  virtual void SetOrigin(int x, int y) = 0;
  virtual TPointIG GetOrigin() const = 0;
  virtual bool IsGenericDriver() const { return false; }

  int SetHalftoneMode(bool on) {
    halftone = on;
    return 1;
  }
  void SetTextColor(const TColorIG& colour) { textColour = colour; }

  int32_t kind = 0;  // 1: OpenGL
  int32_t stereoEye = 0;  // 1 left, 2 right picture of a stereo pair
  bool clearAtPaintStart = false;
  bool halftone = false;
  int32_t lineWidth = 1;
  int32_t penStyle = 0;
  TColorIG penColour = TColorIG(0u);
  TDibIG* penPattern = nullptr;       // not owned
  TDibIG* lastPatternSource = nullptr;  // not owned
  TDibIG* recolouredPattern = nullptr;  // owned by the implementation
  TColorIG lastPenColour = TColorIG(0u);
  TColorIG lastBackground = TColorIG(0u);
  TColorIG textColour = TColorIG(0u);
};
