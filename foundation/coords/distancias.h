#pragma once
// Distances (metres) and bearings (radians clockwise from north) between
// positions. Negative distances mean "unknown".

#include "foundation/maths/geopoints.h"

enum EAlgoritmoDistancia : int32_t {
  DISTANCIA_UTM = 0,
  DISTANCIA_POR_DEFECTO = 1,  // as DISTANCIA_ESFERICA
  DISTANCIA_ESFERICA = 2,     // law of cosines, plane below 10 m
  DISTANCIA_ELIPSOIDAL = 3,   // mid-latitude series on WGS 84
  DISTANCIA_PLANA = 4,        // longitude scaled by the first latitude
  DISTANCIA_RAPIDA = 5        // single-precision Manhattan measure
};

// -1 when a position is empty (not looked for with DISTANCIA_UTM).
double Distancia(const TPuntoCoord& a, const TPuntoCoord& b, EAlgoritmoDistancia alg);
double Distancia_Grados(const TPuntoGrados& a, const TPuntoGrados& b, EAlgoritmoDistancia alg);
// Plane distance in a's zone (through degrees beyond two zones); -1 when a
// conversion fails.
double Distancia_UTM(const TPuntoUTM& a, const TPuntoUTM& b);
double DistanciaAlts(const TPuntoCoord& a, const TPuntoCoord& b, EAlgoritmoDistancia alg);
// Slant distance; altitudes below -950 count as 0.
float DistanciaAlts2(const TPuntoCoord& a, const TPuntoCoord& b, double d);
// Integer metres on the raw words; -1 beyond 0x1000000 units in an axis.
int DistanciaRomb(const TPuntoCoord& a, const TPuntoCoord& b);
// Grid offset from a to b in a's zone; false with (0, 0) when it fails.
bool DistanciaXY(const TPuntoCoord& a, const TPuntoCoord& b, vector2D& d);
bool DistanciaXY(const TPuntoUTM& a, const TPuntoUTM& b, vector2D& d);
float Demora_Coords(const TPuntoCoord& a, const TPuntoCoord& b, bool rapido);
// fast: local plane, -1 for coincident points; else the ellipsoidal one.
float Demora_Grados(const TPuntoGrados& a, const TPuntoGrados& b, bool rapido);
// Bearing (north gives 2*pi) and half the series distance, on the working
// datum's ellipsoid; false with -1 in both.
bool Demora_Dist_Grados(const TPuntoGrados& a, const TPuntoGrados& b, double& dist, double& rumbo);
float Demora_Proys(const vector3D& a, const vector3D& b);
// Destination on the sphere (radius 6371000 m), in a plane for vector3D.
void Calcula_Punto_con_Rumbo_y_Dist(const TPuntoGrados& a, TPuntoGrados& out, double rumbo, double dist);
void Calcula_Punto_con_Rumbo_y_Dist(const TPuntoCoord& a, TPuntoCoord& out, double rumbo, double dist);
void Calcula_Punto_con_Rumbo_y_Dist(const vector3D& a, vector3D& out, double rumbo, double dist);
