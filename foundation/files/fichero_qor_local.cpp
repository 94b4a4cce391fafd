#include "foundation/files/fichero_qor_local.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/files/files_internal.h"

using files_detail::ErrSet;

namespace {

using files_detail::EqNoCase;
using files_detail::IsSep;

bool Exists(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0;
}

// The entry of folder whose name equals name ignoring case; the first in
// byte order when several do, so the choice does not depend on the disk.
bool FindNoCase(const std::string& folder, const std::string& name, std::string& out) {
  DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return false;
  bool found = false;
  while (dirent* e = ::readdir(d)) {
    if (!EqNoCase(e->d_name, name)) continue;
    if (!found || std::strcmp(e->d_name, out.c_str()) < 0) out = e->d_name;
    found = true;
  }
  ::closedir(d);
  return found;
}

// The path to open: the exact one, or the one found ignoring case. Creating
// opens fall back to the folder alone, so a new file lands in the folder
// whatever case the caller wrote it in.
std::string Resolve(const char* path, bool mustExist) {
  if (Exists(path)) return path;
  DString found;
  if (BuscaNombreSinCaso(path, found, true)) return found.c_str();
  if (!mustExist && BuscaNombreSinCaso(path, found, false)) return found.c_str();
  return path;
}

bool IsDirFd(int fd) {
  struct stat st;
  return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

bool BuscaNombreSinCaso(const char* path, DString& found, bool lastToo) {
  if (!path || !*path) return false;
  std::string p(path);
  std::vector<std::string> parts;
  std::string cur;
  for (char c : p) {
    if (IsSep(c)) {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  bool absolute = IsSep(p[0]);
  std::string out = absolute ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& comp = parts[i];
    bool last = i + 1 == parts.size();
    std::string next = out;
    if (!next.empty() && next.back() != '/') next += '/';
    if (comp == "." || comp == ".." || (last && !lastToo)) {
      out = next + comp;
      continue;
    }
    if (Exists(next + comp)) {
      out = next + comp;
      continue;
    }
    std::string entry;
    if (!FindNoCase(out, comp, entry)) return false;
    out = next + entry;
  }
  found = out.c_str();
  return true;
}

bool LocalExiste(const char* path) { return path && *path && Exists(path); }

bool LocalSoloLectura(const char* path) {
  struct stat st;
  if (!path || ::stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // The permission bits count even for a process that may bypass them.
  return (st.st_mode & 0222) == 0 || ::access(path, W_OK) != 0;
}

FILE* fopen_utf8(const char* path, const char* mode) {
  // Paths are UTF-8 bytes already; "e" keeps the descriptor from children.
  std::string m = mode ? mode : "r";
  m += 'e';
  return std::fopen(path, m.c_str());
}

TFicheroQOR_stdio* FicheroQOR_new_Stdio() { return new TFicheroQOR_stdio; }

TFicheroQOR_Base* FicheroQOR_new_Local(int& mode) {
  if (mode & (FQ_WIN32 | FQ_CACHE)) return new TFicheroQOR_win64;
  return new TFicheroQOR_stdio;
}

// ---- Handle back end ----

TFicheroQOR_win64::~TFicheroQOR_win64() {
  if (fd_ >= 0) ::close(fd_);
}

bool TFicheroQOR_win64::Abre(const TStringNomFitx& path, int& mode, TStringErr* err, TMonitorProc*) {
  const int access = mode & (FQ_READ | FQ_WRITE | FQ_APPEND | FQ_UPDATE);
  int flags;
  bool atEnd = false;
  if (access & FQ_UPDATE) flags = O_RDWR | O_CREAT;
  else if (access == FQ_READ) flags = O_RDONLY;
  else if (access == FQ_WRITE) flags = O_WRONLY | O_CREAT | O_TRUNC;
  else if (access == FQ_APPEND) {
    // Appending starts at the end, so the first write cannot overwrite
    // the file's head.
    flags = O_RDWR | O_CREAT;
    atEnd = true;
  } else {
    return false;
  }
  std::string p = Resolve(path.c_str(), access == FQ_READ);
  // A safe save's temporary was just created by the stream: never follow a
  // link put in its place.
  if (mode & FQ_SAFE_SAVE) flags |= O_NOFOLLOW;
  fd_ = ::open(p.c_str(), flags | O_CLOEXEC, 0666);
  if (fd_ >= 0 && IsDirFd(fd_)) {
    ::close(fd_);
    fd_ = -1;
  }
  if (fd_ < 0) {
    TFicheroQOR::ComposeStringError(err, (mode & FQ_WRITE) != 0, path, nullptr);
    return false;
  }
  struct stat st;
  size_ = ::fstat(fd_, &st) == 0 ? st.st_size : 0;
  mode_ = mode;
  pos_ = 0;
  if (atEnd) pos_ = ::lseek(fd_, 0, SEEK_END);
  return true;
}

bool TFicheroQOR_win64::Cierra(TStringErr* err) {
  if (fd_ < 0) return true;
  int rc = ::close(fd_);
  fd_ = -1;
  if (rc != 0) {
    ErrSet(err, "Error in CloseHandle, TFicheroQOR_win64::Cierra");
    return false;
  }
  return true;
}

bool TFicheroQOR_win64::LeeBytes(void* p, int32_t n, int32_t& count) {
  count = 0;
  if (fd_ < 0 || n < 0) return false;
  auto* out = static_cast<char*>(p);
  while (count < n) {
    ssize_t r = ::read(fd_, out + count, static_cast<size_t>(n - count));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    count += static_cast<int32_t>(r);
  }
  pos_ += count;
  return count == n;
}

bool TFicheroQOR_win64::GuardaBytes(const void* p, int32_t n) {
  if (fd_ < 0 || n < 0) return false;
  const auto* in = static_cast<const char*>(p);
  int32_t done = 0;
  while (done < n) {
    ssize_t r = ::write(fd_, in + done, static_cast<size_t>(n - done));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    done += static_cast<int32_t>(r);
  }
  pos_ += done;
  if (pos_ > size_) size_ = pos_;
  return done == n;
}

bool TFicheroQOR_win64::Posicionate64(int64_t pos) {
  if (fd_ < 0) return false;
  if (::lseek(fd_, pos, SEEK_SET) < 0) return false;
  pos_ = pos;
  return (mode_ & FQ_WRITE) || (pos >= 0 && pos <= size_);
}

int64_t TFicheroQOR_win64::FileSize64() {
  if (fd_ < 0) return -1;
  struct stat st;
  return ::fstat(fd_, &st) == 0 ? st.st_size : -1;
}

void TFicheroQOR_win64::SetEndOfFile() {
  if (fd_ >= 0 && ::ftruncate(fd_, pos_) == 0) size_ = pos_;
}

bool TFicheroQOR_win64::Sincroniza() { return fd_ >= 0 && ::fsync(fd_) == 0; }

// ---- Stream-library back end ----

TFicheroQOR_stdio::~TFicheroQOR_stdio() {
  if (fd_ >= 0) {
    VaciaEscritura();
    ::close(fd_);
  }
  delete[] buf_;
}

bool TFicheroQOR_stdio::Abre(const TStringNomFitx& path, int& mode, TStringErr* err, TMonitorProc*) {
  const int access = mode & (FQ_READ | FQ_WRITE | FQ_APPEND);
  const bool update = (mode & FQ_UPDATE) != 0;
  // The C library's modes: "r", "w", "a", each with "+" for update.
  int flags;
  if (access == FQ_READ || (access == 0 && update)) flags = update ? O_RDWR : O_RDONLY;
  else if (access == FQ_WRITE) flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
  else if (access == FQ_APPEND) flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
  else throw "Error en TFicheroQOR::Abre";
  const bool mustExist = !(flags & O_CREAT);
  std::string p = Resolve(path.c_str(), mustExist);
  // A safe save's temporary was just created by the stream: never follow a
  // link put in its place.
  if (mode & FQ_SAFE_SAVE) flags |= O_NOFOLLOW;
  fd_ = ::open(p.c_str(), flags | O_CLOEXEC, 0666);
  if (fd_ >= 0 && IsDirFd(fd_)) {
    ::close(fd_);
    fd_ = -1;
  }
  if (fd_ < 0) {
    TFicheroQOR::ComposeStringError(err, (mode & FQ_WRITE) != 0, path, "");
    return false;
  }
  append_ = (flags & O_APPEND) != 0;
  eof_ = writeError_ = false;
  bufPos_ = 0;
  if (append_ && !update) {
    // Writing only: the position is where the writes go.
    struct stat st;
    if (::fstat(fd_, &st) == 0) bufPos_ = st.st_size;
  }
  rd_ = rdEnd_ = wr_ = 0;
  if (!buf_) buf_ = new uint8_t[kBuf];
  return true;
}

bool TFicheroQOR_stdio::VaciaEscritura() {
  if (!wr_) return !writeError_;
  int32_t done = 0;
  while (done < wr_) {
    ssize_t r = append_ ? ::write(fd_, buf_ + done, static_cast<size_t>(wr_ - done))
                        : ::pwrite(fd_, buf_ + done, static_cast<size_t>(wr_ - done), bufPos_ + done);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    done += static_cast<int32_t>(r);
  }
  if (done < wr_) writeError_ = true;
  if (append_) {
    struct stat st;
    bufPos_ = ::fstat(fd_, &st) == 0 ? st.st_size : bufPos_ + done;
  } else {
    bufPos_ += done;
  }
  wr_ = 0;
  return !writeError_;
}

void TFicheroQOR_stdio::OlvidaLectura() {
  bufPos_ += rd_;
  rd_ = rdEnd_ = 0;
}

// Reads ahead at the position; the number of bytes now buffered.
int32_t TFicheroQOR_stdio::Llena() {
  OlvidaLectura();
  for (;;) {
    ssize_t r = ::pread(fd_, buf_, kBuf, bufPos_);
    if (r < 0 && errno == EINTR) continue;
    rdEnd_ = r > 0 ? static_cast<int32_t>(r) : 0;
    return rdEnd_;
  }
}

bool TFicheroQOR_stdio::Cierra(TStringErr* err) {
  if (fd_ < 0) return true;
  // Buffered bytes are written now: a full disk shows here.
  bool ok = VaciaEscritura();
  ok = ::close(fd_) == 0 && ok;
  fd_ = -1;
  if (!ok) ErrSet(err, "Error in fclose, TFicheroQOR_stdio::Cierra");
  return ok;
}

bool TFicheroQOR_stdio::LeeBytes(void* p, int32_t n, int32_t& count) {
  count = 0;
  if (fd_ < 0 || n < 0) return false;
  if (wr_ && !VaciaEscritura()) return false;
  auto* out = static_cast<uint8_t*>(p);
  while (count < n) {
    if (rd_ == rdEnd_) {
      if (n - count >= kBuf) {
        // Large reads go straight to the file.
        OlvidaLectura();
        ssize_t r = ::pread(fd_, out + count, static_cast<size_t>(n - count), bufPos_);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        count += static_cast<int32_t>(r);
        bufPos_ += r;
        continue;
      }
      if (Llena() == 0) break;
    }
    int32_t k = std::min(n - count, rdEnd_ - rd_);
    std::memcpy(out + count, buf_ + rd_, static_cast<size_t>(k));
    rd_ += k;
    count += k;
  }
  if (count < n) eof_ = true;
  return count == n;
}

bool TFicheroQOR_stdio::GuardaBytes(const void* p, int32_t n) {
  if (fd_ < 0 || n < 0) return false;
  if (rdEnd_) OlvidaLectura();
  const auto* in = static_cast<const uint8_t*>(p);
  if (wr_ + n > kBuf) {
    if (!VaciaEscritura()) return false;
    if (n >= kBuf) {
      int32_t done = 0;
      while (done < n) {
        ssize_t r = append_ ? ::write(fd_, in + done, static_cast<size_t>(n - done))
                            : ::pwrite(fd_, in + done, static_cast<size_t>(n - done), bufPos_ + done);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        done += static_cast<int32_t>(r);
      }
      if (append_) {
        struct stat st;
        bufPos_ = ::fstat(fd_, &st) == 0 ? st.st_size : bufPos_ + done;
      } else {
        bufPos_ += done;
      }
      if (done < n) writeError_ = true;
      return done == n;
    }
  }
  std::memcpy(buf_ + wr_, in, static_cast<size_t>(n));
  wr_ += n;
  return !writeError_;
}

bool TFicheroQOR_stdio::Posicionate64(int64_t pos) {
  if (fd_ < 0 || pos < 0) return false;
  if (!VaciaEscritura()) return false;
  rd_ = rdEnd_ = 0;
  bufPos_ = pos;
  eof_ = false;
  return true;
}

int64_t TFicheroQOR_stdio::FileSize64() {
  if (fd_ < 0) return 0;
  VaciaEscritura();
  struct stat st;
  return ::fstat(fd_, &st) == 0 ? st.st_size : 0;
}

void TFicheroQOR_stdio::SetEndOfFile() {
  if (fd_ < 0) return;
  VaciaEscritura();
  int64_t pos = Pos();
  if (::ftruncate(fd_, pos) == 0 && rdEnd_ > rd_) rdEnd_ = rd_;
}

bool TFicheroQOR_stdio::Sincroniza() { return fd_ >= 0 && VaciaEscritura() && ::fsync(fd_) == 0; }

bool TFicheroQOR_stdio::Vista(const uint8_t*& p, int32_t& n) {
  if (fd_ < 0 || wr_) return false;
  if (rd_ == rdEnd_ && Llena() == 0) return false;
  p = buf_ + rd_;
  n = rdEnd_ - rd_;
  return true;
}
