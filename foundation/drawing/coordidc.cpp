#include "foundation/drawing/coordidc.h"

#include <algorithm>
#include <cmath>

#include "foundation/coords/proyeccion.h"
#include "foundation/coords/puntocoorde.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/drawing/altserver.h"
#include "foundation/maths/geopoints.h"
#include "foundation/maths/segments.h"

namespace {

// Replaced projections kept alive for painters that may still hold them.
constexpr size_t kMaxCondenadas = 10;
// Rows the visible zone's top edge steps down while it finds no ground.
constexpr int kPasoHorizonte = 10;

const vector2D kNoVisible2D(kPixelNoVisible, kPixelNoVisible);

// What a calibrating view shows: raw image coordinates taken as degrees.
// One for the whole run, set up on first use.
const TProyeccion& ProyeccionCalibrando() {
  static const TProyeccion geo = [] {
    TProyeccion p;
    p.Set_Proyeccion(kProyGeo);
    p.SetUnidadMetros(true);
    return p;
  }();
  return geo;
}

}  // namespace

IDCcoord::IDCcoord() = default;

IDCcoord::~IDCcoord() = default;

// ---- projection ----

uint16_t IDCcoord::hProyeccion() const {
  if (calibrando) return 1;
  if (!proyeccion || proyeccion->Es_NULL()) return 0;
  return proyeccion->GetHandle();
}

const TProyeccion* IDCcoord::Proyeccion() const {
  if (calibrando) return &ProyeccionCalibrando();
  if (!proyeccion || proyeccion->Es_NULL()) return nullptr;
  return proyeccion.get();
}

void IDCcoord::Set_Proyeccion(const TProyeccion& p) {
  if (proyeccion && *proyeccion == p) return;
  auto nueva = std::make_unique<TProyeccion>(p);
  nueva->SetUnidadMetros(true);
  CondenaProeccion(proyeccion.release());
  proyeccion = std::move(nueva);
}

void IDCcoord::CondenaProeccion(TProyeccion* p) {
  if (!p) return;
  std::unique_ptr<TProyeccion> propia(p);
  if (proyecciones_condenadas.size() >= kMaxCondenadas) proyecciones_condenadas.erase(proyecciones_condenadas.begin());
  proyecciones_condenadas.push_back(std::move(propia));
}

void IDCcoord::Proyeccion_NULL() { proyeccion.reset(); }

bool IDCcoord::Coord_a_Proy(const TPuntoCoord& c, vector3D& out) const {
  if (!proyeccion || !c.Rellenado()) return false;
  return proyeccion->Coords_a_Proyeccion(c, out, -1);
}

// ---- world to screen ----

bool IDCcoord::cvar(const TPuntoCoord& c, vector2D& out, bool) const {
  vector3D v;
  if (Coord_a_Proy(c, v) && cvar_matrix(v, out)) return true;
  out = kNoVisible2D;
  return false;
}

bool IDCcoord::cvar(const TPuntoCoord& c, TPointIG& out, bool) const {
  vector2D d;
  if (!cvar(c, d)) return false;
  out = TPointIG(TruncaPixel(d.x), TruncaPixel(d.y));
  return true;
}

bool IDCcoord::cvar(const TPuntoGrados& g, TPointIG& out) const {
  TPuntoCoord c;
  c = g;
  return cvar(c, out);
}

bool IDCcoord::cvar(const TPuntoCoordE& c, vector2D& out) const {
  if (!c.Rellenado()) return false;
  vector3D v;
  if (!proyeccion || !proyeccion->Coords_a_Proyeccion(c, v, -1)) {
    out = kNoVisible2D;
    return false;
  }
  cvar_matrix(v, out);
  return true;
}

bool IDCcoord::cvarw(const TPuntoCoord& c, vector3D& out) const {
  vector3D v;
  if (!Coord_a_Proy(c, v)) {
    out = vector3D(kPixelNoVisible, kPixelNoVisible, 1.0);
    return false;
  }
  cvarw_matrix(v, out);
  return true;
}

bool IDCcoord::cvar2(const vector2D& p, TPointIG& out) const {
  if (!Proyeccion()) {
    out = TPointIG(int32_t(kPixelNoVisible), int32_t(kPixelNoVisible));
    return false;
  }
  cvar_matrix(vector3D(p.x, p.y, -1.0), out);
  return true;
}

// ---- screen to world ----

bool IDCcoord::cvar_inv(const vector2D& p, TPuntoCoord& out) const {
  const TProyeccion* proy = Proyeccion();
  vector2D w;
  if (proy && cvar_inv_matrix(p, w) && proy->Proyeccion_a_Coords(w, out, -1)) return out.Verifica_NoAberrante();
  out.Vacia();
  return false;
}

