#include "elements/waypoints/baliza.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "elements/folders/contenedor/contenedor.h"
#include "elements/polylines/polilineacoords.h"
#include "elements/waypoints/baliza_ajustes.h"
#include "foundation/bitmaps/dib.h"
#include "foundation/bitmaps/dibymask.h"
#include "foundation/drawing/fontig.h"
#include "model/tree/cachebmp.h"
#include "model/tree/obtenhijosparams.h"

namespace {

// The base icon with the overlay drawn over it by the overlay's alpha, in
// the base's memory order and orientation. Only 32-bit pictures compose;
// false leaves the base icon alone.
bool ComponIconoBaliza(const TDibIG& base, const TDibIG& encima, TDibIG& out) {
  const uint8_t* b = base.GetBits();
  const uint8_t* e = encima.GetBits();
  const int w = base.Width(), h = base.AHeight();
  if (!b || !e || base.Bits_Per_Pixel() != 32 || encima.Bits_Per_Pixel() != 32 || w <= 0 || h <= 0) return false;
  if (!out.Crea(w, base.Height(), 32) || !out.GetBits()) return false;
  const int scan = TDibIG::ScanBytes(w, 32), scanE = TDibIG::ScanBytes(encima.Width(), 32);
  uint8_t* o = out.GetBits();
  std::memcpy(o, b, size_t(scan) * size_t(h));
  const int we = std::min(w, encima.Width()), he = std::min(h, encima.AHeight());
  for (int y = 0; y < he; y++)
    for (int x = 0; x < we; x++) {
      const uint8_t* s = e + int64_t(y) * scanE + x * 4;
      uint8_t* d = o + int64_t(y) * scan + x * 4;
      const int a = s[3];
      for (int k = 0; k < 3; k++) d[k] = uint8_t((s[k] * a + d[k] * (255 - a)) / 255);
      d[3] = uint8_t(std::max<int>(d[3], a));
    }
  return true;
}

}  // namespace

TBaliza::TBaliza(TElementoGPS* parent) : TElementoGPS(togBaliza, parent) {
  coord.Vacia();
  coord.SetAltura(kSinAltura);
  const balizas_ajustes::TAjustesBaliza& a = balizas_ajustes::Ajustes();
  modo = TModoPresentacion::Default();
  modo.SetBit(TModoPresentacion::kTransparente, a.textoTransp);
  modo.SetDireccion(255);
  modo.SetPosicionTexto(0);
  modo.SetBit(TModoPresentacion::kIconoNoEncontrado, false);
  color_fondo = a.colorFondo;
  color_texto = a.color;
}

TBaliza::~TBaliza() = default;

// ---- texts ----

CDString TBaliza::GetSubString(int i) const {
  const char* s = TMultipleStrStorage::GetSubString(nom, i);
  return CDString(s ? s : "");
}

void TBaliza::SetSubString(int i, const char* s) { TMultipleStrStorage::SetSubString(nom, i, s); }

void TBaliza::SetAllSubStrings(const char* const texts[8]) { TMultipleStrStorage::SetAllSubStrings(nom, texts); }

void TBaliza::SetNomSimbolo(const char* s) {
  SetSubString(kTxtSimbolo, s);
  icono = nullptr;
  modo.SetBit(TModoPresentacion::kIconoNoEncontrado, false);
}

const char* TBaliza::GetNomSimbolo() const { return GetSubString(kTxtSimbolo).c_str(); }

void TBaliza::SetURL(const char* s) {
  if (!s || !*s || std::strncmp(s, "http://", 7) == 0 || std::strncmp(s, "https://", 8) == 0) {
    SetSubString(kTxtURL, s);
    return;
  }
  DString t("http://");
  t << s;
  SetSubString(kTxtURL, t.c_str());
}

// ---- copying ----

