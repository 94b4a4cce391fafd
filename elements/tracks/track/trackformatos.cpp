#include "elements/tracks/track/trackformatos.h"

#include <cctype>
#include <map>
#include <string>

#include "foundation/text/stringerr.h"

namespace {

std::string ClaveFormato(const char* ext) {
  std::string k = ext ? ext : "";
  for (char& c : k) c = char(std::tolower(static_cast<unsigned char>(c)));
  return k;
}

std::map<std::string, TFormatosTrack::FnLee>& Lectores() {
  static std::map<std::string, TFormatosTrack::FnLee> m;
  return m;
}

std::map<std::string, TFormatosTrack::FnGuarda>& Escritores() {
  static std::map<std::string, TFormatosTrack::FnGuarda> m;
  return m;
}

bool EnLista(const char* const* lista, const std::string& k) {
  for (; *lista; ++lista)
    if (k == *lista) return true;
  return false;
}

const char* const kExtLectura[] = {"trk", "btrk", "plt", "igc", "igz", "gpx", "kml", "kmz", "tcx", "crs",
                                   "cmp", "txt", "hrm", "csv", "aprs", "nmea", "log", nullptr};
const char* const kExtEscritura[] = {"igc", "trk", "btrk", "plt", "gpx", "kml", "kmz", "tcx", "crs", "log",
                                     "nmea", "e00", "shp", "dgn", "dxf", "dwg", "json", "border", "poly", nullptr};

FnAnyadeVueloLibro anyadeVueloLibro = nullptr;

}  // namespace

bool (*TFormatosTrack::esFicheroTrackPlugIn)(const TStringNomFitx&) = nullptr;
TFormatosTrack::FnLee TFormatosTrack::leePlugIn = nullptr;
TFormatosTrack::FnGuarda TFormatosTrack::guardaPlugIn = nullptr;

void TFormatosTrack::RegistraLector(const char* ext, FnLee fn) {
  if (fn)
    Lectores()[ClaveFormato(ext)] = fn;
  else
    Lectores().erase(ClaveFormato(ext));
}

void TFormatosTrack::RegistraEscritor(const char* ext, FnGuarda fn) {
  if (fn)
    Escritores()[ClaveFormato(ext)] = fn;
  else
    Escritores().erase(ClaveFormato(ext));
}

TFormatosTrack::FnLee TFormatosTrack::Lector(const char* ext) {
  const auto it = Lectores().find(ClaveFormato(ext));
  return it == Lectores().end() ? nullptr : it->second;
}

TFormatosTrack::FnGuarda TFormatosTrack::Escritor(const char* ext) {
  const auto it = Escritores().find(ClaveFormato(ext));
  return it == Escritores().end() ? nullptr : it->second;
}

bool TFormatosTrack::ConocidoLectura(const char* ext) { return EnLista(kExtLectura, ClaveFormato(ext)); }
bool TFormatosTrack::ConocidoEscritura(const char* ext) { return EnLista(kExtEscritura, ClaveFormato(ext)); }

bool TFormatosTrack::NoDisponible(const char* ext, bool escritura, TStringErr& err) {
  std::string k = ClaveFormato(ext);
  for (char& c : k) c = char(std::toupper(static_cast<unsigned char>(c)));
  DString msg;
  if (escritura)
    msg << "Saving tracks as " << k.c_str() << " is not available";
  else
    msg << "Reading " << k.c_str() << " tracks is not available";
  err = msg;
  return false;
}

bool Anyade_Vuelo_al_Libro(TTrack* track, bool a, bool b, TStringErr& err) {
  if (!anyadeVueloLibro) {
    err = "The flight logbook is not available";
    return false;
  }
  return anyadeVueloLibro(track, a, b, err);
}

void Set_Anyade_Vuelo_al_Libro(FnAnyadeVueloLibro fn) { anyadeVueloLibro = fn; }
