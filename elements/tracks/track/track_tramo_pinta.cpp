// Drawing one stretch of a track: the 2D polyline in chunks, with thinning
// and culling of what lies off screen, or the 3D line strip over the
// terrain; then point marks, attached waypoints and the pointed and
// selected marks.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "elements/tracks/datostramotrack.h"
#include "elements/tracks/track/track.h"
#include "elements/waypoints/baliza.h"
#include "elements/waypoints/rkbaliza.h"
#include "foundation/drawing/altserver.h"
#include "foundation/drawing/coordidc.h"
#include "foundation/drawing/idcopengl.h"
#include "foundation/runtime/tickcount.h"
#include "model/config/config.h"
#include "model/tree/cachebmp.h"
#include "model/tree/elementlock.h"

namespace {

// Points per chunk of the 2D polyline: bounds the vertex buffers.
constexpr int kTramoChunk = 1000;
constexpr float kTramoTolerancia = 0.001f;
constexpr int kTramoMargen = 10;
constexpr int kTramoManhattan = 10;
constexpr int kTramoColaProtegida = 20;
constexpr int kTramoOpacidadDeshabilitado = 20;
constexpr uint32_t kTramoReintentoMs = 5000;
constexpr unsigned kGlFloatTramo = 0x1406;
constexpr int kGlLineStripTramo = 3;
constexpr int kGlPointsTramo = 0;

TDibIG* ImagenMarcaTramo(const char* nombre) {
  TCacheBMP* cache = CacheBMP();
  return cache ? cache->Carga_DIB_symbols_internal(nombre) : nullptr;
}

bool IgnoraPuntosErroneosTramo() { return !Config || bool(Config->Ignore_Error_Points2); }

TPointIG InterpolaPixelTramo(const TPointIG& a, const TPointIG& b, float f) {
  return TPointIG(a.x + int(float(b.x - a.x) * f), a.y + int(float(b.y - a.y) * f));
}

}  // namespace

int TTrack::Altura_Pintar_3D(IDCcoord& dc, int i, bool own, bool force, int& pending) {
  TPuntVol& p = Punto(i);
  const int a = int(p.Altura());
  if (p.altura_suelo <= -0.9f || force) {
    TPuntoCoord pos = p.coord;
    int cargando = 0;
    if (dc.servidor_alturas && dc.servidor_alturas->FillAltsCoord(pos, cargando))
      p.altura_suelo = pos.GetAltura();
    else
      p.altura_suelo = TPuntVol::kSueloNinguno;
    if (cargando > 0) pending = std::max(pending, cargando);
  }
  if (!own || p.altura_suelo > float(a)) return int(p.altura_suelo);
  return a;
}

