// Saving a track while it is recorded: the points since the last save are
// appended to its file, the summary slot is rewritten, and memory is
// thinned while the file keeps every point.

#include <strings.h>

#include <cstdio>
#include <string>

#include "elements/tracks/track/track.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/runtime/logfile.h"
#include "foundation/text/stringerr.h"
#include "model/config/config.h"

namespace {

EProyeccion SistemaGuardarAppend() {
  const int s = Config ? int(Config->Sistema_Guardar) : 1;
  return EProyeccion(s == 0 ? 0 : 1);
}

int PasoReduccion(int reduccion) {
  switch (reduccion) {
    case 0: return 1;
    case 50: return 2;
    case 80: return 5;
    case 90: return 10;
    case 95: return 20;
    default: return 5;
  }
}

// The slot holds the summary line whole: "z  " before it, 256 characters
// without a line end, then CR LF.
bool SlotResumenIntacto(TFicheroQOR& f, int64_t pos, int ancho) {
  char clave[3];
  if (pos < 3 || !f.LeeBytesPos(pos - 3, clave, 3) || clave[0] != 'z') return false;
  std::string linea(size_t(ancho) + 2, '\0');
  if (!f.LeeBytesPos(pos, linea.data(), ancho + 2)) return false;
  if (linea[ancho] != '\r' || linea[ancho + 1] != '\n') return false;
  return linea.find_first_of("\r\n") == size_t(ancho);
}

}  // namespace

bool TTrack::GravateAppendReduciendo(TStringErr& err, int keep, bool skipLast) {
  if (SaveProhibido()) return false;
  const char* ext = nom.extension();
  if (strcasecmp(ext, "trk") != 0) {
    if (strcasecmp(ext, "igc") == 0 || strcasecmp(ext, "gpx") == 0) {
      DString msg;
      msg << "Appending to " << (strcasecmp(ext, "igc") == 0 ? "IGC" : "GPX") << " files is not available";
      err = msg;
      return false;
    }
    if (reduction_count > 0) {
      DString msg;
      msg << "Error name in GravateAppendReduciendo " << nom;
      err = msg;
      return false;
    }
    // Formats without appending are saved whole, and then never thinned:
    // the next whole save would lose what memory dropped.
    return GravateI(err, nullptr);
  }

  int n = NumPuntos() - (skipLast ? 1 : 0);
  if (n < 1) return true;

  bool ok = true;
  bool anyadido = false;
  int escritos = 0;
  if (append_saved_until.Es_NULL()) {
    // The first save writes a whole file, safely, whatever was there.
    TFicheroQOR f;
    if (!Abre_Fichero(f, nom, FQ_SAFE_SAVE | FQ_TEXT | FQ_WRITE, &err, nullptr)) return false;
    if (!Guarda_TRK(f, nullptr, err)) return false;
    extra_fields.n_campos_trk = extra_fields.Numero();
    n = NumPuntos();
    escritos = n;
  } else {
    TFicheroQOR f;
    if (!Abre_Fichero(f, nom, FQ_TEXT | FQ_APPEND, &err, nullptr)) return false;
    f.sepToken = 0;
    if (extra_fields.Numero() != extra_fields.n_campos_trk) extra_fields.GuardaCabecera_TRK(f);
    const EProyeccion sistema = SistemaGuardarAppend();
    const TStringNomFitx base = f.NomOriginal();
    DString text;
    // The position search answers -1 for a track of one point: points at or
    // before the last saved time are in the file already.
    int desde = Posicion_TiempoI(append_saved_until, true) + 1;
    while (desde < n && Punto(desde).TempsValid() && Punto(desde).tiempo <= append_saved_until) ++desde;
    for (int i = desde; i < n && ok; ++i) {
      Punto(i).Crea_Str_TRK(text, sistema, false, base, 1);
      text << "\r\n";
      ok = f.GuardaBytes(text.c_str(), text.strlen());
      if (ok) ++escritos;
    }
    if (!ok) {
      DString msg;
      msg << "Error writing " << nom;
      err = msg;
    }
    if (!f.CierraEx(true, &err)) ok = false;
    anyadido = true;
  }
  if (!ok) return false;

  if (summary.inicio.Es_NULL()) summary.inicio = Punto(0).tiempo;
  append_saved_until = Punto(n - 1).tiempo;
  // The summary after the new points, so it counts them.
  if (anyadido && !ActualizaResumen_TRK()) {
    DString msg;
    msg << "The summary of " << nom << " could not be rewritten";
    err = msg;
    ok = false;
  }

  if (n - 1 - reduction_last > keep) reduction_last = n - 1 - keep;
  const int reduccion = Config ? int(Config->Track_Reduction) : 0;
  const int ventana = Config ? int(Config->ViewTrackRecordingPoints) : 500;
  if (escritos > 0 && reduccion != 0 && reduction_last - reduction_first > ventana) ApplyPointsReduction();
  return ok;
}

