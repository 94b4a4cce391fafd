#pragma once
// The small packed types a waypoint is built from. Waypoint files and POI
// layers hold very many waypoints, so every member is as small as it can be:
// a 16-bit decimal float, the texts in one buffer, the display in one word.

#include <cstdint>

#include "foundation/text/dstring.h"

// A 16-bit decimal float: bits 12-15 a signed exponent e, bits 0-11 a signed
// mantissa m; the value is m / 10^e. The word 0x3C18 is -1, the value of a
// field that is not set.
class short_float10 {
 public:
  static constexpr uint16_t kMenosUno = 0x3C18;
  uint16_t valor = 0;

  short_float10() = default;
  short_float10(int x) { Set(float(x)); }
  short_float10(float x) { Set(x); }
  short_float10(double x) { Set(float(x)); }
  short_float10& operator=(int x) { Set(float(x)); return *this; }
  short_float10& operator=(float x) { Set(x); return *this; }
  short_float10& operator=(double x) { Set(float(x)); return *this; }

  // Every step in single precision, so the word is the same on every build.
  void Set(float x);
  float AsFloat() const;
  // The same in integers, truncating after every step.
  int AsInt() const;
  int Mantisa() const;
  int Exponente() const;

  bool operator>(float x) const { return AsFloat() > x; }
  bool operator<(float x) const { return AsFloat() < x; }
};

// Up to eight texts in one buffer: a signed count byte n, then n texts each
// with its terminating zero. Trailing empty texts are not stored and a
// buffer with no text is released.
struct TMultipleStrStorage {
  static constexpr int kMax = 8;
  // Null when the buffer is empty or i is not stored.
  static const char* GetSubString(const DString& buffer, int i);
  static void SetSubString(DString& buffer, int i, const char* text);
  static void SetAllSubStrings(DString& buffer, const char* const texts[kMax]);
  // Whole stored length: the texts hold zero bytes, so a text copy stops
  // short.
  static void Asigna(DString& destination, const DString& source);
  // 1 + n + the lengths; 0 without a buffer.
  static int Longitud(const DString& buffer);
};

// The 32-bit display word of a waypoint.
struct TModoPresentacion {
  uint32_t valor = 0;

  enum : uint32_t {
    kNombre = 1u << 0,
    kDescripcion = 1u << 1,
    kIcono = 1u << 2,
    kAltura = 1u << 3,
    kURL = 1u << 4,
    kCirculo = 1u << 5,
    kPuntoNuevo = 1u << 6,
    kTransparente = 1u << 19,
    kIconoNoEncontrado = 1u << 20,
    kFlag21 = 1u << 21,
  };

  static TModoPresentacion Default();
  // True unless name, description, icon and circle are shown, altitude and
  // link are not, and the background mode is 0.
  bool Diferente() const;

  bool Bit(uint32_t m) const { return (valor & m) != 0; }
  void SetBit(uint32_t m, bool on) { valor = on ? (valor | m) : (valor & ~m); }
  int Direccion() const { return int((valor >> 8) & 0xFF); }  // 255: none
  void SetDireccion(int d) { valor = (valor & ~0xFF00u) | (uint32_t(d & 0xFF) << 8); }
  int PosicionTexto() const { return int((valor >> 16) & 7); }
  void SetPosicionTexto(int p) { valor = (valor & ~(7u << 16)) | (uint32_t(p & 7) << 16); }
  int ModoFondo() const { return int((valor >> 22) & 3); }
  void SetModoFondo(int m) { valor = (valor & ~(3u << 22)) | (uint32_t(m & 3) << 22); }
  int LimiteVelocidad() const { return int((valor >> 24) & 15); }
  void SetLimiteVelocidad(int v) { valor = (valor & ~(15u << 24)) | (uint32_t(v & 15) << 24); }
};

// Label position of a waypoint's text.
enum EPosicionTextoBaliza : int { ePosTextoConfig = 0, ePosTextoArriba, ePosTextoAbajo, ePosTextoIzquierda,
                                  ePosTextoDerecha, ePosTextoCentrado };
