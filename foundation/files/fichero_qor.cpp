#include "foundation/files/fichero_qor.h"

#include "foundation/files/fichero_qor_zip.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "foundation/files/fichero_qor_local.h"
#include "foundation/files/files_internal.h"
#include "foundation/runtime/monitor.h"
#include "foundation/text/dustring.h"

using files_detail::ErrAppend;
using files_detail::ErrClear;
using files_detail::ErrSet;
using files_detail::Informa;

TVirtualFatMultipleFiles* vMultipleFiles = nullptr;

void Set_MultipleFiles_Manager(TVirtualFatMultipleFiles* manager) { vMultipleFiles = manager; }

bool (*TFicheroQOR::PruebaFalloSafeSave)(int step) = nullptr;
TFuncEvent TFicheroQOR::OnCloseModifiedFile;

void TFicheroQOR::SetCloseEvent(const TFuncEvent& closure) { OnCloseModifiedFile = closure; }

namespace {

// ---- Error formats ----

std::mutex g_fmtMutex;
std::string g_fmtNotFind = "Error: %s File not found";
std::string g_fmtCantWrite = "Error writing %s file.";

// ---- Back-end registry ----

std::mutex g_regMutex;
std::vector<TFicheroQOR_Registro>& Registry() {
  static std::vector<TFicheroQOR_Registro> r;
  return r;
}

// The entries are copied first: a back end's Smell may itself open a
// stream (to look into an archive) and so come back here.
bool Chooses(TFicheroQOR_Registro& out, const TStringNomFitx& path, int mode) {
  std::vector<TFicheroQOR_Registro> entries;
  {
    std::lock_guard<std::mutex> g(g_regMutex);
    entries = Registry();
  }
  for (const auto& e : entries) {
    if (e.soloLectura && !(mode & FQ_READ)) continue;
    if (e.Smell && e.Smell(path, mode)) {
      out = e;
      return true;
    }
  }
  return false;
}

// ---- Close notification ----

// Streams close in any thread; the event's run state is not theirs to race
// on. Recursive: a target may itself write and close a file.
std::recursive_mutex g_closeMutex;

}  // namespace

void files_detail::AvisaModificado(const TStringNomFitx& name) {
  std::lock_guard<std::recursive_mutex> g(g_closeMutex);
  if (TFicheroQOR::OnCloseModifiedFile.isOk())
    TFicheroQOR::OnCloseModifiedFile(static_cast<void*>(const_cast<TStringNomFitx*>(&name)));
}

namespace {

// Makes a rename durable: the folder's entry is written down too.
void SyncFolder(const std::string& path) {
  std::string folder = path;
  size_t s = folder.rfind('/');
  folder = s == std::string::npos ? "." : (s == 0 ? "/" : folder.substr(0, s));
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

std::string TempName(const TStringNomFitx& name) { return std::string(name.c_str()) + ".$$$"; }

// Temporaries of the safe saves open in this process. Each save also holds
// an flock on its temporary, so a save in another process sees it busy.
std::mutex g_tempMutex;
std::set<std::string> g_tempsEnUso;

// Claims "name.$$$" for one save and returns the descriptor that holds its
// lock, or -1 with err filled. The temporary is created anew with O_EXCL and
// O_NOFOLLOW, so neither a planted link nor another save of the same file is
// ever written through; a leftover is recovered or removed first.
int ReservaTemporal(const std::string& target, const std::string& tmp, TStringErr* err) {
  {
    std::lock_guard<std::mutex> g(g_tempMutex);
    if (!g_tempsEnUso.insert(tmp).second) {
      ErrSet(err, "File " + target + " is already being saved.");
      return -1;
    }
  }
  auto refuse = [&](const std::string& text) {
    std::lock_guard<std::mutex> g(g_tempMutex);
    g_tempsEnUso.erase(tmp);
    if (!text.empty()) ErrSet(err, text);
    return -1;
  };
  for (int attempt = 0; attempt < 2; ++attempt) {
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::flock(fd, LOCK_EX | LOCK_NB);
      return fd;
    }
    if (errno != EEXIST) return refuse("Error creating file: " + tmp);
    if (!TFicheroQOR::Recupera_Temporal(TStringNomFitx(target.c_str()), err)) return refuse("");
  }
  return refuse("Error creating file: " + tmp);
}

void LiberaTemporal(const std::string& tmp, int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
  std::lock_guard<std::mutex> g(g_tempMutex);
  g_tempsEnUso.erase(tmp);
}


// Raw copy between two local paths, for backups and the seed of a safe
// save that appends. The target is written in place.
bool CopyLocal(const TStringNomFitx& src, const TStringNomFitx& dst) {
  TFicheroQOR in, out;
  TStringErr_i e;
  if (!in.Abre(src, FQ_READ | FQ_WIN32, &e)) return false;
  if (!out.Abre(dst, FQ_WRITE | FQ_WIN32 | FQ_NO_CLOSE_EVENT, &e)) return false;
  bool ok = in.CopyFileData(out, in.FileSize64(), e, nullptr);
  ok = out.CierraEx(true, &e) && ok;
  return ok;
}

}  // namespace

