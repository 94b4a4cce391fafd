#pragma once
// TPuntVolEx: a track point with the receiver's six quality values as plain
// members, so that the moving map's fix filters compare fixes without the
// track's table of extra fields.
// TPuntVolAVG: a point that averages a run of 2^shift consecutive points
// (position, time, altitude), for smoothing fixes and finding aberrant
// points.

#include <cstdint>

#include "elements/tracks/puntvol.h"

class TPuntVolEx : public TPuntVol {
 public:
  // HDOP, VDOP, PDOP, EHPE, EVPE, EHVE (fields 350, 392, 393, 152, 3924,
  // 3928); 0 or less when not known.
  float hdop = -1.0f;
  float vdop = -1.0f;
  float pdop = -1.0f;
  float ehpe = -1.0f;
  float evpe = -1.0f;
  float ehve = -1.0f;

  TPuntVolEx() = default;
  // The point (adopting its parent) and the six values it answers as
  // fields; a value it does not answer is -1.
  explicit TPuntVolEx(const TPuntVol& src);
  TPuntVolEx(const TPuntVolEx& other);
  ~TPuntVolEx() override;
  TPuntVolEx& operator=(const TPuntVolEx& other);
  int GetSizeOf() const override { return int(sizeof(TPuntVolEx)); }

 private:
  void CopiaPrecision(const TPuntVolEx& other);
};

class TPuntVolAVG : public TPuntVol {
 public:
  static constexpr int kLleno = 32;
  static constexpr int kShiftMax = 5;

  int32_t shift = 0;  // the average is over 2^shift points
  int32_t step = kLleno;  // fill each point adds: 32 >> shift
  int64_t suma_tiempo = 0;  // whole seconds since 1970
  int32_t fill = 0;
  int32_t alturas_perdidas = 0;  // points added without an altitude
  float ultima_altura = kSinAltura;
  int32_t puntos = 0;

  TPuntVolAVG();
  int GetSizeOf() const override { return int(sizeof(TPuntVolAVG)); }

  void Init();
  bool isFull() const { return fill >= kLleno; }
  bool isEmpty() const { return fill == 0; }
  bool isAveraging() const { return shift != 0; }
  // p's values, with the sums at zero. The sums live in the position and
  // the stored altitude; the GPS and barometric altitudes are cleared so
  // that the altitude read back is the stored one.
  void SetFirst(const TPuntVol& p);
  // To average 2^s points: only upwards, up to kShiftMax. The time and
  // altitude sums are rescaled; the position sum and the fill are not.
  void Increase(int s);
  // Adds a point; nothing once full. The last point completes the average:
  // position, time (whole seconds) and altitude become the means.
  TPuntVolAVG& operator<<(const TPuntVol& p);
};
