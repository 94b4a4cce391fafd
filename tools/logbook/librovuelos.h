#pragma once
// TLibro_de_Vuelos: the flight logbook, one SQLite database file. A new
// logbook is a copy of the empty template "template_logbook.dat" that the
// build writes beside the program (Crea_Plantilla). A logbook may carry a
// notice for whoever opens it (a downloaded club logbook does).

#include "foundation/files/nom_fitx.h"
#include "foundation/text/dstring.h"
#include "foundation/text/stringerr.h"

struct sqlite3;
class TTrack;

class TLibro_de_Vuelos {
 public:
  TLibro_de_Vuelos() = default;
  ~TLibro_de_Vuelos();
  TLibro_de_Vuelos(const TLibro_de_Vuelos&) = delete;
  TLibro_de_Vuelos& operator=(const TLibro_de_Vuelos&) = delete;

  // Opens an existing logbook file (never creates one); false with the
  // reason when it cannot be opened or is no logbook. An open logbook is
  // closed first.
  bool Abre_Fitx(const TStringNomFitx& file, TStringErr& err);
  void Cierra_();
  bool Abierto() const { return db_ != nullptr; }
  const TStringNomFitx& Fichero() const { return fichero_; }
  // The notice stored in the open logbook; empty without one.
  const char* Mensaje_Aviso() const { return aviso_.c_str(); }
  // Flights in the open logbook; -1 when none is open.
  int Numero_Vuelos() const;

  // Opens the flight a logbook reference names into track. The flights'
  // tables are read by the logbook window's code, which installs the hook
  // at start; without it: false, "Opening flights of the logbook is not
  // available".
  bool Abre_Vuelo(const TStringNomFitx& referencia, TTrack* track, TStringErr& err);
  using FnAbreVuelo = bool (*)(TLibro_de_Vuelos& libro, const TStringNomFitx& referencia, TTrack* track,
                               TStringErr& err);
  static FnAbreVuelo abreVueloHook;

  // Writes an empty logbook to `file`, which must not exist yet.
  static bool Crea_Plantilla(const TStringNomFitx& file, TStringErr& err);

 private:
  sqlite3* db_ = nullptr;
  TStringNomFitx fichero_;
  DString aviso_;
};

// Which logbook the logbook window shows: exactly one source after a
// successful opening (a virtual logbook of the loaded flights counts as
// local too), and the internet logbook's name.
struct TFuenteLibroVuelo {
  bool local = false;
  bool internet = false;
  bool virtual_ = false;
  DString nombreInternet;
};
extern TFuenteLibroVuelo FuenteLibroVuelo;
// The program's logbook, the one the logbook window shows.
TLibro_de_Vuelos& LibroVuelos();
