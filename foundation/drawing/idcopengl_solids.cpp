#include "foundation/drawing/idcopengl.h"

void IDCOpenGL::Pinta_Placa_Base_Fog(const vector3D&, double, double, float) {}
