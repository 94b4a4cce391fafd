#pragma once
// TGeoCode: the one record that carries an address: a typed address or POI
// query, each search result, the answer of reverse geocoding, a home or
// historic destination and an entry of an address list. It is an element so
// that results can be listed, drawn and shown in property panels.
//
// Two text forms: the wptg line (16 columns each followed by "|", also the
// line of the address-list file) and the key=value parameter text.

#include <cstdint>

#include "foundation/maths/geopoints.h"
#include "foundation/text/dstring.h"
#include "foundation/text/dstringcp.h"
#include "model/tree/elementogps.h"

class TBaliza;
class TDibIG;

class TGeoCode : public TElementoGPS {
 public:
  // Kinds of record.
  enum : int32_t {
    kOrdinario = 1,
    kHistorico = 4,
    kHome = 5,
    kDeBaliza = 7,
    kFavorito = 8,
    kDeCoordenada = 10,
    kTextoLibre = 11,
  };

  TPuntoCoord coord;
  int32_t kind = 1;
  DStringCP country;
  DStringCP city;
  DStringCP regions;
  DStringCP district;
  DStringCP street;
  DStringCP postcode;
  DStringCP prefix;
  DStringCP street_short;
  DStringCP suffix;
  DStringCP poi_name;
  DStringCP poi_info;
  DString source;
  DString name;
  DString short_name;
  DString aux_text;
  DStringCP cross_street;
  int32_t section_id = -1;
  int32_t area_id = -1;
  int32_t pk = -1;
  int32_t streetnum = -1;
  int32_t number_first = 0;
  int32_t number_last = 0;
  float pk_metres = -1;
  double distance = -1;
  int32_t time = -1;
  double aux_value = -1;
  float aux_factor = -1;
  // Owned by the shared bitmap cache. iconNoEncontrado remembers a look-up
  // that found nothing, so the symbol archive is not searched again.
  TDibIG* icon = nullptr;
  bool iconNoEncontrado = false;
  int32_t poi_type = -1;
  int32_t poi_points = -1;
  bool aux_flag1 = false;
  bool aux_flag2 = false;
  bool aux_flag3 = false;
  int64_t aux_number = 0;
  void* aux_ref = nullptr;

  // Element kind 60, emptied.
  TGeoCode();
  // No element kind; emptied, then assigned.
  TGeoCode(const TGeoCode& o);
  ~TGeoCode() override;

  // Copies all but time, aux_flag2, aux_flag3, aux_number and aux_ref.
  TGeoCode& operator=(const TGeoCode& o);
  // Short and full name from the waypoint, its position and path; kind 7.
  TGeoCode& operator=(const TBaliza& b);
  // The position, named in the user's coordinate format; kind 10.
  TGeoCode& operator=(const TPuntoCoord& p);
  // Same longitude and latitude; no text is compared.
  bool operator==(const TGeoCode& o) const { return coord == o.coord; }

  void GetPais(DString& out) const;
  // The city, with " (postcode)" when both are known.
  void GetCity(DString& out) const;
  // street, or prefix, short name and suffix joined.
  void GetCompleteStreet(DString& out) const;
  // Appends the street, its number or range, kilometre point and POI name.
  void GetAddress(DString& out) const;
  // The kilometre point ("12+045", or kilometres with decimals); false and
  // empty when none is set.
  bool A_StrPk(DString& out) const;
  // The whole address on one line; false when there is nothing to show.
  // A null separator is two blanks.
  bool A_StrTot(DString& out, bool with_range = false, const char* separator = nullptr) const;
  bool A_StrCurt(DString& out) const { return A_StrTot(out, false, nullptr); }

  // The wptg line; false, unchanged, for fewer than 13 columns.
  bool Lee_Str_wptg(const DString& line);
  // Appends the wptg line (no line end).
  void Guarda_Str_wptg(DString& out) const;
  // Empties the record, then reads the name=value items of text.
  void Lee_StrParams(const DString& text);
  // City[, street[, number]] as typed; false when the text holds no word.
  bool ParseString(const DString& text);

  // The symbol of the record's kind from the symbol archive; null when none
  // (or no bitmap cache is installed).
  TDibIG* CalculaSimbolo();

  // ---- Element behaviour ----
  bool Incre_Extremos(TRectCoord& r) override;
  TPuntoCoord* CoordPtr(int i) override;
  void Hint_Elemento(THintElementoParams& h) override;
  void Nom__Elemento(DString& out) override;
  // Keeps postcode, poi_info and short_name.
  void Vacia() override;
  bool GetIconEx(TParamsGetIcon& p) override;

 private:
  struct SinTipo {};
  explicit TGeoCode(SinTipo);
};

// Every non-empty text of source and every positive id of source replace
// target's.
void FusionaGeocodes(TGeoCode& target, const TGeoCode& source);
