#include "mapdata/geocode/geocode.h"

#include "elements/waypoints/baliza.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/text/markup/textdict.h"
#include "foundation/text/palabrasstr.h"
#include "model/tree/cachebmp.h"
#include "platform/folders.h"

TGeoCode::TGeoCode() : TElementoGPS(togGeoCode, nullptr) { Vacia(); }

TGeoCode::TGeoCode(SinTipo) : TElementoGPS(togNinguno, nullptr) { Vacia(); }

TGeoCode::TGeoCode(const TGeoCode& o) : TGeoCode(SinTipo{}) { *this = o; }

TGeoCode::~TGeoCode() = default;

TGeoCode& TGeoCode::operator=(const TGeoCode& o) {
  if (this == &o) return *this;
  nom = o.nom;
  coord = o.coord;
  kind = o.kind;
  country = o.country;
  city = o.city;
  regions = o.regions;
  aux_text = o.aux_text;
  district = o.district;
  street = o.street;
  cross_street = o.cross_street;
  postcode = o.postcode;
  prefix = o.prefix;
  street_short = o.street_short;
  suffix = o.suffix;
  poi_name = o.poi_name;
  poi_info = o.poi_info;
  source = o.source;
  name = o.name;
  short_name = o.short_name;
  section_id = o.section_id;
  area_id = o.area_id;
  pk = o.pk;
  streetnum = o.streetnum;
  number_first = o.number_first;
  number_last = o.number_last;
  pk_metres = o.pk_metres;
  distance = o.distance;
  aux_value = o.aux_value;
  aux_factor = o.aux_factor;
  poi_points = o.poi_points;
  poi_type = o.poi_type;
  icon = o.icon;
  iconNoEncontrado = o.iconNoEncontrado;
  aux_flag1 = o.aux_flag1;
  return *this;
}

TGeoCode& TGeoCode::operator=(const TBaliza& b) {
  short_name = b.GetShortName();
  name = b.GetShortName();
  const char* descr = b.GetDescription();
  if (descr && *descr) name << " " << descr;
  coord = b.coord;
  kind = kDeBaliza;
  nom = b.GetFullPath();
  if (TElementoGPS* parent = b.GetPadre()) source = parent->nom;
  return *this;
}

TGeoCode& TGeoCode::operator=(const TPuntoCoord& p) {
  kind = kDeCoordenada;
  coord = p;
  coord.Coord_a_String(name, false, -1);
  return *this;
}

void TGeoCode::Vacia() {
  coord = TPuntoCoord();
  kind = kOrdinario;
  country.Vacia();
  city.Vacia();
  regions.Vacia();
  district.Vacia();
  street.Vacia();
  prefix.Vacia();
  street_short.Vacia();
  suffix.Vacia();
  poi_name.Vacia();
  source.Vacia();
  name.Vacia();
  aux_text.Vacia();
  cross_street.Vacia();
  section_id = -1;
  area_id = -1;
  pk = -1;
  streetnum = -1;
  number_first = 0;
  number_last = 0;
  pk_metres = -1;
  distance = -1;
  time = -1;
  aux_value = -1;
  aux_factor = -1;
  icon = nullptr;
  iconNoEncontrado = false;
  poi_type = -1;
  poi_points = -1;
  aux_flag1 = aux_flag2 = aux_flag3 = false;
  aux_number = 0;
  aux_ref = nullptr;
}

void TGeoCode::GetPais(DString& out) const { out = country; }

void TGeoCode::GetCity(DString& out) const {
  out = city;
  if (!city.IsEmpty() && !postcode.IsEmpty()) out << " (" << postcode << ")";
}

void TGeoCode::GetCompleteStreet(DString& out) const {
  out = street;
  if (!out.IsEmpty()) return;
  if (!prefix.IsEmpty()) out << prefix << " ";
  out << street_short;
  if (!suffix.IsEmpty()) out << " " << suffix;
}

