#include "tools/logbook/librovuelos.h"

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

// Version 1 of the logbook's tables. "Info" holds single values by key
// ("Version", "Aviso"); "Vuelos" one row per flight.
constexpr const char* kTablasLibro =
    "CREATE TABLE Info (Clave TEXT PRIMARY KEY NOT NULL, Valor TEXT);"
    "CREATE TABLE Vuelos ("
    " Id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " Fecha TEXT, Despegue TEXT, Aterrizaje TEXT, Duracion INTEGER,"
    " Distancia REAL, AltMax REAL, Piloto TEXT, Aparato TEXT, Lugar TEXT,"
    " Pais TEXT, Comentario TEXT, Fichero TEXT, Track BLOB);"
    "INSERT INTO Info (Clave, Valor) VALUES ('Version', '1');";

bool TablaExiste(sqlite3* db, const char* name) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?", -1, &st, nullptr) !=
      SQLITE_OK)
    return false;
  sqlite3_bind_text(st, 1, name, -1, SQLITE_STATIC);
  const bool hay = sqlite3_step(st) == SQLITE_ROW;
  sqlite3_finalize(st);
  return hay;
}

}  // namespace

TLibro_de_Vuelos::~TLibro_de_Vuelos() { Cierra_(); }

void TLibro_de_Vuelos::Cierra_() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  fichero_ = "";
  aviso_ = "";
}

bool TLibro_de_Vuelos::Abre_Fitx(const TStringNomFitx& file, TStringErr& err) {
  Cierra_();
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK) {
    err = "Error opening the logbook ";
    err << file.c_str() << ": " << (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close(db);
    return false;
  }
  // A file that is no database fails on its first read, not on opening.
  if (!TablaExiste(db, "Vuelos") || !TablaExiste(db, "Info")) {
    err = "The file is not a logbook: ";
    err << file.c_str();
    sqlite3_close(db);
    return false;
  }
  db_ = db;
  fichero_ = file;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT Valor FROM Info WHERE Clave='Aviso'", -1, &st, nullptr) == SQLITE_OK) {
    if (sqlite3_step(st) == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(st, 0);
      aviso_ = t ? reinterpret_cast<const char*>(t) : "";
    }
    sqlite3_finalize(st);
  }
  return true;
}

TLibro_de_Vuelos::FnAbreVuelo TLibro_de_Vuelos::abreVueloHook = nullptr;

bool TLibro_de_Vuelos::Abre_Vuelo(const TStringNomFitx& referencia, TTrack* track, TStringErr& err) {
  if (!abreVueloHook) {
    err = "Opening flights of the logbook is not available";
    return false;
  }
  return abreVueloHook(*this, referencia, track, err);
}

int TLibro_de_Vuelos::Numero_Vuelos() const {
  if (!db_) return -1;
  sqlite3_stmt* st = nullptr;
  int n = -1;
  if (sqlite3_prepare_v2(db_, "SELECT COUNT(*) FROM Vuelos", -1, &st, nullptr) == SQLITE_OK) {
    if (sqlite3_step(st) == SQLITE_ROW) n = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
  }
  return n;
}

bool TLibro_de_Vuelos::Crea_Plantilla(const TStringNomFitx& file, TStringErr& err) {
  sqlite3* db = nullptr;
  // SQLite creates the file only when it is missing, yet an empty existing
  // file would open as a new database: refuse anything already there.
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(file.c_str(), ec))) {
    err = "The file already exists: ";
    err << file.c_str();
    return false;
  }
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  char* msg = nullptr;
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, kTablasLibro, nullptr, nullptr, &msg);
  if (rc != SQLITE_OK) {
    err = "Error creating the logbook template ";
    err << file.c_str() << ": " << (msg ? msg : (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
    sqlite3_free(msg);
    sqlite3_close(db);
    return false;
  }
  sqlite3_close(db);
  return true;
}

TFuenteLibroVuelo FuenteLibroVuelo;

TLibro_de_Vuelos& LibroVuelos() {
  static TLibro_de_Vuelos libro;
  return libro;
}
