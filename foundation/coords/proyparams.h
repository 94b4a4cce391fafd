#pragma once
// The editable parameters of a projection formula object: descriptors that
// point at the object's own members. The list never owns those members, so
// the formula object must outlive any list it fills.

#include <cstdint>

#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"

class TParamProy {
 public:
  // Kinds of descriptor.
  static constexpr int32_t kNinguno = 0;
  static constexpr int32_t kCoord = 1;    // angle in degrees
  static constexpr int32_t kDouble = 2;
  static constexpr int32_t kInt = 3;
  static constexpr int32_t kNS = 4;       // yes/no choice
  static constexpr int32_t kChar = 5;     // small integer in one character
  static constexpr int32_t kSinLimite = -9999;

  int32_t tipo = kNinguno;
  double* valorDouble = nullptr;  // kinds 1 and 2
  int32_t* valorInt = nullptr;    // kind 3
  int32_t minimo = kSinLimite;    // kinds 3 and 5
  int32_t maximo = kSinLimite;
  bool latitud = false;           // kind 1: latitude, else longitude
  DString nombre;
  bool* valorBool = nullptr;      // kind 4
  char* valorChar = nullptr;      // kind 5

  // Compares the described values only; names and bounds do not count.
  // A descriptor without its value is unequal to everything, itself too.
  bool operator==(const TParamProy& o) const;
};

class TParamsProy : public VectorP<TParamProy> {
 public:
  TParamsProy() : VectorP<TParamProy>(5, 5, true) {}

  // Each appends a descriptor of `value` and returns its position.
  int Anyade_Coord(double& value, const char* name, bool latitude);
  int Anyade_Double(double& value, const char* name);
  int Anyade_int(int& value, const char* name, int min, int max);
  int Anyade_NS(bool& value, const char* name);
  int Anyade_char(char& value, const char* name, int min, int max);

 private:
  int Nuevo(TParamProy* p, const char* name);
};
