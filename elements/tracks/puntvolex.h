#pragma once
// TPuntVolEx: a track point with the receiver's six quality values as plain
// members, so that the moving map's fix filters compare fixes without the
// track's table of extra fields.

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
  TPuntVolEx(const TPuntVolEx& other);
  ~TPuntVolEx() override;
  TPuntVolEx& operator=(const TPuntVolEx& other);
  int GetSizeOf() const override { return int(sizeof(TPuntVolEx)); }

 private:
  void CopiaPrecision(const TPuntVolEx& other);
};
