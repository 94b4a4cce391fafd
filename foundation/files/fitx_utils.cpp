#include "foundation/files/fitx_utils.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_local.h"
#include "foundation/files/files_internal.h"
#include "foundation/files/iterador_fitx.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/monitor.h"
#include "foundation/runtime/temps.h"
#include "foundation/runtime/tempsclock.h"
#include "foundation/text/vectors.h"

using files_detail::ErrSet;
using files_detail::Informa;

const char* msgErrorDelFile = "Error deleting file: %s ";

namespace {

const char* g_fmt1 = "from";
const char* g_fmt2 = "to";

// The exact path when it exists, else the one found ignoring case.
std::string Local(const TStringNomFitx& path) {
  if (LocalExiste(path.c_str())) return path.c_str();
  DString found;
  if (BuscaNombreSinCaso(path.c_str(), found)) return found.c_str();
  return path.c_str();
}

std::string Fill(const char* fmt, const char* path) {
  std::string out, f = fmt;
  size_t at = f.find("%s");
  if (at == std::string::npos) return f;
  return f.substr(0, at) + path + f.substr(at + 2);
}

void MacroWarning(const TStringNomFitx& path) {
  if (!std::strstr(path.c_str(), "$(")) return;
  std::string t = std::string("TFitxUtils::Verifica_Existencia_Archivo nombre de fichero contiene macro: ") +
                  path.c_str();
  Informa(86001, t.c_str(), 2);
}

bool retDelete_Files(bool ok, TStringErr& err, const TStringNomFitx& path) {
  if (!ok && err.IsEmpty()) err = Fill(msgErrorDelFile, path.c_str()).c_str();
  return ok;
}

bool retCrea_Carpeta(bool ok, TStringErr& err, const TStringNomFitx& path) {
  if (!ok && err.IsEmpty()) err = Fill("Error creating folder: %s", path.c_str()).c_str();
  return ok;
}

struct AttrInfo {
  int bit;
  char letter;
};

AttrInfo Info(FileAttribute a) {
  switch (a) {
    case faDirectory: return {0x10, 'D'};
    case faArchive: return {0x20, 'A'};
    case faReadOnly: return {0x01, 'R'};
    case faHidden: return {0x02, 'H'};
    case faSystem: return {0x04, 'S'};
    case faEncrypted: return {0x4000, 'E'};
    case faCompressed: return {0x800, 'C'};
    case faNormal: return {0x80, 'N'};
    case faOffline: return {0x1000, 'O'};
    case faTemporary: return {0x100, 'T'};
  }
  return {0x20, ' '};
}

TStringNomFitx WithFinalSlash(const TStringNomFitx& p) {
  TStringNomFitx r(p);
  r.Set_Final_Slash();
  return r;
}

}  // namespace

int GetFileAttributesM(const DString& path_in) {
  TStringNomFitx path(path_in);
  std::string p = Local(path);
  struct stat st;
  if (p.empty() || ::stat(p.c_str(), &st) != 0) return -1;
  int a = 0;
  if (S_ISDIR(st.st_mode)) a |= 0x10;
  else if (S_ISREG(st.st_mode)) a |= 0x20;
  else a |= 0x80;
  if (S_ISREG(st.st_mode) && LocalSoloLectura(p.c_str())) a |= 0x01;
  // Files whose name starts with '.' are this system's hidden files.
  TStringNomFitx name(p.c_str());
  name.Quita_Final_Slash();
  if (name.nom_fitx_ext()[0] == '.') a |= 0x02;
  return a;
}

// ---- Existence ----

bool TFitxUtils::Verifica_Existencia_Archivo_Disk(const TStringNomFitx& path) {
  int a = GetFileAttributesM(path);
  return a != -1 && !(a & 0x10);
}

bool TFitxUtils::Verifica_Existencia_Carpeta_1(const TStringNomFitx& path, bool ofFile) {
  TStringNomFitx p(ofFile ? TStringNomFitx(path.npath()) : path);
  int a = GetFileAttributesM(p);
  return a != -1 && (a & 0x10);
}

