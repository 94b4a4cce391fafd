#pragma once
// TDifTemps: the system's duration, one double of seconds, negative allowed
// (differences of times, time-zone offsets, elapsed stopwatch time, delays).

class DString;

class TDifTemps {
 public:
  double segs = 0.0;

  TDifTemps() = default;
  TDifTemps(double seconds) : segs(seconds) {}

  void Set_Segundos(double s) { segs = s; }
  void Set_Minutos(double m) { segs = m * 60.0; }
  void Set_Hora(double h) { segs = h * 3600.0; }
  // Multiplied in double: large counts do not overflow.
  void Set_Dias(int days) { segs = static_cast<double>(days) * 86400.0; }
  // Years of 365 days.
  void Set_Anyos(int years) { segs = static_cast<double>(years) * 31536000.0; }

  // Whole units, signed: half a second is added away from zero, then the
  // quotient is truncated (89999 s is 24 hours and 1 day).
  int Dias() const;
  int Horas() const;
  int Minutos() const;
  double AbsSegs() const { return segs < 0 ? -segs : segs; }

  TDifTemps& operator+=(TDifTemps d) { segs += d.segs; return *this; }
  TDifTemps& operator-=(TDifTemps d) { segs -= d.segs; return *this; }
  TDifTemps operator+(TDifTemps d) const { return TDifTemps(segs + d.segs); }
  TDifTemps operator-(TDifTemps d) const { return TDifTemps(segs - d.segs); }
  bool operator<(TDifTemps d) const { return segs < d.segs; }
  bool operator>(TDifTemps d) const { return segs > d.segs; }

  // Clock-style text "[dd|][-]hh:mm:ss[.mmm]" with the parts chosen by the
  // flags; hours are not wrapped (100 h prints as 100). Replaces the text.
  void A_str_Hora(DString& text, bool hours, bool minutes, bool seconds, bool milliseconds,
                  bool days = false) const;
  // Compact text with units: 45s, 1min, 2h 15min, 3d 5hor (parts 1 or 2).
  void A_str_Simple(DString& text, int parts) const;
  // Time of day of the absolute value (hours wrap at 24), "-" in front of a
  // negative duration.
  void A_str_2Puntos(DString& text, bool hours, int milliseconds) const;
  // Reads "[-][d|]h:m[:s]" or "[-]<number>s|m|h". False when the text fits
  // neither form; the value then holds what was read so far or is unchanged.
  bool Lee_Hora(const char* text);
};

// hh:mm:ss of the duration; replaces the text.
DString& operator<<(DString& text, const TDifTemps& d);
// Lee_Hora of the text.
DString& operator>>(DString& text, TDifTemps& d);
