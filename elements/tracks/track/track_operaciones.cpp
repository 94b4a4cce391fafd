// Small commands of a track (cutting, a new start point, a linked video,
// kilometre posts), its answers to element questions and the upkeep of the
// points' extra values and attachments.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "elements/folders/contenedor/contenedor.h"
#include "elements/tracks/datostramotrack.h"
#include "elements/tracks/track/track.h"
#include "elements/waypoints/rkbaliza.h"
#include "foundation/coords/configcoords.h"
#include "model/config/config.h"
#include "model/tree/elementlock.h"

namespace track_operaciones {

// The kind of an attached video file.
constexpr ETiposFitxCont kFitxVideo = ETiposFitxCont(7);
constexpr const char* kPrefijoPk = "PK ";
// Above this many points with attachments an import is taken as having
// put a comment on every point.
constexpr int kMaxPuntosConAdjuntos = 1000;

// What the point's attachment says of itself: the description of its
// roadbook waypoint, else the names of its files.
DString ComentarioAdjunto(const TPuntVol& p) {
  DString c;
  if (const TRkBaliza* b = p.GetBaliza()) c = b->GetShortName();
  if (c.IsEmpty())
    if (const TContenedor* k = p.GetContenedor()) c = k->Descripcion();
  return c;
}

// Metres along the track to point i: the recalculated distance when the
// point has one.
double DistanciaHasta(const TTrack& t, int i) {
  const float d = t.Punto(i).distancia;
  return d >= 0.0f ? double(d) : t.Distancia_Hasta(i);
}

// Point i ends its lap and a copy of it, inserted after it, begins the
// next. False (nothing done) for a missing point or one a break already
// follows.
bool NuevoTramo(TTrack& t, int i) {
  const int n = t.NumPuntos();
  if (i < 0 || i >= n) return false;
  if (i + 1 < n && !t.Punto(i + 1).Continua()) return false;
  {
    TThreadBlockElem block(t, true, "NuevoTramo");
    auto* copia = new TPuntVol(&t);
    *copia = t.Punto(i);
    // The attachments stay with the original point.
    copia->QuitaContenedor();
    if (!copia->datos_tramo) copia->datos_tramo = new TDatosTramoTrack();
    copia->SetContinua(false);
    t.points.Anyade(copia, t.points.Base() + i + 1);
  }
  t.TeModifique(nullptr);
  return true;
}

}  // namespace track_operaciones

namespace topers = track_operaciones;

void TTrack::Corta_Track(int i, TTrack* otra) {
  if (i < 0 || i >= NumPuntos()) return;
  if (!otra) {
    topers::NuevoTramo(*this, i);
    return;
  }
  const int n = NumPuntos();
  otra->Asigna_Vuelo(*this, i, n, true);
  {
    TThreadBlockElem block(*this, true, "TTrack::Corta_Track");
    for (int k = n - 1; k > i; --k) points.Elimina(points.Base() + k);
  }
  TeModifique(nullptr);
  TColorIG c;
  c.SetRandom();
  otra->colour = c;
  otra->Set_Color_Aleatorio();
  otra->TeModifique(nullptr);
}

void TTrack::Cambiar_Punto_Inicio(int k) {
  const int n = NumPuntos();
  if (k < 0 || k >= n) return;
  {
    TThreadBlockElem block(*this, true, "TTrack::Cambiar_Punto_Inicio");
    const TDifTemps dt = Punto(k).tiempo - Punto(0).tiempo;
    for (int j = 0; j < k; ++j) {
      TPuntVol* p = &points[points.Base()];
      points.Elimina_sinDelete(points.Base());
      p->tiempo += dt;
      points.Anyade(p, -1);
    }
    points.Compacta(true);
  }
  TeModifique(nullptr);
}

bool TTrack::Vincula_Video_a_Track(const TStringNomFitx& video, const TTempsUTC& inicio, TDifTemps duracion,
                                   DString& err) {
  const int s = Posicion_TiempoI(TTemps64_UTC(inicio), false);
  int e = Posicion_TiempoI(TTemps64_UTC(inicio + duracion), false);
  auto falla = [&err] {
    err = Texto_Idioma("Menu", 308, "The video is not within the track");
    return false;
  };
  if (s <= 0 || e <= 0) return falla();
  if (s + 1 >= e) {
    e = s + 2;
    if (e >= NumPuntos()) return falla();
  }
  topers::NuevoTramo(*this, s - 1);
  topers::NuevoTramo(*this, e - 1);
  TPuntVol& primero = Punto(s);
  // A break already before the stretch leaves its first point with the
  // header it had, or none.
  if (!primero.datos_tramo) primero.datos_tramo = new TDatosTramoTrack();
  if (!primero.datos_tramo->adjuntos) primero.datos_tramo->adjuntos = new TContenedor(this);
  primero.datos_tramo->adjuntos->Anyade_Archivo(video, nullptr, topers::kFitxVideo);
  TeModifique(nullptr);
  return true;
}