bool TFitxUtils::Verifica_Existencia_Archivo(const TStringNomFitx& path) {
  MacroWarning(path);
  if (Verifica_Existencia_Archivo_Disk(path)) return true;
  if (vMultipleFiles && Verifica_Existencia_Archivo_Disk(TStringNomFitx(path.MainFile())))
    return vMultipleFiles->Verifica_Existencia_Archivo_2(path);
  return false;
}

bool TFitxUtils::Verifica_Existencia_Carpeta(const TStringNomFitx& path, bool ofFile) {
  MacroWarning(path);
  return Verifica_Existencia_Carpeta_1(path, ofFile);
}

bool TFitxUtils::Verifica_Existencia(const TStringNomFitx& path) {
  return Verifica_Existencia_Archivo(path) || Verifica_Existencia_Carpeta(path, false);
}

bool TFitxUtils::Verifica_Existencia_Archivo_Sin_Extension(const TStringNomFitx& path) {
  if (*path.extension()) return Verifica_Existencia_Archivo(path);
  TStringNomFitx pattern(path);
  pattern.DString::operator+=(".*");
  TIteradorFitx it(pattern);
  return it.Siguiente();
}

bool TFitxUtils::Pertenece_MultipleFile(const TStringNomFitx& path) {
  return vMultipleFiles && Verifica_Existencia_Archivo_Disk(TStringNomFitx(path.MainFile()));
}

// ---- Attributes ----

bool TFitxUtils::IsFileAttribute(const TStringNomFitx& path, FileAttribute attr) {
  int a = GetFileAttributesM(path);
  return a != -1 && (a & Info(attr).bit);
}

int TFitxUtils::GetFileWinAttribute(FileAttribute attr) { return Info(attr).bit; }

char TFitxUtils::GetAttributeChar(FileAttribute attr) { return Info(attr).letter; }

char TFitxUtils::GetFileAttributeChar(const TStringNomFitx& path, FileAttribute attr) {
  return IsFileAttribute(path, attr) ? GetAttributeChar(attr) : ' ';
}

DString TFitxUtils::GetFileAttributesString(const TStringNomFitx& path) {
  std::string s;
  for (int a = 1; a <= 10; ++a) s += GetFileAttributeChar(path, static_cast<FileAttribute>(a));
  return DString(s.c_str());
}

// ---- Files ----

bool TFitxUtils::Delete_File(const TStringNomFitx& path, TStringErr* err_in) {
  TStringErr_i own;
  TStringErr& err = err_in ? *err_in : own;
  std::string p = Local(path);
  // A read-only file stays, as the read-only mark promises.
  bool ok = !LocalSoloLectura(p.c_str()) && ::unlink(p.c_str()) == 0;
  if (!ok) {
    err = Fill(msgErrorDelFile, path.c_str()).c_str();
  } else {
    files_detail::AvisaModificado(path);
  }
  return retDelete_Files(ok, err, path);
}

bool TFitxUtils::Copy(const TStringNomFitx& src, const TStringNomFitx& dst, TStringErr& err, bool overwrite,
                      TMonitorProc* monitor, bool throughTemp) {
  if (src == dst) {
    err = "CopyFile error, dst=src";
    return false;
  }
  if (monitor) monitor->text = dst.nom_fitx_ext();
  if (!Verifica_Existencia_Carpeta(dst, true)) {
    err << "Destination folder " << dst.c_str() << " does not exist";
    return false;
  }
  if (!overwrite && Verifica_Existencia_Archivo(dst)) {
    err = "File in destination, already exists ";
    return true;
  }
  if (!Verifica_Existencia_Archivo(src)) {
    err = "File not found ";
    err << src.c_str();
    return false;
  }
  TFicheroQOR in, out;
  if (!in.Abre(src, FQ_READ | FQ_BINARY, &err)) return false;
  if (!out.Abre(dst, FQ_WRITE | FQ_BINARY | (throughTemp ? FQ_SAFE_SAVE : 0), &err)) {
    in.Cierra();
    return false;
  }
  bool ok = in.CopyFileData(out, in.FileSize64(), err, monitor);
  in.Cierra();
  // A copy that failed, or could not be closed, is not a copy: through a
  // temporary the old target then stays.
  TStringErr_i closeErr;
  bool closed = out.CierraEx(ok, &closeErr);
  if (ok && !closed) {
    err = closeErr;
    ok = false;
  }
  if (ok) {
    TTempsUTC t;
    if (Obten_Fecha(src, t)) Set_Fecha(dst, t, false);
  }
  if (monitor) monitor->text.Vacia();
  return ok;
}