TBaliza& TBaliza::operator=(const TBaliza& b) {
  if (this == &b) return *this;
  SetBitVisible(b.BitVisible());
  SetSoloLectura(b.BitSoloLectura());
  TMultipleStrStorage::Asigna(nom, b.nom);
  tiempo = b.tiempo;
  coord = b.coord;
  simbolo = b.simbolo;
  variante_icono = b.variante_icono;
  escala_visible = b.escala_visible;
  color_fondo = b.color_fondo;
  color_texto = b.color_texto;
  modo = b.modo;
  radio = b.radio;
  icono = nullptr;
  modo.SetBit(TModoPresentacion::kIconoNoEncontrado, false);
  if (b.contenedor) {
    if (!contenedor) contenedor = std::make_unique<TContenedor>(this);
    *contenedor = *b.contenedor;
  } else {
    contenedor.reset();
  }
  if (b.polilinea) {
    auto p = std::make_unique<TPolilineaCoords>(this, b.polilinea->tipo);
    *p = *b.polilinea;
    polilinea = std::move(p);
  }
  if (b.fuente) {
    if (!fuente) fuente = std::make_unique<TFontIG>();
    *fuente = *b.fuente;
  } else {
    fuente.reset();
  }
  return *this;
}

void TBaliza::Importa_Props(const TBaliza& b) {
  simbolo = b.simbolo;
  // The source's symbol through its own (virtual) answer.
  const DString sim(b.GetNomSimbolo());
  SetNomSimbolo(sim.c_str());
  escala_visible = b.escala_visible;
  color_fondo = b.color_fondo;
  color_texto = b.color_texto;
  modo.SetBit(TModoPresentacion::kTransparente, b.modo.Bit(TModoPresentacion::kTransparente));
  modo.valor = (modo.valor & ~0xFFFFu) | (b.modo.valor & 0xFFFFu);
  radio = b.radio;
  if (*GetDescription() == 0) {
    const DString d(b.GetDescription());
    SetDescription(d.c_str());
  }
  if (b.contenedor) {
    if (!contenedor) contenedor = std::make_unique<TContenedor>(this);
    *contenedor = *b.contenedor;
  }
  tiempo = b.tiempo;
  icono = nullptr;
  modo.SetBit(TModoPresentacion::kIconoNoEncontrado, false);
}

// ---- tests ----

bool TBaliza::operator==(const TBaliza& b) const { return std::strcmp(GetShortName(), b.GetShortName()) == 0; }

bool TBaliza::IsContainedInRoute() const { return padre == togTrack || padre == togRuta; }

bool TBaliza::IsNavionicsPOI(bool exact) {
  return std::strncmp(GetNomSimbolo(), exact ? "WPTNavionics0" : "WPTNavionics", exact ? 13 : 12) == 0;
}

bool TBaliza::IsGeoCache() {
  if (contenedor)
    for (int i = 0; i < contenedor->extensionesGPX.Numero(); i++) {
      const int k = contenedor->extensionesGPX.Base() + i;
      if (!contenedor->extensionesGPX.Existe(k)) continue;
      // The item's element name, as its opening tag gives it.
      const char* t = contenedor->extensionesGPX[k].c_str();
      if (*t != '<') continue;
      const size_t n = std::strcspn(++t, " \t\r\n/>");
      if ((n == 17 && std::strncmp(t, "groundspeak:cache", 17) == 0) || (n == 5 && std::strncmp(t, "cache", 5) == 0))
        return true;
    }
  const char* s = GetNomSimbolo();
  return std::strcmp(s, "Closed Box") == 0 || std::strcmp(s, "traditional cache") == 0;
}

float TBaliza::GetRumbo() const {
  const int d = modo.Direccion();
  if (d == 255) return -1.0f;
  return float(d * 2 * M_PI / 180.0);
}

bool TBaliza::VisibleNivZoom(float s) const {
  if (!BitVisible()) return false;
  const float v = escala_visible.AsFloat();
  return !(v > 0 && s > 1e-7f && v < 100.0f / s);
}

void TBaliza::Elimina_Polilinea() { polilinea.reset(); }

int TBaliza::NumAdjuntos() const {
  if (!contenedor) return 0;
  int n = 0;
  for (int i = 0; i < contenedor->fitxers.Numero(); i++) n += contenedor->fitxers.Existe(contenedor->fitxers.Base() + i);
  return n;
}