bool IDCcoord::cvar_inv(const TPointIG& p, TPuntoCoord& out) const {
  return cvar_inv(vector2D(p.x, p.y), out);
}

bool IDCcoord::cvar_inv(const vector2D& p, TPuntoCoordE& out) const {
  const TProyeccion* proy = Proyeccion();
  vector2D w;
  if (proy && cvar_inv_matrix(p, w) && proy->Proyeccion_a_Coords(vector3D(w.x, w.y, 0.0), out, -1))
    return out.coord(-1).Verifica_NoAberrante();
  out.Vacia();
  return false;
}

bool IDCcoord::cvar_inv_superf(const TPointIG& p, TPuntoCoord& out) const {
  if (servidor_alturas) return servidor_alturas->GetCoordsPantallaSuperf(p, out);
  return cvar_inv(p, out);
}

// ---- rectangles ----

bool IDCcoord::cvar_inv(const TRectIG& r, TRectCoord& out) const {
  try {
    TPuntoCoord a, b;
    cvar_inv(TPointIG(r.left, r.top), a);
    cvar_inv(TPointIG(r.right, r.bottom), b);
    out.Vacia();
    out.Incrementa(a, 0);
    out.Incrementa(b, 0);
    return true;
  } catch (...) {
    return false;
  }
}