bool TFitxUtils::Copy_File(const TStringNomFitx& src, const TStringNomFitx& dst, bool failIfExists, TStringErr& err) {
  return Copy(src, dst, err, !failIfExists, nullptr, false);
}

namespace {

// rename that never replaces an existing target.
int RenameNoReplace(const char* from, const char* to) {
  int rc = ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
  if (rc == 0 || errno != EINVAL) return rc;
  // A file system without the flag.
  if (LocalExiste(to)) {
    errno = EEXIST;
    return -1;
  }
  return ::rename(from, to);
}

}  // namespace

bool TFitxUtils::Move_File(const TStringNomFitx& src, const TStringNomFitx& dst, TStringErr* err, bool retry) {
  bool ok = false;
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (attempt) std::this_thread::sleep_for(std::chrono::milliseconds(100 + 50 * attempt));
    std::string from = Local(src);
    if (RenameNoReplace(from.c_str(), dst.c_str()) == 0) {
      ok = true;
      break;
    }
    if (errno == EXDEV) {
      // Another file system: copy, then delete the source.
      TStringErr_i e;
      TStringNomFitx f(from.c_str());
      if (!LocalExiste(dst.c_str()) && Copy(f, dst, e, false, nullptr, false) && LocalExiste(dst.c_str()))
        ok = ::unlink(from.c_str()) == 0;
      break;
    }
    if (!retry || (errno != ENOENT && errno != EBUSY && errno != ETXTBSY)) break;
  }
  if (!ok && err && err->IsEmpty()) *err = Fill("Error moving file: %s", src.c_str()).c_str();
  return ok;
}

int64_t TFitxUtils::FileSize(const TStringNomFitx& path) {
  TFicheroQOR f;
  TStringErr_i e;
  if (!f.Abre(path, FQ_READ | FQ_BINARY | FQ_WIN32, &e)) return 0;
  return f.FileSize64();
}

bool TFitxUtils::Check_FileSize(const TStringNomFitx& a, const TStringNomFitx& b) {
  return Verifica_Existencia_Archivo(a) && Verifica_Existencia_Archivo(b) && FileSize(a) == FileSize(b);
}

bool TFitxUtils::Check_FileSize2(const TStringNomFitx& path_in, const long long& expected) {
  TStringNomFitx path(path_in);
  path.Arregla_dir_carac();
  if (Verifica_Existencia_Archivo(path)) {
    long long size = FileSize(path);
    if (size == expected) return true;
    DString t;
    t << "TFitxUtils::Check_FileSize2 . Error in file=" << path.c_str() << " . FileSizeKb=" << size
      << " . WebSizeKb=" << expected;
    LogC(t.c_str(), eLogBoth);
    return false;
  }
  if (Verifica_Existencia_Carpeta(path, false)) return true;
  DString t("TFitxUtils::Check_FileSize2 . File doesnt exist=");
  t << path.c_str();
  LogC(t.c_str(), eLogBoth);
  return false;
}

bool TFitxUtils::Obten_Fecha(const TStringNomFitx& path, TTempsUTC& t) {
  struct stat st;
  std::string p = Local(path);
  if (::stat(p.c_str(), &st) != 0) return false;
  t.SetSegs1970(static_cast<double>(st.st_mtim.tv_sec));
  return true;
}

bool TFitxUtils::Obten_Fecha(const TStringNomFitx& path, TTemps64_UTC& t) {
  TTempsUTC u;
  if (!Obten_Fecha(path, u)) return false;
  t = u;
  return true;
}

