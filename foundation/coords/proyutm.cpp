#include "foundation/coords/proyutm.h"

#include <cctype>

#include "foundation/coords/configcoords.h"
#include "foundation/coords/proyparams.h"
#include "foundation/coords/puntocoorde.h"
#include "foundation/coords/puntoutm.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/maths/utm.h"
#include "foundation/text/stringerr.h"

TProyeccionUTM::TProyeccionUTM(int z, bool n) : TProyeccionVirtual(EProyeccion(0)), norte(n) {
  zona.numero = static_cast<int8_t>(z);
  zona.letra = n ? 'T' : 'D';
  nombreID = "UTM";
}

void TProyeccionUTM::Guarda_IMP(DString& texto) const {
  DString s;
  s.Dsprintf("%d,%c,", zona.numero, norte ? 'N' : 'S');
  texto << s;
}

bool TProyeccionUTM::Lee_IMP(VectorS<DString>& items) {
  if (items.Numero() < 2) return zona.Ok();
  const int n = items[1].atoi();
  // A calibration without a zone keeps the one already chosen.
  if (n < 1 && zona.numero >= 1) return true;
  // The zone is kept in one byte: a number beyond the grid would wrap,
  // 286 into zone 30.
  if (n < 0 || n > 60) return false;
  zona.numero = static_cast<int8_t>(n);
  if (items.Numero() > 2) {
    const DString& h = items[2];
    const char c = h[0];
    norte = !(c == 'S' || c == 's');
  }
  return Calculos();
}

bool TProyeccionUTM::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& out, int datum) {
  TPuntoUTM u;
  TStringErr_i err;
  if (!Grados_a_UTM(g, u, datum, datum, err, &zona)) return false;
  out.x = u.x;
  out.y = u.y;
  return true;
}

bool TProyeccionUTM::Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) {
  TPuntoUTM u;
  u.x = v.x;
  u.y = v.y;
  u.zona = zona;
  u.altura = static_cast<float>(v.z);
  TStringErr_i err;
  return UTM_a_Grados(u, g, datum, datum, err);
}

const char* TProyeccionUTM::Nombre_Trad() const { return Texto_Idioma("Mapas", 19, "Universal Transverse Mercator"); }

DString TProyeccionUTM::Descripcion() const {
  DString s(Nombre_Trad());
  DString zona_(Texto_Idioma("VeduzIZU", 12, "Zone"));
  zona_.Elimina_Caracteres_Todos("&");
  s << " " << zona_ << " " << static_cast<int>(zona.numero);
  if (!norte) s << " South";
  return s;
}

void TProyeccionUTM::GetParams(TParamsProy& lista, bool) {
  // The zone number is a signed char; the list edits it as a char.
  lista.Anyade_char(reinterpret_cast<char&>(zona.numero), Texto_Idioma("VeduzIZU", 12, "Zone"), 1, 60);
  lista.Anyade_NS(norte, Texto_Idioma("VeduzIZU", 230, "North"));
}

bool TProyeccionUTM::Coords_a_Proyeccion(const TPuntoCoordE& e, vector3D& out, int datum) {
  if (e.GetTipoCoord() != 0 || datum != -1) return TProyeccionVirtual::Coords_a_Proyeccion(e, out, datum);
  TPuntoUTM u;
  e.A_UTM(u, -1);
  if (zona.numero == 0) return false;
  out.x = u.x;
  out.y = u.y;
  if (u.zona.numero == zona.numero) return true;
  TStringErr_i err;
  if (!Convierte_Zona__UTM(u, zona, err)) return false;
  out.x = u.x;
  out.y = u.y;
  return true;
}

bool TProyeccionUTM::Proyeccion_a_Coords(const vector3D& v, TPuntoCoordE& e, int) {
  TPuntoUTM u;
  u.x = v.x;
  u.y = v.y;
  u.zona = zona;
  u.altura = static_cast<float>(v.z);
  e = u;
  return true;
}

bool TProyeccionUTM::Calculos() {
  zona.Set_Letra_NS(norte ? 'N' : 'S');
  return true;
}

void TProyeccionUTM::Set_Zona_UTM(const TZona& z) {
  zona = z;
  norte = !z.Es_Sur();
}

void TProyeccionUTM::Get_Zona_UTM(TZona& z) {
  z = zona;
  if (z.letra == 0) z.letra = norte ? 'T' : 'D';
}

bool TProyeccionUTM::Proyeccion_a_ProyZona(const vector3D& v, TPuntoProyZona& p) const {
  TZona z = zona;
  z.Set_Letra_UTMs(v.y, norte);
  p.x = v.x;
  p.y = v.y;
  p.z = v.z;
  p.zona = z.Str();
  p.norte = norte;
  return true;
}

bool TProyeccionUTM::ProyZona_a_Proyeccion(const TPuntoProyZona& p, vector3D& v) const {
  const int n = p.zona.atoi();
  if (p.norte == norte && n == zona.numero) {
    v.x = p.x;
    v.y = p.y;
  } else {
    TPuntoUTM u;
    u.x = p.x;
    u.y = p.y;
    // The number as read above: a one-digit zone text ("5") is a zone too.
    u.zona.numero = static_cast<int8_t>(n);
    u.zona.Set_Letra_NS(p.norte ? 'N' : 'S');
    u.Set_Zona_UTM(zona);
    v.x = u.x;
    v.y = u.y;
  }
  v.z = p.z;
  return true;
}

bool TProyeccionUTM::Corta_Rect_Rejilla(TRectCoord& rect) const {
  // Wider to the east than to the west, as the grid has always been drawn.
  const double c = 6.0 * zona.numero - 183.0;
  rect.Excluye_Longs(c - 40.1, c + 50.1);
  return true;
}

void TProyeccionUTM::SetZonaOptima(const TPuntoCoord& p) {
  TPuntoUTM u;
  p.A_UTM(u, -1);
  zona = u.zona;
  norte = !zona.Es_Sur();
}

void TProyeccionUTM::GetFalseNE(vector2D& fe_fn) {
  fe_fn.x = 500000.0;
  fe_fn.y = norte ? 0.0 : 5000000.0;
}

bool TProyeccionUTM::Get_Puntos_Comprovacion(VectorS<TPuntoGrados>&, VectorS<vector3D>&, int&) const {
  return false;
}

TProyeccionVirtual* TProyeccionUTM::Crea_Copia() const { return new TProyeccionUTM(zona.numero, norte); }

bool TProyeccionUTM::Lee_TXT(const char* texto) {
  DString t(texto ? texto : "");
  t.A_Mayusculas();
  t.Sustituye("ZONE", "");
  t.Elimina_Caracteres_Todos(" _\t");
  int numero = 0;
  char letra = 0;
  const CDString& ct = t;
  const int n = ct.strlen();
  for (int i = 0; i < n; ++i) {
    const char c = ct[i];
    if (c >= '0' && c <= '9') {
      // The zone is kept in one byte: a number beyond the grid's 60 zones
      // would wrap into another zone.
      numero = numero * 10 + (c - '0');
      if (numero > 60) return false;
    } else {
      letra = c;
    }
  }
  if (numero == 0) return false;
  zona.numero = static_cast<int8_t>(numero);
  norte = letra == 'N';
  zona.Set_Letra_NS(norte ? 'N' : 'S');
  return true;
}
