#include "foundation/runtime/settings/configuracion.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/settings/inimanager.h"
#include "foundation/runtime/settings/registro.h"

namespace {

const char kRegistryBase[] = "SOFTWARE\\Vornalis\\";

bool Iguales(const char* a, const char* b) { return std::strcmp(a ? a : "", b ? b : "") == 0; }

}  // namespace

TConfiguracion::TstringConfigD::TstringConfigD(TConfiguracion& store, const char* section, const char* key,
                                               const char* def)
    : TCopias(section, key, def),
      TstringConfig(true, TCopias::section.c_str(), TCopias::key.c_str(), store, TCopias::def.c_str(), false) {}

TConfiguracion::TConfiguracion(const char* fileName, int kind) : kind_(kind), fileName_(fileName ? fileName : "") {
  vars_.reserve(100);
}

TConfiguracion::~TConfiguracion() {
  profile_.reset();
  ini_.reset();
  dynamic_.clear();
  // Settings that outlive their store must not reach it.
  for (TvarConfig* v : vars_) v->store_ = nullptr;
}

void TConfiguracion::Desregistra(TvarConfig* v) {
  auto it = std::find(vars_.begin(), vars_.end(), v);
  if (it != vars_.end()) vars_.erase(it);
}

void TConfiguracion::Init() {
  for (TvarConfig* v : vars_) v->ReInit();
  if (kind_ == 0) {
    TStringNomFitx path(fileName_);
    if (!path.Path_Absoluto()) path.Set_Path_AppData();
    fileName_ = path;
    ini_.reset();  // writes what is pending
    ini_.reset(new TIniManager());
    ini_->Abre(fileName_.c_str(), nullptr);
  }
  initialised_ = true;
}

bool TConfiguracion::Flush() {
  bool ok = true;
  if (ini_ && !ini_->Flush()) ok = false;
  if (profile_ && !profile_->Flush()) ok = false;
  return ok;
}

void TConfiguracion::ReInitElems(bool onlyProfile) {
  for (TvarConfig* v : vars_)
    if (!onlyProfile || v->EsProfile()) v->ReInit();
}

TvarConfig* TConfiguracion::BuscaElem(const char* section, const char* key) {
  for (TvarConfig* v : vars_)
    if (Iguales(v->GetSeccion(), section) && Iguales(v->GetClau(), key)) return v;
  return nullptr;
}

bool TConfiguracion::SetValorStr(const char* section, const char* key, const char* text, bool write) {
  TvarConfig* v = BuscaElem(section, key);
  if (!v) return false;
  v->SetValorStr(text, write);
  return true;
}

bool TConfiguracion::GetValorStr(const char* section, const char* key, DString& out, const char* def) {
  TvarConfig* v = BuscaElem(section, key);
  if (!v) {
    // A setting made by name must be one the store can write.
    if (!def || !TIniManager::NombreValido(section, false) || !TIniManager::NombreValido(key, true)) return false;
    dynamic_.emplace_back(new TstringConfigD(*this, section, key, def));
    v = dynamic_.back().get();
  }
  v->GetValorStr(out);
  return true;
}

int TConfiguracion::GetValorInt(const char* section, const char* key, int def) {
  DString v;
  if (!GetValorStr(section, key, v, std::to_string(def).c_str()) || v.IsEmpty()) return def;
  return std::atoi(v.c_str());
}

bool TConfiguracion::GetValorBool(const char* section, const char* key, bool def) {
  DString v;
  if (!GetValorStr(section, key, v, def ? "1" : "0")) return def;
  return v == "1" || v == "true" || v == "True";
}

bool TConfiguracion::PonValorStr(const char* section, const char* key, const char* text, bool write,
                                 const char* def) {
  DString previo;
  GetValorStr(section, key, previo, def);
  return SetValorStr(section, key, text, write);
}

bool TConfiguracion::SetValorDefault(const char* section, const char* key) {
  TvarConfig* v = BuscaElem(section, key);
  if (!v) return false;
  v->ResetValor();
  return true;
}

bool TConfiguracion::GetValorDefault(const char* section, const char* key, DString& out) {
  TvarConfig* v = BuscaElem(section, key);
  if (!v) return false;
  v->GetValorDefault(out);
  return true;
}

void TConfiguracion::SetByDefault(DString& alternative) {
  for (TvarConfig* v : vars_) {
    v->ResetValor();
    v->ReInit();
  }
  if (kind_ == 0) {
    ini_.reset();  // the resets reach the old file first
    ini_.reset(new TIniManager());
    ini_->SetByDefault(fileName_.c_str(), alternative.IsEmpty() ? nullptr : alternative.c_str());
  }
  if (profile_) {
    DString none;
    profile_->SetByDefault(none);
  }
}

void TConfiguracion::ChangeCurrentProfile(TConfiguracion* profile) {
  if (profile_) {
    profile_->Flush();
    profile_.reset();
  }
  if (profile) {
    profile_.reset(profile);
    profile_->Init();
  }
  ReInitElems(true);
}

bool TConfiguracion::GetPrivateProfileString2(DString& out, const char* section, const char* key) {
  if (kind_ == 0 && ini_) return ini_->GetPrivateProfileString2(out, section, key);
  if (kind_ == 1) {
    DString regKey(kRegistryBase);
    regKey << (section ? section : "");
    return TRegistroVornalis::LeeTexto(HKEY_LOCAL_MACHINE, regKey.c_str(), key, out) == TRegistroVornalis::kOk;
  }
  return WinIni_Lee(fileName_.c_str(), section, key, out);
}

bool TConfiguracion::WritePrivateProfileString2(const char* section, const char* key, const char* text) {
  if (kind_ == 0 && ini_) return ini_->WritePrivateProfileString2(section, key, text);
  if (kind_ == 1) {
    DString regKey(kRegistryBase);
    regKey << (section ? section : "");
    return TRegistroVornalis::EscribeTexto(HKEY_LOCAL_MACHINE, regKey.c_str(), key, text) == TRegistroVornalis::kOk;
  }
  return WinIni_Escribe(fileName_.c_str(), section, key, text);
}
