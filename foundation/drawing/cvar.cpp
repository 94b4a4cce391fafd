#include "foundation/drawing/cvar.h"

#include <cmath>

#include "foundation/drawing/vistaidc.h"
#include "foundation/maths/segments.h"
#include "foundation/runtime/tickcount.h"

namespace {

// The product of a 3x3 matrix with a 2D point as the plan view takes it:
// affine, divided by w only when the matrix carries the projective flag (a
// pushed local frame may bring one).
inline void Afin(const TMatriz3& M, double x, double y, double& X, double& Y) {
  const double* m = M.m;
  X = m[0] * x + m[1] * y + m[2];
  Y = m[3] * x + m[4] * y + m[5];
  if (M.proyectiva) {
    const double W = m[6] * x + m[7] * y + m[8];
    X /= W;
    Y /= W;
  }
}

// (X, Y, W) of M times (x, y, 1), flag or not.
inline void Homografia(const TMatriz3& M, double x, double y, double& X, double& Y, double& W) {
  const double* m = M.m;
  X = m[0] * x + m[1] * y + m[2];
  Y = m[3] * x + m[4] * y + m[5];
  W = m[6] * x + m[7] * y + m[8];
}

// M times (x, y, z, 1).
inline void Producto4(const TMatriz4& M, double x, double y, double z, double& X, double& Y, double& Z,
                      double& W) {
  const double* m = M.m;
  X = m[0] * x + m[1] * y + m[2] * z + m[3];
  Y = m[4] * x + m[5] * y + m[6] * z + m[7];
  Z = m[8] * x + m[9] * y + m[10] * z + m[11];
  W = m[12] * x + m[13] * y + m[14] * z + m[15];
}

// A 2D point through M: the plan view's affine product, always in front;
// otherwise the homography divided by W, in front when W > 0.
inline bool Punto2D(const TMatriz3& M, bool plano, double x, double y, double& X, double& Y) {
  if (plano) {
    Afin(M, x, y, X, Y);
    return true;
  }
  double W;
  Homografia(M, x, y, X, Y, W);
  X /= W;
  Y /= W;
  return W > 0;
}

inline bool Punto2D(const TMatriz3& M, bool plano, double x, double y, vector2D& out) {
  double X, Y;
  const bool delante = Punto2D(M, plano, x, y, X, Y);
  out = vector2D(X, Y);
  return delante;
}

inline bool Pixel2D(const TInterfaceGraficoCVAR& t, double x, double y, TPointIG& out) {
  double X, Y;
  const bool delante = Punto2D(t.matriz2D, t.modo_3D == 0, x, y, X, Y);
  out = TPointIG(RedondeaPixel(X), RedondeaPixel(Y));
  return delante;
}

// Mode 2 truncates its 4x4 pixel where the others round.
inline bool Pixel3D(const TInterfaceGraficoCVAR& t, double x, double y, double z, TPointIG& out) {
  if (t.modo_3D != 2) return Pixel2D(t, x, y, out);
  double X, Y, Z, W;
  Producto4(t.matriz4, x, y, z, X, Y, Z, W);
  out = TPointIG(TruncaPixel(X / W), TruncaPixel(Y / W));
  return W > 0;
}

inline bool OpenGL4x4(const TInterfaceGraficoCVAR& t) { return t.activa_matriz4_opengl && t.puntos3D_por_matriz4; }

// destino becomes M, M times destino (antes) or destino times M.
template <class Matriz>
void Combina(Matriz& destino, const Matriz& M, bool antes, bool combinar) {
  if (!combinar)
    destino = M;
  else if (antes)
    destino = M * destino;
  else
    destino = destino * M;
}

}  // namespace

TInterfaceGraficoCVAR::TInterfaceGraficoCVAR() = default;
TInterfaceGraficoCVAR::~TInterfaceGraficoCVAR() = default;

// ---- world to screen ------------------------------------------------------------------------

bool TInterfaceGraficoCVAR::cvar_matrix(const vector2Df& p, TPointIG& out) const {
  return Pixel2D(*this, p.x, p.y, out);
}

bool TInterfaceGraficoCVAR::cvar_matrix(const vector2Df& p, vector2D& out) const {
  Punto2D(matriz2D, modo_3D == 0, p.x, p.y, out);
  return true;
}

bool TInterfaceGraficoCVAR::cvar_matrix(const vector3Df& p, TPointIG& out) const {
  return Pixel3D(*this, p.x, p.y, p.z, out);
}

