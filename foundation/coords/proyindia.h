#pragma once
// The nine zones of the Indian grid, on "Everest 1956", with their
// two-letter grid squares. They keep the five constants, readers and grid
// band of the transverse Mercator family, but the zones are Lambert
// conformal conic systems with one standard parallel (the latitude of
// origin) and a scale factor, and are computed as such: transverse
// Mercator arithmetic on these constants lands kilometres away from the
// surveyed grid.

#include "foundation/coords/proytm.h"

class TProyeccion_IGRS_Base : public TProyeccionTransversalMercator {
 public:
  // The zones are fixed: nothing is written, read or offered for editing.
  void Guarda_IMP(DString& texto) const override;
  bool Lee_IMP(VectorS<DString>& items) override;
  bool Lee_OZI(VectorS<DString>& items) override;
  void GetParams(TParamsProy& lista, bool editable) override;
  // On the ellipsoid of the datum given. False for the south pole, for a
  // datum without an ellipsoid, or an origin on the equator or a pole.
  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& out, int datum) override;
  // False as above, and when the latitude does not converge.
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) override;
  bool Proyeccion_Con_Sistema_Publico() const override { return true; }
  bool Proyeccion_Publica(bool) const override { return true; }
  // The grid square letters of 500 km and 100 km squares: "EG" with the
  // rest inside the square, or "--" with the whole values outside the
  // lettered 5000 km square. Never fails.
  bool Proyeccion_a_ProyZona(const vector3D& v, TPuntoProyZona& z) const override;
  // Adds back the squares of the letters found; others add nothing.
  bool ProyZona_a_Proyeccion(const TPuntoProyZona& z, vector3D& v) const override;
  int Usa_Str_Zonas() const override { return 2; }

 protected:
  // The zone classes below set the constants; this one is never used alone.
  TProyeccion_IGRS_Base(int codigo, const char* nombre, double lonOrigen, double latOrigen, double falsoNorte,
                        double falsoEste, double factorEscala);
  // Copies the constants and the identifier into a new zone object.
  TProyeccionVirtual* Copia_En(TProyeccion_IGRS_Base* copia) const;
};

class TProyeccion_IGRS_0 : public TProyeccion_IGRS_Base {
 public:
  TProyeccion_IGRS_0();
  TProyeccionVirtual* Crea_Copia() const override;
};

class TProyeccion_IGRS_IA : public TProyeccion_IGRS_Base {
 public:
  TProyeccion_IGRS_IA();
  TProyeccionVirtual* Crea_Copia() const override;
};

class TProyeccion_IGRS_IB : public TProyeccion_IGRS_Base {
 public:
  TProyeccion_IGRS_IB();
  TProyeccionVirtual* Crea_Copia() const override;
};

class TProyeccion_IGRS_IIA : public TProyeccion_IGRS_Base {
 public:
  TProyeccion_IGRS_IIA();
  TProyeccionVirtual* Crea_Copia() const override;
};

class TProyeccion_IGRS_IIB : public TProyeccion_IGRS_Base {
 public:
  TProyeccion_IGRS_IIB();
  TProyeccionVirtual* Crea_Copia() const override;
};

class TProyeccion_IGRS_IIIA : public TProyeccion_IGRS_Base {
 public:
  TProyeccion_IGRS_IIIA();
  TProyeccionVirtual* Crea_Copia() const override;
};

class TProyeccion_IGRS_IIIB : public TProyeccion_IGRS_Base {
 public:
  TProyeccion_IGRS_IIIB();
  TProyeccionVirtual* Crea_Copia() const override;
};

class TProyeccion_IGRS_IVA : public TProyeccion_IGRS_Base {
 public:
  TProyeccion_IGRS_IVA();
  TProyeccionVirtual* Crea_Copia() const override;
};

class TProyeccion_IGRS_IVB : public TProyeccion_IGRS_Base {
 public:
  TProyeccion_IGRS_IVB();
  TProyeccionVirtual* Crea_Copia() const override;
};