bool TGeoCode::A_StrPk(DString& out) const {
  out.Vacia();
  if (pk >= 1) {
    // A kilometre point read without its metres reads as the whole
    // kilometre, not as a negative metre count.
    const int metres = pk_metres > 0 ? static_cast<int>(pk_metres) : 0;
    DString t;
    t.Dsprintf("%d+%03d", pk, metres);
    out << t;
    return true;
  }
  if (pk_metres > 0.0001f) {
    out << static_cast<double>(pk_metres) / 1000.0;
    return true;
  }
  return false;
}

namespace {
bool TienePk(const TGeoCode& g) { return g.pk > -1 || g.pk_metres > -0.5f; }
}  // namespace

void TGeoCode::GetAddress(DString& out) const {
  DString s;
  GetCompleteStreet(s);
  out << s;
  if (streetnum >= 1) {
    out << ", " << streetnum;
  } else if (number_first > 0) {
    out << ", [" << number_first << "-" << number_last << "]  ";
  }
  if (TienePk(*this) && !street.IsEmpty()) {
    DString p;
    A_StrPk(p);
    out << ", " << p;
  }
  if (!poi_name.IsEmpty()) out << poi_name;
}

bool TGeoCode::A_StrTot(DString& out, bool with_range, const char* separator) const {
  const char* sep = separator ? separator : "  ";
  out.Vacia();
  if (!country.IsEmpty()) out << country << sep;
  if (!district.IsEmpty()) {
    out << district << sep << "(" << city;
    if (!postcode.IsEmpty()) out << ", " << postcode;
    out << ")" << sep;
  } else if (!city.IsEmpty()) {
    out << city;
    if (!postcode.IsEmpty()) out << " (" << postcode << ")";
    out << sep;
  }
  DString s;
  GetCompleteStreet(s);
  if (!s.IsEmpty()) out << s << sep;
  if (streetnum >= 1) out << streetnum << sep;
  if (with_range && number_first > 0) out << "[" << number_first << "-" << number_last << "]  ";
  if (TienePk(*this) && !street.IsEmpty()) {
    DString p;
    A_StrPk(p);
    out << p;
  }
  if (!poi_name.IsEmpty()) {
    if (!out.IsEmpty()) out << sep;
    out << poi_name;
  }
  if (out.IsEmpty() && !name.IsEmpty()) out << name;
  if (out.IsEmpty() && coord.Rellenado()) {
    DString c;
    coord.Coord_a_String(c, false, -1);
    out << c;
  }
  return !out.IsEmpty();
}

void TGeoCode::Guarda_Str_wptg(DString& out) const {
  coord.Graba_Str(out, " ", kProyGeo);
  out << "|" << kind << "|" << country << "|" << city << "|";
  if (street_short.IsEmpty()) out << street;
  out << "|" << prefix << "|" << street_short << "|" << suffix << "|" << postcode << "|" << poi_name << "|"
      << poi_info << "|" << streetnum << "|" << name << "|" << source << "|" << short_name << "|";
  // Graba_Str left eight decimals set on out.
  out << static_cast<double>(coord.GetAltura()) << "|";
}

bool TGeoCode::Lee_Str_wptg(const DString& line) {
  DString copia = line;
  // A line end left on the line would read as two more, empty, columns and
  // blank the optional fields it does not carry.
  while (!copia.IsEmpty() && (copia.Ultimo_Caracter() == '\r' || copia.Ultimo_Caracter() == '\n'))
    copia.SkipLasts(1);
  TPalabrasStr w(copia, "|\r\n", -1, true, true);
  if (w.Numero() < 13) return false;
  coord.Lee_Str(DString(w[0]), " ", kProyGeo);
  kind = DString(w[1]).atoi();
  country = w[2];
  city = w[3];
  street = w[4];
  prefix = w[5];
  street_short = w[6];
  suffix = w[7];
  postcode = w[8];
  poi_name = w[9];
  poi_info = w[10];
  streetnum = DString(w[11]).atoi();
  name = w[12];
  if (street.IsEmpty() && !street_short.IsEmpty()) {
    DString s;
    GetCompleteStreet(s);
    street = s;
  }
  if (w.Existe(13)) source = w[13];
  if (w.Existe(14)) short_name = w[14];
  if (w.Existe(15)) coord.SetAltura(static_cast<float>(DString(w[15]).atoi()));
  return true;
}

