#pragma once
// Helpers shared by the sources of this folder; not part of its interface.

#include <string>
#include <string_view>

#include "foundation/files/nom_fitx.h"

#include "foundation/runtime/report.h"
#include "foundation/text/stringerr.h"

namespace files_detail {

inline void ErrSet(TStringErr* err, const char* text) {
  if (err) *err = text;
}
inline void ErrSet(TStringErr* err, const std::string& text) { ErrSet(err, text.c_str()); }
inline void ErrAppend(TStringErr* err, const char* text) {
  if (err) *err << text;
}
inline void ErrClear(TStringErr* err) {
  if (err) err->Vacia();
}

inline void Informa(int code, const char* text, int flags) { Warning_Vornalis(code, text, flags); }

// Paths accept both separators; names compare ignoring ASCII case, as files
// written on Windows name them in any case.
inline bool IsSep(char c) { return c == '/' || c == '\\'; }
inline char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
inline bool EqNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Fold(a[i]) != Fold(b[i])) return false;
  return true;
}
inline bool StartsNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqNoCase(text.substr(0, prefix.size()), prefix);
}

// Runs TFicheroQOR::OnCloseModifiedFile with the path (a file was written or
// deleted).
void AvisaModificado(const TStringNomFitx& name);

}  // namespace files_detail
