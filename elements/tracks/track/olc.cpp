// The contest optimiser and the claim.
//
// The optimiser works in two steps: an exact search on the flight thinned
// to at most kOlcMuestras points (a distance matrix and, for the closed
// figures, the best two-leg path between any two points and the least
// closing gap around them), then a local search on the full flight around
// each chosen point, which only accepts improvements.
#include "elements/tracks/track/olc.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "elements/tracks/track/track.h"
#include "foundation/coords/configcoords.h"
#include "foundation/coords/distancias.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/maths/units.h"
#include "foundation/runtime/monitor.h"
#include "model/config/config.h"

namespace {

constexpr int kOlcMuestras = 1000;
constexpr double kOlcRadio = 6371000.0;
// The largest closing gap the optimiser accepts, as a share of the figure.
constexpr double kOlcCierreMax = 0.20;
constexpr double kOlcNada = -1e300;

struct OlcVec {
  double x, y, z;
};

OlcVec OlcUnidad(const TPuntoCoord& c) {
  const double la = c.Get_y() * M_PI / 180.0, lo = c.Get_x() * M_PI / 180.0;
  return {std::cos(la) * std::cos(lo), std::cos(la) * std::sin(lo), std::sin(la)};
}

double OlcDist(const OlcVec& a, const OlcVec& b) {
  const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  const double h = std::min(1.0, std::sqrt(dx * dx + dy * dy + dz * dz) / 2.0);
  return 2.0 * kOlcRadio * std::asin(h);
}

bool OlcCerrada(int tipo) {
  return tipo == OLC_TRIANGULO_PLANO || tipo == OLC_TRIANGULO_FAI || tipo == OLC_IDA_Y_VUELTA ||
         tipo == OLC_CUADRILATERO;
}

// The optimiser's score of route points idx (track indices) on points p.
double OlcValor(int tipo, const std::vector<OlcVec>& p, const int* idx, int n) {
  for (int k = 1; k < n; ++k)
    if (idx[k] < idx[k - 1]) return kOlcNada;
  auto d = [&](int a, int b) { return OlcDist(p[idx[a]], p[idx[b]]); };
  if (!OlcCerrada(tipo)) {
    double s = 0;
    for (int k = 1; k < n; ++k) s += d(k - 1, k);
    return s;
  }
  double fig = 0;
  if (tipo == OLC_IDA_Y_VUELTA) {
    fig = 2.0 * d(1, 2);
  } else {
    const int m = n - 2;  // turnpoints 1..m
    for (int k = 1; k < m; ++k) fig += d(k, k + 1);
    fig += d(m, 1);
    if (tipo == OLC_TRIANGULO_FAI)
      if (d(1, 2) < 0.28 * fig || d(2, 3) < 0.28 * fig || d(3, 1) < 0.28 * fig) return kOlcNada;
  }
  const double gap = d(0, n - 1);
  if (fig <= 0 || gap > kOlcCierreMax * fig) return kOlcNada;
  return fig - gap;
}

// The exact search on the thinned points q; fills sel (indices into q) and
// returns the score, kOlcNada when no figure qualifies or on a stop.
double OlcPrimerPaso(int tipo, const std::vector<OlcVec>& q, int n, int* sel, TMonitorProc& mon) {
  const int m = static_cast<int>(q.size());
  std::vector<float> dm(static_cast<size_t>(m) * m);
  for (int i = 0; i < m; ++i)
    for (int j = i; j < m; ++j) dm[static_cast<size_t>(i) * m + j] = dm[static_cast<size_t>(j) * m + i] =
                                    static_cast<float>(OlcDist(q[i], q[j]));
  auto D = [&](int i, int j) -> double { return dm[static_cast<size_t>(i) * m + j]; };

  if (!OlcCerrada(tipo)) {
    // Longest path of n - 1 legs through increasing indices.
    const int legs = n - 1;
    std::vector<double> f(m, 0.0), g(m);
    std::vector<int> from(static_cast<size_t>(legs + 1) * m, -1);
    for (int l = 1; l <= legs; ++l) {
      if (mon.HayStop()) return kOlcNada;
      for (int j = 0; j < m; ++j) {
        double best = kOlcNada;
        int arg = -1;
        for (int i = l - 1; i < j; ++i)
          if (f[i] + D(i, j) > best) best = f[i] + D(i, j), arg = i;
        g[j] = best;
        from[static_cast<size_t>(l) * m + j] = arg;
      }
      f.swap(g);
    }
    int end = static_cast<int>(std::max_element(f.begin(), f.end()) - f.begin());
    const double best = f[end];
    if (best <= kOlcNada) return kOlcNada;
    for (int l = legs; l >= 0; --l) {
      sel[l] = end;
      if (l > 0) end = from[static_cast<size_t>(l) * m + end];
    }
    return best;
  }

  // gap[i][j], i <= j: the least distance from a point at or before i to one
  // at or after j.
  std::vector<float> gap(static_cast<size_t>(m) * m, 0.0f);
  auto G = [&](int i, int j) -> float& { return gap[static_cast<size_t>(i) * m + j]; };
  for (int i = 0; i < m; ++i)
    for (int j = m - 1; j >= i; --j) {
      float v = static_cast<float>(D(i, j));
      if (i > 0) v = std::min(v, G(i - 1, j));
      if (j < m - 1) v = std::min(v, G(i, j + 1));
      G(i, j) = v;
    }
  // two[i][j]: the longest two-leg path i -> k -> j, and its k.
  std::vector<float> two;
  std::vector<int> twoK;
  if (tipo == OLC_TRIANGULO_PLANO || tipo == OLC_CUADRILATERO) {
    two.assign(static_cast<size_t>(m) * m, -1.0f);
    twoK.assign(static_cast<size_t>(m) * m, -1);
    for (int i = 0; i < m; ++i) {
      if (mon.HayStop()) return kOlcNada;
      for (int j = i + 2; j < m; ++j) {
        float best = -1.0f;
        int arg = -1;
        for (int k = i + 1; k < j; ++k) {
          const float v = static_cast<float>(D(i, k) + D(k, j));
          if (v > best) best = v, arg = k;
        }
        two[static_cast<size_t>(i) * m + j] = best;
        twoK[static_cast<size_t>(i) * m + j] = arg;
      }
    }
  }

  double best = kOlcNada;
  int bt[4] = {-1, -1, -1, -1};
  for (int a = 0; a < m; ++a) {
    if (mon.HayStop()) return kOlcNada;
    for (int c = a + 1; c < m; ++c) {
      const double gp = G(a, c);
      if (tipo == OLC_IDA_Y_VUELTA) {
        const double fig = 2.0 * D(a, c);
        if (gp <= kOlcCierreMax * fig && fig - gp > best) best = fig - gp, bt[0] = a, bt[1] = c;
      } else if (tipo == OLC_TRIANGULO_PLANO) {
        if (c < a + 2) continue;
        const double fig = two[static_cast<size_t>(a) * m + c] + D(a, c);
        if (gp <= kOlcCierreMax * fig && fig - gp > best)
          best = fig - gp, bt[0] = a, bt[1] = twoK[static_cast<size_t>(a) * m + c], bt[2] = c;
      } else if (tipo == OLC_TRIANGULO_FAI) {
        const double ac = D(a, c);
        for (int b = a + 1; b < c; ++b) {
          const double fig = D(a, b) + D(b, c) + ac;
          const double lim = 0.28 * fig;
          if (D(a, b) < lim || D(b, c) < lim || ac < lim) continue;
          if (gp <= kOlcCierreMax * fig && fig - gp > best) best = fig - gp, bt[0] = a, bt[1] = b, bt[2] = c;
        }
      } else {  // quadrilateral a -> b -> (k) -> c -> a
        for (int b = a + 1; b + 2 <= c; ++b) {
          const double fig = D(a, b) + two[static_cast<size_t>(b) * m + c] + D(c, a);
          if (gp <= kOlcCierreMax * fig && fig - gp > best)
            best = fig - gp, bt[0] = a, bt[1] = b, bt[2] = twoK[static_cast<size_t>(b) * m + c], bt[3] = c;
        }
      }
    }
  }
  if (best <= kOlcNada) return kOlcNada;
  const int turns = n - 2;
  const int first = bt[0], last = bt[turns - 1];
  // The start and finish that give the gap.
  double g = 1e300;
  int s = first, f = last;
  for (int i = 0; i <= first; ++i)
    for (int j = last; j < m; ++j)
      if (D(i, j) < g) g = D(i, j), s = i, f = j;
  sel[0] = s;
  for (int k = 0; k < turns; ++k) sel[k + 1] = bt[k];
  sel[n - 1] = f;
  return best;
}

const char* OlcTexto(int n, const char* def) { return Texto_Idioma("OLC", n, def); }

// Length of the legs from waypoint a to b along the route.
double OlcTramo(const TRuta& r, int a, int b) {
  const float d = r.Distancia_entre_wpt(a, b);
  if (d >= 0) return d;
  double s = 0;
  for (int k = a; k < b; ++k) s += Distancia(r[k].coord, r[k + 1].coord, DISTANCIA_POR_DEFECTO);
  return s;
}

double OlcRecta(const TRuta& r, int a, int b) {
  return Distancia(r[a].coord, r[b].coord, DISTANCIA_POR_DEFECTO);
}

void OlcHora(const TTempsUTC& t, DString& out) { t.A_str_Hora(out, true, true, true, false, true); }

}  // namespace

