#pragma once
// What the copy and search families of TVornaUtils share: one folder
// listing, the volume of a path and the language texts they report with.

#include <cstdint>
#include <vector>

#include "foundation/files/nom_fitx.h"

namespace vornautils {

// Deep enough for any real tree; a folder linked into itself ends here.
constexpr int kMaxProfundidad = 128;

struct TEntradaCarpeta {
  TStringNomFitx path;  // full path, no final separator
  bool carpeta = false;
  int64_t size = 0;     // bytes of a file, 0 for a folder
};

// The entries of folder matching mask (null or empty: all), sorted by name
// as an NTFS listing comes, so results do not hang on the order of the disk.
// Hidden entries, "." and ".." are left out; a missing folder gives none.
std::vector<TEntradaCarpeta> ListaCarpeta(const TStringNomFitx& folder, const char* mask);

// The volume a path lies on, without a final separator: a local path's mount
// point, else the unit before its ':' ("WPD" storages as the device layer
// names them). Empty when there is none.
DString VolumenDe(const TStringNomFitx& path);

// Text n of the language section "Menu", or fallback while it is empty
// (no language file read).
DString TextoMenu(int n, const char* fallback);

// format with its first "%s" replaced by arg1 and the next by arg2 (when
// given); any other '%' is left as it stands: a language text or a caller's
// title is no trusted printf format.
DString Formatea(const DString& format, const char* arg1, const char* arg2 = nullptr);

}  // namespace vornautils
