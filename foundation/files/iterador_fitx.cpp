#include "foundation/files/iterador_fitx.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "foundation/files/fichero_qor_local.h"
#include "foundation/files/files_internal.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/files/mtp_devices.h"
#include "foundation/files/zip_archive.h"
#include "foundation/runtime/monitor.h"
#include "foundation/text/vectors.h"

namespace {

// A Windows pattern for fnmatch: '*' and '?' stay wildcards, everything else
// is literal, and "*.*" matches every name.
bool Matches(const std::string& pattern, const char* name) {
  if (pattern.empty() || pattern == "*" || pattern == "*.*") return true;
  std::string p;
  for (char c : pattern) {
    if (c == '[') p += "[[]";
    else p += c;
  }
  return ::fnmatch(p.c_str(), name, FNM_NOESCAPE | FNM_CASEFOLD) == 0;
}

bool EsCarpetaDispositivo(const TStringNomFitx& p) {
  return std::strncmp(p.c_str(), "WPD:", 4) == 0 && TStringNomFitx::EsSeparador(p.c_str()[4]);
}

}  // namespace

TIteradorFitx::TIteradorFitx(const TStringNomFitx& pattern, TMonitorProc*) : pattern_(pattern) {
  pattern_.Arregla_dir_carac();
  // The folder part is found ignoring case, as every local look-up is.
  DString folder = pattern_.npath();
  std::string name = pattern_.nom_fitx_ext();
  if (!folder.IsEmpty() && !EsCarpetaDispositivo(pattern_) && !LocalExiste(folder.c_str())) {
    DString found;
    if (BuscaNombreSinCaso(folder.c_str(), found)) folder = found;
  }
  reference_.Set_Path_y_Fitx(folder.c_str(), name.c_str());
}

TIteradorFitx::~TIteradorFitx() { Cierra(); }

void TIteradorFitx::Cierra() {
  if (dir_) ::closedir(static_cast<DIR*>(dir_));
  dir_ = nullptr;
  delete mtp_;
  mtp_ = nullptr;
}

bool TIteradorFitx::Abre() {
  if (EsCarpetaDispositivo(reference_)) {
    // Every child of the folder; the name part is matched here.
    TStringNomFitx all;
    all.Set_Path_y_Fitx(reference_.npath().c_str(), "*");
    mtp_ = new TmtpDeviceIter;
    TStringErr_i err;
    if (mtp_->Init(all, err)) return true;
    Cierra();
    return false;
  }
  DString folder = reference_.npath();
  dir_ = ::opendir(folder.IsEmpty() ? "." : folder.c_str());
  return dir_ != nullptr;
}

bool TIteradorFitx::Rellena_Fitx_Actual(const char* name) {
  TStringNomFitx cur(reference_);
  cur.Set_nom_fitx_ext(name);
  TStringNomFitx::operator=(cur);
  struct stat st;
  bool ok = ::stat(c_str(), &st) == 0;
  is_folder = ok && S_ISDIR(st.st_mode);
  size = ok && !is_folder ? static_cast<int32_t>(static_cast<uint32_t>(st.st_size & 0xFFFFFFFF)) : 0;
  if (read_dates && ok) date.SetSegs1970(static_cast<double>(st.st_mtim.tv_sec));
  return true;
}

bool TIteradorFitx::Siguiente2() {
  if (!dir_ && !mtp_ && !Abre()) return false;
  const std::string pattern = reference_.nom_fitx_ext();
  if (mtp_) {
    TStringNomFitx entry;
    bool folder = false;
    while (mtp_->GetNext(entry, folder)) {
      if (!Matches(pattern, entry.nom_fitx_ext())) continue;
      TStringNomFitx::operator=(entry);
      is_folder = folder;
      size = 0;
      return true;
    }
    Cierra();
    return false;
  }
  while (dirent* e = ::readdir(static_cast<DIR*>(dir_))) {
    if (Matches(pattern, e->d_name)) return Rellena_Fitx_Actual(e->d_name);
  }
  // Closed and forgotten: a further step starts over.
  Cierra();
  return false;
}

bool TIteradorFitx::Siguiente() {
  for (;;) {
    if (!Siguiente2()) return false;
    if (list_all) return true;
    const char* name = nom_fitx_ext();
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    if (name[0] == '.') continue;  // hidden, as GetFileAttributesM tells it
    return true;
  }
}

bool TIteradorFitx::LeeTodos(VectorP<TStringNomFitxDS>& list, int sort, TStringErr&) {
  while (Siguiente()) {
    auto* e = new TStringNomFitxDS;
    *e = c_str();
    e->size = static_cast<uint32_t>(size);
    e->is_folder = is_folder;
    list.Anyade(e, -1);
  }
  if (sort) list.Reordena(&funcSort, nullptr);
  return true;
}

int TIteradorFitx::funcSort(const TStringNomFitxDS* a, const TStringNomFitxDS* b, void*) {
  return std::strcmp(a->c_str(), b->c_str());
}