bool IDCcoord::cvar(const TRectCoord& r, TRectIG& out) const {
  if (!r.lleno) return false;
  try {
    TPointIG a, b;
    cvar(r.ExtremoSW(), a);
    cvar(r.ExtremoNE(), b);
    out = TRectIG(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    return true;
  } catch (...) {
    return false;
  }
}

bool IDCcoord::cvar(const TRectCoord& r, TRect4d& out) const {
  if (!r.lleno) return false;
  bool ok = cvar(r.ExtremoNW(), out.p[0]);
  ok = cvar(r.ExtremoNE(), out.p[1]) && ok;
  ok = cvar(r.ExtremoSE(), out.p[2]) && ok;
  ok = cvar(r.ExtremoSW(), out.p[3]) && ok;
  return ok;
}

bool IDCcoord::cvar(const TRectCoord& r, TRectIGd& out) const {
  if (!r.lleno) return false;
  vector2D a, b;
  if (!cvar(r.ExtremoSW(), a) || !cvar(r.ExtremoNE(), b)) return false;
  out = TRectIGd(a, b);
  return true;
}

bool IDCcoord::Rect_Visible(const TRectCoord& r) const {
  if (!r.lleno) return false;
  TPuntoCoord esquinas[4];
  r.Exporta_Perimetro(esquinas);
  if (UsandoOpenGL()) return true;
  TPointIG px[4];
  int convertidas = 0;
  for (int i = 0; i < 4; i++) convertidas += cvar(esquinas[i], px[i]) ? 1 : 0;
  if (modo_3D != 0) return convertidas > 0;
  // Hidden only when wholly beyond one side of the window.
  const TRectIG c = GetClientRect();
  auto todas = [&](auto fuera) { return std::all_of(px, px + 4, fuera); };
  if (todas([&](const TPointIG& p) { return p.x >= c.right; })) return false;
  if (todas([&](const TPointIG& p) { return p.x <= c.left; })) return false;
  if (todas([&](const TPointIG& p) { return p.y <= c.top; })) return false;
  if (todas([&](const TPointIG& p) { return p.y >= c.bottom; })) return false;
  return true;
}

// ---- visible zone and camera ----

bool IDCcoord::Grados_de_Rect(const TRectIGd& r, TRectCoordf& out) const {
  const TProyeccion* proy = Proyeccion();
  TRectCoord rc;
  if (!proy || !proy->Proyeccion_a_Coords(r, rc, -1)) return false;
  out.Importa_RectCoord(rc);
  return true;
}

bool IDCcoord::CalculaZonaRect0() {
  if (!Proyeccion()) return false;
  TRectIG r = GetClientRect();
  if (modo_3D != 0) {
    r.top = GetYHorizonte();
    if (r.top > r.bottom) r.top = r.bottom - kPasoHorizonte;
  }
  // The zone is written only once every corner is found.
  TRect4d z;
  while (!cvar_inv_matrix(TPointIG(r.left, r.top), z.p[0]) || !cvar_inv_matrix(TPointIG(r.right, r.top), z.p[1])) {
    if (r.top >= r.bottom) return false;
    r.top += kPasoHorizonte;
  }
  vector2D base;
  if (!cvar_inv_matrix(TPointIG(r.right, r.bottom), z.p[2]) || !cvar_inv_matrix(TPointIG(r.left, r.bottom), z.p[3]))
    return false;
  cvar_inv_matrix(TPointIG((r.left + r.right) / 2, r.bottom), base);

  zona = z;
  punto_base = base;
  zona.Rect_Excrito(rect_zona);
  if (!Grados_de_Rect(rect_zona, zona_grados)) zona_grados.SetAllWorld();
  zona_3D = zona;
  rect_zona_3D = rect_zona;
  zona_grados_3D = zona_grados;
  punto_base_3D = vector3D(punto_base.x, punto_base.y, 0.0);

  CalculaZonaRectProfundidades(0);
  zona = zona_3D;
  rect_zona = rect_zona_3D;
  zona_grados = zona_grados_3D;
  return true;
}

void IDCcoord::CalculaZonaRectProfundidades(float altura_ref) {
  if (modo_3D == 0) return;
  vector2D* c = zona_3D.p;
  float largo = float((c[0] - c[3]).norma());
  const double h = std::max(ojo.z - altura_ref, 100.0);
  const double limite = 20.0 * h;
  if (largo > limite) {
    // At most 20 eye heights into the distance: the far edge is pulled in
    // along both sides.
    vector2D izquierda = c[0] - c[3], derecha = c[1] - c[2];
    if (izquierda.Normalizate()) c[0] = c[3] + izquierda * limite;
    if (derecha.Normalizate()) c[1] = c[2] + derecha * limite;
    largo = float(limite);
  }
  zona_3D.Rect_Excrito(rect_zona_3D);
  Grados_de_Rect(rect_zona_3D, zona_grados_3D);
  if (modo_3D == 2) {
    plano_lejano = std::max(double(largo), 2.0 * std::max(h, dist_ojo));
    plano_cercano = 0.5 * (punto_base_3D - ojo).norma();
    const double hasta_centro = (ojo - centro).norma();
    if (hasta_centro > 10.0) plano_cercano = std::min(plano_cercano, 0.8 * hasta_centro);
    plano_cercano = std::max(plano_cercano, 0.05);
  } else {
    plano_cercano = 1.0;
    plano_lejano = 1000.0;
  }
}

bool IDCcoord::CalculaZonaRectA(int altura_min, int altura_max) {
  if (!Proyeccion()) return false;
  altura_min_zona = altura_min;
  altura_max_zona = altura_max;
  if (altura_max > altura_suelo_ojo) altura_max = int((altura_max + altura_suelo_ojo) / 2);
  const vector3D vertical(0, 0, 1);
  const TPlano3D bajo(vector3D(0, 0, altura_min), vertical);
  const TPlano3D alto(vector3D(0, 0, altura_max), vertical);
  // Far corners over the lowest ground, near ones and the base over the
  // highest.
  auto corta = [&](const TPlano3D& plano, const vector2D& suelo, vector3D& x) {
    x = vector3D(suelo.x, suelo.y, 0);
    Interseccion_Plano_Linea(plano, ojo, vector3D(suelo.x, suelo.y, 0), x);
  };
  vector3D x[5];
  corta(bajo, zona.p[0], x[0]);
  corta(bajo, zona.p[1], x[1]);
  corta(alto, zona.p[2], x[2]);
  corta(alto, zona.p[3], x[3]);
  corta(alto, punto_base, x[4]);
  for (int i = 0; i < 4; i++) zona_3D.p[i] = vector2D(x[i].x, x[i].y);
  punto_base_3D = x[4];
  CalculaZonaRectProfundidades(float(std::min(altura_suelo_ojo, double(altura_min))));
  return true;
}

TPuntoCoord IDCcoord::GetCoordEye() const {
  TPuntoCoord c;
  const TProyeccion* proy = Proyeccion();
  if (!proy || !proy->Proyeccion_a_Coords(ojo, c, -1)) c.Vacia();
  return c;
}

TPuntoCoord IDCcoord::GetCoordCenter() const {
  TPuntoCoord c;
  const TProyeccion* proy = Proyeccion();
  if (!proy || !proy->Proyeccion_a_Coords(centro, c, -1)) c.Vacia();
  return c;
}

bool TAltServer::FillAltsCoord(TPuntoCoord& pos, int& pending) {
  pending = 0;
  double altura = 0;
  if (!GetAlturaSuelo(pos, altura)) return false;
  pos.SetAltura(float(altura));
  return true;
}