bool TTrack::ActualizaResumen_TRK() {
  DString text;
  summary.track = this;
  summary.fuente = this;
  summary.GeneraResumen_TRK(text);
  constexpr int kAncho = 256;
  TStringErr propio;
  if (pos_resumen_trk > 0 && text.strlen() == kAncho) {
    TFicheroQOR f;
    if (Abre_Fichero(f, nom, FQ_UPDATE | FQ_TEXT | FQ_READ, &propio, nullptr)) {
      if (SlotResumenIntacto(f, pos_resumen_trk, kAncho)) {
        const bool escrito = f.Posicionate64(pos_resumen_trk) && f.GuardaBytes(text.c_str(), kAncho);
        const bool cerrado = f.CierraEx(true, &propio);
        if (escrito && cerrado) return true;
        DString msg;
        msg << "Error writing the summary of " << nom;
        propio = msg;
        propio.LogReport();
        return false;
      }
      f.CierraEx(false, nullptr);
    }
    propio.Vacia();
  }
  // No slot to write into: the whole file, unless it holds points that
  // memory no longer has.
  if (reduction_count > 0) {
    DString msg;
    msg << "The summary of " << nom << " has no slot to be rewritten in";
    propio = msg;
    propio.LogReport();
    return false;
  }
  TFicheroQOR f;
  if (!Abre_Fichero(f, nom, FQ_SAFE_SAVE | FQ_TEXT | FQ_WRITE, &propio, nullptr) || !Guarda_TRK(f, nullptr, propio)) {
    propio.LogReport();
    return false;
  }
  extra_fields.n_campos_trk = extra_fields.Numero();
  return true;
}

void TTrack::ApplyPointsReduction() {
  const int paso = PasoReduccion(Config ? int(Config->Track_Reduction) : 80);
  char buf[512];
  std::snprintf(buf, sizeof buf, "Track reduction of %s: %d points", nom.c_str(), NumPuntos());
  LogC(buf);
  int quitados = 0;
  int guardados = 0;
  int faltan = 0;
  const int base = points.Base();
  for (int i = reduction_first + 1; i <= reduction_last; ++i) {
    if (!points.Existe(base + i)) {
      std::snprintf(buf, sizeof buf, "Track reduction: no point %d of %d", i, points.Numero());
      LogC(buf);
      ++faltan;
      continue;
    }
    const TPuntVol& p = points[base + i];
    if (p.GetBaliza()) {
      ++guardados;
      continue;
    }
    // A point that starts a new stretch of line is never removed.
    if (i % paso != 0 && p.Continua()) {
      points.Elimina_sinDesp(base + i);
      ++quitados;
    }
  }
  points.Compacta(true);
  std::snprintf(buf, sizeof buf, "Track reduction of %s: %d points left", nom.c_str(), NumPuntos());
  LogC(buf);
  if (guardados > 0) {
    needs_recalc = true;
    Recalculate(true, true, true, nullptr);
  }
  Post_DatosModificados(this, eDatosModifNinguno);
  reduction_last -= quitados;
  reduction_first = reduction_last;
  reduction_count += quitados;
  if (faltan > 0) {
    std::snprintf(buf, sizeof buf, "ERROR REDUCCION TRACKS: Faltan %d puntos en el track %s.", faltan, nom.c_str());
    LogC(buf);
  }
}