bool TInterfaceGraficoCVAR::cvar_matrix(const vector2D& p, TPointIG& out) const {
  return Pixel2D(*this, p.x, p.y, out);
}

bool TInterfaceGraficoCVAR::cvar_matrix(const vector2D& p, vector2D& out) const {
  return Punto2D(matriz2D, modo_3D == 0, p.x, p.y, out);
}

bool TInterfaceGraficoCVAR::cvar_matrix(const vector3D& p, TPointIG& out) const {
  return Pixel3D(*this, p.x, p.y, p.z, out);
}

bool TInterfaceGraficoCVAR::cvar_matrix(const vector3D& p, vector2D& out) const {
  const bool opengl = OpenGL4x4(*this);
  if (opengl || modo_3D == 2) {
    double X, Y, Z, W;
    Producto4(matriz4, p.x, p.y, p.z, X, Y, Z, W);
    // The real view leaves the output as it was where W vanishes.
    if (opengl || std::fabs(W) > 1e-9) out = vector2D(X / W, Y / W);
    return W > 0;
  }
  return Punto2D(matriz2D, modo_3D == 0, p.x, p.y, out);
}

bool TInterfaceGraficoCVAR::cvar_matrix(const vector3D& p, vector3D& out) const {
  double X, Y, Z, W;
  if (OpenGL4x4(*this) || modo_3D == 2) {
    Producto4(matriz4, p.x, p.y, p.z, X, Y, Z, W);
    out = vector3D(X / W, Y / W, Z / W);
    return W > 0;
  }
  if (modo_3D == 0) {
    out = matriz2D * p;
    return true;
  }
  Homografia(matriz2D, p.x, p.y, X, Y, W);
  out = vector3D(X / W, Y / W, 1.0);
  return W > 0;
}

bool TInterfaceGraficoCVAR::cvarw_matrix(const vector3D& p, vector3D& out) const {
  double X, Y, Z, W;
  if (modo_3D == 0) {
    Afin(matriz2D, p.x, p.y, X, Y);
    out = vector3D(X, Y, 1.0);
  } else if (modo_3D == 2 && std::fabs(p.z) >= 1.0) {
    Producto4(matriz4, p.x, p.y, p.z, X, Y, Z, W);
    out = vector3D(X, Y, W);
  } else {
    Homografia(matriz2D, p.x, p.y, X, Y, W);
    out = vector3D(X, Y, W);
  }
  return true;
}

// ---- fixed-point paths ----------------------------------------------------------------------
// The sums are formed in 64 bits: the 32-bit forms wrap for a translation
// near the limit of the integer copy or for points beyond 4080 units, and
// gave pixels on the far side of the screen there.

bool TInterfaceGraficoCVAR::cvar_matrixInt(const TPointIG& p, TPointIG& out, int limite) const {
  const int32_t* I = matriz2D_int;
  const int64_t x = p.x, y = p.y;
  if (modo_3D == 0) {
    if (matriz2D.proyectiva) {
      double X, Y;
      Punto2D(matriz2D, false, double(x), double(y), X, Y);
      out = TPointIG(RedondeaPixel(X), RedondeaPixel(Y));
      return true;
    }
    if (estado_matriz2D_int == 0) return Pixel2D(*this, double(x), double(y), out);
    const int s = bits_matriz2D_int;
    out = TPointIG(Satura32((I[0] * x + I[1] * y + I[2]) >> s), Satura32((I[3] * x + I[4] * y + I[5]) >> s));
    return true;
  }
  const bool fuera = p.x <= 3 || p.y <= 3 || p.x >= limite || p.y >= limite;
  if (estado_matriz2D_int == 0 || fuera) return Pixel2D(*this, double(x), double(y), out);
  const int64_t X = I[0] * x + I[1] * y + I[2];
  const int64_t Y = I[3] * x + I[4] * y + I[5];
  out = TPointIG(int32_t(X), int32_t(Y));
  const int64_t W = I[6] * x + I[7] * y + I[8];
  if (W == 0) return false;
  // One division a point: 2^30 / W, then a multiply and a shift per axis.
  const int64_t k = (int64_t(1) << 30) / W;
  out = TPointIG(Satura32(int64_t((__int128(k) * X) >> 30)), Satura32(int64_t((__int128(k) * Y) >> 30)));
  return W > 0;
}

