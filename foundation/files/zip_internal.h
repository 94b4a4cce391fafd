#pragma once
// Helpers shared by the zip sources of this folder; not part of its
// interface. Archives are opened by UTF-8 path through fopen_utf8.

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <string>

namespace zip_detail {

unzFile AbreUnz(const char* path);
zipFile CreaZip(const char* path);

// The current member's name (at most max bytes) and information; false when
// the reader cannot give them.
bool InfoActual(unzFile uf, std::string& name, unz_file_info64& info, int max = 256);

// A folder record: its name ends with a separator. Empty files and names
// without extension are files.
inline bool EsCarpeta(const std::string& name) {
  return !name.empty() && (name.back() == '/' || name.back() == '\\');
}

// A member name with back-slashes turned into slashes.
inline std::string Slashes(const char* s) {
  std::string r(s ? s : "");
  for (char& c : r)
    if (c == '\\') c = '/';
  return r;
}

}  // namespace zip_detail
