#pragma once
// What the projection tests share: a datum provider over a fixed list of
// ellipsoids, the two conversions as plain numbers, calibration items and
// a program folder of the test's choosing.

#include <string>
#include <utility>
#include <vector>

#include "foundation/coords/proyvirtual.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/maths/geopoints.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"

// A degree of latitude in metres, near enough for tolerances.
constexpr double kMetrosGrado = 111320.0;

// Datum i is ellipsoid i (semi-major axis, inverse flattening; INFINITY
// makes a sphere). Datums never shift.
class TDatumsElipsoides : public TDatumProvider {
 public:
  int configurado;
  TDatumsElipsoides(std::vector<std::pair<double, double>> ejes, int configurado = 0)
      : configurado(configurado), ejes_(std::move(ejes)) {}
  bool Existe(int i) const override { return i < 0 ? Existe(configurado) : i < static_cast<int>(ejes_.size()); }
  bool Elipsoide(int i, TElipsoide& out) const override {
    if (i < 0) i = configurado;
    if (i < 0 || i >= static_cast<int>(ejes_.size())) return false;
    out = Elipsoide_De(ejes_[i].first, ejes_[i].second);
    return true;
  }
  int Datum_Configurado() const override { return configurado; }
  void Set_Datum_Configurado(int i) override { configurado = i; }
  bool Transforma_Grados(TPuntoGrados&, int, int, TStringErr&) const override { return true; }

 private:
  std::vector<std::pair<double, double>> ejes_;
};

inline bool Directa(TProyeccionVirtual& p, double lon, double lat, double& x, double& y, int datum = -1) {
  vector3D v(0, 0, 0);
  if (!p.Grados_a_Proyeccion(TPuntoGrados(lon, lat), v, datum)) return false;
  x = v.x;
  y = v.y;
  return true;
}

inline bool Inversa(TProyeccionVirtual& p, double x, double y, double& lon, double& lat, int datum = -1) {
  TPuntoGrados g;
  if (!p.Proyeccion_a_Grados(vector3D(x, y, 0), g, datum)) return false;
  lon = g.x;
  lat = g.y;
  return true;
}

// The comma-separated items of a calibration or OziExplorer line.
struct Items : VectorS<DString> {
  explicit Items(const char* text) : VectorS<DString>(8, 8) { DString(text).Separa_En_Palabras(",", *this); }
};

// Points the program folder at a directory for the life of the object.
class ProgramaEn {
 public:
  explicit ProgramaEn(const std::string& dir) : antes_(TStringNomFitx::Ret_Path_Exe().c_str()) {
    TStringNomFitx::Set_this_Path_Exe((dir + "/Vornalis").c_str());
  }
  ~ProgramaEn() { TStringNomFitx::Set_this_Path_Exe((antes_ + "/Vornalis").c_str()); }

 private:
  std::string antes_;
};