bool TFitxUtils::Set_Fecha(const TStringNomFitx& path, const TTempsUTC& t, bool isLocal) {
  double secs = static_cast<double>(static_cast<int64_t>(t.Segs1970()));
  if (isLocal) secs = UtcSecsFromLocal(secs);
  if (secs <= 0) return false;
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;  // the last access stays
  times[1].tv_sec = static_cast<time_t>(secs);
  times[1].tv_nsec = 0;
  std::string p = Local(path);
  return ::utimensat(AT_FDCWD, p.c_str(), times, 0) == 0;
}

bool TFitxUtils::Touch(const TStringNomFitx& path) {
  TTempsUTC now;
  now.Set_Ahora();
  return Set_Fecha(path, now, false);
}

bool TFitxUtils::ComparaFilesIdenticos(const TStringNomFitx& a, const TStringNomFitx& b, TStringErr& err,
                                       int maxBytes) {
  TFicheroQOR fa, fb;
  if (!fa.Abre(a, FQ_READ | FQ_BINARY, &err) || !fb.Abre(b, FQ_READ | FQ_BINARY, &err)) return false;
  int64_t sa = fa.FileSize64(), sb = fb.FileSize64(), n;
  if (maxBytes > 0) {
    if (sa < maxBytes || sb < maxBytes) return false;
    n = maxBytes;
  } else {
    if (sa != sb) return false;
    n = sa;
  }
  char ba[1024], bb[1024];
  while (n > 0) {
    int32_t k = static_cast<int32_t>(std::min<int64_t>(n, 1024));
    if (!fa.LeeBytes(ba, k) || !fb.LeeBytes(bb, k) || std::memcmp(ba, bb, static_cast<size_t>(k)) != 0)
      return false;
    n -= k;
  }
  return true;
}

bool TFitxUtils::SetNewNameAutoNumeric(TStringNomFitx& pattern, int& counter, const TStringNomFitx* otherFolder) {
  std::string pat = pattern.c_str();
  size_t at = pat.find("%d");
  if (at == std::string::npos) return false;
  if (counter < 1) counter = 1;
  const int first = counter;
  TStringNomFitx candidate;
  for (;;) {
    candidate = (pat.substr(0, at) + std::to_string(counter) + pat.substr(at + 2)).c_str();
    ++counter;
    bool free = !Verifica_Existencia_Archivo(candidate);
    if (free && otherFolder) {
      TStringNomFitx other;
      other.Set_Path_y_Fitx(otherFolder->c_str(), candidate.nom_fitx_ext());
      free = !Verifica_Existencia_Archivo(other);
    }
    if (free || counter - first > 100000) break;
  }
  pattern = candidate;
  return true;
}

bool TFitxUtils::RenameSiYaEsiste(TStringNomFitx& path) {
  if (!Verifica_Existencia_Archivo(path)) return false;
  std::string base = path.nom_fitx_sinext().c_str();
  int start = 1;
  size_t open = base.rfind('(');
  if (!base.empty() && base.back() == ')' && open != std::string::npos && open > 0) {
    start = std::atoi(base.c_str() + open + 1);
    base.resize(open);
  }
  for (int n = start; n <= 99; ++n) {
    path.Set_nom_fitx_sinext((base + "(" + std::to_string(n) + ")").c_str());
    if (!*path.extension()) path.Elimina_Ultima_Extension();  // no extension: no final dot
    if (!Verifica_Existencia_Archivo(path)) return true;
  }
  return false;
}

TStringNomFitx TFitxUtils::Find_Dir_In_Files(const TStringNomFitx& path, VectorS<TStringNomFitx>& files) {
  TStringNomFitx folder(path.npath()), parent;
  DString name;
  folder.Separa_Carpeta_Padre_y_Esta(parent, name);
  for (int i = 0; i < files.Numero(); ++i)
    if (!name.IsEmpty() && std::strstr(files[i].c_str(), name.c_str())) return files[i];
  return TStringNomFitx();
}

// ---- Folders ----

