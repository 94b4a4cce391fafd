#pragma once
// The program's datums: each an ellipsoid and a geocentric shift towards
// WGS 84. Everything else names a datum by its index in the one list; -1 is
// the working datum (setting "Datum"). Index 0 is WGS 84.

#include <atomic>
#include <memory>
#include <vector>

#include "foundation/maths/datumprovider.h"
#include "foundation/text/dstring.h"

class TDatum {
 public:
  DString Nombre;
  DString Alias;                     // further names, separated by ";"
  std::vector<DString> Lista_Alias;  // the words of Alias (rebuilt by Calcula)
  int32_t Codigo_TOP = -1;
  DString Nombre_Alt;
  double Inv_Aplanamiento = 0;
  double Semieje_Mayor = 0;
  double DX = 0, DY = 0, DZ = 0;  // metres, this datum to WGS 84
  // Derived by Calcula.
  double Semieje_Menor = 0;
  double E2_Prima = 0;
  double Excentricidad = 0;
  double E1 = 0;
  double E2 = 0;
  double A2_B = 0;

  TDatum() = default;
  TDatum(const TDatum& d) { *this = d; }
  // Copies the names, the five stored numbers, Codigo_TOP and Alias, then
  // derives the rest.
  TDatum& operator=(const TDatum& d);

  // Derives the ellipsoid values and the alias words; false, nothing
  // computed, when the flattening is negative.
  bool Calcula();
  TElipsoide Elipsoide() const;
};

class TListaDatums : public TDatumProvider {
 public:
  TListaDatums() = default;
  TListaDatums(const TListaDatums&) = delete;
  TListaDatums& operator=(const TListaDatums&) = delete;
  // Unregisters itself when it is the provider in use.
  ~TListaDatums() override;

  // Makes this list the datum provider of the UTM formulas, taking over the
  // working datum set so far.
  void Registra();

  int Numero() const { return static_cast<int>(datums.size()); }
  int Base() const { return 0; }
  int NumOriginales() const { return numOriginales; }
  // -1 is the working datum. The index must name a datum (Existe).
  const TDatum& operator[](int index) const;
  TDatum& operator[](int index);
  const TDatum& Actual() const { return (*this)[-1]; }

  // Appends a datum (its derived values computed); false, not appended,
  // when its flattening is negative. Datums read from the program's own
  // file are counted by NumOriginales.
  bool Anade(const TDatum& d, bool original);
  // Appends a copy of datum 0 under the name; its index, or -1 when the
  // list is empty.
  int Crea_Nuevo(const char* nombre);
  // Deletes a datum and closes the gap; index 0 is never deleted.
  void Elimina(int index);
  // The five stored numbers each differ by less than 1e-5.
  bool AreDatumsIdentical(int i, int j) const;

  // TDatumProvider
  bool Existe(int index) const override;
  bool Elipsoide(int index, TElipsoide& out) const override;
  int Datum_Configurado() const override { return configurado; }
  void Set_Datum_Configurado(int index) override { configurado = index; }
  bool Transforma_Grados(TPuntoGrados& p, int from, int to, TStringErr& err) const override;
  // Each entry's name, then its other names, ignoring case.
  int Obten_Datum_Str(const char* nombre) const override;
  const char* Nombre_Datum(int index) const override;

 private:
  std::vector<std::unique_ptr<TDatum>> datums;
  int numOriginales = 0;
  mutable std::atomic<int> configurado{0};
};

// Moves p (degrees) from datum `from` to datum `to` of the registered list
// (-1: the working datum, reset to 0 first when it names no datum) by the
// abridged Molodensky formulas; heights are not changed. Equal datums and
// latitudes beyond 89.9999 leave p unchanged. False with a text in err when
// an index names no datum or the source ellipsoid is corrupt.
bool Transforma_Grados_Datum(TPuntoGrados& p, int from, int to, TStringErr& err);
