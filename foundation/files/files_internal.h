#pragma once
// Helpers shared by the sources of this folder; not part of its interface.

#include <string>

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

// Runs TFicheroQOR::OnCloseModifiedFile with the path (a file was written or
// deleted).
void AvisaModificado(const TStringNomFitx& name);

}  // namespace files_detail