int Puntos_Ruta_OLC(int tipo) {
  static const int kPuntos[9] = {5, 5, 5, 6, 2, 3, 4, 4, 6};
  return tipo >= 0 && tipo <= 8 ? kPuntos[tipo] : 0;
}

bool Calcula_Ruta_Track(const TTrack& track, TRuta& ruta, ETrackRutaOLC tipo, TMonitorProc& monitor,
                        int* indices) {
  const int total = track.NumPuntos();
  const int n = Puntos_Ruta_OLC(tipo);
  if (total <= 9 || n == 0) return false;
  // A copy of the positions: the track may change while we search.
  std::vector<OlcVec> p;
  p.reserve(total);
  std::vector<TPuntoCoord> coords;
  coords.reserve(total);
  for (int i = 0; i < total; ++i) {
    coords.push_back(track.Punto(i).coord);
    p.push_back(OlcUnidad(coords.back()));
  }

  monitor.text = "Free Flight first step...";
  const int m = std::min(total, kOlcMuestras);
  std::vector<int> muestra(m);
  std::vector<OlcVec> q(m);
  for (int k = 0; k < m; ++k) {
    muestra[k] = static_cast<int>(std::llround(static_cast<double>(k) * (total - 1) / (m - 1)));
    q[k] = p[muestra[k]];
  }
  int sel[10];
  if (OlcPrimerPaso(tipo, q, n, sel, monitor) <= kOlcNada || monitor.HayStop()) return false;

  monitor.text = "Free Flight second step...";
  int idx[10], lo[10], hi[10];
  for (int k = 0; k < n; ++k) {
    idx[k] = muestra[sel[k]];
    lo[k] = sel[k] > 0 ? muestra[sel[k] - 1] : 0;
    hi[k] = sel[k] < m - 1 ? muestra[sel[k] + 1] : total - 1;
  }
  double best = OlcValor(tipo, p, idx, n);
  for (int pass = 0; pass < 20; ++pass) {
    if (monitor.HayStop()) return false;
    bool mejor = false;
    for (int k = 0; k < n; ++k) {
      const int keep = idx[k];
      int arg = keep;
      for (int i = lo[k]; i <= hi[k]; ++i) {
        idx[k] = i;
        const double v = OlcValor(tipo, p, idx, n);
        if (v > best) best = v, arg = i, mejor = true;
      }
      idx[k] = arg;
    }
    if (!mejor) break;
  }
  if (monitor.HayStop()) return false;

  for (int k = 0; k < n; ++k) {
    auto* b = new TBaliza(&ruta);
    b->coord = coords[idx[k]];
    ruta.Anyade(*b, -1);
    if (indices) indices[k] = idx[k];
  }
  monitor.Incre(1);
  return true;
}

