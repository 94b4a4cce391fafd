#pragma once
// The option pages computed by code answer their rows through these free
// functions, called by TCampoConfigRaro for their code ids: video 60 to 68,
// graphs 69 to 75, joystick 80 to 91. The first argument is the code id;
// the joystick's also take the option's aux (the joystick configuration).
// A page whose file is not built yet answers through
// campoconfigraro_paginas.cpp: no choices, no value, not editable.

#include "foundation/text/vectors.h"

class TValCampo;

bool Get_Lista_Campo_Raro_Video(int codigo, VectorP<TValCampo>& list);
bool Retorna_Val_Campo_Global0_Raro_Video(int codigo, TValCampo& value);
bool Modifica_Campo_Global_Raro_Video(int codigo, TValCampo& value);
bool Campo_Global_Editable_Raro_Video(int codigo);

bool Get_Lista_Campo_Raro_Graficas(int codigo, VectorP<TValCampo>& list);
bool Retorna_Val_Campo_Global0_Raro_Graficas(int codigo, TValCampo& value);
bool Modifica_Campo_Global_Raro_Graficas(int codigo, TValCampo& value);

bool Get_Lista_Campo_Raro_Joystick(int codigo, VectorP<TValCampo>& list);
bool Retorna_Val_Campo_Global0_Raro_Joystick(int codigo, TValCampo& value, int aux);
bool Modifica_Campo_Global_Raro_Joystick(int codigo, TValCampo& value, int aux);
bool Campo_Global_Editable_Raro_Joystick(int codigo, int aux);
bool EsVisible_Raro_Joystick(int codigo, int aux);
