#pragma once
// UTM as a formula object: a transverse Mercator forced into its own zone
// and hemisphere, through the UTM series of maths/utm.h.

#include "foundation/coords/proyvirtual.h"

class TProyeccionUTM : public TProyeccionVirtual {
 public:
  TZona zona;
  bool norte = true;

  // Zone number and hemisphere; letter 'T' (north) or 'D' (south).
  TProyeccionUTM(int zona, bool norte);

  // "30,N,"
  void Guarda_IMP(DString& texto) const override;
  bool Lee_IMP(VectorS<DString>& items) override;
  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& out, int datum) override;
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) override;
  const char* Nombre_Trad() const override;
  DString Descripcion() const override;
  void GetParams(TParamsProy& lista, bool editable) override;
  // A UTM coordinate in the working datum is moved between zones without
  // the detour through degrees.
  bool Coords_a_Proyeccion(const TPuntoCoordE& e, vector3D& out, int datum) override;
  bool Proyeccion_a_Coords(const vector3D& v, TPuntoCoordE& e, int datum) override;
  bool Calculos() override;
  void Set_Zona_UTM(const TZona& z) override;
  void Get_Zona_UTM(TZona& z) override;
  bool Proyeccion_Con_Sistema_Publico() const override { return true; }
  bool Proyeccion_Publica(bool) const override { return true; }
  bool Proyeccion_a_ProyZona(const vector3D& v, TPuntoProyZona& z) const override;
  bool ProyZona_a_Proyeccion(const TPuntoProyZona& z, vector3D& v) const override;
  int Usa_Str_Zonas() const override { return 1; }
  bool Usa_NS_Zona() const override { return true; }
  // Longitudes clamped to 40.1 degrees west and 50.1 east of the central
  // meridian.
  bool Corta_Rect_Rejilla(TRectCoord& rect) const override;
  void SetZonaOptima(const TPuntoCoord& p) override;
  // (500000, 0) north; (500000, 5000000) south.
  void GetFalseNE(vector2D& fe_fn) override;
  bool Get_Puntos_Comprovacion(VectorS<TPuntoGrados>& grados, VectorS<vector3D>& proyectados,
                               int& datum) const override;
  TProyeccionVirtual* Crea_Copia() const override;

  // Zone and hemisphere from free text (" Zone 30 N", "31S"): the digits
  // give the zone, a last letter N the north, anything else the south.
  // False, unchanged, when there is no zone number.
  bool Lee_TXT(const char* texto);
};
