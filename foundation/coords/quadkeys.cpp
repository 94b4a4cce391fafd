#include "foundation/coords/quadkeys.h"

bool QuadTreeStr_to_Rect(const char* key, TRectIGd& r, char base) {
  double oeste = -kQuadTreeSemilado, este = kQuadTreeSemilado;
  double norte = kQuadTreeSemilado, sur = -kQuadTreeSemilado;
  bool ok = true;
  for (const char* c = key ? key : ""; *c; ++c) {
    const int d = *c - base;
    if (d < 0 || d > 3) {
      ok = false;
      break;
    }
    // Halves in single precision, as the cells of the stored map headers.
    const double w = static_cast<float>((este - oeste) / 2);
    const double h = static_cast<float>((norte - sur) / 2);
    if (d & 1)
      oeste = este - w;
    else
      este = oeste + w;
    if (d & 2)
      norte = sur + h;
    else
      sur = norte - h;
  }
  r.left = oeste;
  r.right = este;
  r.bottom = norte;  // y maximum
  r.top = sur;       // y minimum
  return ok;
}

bool CoordM_to_QuadTreeStr(int n, const vector2D& p, DString& key) {
  double oeste = -kQuadTreeSemilado, este = kQuadTreeSemilado;
  double norte = kQuadTreeSemilado, sur = -kQuadTreeSemilado;
  key.Vacia();
  for (int i = 0; i < n; ++i) {
    const double cx = (oeste + este) / 2;
    const double cy = (sur + norte) / 2;
    const bool e = p.x > cx && p.x < este;
    const bool nn = p.y > cy && p.y < norte;
    key += static_cast<char>('0' + (e ? 1 : 0) + (nn ? 0 : 2));
    if (e)
      oeste = cx;
    else
      este = cx;
    if (nn)
      sur = cy;
    else
      norte = cy;
  }
  return true;
}
