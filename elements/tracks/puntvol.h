#pragma once
// TPuntVol: one point of a track, an element of kind 33. This is the part
// of the point the element tree's open, save and export and the live fix
// need: the position with its stored altitude, the GPS and barometric
// altitudes, the time, the flags word, the speeds and the vario, and the
// packed block of extra field values. The other sensor values, the derived
// values, the lap header and the roadbook waypoint come with the rest of
// the tracks model.

#include <cstdint>

#include "foundation/bitmaps/colour.h"
#include "foundation/maths/geopoints.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/maths/vectors.h"
#include "foundation/runtime/temps.h"
#include "model/fields/enumcampo.h"
#include "model/tree/elementogps.h"

class DString;
class TContenedor;
class TStringNomFitx;
class TDatosTramoTrack;
class TRkBaliza;
class TTrackRutaBase;
class TCamposPuntVol;
struct TCampoPuntVol;

class TPuntVol : public TElementoGPS {
 public:
  // Bits of the flags word.
  static constexpr uint32_t kXYValido = 1u << 0;
  static constexpr uint32_t kZValido = (1u << 1) | (1u << 2);
  static constexpr uint32_t kTiempoValido = 1u << 3;
  static constexpr uint32_t kContinua = 1u << 6;  // the line goes on from the previous point
  static constexpr uint32_t kXtraEnHeap = 1u << 8;  // datos_extra_bin points to a heap block
  static constexpr uint32_t kXtraExiste = 1u << 9;  // the point has a block of extra values
  static constexpr int kSatelitesShift = 10;      // 6 bits, all ones: unknown
  static constexpr int kRumboShift = 16;          // 8 bits, units of 2 degrees; 255 unknown
  static constexpr uint32_t kSatelitesMask = 0x3Fu << kSatelitesShift;
  static constexpr uint32_t kRumboMask = 0xFFu << kRumboShift;
  static constexpr TEnumCampo kCampoTemperatura = 74;  // kelvin
  static constexpr float kSinVario = -1000.0f;
  // An altitude is valid above this; kSinAltura is written when there is none.
  static constexpr float kAlturaMinima = -999.0f;
  static constexpr float kSinAltura = -9999.0f;

  TPuntoCoord coord;  // its altitude is the stored altitude
  uint32_t flags = 0;
  TTemps64_UTC tiempo;  // seconds since 1970, UTC; 0: none
  // Written and read by the track's painting and geometry only.
  TPointIG pant{0, 0};
  vector2D pos_proy{0.0, 0.0};
  TColorIG color{0xFFFFFFFFu};   // field 11; all bits: none
  TColorIG color2{0xFFFFFFFFu};  // field 2725
  // Cumulative from the first point, metres; negative: not computed yet.
  float distancia = -1.0f;  // with height differences (field 14)
  float distancia_plana = -1.0f;
  float distancia_concurso = -1.0f;
  float ascenso_acum = -1.0f;
  float descenso_acum = -1.0f;
  float valor_aux = -1.0f;  // the track's own use; not copied
  float aceleracion[3] = {0.0f, 0.0f, 0.0f};
  float vel_viento = 0.0f;  // field 8, m/s
  int32_t dir_viento = 0;   // field 9, degrees
  float altura_gps = kSinAltura;
  float altura_baro = kSinAltura;
  float vel_suelo = 0.0f;  // ground speed, m/s (field 3)
  float vel = 0.0f;        // flight speed, m/s (field 4)
  float vario = kSinVario;  // vertical speed, m/s (field 10)
  // Ground altitude under the point: kSueloSinPedir until asked, kSueloNinguno
  // when asked and no elevation model answered.
  static constexpr float kSueloSinPedir = -1.0f;
  static constexpr float kSueloNinguno = -2.0f;
  float altura_suelo = kSueloSinPedir;
  // The header of the lap that begins here, owned; null when the point
  // begins none. Copying a point copies it.
  TDatosTramoTrack* datos_tramo = nullptr;

  explicit TPuntVol(TElementoGPS* parent = nullptr);
  // Without a parent the copy adopts other's.
  TPuntVol(const TPuntVol& other);
  ~TPuntVol() override;
  // The values of other; a point without a parent adopts other's. The
  // extra values are copied into this point's own block, laid out by its
  // own track; without tracks they are lost.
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

