#include "elements/tracks/puntvol.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "elements/tracks/camposxtra.h"
#include "elements/tracks/datostramotrack.h"
#include "elements/folders/contenedor/contenedor.h"
#include "elements/tracks/rkbaliza.h"
#include "elements/tracks/trackrutabase.h"
#include "model/config/config.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/valcampo.h"

namespace {

constexpr TEnumCampo kCampoUtcLocal = 103;  // seconds from UTC to local time

// Bits 0 to 7, the satellites and the heading unknown.
constexpr uint32_t kFlagsIniciales = 0xFFu | (0x3Fu << TPuntVol::kSatelitesShift) | (0xFFu << TPuntVol::kRumboShift);

}  // namespace

TPuntVol::TPuntVol(TElementoGPS* parent) : TElementoGPS(togPuntVol, parent) { InitNULL(parent); }

TPuntVol::TPuntVol(TElementoGPS* parent, const TPuntVol& other) : TPuntVol(parent) { *this = other; }

TPuntVol::TPuntVol(const TPuntVol& other) : TPuntVol(static_cast<TElementoGPS*>(nullptr)) { *this = other; }

TPuntVol::~TPuntVol() {
  QuitaContenedor();
  delete datos_tramo;
  delete_DatosExtraCamposBin();
}

void TPuntVol::InitNULL(TElementoGPS*) {
  QuitaContenedor();
  delete datos_tramo;
  datos_tramo = nullptr;
  delete_DatosExtraCamposBin();
  coord = TPuntoCoord();
  coord.SetAltura(kSinAltura);
  flags = kFlagsIniciales;
  tiempo = TTemps64_UTC();
  pant = TPointIG{0, 0};
  pos_proy = vector2D{0.0, 0.0};
  color = TColorIG{0xFFFFFFFFu};
  color2 = TColorIG{0xFFFFFFFFu};
  distancia = distancia_plana = distancia_concurso = -1.0f;
  ascenso_acum = descenso_acum = -1.0f;
  altura_suelo = kSueloSinPedir;
  valor_aux = -1.0f;
  aceleracion[0] = aceleracion[1] = aceleracion[2] = 0.0f;
  altura_gps = altura_baro = kSinAltura;
  vel_suelo = vel = vel_viento = 0.0f;
  dir_viento = 0;
  vario = kSinVario;
}

TPuntVol& TPuntVol::operator=(const TPuntVol& other) {
  if (this == &other) return *this;
  if (!GetPadre() && other.GetPadre()) SetPadre(other.GetPadre());
  coord = other.coord;
  pant = other.pant;
  pos_proy = other.pos_proy;
  tiempo = other.tiempo;
  color = other.color;
  color2 = other.color2;
  // The block bits describe this point's own block, never other's: the
  // block is released by the bits it had before the copy.
  delete_DatosExtraCamposBin();
  flags = other.flags & ~(kXtraEnHeap | kXtraExiste);
  vel_suelo = other.vel_suelo;
  vel = other.vel;
  vel_viento = other.vel_viento;
  dir_viento = other.dir_viento;
  vario = other.vario;
  altura_gps = other.altura_gps;
  altura_baro = other.altura_baro;
  distancia = other.distancia;
  distancia_plana = other.distancia_plana;
  distancia_concurso = other.distancia_concurso;
  ascenso_acum = other.ascenso_acum;
  descenso_acum = other.descenso_acum;
  std::copy(other.aceleracion, other.aceleracion + 3, aceleracion);
  altura_suelo = other.altura_suelo;

  if (other.flags & kXtraExiste) {
    TTrackRutaBase* mine = Track();
    TTrackRutaBase* theirs = other.Track();
    AllocDatosExtraBin();
    if (mine && mine == theirs && !(flags & kXtraEnHeap) && !(other.flags & kXtraEnHeap)) {
      std::memcpy(datos_extra_bin.inl, other.datos_extra_bin.inl, 8);
    } else if (mine && theirs) {
      const TCamposPuntVol& tabla = *theirs->CamposExtraPuntos();
      for (int i = 0; i < tabla.Numero(); ++i) {
        double v;
        if (!other.Get_Campo_Global2_xtra(tabla[i].campo, v)) continue;
        if (!CopiaCodigoXtra(tabla[i], other.GetPtr_DatosExtraCamposBin())) Modifica_Campo_Global2_xtra(tabla[i].campo, v);
      }
    }
  }

  if (other.datos_tramo) {
    if (!datos_tramo) datos_tramo = new TDatosTramoTrack;
    const TDatosTramoTrack& o = *other.datos_tramo;
    datos_tramo->color = o.color;
    datos_tramo->nombre = o.nombre;
    datos_tramo->ancho = o.ancho;
    datos_tramo->ancho_real = o.ancho_real;
    datos_tramo->tipo_linea = o.tipo_linea;
    datos_tramo->habilitado = o.habilitado;
    if (o.adjuntos) {
      if (!datos_tramo->adjuntos) datos_tramo->adjuntos = new TContenedor(this);
      *datos_tramo->adjuntos = *o.adjuntos;
    }
  } else {
    delete datos_tramo;
    datos_tramo = nullptr;
  }

  if (other.baliza) {
    CreateContenedor(this);
    *baliza = *other.baliza;
    baliza->SetPadre(this);
    if (baliza->contenedor) baliza->contenedor->SetPadreEntradas();
  } else {
    QuitaContenedor();
  }
  return *this;
}

