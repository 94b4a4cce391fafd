#pragma once
// TConfiguracion: a settings store. It binds typed settings (varconfig.h)
// to one place of storage, keeps the list of its settings, finds them by
// section and key, hands values out and takes them as text, resets them to
// their defaults, and may carry a current-profile store for the values of
// profile settings.
//
// Kinds of storage: 0 the program's own ini file (TIniManager; a name
// without folder lies in the data folder), 1 the registry key
// "SOFTWARE\Vornalis\<section>" under HKEY_LOCAL_MACHINE (registro.h),
// any other value a Windows ini file (registro.h). A kind-0 store before
// Init reads and writes its file as a Windows ini file.
//
// The store has no lock and reports nothing: a failed read is "not found",
// write failures are reported by the ini manager. The store must outlive
// the settings registered with it.

#include <memory>
#include <vector>

#include "foundation/runtime/settings/varconfig.h"
#include "foundation/text/dstring.h"

class TIniManager;

class TConfiguracion {
 public:
  // A text setting that the store creates when asked by name, with a
  // default, for a key no setting has. It owns its texts; the store owns it.
  class TstringConfigD;

  TConfiguracion(const char* fileName, int kind);
  virtual ~TConfiguracion();
  TConfiguracion(const TConfiguracion&) = delete;
  TConfiguracion& operator=(const TConfiguracion&) = delete;

  // Sets every setting back to unread and opens the storage.
  virtual void Init();
  // Writes the own-format file (and the profile store's); false when some
  // write failed (the changes stay pending).
  bool Flush();
  void ReInitElems(bool onlyProfile);

  // The first registered setting with exactly this section and key.
  TvarConfig* BuscaElem(const char* section, const char* key);
  bool SetValorStr(const char* section, const char* key, const char* text, bool write);
  // No setting and def null: false, out untouched. No setting and def given:
  // a TstringConfigD with default def is created and gives its text (false,
  // none created, for a name the store refuses).
  bool GetValorStr(const char* section, const char* key, DString& out, const char* def);
  // GetValorStr read as a number or a switch ("1", "true" or "True"): def
  // when there is no settings object, or the text is empty or refused.
  int GetValorInt(const char* section, const char* key, int def);
  bool GetValorBool(const char* section, const char* key, bool def);
  // SetValorStr that first makes a setting the catalogue lacks, with
  // default def.
  bool PonValorStr(const char* section, const char* key, const char* text, bool write, const char* def = "");
  bool SetValorDefault(const char* section, const char* key);
  bool GetValorDefault(const char* section, const char* key, DString& out);
  // Every setting to its default and the file begun again, from the
  // alternative file when one is named.
  void SetByDefault(DString& alternative);
  // Takes ownership of profile (null: none) and runs its Init.
  void ChangeCurrentProfile(TConfiguracion* profile);
  TConfiguracion* GetCurrentProfile() const { return profile_.get(); }

  bool GetPrivateProfileString2(DString& out, const char* section, const char* key);
  bool WritePrivateProfileString2(const char* section, const char* key, const char* text);

  int Kind() const { return kind_; }
  const DString& FileName() const { return fileName_; }
  bool Inicializado() const { return initialised_; }
  TIniManager* GetIniManager() const { return ini_.get(); }
  int NumElems() const { return static_cast<int>(vars_.size()); }
  // The settings in the order they were registered; null outside the list.
  TvarConfig* Elem(int i) const { return i >= 0 && i < NumElems() ? vars_[static_cast<size_t>(i)] : nullptr; }

 protected:
  bool initialised_ = false;

 private:
  friend class TvarConfig;
  void Registra(TvarConfig* v) { vars_.push_back(v); }
  void Desregistra(TvarConfig* v);

  int kind_;
  DString fileName_;
  std::unique_ptr<TIniManager> ini_;
  std::unique_ptr<TConfiguracion> profile_;
  std::vector<TvarConfig*> vars_;
  std::vector<std::unique_ptr<TstringConfigD>> dynamic_;
};

namespace configuracion_detail {
// Owned copies of the texts of a TstringConfigD, built before its base.
struct TCopias {
  TCopias(const char* s, const char* k, const char* d) : section(s), key(k), def(d) {}
  DString section, key, def;
};
}  // namespace configuracion_detail

class TConfiguracion::TstringConfigD : private configuracion_detail::TCopias, public TstringConfig {
 public:
  TstringConfigD(TConfiguracion& store, const char* section, const char* key, const char* def);
};
