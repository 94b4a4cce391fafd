#pragma once
// TDatosGPSActual: everything a live source reports at one moment (position,
// time, speed, course, precision, satellites, link state, flight and marine
// instruments). Every live source fills one; the moving map, the status box,
// the clock setting and the NMEA output read copies of it. A plain value:
// no lock, no virtual operations, copied member-wise.
//
// A missing value is negative (-1) for speed, course, courseVar, heading,
// the precision values, snrMean, satsUsed and signalQuality; a missing
// altitude is -9999. Instrument and marine values mean something only while
// their has... flag is set. Units are metric: metres, m/s, kelvin, radians.

#include <cstdint>

#include "foundation/maths/geopoints.h"
#include "foundation/runtime/temps.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"

class TFriend;
class TPuntVol;
class TPuntVolEx;

class TDatosGPSActual {
 public:
  // GPS state numbers shared with the record's users.
  enum {
    eGpsSinEstado = 0,
    eGpsNoActivo = 1,
    eGpsConectando = 2,
    eGpsNoResponde = 3,
    eGpsSinCobertura = 4,
    eGpsNoSincronizado = 5,
    eGpsFijado = 6,
    eGpsCompanyeroVirtual = 7,
  };
  // link values.
  enum { eLinkFallo = 0, eLinkResponde = 1, eLinkNoConectado = 2 };

  TPuntoCoord pos;  // working datum; altitude above the geoid, -9999 none
  TTemps64_UTC time;
  bool timeFromGps = true;  // false: a sentence without time set the computer's
  bool simulated = false;   // track playback; never sets the clock
  int32_t satsUsed = -1;
  bool differential = false;
  float speed = -1.0f;
  float course = -1.0f;     // radians clockwise from north
  float courseVar = -1.0f;  // course plus the signed magnetic variation
  DString mobileId;         // empty: the user's own GPS
  float dopHoriz = -1.0f;
  float dopVert = -1.0f;
  float dopPos = -1.0f;
  float ehpe = -1.0f;
  float evpe = -1.0f;
  float ehve = -1.0f;
  float snrMean = -1.0f;  // sum over the best five satellites, divided by 5
  int32_t signalQuality = -1;
  DString sentence;  // the last sentence that updated the record
  DString message;   // shown beside the mobile's icon when not empty
  DString mobileInfo;
  DString satsText;  // GSV sentences joined with "$", or the synthetic one
  DString gsaText;
  DString source;      // protocol or packet kind ("PVT")
  DString attributes;  // items separated by "*"
  DString inputs;      // "Campo" index "=" value ";" repeated
  int32_t link = eLinkNoConectado;
  bool dateKnown = true;
  int32_t stress = 0;  // sentence reader's load of the last cycle
  float verticalSpeed = 0.0f;
  float baroAltitude = 0.0f;
  float instrumentRaw1 = 0.0f;
  float flightSpeed = 0.0f;
  float temperature = 0.0f;  // kelvin
  float instrumentRaw2 = 0.0f;
  float speedToFly = 0.0f;
  float instrumentRaw3 = 0.0f;
  float windSpeed = 0.0f;
  float windDirection = 0.0f;
  float battery = 0.0f;  // percent
  float glideRatio = 0.0f;
  float bankAngle = 0.0f;
  float heading = -1.0f;  // true heading, radians
  float waterSpeed = 0.0f;
  float waterTemperature = 0.0f;  // kelvin
  float depth = 0.0f;
  float apparentWindSpeed = 0.0f;
  float apparentWindDirection = 0.0f;
  float accelX = 0.0f;
  float accelY = 0.0f;
  float accelZ = 0.0f;
  TFriend* friend_ = nullptr;  // borrowed; copied as a pointer
  bool recordInTrack = true;
  bool hasVerticalSpeed = false;
  bool hasBaroAltitude = false;
  bool hasFlightSpeed = false;
  bool hasTemperature = false;
  bool hasSpeedToFly = false;
  bool hasWind = false;
  bool hasGlideRatio = false;
  bool hasWaterSpeed = false;
  bool hasWaterTemperature = false;
  bool hasDepth = false;
  bool hasApparentWind = false;
  bool hasHeading = false;
  bool hasAccel = false;
  bool syncCheck;  // state 5 tells fixes off the whole second
  bool hasCoverage = false;
  bool notSynced = false;  // the last time text had a fraction

  // The real-time thread of a port passes its own setting; every other
  // creator passes false.
  explicit TDatosGPSActual(bool syncCheck);
  TDatosGPSActual(const TDatosGPSActual&) = default;
  TDatosGPSActual& operator=(const TDatosGPSActual&) = default;

  // A new record (syncCheck false) that the caller owns.
  static TDatosGPSActual* GetDatosGPSActual() { return new TDatosGPSActual(false); }

  void SetCoverage(bool on) { hasCoverage = on; }
  bool IsGpsOn() const { return link == eLinkResponde; }
  // 4 without coverage; with it 6, or 5 when syncCheck and notSynced.
  int GetGpsConnectedState() const;
  // By link: 1 the connected state, 2 connecting, 0 no answer (3), else 0.
  int GetEstadoGPS() const;
  bool IsFixed() const { return GetEstadoGPS() == eGpsFijado; }
  // The computer clock may be set from this fix: coverage, a link that did
  // not fail, a known date, not played back, the user's own GPS.
  bool IsClockAdjustable() const;

  // time from a sentence's "hhmmss[.sss]" and, when given and not empty,
  // its "ddmmyy" date; otherwise the date stays. An empty time text takes
  // the current UTC time. A date the calendar refuses keeps the date too.
  void SetGpsTime(const CDString& timeText, const char* dateText);
  // The part after the first "." reads as the integer 0 (or there is none).
  bool IsFixSynced(const CDString& timeText) const;
  // The time of day in the NMEA form hhmmss.sss.
  void GetGpsTime(DString& out) const;

  // satsText becomes the synthetic satellite sentence's head; gsaText empties.
  void ResetSats();
  // Appends "prn,elevation,azimuth,snr,used(1/0)," to satsText.
  void AnyadeSat(int prn, float elevation, float azimuth, float snr, bool used);

  // Position, time, satellites (-1 becomes 63), altitudes, speeds,
  // temperature and course into a track point.
  void Exporta_a_PuntVol(TPuntVol& p) const;
  // The same, then the six precision values.
  void Exporta_a_PuntVolEx(TPuntVolEx& p) const;
};

// The fixes of one device poll, the newest last; never empty.
class TVecDatosGPSActual : public VectorP<TDatosGPSActual> {
 public:
  explicit TVecDatosGPSActual(bool syncCheck);
  TDatosGPSActual& Ultimo() { return VectorP<TDatosGPSActual>::Ultimo(); }
  // Deletes every record but the first, from the last down.
  void Vacia();
};