DString Nombre_Ruta_Optimizada(ETrackRutaOLC tipo) {
  switch (tipo) {
    case OLC_TRIANGULO_PLANO: return DString(OlcTexto(11, "Flat triangle"));
    case OLC_TRIANGULO_FAI: return DString(OlcTexto(12, "FAI triangle"));
    case OLC_LIBRE_3: return DString(OlcTexto(13, "Free distance"));
    case OLC_LIBRE_4: return DString(OlcTexto(43, "Free distance, 4 turnpoints"));
    case OLC_LIBRE_0: return DString(OlcTexto(38, "Free distance, no turnpoint"));
    case OLC_LIBRE_1: return DString(OlcTexto(39, "Free distance, 1 turnpoint"));
    case OLC_LIBRE_2: return DString(OlcTexto(40, "Free distance, 2 turnpoints"));
    case OLC_IDA_Y_VUELTA: return DString(OlcTexto(41, "Out and return"));
    case OLC_CUADRILATERO: return DString(OlcTexto(42, "Quadrilateral"));
  }
  return DString("_!!!!!!");
}

// ---- TDatosOLC ----

TDatosOLC::TDatosOLC() {
  for (int& i : indices_track) i = -1;
  if (Config) porcentaje_cierre = static_cast<float>(Config->Guilty_Triangle_Percent);
}

