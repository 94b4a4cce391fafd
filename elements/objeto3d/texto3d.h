#pragma once
// Text helpers of the model readers: word splitting with quotes, points
// as bracketed formulas and plain numbers.

#include <string>
#include <vector>

#include "foundation/maths/vectors.h"

namespace obj3d {

// Splits at sep: quotes protect a separator, adjacent separators give an
// empty word, a final one adds none. With max > 0 the surplus, with its
// separator, joins the last word.
std::vector<std::string> Separa(const std::string& text, char sep, int max);
// "[x,y,z]" and sums and differences of such; false (p untouched) when the
// text is not of that form.
bool LeeVector(const std::string& text, vector3D& p);
// Leading number as the C library reads one; 0 when there is none.
double Atof(const std::string& text);
// Leading integer, decimal or hexadecimal after "0x"; 0 when there is none.
long long Atoi(const std::string& text);
std::string Mayusculas(std::string s);

}  // namespace obj3d
