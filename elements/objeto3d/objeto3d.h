#pragma once
// A small 3D model built from primitives (triangles, quads, transform
// pushes) and painted with OpenGL at a position of the 3D view. Models are
// read from the program's own 3DI text; the primitives are drawn once into
// a display list, and every later paint only places and replays it.

#include <memory>
#include <string>
#include <vector>

#include "foundation/bitmaps/colour.h"
#include "foundation/drawing/luznormals.h"
#include "foundation/maths/vectors.h"
#include "foundation/text/dstring.h"

class IDCOpenGL;
class TFicheroQOR;
class TListaIG;
class TMatriz4;
class TMonitorProc;
class TStringErr;
class TStringNomFitx;
class TObjeto3D;

// Thrown by the value readers; the 3DI reader turns it into a message with
// the line number and stops.
class TXErrorObjeto3D {
 public:
  explicit TXErrorObjeto3D(const char* m) : mensaje(m) {}
  const char* mensaje;
};

// The light every primitive of every object shades its faces with: a soft,
// mostly ambient light from low in the east-north-east.
class TLuzNormalsObjs : public TLuzNormals {
 public:
  TLuzNormalsObjs();
};
const TLuzNormals& LuzObjetos3D();

// One primitive of an object. Points, colour, line width and the source line
// are set by the reader; the primitive reads the rest from its 3DI text.
class TElementoObj3D {
 public:
  TElementoObj3D(TObjeto3D* owner, int numPoints);
  virtual ~TElementoObj3D() = default;
  TElementoObj3D(const TElementoObj3D&) = delete;
  TElementoObj3D& operator=(const TElementoObj3D&) = delete;

  virtual void Pinta(IDCOpenGL& dc, bool selected, int vertex) = 0;
  // Reads the text after "=". Throws TXErrorObjeto3D on a fault that ends the
  // read; a message in err drops only this primitive.
  virtual void Lee(DString& params, DString& err) = 0;

  // A point "[x,y,z]" (sums and differences of such, components being
  // formulas); anything else gives (0, 0, 0) without error.
  static void Lee_Punto(vector3D& p, const DString& text);

  TObjeto3D* owner;
  std::vector<vector3D> puntos;
  TColorIG color = TColorIG(0u);
  int ancho_linea = 1;
  int linea_fuente = -1;

 protected:
  // Black closed polyline through the held points, for the edited primitive.
  void Pinta_Contorno(IDCOpenGL& dc);
  void Pinta_Punt_Select(IDCOpenGL& dc, const vector3D& p);
};

// A flat face: three or four corners, one normal, lit on both sides.
class TElementoCara3D : public TElementoObj3D {
 public:
  TElementoCara3D(TObjeto3D* owner, int corners) : TElementoObj3D(owner, corners + 1), esquinas(corners) {}
  void Pinta(IDCOpenGL& dc, bool selected, int vertex) override;
  void Lee(DString& params, DString& err) override;
  // Normal from the first three corners; the last slot closes the outline.
  void Calculate();

  vector3D normal{0, 0, 1};

 protected:
  virtual const char* Mensaje_Error() const = 0;
  int esquinas;
};

class TElementoTriang3D : public TElementoCara3D {
 public:
  explicit TElementoTriang3D(TObjeto3D* owner) : TElementoCara3D(owner, 3) {}

 protected:
  const char* Mensaje_Error() const override { return "More parameter needed in Triangle"; }
};

class TElementoQuad3D : public TElementoCara3D {
 public:
  explicit TElementoQuad3D(TObjeto3D* owner) : TElementoCara3D(owner, 4) {}

 protected:
  const char* Mensaje_Error() const override { return "Error reading Quad"; }
};

// Multiplies the model-view matrix for the primitives that follow, until the
// matching pop.
class TElementoPush : public TElementoObj3D {
 public:
  explicit TElementoPush(TObjeto3D* owner) : TElementoObj3D(owner, 0) {}
  void Pinta(IDCOpenGL& dc, bool selected, int vertex) override;
  // Keeps m and counts one more open push in the owner.
  void SetPushMatrix(const TMatriz4& m);

  float matriz[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

class TElementoPushScale : public TElementoPush {
 public:
  using TElementoPush::TElementoPush;
  void Lee(DString& params, DString& err) override;
};

class TElementoPushTrans : public TElementoPush {
 public:
  using TElementoPush::TElementoPush;
  void Lee(DString& params, DString& err) override;
};

class TElementoPushTurn : public TElementoPush {
 public:
  using TElementoPush::TElementoPush;
  void Lee(DString& params, DString& err) override;
};

class TElementoPop : public TElementoObj3D {
 public:
  explicit TElementoPop(TObjeto3D* owner) : TElementoObj3D(owner, 0) {}
  void Pinta(IDCOpenGL& dc, bool selected, int vertex) override;
  void Lee(DString& params, DString& err) override;
};

// The "#define" macros of a 3DI file, in the order of definition.
class TDefines3Di {
 public:
  // True when the line was a definition (consumed); otherwise the macros are
  // substituted in it. Throws TXErrorObjeto3D when a line grows past 1 MB.
  bool TrataLinea(DString& line);
  void Anyade(const char* name, const char* value);
  void Vacia() { defs.clear(); }
  int Numero() const { return int(defs.size()); }
  // Whole-identifier replacement of every definition, in order; throws as
  // TrataLinea.
  void Sustituye(std::string& text) const;

 private:
  std::vector<std::pair<std::string, std::string>> defs;
};

class TObjeto3D {
 public:
  TObjeto3D();
  ~TObjeto3D();
  TObjeto3D(const TObjeto3D&) = delete;
  TObjeto3D& operator=(const TObjeto3D&) = delete;

  // Reads a model by the file's extension; false with the reason in err.
  bool Lee(const TStringNomFitx& path, TStringErr& err, TMonitorProc* monitor);
  bool Lee_3DI(const TStringNomFitx& path, TStringErr& err, TMonitorProc* monitor);
  // 3DI text from an open stream; echo, when given, gets every line after
  // macro substitution, then CR LF.
  bool Lee_3DI(TFicheroQOR& file, DString* echo, TStringErr& err, TMonitorProc* monitor);

  // Paints at position (view model coordinates): heading, bank and pitch in
  // radians, scale and vertical factor as factors.
  void Pinta(const vector3D& position, IDCOpenGL& dc, float heading, float scale, float bank, float verticalFactor,
             float pitch);
  void Pinta_Elementos(IDCOpenGL& dc);

  bool Es_Vacio() const { return elementos.empty(); }
  int Numero() const { return int(elementos.size()); }
  TElementoObj3D& operator[](int i) { return *elementos[size_t(i)]; }
  // Empties the primitives and forgets the display list.
  void Vacia();

  static void Lee_Color(TColorIG& colour, const DString& text);

  vector3D centro{0, 0, 0};
  double escala = 1.0;
  double rotacion = 0;
  bool x_orientation_view = false;
  bool z_orientation_view = false;
  bool render = true;
  DString nom_fitx;
  int linea_seleccionada = -1;
  int vertex_seleccionado = -1;
  int push_depth = 0;
  TDefines3Di defines;

 private:
  bool Lee_Linea(const std::string& key, const std::string& value, int lineNo, TStringErr& err, bool& errorFlag,
                 TColorIG& colour, int& lineWidth);

  std::vector<std::unique_ptr<TElementoObj3D>> elementos;
  std::unique_ptr<TListaIG> lista;
};