void TDatosOLC::Init(TTrack& t, TRuta& r, TTrack*) {
  track = &t;
  ruta = &r;
  if (t.NumPuntos() < 2) return;
  id_planeador = t.competition_id;
  tipo_ruta = OLC_LIBRE_3;
  // Words at "_" and " ": the last is the surname.
  std::vector<DString> words;
  DString w;
  for (const char* s = t.pilot_name.c_str(); s && *s; ++s) {
    if (*s == '_' || *s == ' ') {
      if (!w.IsEmpty()) words.push_back(w);
      w.Vacia();
    } else {
      w << *s;
    }
  }
  if (!w.IsEmpty()) words.push_back(w);
  if (words.size() >= 2) {
    nombre_piloto.Vacia();
    for (size_t k = 0; k + 1 < words.size(); ++k) {
      if (k) nombre_piloto << ' ';
      nombre_piloto << words[k].c_str();
    }
    apellido_piloto = words.back();
  } else {
    nombre_piloto = t.pilot_name;
    apellido_piloto.Vacia();
  }
  if (Config) fecha_nacimiento = static_cast<TTemps>(Config->Default_Birth_Date);
  tipo_planeador = t.glider_type;
  despegue = t.takeoff_name;
  indice = 100;
  aeronave = 1;
  clase = t.competition_class;
  // Days since 1 January 1601.
  dia_vuelo = static_cast<int32_t>(std::floor(TTemps64_UTC(t.Hora__Salida()).Segs1970() / 86400.0)) + 134774;
  fichero_igc = t.nom;
  fichero_igc.Cambia_Ext("IGC");
  hora_despegue = TTempsUTC(t.Punto(0).tiempo);
  hora_aterrizaje = TTempsUTC(t.Punto(t.NumPuntos() - 1).tiempo);
  r.Vacia();
  distancia = distancia_figura = cierre = cierre_relativo = 0;
  if (t.declared_task && t.declared_task->Numero() > 0) {
    for (int k = 0; k < t.declared_task->Numero(); ++k) {
      auto* b = new TBaliza(&r);
      *b = (*t.declared_task)[k];
      r.Anyade(*b, -1);
    }
    Calcula_Dist_Ruta();
  }
}

DString TDatosOLC::Nom_Tipo_Ruta() const {
  if (reglas == 1) return DString(OlcTexto(13, "Free distance"));
  if (reglas == 0 || reglas == 2) {
    if (tipo_ruta == OLC_TRIANGULO_PLANO || tipo_ruta == OLC_TRIANGULO_FAI || tipo_ruta == OLC_LIBRE_3 ||
        tipo_ruta == OLC_CUADRILATERO)
      return Nombre_Ruta_Optimizada(tipo_ruta);
  }
  return DString("_!!!!");
}

void TDatosOLC::Calcula_Ruta(int tipo, int, TMonitorProc& monitor, bool) {
  tipo_ruta = static_cast<ETrackRutaOLC>(tipo);
  monitor.text = Nom_Tipo_Ruta();
  if (!ruta || !track) return;
  ruta->Vacia();
  Calcula_Ruta_Track(*track, *ruta, tipo_ruta, monitor, indices_track);
  const int n = ruta->Numero();
  for (int i = 0; i < n; ++i) {
    DString name;
    if (i == n - 1 && n > 1) {
      name = OlcTexto(23, "Finish");
    } else if (i == 0) {
      name = OlcTexto(21, "Start");
    } else {
      name = OlcTexto(22, "TP");
      name << i;
    }
    (*ruta)[i].SetShortName(name.c_str());
  }
  if (n == 0) return;
  ruta->TeGuarde();
  Calcula_Dist_Ruta();
}