bool TInterfaceGraficoCVAR::cvar_matrixInt4(const TPointIG& p, int z, TPointIG& out, int limite) const {
  if (modo_3D != 2 || z == 0) return cvar_matrixInt(p, out, limite);
  const bool fuera = p.x <= 3 || p.y <= 3 || p.x >= limite || p.y >= limite;
  if (!valida_matriz4_int || fuera) {
    double X, Y, Z, W;
    Producto4(matriz4, p.x, p.y, z, X, Y, Z, W);
    out = TPointIG(RedondeaPixel(X / W), RedondeaPixel(Y / W));
    return W > 0;
  }
  const int32_t* J = matriz4_int;
  const int64_t x = p.x, y = p.y, zz = z;
  const int64_t X = J[0] * x + J[1] * y + J[2] * zz + J[3];
  const int64_t Y = J[4] * x + J[5] * y + J[6] * zz + J[7];
  out = TPointIG(int32_t(X), int32_t(Y));
  const int64_t W = J[12] * x + J[13] * y + J[14] * zz + J[15];
  if (W == 0) return false;
  out = TPointIG(Satura32(X / W), Satura32(Y / W));
  return W > 0;
}

void TInterfaceGraficoCVAR::CalculaMatrixInts(bool menos_bits) {
  // Coordinates up to 4080 times an element must stay within 2^30, so that
  // a row's sum (two products and the translation) fits 32 bits.
  static constexpr int min_shifter_2D = 16;
  static constexpr int min_shifter_3D = 17;
  static constexpr float limit4 = 1073741824.0f;
  static constexpr bool ADD_05_2 = true;
  static constexpr double kCoord = 4080.0;
  const double limite = limit4;

  double s[16];
  bool cabe = false;
  bits_matriz2D_int = 22;
  const int minimo = (modo_3D == 0 ? min_shifter_2D : min_shifter_3D) - (menos_bits ? 1 : 0);
  do {
    const int k = 1 << bits_matriz2D_int;
    double maximo = 0;
    for (int i = 0; i < 9; i++) {
      s[i] = matriz2D.m[i] * k;
      maximo = std::fmax(maximo, std::fabs(s[i]));
    }
    cabe = !(maximo > limite || std::fabs(kCoord * s[0]) + std::fabs(kCoord * s[1]) > limite ||
             std::fabs(kCoord * s[3]) + std::fabs(kCoord * s[4]) > limite);
    if (!cabe) bits_matriz2D_int--;
  } while (!cabe && bits_matriz2D_int > minimo);
  estado_matriz2D_int = cabe ? 1 : 0;
  if (cabe) {
    for (int i = 0; i < 9; i++) {
      const double v = ADD_05_2 ? (s[i] > 0 ? s[i] + 0.5 : s[i] - 0.5) : s[i];
      matriz2D_int[i] = int32_t(v);
    }
  }
  if (modo_3D != 2) return;

  bits_matriz4_int = 22;
  do {
    const double k = double(1 << bits_matriz4_int);
    double maximo = 0, b[16];
    for (int i = 0; i < 16; i++) {
      s[i] = matriz4.m[i] * k;
      b[i] = std::fabs(kCoord * s[i]);
      maximo = std::fmax(maximo, std::fabs(s[i]));
    }
    cabe = !(maximo > limite || b[0] > limite || b[1] > limite || b[4] > limite || b[5] > limite ||
             b[0] + b[1] > limite || b[4] + b[5] > limite);
    if (!cabe) bits_matriz4_int--;
  } while (!cabe && bits_matriz4_int > 15);
  valida_matriz4_int = cabe;
  if (cabe)
    for (int i = 0; i < 16; i++) matriz4_int[i] = int32_t(s[i] + 0.5);

  valida_profundidad_int = true;
  for (int j = 0; j < 4; j++) profundidad_int[j] = TruncaPixel(matriz4_modelo_vista(2, j) * 256);
}

// ---- screen to world ------------------------------------------------------------------------

bool TInterfaceGraficoCVAR::cvar_inv_matrix(const TPointIG& p, vector2D& out) const {
  double X, Y, Z, W;
  if (activa_matriz4_opengl) {
    if (modo_3D == 0) {
      Producto4(matriz4_inv, p.x, p.y, 0, X, Y, Z, W);
      out = vector2D(X, Y);
      return true;
    }
    return cvar_inv_matrix(vector2D(p.x, p.y), out);
  }
  return Punto2D(matriz2D_inv, modo_3D == 0, p.x, p.y, out);
}

