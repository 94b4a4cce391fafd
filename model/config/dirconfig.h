#pragma once
// Folder settings of gps.ini: one folder (TDirConfig), or a list of folders
// of one kind under one key, stored as one text with ";" between the
// folders (TDirsConfig).
//
// Reading a folder gives a real path: "$(VornalisApp)" becomes the main
// application folder and a leading folder macro of the settings object
// ("$(VornalisMyDocs)" and kin) its folder. Storing a path codes only the
// main application folder back; a caller that wants another macro codes the
// path itself (TConfig::Codifica_MacrosVornalis).
//
// The stored text "." (or an empty one) names a folder not made yet; the
// start-up folder creation replaces it. Main thread only: every read
// rewrites the setting's expanded text.

#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/settings/varconfig.h"
#include "foundation/text/vectors.h"

class TDirConfig : protected TstringConfig {
 public:
  TDirConfig(bool bind, const char* section, const char* key, TConfiguracion& store, const char* defaultText);
  // Free-standing: no store, key or default; one item of a folder list.
  TDirConfig();

  // Stores the path with the main application folder coded; a bound
  // setting writes it when it changed.
  TDirConfig& operator=(const char* path);
  // Copies the stored text only: this keeps its own section, key and store.
  TDirConfig& operator=(const TDirConfig& other);

  // The stored text as written: macros and the coded folder kept.
  DString GetEncodedValue() const;
  // The expanded path; valid until the next read of this setting.
  const char* c_str() override;
  operator const char*() { return c_str(); }

  using TstringConfig::GetClau;
  using TstringConfig::GetPrivateProfileStringW;
  using TstringConfig::GetSeccion;
  using TstringConfig::isDefault;
  using TstringConfig::ReInit;
  using TstringConfig::ResetValor;
  using TstringConfig::Trim;

 private:
  TStringNomFitx expandido_;
  // Set while a macro of this setting is being expanded: a macro whose
  // folder comes back to this very setting gets the stored text instead of
  // expanding forever.
  bool expandiendo_ = false;
};

class TDirsConfig : public TstringConfig {
 public:
  TDirsConfig(TConfiguracion& store, const char* key, const char* defaultText);
  using TstringConfig::operator=;

  // Rebuilds the items from a list text (empty pieces dropped, a ";"
  // between double quotes kept in its piece) and writes the joined list.
  // The save flag is not consulted: the first read from the store writes
  // the list back in its joined form too.
  void SetValorStr(const char* text, bool save) override;
  // Fills the items from the stored text, blanks trimmed, unless the list
  // has items and force is off. Writes nothing.
  void Init(bool force);
  // Writes the items' stored texts joined by ";".
  void Guarda();
  // The expanded folders joined by ";"; valid until the next call.
  const char* c_str() override;
  // The first item that is the path's folder or holds it (letter case
  // ignored, whole folder names): mainFolder gets the path cut to that
  // folder, in the path's own case, without a final separator. False,
  // mainFolder untouched, when none does. The items are taken as they are.
  bool GetConfigMainFolder(const TStringNomFitx& path, TStringNomFitx& mainFolder);

  // The folders in stored order; free-standing settings owned by the list.
  VectorS<TDirConfig> items{10, 10};

 private:
  DString expandida_;
};