int TPuntVol::Satelites() const {
  const int n = int((flags & kSatelitesMask) >> kSatelitesShift);
  return n == 0x3F ? -1 : n;
}

bool TPuntVol::SetTemperaturaK(float kelvin, int kinds) {
  return (kinds & 1) && Modifica_Campo_Global2_xtra(kCampoTemperatura, kelvin);
}

float TPuntVol::GetTemperatura(int kinds) const {
  double v;
  if ((kinds & 2) && Get_Campo_Global2_xtra(kCampoTemperatura, v)) return float(v);
  return -1.0f;
}

bool TPuntVol::TieneTemperatura() const {
  double v;
  return Get_Campo_Global2_xtra(kCampoTemperatura, v);
}

TTrackRutaBase* TPuntVol::Track() const {
  auto* t = dynamic_cast<TTrackRutaBase*>(GetPadre());
  return t && t->CamposExtraPuntos() ? t : nullptr;
}

// A heap block carries its size in the four bytes before it, so a table
// that grew under a point not yet moved is never read past its end.
namespace {

uint8_t* NuevoBloque(int n) {
  uint8_t* raw = new uint8_t[sizeof(int32_t) + n];
  const int32_t size = n;
  std::memcpy(raw, &size, sizeof size);
  std::memset(raw + sizeof size, 0xFF, n);
  return raw + sizeof size;
}

void LiberaBloque(uint8_t* block) { delete[] (block - sizeof(int32_t)); }

int TamanyoBloque(const uint8_t* block) {
  int32_t size;
  std::memcpy(&size, block - sizeof size, sizeof size);
  return size;
}

}  // namespace

void TPuntVol::delete_DatosExtraCamposBin() {
  if (flags & kXtraEnHeap) LiberaBloque(datos_extra_bin.heap);
  datos_extra_bin = {};
  flags &= ~(kXtraEnHeap | kXtraExiste);
}

void TPuntVol::AllocDatosExtraBin() {
  delete_DatosExtraCamposBin();
  TTrackRutaBase* t = Track();
  if (!t) return;
  if (t->CamposExtraPuntos()->IsDatosExtraBinAlloc()) {
    datos_extra_bin.heap = NuevoBloque(t->CamposExtraPuntos()->sizeof_DatosExtraBin());
    flags |= kXtraEnHeap;
  } else {
    std::memset(datos_extra_bin.inl, 0xFF, 8);
  }
  flags |= kXtraExiste;
}

uint8_t* TPuntVol::GetPtr_DatosExtraCamposBin() {
  if (!(flags & kXtraExiste)) return nullptr;
  return (flags & kXtraEnHeap) ? datos_extra_bin.heap : datos_extra_bin.inl;
}

const uint8_t* TPuntVol::GetPtr_DatosExtraCamposBin() const {
  return const_cast<TPuntVol*>(this)->GetPtr_DatosExtraCamposBin();
}

int TPuntVol::BytesBloque() const {
  if (!(flags & kXtraExiste)) return 0;
  return (flags & kXtraEnHeap) ? TamanyoBloque(datos_extra_bin.heap) : 8;
}

bool TPuntVol::CabeEnBloque(const TCampoPuntVol& c) const {
  return c.bit_offset / 8 + c.bit_width / 8 <= BytesBloque();
}

void TPuntVol::ReAllocDatosExtraBin(int oldSize) {
  TTrackRutaBase* t = Track();
  if (!t) return;
  if (oldSize == 0) {
    AllocDatosExtraBin();
    return;
  }
  // A point that never had values gets none from the move: copying its
  // unused inline bytes would invent them.
  if (!(flags & kXtraExiste)) return;
  if (!t->CamposExtraPuntos()->IsDatosExtraBinAlloc() && !(flags & kXtraEnHeap)) return;
  const int n = std::min(oldSize, BytesBloque());
  const uint8_t* old = GetPtr_DatosExtraCamposBin();
  const std::vector<uint8_t> keep(old, old + n);
  AllocDatosExtraBin();
  std::memcpy(GetPtr_DatosExtraCamposBin(), keep.data(), std::min(n, BytesBloque()));
}

bool TPuntVol::Get_Campo_Global2_xtra(TEnumCampo f, double& value) const {
  value = -1.0;
  const uint8_t* block = GetPtr_DatosExtraCamposBin();
  TTrackRutaBase* t = Track();
  if (!block || !t) return false;
  const TCampoPuntVol* c = t->CamposExtraPuntos()->GetDatosExtraBinInfo(f);
  if (!c || !CabeEnBloque(*c)) return false;
  return c->ExtractDatosExtraBin(block, value, (flags & kXtraEnHeap) != 0);
}

