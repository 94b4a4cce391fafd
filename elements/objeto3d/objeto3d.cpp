#include "elements/objeto3d/objeto3d.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "elements/objeto3d/texto3d.h"
#include "foundation/drawing/idcopengl.h"
#include "foundation/drawing/lucesopengl.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/maths/matrices.h"
#include "foundation/runtime/report.h"
#include "foundation/text/stringerr.h"
#include "platform/gl/wgl.h"

namespace {

constexpr double kObjPi = 3.14159265358979323846;
constexpr double kObjGrados = 180.0 / kObjPi;

EModoRenderObjs ModoSolido() { return static_cast<EModoRenderObjs>(2); }

}  // namespace

// ---- light ----

TLuzNormalsObjs::TLuzNormalsObjs() {
  const double e = 0.2, a = 0.3;
  ambiente = 0.7;
  intensidad = 0.7;
  direccion = vector3D(std::cos(e) * std::cos(a), std::cos(e) * std::sin(a), std::sin(e));
  direccion.Normalizate();
}

const TLuzNormals& LuzObjetos3D() {
  static const TLuzNormalsObjs luz;
  return luz;
}

// ---- primitives ----

TElementoObj3D::TElementoObj3D(TObjeto3D* o, int numPoints) : owner(o), puntos(size_t(numPoints)) {}

void TElementoObj3D::Lee_Punto(vector3D& p, const DString& text) {
  p = vector3D(0, 0, 0);
  obj3d::LeeVector(text.c_str(), p);
}

void TElementoObj3D::Pinta_Contorno(IDCOpenGL& dc) {
  dc.SetColor(TColorIG(0u));
  dc.LineWidth(float(ancho_linea + 3));
  dc.Polyline(puntos.data(), int(puntos.size()));
}

void TElementoObj3D::Pinta_Punt_Select(IDCOpenGL& dc, const vector3D& p) {
  dc.SetColor(TColorIG(0u));
  dc.LineWidth(1.0f);
  dc.PintaEjes(p, 30.0);
}

void TElementoCara3D::Lee(DString& params, DString&) {
  for (auto& p : puntos) p = vector3D(0, 0, 0);
  const auto words = obj3d::Separa(params.c_str(), ':', esquinas);
  if (int(words.size()) != esquinas) throw TXErrorObjeto3D(Mensaje_Error());
  for (int i = 0; i < esquinas; ++i) Lee_Punto(puntos[size_t(i)], DString(words[size_t(i)].c_str()));
  Calculate();
}

void TElementoCara3D::Calculate() {
  puntos[size_t(esquinas)] = puntos[0];
  normal = Producto_Vectorial(puntos[1] - puntos[0], puntos[2] - puntos[1]);
  if (std::sqrt(normal * normal) >= 1e-9) normal.Normalizate();
}

void TElementoCara3D::Pinta(IDCOpenGL& dc, bool selected, int vertex) {
  TColorIG c = color;
  LuzObjetos3D().Modifica_Color_Luz(c, normal, true);
  dc.SetColor(c);
  dc.Polygon(puntos.data(), esquinas, nullptr, ModoSolido(), false);
  if (!selected) return;
  Pinta_Contorno(dc);
  if (vertex >= 0 && vertex < esquinas) Pinta_Punt_Select(dc, puntos[size_t(vertex)]);
}

void TElementoPush::SetPushMatrix(const TMatriz4& m) {
  m.llena16f(matriz);
  owner->push_depth++;
}

void TElementoPush::Pinta(IDCOpenGL&, bool, int) {
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  owner->push_depth++;
  glMultMatrixf(matriz);
}

void TElementoPushScale::Lee(DString& params, DString&) {
  double s = obj3d::Atof(params.c_str());
  if (s < 1e-5) s = 1.0;
  SetPushMatrix(TMatriz4Escala(s));
}

void TElementoPushTrans::Lee(DString& params, DString&) {
  vector3D t;
  Lee_Punto(t, params);
  SetPushMatrix(TMatriz4Desp(t));
}

void TElementoPushTurn::Lee(DString& params, DString&) {
  const auto fields = obj3d::Separa(params.c_str(), '|', 2);
  if (fields.size() != 2) throw TXErrorObjeto3D("Error PUSHTURN command");
  vector3D axis;
  Lee_Punto(axis, DString(fields[0].c_str()));
  SetPushMatrix(TMatriz4Giro(axis, obj3d::Atof(fields[1]) * kObjPi / 180.0));
}

void TElementoPop::Lee(DString&, DString&) {
  if (owner->push_depth <= 0) throw TXErrorObjeto3D("Error invalid POP command");
  owner->push_depth--;
}

void TElementoPop::Pinta(IDCOpenGL&, bool, int) {
  if (owner->push_depth <= 0) return;
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  owner->push_depth--;
}

// ---- the object ----

TObjeto3D::TObjeto3D() = default;

TObjeto3D::~TObjeto3D() = default;

void TObjeto3D::Vacia() {
  elementos.clear();
  lista.reset();
}

void TObjeto3D::Pinta_Elementos(IDCOpenGL& dc) {
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  push_depth = 0;
  for (auto& e : elementos) {
    const bool selected = linea_seleccionada >= 0 && linea_seleccionada == e->linea_fuente;
    e->Pinta(dc, selected, selected ? vertex_seleccionado : -1);
  }
  glMatrixMode(GL_MODELVIEW);
  for (; push_depth > 0; --push_depth) glPopMatrix();
  push_depth = 0;
}

void TObjeto3D::Pinta(const vector3D& position, IDCOpenGL& dc, float heading, float scale, float bank,
                      float verticalFactor, float pitch) {
  static bool avisado = false;
  const TLuzNormals kept = dc.luz;
  int step = 0;
  bool pushed = false;
  try {
    dc.luz = LuzObjetos3D();
    step = 1;
    const float s = float(scale * escala);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    pushed = true;
    glTranslated(position.x, position.y, position.z);
    glScaled(s, s, double(s) * verticalFactor);
    step = 2;
    glRotated(heading * kObjGrados, 0, 0, 1);
    glRotated(-pitch / 2.0 * kObjGrados, 0, 1, 0);
    glRotated(std::clamp(bank * kObjGrados, -60.0, 60.0), 1, 0, 0);
    step = 3;
    glRotated(rotacion * kObjGrados, 0, 0, 1);
    glTranslated(-centro.x, -centro.y, -centro.z);
    step = 4;
    dc.SetDepthTest(true);
    dc.SetBlend(false);
    if (!lista) {
      lista = std::make_unique<TListaIG>();
      dc.StartRecLista(*lista, true);
      Pinta_Elementos(dc);
      dc.EndRecLista(*lista);
    } else {
      dc.PlayLista(*lista);
    }
    step = 1001;
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    pushed = false;
    step = 1002;
  } catch (...) {
    if (!avisado) {
      avisado = true;
      DString text("Undefined critical in TObjeto3D::Pinta tr=");
      text += DString(std::to_string(step).c_str());
      text += " ";
      text += nom_fitx;
      Warning_Vornalis(0, text.c_str(), 1);
    }
    if (pushed) {
      glMatrixMode(GL_MODELVIEW);
      glPopMatrix();
    }
  }
  dc.luz = kept;
}
