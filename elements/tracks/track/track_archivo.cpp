// The track's file front door: reading by extension, saving under a name,
// logbook references.

#include <strings.h>

#include <cstring>

#include "devices/movingmap/actividad/activityname.h"
#include "elements/tracks/track/track.h"
#include "elements/tracks/track/trackformatos.h"
#include "foundation/coords/configcoords.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/text/stringerr.h"
#include "model/config/config.h"
#include "tools/logbook/librovuelos.h"

namespace {

bool MismaExtension(const char* a, const char* b) { return strcasecmp(a ? a : "", b ? b : "") == 0; }

// Readers of these formats take neither the header-only request nor the
// monitor.
bool LectorSimple(const char* ext) {
  static const char* const kSimples[] = {"cmp", "txt", "hrm", "csv", "aprs", "nmea", "log"};
  for (const char* s : kSimples)
    if (MismaExtension(ext, s)) return true;
  return false;
}

// When the track takes the new name on saving: 0 never here (the writer
// does it, or the track keeps its name), 1 before writing.
int TomaNombre(const char* ext) {
  static const char* const kAntes[] = {"igc", "trk", "btrk", "plt", "gpx", "log"};
  for (const char* s : kAntes)
    if (MismaExtension(ext, s)) return 1;
  return 0;
}

}  // namespace

bool TTrack::Lee(const TStringNomFitx& path, TStringErr& err, TMonitorProc* monitor) {
  return LeeEx(path, err, monitor, false, nullptr);
}

bool TTrack::LeeEx(const TStringNomFitx& path, TStringErr& err, TMonitorProc* monitor, bool soloCabecera,
                   const char* opciones) {
  nom = path;
  needs_recalc = true;
  if (Vuelo_De_Libro()) {
    // The logbook reports its own failures; the caller's carrier stays empty.
    TStringErr propio;
    return LibroVuelos().Abre_Vuelo(path, this, propio);
  }
  Vacia();
  const char* ext = path.extension();
  bool ok = false;
  if (MismaExtension(ext, "trk")) {
    ok = Abre_Lee_TRK(path, err, monitor, soloCabecera);
  } else if (TFormatosTrack::FnLee lee = TFormatosTrack::Lector(ext)) {
    if (LectorSimple(ext)) {
      bool sinCabecera = false;
      ok = lee(*this, path, err, nullptr, sinCabecera, nullptr);
    } else {
      const bool xml = MismaExtension(ext, "gpx") || MismaExtension(ext, "kml") || MismaExtension(ext, "kmz") ||
                       MismaExtension(ext, "tcx") || MismaExtension(ext, "crs");
      ok = lee(*this, path, err, monitor, soloCabecera, xml ? opciones : nullptr);
    }
  } else if (TFormatosTrack::ConocidoLectura(ext)) {
    return TFormatosTrack::NoDisponible(ext, false, err);
  } else if (TFormatosTrack::EsFicheroTrackPlugIn(path)) {
    if (!TFormatosTrack::leePlugIn) return TFormatosTrack::NoDisponible(ext, false, err);
    bool sinCabecera = false;
    ok = TFormatosTrack::leePlugIn(*this, path, err, monitor, sinCabecera, nullptr);
  } else {
    DString msg;
    msg << "Unknown file format opening track: " << path;
    err = msg;
    return false;
  }
  if (!ok) return false;
  if (summary.posicion_ref.EsNULL()) summary.posicion_ref = PrimerPuntoOk();
  if (!soloCabecera && !(opciones && std::strstr(opciones, "/noRecalc"))) {
    needs_power_recalc = true;
    RecalculateExt(monitor);
  }
  TeLei();
  return true;
}

bool TTrack::LeeFitx(TFicheroQOR& f, TStringErr& err, TMonitorProc* monitor) {
  bool soloCabecera = false;
  const bool ok = Lee_TRK(f, err, monitor, soloCabecera);
  needs_recalc = true;
  if (ok) Recalculate(true, true, true, nullptr);
  return ok;
}

