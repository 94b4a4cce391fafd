#pragma once
// Pi and the degree/radian factors. Every formula takes them from here so
// that one angle converts to the same bits wherever it is converted; stored
// projections and tests compare results exactly.

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kGradARad = kPi / 180.0;
inline constexpr double kRadAGrad = 180.0 / kPi;

static_assert(kGradARad == 0.017453292519943295);
static_assert(kRadAGrad == 57.29577951308232);