void TGeoCode::Lee_StrParams(const DString& text) {
  Vacia();
  TDiccionarioQOR d;
  d.Lee_Lineas(text, ";\r\n", '=');
  country = d["country"];
  city = d["city"];
  postcode = d["postcode"];
  street = d["street"];
  prefix = d["prefix"];
  street_short = d["street_short"];
  suffix = d["suffix"];
  const DString p = d["pk"];
  if (!p.IsEmpty()) {
    const double km = p.atof();
    // Out-of-range text must not turn into an undefined conversion.
    pk = km > -2147483648.0 && km < 2147483647.0 ? static_cast<int32_t>(km) : -1;
  }
  streetnum = d["streetnum"].atoi();
}

bool TGeoCode::ParseString(const DString& text) {
  DString copia = text;
  TPalabrasStr w(copia, "|;,\r\n", -1, true, true);
  // An empty text splits into one empty word: it holds no word.
  if (w.Numero() < 1 || text.IsEmpty()) return false;
  DString c = w[0];
  c.Trim();
  city = c;
  if (w.Numero() == 1) return true;
  DString s = w[1];
  s.Trim();
  street = s;
  if (w.Numero() >= 3) streetnum = DString(w[2]).atoi();
  kind = kTextoLibre;
  return true;
}

TDibIG* TGeoCode::CalculaSimbolo() {
  if (iconNoEncontrado) return nullptr;
  if (icon) return icon;
  const char* file = kind == kHistorico ? "Historic.png" : kind == kHome ? "Home.png" : "favorites.png";
  TDibIG* dib = nullptr;
  if (TCacheBMP* cache = CacheBMP()) {
    DString key;
    key << platform::ProgramFolder().c_str() << "/symbols/geocodes.zip!" << file;
    dib = cache->Carga_DIB_nomfitx(TStringNomFitx(key));
  }
  if (dib) {
    icon = dib;
  } else {
    iconNoEncontrado = true;
  }
  return dib;
}

bool TGeoCode::Incre_Extremos(TRectCoord& r) {
  r.Incrementa(coord, 0);
  return true;
}

TPuntoCoord* TGeoCode::CoordPtr(int) { return &coord; }

void TGeoCode::Hint_Elemento(THintElementoParams& h) { Nom__Elemento(h.texto); }

void TGeoCode::Nom__Elemento(DString& out) {
  if (kind == kHome) {
    out = IdiomaDefGPS.secRivezoRud[109];
  } else {
    out = name;
  }
}

bool TGeoCode::GetIconEx(TParamsGetIcon& p) {
  TDibIG* dib = CalculaSimbolo();
  p.SetDib(dib);
  return dib != nullptr;
}

void FusionaGeocodes(TGeoCode& target, const TGeoCode& source) {
  auto texto = [](DString& t, const DString& s) {
    if (!s.IsEmpty()) t = s;
  };
  texto(target.country, source.country);
  texto(target.city, source.city);
  texto(target.regions, source.regions);
  texto(target.district, source.district);
  texto(target.street, source.street);
  texto(target.postcode, source.postcode);
  texto(target.prefix, source.prefix);
  texto(target.street_short, source.street_short);
  texto(target.suffix, source.suffix);
  texto(target.poi_name, source.poi_name);
  texto(target.poi_info, source.poi_info);
  texto(target.source, source.source);
  texto(target.name, source.name);
  texto(target.aux_text, source.aux_text);
  if (source.section_id > 0) target.section_id = source.section_id;
  if (source.area_id > 0) target.area_id = source.area_id;
  if (source.pk > 0) target.pk = source.pk;
  if (source.streetnum > 0) target.streetnum = source.streetnum;
}
