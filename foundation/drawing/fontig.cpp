#include "foundation/drawing/fontig.h"

#include <cstring>

TFontIG::TFontIG() { std::memset(&lf, 0, sizeof lf); }

TFontIG::~TFontIG() = default;

void TFontIG::Recreate() { ++generacion_; }
