#include "foundation/drawing/penig.h"

#include "foundation/drawing/idc.h"

TPenIG::TPenIG(const TColorIG& colour, int w, int s, TDibIG* p) : color(colour), width(w), style(s), pattern(p) {}

TPenIG::TPenIG(const TPenIG& o) : color(o.color), width(o.width), style(o.style), pattern(o.pattern) {}

TPenIG& TPenIG::operator=(const TPenIG& o) {
  Create(o.color, o.width, o.style, o.pattern);
  return *this;
}

TPenIG::~TPenIG() { Delete(); }

void TPenIG::Create(const TColorIG& colour, int w, int s, TDibIG* p) {
  Delete();
  color = colour;
  width = w;
  style = s;
  pattern = p;
}

void TPenIG::LoadGDI() {
  if (created || handle) return;
  handle = platform::gdi::CreatePen(style, width, IDC::ToColorRef(color));
  if (handle) IDC::numPens++;
  created = true;
}

void TPenIG::Delete() {
  if (handle) {
    // A pen still selected somewhere is not freed by GDI; the count falls
    // all the same, as this pen no longer answers for it.
    platform::gdi::DeleteObject(handle);
    IDC::numPens--;
    handle = nullptr;
  }
  created = false;
}