void TDatosOLC::Calcula_Mejor_Ruta(int r, TMonitorProc& monitor) {
  reglas = r;
  if (reglas != 0) {
    Calcula_Ruta(OLC_LIBRE_4, 0, monitor, false);
    return;
  }
  monitor.total = 4;
  static const int kTipos[3] = {OLC_TRIANGULO_PLANO, OLC_TRIANGULO_FAI, OLC_LIBRE_3};
  double pts[3];
  for (int k = 0; k < 3; ++k) {
    Calcula_Ruta(kTipos[k], 0, monitor, false);
    // A kind the optimiser found nothing for keeps the previous results:
    // it must not win with them.
    pts[k] = ruta && ruta->Numero() > 0 ? puntos : 0.0;
    if (monitor.HayStop()) return;
  }
  // Ties go to the later kind, so all equal gives free distance.
  int best = 2;
  for (int k = 1; k >= 0; --k)
    if (pts[k] > pts[best]) best = k;
  Calcula_Ruta(kTipos[best], 0, monitor, false);
}

void TDatosOLC::Calcula_Dist_Ruta() {
  tramos.Vacia();
  observacion.Vacia();
  distancia_libre = distancia = puntos = distancia_figura = cierre = cierre_relativo = 0;
  if (!ruta) return;
  // The route's painting draws the figure of the last closed score.
  ruta->closed_figure = 0;
  if (ruta->Numero() < 2) return;
  const TRuta& r = *ruta;
  const int n = r.Numero();
  const float proj = r.TotalProjectedDistance();
  const double L = proj >= 0 ? proj : OlcTramo(r, 0, n - 1);

  double D = -1;
  cierre = -1;
  bool fai = false;
  const int t = tipo_ruta;
  if ((t == 0 || t == 1 || t == 3 || t > 8) && n >= 5) {
    const double a = OlcTramo(r, 1, 2), b = OlcTramo(r, 2, 3), c = OlcRecta(r, 1, 3);
    tramos << a << b << c;
    D = a + b + c;
    fai = a >= 0.28 * D && b >= 0.28 * D && c >= 0.28 * D;
    cierre = OlcRecta(r, 0, 4);
  } else if (t == 8 && n >= 6) {
    const double a = OlcTramo(r, 1, 2), b = OlcTramo(r, 2, 3), c = OlcTramo(r, 3, 4), d = OlcRecta(r, 1, 4);
    tramos << a << b << c << d;
    D = a + b + c + d;
    cierre = OlcRecta(r, 0, 5);
  } else if (t == 7 && n >= 4) {
    const double a = OlcTramo(r, 1, 2);
    tramos << a << a;
    D = 2 * a;
    cierre = OlcRecta(r, 0, 3);
  }
  cierre_relativo = D > 1 ? cierre / D : 100.0;
  if (reglas == 2)
    cierre_excesivo = cierre > 3000.0;
  else
    cierre_excesivo = 100.0 * cierre_relativo > porcentaje_cierre;

  const bool r2 = reglas == 2;
  const double fFai = r2 ? 1.4 : 2.0, fPlano = r2 ? 1.2 : 1.75, fLibre = r2 ? 1.0 : 1.5;
  const double P = r2 ? 0.0 : cierre;
  auto cerrada = [&](double factor) {
    distancia_figura = D;
    distancia = D - P;
    puntos = distancia * factor;
    distancia_libre = -1;
    ruta->closed_figure = 1;
  };
  if (t == 0) {
    if (D > 1)
      cerrada(fPlano);
    else
      observacion = OlcTexto(28, "The triangle is too small");
  } else if (t == 1) {
    if (fai && D > 1) {
      cerrada(fFai);
    } else {
      observacion = OlcTexto(29, "This is not an FAI triangle");
      distancia_figura = distancia = puntos = 0;
      distancia_libre = -1;
    }
  } else if (t >= 2 && t <= 6) {
    distancia_libre = distancia = L;
    puntos = L * fLibre;
    distancia_figura = cierre_relativo = cierre = -1;
    cierre_excesivo = false;
  } else if ((t == 7 || t == 8) && D >= 0) {
    cerrada(fPlano);
  }
  if (cierre_excesivo) puntos = 0;

  const int a = indices_track[0], b = indices_track[std::min(n, 10) - 1];
  if (track && a >= 0 && a < track->NumPuntos() && b >= 0 && b < track->NumPuntos()) {
    hora_salida = TTempsUTC(track->Punto(a).tiempo);
    hora_llegada = TTempsUTC(track->Punto(b).tiempo);
  }
}