void TTrack::Crea_Pk_Punt(int i, double km) {
  if (i < 0 || i >= NumPuntos()) return;
  DString d(topers::kPrefijoPk);
  d << km;
  Punto(i).Asocia_Icono_Descr("internal", "pktrk", d.c_str());
  TeModifique(nullptr);
}

double TTrack::Calcula_Pk_Punt(int i) const {
  const int n = NumPuntos();
  if (n == 0) return 0.0;
  i = std::clamp(i, 0, n - 1);
  const size_t largo = std::strlen(topers::kPrefijoPk);
  for (int j = i; j >= 0; --j) {
    const DString c = topers::ComentarioAdjunto(Punto(j));
    if (c.strncmp(topers::kPrefijoPk, int(largo)) != 0) continue;
    const double v = std::max(0.0, std::atof(c.c_str() + largo));
    return (topers::DistanciaHasta(*this, i) - topers::DistanciaHasta(*this, j) + 1000.0 * v) / 1000.0;
  }
  return (topers::DistanciaHasta(*this, i) - topers::DistanciaHasta(*this, 0)) / 1000.0;
}

TTipoObjetoGPS TTrack::Tipo_Obj_Act() const {
  if (Config && static_cast<bool>(Config->Activities_and_Tracks))
    return esActividad() ? togTrackActividad : togTrackNoActividad;
  return Tipo_Obj();
}

int TTrack::NumberGraphPoints() { return live ? std::max(0, NumPuntos() - 1) : NumPuntos(); }

bool TTrack::PuedeAutoGuardar() { return !live && TTrackRutaBase::PuedeAutoGuardar(); }

bool TTrack::GetElemTime(TTempsUTC& t) {
  t = Hora__Salida();
  return t.Es_Valido();
}

bool TTrack::GetTitulo(DString& out) {
  Nom__Elemento(out);
  return true;
}

void TTrack::Lista_Todos_Archivos(VectorS<TStringNomFitx>& files, VectorS<TStringNomFitx>& others) {
  TTrackRutaBase::Lista_Todos_Archivos(files, others);
  if (nom.es_extension("btrk")) return;
  for (int i = 0; i < NumPuntos(); ++i) {
    const TContenedor* c = Punto(i).GetContenedor();
    if (!c) continue;
    for (int k = 0; k < c->Numero(); ++k) {
      const int j = c->fitxers.Base() + k;
      if (c->Existe(j)) files.Anyade((*c)[j].fichero, -1);
    }
  }
}

TStringNomFitx TTrack::Get_Nom_Guardar_Como() const {
  TStringNomFitx n = nom;
  if (n.es_extension("PLT") || n.es_extension("CMP")) n.Cambia_Ext("trk");
  return n;
}

bool TTrack::SoportaCategorias() const {
  return nom.es_extension("TRK") || nom.es_extension("BTRK") || nom.es_extension("GPX") || nom.es_extension("FIT");
}

void TTrack::EnsureDatosExtra(TEnumCampo f) {
  if (extra_fields.Busca(f) >= 0) return;
  extra_fields.Anyade(f, -1);
  ReallocaDatosExtra();
}

void TTrack::VerificaComentarios() {
  int con = 0;
  for (int i = 0; i < NumPuntos(); ++i)
    if (Punto(i).GetContenedor(-1)) ++con;
  if (con <= topers::kMaxPuntosConAdjuntos && con != NumPuntos()) return;
  for (int i = 0; i < NumPuntos(); ++i) Punto(i).QuitaContenedor();
}

void TTrack::Elimina_Inicio(int n) {
  n = std::min(n, NumPuntos());
  if (n <= 0) return;
  {
    TThreadBlockElem block(*this, true, "TTrack::Elimina_Inicio");
    for (int k = 0; k < n; ++k) {
      // The lap that began here goes on from the next point.
      TPuntVol& p = Punto(0);
      if (p.datos_tramo && NumPuntos() > 1 && !Punto(1).datos_tramo) {
        Punto(1).datos_tramo = p.datos_tramo;
        p.datos_tramo = nullptr;
      }
      points.Elimina(points.Base());
    }
  }
  TeModifique(nullptr);
}

void TTrack::Elimina_Final(int i) {
  i = std::max(i, 0);
  if (i >= NumPuntos()) return;
  {
    TThreadBlockElem block(*this, true, "TTrack::Elimina_Final");
    for (int k = NumPuntos() - 1; k >= i; --k) points.Elimina(points.Base() + k);
  }
  TeModifique(nullptr);
}