namespace {

TStringNomFitx AllOf(const TStringNomFitx& folder) {
  TStringNomFitx p(folder);
  p.Set_Final_Slash();
  p.DString::operator+=("*.*");
  return p;
}

}  // namespace

bool TIteradorFitx::Busca_Archivo_Carpetas(const char* folder, const char* name, TStringNomFitx& found) {
  TIteradorFitx it(AllOf(TStringNomFitx(folder)));
  while (it.Siguiente()) {
    if (it.is_folder) {
      if (Busca_Archivo_Carpetas(it.c_str(), name, found)) return true;
    } else if (std::strcmp(it.nom_fitx_ext(), name ? name : "") == 0) {
      found.Set_Path_y_Fitx(folder, it.nom_fitx_ext());
      return true;
    }
  }
  return false;
}

namespace {
void CollectFiles(const TStringNomFitx& folder, VectorS<TStringNomFitx>& files) {
  TIteradorFitx it(AllOf(folder));
  while (it.Siguiente()) {
    TStringNomFitx sub(folder);
    sub.Set_Final_Slash();
    sub.DString::operator+=(it.nom_fitx_ext());
    if (it.is_folder) {
      sub.Set_Final_Slash();
      CollectFiles(sub, files);
    } else {
      files.Anyade(sub, -1);
    }
  }
}
}  // namespace

bool TIteradorFitx::Busca_Archivos_Carpetas(const TStringNomFitx& folder, VectorS<TStringNomFitx>& files) {
  CollectFiles(folder, files);
  return files.Numero() > 0;
}

bool TIteradorFitx::GetListaZip(const TStringNomFitx& zip, VectorS<DString>& names) {
  return GetListaZipZ(zip, names);
}

bool TIteradorFitx::CopiaArchivosHot(TStringNomFitx& pattern, TStringNomFitx& target_folder, TStringErr& err,
                                     TMonitorProc*, bool only_newer) {
  VectorP<TStringNomFitxDS> list(10, 10, true);
  TIteradorFitx it(pattern);
  it.LeeTodos(list, 0, err);
  bool ok = true;
  for (int i = 0; i < list.Numero(); ++i) {
    const TStringNomFitxDS& e = list[i];
    if (e.is_folder) continue;
    TStringNomFitx target;
    target.Set_Path_y_Fitx(target_folder.c_str(), e.nom_fitx_ext());
    if (only_newer) {
      TTempsUTC a, b;
      bool newer = TFitxUtils::Obten_Fecha(e, a) && (!TFitxUtils::Obten_Fecha(target, b) || a > b);
      if (!newer || TFitxUtils::Check_FileSize(e, target)) continue;
    }
    if (!TFitxUtils::Copy_File(e, target, false, err)) ok = false;
  }
  return ok;
}

void SetStrMonitorStateBorraCarpeta(TMonitorProc* monitor, DString& path) {
  if (!monitor) return;
  DString t;
  t.Dsprintf("Deleting file: %s", path.c_str());
  monitor->text = t;
}

bool TIteradorFitx::Borra_Carpeta(const TStringNomFitx& folder, TStringErr& err, TMonitorProc* monitor,
                                  bool remove_folder) {
  bool clearedCancel = false;
  if (monitor) {
    if (monitor->VersionFuncCancel()) {
      if (monitor->total < 1) {
        monitor->position = 0;
        monitor->total = Num_Files_Carpeta(folder);
      }
      monitor->cancelFn = nullptr;
      monitor->cancelArg = nullptr;
      clearedCancel = true;
    }
    monitor->text.Vacia();
  }
  TIteradorFitx it(AllOf(folder));
  it.list_all = true;
  int deleted = 0;
  DString last;
  while (it.Siguiente()) {
    const char* name = it.nom_fitx_ext();
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    if (it.is_folder) {
      TStringNomFitx sub(it.c_str());
      if (!Borra_Carpeta(sub, err, monitor, true)) return false;
      continue;
    }
    if (!TFitxUtils::Delete_File(it, nullptr)) return false;
    ++deleted;
    last = it.c_str();
  }
  if (monitor) {
    monitor->position = deleted;
    SetStrMonitorStateBorraCarpeta(monitor, last);
    if (monitor->HayStop()) {
      err = "Operation canceled";
      return false;
    }
    if (clearedCancel) {
      monitor->cancelFn = nullptr;
      monitor->cancelArg = nullptr;
    }
  }
  if (remove_folder) return TFitxUtils::Remove_Directory(folder, err);
  return true;
}

int TIteradorFitx::Num_Files_Carpeta(const TStringNomFitx& folder) {
  if (!folder.c_ptr()) return -1;
  int n = 0;
  TIteradorFitx it(AllOf(folder));
  while (it.Siguiente()) {
    if (it.is_folder) n += std::max(0, Num_Files_Carpeta(TStringNomFitx(it.c_str())));
    else ++n;
  }
  return n;
}