bool TBaliza::Verifica_Carga_DIB() {
  if (icono) return true;
  if (modo.Bit(TModoPresentacion::kIconoNoEncontrado)) return false;
  DString name(GetNomSimbolo());
  TCacheBMP* cache = CacheBMP();
  if (name.IsEmpty() && contenedor) {
    // No symbol: a picture among the attachments stands for it.
    TParamsGetIcon p;
    if (contenedor->GetIconEx(p) && p.image) {
      icono = p.image;
      name = p.iconPath.c_str();
    }
  }
  if (!name.IsEmpty() && !icono && cache) {
    icono = cache->Carga_DIB_nomfitx(TStringNomFitx(name.c_str()));
    if (!icono && padre && !padre->nom.IsEmpty()) {
      // Beside the holder's file, as bmp then png when the name has none.
      TStringNomFitx path(padre->nom.npath().c_str());
      if (!path.IsEmpty()) path << '/';
      path << name.c_str();
      if (*path.extension() == 0) {
        TStringNomFitx bmp(path), png(path);
        bmp << ".bmp";
        png << ".png";
        icono = cache->Carga_DIB_nomfitx(bmp);
        if (!icono) icono = cache->Carga_DIB_nomfitx(png);
      } else {
        icono = cache->Carga_DIB_nomfitx(path);
      }
    }
  }
  if (icono && cache && *GetNomSimbolo2()) {
    // A second symbol is drawn over the first; the composed picture is made
    // once and kept by the cache under the symbol and variant.
    DString clave;
    clave.Dsprintf("%s_%d", name.c_str(), int(variante_icono));
    const TStringNomFitx key(clave.c_str());
    if (cache->EstaCacheada(key)) {
      if (TDibIG* c = cache->Carga_DIB_nomfitx(key)) icono = c;
    } else if (TDibIG* encima = cache->Carga_DIB_nomfitx(TStringNomFitx(GetNomSimbolo2()))) {
      TDibIG compuesto;
      if (ComponIconoBaliza(*icono, *encima, compuesto)) {
        cache->SetDIB(clave.c_str(), compuesto);
        if (TDibIG* c = cache->Carga_DIB_nomfitx(key)) icono = c;
      }
    }
  }
  if (icono) return true;
  modo.SetBit(TModoPresentacion::kIconoNoEncontrado, true);
  return false;
}

// ---- element slots ----

TElementoGPS* TBaliza::GetContenedor(int) { return contenedor.get(); }

TElementoGPS* TBaliza::CreateContenedor(TElementoGPS*) {
  if (!contenedor) contenedor = std::make_unique<TContenedor>(this);
  return contenedor.get();
}

void TBaliza::DeleteContenedor() { contenedor.reset(); }

void TBaliza::Vacia() {
  DeleteStrings();
  simbolo = -1;
}

bool TBaliza::Es_Vacio() const {
  if (NumAdjuntos() > 0) return false;
  for (int i = kTxtNombre; i <= kTxtSimbolo2; i++)
    if (!GetSubString(i).IsEmpty()) return false;
  return true;
}

bool TBaliza::Valida(DString& err) {
  if (coord.Rellenado()) return true;
  err = "Error in Coordinates";
  return false;
}

void TBaliza::Cambia_Datums_Todo(int from, int to) {
  coord.Convierte_Datum(from, to);
  if (polilinea) polilinea->Cambia_Datums_Todo(from, to);
}

bool TBaliza::Desplaza_a(TPuntoCoord& p, int, EFlagsDesplazaObj) {
  const float a = coord.GetAltura();
  coord = p;
  if (a >= 0 && p.GetAltura() < -999.0f) coord.SetAltura(a);
  TeModifique(nullptr);
  return true;
}

bool TBaliza::GetCoordsView(int, TPuntoCoord& p, float& bearing, bool& atRest, float& speed, EPreferedPosView& pref,
                            int, float&) {
  p = coord;
  pref = EPreferedPosView(2);
  bearing = -10;  // none
  atRest = true;
  speed = -1;
  return true;
}

bool TBaliza::Asocia_Icono(const TDibIGyMask& icon, long long, const TPuntoCoord&) {
  // The picture belongs to the symbol cache, as every icon does.
  TDibIG* imagen = const_cast<TDibIGyMask*>(&icon);
  if (imagen == icono) return true;
  icono = imagen;
  DString n(imagen->file_name.nom_fitx_ext());
  const int punto = n.strchr_inv('.');
  if (punto > 0) n = n.SubString(0, punto);
  SetSubString(kTxtSimbolo, n.c_str());
  TeModifique(nullptr);
  return true;
}

