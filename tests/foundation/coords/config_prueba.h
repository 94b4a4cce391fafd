#pragma once
#include "foundation/coords/configcoords.h"

// Settings a test can change; registered for the life of the object.
class TConfigPrueba : public TConfigCoordenadas {
 public:
  int modo = 1;
  int precision = 0;
  TConfigPrueba() { Set_Config_Coordenadas(this); }
  ~TConfigPrueba() override { Set_Config_Coordenadas(nullptr); }
  int Modo_Grados_Min_Seg() const override { return modo; }
  int Precision_Display() const override { return precision; }
};
