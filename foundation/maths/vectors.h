#pragma once
// Small value vectors in double and single precision, and scalar helpers.
// Angles are radians, counter-clockwise from +x with y up, unless a name says
// degrees. Default-built vectors hold -1 in every component: a placeholder
// the caller fills, never a zero vector.

#include <cstdint>

class vector2Df;
class vector3Df;

class vector2D {
 public:
  double x, y;

  vector2D() : x(-1.0), y(-1.0) {}
  vector2D(double ax, double ay) : x(ax), y(ay) {}
  vector2D& operator=(const vector2Df& f);
  vector2D(const vector2D&) = default;
  vector2D& operator=(const vector2D&) = default;
  // Virtual, so that a position class deleted through a vector2D pointer
  // (owning point lists do so) is destroyed whole.
  virtual ~vector2D() = default;

  // Makes the class polymorphic so that the position classes can derive.
  virtual void ParaSerVirtual() {}

  vector2D operator+(const vector2D& b) const { return {x + b.x, y + b.y}; }
  vector2D operator-(const vector2D& b) const { return {x - b.x, y - b.y}; }
  vector2D operator-() const { return {-x, -y}; }
  vector2D operator*(double s) const { return {x * s, y * s}; }
  vector2D operator/(double s) const { return {x / s, y / s}; }
  double operator*(const vector2D& b) const { return x * b.x + y * b.y; }
  vector2D& operator+=(const vector2D& b) { x += b.x; y += b.y; return *this; }
  vector2D& operator-=(const vector2D& b) { x -= b.x; y -= b.y; return *this; }
  vector2D& operator*=(double s) { x *= s; y *= s; return *this; }
  // 0 gives x, any other index y.
  double& operator[](int i) { return i == 0 ? x : y; }
  double operator[](int i) const { return i == 0 ? x : y; }

  double norma() const;
  double norma2() const { return x * x + y * y; }
  // Scales to length 1; false, unchanged, when shorter than 1e-9.
  bool Normalizate();
  // Turned 90 degrees clockwise: (y, -x).
  vector2D perpendicular() const { return {y, -x}; }
  double Angulo() const;
  void Set_Polar(double r, double a);
  // Length and angle; both 0 when |x| and |y| are below 1e-5.
  void Get_Polar(double& r, double& a) const;
  // Turns counter-clockwise by a; a vector shorter than 1e-7 stays.
  void Girate(double a);
  vector2D& Girate_Desde(const vector2D& c, double a);
  // Both coordinates within +-32000: safe for 16-bit drawing calls.
  bool Escala16bits() const;
};

class vector2Dpolar : public vector2D {
 public:
  vector2Dpolar(double r, double a) { Set_Polar(r, a); }
};

class vector3D {
 public:
  double x, y, z;

  vector3D() : x(-1.0), y(-1.0), z(-1.0) {}
  vector3D(double ax, double ay, double az) : x(ax), y(ay), z(az) {}
  vector3D(const vector2D& p, double az) : x(p.x), y(p.y), z(az) {}
  vector3D(const vector3D&) = default;
  vector3D& operator=(const vector3D&) = default;
  virtual ~vector3D() = default;
  virtual void ParaSerVirtual() {}

  vector3D operator+(const vector3D& b) const { return {x + b.x, y + b.y, z + b.z}; }
  vector3D operator+(const vector3Df& b) const;
  vector3D operator-(const vector3D& b) const { return {x - b.x, y - b.y, z - b.z}; }
  vector3D operator-() const { return {-x, -y, -z}; }
  vector3D operator*(double s) const { return {x * s, y * s, z * s}; }
  vector3D operator/(double s) const { return {x / s, y / s, z / s}; }
  double operator*(const vector3D& b) const { return x * b.x + y * b.y + z * b.z; }
  vector3D& operator+=(const vector3D& b) { x += b.x; y += b.y; z += b.z; return *this; }
  vector3D& operator+=(const vector3Df& b);
  vector3D& operator*=(double s) { x *= s; y *= s; z *= s; return *this; }
  vector3D& operator/=(double s) { x /= s; y /= s; z /= s; return *this; }
  // 0 gives x, 1 y, any other index z.
  double& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  double norma() const;
  double norma2() const { return x * x + y * y + z * z; }
  bool Normalizate();
  // A vector exactly perpendicular to this one, not normalised; (0,0,0) for
  // a null vector.
  vector3D Una_Perpendicular() const;
  // a: azimuth in the x-y plane, e: elevation above it.
  void Set_Polar(double r, double a, double e);
  vector2D vecXY() const { return {x, y}; }
  // x, y, z as three consecutive doubles.
  double* VectorDouble() { return &x; }
  const double* VectorDouble() const { return &x; }
};