bool TFitxUtils::Crea_Carpeta(const TStringNomFitx& path, bool ofFile, TStringErr* err_in) {
  TStringErr_i own;
  TStringErr& err = err_in ? *err_in : own;
  if (ofFile) {
    TStringNomFitx folder(path.npath());
    folder.Set_Final_Slash();
    return Crea_Carpeta(folder, false, err_in);
  }
  if (Verifica_Existencia_Carpeta_1(path, false)) return true;
  TStringNomFitx target(path);
  target.Quita_Final_Slash();
  TStringNomFitx parent(target);
  parent.cd("..", false);
  if (parent.strlen() < target.strlen() && !Verifica_Existencia_Carpeta_1(parent, false)) {
    // The parents first, up to the first that exists; a failed parent has
    // reported itself.
    if (!Crea_Carpeta(parent, false, &err)) return false;
  }
  // The parent as it lies on the disk, whatever case the caller wrote.
  std::string p = target.c_str();
  if (parent.strlen() < target.strlen()) {
    DString found;
    std::string par = parent.c_str();
    if (!LocalExiste(par.c_str()) && BuscaNombreSinCaso(par.c_str(), found)) par = found.c_str();
    if (!par.empty() && par.back() != '/') par += '/';
    p = par + target.nom_fitx_ext();
  }
  bool ok = ::mkdir(p.c_str(), 0777) == 0 || (errno == EEXIST && Verifica_Existencia_Carpeta_1(path, false));
  return retCrea_Carpeta(ok, err, path);
}

bool TFitxUtils::Remove_Directory(const TStringNomFitx& path, TStringErr& err) {
  std::string p = Local(path);
  if (::rmdir(p.c_str()) == 0) return true;
  err = Fill(msgErrorDelFile, path.c_str()).c_str();
  return false;
}

bool TFitxUtils::Move_Carpeta(const TStringNomFitx& src_in, const TStringNomFitx& dst_in, TStringErr& err,
                              TMonitorProc* monitor) {
  const bool marker = monitor && monitor->VersionFuncCancel();
  if (marker) {
    monitor->position = 0;
    monitor->total = TIteradorFitx::Num_Files_Carpeta(src_in);
    monitor->cancelArg = nullptr;
  }
  TStringNomFitx src = WithFinalSlash(src_in), dst = WithFinalSlash(dst_in);
  bool ok;
  if (!Verifica_Existencia_Carpeta(src, false)) {
    err = "Unknown path ";
    err << src.c_str();
    ok = false;
  } else if (!Verifica_Existencia_Carpeta(dst, false)) {
    err = "Unknown path ";
    err << dst.c_str();
    ok = false;
  } else {
    ok = Move_Carpeta_Recursive(src, dst, err, monitor);
  }
  if (marker) monitor->cancelFn = nullptr;
  return ok;
}

bool TFitxUtils::Move_Carpeta_Recursive(const TStringNomFitx& src, const TStringNomFitx& dst, TStringErr& err,
                                        TMonitorProc* monitor) {
  TStringNomFitx pattern = WithFinalSlash(src);
  pattern.DString::operator+=("*.*");
  VectorP<TStringNomFitxDS> entries(10, 10, true);
  TIteradorFitx(pattern).LeeTodos(entries, 0, err);
  for (int i = 0; i < entries.Numero(); ++i) {
    const TStringNomFitxDS& e = entries[i];
    if (e.is_folder) {
      TStringNomFitx rel(e);
      rel.Resta_Path(src.c_str());
      TStringNomFitx sub(dst);
      sub.cd(rel.c_str(), false);
      if (!Verifica_Existencia_Carpeta(sub, false) && !Crea_Carpeta(sub, false, &err)) {
        err = "Can't create path ";
        err << sub.c_str();
        return false;
      }
      if (!Move_Carpeta_Recursive(WithFinalSlash(e), sub, err, monitor)) return false;
      continue;
    }
    if (monitor && !monitor->Incre(1, true)) {
      err = "Operation canceled";
      return false;
    }
    TStringNomFitx to;
    to.Set_Path_y_Fitx(dst.c_str(), e.nom_fitx_ext());
    if (!Move_File(e, to, &err, false)) return false;
  }
  return Remove_Directory(src, err);
}

// ---- Container members ----