bool TInterfaceGraficoCVAR::cvar_inv_matrix(const TPointIG& p, vector3D& out) const {
  if (modo_3D == 0) {
    double X, Y;
    Afin(matriz2D_inv, p.x, p.y, X, Y);
    out = vector3D(X, Y, 0.0);
    return true;
  }
  const double k = 1.0 / (matriz2D_inv.m[6] * p.x + matriz2D_inv.m[7] * p.y + matriz2D_inv.m[8]);
  out = matriz2D_inv * vector3D(p.x * k, p.y * k, k);
  return true;
}

bool TInterfaceGraficoCVAR::cvar_inv_matrix(const vector2D& p, vector2D& out) const {
  double X, Y, Z, W;
  if (activa_matriz4_opengl) {
    // The pixel's ray, from depth 0 to depth 1, onto the ground.
    Producto4(matriz4_inv, p.x, p.y, 0, X, Y, Z, W);
    const vector3D a(X / W, Y / W, Z / W);
    Producto4(matriz4_inv, p.x, p.y, 1, X, Y, Z, W);
    const vector3D b(X / W, Y / W, Z / W);
    vector3D suelo;
    if (!Interseccion_Plano_Linea(TPlano3D(vector3D(0, 0, 0), vector3D(0, 0, 1)), a, b, suelo)) return false;
    out = vector2D(suelo.x, suelo.y);
    return true;
  }
  Punto2D(matriz2D_inv, modo_3D == 0, p.x, p.y, out);
  return true;
}

bool TInterfaceGraficoCVAR::cvar_inv_matrix(const vector3D& p, vector3D& out) const {
  double X, Y, Z, W;
  if (modo_3D == 0) {
    Producto4(matriz4_inv, p.x, p.y, 0, X, Y, Z, W);
    out.x = X;
    out.y = Y;
    return true;
  }
  Producto4(matriz4_inv, p.x, p.y, p.z, X, Y, Z, W);
  out = vector3D(X / W, Y / W, Z / W);
  return W > 0;
}

// ---- scale ----------------------------------------------------------------------------------

int32_t TInterfaceGraficoCVAR::EscalaPuntY16(int) const { return TruncaPixel(Escala() * 65536.0f); }

int64_t TInterfaceGraficoCVAR::EscalaPuntY16_64(int) const { return int64_t(Escala() * 65536.0f); }

int TInterfaceGraficoCVAR::EscalaPunt3Dii_mpix(int, int, int, int, int&) { return TruncaPixel(1.0 / Escala()); }

// ---- local transforms -----------------------------------------------------------------------

void TInterfaceGraficoCVAR::Empila_Transformacion(const TMatriz3& M, bool antes, bool combinar, float) {
  pila2D.Empila(matriz2D);
  pila2D_inv.Empila(matriz2D_inv);
  Combina(matriz2D, M, antes, combinar);
  matriz2D.Inversa(matriz2D_inv);
}

void TInterfaceGraficoCVAR::Desempila_Transformacion() {
  matriz2D = pila2D.Desempila();
  matriz2D_inv = pila2D_inv.Desempila();
}

void TInterfaceGraficoCVAR::Restaura_Vista(TVistaIDC& vista) {
  matriz2D = vista.matriz2D;
  matriz2D_inv = vista.matriz2D_inv;
}

void TInterfaceGraficoCVAR::Guarda_Vista(TVistaIDC& vista) {
  vista.matriz2D = matriz2D;
  vista.matriz2D_inv = matriz2D_inv;
}

void TInterfaceGraficoCVAR::Empila_Transformacion4_m(const TMatriz3& M, bool antes, bool combinar,
                                                     TMatriz4& destino, TPilaMatrices4& pila) {
  TMatriz4 E;
  E.Lee_SubMatrix3(M, 0, 0);
  pila.Empila(destino);
  Combina(destino, E, antes, combinar);
}

void TInterfaceGraficoCVAR::Empila_Transformacion4(const TMatriz3& M, bool antes, bool combinar) {
  Empila_Transformacion4_m(M, antes, combinar, matriz4, pila4);
  Empila_Transformacion4_m(M, antes, combinar, matriz4_modelo_vista, pila4_modelo_vista);
  matriz4.Inversa(matriz4_inv);
}

void TInterfaceGraficoCVAR::Desempila_Transformacion4() {
  if (pila4.Numero() == 0) return;
  matriz4 = pila4.Desempila();
  matriz4_modelo_vista = pila4_modelo_vista.Desempila();
  matriz4.Inversa(matriz4_inv);
}

void TInterfaceGraficoCVAR::ResetCountsTimers() {
  contador_polilineas = 0;
  tick_contador = GetTickCountAdv();
}
