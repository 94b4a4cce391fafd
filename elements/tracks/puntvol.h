#pragma once
// TPuntVol: one point of a track, an element of kind 33. This is the part
// of the point the element tree's open, save and export need: the position
// with its stored altitude, the GPS and barometric altitudes, the time and
// the flags word. The sensor values, the derived values, the lap header,
// the extra fields and the roadbook waypoint come with the rest of the
// tracks model.

#include <cstdint>

#include "foundation/maths/geopoints.h"
#include "foundation/runtime/temps.h"
#include "model/tree/elementogps.h"

class TPuntVol : public TElementoGPS {
 public:
  // Bits of the flags word.
  static constexpr uint32_t kXYValido = 1u << 0;
  static constexpr uint32_t kZValido = (1u << 1) | (1u << 2);
  static constexpr uint32_t kTiempoValido = 1u << 3;
  static constexpr uint32_t kContinua = 1u << 6;  // the line goes on from the previous point
  static constexpr int kSatelitesShift = 10;      // 6 bits, all ones: unknown
  static constexpr int kRumboShift = 16;          // 8 bits, units of 2 degrees; 255 unknown
  // An altitude is valid above this; kSinAltura is written when there is none.
  static constexpr float kAlturaMinima = -999.0f;
  static constexpr float kSinAltura = -9999.0f;

  TPuntoCoord coord;  // its altitude is the stored altitude
  uint32_t flags = 0;
  TTemps64_UTC tiempo;  // seconds since 1970, UTC; 0: none
  float altura_gps = kSinAltura;
  float altura_baro = kSinAltura;

  explicit TPuntVol(TElementoGPS* parent = nullptr);
  // The values of other; the parent stays.
  TPuntVol& operator=(const TPuntVol& other);

  // The stored altitude only; the GPS one and the stored one; the
  // barometric one only.
  void SetAltura(float a) { coord.SetAltura(a); }
  void SetAlturaGPS(float a);
  void SetAlturaBaro(float a) { altura_baro = a; }
  // The altitude to use: the stored one when it alone is valid, the only
  // valid one of GPS and barometer, otherwise as the setting
  // "Altitude_Mode_Baro_GPS_2" chooses (0 barometer, 1 GPS, 2 barometer in
  // the Syla edition and GPS in the others).
  float Altura() const;
  // The position; an altitude above -9998 becomes the GPS and barometric
  // altitude too.
  void Set_Pos(const TPuntoCoord& p);
  // The time in UTC, which makes it valid.
  void SetTime(const TTemps64_UTC& t);
  bool TempsValid() const { return (flags & kTiempoValido) != 0 && tiempo.Segs1970() != 0; }

  TPuntoCoord* CoordPtr(int i) override;
  // 6 the altitude (no value below -1000), 24 the position; the others as
  // any element answers them.
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) override;
};
