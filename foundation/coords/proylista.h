#pragma once
// The projection catalogue (one formula object per projection the program
// offers; coordinates in a projected system and handles copy from it) and
// the projection stock (shared formula objects whose positions serve as
// 16-bit projection handles).

#include <cstdint>
#include <mutex>

#include "foundation/coords/proyvirtual.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"

class TStringErr;
class TStringNomFitx;

// The parameter set of a catalogue definition file. The formula classes'
// LeeDatosStandard take the fields they need and check `claves` for the
// keys that must have been present.
class TDatosProyeccion {
 public:
  // Bits of `claves`, one per key read.
  static constexpr uint32_t kVersion = 1;
  static constexpr uint32_t kProyeccion = 2;
  static constexpr uint32_t kNombre = 4;
  static constexpr uint32_t kLonOrigen = 8;
  static constexpr uint32_t kLatOrigen = 16;
  static constexpr uint32_t kFactorEscala = 32;
  static constexpr uint32_t kFalsoNorte = 64;
  static constexpr uint32_t kFalsoEste = 128;
  static constexpr uint32_t kLat1 = 256;
  static constexpr uint32_t kLat2 = 512;

  DString nombre;             // "NAME"
  DString proyeccion;         // "PROJECTION": the base projection's name
  double Lon_Origen = 0;      // degrees
  double Lat_Origen = 0;
  double Falso_Norte = 0;
  double Falso_Este = 0;
  double Factor_Escala = 1.0;
  double Lat1 = 0;            // standard parallels, degrees
  double Lat2 = 0;
  uint32_t claves = 0;
  DString otrosNombres;       // "OTHER_NAMES"
  DString puntosVerif;        // "VERIF_POINT"
  int datumPreferido = -1;    // "PREFERED_DATUM"
  int unidad = 10;            // "UNIT": TEnumUnidades, metres

  bool Tiene(uint32_t bits) const { return (claves & bits) == bits; }

  // Largest definition file read; real ones hold a dozen short lines.
  static constexpr int kTamanyoMaximo = 64 * 1024;

  // Reads a parameter definition file (a zip member "container!/member"
  // too). False with the opener's message, "TDatosProyeccion Err 1" for a
  // file that is too large or unreadable, or those of Lee_Texto. Keys read
  // before a failure stay.
  bool Lee(const TStringNomFitx& fichero, TStringErr& error);
  // "KEY=value" lines. Keys are upper-cased but not trimmed, values taken
  // as written. "TDatosProyeccion Err 2" for a line of 2 characters or
  // fewer or without "=", "Err 3" for a VERSION other than 1, "Err 4" for
  // an unknown key; a number that cannot be read fails as its line's key
  // would ("Err 5").
  bool Lee_Texto(const DString& texto, TStringErr& error);
};

class TListaProyecciones {
 public:
  // Codes of the projections read from definition files start here.
  static constexpr int kPrimerCodigoFichero = 100;

  TListaProyecciones();
  virtual ~TListaProyecciones();
  TListaProyecciones(const TListaProyecciones&) = delete;
  TListaProyecciones& operator=(const TListaProyecciones&) = delete;

  // The built-in projections, then those of the definition files in
  // "projections.zip" beside the program (else its "projections" folder),
  // sorted by identifier from position 6 on. False, with the message in
  // error, when two entries share an identifier; the catalogue stays as
  // built. Missing archives and unreadable files are only logged (58001 to
  // 58003).
  bool Init(DString& error);
  // Empties the catalogue (shut-down), so that Init may fill it again.
  void Vacia();
  // Loads "VornaTMProy_*.dat", then "VornaProy_*.dat" from `lugar`, an
  // archive or a folder in the program folder (or an absolute path). Codes
  // from 100, given only to files that were read. True when any file
  // matched, read or not.
  bool Lee_Dir_Projections(const char* lugar);

  int Numero() const;
  // Entry i's display name; "" outside the list.
  const char* NomProyeccion(int i) const;
  bool Proyeccion_Con_Sistema_Publico(int i) const;
  bool Proyeccion_Publica(int i, bool lista) const;
  // Appends p; the catalogue owns it. Returns its position.
  int Anyade(TProyeccionVirtual* p);
  // Entry i, null outside the list.
  TProyeccionVirtual* Get(int i) const;
  EProyeccion GetEProyeccion(int i) const;
  // First entry with that code; null (or -1) when none.
  TProyeccionVirtual* Proyeccion_Tipo(EProyeccion codigo) const;
  int PosVec_EProyeccion(EProyeccion codigo) const;
  // First entry, in catalogue order, whose identifier or display name
  // equals the name ignoring case, or one of whose ";"-separated other
  // names does. Null when none.
  TProyeccionVirtual* Proyeccion_Nombre(const DString& nombre) const;
  // The entry of the display system (setting "Sistema").
  TProyeccionVirtual* Proyeccion_Config() const;

 protected:
  VectorP<TProyeccionVirtual> lista;
};

// Byte-wise order of the identifiers, for the catalogue's sorts.
int FuncComparaProysNom(const TProyeccionVirtual* a, const TProyeccionVirtual* b, void* contexto);

// The process-wide catalogue; filled at start-up, read-only afterwards.
TListaProyecciones& Lista_Proyecciones();

class TGestorProyecciones {
 public:
  // Geographic in degrees at 0, in metres at 1, the spherical Mercator at 2.
  TGestorProyecciones();
  virtual ~TGestorProyecciones();
  TGestorProyecciones(const TGestorProyecciones&) = delete;
  TGestorProyecciones& operator=(const TGestorProyecciones&) = delete;

  // Appends p (the stock owns it) and returns its position.
  int Anyade(TProyeccionVirtual* p);
  // 0 for null; else the first position from 1 on whose object equals p,
  // or a copy of p appended. Safe from any thread.
  unsigned short Busca_o_Crea(const TProyeccionVirtual* p);
  // The object at a handle; null for a position not in use.
  TProyeccionVirtual* Get(unsigned short handle) const;
  int Numero() const;

 private:
  mutable std::recursive_mutex lock;
  VectorP<TProyeccionVirtual> lista;
};

// The process-wide stock; entries live until the program ends.
TGestorProyecciones& Gestor_Proyecciones();
