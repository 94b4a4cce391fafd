// Track categories.
#include "model/fields/categorias/categoriatrack.h"

#include "foundation/bitmaps/dib.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/text/markup/json.h"
#include "model/config/config.h"
#include "model/fields/atributos.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/valcampo.h"

namespace {

constexpr TEnumCampo kIdioma = 401, kDificultad = 402, kActividad = 403, kRating = 404, kCiclable = 405,
                     kCircular = 406, kTerreno = 407;
constexpr int32_t kMagnitudConjunto = 107;
constexpr int kMaxBit = 31;

struct TActividad {
  const char* nombre;  // English, for texts without the language file
  int linea;           // of "Menu", or of "RivezoRud" when enRivezoRud
  bool enRivezoRud;
  int posicion;        // in every list offered
  int velocidad;       // the router's cap, km/h
  bool pedestre, marina;
};

// By value, from 1.
constexpr TActividad kActividades[] = {
    {"MountainBike", 489, false, 5, 20, false, false},
    {"RoadBike", 490, false, 6, 20, false, false},
    {"TouringBike", 491, false, 7, 20, false, false},
    {"Hiking", 492, false, 1, 5, true, false},
    {"Running", 493, false, 3, 10, true, false},
    {"Mountaineering", 494, false, 9, 5, true, false},
    {"Rockclimbing", 495, false, 10, 5, true, false},
    {"Canyoneering", 496, false, 11, 5, true, false},
    {"Caving", 497, false, 12, 5, true, false},
    {"4x4", 498, false, 14, 160, false, false},
    {"Quad", 499, false, 16, 160, false, false},
    {"TrailBike", 500, false, 17, 160, false, false},
    {"Skiing", 501, false, 18, 5, false, false},
    {"CrossCountrySkiing", 502, false, 19, 5, false, false},
    {"SnowShoe", 503, false, 20, 5, false, false},
    {"Kayaking", 504, false, 22, 40, false, true},
    {"Sailing", 2087, false, 21, 40, false, true},
    {"Paragliding", 506, false, 24, 160, false, false},
    {"Handgliding", 507, false, 25, 160, false, false},
    {"Ballooning", 508, false, 26, 160, false, false},
    {"Accesible", 509, false, 27, 5, false, false},
    {"Car", 122, true, 15, 160, false, false},
    {"ViaFerrata", 749, false, 13, 5, false, false},
    {"TrailRunning", 875, false, 4, 10, false, false},
    {"Walking", 920, false, 2, 5, true, false},
    {"Geocaching", 275, false, 8, 5, false, false},
    {"Aeronautical", 2088, false, 23, 160, false, false},
};
constexpr int kNumActividades = int(sizeof kActividades / sizeof kActividades[0]);
constexpr int kVelocidadOtras = 160;

const TActividad* Actividad(int valor) {
  return valor >= 1 && valor <= kNumActividades ? &kActividades[valor - 1] : nullptr;
}

constexpr const char* kTiraActividades = "activities24.png";
constexpr const char* kIconoActividad = "generic-icons/activity";

TCargaImagenSkinFn g_cargaSkin = nullptr;

const DString& Desconocido() { return IdiomaDefGPS.secCapas[18]; }

bool EsConjunto(TEnumCampo campo) { return Magnitud_Campo(campo) == kMagnitudConjunto; }

bool TieneBit(int32_t set, int n) { return n >= 0 && n <= kMaxBit && (uint32_t(set) >> n & 1u); }

// The display text of one value of a kind; the "unknown" text outside the
// kind's values.
DString TextoValor(TEnumCampo campo, int v) {
  DString t;
  const int lo = TCategoriaTrack::Get_Min_Value(campo), hi = TCategoriaTrack::Get_Max_Value(campo);
  if (v < lo || v > hi) return Desconocido();
  switch (campo) {
    case kIdioma: {
      t = IdiomaDefGPS.Nombre_Idioma(v);
      t.Caracter_Final('|');
      t.Elimina_Caracter_Todos('&');
      return t;
    }
    case kDificultad:
      return IdiomaDefGPS.secMenu[509 + v];
    case kActividad: {
      const TActividad* a = Actividad(v);
      return a->enRivezoRud ? IdiomaDefGPS.secRivezoRud[a->linea] : IdiomaDefGPS.secMenu[a->linea];
    }
    case kRating:
      return IdiomaDefGPS.secMenu[619 + v];
    case kCiclable:
    case kCircular:
      return IdiomaDefGPS.secWindows[v == 1 ? 8 : 7];
    case kTerreno:
      return IdiomaDefGPS.secMenu[710 + v];
    default:
      return Desconocido();
  }
}

void NombreIcono(TEnumCampo campo, int v, TStringNomFitx& nombre) {
  // Built as plain text: the path type's "<<" puts a separator before what
  // it appends.
  DString t(kIconoActividad);
  if (campo == kActividad) t << v;
  nombre = t;
}

// The kind's filter setting, or null for a kind that is not filtered.
TintConfig* Filtro(TEnumCampo campo) {
  if (!Config) return nullptr;
  switch (campo) {
    case kIdioma: return &Config->Filtro_Categoria_Idioma3;
    case kDificultad: return &Config->Filtro_Categoria_Dificultad;
    case kActividad: return &Config->Filtro_Categoria_Actividad;
    case kRating: return &Config->Filtro_Categoria_Rating;
    default: return nullptr;
  }
}

}  // namespace

