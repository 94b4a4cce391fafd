#pragma once
// Elevation models: the grid element Tdem, the model TRelieve that holds a
// grid (or, later, a triangulation) and the set TRelieves of models the
// document has open. This is the part the document's ground-altitude,
// conversion and cut operations use: heights at a position from a regular
// grid of posts, draping a line, extents and cutting a rectangle out. The
// readers of model files, shading, 3-D lines and TINs come with the terrain
// model itself.

#include <cstdint>
#include <vector>

#include "elements/polylines/polilineacoords.h"
#include "elements/waypoints/elementogpsvecpw.h"
#include "foundation/maths/geopoints.h"
#include "foundation/text/vectors.h"
#include "model/tree/elementogpsfile.h"

class IDCcoord;
class TCjtoCharts;
class TMonitorProc;
class TRectCoord;
class TRectCoordi;
class TStringErr;
class TStringNomFitx;

// A regular grid of height posts in geographic degrees of the working
// datum: post (col, row) stands at (oeste + col * pasoX, sur + row * pasoY),
// row 0 the southern one. A post may hold no value (kSinDato).
class Tdem : public TElementoGPSfile {
 public:
  static constexpr float kSinDato = -32768.0f;

  explicit Tdem(TElementoGPS* parent);
  ~Tdem() override;

  // Makes an nx by ny grid of posts holding no value; false (and empty) for
  // a size below 1 post or a step that is not positive.
  bool Crea(int nx, int ny, double oeste, double sur, double pasoX, double pasoY);
  int Columnas() const { return nx; }
  int Filas() const { return ny; }
  double Oeste() const { return oeste; }
  double Sur() const { return sur; }
  double PasoX() const { return pasoX; }
  double PasoY() const { return pasoY; }
  // Nothing happens outside the grid; kSinDato is read there.
  void SetAltura(int col, int fila, float h);
  float GetAltura(int col, int fila) const;

  // The position lies within the outer posts (borders included).
  bool Cubre(const TPuntoCoord& p) const;
  // Height at p: bilinear between the four posts around it when interpola,
  // the nearest post otherwise; porDefecto outside the grid or where a post
  // used holds no value.
  float Altura_Punto(const TPuntoCoord& p, bool interpola, float porDefecto) const;
  // Widens r by the extent of the posts; false for an empty grid.
  bool Incre_Extremos(TRectCoord& r) override;
  // Copies the posts inside r (borders included) into out. With maxCeldas
  // above 0, every k-th post is taken so that at most that many remain; -1
  // keeps them all. False with a text in err when r misses the grid or the
  // monitor cancels.
  bool Recorta(const TRectCoordi& r, Tdem& out, int maxCeldas, TMonitorProc* mon, TStringErr& err) const;

  bool IsFile() const override { return true; }
  bool Es_Vacio() const override { return alturas.empty(); }
  int64_t MemoriaUsada() override;

 private:
  int nx = 0;
  int ny = 0;
  double oeste = 0, sur = 0, pasoX = 0, pasoY = 0;
  std::vector<float> alturas;  // row by row from the south
};

// One open elevation model. A grid model holds its grid; a model without a
// grid (a triangulation) answers no heights until TINs are built.
class TRelieve : public TElementoGPSfile {
 public:
  explicit TRelieve(TElementoGPS* parent);
  ~TRelieve() override;

  // Takes the grid (owned), replacing any before.
  void SetDem(Tdem* d);
  Tdem* GetDem() const { return dem; }
  bool EsDEM() const { return dem != nullptr; }
  bool Cubre(const TPuntoCoord& p) const { return dem && dem->Cubre(p); }
  float Altura_Punto(const TPuntoCoord& p, bool preciso, float porDefecto) const;
  bool Incre_Extremos(TRectCoord& r) override;
  // The part of the grid inside r into out, subsampled above maxCeldas
  // posts (-1: no limit). False with a text when there is no grid or the
  // cut fails.
  bool Exporta_subDEM(const TRectCoordi& r, Tdem& out, int maxCeldas, TMonitorProc* mon, TStringErr& err) const;
  // The vector lines of a 3-D line model; grids have none.
  void Pinta_Vect(IDCcoord&) {}

  bool IsFile() const override { return true; }
  bool Es_Vacio() const override { return dem == nullptr || dem->Es_Vacio(); }
  int64_t MemoriaUsada() override;

 private:
  Tdem* dem = nullptr;  // owned
};

// The open elevation models, in the order opened. Owns them.
class TRelieves : public TElementoGPSvecPw {
 public:
  // Not owned; set by the document.
  TCjtoCharts* charts = nullptr;

  explicit TRelieves(TElementoGPS* parent);
  ~TRelieves() override;

  int Numero() const override { return hijos.Numero(); }
  TRelieve* operator[](int i) { return Existe(i) ? static_cast<TRelieve*>(&hijos[i]) : nullptr; }
  const TRelieve* operator[](int i) const {
    return Existe(i) ? static_cast<const TRelieve*>(&hijos[i]) : nullptr;
  }
  // Takes r at pos (-1 appends) as owner and parent; returns its index.
  int Anyade(TRelieve& r, int pos);
  TRelieve* Busca_Relieve(const TStringNomFitx& path);
  int64_t Memoria_Total_Usada() { return MemoriaUsada(); }

  // Index of the first model covering p, -1 for none. Invisible models
  // count only with todos.
  int Localiza_Relieve_Punto(const TPuntoCoord& p, bool todos) const;
  // Ground height at p: the only model, or the first covering p; porDefecto
  // when none does. preciso asks for interpolation between posts (the bulk
  // operations); without it the nearest post answers.
  float Altura__Punto(const TPuntoCoord& p, bool preciso, float porDefecto, TMonitorProc* mon) const;
  // Appends to out the line from a to b draped on the first model: a point
  // about every post (or every `paso` metres when above 0), ends included,
  // each carrying the ground height. Nothing without a model.
  void Apoya_Linea(const TPuntoCoord& a, const TPuntoCoord& b, TPolilineaCoords& out, double paso, bool vuelo) const;
  // Widens r by every model's extent; false when none has one.
  bool Incre_Extremos(TRectCoord& r) override;
  // True when models are open and every one is a grid.
  bool Son_Todos_DEMS() const;
  // Grid posts are not moved between datums yet: nothing changes.
  void Cambia_Datums_Todo(int desde, int hasta) override;
  TTipoObjetoGPS Tipo_Obj_Hijo() const override { return togRelieve; }
};
