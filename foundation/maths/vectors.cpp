#include "foundation/maths/vectors.h"

#include "foundation/maths/angles.h"

#include <climits>
#include <cmath>

vector2D& vector2D::operator=(const vector2Df& f) {
  x = f.x;
  y = f.y;
  return *this;
}

double vector2D::norma() const { return std::sqrt(x * x + y * y); }

bool vector2D::Normalizate() {
  double n = norma();
  if (n < 1e-9) return false;
  x /= n;
  y /= n;
  return true;
}

double vector2D::Angulo() const { return std::atan2(y, x); }

void vector2D::Set_Polar(double r, double a) {
  x = r * std::cos(a);
  y = r * std::sin(a);
}

void vector2D::Get_Polar(double& r, double& a) const {
  r = norma();
  if (std::fabs(y) < 1e-5 && std::fabs(x) < 1e-5) {
    r = 0;
    a = 0;
    return;
  }
  a = std::atan2(y, x);
}

void vector2D::Girate(double a) {
  double r = norma();
  if (r < 1e-7) return;
  // Rebuilt from length and angle, so repeated turns keep the length.
  double t = std::atan2(y, x) + a;
  x = r * std::cos(t);
  y = r * std::sin(t);
}

vector2D& vector2D::Girate_Desde(const vector2D& c, double a) {
  vector2D d = *this - c;
  d.Girate(a);
  x = c.x + d.x;
  y = c.y + d.y;
  return *this;
}

bool vector2D::Escala16bits() const { return std::fabs(x) <= 32000 && std::fabs(y) <= 32000; }

vector3D vector3D::operator+(const vector3Df& b) const { return {x + b.x, y + b.y, z + b.z}; }

vector3D& vector3D::operator+=(const vector3Df& b) {
  x += b.x;
  y += b.y;
  z += b.z;
  return *this;
}

double vector3D::norma() const { return std::sqrt(x * x + y * y + z * z); }

bool vector3D::Normalizate() {
  double n = norma();
  if (n < 1e-9) return false;
  x /= n;
  y /= n;
  z /= n;
  return true;
}

vector3D vector3D::Una_Perpendicular() const {
  if (std::fabs(x) > 1e-6) return {y, -x, 0};
  if (std::fabs(y) > 1e-5) return {y, -x, 0};
  if (std::fabs(z) > 1e-5) return {z, 0, -x};
  return {0, 0, 0};
}

void vector3D::Set_Polar(double r, double a, double e) {
  z = r * std::sin(e);
  double h = r * std::cos(e);
  x = h * std::cos(a);
  y = h * std::sin(a);
}

double vector4D::norma() const { return std::sqrt(x * x + y * y + z * z + w * w); }

bool vector4D::Normalizate() {
  double n = norma();
  if (n < 1e-9) return false;
  x /= n;
  y /= n;
  z /= n;
  w /= n;
  return true;
}

double vector5D::operator*(const vector5D& b) const {
  double s = 0;
  for (int i = 0; i < 5; i++) s += v[i] * b.v[i];
  return s;
}

vector2Df& vector2Df::operator+=(const vector2D& b) {
  x += static_cast<float>(b.x);
  y += static_cast<float>(b.y);
  return *this;
}

vector3Df& vector3Df::operator+=(const vector3D& b) {
  x = static_cast<float>(x + b.x);
  y = static_cast<float>(y + b.y);
  z = static_cast<float>(z + b.z);
  return *this;
}

float vector3Df::norma() const { return std::sqrt(x * x + y * y + z * z); }

double Producto_Escalar(const vector2D& a, const vector2D& b) { return a * b; }
double Producto_Escalar(const vector3D& a, const vector3D& b) { return a * b; }
double Producto_Vectorial(const vector2D& a, const vector2D& b) { return a.x * b.y - a.y * b.x; }

vector3D Producto_Vectorial(const vector3D& a, const vector3D& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double distancia(const vector2D& a, const vector2D& b) { return (a - b).norma(); }
double distancia(const vector3D& a, const vector3D& b) { return (a - b).norma(); }

double distancia(const vector2Df& a, const vector2Df& b) {
  vector2Df d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y);
}

double distancia2D(const vector2D& a, const vector2D& b) { return distancia(a, b); }

double distancia2D(const vector3D& a, const vector3D& b) {
  double dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

double Distancia2(const vector2D& a, const vector2D& b) { return (a - b).norma2(); }

double angulo(const vector2D& a, const vector2D& b) {
  vector2D d = b - a;
  if (std::fabs(d.x) + std::fabs(d.y) < 0.001) return 0;
  return std::atan2(d.y, d.x) * 180.0 / kPi;
}

void Normaliza_Angulo_Radianes(float& a) {
  const float pi = 3.1415927f, dos_pi = 6.2831855f;
  while (a > pi) a -= dos_pi;
  while (a < -pi) a += dos_pi;
}

void Normaliza_Angulo_Radianes_0_2PI(double& a) {
  const double dos_pi = 2 * kPi;
  while (a > dos_pi) a -= dos_pi;
  while (a < 0) a += dos_pi;
}

double RoundIntD(double x) {
  double c = std::ceil(x), f = std::floor(x);
  return std::fabs(x - f) > std::fabs(x - c) ? c : f;
}

int32_t RoundIntI(double x) {
  double r = RoundIntD(x);
  // The bias keeps a value stored just below an integer from truncating one
  // unit short.
  r += r > 0 ? 0.001 : -0.001;
  if (!(r < 2147483647.0)) return r != r ? 0 : INT32_MAX;
  if (r <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(r);
}

bool EsInt(double x, double tol) { return std::fabs(RoundInt(x) - x) < tol; }

int32_t Exp2(int32_t n) {
  if (n < 0) return 0;
  int32_t k = 0;
  while (n) {
    n >>= 1;
    k++;
  }
  return k - 1;
}

int32_t IsPow2(uint32_t n) {
  if (n == 0) return 0;
  int32_t k = -1;
  for (uint32_t t = n; t; t >>= 1) k++;
  return (1u << k) == n ? k : 0;
}

int32_t Isqrt(int32_t n) {
  if (n <= 0) return 0;
  int32_t r = (n >> 1) + 1;
  int32_t s = (r + n / r) >> 1;
  while (s < r) {
    r = s;
    s = (r + n / r) >> 1;
  }
  return r;
}

int64_t Isqrt64(int64_t n) {
  if (n <= 0) return 0;
  int64_t r = (n >> 1) + 1;
  int64_t s = (r + n / r) >> 1;
  while (s < r) {
    r = s;
    s = (r + n / r) >> 1;
  }
  return r;
}

int32_t IsqrtR(int32_t n) {
  if (n <= 0) return 0;
  if (n < (1 << 29)) {
    int32_t b = Isqrt(4 * n);
    return (b >> 1) + (b % 2);
  }
  return Isqrt(n);
}

int64_t IsqrtR64(int64_t n) {
  if (n <= 0) return 0;
  if (n < (int64_t(1) << 61)) {
    int64_t b = Isqrt64(4 * n);
    return (b >> 1) + (b % 2);
  }
  return Isqrt64(n);
}

int32_t log2(int32_t n) {
  int32_t k = 0;
  while (n > 1) {
    n >>= 1;
    k++;
  }
  return k;
}

int32_t log2(int64_t n) {
  int32_t k = 0;
  while (n > 1) {
    n >>= 1;
    k++;
  }
  return k;
}