void Set_Carga_Imagen_Skin_Categorias(TCargaImagenSkinFn fn) { g_cargaSkin = fn; }

TCategoriaTrack::TCategoriaTrack(TEnumCampo c, char v, bool sinMultiple)
    : campo(c), valor(static_cast<signed char>(v)), multiple(!sinMultiple && EsConjunto(c)) {}

TCategoriaTrack& TCategoriaTrack::operator=(const TCategoriaTrack& other) {
  campo = other.campo;
  valor = other.valor;
  multiple = EsConjunto(campo);
  return *this;
}

TCategoriaTrack& TCategoriaTrack::operator=(int v) {
  if (!multiple)
    valor = v;
  else if (v >= 0 && v <= kMaxBit)
    valor = int32_t(uint32_t(1) << v);
  return *this;
}

TCategoriaTrack& TCategoriaTrack::operator=(const DString& texto) {
  if (!multiple) {
    valor = texto.atoi();
    return *this;
  }
  uint32_t set = 0;
  VectorS<DString> piezas(4, 4);
  texto.Separa_En_Palabras(",", piezas, -1, false, false);
  for (int i = 0; i < piezas.Numero(); ++i) {
    const int n = piezas[i].atoi();
    if (n >= 0 && n <= kMaxBit) set |= uint32_t(1) << n;
  }
  valor = int32_t(set);
  return *this;
}

void TCategoriaTrack::Get_Descripcion(DString& texto, bool numerico) const {
  if (!multiple) {
    texto = TextoValor(campo, valor);
    return;
  }
  texto.Vacia();
  bool alguno = false;
  for (int v = Get_Min_Value(campo); v <= Get_Max_Value(campo); ++v) {
    if (!TieneBit(valor, v)) continue;
    if (alguno) texto << ',';
    alguno = true;
    if (numerico)
      texto << v;
    else
      texto << TextoValor(campo, v);
  }
  if (!numerico && !alguno) texto = Desconocido();
}

void TCategoriaTrack::Get_Descripcion_SinIdiomaDef(DString& texto) const {
  if (campo != kActividad) {
    Get_Descripcion(texto, false);
    return;
  }
  const TActividad* a = Actividad(valor);
  texto = a ? a->nombre : "Unknown";
}

void TCategoriaTrack::Get_Lista_Campo(VectorP<TValCampo>& lista) const {
  for (int pos = Get_Min_Value(campo); pos <= Get_Max_Value(campo); ++pos) {
    const int v = Get_Ordered_Value(campo, pos);
    const DString texto = TextoValor(campo, v);
    if (texto.IsEmpty()) continue;
    TValCampo* item = new TValCampo(v, texto.c_str(), nullptr);
    NombreIcono(campo, v, item->file);
    lista.Anyade(item, -1);
  }
}

void TCategoriaTrack::Retorna_Val_Campo(TValCampo& v, TParamsRetValCampo& p) const {
  v.SetDouble(valor);
  if (campo == kActividad) v.icon = GetIconActivity(valor, v.iconRect);
  Get_Descripcion(v.text, p.noText);
}