int TDatosOLC::Identifica_Clase(const char* nombre) {
  static const char* const kPlaneadores[] = {"0 Unknown",  "1 PW5",     "2 Club",          "3 standard",
                                             "4 15-meter", "5 18-meter", "6 Double Sitter", "7 Open"};
  static const char* const kAlas[] = {"1 HG Flexible Wing", "2 HG Rigid Wing",   "3 Paraglider",
                                      "3 Paraglider Open",  "4 Paraglider Sport", "5 Paraglider Tandem"};
  if (!nombre) return 0;
  for (const char* e : kPlaneadores)
    if (Dstrcmpi(e + 2, nombre) == 0) return e[0] - '0';
  for (const char* e : kAlas)
    if (Dstrcmpi(e + 2, nombre) == 0) return e[0] - '0';
  return 0;
}

void TDatosOLC::Guarda_Baliza(int i, DString& texto) {
  const TPuntoCoord& c = (*ruta)[i].coord;
  auto parte = [&](const char* eje, double v, char pos, char neg) {
    // Rounded once to thousandths of a minute, so that a value stored a
    // hair below a whole minute does not lose the minute.
    const long long total = static_cast<long long>(std::floor(std::fabs(v) * 60000.0 + 0.2));
    const int g = static_cast<int>(total / 60000);
    const int mi = static_cast<int>(total / 1000 % 60);
    const int md = static_cast<int>(total % 1000);
    DString f;
    f.Dsprintf("w%d%sh=%c&w%d%sg=%d&w%d%sm=%02d&w%d%smd=%03d&", i, eje, v < 0 ? neg : pos, i, eje, g,
               i, eje, mi, i, eje, md);
    texto << f.c_str();
  };
  parte("b", c.Get_y(), 'N', 'S');
  parte("l", c.Get_x(), 'E', 'W');
}

namespace {

// Form encoding; with valor, "=" and "&" are encoded too, so that a value
// cannot end its field or make fields of its own.
void OlcCodifica(DString& texto, bool valor) {
  DString out;
  for (const char* s = texto.c_str(); s && *s; ++s) {
    const unsigned char c = static_cast<unsigned char>(*s);
    if (std::isalnum(c) && c < 128) {
      out << static_cast<char>(c);
    } else if (!valor && (c == '=' || c == '&')) {
      out << static_cast<char>(c);
    } else if (c != '\r' && c != '\n') {
      char h[4];
      std::snprintf(h, sizeof h, "%%%02X", c);
      out << h;
    }
  }
  texto = out;
}

}  // namespace

void TDatosOLC::Codifica_String(DString& texto) { OlcCodifica(texto, false); }