int TTrack::Pinta_Tramo_Continuo(int lapStart, int first, IDCcoord& dc, TDatosPintarTrack& d) {
  TThreadBlockElem bloqueo(*this, false, "TTrack::Pinta_Tramo_Continuo");
  const int n = NumPuntos();
  if (n < 1 || lapStart < 0 || first < 0 || lapStart >= n || first >= n) return -1;
  const int last = Punto_Final_Tramo(first);

  // ---- colour, width, style and opacity of the stretch ----
  TColorIG col = colour;
  float metros = real_width;
  int ancho = thickness;
  int estilo = line_type;
  int alpha = d.alpha;
  bool tenue = false;
  if (const TDatosTramoTrack* h = Punto(lapStart).datos_tramo) {
    if (!h->visible) return last + 1;
    if (!h->color.EsNULL()) col = h->color;
    if (h->tipo_linea >= 0) estilo = h->tipo_linea;
    if (h->ancho > 0) ancho = h->ancho;
    if (h->ancho_real > 0.0f) metros = h->ancho_real;
    if (!h->habilitado) {
      tenue = true;
      alpha = kTramoOpacidadDeshabilitado;
      ancho = 1;
    }
  }
  if (d.colourOverride) col = *d.colourOverride;
  if (d.widthMetres >= 0.0f) metros = d.widthMetres;
  const float escala = dc.Escala();
  int w = ancho;
  if (metros > 2.0f) {
    const float p = metros * escala / dc.screenScale;
    if (p > float(w) && p > 2.0f) w = int(p);
  }
  if (!tenue) {
    if (d.fixedWidth >= 1) w = d.fixedWidth;
    if (d.extraWidth >= 1) w += d.extraWidth;
  }
  const bool real3D = dc.vista_3D_real();
  if (real3D) w = std::min(w, 6);
  if (alpha <= 0 || alpha > 255) alpha = 255;
  col.SetAlpha(alpha);
  if (d.styleOverride >= 0) estilo = d.styleOverride;
  const int anchoPluma = int(float(w) * dc.screenScale);
  dc.SetPen(col, anchoPluma, estilo, line_type_bitmap);

  Calcula_Puntos_Proy(dc.hProyeccion());
  const int modoPuntos = Config ? int(Config->Modo_Pintar_Puntos_Track) : 0;
  if (modoPuntos > 0) d.drawPointMarks = Calcula_Distancia_Gravacion() * escala > 7.0f;
  const int modoTramos = Config ? int(Config->TrackLegMode2) : 0;
  const bool modoColorTramos = modoTramos >= 2 && modoTramos <= 4;
  // Colouring by a variable sets per-point colours of its own later.
  const bool coloresPunto =
      !d.colourOverride && modoColorTramos && (!Config || bool(Config->Color_autoLeg_Mode)) && !live;

  float from = float(first);
  if (d.fromPos >= 0.0f) from = std::max(from, d.fromPos);
  float to = float(last);
  if (d.toPos >= 0.0f) to = std::min(to, d.toPos);
  to = std::min(to, float(n - 1));
  if (to < from) return last >= n - 1 ? -1 : last + 1;

  int apuntado = d.pointedPoint;
  if (float(apuntado) < from || float(apuntado) > to) apuntado = -1;
  d.pointedPoint = apuntado;
  if (d.selectedLast < 0 && d.selectedPoint >= 0) d.selectedLast = d.selectedPoint;
  if (d.shadowPass) d.pointedPoint = d.selectedPoint = d.selectedLast = -1;
  apuntado = d.pointedPoint;

  int primero = int(from);
  if (modoColorTramos && from > 0.0f) primero = int(from - 1.0f);
  const bool ignora = IgnoraPuntosErroneosTramo();
  auto valido = [&](int k) { return (Punto(k).flags & TPuntVol::kXYValido) || !ignora; };
  // A point's colour carries the line's opacity.
  auto colorPunto = [&](const TColorIG& c) {
    TColorIG r = c;
    r.SetAlpha(alpha);
    return r;
  };

  // ---- 3D ----
  if (dc.UsandoOpenGL() && real3D) {
    IDCOpenGL& gl = *dc.idc_opengl;
    dc.Set_Z_Level_OpenGL(1, 1);
    const int modoSuelo = Config ? int(Config->Modo_Pintar_Track_Suelo_3D) : 0;
    const bool conAlturas = Vuelo_con_Alturas();
    const bool enAltura = modoSuelo == 2 ? false : (modoSuelo == 0 || modoSuelo == 1) ? conAlturas : true;
    const bool traza = enAltura && modoSuelo != 0 && modoSuelo != 2;
    int fin = int(to);
    if (to - float(fin) > kTramoTolerancia) ++fin;
    std::vector<float> xyz;
    std::vector<TColorIG> colores;
    xyz.reserve(size_t(std::max(0, fin - primero + 1)) * 3);
    const uint32_t ahora = GetTickCountAdv();
    const bool fuerza = elevation_retry_tick != 0 && ahora >= elevation_retry_tick;
    int pendientes = 0;
    const float fracFrom = from - float(int(from));
    const float fracTo = to - float(int(to));
    auto vertice = [&](int k) {
      const TPuntVol& p = Punto(k);
      return vector3D(p.pos_proy.x, p.pos_proy.y, double(Altura_Pintar_3D(dc, k, enAltura, fuerza, pendientes)));
    };
    std::vector<int> indices;
    for (int k = primero; k <= fin; ++k) {
      vector3D v = vertice(k);
      bool cuenta = valido(k);
      if (k == fin && fracTo > kTramoTolerancia && k > 0) {
        const vector3D a = vertice(k - 1);
        v = a + (v - a) * double(fracTo);
        cuenta = true;
      } else if (k == int(from) && fracFrom > kTramoTolerancia && k < fin) {
        const vector3D b = vertice(k + 1);
        v = v + (b - v) * double(fracFrom);
        cuenta = true;
      }
      if (!cuenta) continue;
      xyz.push_back(float(v.x));
      xyz.push_back(float(v.y));
      xyz.push_back(float(v.z));
      indices.push_back(k);
      if (coloresPunto) colores.push_back(colorPunto(Punto(k).color));
    }
    if (pendientes > 0)
      elevation_retry_tick = std::max(1u, ahora + kTramoReintentoMs);
    else if (fuerza)
      elevation_retry_tick = 0;
    const int nv = int(xyz.size() / 3);
    if (d.antiAliasing) gl.SetAntiAliasLines(true);
    gl.SetBlend((alpha > 0 && alpha < 255) || d.antiAliasing);
    gl.SetColor(col);
    gl.LineWidth(float(anchoPluma));
    if (nv > 1) gl.DrawElementsV_c(xyz.data(), int(kGlFloatTramo), colores.empty() ? nullptr : colores.data(), nv,
                                   kGlLineStripTramo);
    if (d.antiAliasing) gl.SetAntiAliasLines(false);
    if (d.drawPointMarks && nv > 0) {
      TDibIG* marca = ImagenMarcaTramo("PuntTrack.png");
      if (marca && nv < 1000) {
        for (int v = 0; v < nv; ++v)
          dc.PintaSenyal3D(vector3D(xyz[size_t(v) * 3], xyz[size_t(v) * 3 + 1], xyz[size_t(v) * 3 + 2]), *marca, 7);
      } else {
        gl.SetColor(TColorIG(0, 0, 0, 255));
        gl.DrawElementsV_c(xyz.data(), int(kGlFloatTramo), nullptr, nv, kGlPointsTramo);
      }
    }
    Pinta_Dibs_Contenedor(dc, int(from), int(to));
    if (traza && nv > 1) {
      for (size_t v = 0; v < indices.size(); ++v) {
        const float suelo = Punto(indices[v]).altura_suelo;
        xyz[v * 3 + 2] = float(int(suelo));
      }
      gl.SetDepthFuncEqual(false);
      gl.SetColor(TColorIG(0x77, 0x77, 0x77, alpha));
      gl.DrawElementsV_c(xyz.data(), int(kGlFloatTramo), nullptr, nv, kGlLineStripTramo);
      gl.SetDepthFuncEqual(true);
    }
    gl.SetBlend(false);
    auto marca3D = [&](int k, const char* imagen, const TColorIG& linea) {
      TDibIG* dib = ImagenMarcaTramo(imagen);
      if (!dib) return;
      int nada = 0;
      const TPuntVol& p = Punto(k);
      const vector3D arriba(p.pos_proy.x, p.pos_proy.y, double(Altura_Pintar_3D(dc, k, enAltura, false, nada)));
      dc.PintaSenyal3D(arriba, *dib, 7);
      if (enAltura) {
        gl.SetColor(linea);
        gl.LineWidth(1.0f);
        gl.Line(arriba, vector3D(arriba.x, arriba.y, double(int(p.altura_suelo))));
      }
    };
    if (apuntado >= 0 && apuntado < n) marca3D(apuntado, "p_over.png", TColorIG(0, 0, 255, 255));
    if (d.selectedPoint >= 0)
      for (int k = d.selectedPoint; k <= d.selectedLast && k < n; ++k)
        marca3D(k, k == apuntado ? "p_selected_over.png" : "p_selected.png", TColorIG(255, 0, 0, 255));
    return last + 1;
  }

  // ---- 2D ----
  int s = 25;
  if (thickness > 0) s *= thickness;
  if (line_type != 0) s *= 4;
  const TRectIG cliente = dc.GetClientRect();
  const bool culling = !dc.UsandoOpenGL();
  auto enVentana = [&](const TPointIG& p) {
    return p.x > -kTramoMargen && p.x < cliente.right + kTramoMargen && p.y > -kTramoMargen &&
           p.y < cliente.bottom + kTramoMargen;
  };
  const int capacidad = (kTramoChunk + 3) * 2;
  TPointIG* pts = dc.SetBufferPoints(capacidad);
  char* vis = dc.SetBufferAuxW(capacidad);
  std::vector<TColorIG> colores(coloresPunto ? size_t(capacidad) : 0);
  std::vector<unsigned char> sube;
  std::vector<unsigned char> corte(size_t(capacidad), 0);
  const int modoTrazo = dc.modo_3D;
  const float fracFrom = from - float(int(from));
  const int fromInt = int(from);
  bool adjuntos = false;

  auto dibuja = [&](int count) {
    if (count <= 0) return;
    pts = dc.SetBufferPoints(capacidad);
    vis = dc.SetBufferAuxW(capacidad);
    if (modoTrazo == 0) {
      dc.SetPen(col, anchoPluma, estilo, line_type_bitmap);
      dc.Polyline(pts, count, coloresPunto ? colores.data() : nullptr, w, d.antiAliasing);
    } else {
      dc.BuffersClipPerspectiveYDownW(count, 2 * cliente.bottom, false);
      dc.SetPen(col, anchoPluma, estilo, nullptr);
      dc.PolylineGvar(pts, count, metros, w);
    }
    if (!d.drawPointMarks || d.shadowPass) return;
    TDibIG* marca = ImagenMarcaTramo("PuntTrack.png");
    for (int v = 0; v < count; ++v) {
      if (modoPuntos == 2 && (size_t(v) >= sube.size() || !sube[size_t(v)])) continue;
      if (marca && count < 10000) {
        dc.Pinta_Icono_2D(pts[v], *marca, false, 0);
      } else {
        const TColorIG c = coloresPunto ? colores[size_t(v)] : TColorIG(0, 0, 0, 255);
        dc.SetPen(c, 1);
        dc.SetBrush(c);
        dc.Rectangle(TRectIG(pts[v].x - 3, pts[v].y - 3, pts[v].x + 3, pts[v].y + 3));
      }
    }
  };

  TPointIG prevPix(0, 0);
  char prevVis = 0;
  bool prevValido = false;
  int fuenteColor = -1;
  for (int inicio = primero; float(inicio) <= to; inicio += kTramoChunk) {
    pts = dc.SetBufferPoints(capacidad);
    vis = dc.SetBufferAuxW(capacidad);
    const float finChunk = std::min({float(inicio + kTramoChunk), to, float(n - 1)});
    const int finInt = int(finChunk);
    const float fracFin = finChunk - float(finInt);
    const int finBucle = finInt + (fracFin > kTramoTolerancia ? 1 : 0);
    int count = 0;
    bool prevDentro = false;
    TPointIG ultimoValido(0, 0);
    TPointIG prevPrueba(0, 0);
    for (int k = inicio; k <= finBucle; ++k) {
      TPuntVol& p = Punto(k);
      TPointIG pix(0, 0);
      const bool conv = dc.cvar_matrix(p.pos_proy, pix);
      if (d.cacheScreenPoints) p.pant = pix;
      bool ok = valido(k);
      if (k == finBucle && fracFin > kTramoTolerancia && k > 0) {
        pix = InterpolaPixelTramo(prevPix, pix, fracFin);
        ok = true;
      } else if (k == fromInt && fracFrom > kTramoTolerancia && k + 1 < n) {
        TPointIG siguiente(0, 0);
        dc.cvar_matrix(Punto(k + 1).pos_proy, siguiente);
        pix = InterpolaPixelTramo(pix, siguiente, fracFrom);
        ok = true;
      }
      pts[count] = pix;
      vis[count] = conv ? 1 : 0;
      corte[size_t(count)] = 0;
      const bool ultimoCorte = count > 0 && corte[size_t(count - 1)];
      if (ok && count > 0 && k < finInt && !ultimoCorte) {
        const int dx = pix.x - pts[count - 1].x, dy = pix.y - pts[count - 1].y;
        if (dx * dx + dy * dy < s) ok = false;
      }
      if (ultimoCorte) pts[count - 1] = pix;
      if (ok) ultimoValido = pix;
      const TPointIG prueba = ok ? pix : ultimoValido;
      bool dentro = !culling || enVentana(prueba);
      if (!dentro && !prevDentro) {
        const bool cruzaX = (prevPrueba.x < 0 && prueba.x > cliente.right + kTramoMargen) ||
                            (prueba.x < 0 && prevPrueba.x > cliente.right + kTramoMargen);
        const bool cruzaY = (prevPrueba.y < 0 && prueba.y > cliente.bottom + kTramoMargen) ||
                            (prueba.y < 0 && prevPrueba.y > cliente.bottom + kTramoMargen);
        if (k > inicio && (cruzaX || cruzaY)) dentro = true;
      }
      if (!prevDentro && dentro && k > fromInt && prevValido) {
        pts[count + 1] = pts[count];
        vis[count + 1] = vis[count];
        pts[count] = prevPix;
        vis[count] = prevVis;
        if (coloresPunto) {
          colores[size_t(count + 1)] = colorPunto(p.color);
          colores[size_t(count)] = colorPunto(fuenteColor >= 0 ? Punto(fuenteColor).color : p.color);
        }
        corte[size_t(count)] = corte[size_t(count + 1)] = 0;
        count += 2;
      } else if (dentro || prevDentro) {
        bool salta = !ok;
        if (dentro && prevDentro && count > 0 && k > fromInt) {
          const int manhattan = std::abs(pix.x - pts[count - 1].x) + std::abs(pix.y - pts[count - 1].y);
          if (manhattan < kTramoManhattan && k < n - kTramoColaProtegida && k < finInt - 1 && !ultimoCorte)
            salta = true;
        }
        if (coloresPunto) {
          colores[size_t(count)] = colorPunto(p.color);
          if (!p.color2.EsNULL() && !salta) {
            pts[count + 1] = pts[count];
            vis[count + 1] = vis[count];
            colores[size_t(count + 1)] = colorPunto(p.color2);
            corte[size_t(count + 1)] = 1;
            ++count;
          }
        }
        if (!salta) {
          if (modoPuntos == 2) {
            if (sube.size() < size_t(capacidad)) sube.assign(size_t(capacidad), 0);
            sube[size_t(count)] = Vario(k, 1) > 0.0f ? 1 : 0;
          }
          ++count;
        }
      }
      if (!dentro && prevDentro && count > 0) {
        dibuja(count);
        count = 0;
      }
      prevPix = pix;
      prevVis = conv ? 1 : 0;
      prevPrueba = prueba;
      prevDentro = dentro;
      prevValido = ok;
      fuenteColor = k;
      if (d.drawAttachments && (p.GetContenedor() || p.GetBaliza())) adjuntos = true;
    }
    dibuja(count);
  }

  if (adjuntos && !real3D && !d.shadowPass) Pinta_Dibs_Contenedor(dc, int(from), int(to));
  // Direction and wind arrows come with the colouring by a variable.
  if (d.selectedPoint >= 0) {
    if (TDibIG* sel = ImagenMarcaTramo("p_selected.png")) {
      for (int k = d.selectedPoint; k <= d.selectedLast && k < n; ++k) {
        TDibIG* img = k == apuntado ? ImagenMarcaTramo("p_selected_over.png") : sel;
        TPointIG pix;
        if (img && dc.cvar(Punto(k).coord, pix)) dc.Pinta_Icono_2D(pix, *img, false, 0);
      }
    }
  }
  if (apuntado >= 0) {
    TPointIG pix;
    if (TDibIG* img = ImagenMarcaTramo("p_over.png"); img && dc.cvar(Punto(apuntado).coord, pix))
      dc.Pinta_Icono_2D(pix, *img, false, 0);
  }
  return last >= n - 1 ? -1 : last + 1;
}

void TTrack::Pinta_Dibs_Contenedor(IDCcoord& dc, int from, int to) {
  to = std::min(to, NumPuntos() - 1);
  for (int i = Base(); i < Base() + Numero(); ++i) {
    if (!Existe(i)) continue;
    auto* b = dynamic_cast<TRkBaliza*>(&(*this)[i]);
    if (!b || b->simbolo < from || b->simbolo > to) continue;
    b->modo.SetBit(TModoPresentacion::kNombre, true);
    b->modo.SetBit(TModoPresentacion::kTransparente, true);
    b->SetColorTexto(TColorIG(0, 0, 0));
    b->Pinta_Elemento(dc, nullptr, nullptr);
  }
}