bool TBaliza::Clonate(TParamsClonate& p) const {
  if (p.tipo != togBaliza || !p.destino) return false;
  *static_cast<TBaliza*>(p.destino) = *this;
  return true;
}

int TBaliza::ObtenHijos_Adv(VectorP<TElementoGPS>& out, TObtenHijosParams*) {
  if (!contenedor) return 0;
  for (int i = 0; i < contenedor->fitxers.Numero(); i++) {
    const int k = contenedor->fitxers.Base() + i;
    if (contenedor->fitxers.Existe(k)) out.Anyade(&contenedor->fitxers[k]);
  }
  return out.Numero();
}

int TBaliza::TieneHijos(TObtenHijosParams*) const { return NumAdjuntos(); }

void TBaliza::VectorQ_ReAllocked() {
  if (contenedor) {
    contenedor->padre = this;
    contenedor->SetPadreEntradas();
  }
  if (polilinea) polilinea->padre = this;
}

void TBaliza::Lista_Todos_Archivos(VectorS<TStringNomFitx>& files, VectorS<TStringNomFitx>& others) {
  if (contenedor)
    for (int i = 0; i < contenedor->fitxers.Numero(); i++) {
      const int k = contenedor->fitxers.Base() + i;
      if (contenedor->fitxers.Existe(k)) files.Anyade(contenedor->fitxers[k].fichero, -1);
    }
  // An icon taken from an icon archive goes with the waypoint.
  if (Verifica_Carga_DIB() && !icono->file_name.IsEmpty()) {
    const TStringNomFitx carpeta(icono->file_name.npath().c_str());
    if (strcasecmp(carpeta.extension(), "zip") == 0) others.Anyade(icono->file_name, -1);
  }
}

bool TBaliza::Aceptas_Drag(TElementoGPS& e, bool drop) {
  const TTipoObjetoGPS k = e.Tipo_Obj();
  return k == togFitxCont || (drop && (k == togFoto || k == togIconLibraryImage));
}

bool TBaliza::Inserta_Hijo(TElementoGPS& e, TParamsInsertaHijo& p, TStringErr& err) {
  const TTipoObjetoGPS k = e.Tipo_Obj();
  if (k == togFitxCont) {
    CreateContenedor(this);
    return contenedor->Inserta_Hijo(e, p, err);
  }
  if (p.mantenerConPropietario) return false;
  if (k == togFoto) {
    // The photo stays where it is; its file is attached.
    CreateContenedor(this);
    contenedor->Anyade_Archivo(e.nom, nullptr, eFitxContNormal);
    TeModifique(nullptr);
    return false;
  }
  if (k == togContenedor) {
    if (auto* c = dynamic_cast<TContenedor*>(&e)) {
      contenedor.reset(c);
      c->padre = this;
      c->SetPadreEntradas();
      return true;
    }
  }
  return false;
}

bool TBaliza::Saca_Hijo(TElementoGPS& e) { return contenedor ? contenedor->Saca_Hijo(e) : false; }

int64_t TBaliza::MemoriaUsada() {
  int64_t m = nom.memsize() + GetSizeOf();
  if (polilinea) m += polilinea->MemoriaUsada();
  if (contenedor) m += contenedor->MemoriaUsada();
  if (fuente) m += int64_t(sizeof(TFontIG));
  return m;
}

bool TBaliza::GetElemTime(TTempsUTC& t) {
  t = tiempo;
  return tiempo.Es_Valido();
}

bool TBaliza::SetElemTime(TTempsUTC& t, int mode) {
  if (EsSoloLectura()) return false;
  if (mode & 4) return true;
  if (!(mode & 1)) return false;
  const TTemps64_UTC n(t);
  if (mode & 2) {
    tiempo = n;
  } else {
    // The new date, the old time of day.
    const double dia = 86400.0;
    const double hora = tiempo.segs - std::floor(tiempo.segs / dia) * dia;
    tiempo.segs = std::floor(n.segs / dia) * dia + hora;
  }
  TeModifique(nullptr);
  return true;
}