bool TDatosOLC::Obten_String_OLC(DString& texto, bool) {
  texto.Vacia();
  auto campo = [&](const char* k, const char* v) {
    DString val(v);
    OlcCodifica(val, true);
    texto << k << val.c_str() << "&";
  };
  auto campoI = [&](const char* k, int v) {
    DString s;
    s << v;
    campo(k, s.c_str());
  };
  auto campoH = [&](const char* k, const TTempsUTC& t) {
    DString s;
    OlcHora(t, s);
    campo(k, s.c_str());
  };
  campo("OLCvnolc=", nombre_piloto.c_str());
  campo("na=", apellido_piloto.c_str());
  DString geb;
  fecha_nacimiento.A_str_dd_mm_aa(geb, '.');
  campo("geb=", geb.c_str());
  campo("gty=", tipo_planeador.c_str());
  campo("igcfn=", fichero_igc.nom_fitx_sinext().c_str());
  campo("sta=", despegue.c_str());
  campo("region=", region.c_str());
  campoI("ft=", dia_vuelo);
  campo("gid=", id_planeador.c_str());
  campoI("ind=", indice);
  campoI("flugzeug=", aeronave);
  campoI("klasse=", Identifica_Clase(clase.c_str()));
  campoH("t0=", hora_despegue);
  campoH("s0=", hora_salida);
  campoH("fstart=", hora_salida);
  campoH("ffinish=", hora_llegada);
  if (ruta)
    for (int i = 0; i < ruta->Numero(); ++i) Guarda_Baliza(i, texto);
  campoH("s4=", hora_aterrizaje);
  DString igc(fichero_igc.c_str());
  OlcCodifica(igc, true);
  // Values are encoded as they are added; the line ends here.
  texto << "&ligcfn=" << igc.c_str();
  return true;
}

bool TDatosOLC::Guarda_OLC(const TStringNomFitx& path, TStringErr& err) {
  DString texto;
  if (!Obten_String_OLC(texto, false)) {
    err = "Internal Error in Obten_String_OLC";
    return false;
  }
  // Written aside and put in place on close: a failure keeps the old file.
  TFicheroQOR f;
  if (!f.Abre(path, FQ_WRITE | FQ_TEXT | FQ_SAFE_SAVE, &err)) return false;
  f.PonTokenText(texto.c_str());
  if (track) f.PonTokenText("\r\n");
  return f.CierraEx(true, &err);
}

void TDatosOLC::Lee_Linea_OLC(const char* linea) {
  int actual = '0';
  bool visto = false;
  double lat = 0, lon = 0;
  char hl = 'N', hg = 'E';
  auto anyade = [&]() {
    // A position off the globe is no waypoint.
    if (!(std::fabs(lat) <= 90.0 && std::fabs(lon) <= 180.0)) return;
    auto* b = new TBaliza(ruta);
    TPuntoCoord c;
    c.Set_y(hl == 'S' ? -lat : lat);
    c.Set_x(hg == 'W' ? -lon : lon);
    b->coord = c;
    ruta->Anyade(*b, -1);
  };
  const char* s = linea ? linea : "";
  while (*s) {
    const char* e = std::strchr(s, '&');
    const size_t len = e ? static_cast<size_t>(e - s) : std::strlen(s);
    const std::string campo(s, len);
    s = e ? e + 1 : s + len;
    const size_t eq = campo.find('=');
    // Exactly one key and one value.
    if (eq == std::string::npos || campo.find('=', eq + 1) != std::string::npos) continue;
    const std::string k = campo.substr(0, eq), v = campo.substr(eq + 1);
    if (k.size() < 4 || k[0] != 'w') continue;
    if (visto && k[1] != actual) {
      anyade();
      actual = k[1];
      lat = lon = 0;
      hl = 'N';
      hg = 'E';
    }
    actual = k[1];
    visto = true;
    const bool esLat = k[2] == 'b';
    if (!esLat && k[2] != 'l') continue;
    double& val = esLat ? lat : lon;
    const double num = static_cast<double>(std::clamp(std::strtol(v.c_str(), nullptr, 10), -1000000L, 1000000L));
    if (k[3] == 'h') {
      (esLat ? hl : hg) = v.empty() ? ' ' : v[0];
    } else if (k[3] == 'g') {
      val += num;
    } else if (k[3] == 'm') {
      val += k.size() > 4 && k[4] == 'd' ? num / 60000.0 : num / 60.0;
    }
  }
  // A claim without points gives an empty route, not a point at 0, 0.
  if (visto) anyade();
}

bool TDatosOLC::Lee_OLC(const TStringNomFitx& path, TStringErr& err) {
  TFicheroQOR f;
  if (!f.Abre(path, FQ_READ | FQ_TEXT, &err)) return false;
  if (!ruta) return true;
  ruta->Vacia();
  DString linea;
  f.get_linea(linea);
  Lee_Linea_OLC(linea.c_str());
  return true;
}

