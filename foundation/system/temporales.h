#pragma once
// TGestorArchivosTemporales: names for temporary files in the data folder's
// "temp" folder, remembered until the caller is done with them (Fin) or the
// program ends (Vacia).
//
// Every name is a file that exists from the moment it is handed out: it is
// made with mkstemp, or inside a folder of its own made with mkdtemp when
// the caller needs the file's own name. A name is never made, deleted and
// handed out again, so nobody else can slip a file in under it.

#include <mutex>
#include <string>
#include <vector>

#include "foundation/files/nom_fitx.h"

class TGestorArchivosTemporales {
 public:
  TGestorArchivosTemporales() = default;
  // Deletes every file still recorded.
  ~TGestorArchivosTemporales();
  TGestorArchivosTemporales(const TGestorArchivosTemporales&) = delete;
  TGestorArchivosTemporales& operator=(const TGestorArchivosTemporales&) = delete;

  // A new empty file "TEMP" + random letters + "." + extension (no
  // extension for null or empty). An extension holding a separator is
  // dropped. Empty when the file cannot be made.
  TStringNomFitx Nuevo(const char* extension);
  // A file with the name and extension of `like`, alone in a new folder of
  // its own; the file is made empty. Empty when it cannot be made.
  TStringNomFitx Nuevo(const TStringNomFitx& like);
  // Deletes a recorded file (and the folder made for it) and forgets it.
  // A name never handed out, or handed out already finished, is ignored.
  void Fin(const TStringNomFitx& path);
  // A recorded file moved to `to`, which is recorded in its place. False,
  // with nothing changed, for a name that is not recorded or a failed move.
  bool Renombra(const TStringNomFitx& from, const TStringNomFitx& to);
  // Deletes every recorded file, the last recorded first.
  void Vacia();
  int Numero() const;
  bool Registrado(const TStringNomFitx& path) const;

  // The program's one instance.
  static TGestorArchivosTemporales& Global();
  static void DeleteGlobals() { Global().Vacia(); }

 private:
  struct Entrada {
    std::string fichero;
    std::string carpeta;  // made for this file alone; removed with it
  };
  static void Borra(const Entrada& e);

  mutable std::mutex lock_;
  std::vector<Entrada> entradas_;
};
