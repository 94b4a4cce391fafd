#include "foundation/drawing/imagenig.h"

TImagenIG::~TImagenIG() { delete rasterizer; }
bool TImagenIG::CreaCompatible(int w, int h, int bpp) { return false; }
bool TImagenIG::CreaCompatible_a_HDC(HDC dc, int w, int h) { return false; }
bool TImagenIG::CreaCompatibleSiCambia(int w, int h, int bpp) { return false; }
bool TImagenIG::CreaBitmap(int w, int h, int bpp) { return false; }

TDibIGrasterizable::~TDibIGrasterizable() { delete rasterizer; }
bool TDibIGrasterizable::Crea(int w, int h) { return false; }