bool TPuntVol::Modifica_Campo_Global2_xtra(TEnumCampo f, double value) {
  TTrackRutaBase* t = Track();
  if (!t) return false;
  if (t->CamposExtraPuntos()->Busca(f) < 0) {
    TCampoPuntVol prueba;
    prueba.campo = f;
    prueba.AplicaParamsBin();
    if (prueba.bit_width == 0 || !prueba.ValorValido(value)) return false;
    t->CamposExtraPuntos()->Anyade(f, 3);
    t->ReallocaDatosExtra();
  }
  if (!(flags & kXtraExiste)) AllocDatosExtraBin();
  const TCampoPuntVol* c = t->CamposExtraPuntos()->GetDatosExtraBinInfo(f);
  if (!c) return false;
  // The block predates the table's growth: move it first.
  if (!CabeEnBloque(*c)) ReAllocDatosExtraBin(BytesBloque());
  if (!CabeEnBloque(*c)) return false;
  return c->ModificaDatosExtraBin(GetPtr_DatosExtraCamposBin(), value, (flags & kXtraEnHeap) != 0);
}

// The code itself, when both entries pack the field alike: a value read
// from a code may lie below the field's minimum (243.65 K from 244 K) and
// would be refused as a value.
bool TPuntVol::CopiaCodigoXtra(const TCampoPuntVol& src, const uint8_t* srcBlock) {
  TTrackRutaBase* t = Track();
  if (!t || !srcBlock || src.bit_width == 0) return false;
  if (t->CamposExtraPuntos()->Busca(src.campo) < 0) {
    t->CamposExtraPuntos()->Anyade(src.campo, 3);
    t->ReallocaDatosExtra();
  }
  if (!(flags & kXtraExiste)) AllocDatosExtraBin();
  const TCampoPuntVol* c = t->CamposExtraPuntos()->GetDatosExtraBinInfo(src.campo);
  if (!c || c->bit_width != src.bit_width || c->offset != src.offset || c->scale != src.scale) return false;
  if (!CabeEnBloque(*c)) ReAllocDatosExtraBin(BytesBloque());
  if (!CabeEnBloque(*c)) return false;
  std::memcpy(GetPtr_DatosExtraCamposBin() + c->bit_offset / 8, srcBlock + src.bit_offset / 8, c->bit_width / 8);
  return true;
}

void TPuntVol::SetAlturaGPS(float a) {
  altura_gps = a;
  coord.SetAltura(a);
}

float TPuntVol::Altura() const {
  const float s = coord.GetAltura();
  const bool g = altura_gps > kAlturaMinima;
  const bool b = altura_baro > kAlturaMinima;
  if (s >= kAlturaMinima && !g && !b) return s;
  if (g && !b) return altura_gps;
  if (b && !g) return altura_baro;
  const int modo = Config ? int(Config->Altitude_Mode_Baro_GPS_2) : 2;
  if (modo == 0) return altura_baro;
  if (modo == 1) return altura_gps;
  const bool syla = Config && Config->ProgrammType == 0;
  return syla ? altura_baro : altura_gps;
}

void TPuntVol::Set_Pos(const TPuntoCoord& p) {
  coord = p;
  if (baliza) baliza->coord = p;
  if (p.GetAltura() > -9998.0f) {
    altura_gps = p.GetAltura();
    altura_baro = p.GetAltura();
  }
}

double TPuntVol::OffsetLocal() const {
  TElementoGPS* padre_ = GetPadre();
  if (!padre_) return 0.0;
  TValCampo v;
  TParamsRetValCampo p;
  if (!padre_->Retorna_Val_Campo_Global2(kCampoUtcLocal, v, p)) return 0.0;
  return std::isfinite(v.number) ? v.number : 0.0;
}

void TPuntVol::SetTime(const TTemps64_UTC& t, bool local) {
  tiempo = t;
  if (local) tiempo.SetSegs1970(t.Segs1970() - OffsetLocal());
  flags |= kTiempoValido;
}

TTemps64_UTC TPuntVol::GetTime(bool local) const {
  TTemps64_UTC t = tiempo;
  if (local) t.SetSegs1970(t.Segs1970() + OffsetLocal());
  return t;
}

int TPuntVol::RumboGrados() const {
  const int b = RumboByte();
  return b == 255 ? -1 : b * 2;
}

// A heading of a turn or more is taken round the circle: its half would
// not fit the byte and wrap to an unrelated direction.
void TPuntVol::SetRumboGrados(int grados) { SetRumboByte(grados < 0 ? 255 : (grados % 360) / 2); }

void TPuntVol::Set_Coord_PorDefecto() {
  const float a = coord.GetAltura();
  coord.Set_UTM("31T", 500000.0, 4500000.0);
  coord.SetAltura(a);
}

void TPuntVol::VerificaValores() {
  if (!coord.Verifica_NoAberrante()) flags &= ~kXYValido;
}

TPuntoCoord* TPuntVol::CoordPtr(int) { return &coord; }
