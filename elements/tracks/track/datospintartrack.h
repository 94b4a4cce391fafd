#pragma once
// TDatosPintarTrack: what a caller of TTrack::Pinta asks of one painting.
// The painting changes some fields while it works, so a caller builds a
// fresh record for every call.

#include <cstdint>

class TColorIG;
class TElementoGPS;

struct TDatosPintarTrack {
  // Selection mask bits, as the views set them.
  static constexpr int kSeleccionado = 1;
  static constexpr int kSenyalado = 2;
  static constexpr int kMarcado = 4;
  static constexpr int kActual = 8;
  static constexpr int kNavegado = 16;

  int32_t extraWidth = 0;     // added to the width when at least 1
  int32_t fixedWidth = -1;    // replaces the width when at least 1
  float widthMetres = -1.0f;  // 0 or more: replaces the track's and the lap's
  float fromPos = -1.0f;      // fractional point index; below 0: the first
  float toPos = -1.0f;        // below 0: the last
  const TColorIG* colourOverride = nullptr;
  bool cacheScreenPoints = true;
  int32_t styleOverride = -1;  // 0 or more: replaces the track's and the lap's
  bool drawPointMarks = false;
  bool drawAttachments = true;
  bool drawArrows = true;
  bool shadowPass = false;
  int32_t selectionMask = 0;
  int32_t pointedPoint = -1;
  int32_t selectedPoint = -1;
  int32_t selectedLast = -1;  // below 0: only selectedPoint
  float intervalFrom = -1.0f;
  float intervalTo = -1.0f;
  int32_t alpha = 255;  // 0 or above 255: opaque
  TElementoGPS* selectedElement = nullptr;
  bool antiAliasing = false;
  bool markSelectedPoints = false;
};
