#pragma once
// The choices of a map-scale selector: the property editor's zoom list and
// the allowed values of an element's scale field. It lives with the element
// tree, the lowest library that offers such lists.

#include "foundation/text/vectors.h"

class IDCcoord;
class TValCampo;

// Empties list and fills it with new values in metres per pixel, each with
// its caption: "none" (0), the present setting `scale` when above 1e-8, the
// view's own scale when a view is given, then 23 fixed scales. chosen
// receives the position of the setting's entry (0 without one). The texts
// tell whether a choice is closer or farther than the view; invert swaps
// the two words.
void Crea_Lista_Escalas_Norm(IDCcoord* view, VectorP<TValCampo>& list, int& chosen, double scale, bool invert);