  // Satellites used (-1 unknown) and the heading byte (units of 2 degrees,
  // 255 unknown) of the flags word.
  int Satelites() const;
  void SetSatelites(int n) { flags = (flags & ~kSatelitesMask) | ((uint32_t(n) & 0x3Fu) << kSatelitesShift); }
  int RumboByte() const { return int((flags & kRumboMask) >> kRumboShift); }
  void SetRumboByte(int b) { flags = (flags & ~kRumboMask) | ((uint32_t(b) & 0xFFu) << kRumboShift); }

  // Temperature, kept as extra field 74 in kelvin. Bit 0 of kinds stores,
  // bit 1 reads (every caller passes 3). GetTemperatura is -1 without one.
  bool SetTemperaturaK(float kelvin, int kinds);
  float GetTemperatura(int kinds) const;
  bool TieneTemperatura() const;

  // ---- Extra field values; every one needs the parent track's table ----
  // A fresh block (no values), sized by the track; without a track the
  // block is only released.
  void AllocDatosExtraBin();
  void delete_DatosExtraCamposBin();
  uint8_t* GetPtr_DatosExtraCamposBin();
  const uint8_t* GetPtr_DatosExtraCamposBin() const;
  // After the track's table grew from oldSize bytes: keeps the values.
  void ReAllocDatosExtraBin(int oldSize);
  // False with -1 without a block, a track or the field in its table.
  bool Get_Campo_Global2_xtra(TEnumCampo f, double& value) const;
  // Registers f in the track's table when it can be packed and value is
  // valid for it. False without a track or when the value is not stored.
  bool Modifica_Campo_Global2_xtra(TEnumCampo f, double value);

  TPuntoCoord* CoordPtr(int i) override;
  // 6 the altitude (no value below -1000), 24 the position; the others as
  // any element answers them.
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) override;

  // ---- The linked roadbook waypoint, owned by the point ----
  TRkBaliza* GetBaliza() const { return baliza_; }
  // Gives the point its waypoint, with the point's position and time and a
  // container of its own, when it has none; an existing one is kept. parent
  // becomes the waypoint's parent (never its owner). Returns the container.
  TElementoGPS* CreateContenedor(TElementoGPS* parent) override;
  // The container of the linked waypoint; null without one.
  TElementoGPS* GetContenedor(int i) override;
  TContenedor* Contenedor();
  // Destroys the linked waypoint, with its container, and clears the link.
  void QuitaContenedor();
  void DeleteContenedor() override { QuitaContenedor(); }

  // ---- Lines of the own TRK track file and of PLT files ----
  // The point line and its follow-up lines (x, t, a, w), joined by CR LF,
  // with no line end after the last; text is replaced. decimals is the
  // precision of the values after the coordinates: 6 in a whole file, 1 in
  // lines appended while recording. The flag is kept for callers. path is
  // the TRK file, so attachments can be written relative to it.
  void Crea_Str_TRK(DString& text, EProyeccion sistema, bool flag, const TStringNomFitx& path, int decimals = 6);
  // A "T" line; the line is split in place (its text is used up). False
  // for fewer than six words or a position that does not read.
  bool Lee_de_TRK(DString& line, EProyeccion sistema);
  // A "t" (lap header) or "x" (extra values) line after the point line;
  // any other line is accepted without effect. False, with err, for an x
  // line that does not match the track's field table.
  bool Lee_de_TRK_Extra(const DString& line, DString& err);
  // An OziExplorer PLT point line: lat, lon, break code, altitude, day
  // number. version 10 files carry no more than the position; feet tells
  // the altitude unit; datum is the file's (-1: none, no conversion).
  bool Lee_de_OZI(const DString& line, bool feet, int datum, int version);

 private:
  // The parent when it is a line whose points carry extra values.
  TTrackRutaBase* Track() const;
  int BytesBloque() const;
  bool CabeEnBloque(const TCampoPuntVol& c) const;
  // Packed extra values: 8 inline bytes, or a heap block (kXtraEnHeap).
  union {
    uint8_t inl[8];
    uint8_t* heap;
  } datos_extra_bin{};
  TRkBaliza* baliza_ = nullptr;
};