bool TFitxUtils::SplitFile(const TStringNomFitx& src, const TStringNomFitx& dstFolder, bool overwrite,
                           TStringErr& err, TMonitorProc* monitor) {
  VectorS<TStringNomFitx> members(10, 10);
  if (!TFicheroQOR::GetMultipleFileList(src, members)) {
    err = "Source file must be multiple file ";
    err << src.c_str();
    return false;
  }
  if (monitor) monitor->Start(members.Numero());
  int copied = 0;
  for (int i = 0; i < members.Numero(); ++i) {
    TStringNomFitx dst(dstFolder);
    dst.Set_Final_Slash();
    dst.DString::operator+=(members[i].SubFile());
    dst.Arregla_dir_carac();
    TMonitorProcHijo* child = monitor ? new TMonitorProcHijo(monitor, 1) : nullptr;
    Crea_Carpeta(dst, true, nullptr);
    if (Copy(members[i], dst, err, overwrite, child, false)) ++copied;
    delete child;
  }
  if (copied == 0) {
    err = "Problem copying files from ";
    err << src.c_str();
    return false;
  }
  return true;
}

bool TFitxUtils::ExtractFile(TStringNomFitx& path, const TStringNomFitx& dstFolder) {
  TStringNomFitx container(path.MainFile());
  if (!vMultipleFiles || !vMultipleFiles->Smell(container) || !vMultipleFiles->Verifica_Existencia_Archivo_2(path))
    return true;
  TStringNomFitx target;
  if (dstFolder.IsEmpty()) {
    target.Set_Path_y_Fitx(container.npath().c_str(), path.nom_fitx_ext());
  } else {
    TStringNomFitx folder(dstFolder);
    folder << (std::string("_split") + container.nom_fitx_ext()).c_str();
    target.Set_Path_y_Fitx(folder.c_str(), path.nom_fitx_ext());
  }
  Crea_Carpeta(target, true, nullptr);
  if (!Verifica_Existencia_Carpeta(target, true)) return false;
  if (!Verifica_Existencia_Archivo(target)) {
    // A carrier that must be reported: a failed copy reaches the log.
    TStringErr err;
    Copy(path, target, err, true, nullptr, false);
  }
  path = target;
  return true;
}

bool TFitxUtils::EmptyExtractedFiles(const TStringNomFitx& folder, TStringErr& err) {
  TStringNomFitx pattern = WithFinalSlash(folder);
  pattern.DString::operator+=("_split*");
  VectorP<TStringNomFitxDS> entries(10, 10, true);
  TIteradorFitx(pattern).LeeTodos(entries, 0, err);
  for (int i = 0; i < entries.Numero(); ++i) {
    const TStringNomFitxDS& e = entries[i];
    if (e.is_folder) {
      TStringNomFitx inner = WithFinalSlash(e);
      inner.DString::operator+=("*.*");
      TIteradorFitx it(inner);
      while (it.Siguiente())
        if (!it.is_folder) Delete_File(it, nullptr);
      Remove_Directory(e, err);
    } else {
      Delete_File(e, nullptr);
    }
  }
  return true;
}

// ---- Messages ----

void TFitxUtils::SetIdiomaMsgs(const char* from, const char* to) {
  g_fmt1 = from ? from : "from";
  g_fmt2 = to ? to : "to";
}
const char* TFitxUtils::GetIdiomaMsgs1() { return g_fmt1; }
const char* TFitxUtils::GetIdiomaMsgs2() { return g_fmt2; }

// ---- Sizes as text ----

void TFitxUtils::FileSizeToString(long long bytes, DString& out) {
  float v = static_cast<float>(bytes);
  static const char* const kUnits[] = {"b", "Kb", "Mb", "Gb"};
  const char* unit = "Tb";
  for (const char* u : kUnits) {
    if (v < 1024.0f) {
      unit = u;
      break;
    }
    v /= 1024.0f;
  }
  out.Vacia();
  out.SetPrecision_Floats(2, false) << v;
  out << unit;
}

void TFitxUtils::Text_Proceso_Smart_Size(TMonitorProc* monitor, const char* format, DString& out) {
  DString pos, tot;
  if (monitor) {
    FileSizeToString(monitor->position, pos);
    FileSizeToString(monitor->total, tot);
  }
  // format is the caller's constant, never outside text.
  out.Dsprintf(format ? format : "%s %s / %s %s ", " ", pos.c_str(), " ", tot.c_str());
}