class vector4D {
 public:
  double x, y, z, w;

  vector4D() : x(-1.0), y(-1.0), z(-1.0), w(-1.0) {}
  vector4D(double a, double b, double c, double d) : x(a), y(b), z(c), w(d) {}

  vector4D operator+(const vector4D& b) const { return {x + b.x, y + b.y, z + b.z, w + b.w}; }
  vector4D operator-(const vector4D& b) const { return {x - b.x, y - b.y, z - b.z, w - b.w}; }
  vector4D operator*(double s) const { return {x * s, y * s, z * s, w * s}; }
  double operator*(const vector4D& b) const { return x * b.x + y * b.y + z * b.z + w * b.w; }
  double& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  double norma() const;
  bool Normalizate();
};

class vector5D {
 public:
  double v[5];

  vector5D() : v{-1.0, -1.0, -1.0, -1.0, -1.0} {}
  vector5D(double a, double b, double c, double d, double e) : v{a, b, c, d, e} {}
  double operator*(const vector5D& b) const;
  double& operator[](int i) { return v[i]; }
  double operator[](int i) const { return v[i]; }
};

class vector2Df {
 public:
  float x, y;

  vector2Df() : x(-1.0f), y(-1.0f) {}
  vector2Df(float ax, float ay) : x(ax), y(ay) {}
  vector2Df operator-(const vector2Df& b) const { return {x - b.x, y - b.y}; }
  // Each double is rounded to float first; the sum is single precision.
  vector2Df& operator+=(const vector2D& b);
};

class vector3Df {
 public:
  float x, y, z;

  vector3Df() : x(-1.0f), y(-1.0f), z(-1.0f) {}
  vector3Df(float ax, float ay, float az) : x(ax), y(ay), z(az) {}
  vector3Df operator-(const vector3Df& b) const { return {x - b.x, y - b.y, z - b.z}; }
  vector3Df operator*(float s) const { return {x * s, y * s, z * s}; }
  vector3Df& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  // The sum is formed in double, then rounded to float.
  vector3Df& operator+=(const vector3D& b);
  float norma() const;
  vector2D vecXY() const { return {x, y}; }
};

inline vector2D ToVector2Dd(const vector2Df& v) { return {v.x, v.y}; }

double Producto_Escalar(const vector2D& a, const vector2D& b);
double Producto_Escalar(const vector3D& a, const vector3D& b);
// a.x*b.y - a.y*b.x: positive when b lies counter-clockwise of a.
double Producto_Vectorial(const vector2D& a, const vector2D& b);
vector3D Producto_Vectorial(const vector3D& a, const vector3D& b);
double distancia(const vector2D& a, const vector2D& b);
double distancia(const vector3D& a, const vector3D& b);
// Computed in single precision.
double distancia(const vector2Df& a, const vector2Df& b);
double distancia2D(const vector2D& a, const vector2D& b);
// Distance of the (x, y) parts only.
double distancia2D(const vector3D& a, const vector3D& b);
double Distancia2(const vector2D& a, const vector2D& b);
// Direction from a to b in degrees, (-180, 180]; 0 when |dx| + |dy| < 0.001.
double angulo(const vector2D& a, const vector2D& b);

// Into [-pi, pi] with the single-precision constants; pi and -pi stay.
void Normaliza_Angulo_Radianes(float& a);
// Into [0, 2*pi]; 2*pi stays.
void Normaliza_Angulo_Radianes_0_2PI(double& a);

// ---- Scalar helpers ----

// Nearest integral value; a half rounds toward minus infinity (2.5 -> 2,
// -2.5 -> -3).
double RoundIntD(double x);
// RoundIntD as a 32-bit integer (saturated at the int range).
int32_t RoundIntI(double x);
inline int32_t RoundInt(double x) { return RoundIntI(x); }
// |RoundInt(x) - x| < tol, strictly.
bool EsInt(double x, double tol);
inline int32_t Iabs(int32_t n) { return n < 0 ? -n : n; }
// Significant bits of n minus 1 (0 -> -1, 1024 -> 10); 0 for negative n.
int32_t Exp2(int32_t n);
// k when n = 2^k with k >= 1, else 0.
int32_t IsPow2(uint32_t n);
// Truncated square roots of non-negative integers (0 for negative input).
int32_t Isqrt(int32_t n);
int64_t Isqrt64(int64_t n);
// Square roots rounded to the nearest integer.
int32_t IsqrtR(int32_t n);
int64_t IsqrtR64(int64_t n);
// Truncated base-2 logarithm; n must be at least 1 (0 is returned below).
int32_t log2(int32_t n);
int32_t log2(int64_t n);