void TCategoriaTrack::Get_IconName(TStringNomFitx& nombre) const { NombreIcono(campo, valor, nombre); }

void TCategoriaTrack::Set_Default_Value() { valor = Get_Default_Value(campo); }

bool TCategoriaTrack::TrackFiltrado() const {
  TintConfig* filtro = Filtro(campo);
  if (!filtro) return true;
  // "The current language" is kept as -2 until a track is first tested.
  if (campo == kIdioma && int(*filtro) == -2) *filtro = int(Config->num_idioma);
  const int f = *filtro;
  return f == -1 || valor == -1 || f == valor;
}

int TCategoriaTrack::Get_Min_Value(TEnumCampo c) { return c >= kDificultad && c <= kTerreno ? 1 : 0; }

int TCategoriaTrack::Get_Max_Value(TEnumCampo c) {
  switch (c) {
    case kIdioma: return IdiomaDefGPS.Numero_Idiomas() - 1;
    case kDificultad:
    case kRating: return 5;
    case kActividad: return kNumActividades;
    case kCiclable:
    case kCircular: return 2;
    case kTerreno: return 14;
    default: return -1;
  }
}

int TCategoriaTrack::Get_Default_Value(TEnumCampo c) {
  if (c == kActividad) return Config ? int(Config->ProfileActivity) : 4;
  if (c == kTerreno) return 0;
  return -1;
}

int TCategoriaTrack::Get_Ordered_Value(TEnumCampo c, int posicion) {
  if (c != kActividad) return posicion;
  for (int v = 1; v <= kNumActividades; ++v)
    if (kActividades[v - 1].posicion == posicion) return v;
  return posicion;
}

const char* TCategoriaTrack::GetCategotyType(TEnumCampo c) {
  switch (c) {
    case kIdioma: return "language";
    case kDificultad: return "dificulty";
    case kActividad: return "activity";
    case kRating: return "rating";
    case kCiclable: return "cyclability";
    case kCircular: return "circular";
    case kTerreno: return "terrain";
    default: return "";
  }
}

TDibIG* TCategoriaTrack::GetIconActivity(int v, TRectIG& marco) {
  TDibIG* tira = g_cargaSkin ? g_cargaSkin(kTiraActividades) : nullptr;
  if (!tira) return nullptr;
  // One row of square frames, activity 1 first.
  const int h = tira->AHeight();
  marco = TRectIG(h * (v - 1), 0, h * v, h);
  return tira;
}

bool TCategoriaTrack::ActividadMarina(int v) {
  const TActividad* a = Actividad(v);
  return a && a->marina;
}

bool TCategoriaTrack::ActividadPedestrian(int v) {
  const TActividad* a = Actividad(v);
  return a && a->pedestre;
}

int TCategoriaTrack::ActividadVelocidadMaxima(int v) {
  const TActividad* a = Actividad(v);
  return a ? a->velocidad : kVelocidadOtras;
}

void TCategoriaTrack::Get_Descripcion(CJSON* json, TEnumCampo c) {
  if (!json) return;
  DString nombre;
  json->AddStringToObject(GetCategotyType(c), Nombre_Campo(c, nombre, 2).c_str());
}

CJSON* TCategoriaTrack::Get_Descripciones() {
  CJSON* catalogo = CJSON::CreateObject();
  for (TEnumCampo c = kIdioma; c <= kTerreno; ++c) {
    CJSON* tipo = CJSON::CreateObject();
    DString nombre;
    tipo->AddNumberToObject("id", c);
    tipo->AddStringToObject("name", Nombre_Campo(c, nombre, 0).c_str());
    CJSON* valores = CJSON::CreateArray();
    for (int pos = Get_Min_Value(c); pos <= Get_Max_Value(c); ++pos) {
      const int v = Get_Ordered_Value(c, pos);
      CJSON* item = CJSON::CreateObject();
      item->AddNumberToObject("id", v);
      item->AddNumberToObject("order", pos);
      item->AddStringToObject("name", TextoValor(c, v).c_str());
      valores->AddItemToArray(item);
    }
    tipo->AddItemToObject("values", valores);
    catalogo->AddItemToObject(GetCategotyType(c), tipo);
  }
  return catalogo;
}
