// Memory metafiles: a recording context keeps the calls made on it.

#include "platform/gdi/gdiobjects.h"

namespace platform::gdi {

HDC CreateMetaFileW(const char16_t* file) { return nullptr; }
HMETAFILE CloseMetaFile(HDC recording) { return nullptr; }
bool PlayMetaFile(HDC dc, HMETAFILE metafile) { return false; }
bool DeleteMetaFile(HMETAFILE metafile) { return false; }

}  // namespace platform::gdi