// A leftover "name.$$$" of an interrupted save becomes the file when the
// file is missing (it may hold the only copy) and is removed otherwise. One
// that a save holds locked, or that is not a regular file, is left alone.
bool TFicheroQOR::Recupera_Temporal(const TStringNomFitx& path, TStringErr* err) {
  const std::string target = path.c_str();
  const std::string tmp = TempName(path);
  struct stat st;
  if (::lstat(tmp.c_str(), &st) != 0) return true;
  if (!S_ISREG(st.st_mode)) {
    ErrSet(err, "Refused: " + tmp + " is not a regular file.");
    return false;
  }
  const int old = ::open(tmp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (old < 0) {
    ErrSet(err, "Error creating file: " + tmp);
    return false;
  }
  if (::flock(old, LOCK_EX | LOCK_NB) != 0) {
    ::close(old);
    ErrSet(err, "File " + target + " is already being saved.");
    return false;
  }
  struct stat tst;
  if (::stat(target.c_str(), &tst) != 0 && errno == ENOENT) {
    if (::rename(tmp.c_str(), target.c_str()) == 0) {
      SyncFolder(target);
      Informa(92005, ("TFicheroQOR: recovered " + target + " from its temporary file").c_str(), eWarnWarning);
    }
  } else {
    ::unlink(tmp.c_str());
  }
  ::close(old);
  return true;
}

// ---- Life ----

TFicheroQOR::TFicheroQOR() { separadores = " \t\n"; }

// A stream destroyed while an exception unwinds the writer was not finished:
// its safe save is thrown away instead of replacing the target.
TFicheroQOR::~TFicheroQOR() {
  CierraEx(std::uncaught_exceptions() <= excepcionesAlAbrir_, nullptr);
  LiberaCache();
}

bool TFicheroQOR::ModoEscribe() const { return (modo & (FQ_WRITE | FQ_APPEND | FQ_UPDATE)) != 0; }

bool TFicheroQOR::Abierto() { return backend_ && backend_->Abierto(); }

bool TFicheroQOR::Abre(const TStringNomFitx& path_in, int mode, TStringErr* err, TMonitorProc* monitor) {
  if (Abierto() || backend_) {
    ErrAppend(err, " file already oppened.");
    return false;
  }
  TStringNomFitx path(path_in);
  path.Descodifica_file_url();
  nombre = path;
  duplicado_ = false;
  modo = mode;
  lastChar = 0;
  DescartaUnget();
  nLinea = 0;
  excepcionesAlAbrir_ = std::uncaught_exceptions();

  // Members of the program's containers.
  std::string member;
  bool haveMember = false;
  if (vMultipleFiles && (modo & FQ_READ) && !(modo & (FQ_WRITE | FQ_APPEND))) {
    TStringNomFitx container(path.MainFile());
    if (vMultipleFiles->Smell(container)) {
      member = path.SubFile();
      path = container;
      modo |= FQ_WIN32;
      bool stop = false, flag2 = false;
      if (vMultipleFiles->OpenCachedFile(container, member.c_str(), *this, stop, flag2, err)) {
        Posicionate64(0);
        if ((modo & FQ_TEXT) && (modo & FQ_READ)) Lee_BOM();
        return true;
      }
      if (stop) return false;
      ErrClear(err);
      haveMember = true;
    }
  }
  memberStart_ = memberLen_ = 0;
  esMiembro_ = false;

  // The back end, from the path.
  int m = modo;
  TFicheroQOR_Registro entry;
  std::unique_ptr<TFicheroQOR_Base> be;
  const bool local = !Chooses(entry, path, m);
  if (!local) {
    if (entry.remoto && (m & FQ_LOCAL_ONLY)) {
      ErrAppend(err, "This file cannot be opened in remote mode: ");
      ErrAppend(err, path.c_str());
      return false;
    }
    if (entry.sinSafeSave) m &= ~FQ_SAFE_SAVE;
    be.reset(entry.Crea ? entry.Crea(m) : nullptr);
    if (!be) return false;
  } else {
    be.reset(FicheroQOR_new_Local(m));
    // A file written on Windows may name this one in another case: the
    // stream works on the file as it lies on the disk.
    DString found;
    if (!LocalExiste(path.c_str()) && BuscaNombreSinCaso(path.c_str(), found)) {
      path = found;
      if (!haveMember) nombre = path;
    }
  }

  if (local && (m & (FQ_WRITE | FQ_SAFE_SAVE)) && LocalSoloLectura(path.c_str())) {
    ComposeStringError(err, true, path_in, nullptr);
    return false;
  }
  if ((m & FQ_WRITE) && !(m & FQ_SAFE_SAVE)) {
    if (m & FQ_BAK) Crea_Bak(path, false);
    if (m & FQ_BAK_APPEND) Crea_Bak(path, true);
  }
  TStringNomFitx openPath(path);
  const bool temporal = (m & FQ_SAFE_SAVE) != 0;
  if (temporal) {
    openPath = TempName(path).c_str();
    if (local && (tempFd_ = ReservaTemporal(path.c_str(), openPath.c_str(), err)) < 0) return false;
    // Appending or updating through a temporary starts from the target's
    // bytes, or the commit would keep only what this stream wrote.
    if (local && (m & (FQ_APPEND | FQ_UPDATE)) && LocalExiste(path.c_str()) && !CopyLocal(path, openPath)) {
      ComposeStringError(err, true, openPath, nullptr);
      ::unlink(openPath.c_str());
      LiberaTemporal(openPath.c_str(), tempFd_);
      return false;
    }
  }
  modo = m;
  if (!be->Abre(openPath, m, err, monitor)) {
    if (temporal) {
      ::unlink(openPath.c_str());
      LiberaTemporal(openPath.c_str(), tempFd_);
    }
    return false;
  }
  modo = m;
  viaTemporal_ = temporal;
  backend_ = be.release();

  if (haveMember) {
    Posicionate64(0);
    int saved = modo;
    modo = 0x411;
    memberStart_ = memberLen_ = 0;
  esMiembro_ = false;
    int64_t start = 0, length = 0;
    bool flag = false;
    bool ok = vMultipleFiles->Lee_Posiciones(*this, path, member.c_str(), start, length, flag, err);
    modo = saved;
    if (!ok) {
      TStringErr_i e;
      CierraEx(false, &e);
      return false;
    }
    memberStart_ = start;
    memberLen_ = length;
    esMiembro_ = true;
    Posicionate64(0);
  }

  if ((modo & FQ_READ) && (modo & FQ_CACHE) && !(modo & FQ_UPDATE)) SetCache(true);

  bool reading = (modo & FQ_READ) != 0, writing = (modo & FQ_WRITE) != 0;
  if (modo & FQ_UPDATE) {
    reading = FileSize() != 0;
    writing = !reading;
  }
  if (modo & FQ_TEXT) {
    if (reading) {
      Lee_BOM();
    } else if (writing && !(modo & FQ_NO_BOM)) {
      int cp = codepageFile == 65000 ? 65000 : DUString::default_codepage;
      Guarda_BOM(cp);
      codepageFile = cp;
    }
  }
  if ((modo & FQ_VERSION) && reading) {
    if (modo & FQ_TEXT) {
      // Read as a token directly: an update stream has no FQ_READ for the
      // typed reader, and an open must not throw.
      DString t;
      LeeToken(t);
      version = t.atoi();
    } else {
      *this >> version;
    }
  }
  nLinea = 0;
  return true;
}

bool TFicheroQOR::CierraEx(bool apply, TStringErr* err) {
  LiberaCache();
  ErrClear(err);
  DescartaUnget();
  if (duplicado_) {
    backend_ = nullptr;
    duplicado_ = false;
    conDatos_ = false;
    memberStart_ = memberLen_ = 0;
  esMiembro_ = false;
    codepageFile = -1;
    if (vMultipleFiles) vMultipleFiles->CloseDuplicate(nombre);
    return true;
  }
  bool result = true;
  bool wasOpen = backend_ != nullptr;
  bool committed = true;
  if (backend_) {
    if (viaTemporal_ && apply) {
      // Everything must be on the disk before the temporary may replace the
      // target.
      bool synced = !(PruebaFalloSafeSave && PruebaFalloSafeSave(1)) && backend_->Sincroniza();
      if (!synced) {
        std::string e = "Error writing " + TempName(nombre) + " file.";
        backend_->Cierra(nullptr);
        ErrSet(err, e);
        result = false;
      }
    }
    if (result) result = backend_->Cierra(err);
    delete backend_;
    backend_ = nullptr;
  }
  if (viaTemporal_) {
    result = CierraSafeSave(apply, result, err);
    committed = apply;
  }
  memberStart_ = memberLen_ = 0;
  esMiembro_ = false;
  codepageFile = -1;
  if (result && wasOpen && committed && ModoEscribe() && !(modo & FQ_NO_CLOSE_EVENT)) files_detail::AvisaModificado(nombre);
  return result;
}

// Replaces the target by the temporary: rename is atomic, so at every moment
// the target is either the old file or the whole new one.
bool TFicheroQOR::CierraSafeSave(bool apply, bool closed, TStringErr* err) {
  viaTemporal_ = false;
  const std::string tmp = TempName(nombre);
  // The claim on the temporary ends with this close, whatever its outcome.
  struct Libera {
    const std::string& tmp;
    int& fd;
    ~Libera() { LiberaTemporal(tmp, fd); }
  } libera{tmp, tempFd_};
  if (!closed) {
    // The temporary may be incomplete: it never replaces the target.
    ::unlink(tmp.c_str());
    return false;
  }
  if (!LocalExiste(tmp.c_str())) {
    ErrSet(err, "Error TFicheroQOR close 1");
    return false;
  }
  if (!apply) {
    ::unlink(tmp.c_str());
    return true;
  }
  int stage = 0;
  struct stat st;
  if (::stat(nombre.c_str(), &st) == 0) {
    stage = 1;
    if (modo & (FQ_BAK | FQ_BAK_APPEND)) Crea_Bak(nombre, (modo & FQ_BAK_APPEND) != 0);
    // The new file keeps the permissions of the one it replaces.
    ::chmod(tmp.c_str(), st.st_mode & 07777);
  }
  int rc, errCode = 0;
  if (PruebaFalloSafeSave && PruebaFalloSafeSave(2)) {
    rc = -1;
    errCode = EIO;
  } else {
    rc = ::rename(tmp.c_str(), nombre.c_str());
    if (rc != 0) errCode = errno;
  }
  if (rc != 0) {
    // The temporary stays: it holds the only copy of the new content.
    DString e;
    e.Dsprintf("Error TFicheroQOR::CloseEx moving  err=%d ex=%d nRetrys=0 file=%s err0=Error moving file: %s",
               errCode, stage, nombre.c_str(), tmp.c_str());
    ErrSet(err, e.c_str());
    DString log("TFicheroQOR::CloseEx error: ");
    log << e;
    Informa(92004, log.c_str(), 32);
    return false;
  }
  SyncFolder(nombre.c_str());
  return true;
}

bool TFicheroQOR::Crea_Bak(const TStringNomFitx& path, bool append) {
  if (!LocalExiste(path.c_str())) return true;
  TStringNomFitx bak(path);
  if (append) bak.DString::operator+=(".bak");
  else bak.Cambia_Ext("bak");
  if (CopyLocal(path, bak)) return true;
  DString log("Error renaming file to bak: ");
  log << path.c_str();
  Informa(92002, log.c_str(), 2);
  return false;
}

// ---- Member views ----

void TFicheroQOR::SetOffsets(int64_t start, int64_t length) {
  memberStart_ = start;
  memberLen_ = length;
  esMiembro_ = true;
}

bool TFicheroQOR::SetKey(const char* key, int32_t length) {
  if (memberLen_ != 0) {
    memberKey = key;
    memberKeyLen = length;
    if (vMultipleFiles) vMultipleFiles->SetKey(nombre, key, length);
  }
  return true;
}

bool TFicheroQOR::CreateDuplicate(TFicheroQOR& other, const TStringNomFitx& name) {
  if (Abierto()) return false;
  duplicado_ = true;
  nombre = name;
  backend_ = other.backend_;
  return true;
}

bool TFicheroQOR::CreateDuplicateWithData(TFicheroQOR& other, const TStringNomFitx& name, uint8_t* data,
                                          int32_t n) {
  if (!CreateDuplicate(other, name)) return false;
  LiberaCache();
  cacheBuf_ = data;
  winStart_ = 0;
  winEnd_ = n;
  cacheCap_ = n;
  cacheFileSize_ = n;
  cacheLimit_ = n;
  cachePos_ = 0;
  cacheErr_ = 0;
  conDatos_ = true;
  return true;
}

bool TFicheroQOR::GetMultipleFileList(const TStringNomFitx& container, VectorS<TStringNomFitx>& list) {
  if (!vMultipleFiles || !vMultipleFiles->Smell(container)) return false;
  TFicheroQOR f;
  TStringErr_i e;
  if (!f.Abre(container, 0x11, &e)) return false;
  bool ok = vMultipleFiles->GetFileList(f, container, list);
  f.CierraEx(true, &e);
  return ok;
}

int64_t TFicheroQOR::GetMultipleFilePos(TStringNomFitx& path, int64_t& length) {
  if (!vMultipleFiles || !vMultipleFiles->Smell(TStringNomFitx(path.MainFile()))) return -1;
  TStringErr_i e;
  if (!Abre(path, 0x411, &e)) return -1;
  path = path.MainFile();
  length = memberLen_;
  return memberStart_;
}

// ---- Class-wide ----

void TFicheroQOR::SetErrMsgs(const char* notFound, const char* cantWrite) {
  std::lock_guard<std::mutex> g(g_fmtMutex);
  if (notFound) g_fmtNotFind = notFound;
  if (cantWrite) g_fmtCantWrite = cantWrite;
}

void TFicheroQOR::ComposeStringError(TStringErr* err, bool writing, const TStringNomFitx& path, const char* extra) {
  if (!err) return;
  std::string text;
  {
    std::lock_guard<std::mutex> g(g_fmtMutex);
    text = Formato_Un_Texto((writing ? g_fmtCantWrite : g_fmtNotFind).c_str(), path.c_str()).c_str();
  }
  if (extra) {
    text += ' ';
    text += extra;
  }
  if (LocalSoloLectura(path.c_str())) {
    text += " File is ReadOnly";
    err->type = TStringErr::eFileReadOnly;
  }
  *err = text.c_str();
}

void TFicheroQOR::GetWinErrorString(int32_t code, DString& out) {
  char buf[257];
  const char* text = strerror_r(code, buf, sizeof buf);
  std::string s(text ? text : "");
  if (s.size() > 256) s.resize(256);
  out = s.c_str();
}

void TFicheroQOR::DeleteGlobals() { TFicheroQOR_zip::DeleteGlobals(); }

bool TFicheroQOR::RegistraBackEnd(const TFicheroQOR_Registro& entry) {
  if (!entry.nombre || !entry.Smell || !entry.Crea) return false;
  std::lock_guard<std::mutex> g(g_regMutex);
  auto& r = Registry();
  r.erase(std::remove_if(r.begin(), r.end(),
                         [&](const TFicheroQOR_Registro& e) { return std::strcmp(e.nombre, entry.nombre) == 0; }),
          r.end());
  auto at = std::upper_bound(r.begin(), r.end(), entry,
                             [](const TFicheroQOR_Registro& a, const TFicheroQOR_Registro& b) { return a.orden < b.orden; });
  r.insert(at, entry);
  return true;
}

void TFicheroQOR::QuitaBackEnd(const char* name) {
  if (!name) return;
  std::lock_guard<std::mutex> g(g_regMutex);
  auto& r = Registry();
  r.erase(std::remove_if(r.begin(), r.end(),
                         [&](const TFicheroQOR_Registro& e) { return std::strcmp(e.nombre, name) == 0; }),
          r.end());
}

bool TFicheroQOR::TieneBackEnd(const char* name) {
  if (!name) return false;
  std::lock_guard<std::mutex> g(g_regMutex);
  const auto& r = Registry();
  return std::any_of(r.begin(), r.end(), [&](const TFicheroQOR_Registro& e) { return std::strcmp(e.nombre, name) == 0; });
}

// ---- Cache ----

void TFicheroQOR::LiberaCache() {
  delete[] cacheBuf_;
  cacheBuf_ = nullptr;
  cacheCap_ = 0;
  winStart_ = winEnd_ = 0;
}

void TFicheroQOR::SetCache(bool on) {
  if (on == (cacheBuf_ != nullptr)) return;
  if (!on) {
    // The back end goes on from where the cache was.
    int64_t pos = cachePos_;
    LiberaCache();
    if (backend_) backend_->Posicionate64(pos + memberStart_);
    return;
  }
  if (!backend_) return;
  const int64_t pos = backend_->PosActual64() - memberStart_;
  cacheLimit_ = cacheFileSize_ = FileSize64();
  cacheErr_ = 0;
  int64_t cap = std::min<int64_t>(65536, cacheFileSize_);
  if (!backend_->AceptasRandomPos()) cap = std::min<int64_t>(cacheFileSize_, 1 << 30);
  if (cap < 1) cap = 1;
  cacheCap_ = static_cast<int32_t>(cap);
  cacheBuf_ = new uint8_t[cacheCap_];
  winStart_ = winEnd_ = pos;
  cachePos_ = pos;
  LoadCache(pos);
}

bool TFicheroQOR::LoadCache(int64_t p) {
  if (!backend_ || !backend_->Posicionate64(p + memberStart_)) {
    cacheErr_ = 1;
    return false;
  }
  int64_t start = p;
  int64_t end = std::min(p + cacheCap_, cacheLimit_);
  if (end <= start) {
    start = std::max<int64_t>(0, end - cacheCap_);
    if (end <= start) return false;
    if (!backend_->Posicionate64(start + memberStart_)) {
      cacheErr_ = 1;
      return false;
    }
  }
  int32_t count = 0;
  if (!backend_->LeeBytes(cacheBuf_, static_cast<int32_t>(end - start), count)) {
    cacheErr_ = 1;
    return false;
  }
  winStart_ = start;
  winEnd_ = end;
  cachePos_ = p;
  return true;
}

bool TFicheroQOR::PosicionateCache(int64_t p) {
  if (conDatos_) {
    if (p < 0 || p > winEnd_) return false;
    cachePos_ = p;
    return true;
  }
  if (p < winStart_ || p > winEnd_) return LoadCache(p);
  cachePos_ = p;
  return true;
}

// Bytes that lie in the window are delivered even when the read is short,
// exactly as an uncached read gives them.
bool TFicheroQOR::LeeCache(void* p, int32_t n, int32_t* count) {
  if (count) *count = 0;
  if (n > cacheCap_ && !conDatos_) {
    if (!backend_) return false;
    backend_->Posicionate64(cachePos_ + memberStart_);
    int32_t c = 0;
    bool ok = backend_->LeeBytes(p, n, c);
    cachePos_ += c;
    if (count) *count = c;
    return ok;
  }
  // A member read from its own block has nothing more behind the window.
  if (!conDatos_ && (cachePos_ + n > winEnd_ || cachePos_ < winStart_)) LoadCache(cachePos_);
  if (cachePos_ < winStart_ || cachePos_ >= winEnd_) return false;
  int64_t avail = winEnd_ - cachePos_;
  int32_t k = static_cast<int32_t>(std::min<int64_t>(avail, n));
  std::memcpy(p, cacheBuf_ + (cachePos_ - winStart_), static_cast<size_t>(k));
  cachePos_ += k;
  if (count) *count = k;
  return k == n;
}

// ---- Raw bytes ----

bool TFicheroQOR::PonTokenBin(const void* p, int32_t n, TMonitorProc* monitor, int32_t step) {
  if (onWrite) onWrite(onWriteCtx, p, n);
  if (!backend_) return false;
  if (!monitor) return backend_->GuardaBytes(p, n);
  if (step < 1) step = 32000;
  monitor->position = 0;
  monitor->total = n;
  const auto* in = static_cast<const uint8_t*>(p);
  int32_t done = 0;
  while (done < n) {
    int32_t k = std::min(step, n - done);
    if (!backend_->GuardaBytes(in + done, k)) return false;
    done += k;
    monitor->position = done;
    if (monitor->HayStop()) return false;
  }
  return true;
}

bool TFicheroQOR::LeeTokenBin(void* p, int32_t n, TMonitorProc* monitor, int32_t step, int32_t* count) {
  if (count) *count = 0;
  if (n <= 0) return n == 0;
  if (cacheBuf_) return LeeCache(p, n, count);
  if (!backend_) return false;
  // A member view stops at its member's end, not the container's.
  int32_t want = n;
  if (esMiembro_) {
    int64_t left = memberLen_ - (backend_->PosActual64() - memberStart_);
    if (left < want) want = static_cast<int32_t>(std::max<int64_t>(left, 0));
  }
  if (!monitor) {
    int32_t c = 0;
    bool ok = want > 0 && backend_->LeeBytes(p, want, c) && want == n;
    if (count) *count = c;
    return ok;
  }
  if (step < 1) step = 32000;
  monitor->position = 0;
  monitor->total = n;
  auto* out = static_cast<uint8_t*>(p);
  int32_t done = 0;
  while (done < want) {
    int32_t k = std::min(step, want - done), c = 0;
    bool ok = backend_->LeeBytes(out + done, k, c);
    done += c;
    if (count) *count = done;
    monitor->position = done;
    if (!ok || monitor->HayStop()) return false;
  }
  return want == n;
}

int32_t TFicheroQOR::LeeBytesN(void* p, int32_t n, TMonitorProc* monitor, int32_t step) {
  int32_t c = 0;
  LeeTokenBin(p, n, monitor, step, &c);
  return c;
}

bool TFicheroQOR::LeeBytesPos(int64_t pos, void* p, int32_t n) {
  if (!Posicionate64(pos)) return false;
  return LeeTokenBin(p, n, nullptr, 0, nullptr);
}

bool TFicheroQOR::Ventana(const uint8_t*& p, int32_t& n) {
  if (!unget_.empty()) return false;
  if (cacheBuf_) {
    if (cachePos_ >= winEnd_ && !conDatos_ && cachePos_ < cacheLimit_ && !cacheErr_) LoadCache(cachePos_);
    if (cachePos_ < winStart_ || cachePos_ >= winEnd_) return false;
    p = cacheBuf_ + (cachePos_ - winStart_);
    n = static_cast<int32_t>(winEnd_ - cachePos_);
    return true;
  }
  // A member view must not see past its member.
  if (!backend_ || esMiembro_) return false;
  return backend_->Vista(p, n) && n > 0;
}

void TFicheroQOR::Consume(int32_t n) {
  if (cacheBuf_) cachePos_ += n;
  else if (backend_) backend_->Avanza(n);
}

char TFicheroQOR::fgetc_dir() {
  char c = 0;
  int32_t count = 0;
  lecturaOk_ = LeeTokenBin(&c, 1, nullptr, 0, &count) && count == 1;
  return lecturaOk_ ? c : 0;
}

// ---- Positions ----

// Repositioning drops pushed-back characters: they belonged to the old place.
bool TFicheroQOR::Posicionate64(int64_t pos) {
  DescartaUnget();
  if (cacheBuf_) return PosicionateCache(pos);
  return backend_ ? backend_->Posicionate64(pos + memberStart_) : false;
}

bool TFicheroQOR::Posicionate(int32_t pos) { return Posicionate64(pos); }

int64_t TFicheroQOR::PosActual64() {
  int64_t p;
  if (cacheBuf_) p = cachePos_;
  else if (backend_) p = backend_->PosActual64() - memberStart_;
  else return 0;
  return p - static_cast<int64_t>(unget_.size());
}

uint32_t TFicheroQOR::PosActual() { return static_cast<uint32_t>(PosActual64()); }

int64_t TFicheroQOR::FileSize64() {
  if (esMiembro_) return memberLen_;
  if (conDatos_) return cacheFileSize_;
  return backend_ ? backend_->FileSize64() : 0;
}

uint32_t TFicheroQOR::FileSize() {
  int64_t s = FileSize64();
  return s < 0 ? 0 : static_cast<uint32_t>(s);
}

bool TFicheroQOR::eof() {
  if (!unget_.empty()) return false;
  if (esMiembro_) return PosActual64() >= memberLen_;
  if (cacheBuf_) return cacheErr_ != 0 || cachePos_ >= cacheLimit_;
  return backend_ ? backend_->eof() : true;
}

void TFicheroQOR::Flush() {
  if (backend_) backend_->Flush();
}

void TFicheroQOR::SetEndOfFile() {
  if (backend_) backend_->SetEndOfFile();
}

void TFicheroQOR::VaciaCache() {
  if (backend_) backend_->VaciaCache();
}

// ---- BOMs ----

bool TFicheroQOR::Lee_BOM() {
  if (codepageFile != -1) return false;
  const int64_t pos = PosActual64();
  uint8_t b[3];
  int32_t c = 0;
  if (LeeTokenBin(b, 1, nullptr, 0, &c) && (b[0] == 0xFF || b[0] == 0xEF || b[0] == 0xFE)) {
    if (LeeTokenBin(b + 1, 1, nullptr, 0, &c)) {
      if ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF)) {
        codepageFile = 65000;
        return true;
      }
      if (LeeTokenBin(b + 2, 1, nullptr, 0, &c) && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        codepageFile = 65001;
        return true;
      }
    }
  }
  Posicionate64(pos);
  codepageFile = 1;
  return false;
}

void TFicheroQOR::Guarda_BOM(int cp) {
  if (PosActual64() != 0) return;
  static const uint8_t kUtf8[] = {0xEF, 0xBB, 0xBF};
  static const uint8_t kUtf16[] = {0xFF, 0xFE};
  if (cp == 65001) PonTokenBin(kUtf8, 3);
  else if (cp == 65000) PonTokenBin(kUtf16, 2);
}
