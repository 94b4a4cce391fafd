#pragma once
// Choices of the options computed by code: the files of a folder as choices,
// and the current value found among an option's own choices.

#include "foundation/text/vectors.h"

class TStringNomFitx;
class TValCampo;

// One choice per file matching pattern (a path whose name part holds
// wildcards), in the folder iterator's order: number 0, 1, 2 ..., text the
// file name with extension. A missing folder gives none.
void Anyade_Lista_Ficheros(VectorP<TValCampo>& list, const TStringNomFitx& pattern);

// A choice whose text equals the value's byte for byte gives the value its
// number; the last of several such choices decides. Whether any matched.
bool Preselecciona_Por_Texto(const VectorP<TValCampo>& choices, TValCampo& value);
// A choice whose number equals the value's exactly gives the value its
// text; the last of several decides. Whether any matched.
bool Preselecciona_Por_Numero(const VectorP<TValCampo>& choices, TValCampo& value);

// A number as an integer, truncated toward zero; out of range or not a
// number gives the nearest end (0 for not a number) rather than undefined.
int TruncaEntero(double number);