bool TTrack::Abre_Lee_TRK(const TStringNomFitx& path, TStringErr& err, TMonitorProc* monitor, bool& soloCabecera) {
  nom = path;
  if (path.IsEmpty()) return false;
  TFicheroQOR f;
  if (!Abre_Fichero(f, path, FQ_RESERVED_2000 | FQ_TEXT | FQ_READ, &err, monitor)) return false;
  const bool ok = Lee_TRK(f, err, monitor, soloCabecera);
  Cierra_Fichero(f);
  return ok;
}

bool TTrack::Abre_Fichero(TFicheroQOR& f, const TStringNomFitx& path, int mode, TStringErr* err,
                          TMonitorProc* monitor) {
  return f.Abre(path, mode, err, monitor);
}

bool TTrack::Cierra_Fichero(TFicheroQOR& f) { return f.Cierra(); }

bool TTrack::Guarda_TRK(TStringErr& err, TMonitorProc* monitor) {
  nom.Cambia_Ext("trk");
  TFicheroQOR f;
  if (!Abre_Fichero(f, nom, FQ_SAFE_SAVE | FQ_TEXT | FQ_WRITE, &err, monitor)) return false;
  return Guarda_TRK(f, monitor, err);
}

bool TTrack::GravateComo(const TStringNomFitx& path, TStringErr& err, TMonitorProc* monitor, const char* opciones) {
  if (SaveProhibido()) {
    err = "datos.obj->bits.save_prohibido";
    return false;
  }
  const char* ext = path.extension();
  // A thinned track is saved by copying its file, which cannot change format.
  if ((live || reduction_count > 0) && !MismaExtension(ext, nom.extension())) {
    err = "No se puede cambiar el formato del track actual";
    return false;
  }
  if (reduction_count > 0) {
    // Memory no longer holds the whole track: the file does.
    if (!GravateAppendReduciendo(err, 100000, false)) return false;
    if (path == nom) return true;
    if (!TFitxUtils::Copy_File(nom, path, false, err)) return false;
    nom = path;
    return true;
  }
  if (Vuelo_De_Libro()) return Anyade_Vuelo_al_Libro(this, !live, !live, err);

  if (MismaExtension(ext, "trk")) {
    nom = path;
    return Guarda_TRK(err, monitor);
  }
  TFormatosTrack::FnGuarda guarda = TFormatosTrack::Escritor(ext);
  if (!guarda) {
    if (TFormatosTrack::ConocidoEscritura(ext)) return TFormatosTrack::NoDisponible(ext, true, err);
    if (TFormatosTrack::EsFicheroTrackPlugIn(path)) {
      if (!TFormatosTrack::guardaPlugIn) return TFormatosTrack::NoDisponible(ext, true, err);
      return TFormatosTrack::guardaPlugIn(*this, path, err, monitor, opciones);
    }
    DString msg;
    msg << "Unknown file format saving tracks: " << path;
    err = msg;
    return false;
  }
  if (MismaExtension(ext, "btrk") && !MismaExtension(nom.extension(), "btrk") && Modificado(true)) {
    err = Texto_Idioma("Menu", 1806, "");
    return false;
  }
  if (TomaNombre(ext)) nom = path;
  return guarda(*this, path, err, monitor, opciones);
}

bool TTrack::Vuelo_De_Libro() const {
  const char* ext = nom.extension();
  for (const char* marca : {"FBK:", "FBK|", "MDB:", "MDB|"})
    if (strncasecmp(ext, marca, 4) == 0) return true;
  return false;
}

void TTrack::Anula_Nombre_Logbook() {
  if (!Vuelo_De_Libro()) return;
  TTempsLocal ahora;
  ahora.Set_Ahora();
  const int formato = Config ? int(Config->DefaultTrackFormat) : 1;
  const TStringNomFitx carpeta(Config ? Config->GetDirTracks(false) : "");
  TActivityName(formato, carpeta, ahora, nullptr).GetActivityName(nom);
}

TPuntoCoord TTrack::PrimerPuntoOk() const {
  for (int i = 0, n = std::min(NumPuntos(), 20); i < n; ++i)
    if (!Punto(i).coord.EsNULL()) return Punto(i).coord;
  return TPuntoCoord();
}
