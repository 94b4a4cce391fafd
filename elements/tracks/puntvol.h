#pragma once
// TPuntVol: one point of a track, an element of kind 33: the position with
// its stored altitude, the GPS and barometric altitudes, the time, the flags
// word, the sensor values, the values the track computes along its points,
// the header of the lap that begins here, the packed block of extra field
// values and the roadbook waypoint that carries its attachments. A track
// may hold a million of them: keep the record small.

#include <cstdint>

#include "foundation/bitmaps/colour.h"
#include "foundation/maths/geopoints.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/maths/vectors.h"
#include "foundation/runtime/temps.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/text/dstring.h"
#include "model/fields/enumcampo.h"
#include "model/tree/elementogps.h"

class TBaliza;
class DString;
class TContenedor;
class TStringNomFitx;
class TDatosTramoTrack;
class TFitxCont;
class TRectCoord;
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
  // The header of the lap that begins here, owned; null when the point
  // begins none.
  TDatosTramoTrack* datos_tramo = nullptr;
  // Cumulative from the first point, metres; negative: not computed yet.
  float distancia = -1.0f;  // with height differences (field 14)
  float distancia_plana = -1.0f;
  float distancia_concurso = -1.0f;
  float ascenso_acum = -1.0f;
  float descenso_acum = -1.0f;

 private:
  // Packed extra values: 8 inline bytes, or a heap block (kXtraEnHeap).
  union {
    uint8_t inl[8];
    uint8_t* heap;
  } datos_extra_bin{};

 public:
  // Ground altitude under the point: kSueloSinPedir until asked, kSueloNinguno
  // when asked and no elevation model answered.
  static constexpr float kSueloSinPedir = -1.0f;
  static constexpr float kSueloNinguno = -2.0f;
  float altura_suelo = kSueloSinPedir;  // field 12
  float valor_aux = -1.0f;  // the track's own use; not copied
  float aceleracion[3] = {0.0f, 0.0f, 0.0f};  // fields 50, 51, 52
  float altura_gps = kSinAltura;   // field 43
  float altura_baro = kSinAltura;  // field 44
  float vel_suelo = 0.0f;  // ground speed, m/s (field 3)
  float vel = 0.0f;        // flight speed, m/s (field 4)
  float vel_viento = 0.0f;  // field 8, m/s
  int32_t dir_viento = 0;   // field 9, degrees
  float vario = kSinVario;  // vertical speed, m/s (field 10)
  // The roadbook waypoint that carries the point's attachments, symbol and
  // short name; owned, null when the point has none.
  TRkBaliza* baliza = nullptr;

  explicit TPuntVol(TElementoGPS* parent = nullptr);
  TPuntVol(TElementoGPS* parent, const TPuntVol& other);
  // Without a parent the copy adopts other's.
  TPuntVol(const TPuntVol& other);
  ~TPuntVol() override;
  // The values of other; a point without a parent adopts other's. The
  // extra values are copied into this point's own block, laid out by its
  // own track; without tracks they are lost.
  // The lap header and the roadbook waypoint are copied too; a source
  // without them removes this point's.
  TPuntVol& operator=(const TPuntVol& other);
  // Every member back to its first value; the parent is kept.
  void InitNULL(TElementoGPS* parent);

  // The stored altitude only; the GPS one and the stored one; the
  // barometric one only.
  void SetAltura(float a) { coord.SetAltura(a); }
  void SetAlturaGPS(float a);
  void SetAlturaBaro(float a) { altura_baro = a; }
  void SetAlturaGPSBaro(float gps, float baro) {
    altura_gps = gps;
    altura_baro = baro;
  }
  float Get_altura_GPS() const { return altura_gps; }
  float Get_altura_baro() const { return altura_baro; }
  // The altitude to use: the stored one when it alone is valid, the only
  // valid one of GPS and barometer, otherwise as the setting
  // "Altitude_Mode_Baro_GPS_2" chooses (0 barometer, 1 GPS, 2 barometer in
  // the Syla edition and GPS in the others).
  float Altura() const;
  // The position; an altitude above -9998 becomes the GPS and barometric
  // altitude too.
  // The waypoint, when the point has one, moves with it.
  void Set_Pos(const TPuntoCoord& p);
  // For readers of files without positions.
  void Set_Coord_PorDefecto();
  // Clears the position-valid bit of an aberrant position.
  void VerificaValores();
  // The time, given (local) or asked in the track's local time (its field
  // 103); stored in UTC, which makes it valid.
  void SetTime(const TTemps64_UTC& t, bool local = false);
  TTemps64_UTC GetTime(bool local) const;
  bool TempsValid() const { return (flags & kTiempoValido) != 0 && tiempo.Segs1970() != 0; }

  // Satellites used (-1 unknown) and the heading byte (units of 2 degrees,
  // 255 unknown) of the flags word.
  int Satelites() const;
  void SetSatelites(int n) { flags = (flags & ~kSatelitesMask) | ((uint32_t(n) & 0x3Fu) << kSatelitesShift); }
  int RumboByte() const { return int((flags & kRumboMask) >> kRumboShift); }
  void SetRumboByte(int b) { flags = (flags & ~kRumboMask) | ((uint32_t(b) & 0xFFu) << kRumboShift); }
  // Whole degrees, -1 unknown; a negative heading makes it unknown, odd
  // degrees lose their last one (181 is kept as 180), a turn or more is
  // taken round the circle.
  int RumboGrados() const;
  void SetRumboGrados(int grados);
  // Bit 6: clear when the line breaks before this point.
  bool Continua() const { return (flags & kContinua) != 0; }
  void SetContinua(bool on) { flags = on ? (flags | kContinua) : (flags & ~kContinua); }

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

  // ---- The roadbook waypoint, owned by the point ----
  // Gives the point its waypoint (the point its parent), with the point's
  // position and time and a container of its own, when it has none; an
  // existing one is kept. Returns the container.
  TElementoGPS* CreateContenedor(TElementoGPS* parent) override;
  // The container of the waypoint; null without one.
  TElementoGPS* GetContenedor(int i) override;
  TContenedor* GetContenedor() const { return Contenedor(); }
  // Takes the waypoint out of its parent's children and destroys it.
  void QuitaContenedor();
  void DeleteContenedor() override { QuitaContenedor(); }

  // ---- Attachments of the point and its lap ----
  // The waypoint's container.
  TContenedor* Contenedor() const;
  TRkBaliza* GetBaliza() const { return baliza; }
  // Makes the waypoint when absent, with the point's position and time.
  bool Asocia_Baliza(const TBaliza& w);
  // from's waypoint goes to to when to has none.
  static void MueveContenedor(TPuntVol& from, TPuntVol& to);
  // One attachment line of a TRK or IGC file, into the lap's container
  // (toLap, when the point begins a lap) or the waypoint's. A line that
  // fails leaves no empty container behind.
  bool Lee_Contenedor(const DString& line, TElementoGPS* parent, bool toLap);
  // Older files kept the point's symbol as an attached icon file.
  void OldContenedor_to_Baliza();
  void Baliza_to_OldContenedor_Logo(TFitxCont& entry) const;
  bool EsProtected() const;

  // ---- Tree operations ----
  void Track_Recalculate();
  int64_t MemoriaUsada() override;
  virtual int GetSizeOf() const { return int(sizeof(TPuntVol)); }
  void ImponPropsOtro(const TPuntVol&) {}
  bool Incre_Extremos(TRectCoord& r) override;
  bool Desplaza_a(TPuntoCoord& p, int sub, EFlagsDesplazaObj flags) override;
  bool Desplaza_Todo(const vector2D& d, float dGps, float dBaro, const TDifTemps& dt) override;
  void Cambia_Datums_Todo(int from, int to) override;
  bool Clonate(TParamsClonate& p) const override;
  int ObtenHijos_Adv(VectorP<TElementoGPS>& out, TObtenHijosParams* params) override;
  int TieneHijos(TObtenHijosParams* params) const override;
  void VectorQ_ReAllocked() override;
  int Dragable(int kind, int x) const override;
  bool Aceptas_Drag(TElementoGPS& e, bool drop) override;
  bool Inserta_Hijo(TElementoGPS& e, TParamsInsertaHijo& p, TStringErr& err) override;
  bool Saca_Hijo(TElementoGPS& e) override;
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

  // ---- Fields, icon, menu and painting (puntvol_campos.cpp, puntvol_pinta.cpp) ----
  // The point's own values; an extra value of its track's table; else the
  // track's value at this point (nesting count p.number below 3). A value
  // the point lacks answers with valid cleared.
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) override;
  // Every accepted edit notifies the change and cancels the track's
  // signature; edits of the roadbook waypoint's fields go to the waypoint.
  bool Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr& err) override;
  bool Campo_Global_Editable(TEnumCampo f) const override;
  void Obten_Campos_Props(TCampos& c) override;
  bool AnyadeSubCampos(TCampos& set, TEnumCampo f) override;
  // 24 the position manager, 717 the attachments manager, through the hook
  // their subsystem installs; null without it.
  TElementoGPS* Retorna_Val_Campo_Elemento(TEnumCampo f) override;
  bool Get_Lista_Campo(IDCcoord* view, TEnumCampo f, VectorP<TValCampo>& list) override;
  void Nom__Elemento(DString& out) override;
  bool GetIconEx(TParamsGetIcon& p) override;
  bool Asocia_Icono(const TDibIGyMask& icon, long long id, const TPuntoCoord& p) override;
  // folder and name under the program's "symbols" folder, name + ".bmp".
  void Asocia_Icono_Descr(const char* folder, const char* name, const char* description);
  // Empty file and description on a point whose attachments are empty
  // remove the roadbook waypoint.
  void Asocia_Icono_Descr(const TStringNomFitx& file, const char* description);
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int i) override;
  void Pinta_Elemento(IDCcoord& dc, TParamsSubTDib* params, TTElementoGPS_Sels* sels) override;
  void Pinta_Drag(IDCcoord& dc, const TPointIG& to, int a, int b) override;

 private:
  // The parent when it is a line whose points carry extra values.
  TTrackRutaBase* Track() const;
  int BytesBloque() const;
  bool CabeEnBloque(const TCampoPuntVol& c) const;
  // Copies another point's code of src's field, registering the field.
  bool CopiaCodigoXtra(const TCampoPuntVol& src, const uint8_t* srcBlock);
  // Seconds from UTC to the track's local time (its field 103); 0 without.
  double OffsetLocal() const;
};
