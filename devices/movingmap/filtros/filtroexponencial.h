#pragma once
// TFiltroExponencialSimple: a one-pole exponential smoother that ignores
// values its validity test rejects. Until it accepts a value its output is
// the null value; the first accepted value becomes the output unchanged.

template <class T, int Ventana = -1>
class TFiltroExponencialSimple {
 public:
  using FValido = bool (*)(const T&);

  // A null valid accepts every value.
  TFiltroExponencialSimple(const T& nullValue, FValido valid, float factor)
      : valido_(valid), factor_(factor), salida_(nullValue) {}

  // False, output unchanged, when x fails the test.
  bool SetValue(const T& x) {
    if (valido_ && !valido_(x)) return false;
    if (!iniciado_) {
      salida_ = x;
      iniciado_ = true;
    } else {
      salida_ = T(factor_ * x + (1.0f - factor_) * salida_);
    }
    return true;
  }
  operator T() const { return salida_; }

 private:
  FValido valido_;
  float factor_;
  T salida_;
  bool iniciado_ = false;
};