namespace {

void OlcLongitud(double m, DString& out) {
  TEnumUnidades u{};
  DString t;
  Unidades.Convierte_a_Longitud_Oportuna(m, u, t, false, 0, true);
  out << t.c_str();
}

}  // namespace

bool TDatosOLC::Obten_String_Descripcion_Ruta(DString& texto) {
  texto.Vacia();
  if (!observacion.IsEmpty()) {
    texto = observacion;
    return false;
  }
  if (!track || track->NumPuntos() == 0) {
    texto = "This track is void!";
    return false;
  }
  DString h;
  OlcHora(hora_despegue, h);
  texto << OlcTexto(18, "Take-off:") << " " << h.c_str() << "\r\n";
  const int n = ruta ? ruta->Numero() : 0;
  for (int i = 0; i < n; ++i) {
    DString pos;
    (*ruta)[i].coord.Coord_a_String(pos, false, -1);
    const int k = i < 10 ? indices_track[i] : -1;
    h.Vacia();
    OlcHora(k >= 0 && k < track->NumPuntos() ? TTempsUTC(track->Punto(k).tiempo) : TTempsUTC(), h);
    texto << (*ruta)[i].GetShortName() << "\t" << pos.c_str() << "    " << h.c_str();
    if (i >= 1) {
      texto << "    \t";
      OlcLongitud(OlcTramo(*ruta, i - 1, i), texto);
    }
    texto << "\r\n";
  }
  DString pos;
  track->Punto(track->NumPuntos() - 1).coord.Coord_a_String(pos, false, -1);
  texto << OlcTexto(19, "Landing:") << pos.c_str() << "\r\n";
  h.Vacia();
  OlcHora(hora_aterrizaje, h);
  texto << OlcTexto(20, "Landing time:") << " " << h.c_str() << "\r\n";
  const int nt = tramos.Numero();
  for (int k = 0; k < nt; ++k) {
    const int a = k + 1, b = k == nt - 1 ? 1 : k + 2;
    DString l;
    l.Dsprintf("     Dist. %d-%d  ", a, b);
    texto << l.c_str();
    OlcLongitud(tramos[k], texto);
    l.Dsprintf("   %.2f%%\r\n", distancia_figura > 0 ? 100.0 * tramos[k] / distancia_figura : 0.0);
    texto << l.c_str();
  }
  if (distancia_libre > 0) {
    texto << OlcTexto(24, "Free distance:") << "\t";
    OlcLongitud(distancia_libre, texto);
    texto << "\r\n";
  }
  if (distancia > 0 && reglas != 2) {
    texto << OlcTexto(25, "Scored distance:") << "\t";
    OlcLongitud(distancia, texto);
    texto << "\r\n";
  }
  if (distancia_figura > 0) {
    texto << (nt == 3 ? OlcTexto(27, "Triangle:") : Texto_Idioma("GPS", 7, "Distance:")) << "\t";
    OlcLongitud(distancia_figura, texto);
    texto << "\r\n";
    if (cierre_relativo > 0.01) {
      DString l;
      l.Dsprintf("\t%.2f%%    ", 100.0 * cierre_relativo);
      texto << OlcTexto(34, "Closing gap:") << l.c_str() << cierre / 1000.0 << " Km\r\n";
    }
    texto << (cierre_excesivo ? OlcTexto(35, "The closing gap is too large") : OlcTexto(36, "The closing gap is fine"))
          << "\r\n";
  }
  if (puntos >= 0) {
    texto << OlcTexto(26, "Points:") << " ";
    OlcLongitud(puntos, texto);
    texto << "\r\n";
  }
  return true;
}

void TDatosOLC::Guarda_a_IGC(TTrack& t) {
  if (!t.declared_task) t.declared_task = new TRuta(&t);
  TRuta& task = *t.declared_task;
  task.Vacia();
  if (ruta)
    for (int k = 0; k < ruta->Numero(); ++k) {
      auto* b = new TBaliza(&task);
      *b = (*ruta)[k];
      task.Anyade(*b, -1);
    }
  t.pilot_name = nombre_piloto;
  t.pilot_name << " " << apellido_piloto.c_str();
  t.competition_id = id_planeador;
  t.glider_type = tipo_planeador;
  t.takeoff_name = despegue;
  t.competition_class = clase;
  t.TeModifique(nullptr);
}
