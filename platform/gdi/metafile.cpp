// Memory metafiles: a recording context keeps the calls made on it.

#include <new>

#include "platform/gdi/gdiobjects.h"

namespace platform::gdi {

HDC CreateMetaFileW(const char16_t* file) {
  if (file) return nullptr;  // only memory metafiles
  auto* dc = new (std::nothrow) DeviceContext;
  if (!dc) return nullptr;
  dc->recording.reset(new (std::nothrow) Metafile);
  if (!dc->recording) {
    delete dc;
    return nullptr;
  }
  return dc;
}

HMETAFILE CloseMetaFile(HDC recording) {
  if (!recording || !recording->recording) return nullptr;
  Metafile* done = recording->recording.release();
  delete recording;
  return done;
}

bool PlayMetaFile(HDC dc, HMETAFILE metafile) {
  if (!dc || !metafile) return false;
  // The metafile's own objects are selected while it plays; the context
  // gets its own back at the end, so none of them stays selected there.
  Pen* pen = dc->pen;
  Brush* brush = dc->brush;
  Font* font = dc->font;
  for (const auto& call : metafile->calls) call(dc);
  SelectObject(dc, pen);
  SelectObject(dc, brush);
  SelectObject(dc, font);
  return true;
}

bool DeleteMetaFile(HMETAFILE metafile) {
  if (!metafile) return false;
  delete metafile;
  return true;
}

}  // namespace platform::gdi
