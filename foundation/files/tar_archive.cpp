#include "foundation/files/tar_archive.h"

#include <bzlib.h>
#include <zlib.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "foundation/files/fichero_qor_local.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/files/zip_archive.h"
#include "foundation/runtime/monitor.h"
#include "foundation/text/vectors.h"

namespace {

constexpr int kBlock = 512;
// The compressed readers ask zlib and bzip2 for this much at a time: a call
// per 512-byte record made them spend more time in calls than inflating.
constexpr int kLectura = 128 * 1024;

// The records of a tar stream, taken from a buffer that is refilled a large
// block at a time.
class LectorRegistros {
 public:
  explicit LectorRegistros(gzFile gz) : gz_(gz), buf_(kLectura) { gzbuffer(gz, kLectura); }
  // The next whole record; null at the end of the stream or after a read
  // error (a partial record is no record).
  const uint8_t* Siguiente() {
    if (len_ - pos_ < kBlock) {
      std::memmove(buf_.data(), buf_.data() + pos_, len_ - pos_);
      len_ -= pos_;
      pos_ = 0;
      while (!fin_ && len_ < buf_.size()) {
        const int n = gzread(gz_, buf_.data() + len_, static_cast<unsigned>(buf_.size() - len_));
        if (n <= 0) fin_ = true;
        else len_ += static_cast<size_t>(n);
      }
      if (len_ < kBlock) return nullptr;
    }
    const uint8_t* p = buf_.data() + pos_;
    pos_ += kBlock;
    return p;
  }

 private:
  gzFile gz_;
  std::vector<uint8_t> buf_;
  size_t pos_ = 0, len_ = 0;
  bool fin_ = false;
};

// What a walk met.
enum class TarFin { Ok, NoAbre, Corrupto, Cierre, Parado };

struct TarMiembro {
  std::string name;
  int64_t size = 0;
  bool isFile = false;
};

// Strict octal size: digits, blanks and NULs only, at most 12 characters.
bool OctalEstricto(const char* p, int len, int64_t& v) {
  v = 0;
  bool digits = false;
  for (int i = 0; i < len; ++i) {
    const char c = p[i];
    if (c == 0) break;
    if (c == ' ') continue;
    if (c < '0' || c > '7') return false;
    v = v * 8 + (c - '0');
    digits = true;
  }
  return digits || v == 0;
}

// Reads the tar block by block. onHeader decides whether a file member's
// data is wanted (false reads past it); onData gets each piece and whether
// it is the member's last; either may stop the walk by returning false from
// onStep (checked after every block).
// Writes one piece of a member into f and closes f after the last piece.
// A member whose file could not be made fails the walk; with no file open
// the member is read past.
bool WritePiece(FILE*& f, bool createFailed, const uint8_t* p, int n, bool last) {
  if (createFailed) return false;
  if (!f) return true;
  bool ok = n == 0 || std::fwrite(p, 1, static_cast<size_t>(n), f) == static_cast<size_t>(n);
  if (last) {
    if (std::fclose(f) != 0) ok = false;
    f = nullptr;
  }
  return ok;
}

struct TarWalk {
  std::function<void(const TarMiembro&)> onHeader;
  std::function<bool(const uint8_t*, int, bool)> onData;  // false: write failed
  std::function<bool()> onStep;                             // false: stop
  std::function<void(int)> beforeBlock;                     // bytes of the last data piece

  TarFin Run(const char* path) {
    gzFile gz = gzopen(path, "rbe");
    if (!gz) return TarFin::NoAbre;
    LectorRegistros lector(gz);
    int64_t remaining = 0;
    int lastPiece = 0;
    TarFin r = TarFin::Ok;
    for (;;) {
      if (beforeBlock) beforeBlock(lastPiece);
      lastPiece = 0;
      const uint8_t* block = lector.Siguiente();
      if (!block) {
        r = TarFin::Corrupto;
        break;
      }
      if (remaining > 0) {
        const int piece = remaining < kBlock ? static_cast<int>(remaining) : kBlock;
        remaining -= piece;
        lastPiece = piece;
        if (onData && !onData(block, piece, remaining == 0)) {
          r = TarFin::Corrupto;
          break;
        }
      } else {
        const size_t nameLen = strnlen(reinterpret_cast<const char*>(block), 100);
        if (nameLen == 0) break;  // the end of the archive
        TarMiembro m;
        m.name.assign(reinterpret_cast<const char*>(block), nameLen);
        const char type = static_cast<char>(block[156]);
        m.isFile = type == 0 || type == '0';
        if (m.isFile) {
          if (!OctalEstricto(reinterpret_cast<const char*>(block) + 124, 12, m.size)) {
            r = TarFin::Corrupto;
            break;
          }
          remaining = m.size;
        }
        if (onHeader) onHeader(m);
        if (m.isFile && m.size == 0 && onData && !onData(block, 0, true)) {
          r = TarFin::Corrupto;
          break;
        }
      }
      if (onStep && !onStep()) {
        r = TarFin::Parado;
        break;
      }
    }
    const int c = gzclose(gz);
    if (r == TarFin::Ok && c != Z_OK) r = TarFin::Cierre;
    return r;
  }
};

bool NombreIgual(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The member name less everything up to its first "/", unless that "/"
// starts the name.
std::string SinPrimeraCarpeta(const std::string& name) {
  size_t k = name.find('/');
  if (k == std::string::npos || k == 0) return name;
  return name.substr(k + 1);
}

std::string MemberBaseName(const std::string& name) {
  size_t k = name.find_last_of("/\\");
  return k == std::string::npos ? name : name.substr(k + 1);
}

bool ChecaTamanyos(const TStringNomFitx& folder, VectorS<DString>& names, VectorS<long long>& sizes) {
  for (int i = 0; i < names.Numero(); ++i) {
    if (Zip_Nombre_Inseguro(names[i].c_str())) return false;
    TStringNomFitx p;
    p.Set_Path_y_Fitx(folder.c_str(), names[i].c_str());
    if (!TFitxUtils::Check_FileSize2(p, sizes[i])) return false;
  }
  return true;
}

}  // namespace

int getoct(const char* text, int length) {
  uint32_t v = 0;
  for (int i = 0; i < length && text; ++i) {
    const char c = text[i];
    if (c == 0) break;
    if (c == ' ') continue;
    v = v * 8u + static_cast<uint32_t>(c - '0');
  }
  return static_cast<int>(v);
}

// ---- gzip ----

bool Desen_GZ(const TStringNomFitx& gz, const TStringNomFitx& out) {
  DString e;
  if (!Verifica_ZLIB(e)) return false;
  gzFile g = gzopen(gz.c_str(), "rbe");
  if (!g) return false;
  FILE* f = fopen_utf8(out.c_str(), "wb");
  if (!f) {
    gzclose(g);
    return false;
  }
  gzbuffer(g, kLectura);
  std::vector<char> buf(kLectura);
  bool ok = true;
  for (;;) {
    int n = gzread(g, buf.data(), kLectura);
    if (n == 0) break;
    if (n < 0 || std::fwrite(buf.data(), 1, static_cast<size_t>(n), f) != static_cast<size_t>(n)) {
      ok = false;
      break;
    }
  }
  if (std::fclose(f) != 0) ok = false;
  return gzclose(g) == Z_OK && ok;
}

// ---- tar ----

bool Desen_TAR_Monitor(const TStringNomFitx& tar, TStringNomFitx& dest, DString& err, TMonitorProc* monitor,
                       VectorS<TStringNomFitx>* written) {
  if (!Verifica_ZLIB(err)) return false;
  const bool cancelable = monitor && monitor->VersionFuncCancel();
  if (cancelable) {
    monitor->position = 0;
    monitor->total = 0;
    monitor->cancelFn = CancelZip;
    monitor->cancelArg = nullptr;
  }
  if (monitor) monitor->total = TFitxUtils::Tamanyo_Archivo_b(tar);
  FILE* f = nullptr;
  std::string path;
  int count = 0;
  bool createFail = false;
  bool canceled = false;
  TarWalk w;
  w.beforeBlock = [&](int n) {
    if (monitor) monitor->Incre(n, true);
  };
  w.onHeader = [&](const TarMiembro& m) {
    if (!m.isFile || Zip_Nombre_Inseguro(m.name.c_str())) {
      path.clear();
      return;
    }
    TStringNomFitx out;
    out.Set_Path_y_Fitx(dest.c_str(), m.name.c_str());
    out.Arregla_dir_carac();
    path = out.c_str();
    TFitxUtils::Crea_Carpeta(out, true, nullptr);
    f = fopen_utf8(path.c_str(), "wb");
    if (!f) createFail = true;
    else ++count;
  };
  w.onData = [&](const uint8_t* p, int n, bool last) {
    const bool open = f != nullptr;
    const bool ok = WritePiece(f, createFail, p, n, last);
    if (open && last && written) written->Anyade(TStringNomFitx(path.c_str()), -1);
    return ok;
  };
  w.onStep = [&]() {
    if (createFail) return false;
    if (!monitor) return true;
    SetStrMonitorState(monitor, count, MemberBaseName(path).c_str());
    if (monitor->HayStop()) {
      canceled = true;
      return false;
    }
    return true;
  };
  TarFin r = w.Run(tar.c_str());
  if (f) std::fclose(f);
  if (cancelable && monitor->cancelFn == CancelZip) monitor->cancelFn = nullptr;
  switch (r) {
    case TarFin::Ok: return true;
    case TarFin::NoAbre: err = "Error opening tar file="; err << tar.c_str(); return false;
    case TarFin::Cierre: err = "Operation not successful unpackaging tar file="; err << tar.c_str(); return false;
    case TarFin::Parado:
      if (canceled) {
        err = "Operation canceled";
        return false;
      }
      [[fallthrough]];
    case TarFin::Corrupto:
      if (createFail) {
        err = "Error creating file=";
        err << path.c_str() << " from tar file=" << tar.c_str();
      } else {
        err = "Error reading in tar file=";
        err << tar.c_str();
      }
      return false;
  }
  return false;
}

bool Desen_TAR_GZ(const TStringNomFitx& tar, const char* dest_folder, TMonitorProc*) {
  DString e;
  if (!Verifica_ZLIB(e)) return false;
  FILE* f = nullptr;
  bool fail = false;
  TarWalk w;
  w.onHeader = [&](const TarMiembro& m) {
    if (!m.isFile) return;
    const std::string base = MemberBaseName(m.name);
    if (base.empty() || base == "." || base == "..") return;
    TStringNomFitx out;
    out.Set_Path_y_Fitx(dest_folder ? dest_folder : "", base.c_str());
    f = fopen_utf8(out.c_str(), "wb");
    if (!f) fail = true;
  };
  w.onData = [&](const uint8_t* p, int n, bool last) { return WritePiece(f, fail, p, n, last); };
  TarFin r = w.Run(tar.c_str());
  if (f) std::fclose(f);
  return r == TarFin::Ok && !fail;
}

bool Desen_TAR(const TStringNomFitx& tar, TStringNomFitx& member, TStringNomFitx& out) {
  DString e;
  if (!Verifica_ZLIB(e)) return false;
  const char* want = member.nom_fitx_ext();
  FILE* f = nullptr;
  bool found = false, fail = false;
  TarWalk w;
  w.onHeader = [&](const TarMiembro& m) {
    if (!m.isFile || found || !NombreIgual(SinPrimeraCarpeta(m.name), want)) return;
    found = true;
    f = fopen_utf8(out.c_str(), "wb");
    if (!f) fail = true;
  };
  w.onData = [&](const uint8_t* p, int n, bool last) { return WritePiece(f, fail, p, n, last); };
  TarFin r = w.Run(tar.c_str());
  if (f) std::fclose(f);
  // A missing member is a failure: the caller would go on with no file.
  return r == TarFin::Ok && found && !fail;
}

uint8_t* Desen_TAR_mem(const TStringNomFitx& tar, const char* name, int& size) {
  size = 0;
  DString e;
  if (!Verifica_ZLIB(e) || !name) return nullptr;
  std::vector<uint8_t> data;
  bool found = false, done = false, tooBig = false;
  TarWalk w;
  w.onHeader = [&](const TarMiembro& m) {
    if (!m.isFile || found || !NombreIgual(SinPrimeraCarpeta(m.name), name)) return;
    found = true;
    if (m.size >= INT_MAX) tooBig = true;
  };
  w.onData = [&](const uint8_t* p, int n, bool last) {
    if (!found || done) return true;
    if (tooBig) return false;
    data.insert(data.end(), p, p + n);
    if (last) done = true;
    return true;
  };
  w.onStep = [&]() { return !done; };
  TarFin r = w.Run(tar.c_str());
  if (!done || (r != TarFin::Ok && r != TarFin::Parado)) return nullptr;
  uint8_t* out = new (std::nothrow) uint8_t[data.size() + 1];
  if (!out) return nullptr;
  if (!data.empty()) std::memcpy(out, data.data(), data.size());
  out[data.size()] = 0;
  size = static_cast<int>(data.size());
  return out;
}

bool Verifica_TAR(const TStringNomFitx& tar) {
  DString e;
  if (!Verifica_ZLIB(e)) return false;
  TarWalk w;
  return w.Run(tar.c_str()) == TarFin::Ok;
}

bool GetListaTarSize(const TStringNomFitx& tar, VectorS<DString>& names, VectorS<long long>* sizes) {
  DString e;
  if (!Verifica_ZLIB(e)) return false;
  TarWalk w;
  w.onHeader = [&](const TarMiembro& m) {
    if (!m.isFile) return;
    TStringNomFitx n(m.name.c_str());
    n.Arregla_dir_carac();
    names.Anyade(n, -1);
    if (sizes) sizes->Anyade(static_cast<long long>(m.size), -1);
  };
  return w.Run(tar.c_str()) == TarFin::Ok;
}

// ---- Packed dispatch ----

bool Es_Extension_Tar(const TStringNomFitx& path) { return path.es_extension("tar"); }

bool Es_Extension_Packed(const TStringNomFitx& path) { return Es_Extension_Zip(path) || Es_Extension_Tar(path); }

bool Verifica_Packed(const TStringNomFitx& path) {
  if (Es_Extension_Zip(path)) return Verifica_ZIP(path);
  if (Es_Extension_Tar(path)) return Verifica_TAR(path);
  return false;
}

bool GetListaPacked(const TStringNomFitx& path, VectorS<DString>& names) {
  if (Es_Extension_Zip(path)) return GetListaZipZ(path, names);
  if (Es_Extension_Tar(path)) return GetListaTarSize(path, names, nullptr);
  return false;
}

bool GetListaPackedSize(const TStringNomFitx& path, VectorS<DString>& names, VectorS<long long>& sizes) {
  if (Es_Extension_Zip(path)) return GetListaZipZSize(path, names, sizes);
  if (Es_Extension_Tar(path)) return GetListaTarSize(path, names, &sizes);
  return false;
}

bool Verifica_Packed_Unzipped(const TStringNomFitx& path, const TStringNomFitx& folder) {
  if (!Verifica_Packed(path)) return false;
  VectorS<DString> names(10, 10);
  VectorS<long long> sizes(10, 10);
  if (!GetListaPackedSize(path, names, sizes)) return false;
  return ChecaTamanyos(folder, names, sizes);
}

bool Desen_Packed_Monitor(const TStringNomFitx& path, TStringNomFitx& dest, DString& err, TMonitorProc* monitor,
                          VectorS<TStringNomFitx>* written) {
  if (Es_Extension_Zip(path)) {
    if (!Desen_ZIP_Monitor(path, dest, err, monitor, written)) return false;
    return Verifica_ZIP_Unzipped(path, dest);
  }
  if (Es_Extension_Tar(path)) {
    if (!Desen_TAR_Monitor(path, dest, err, monitor, written)) return false;
    return Verifica_Packed_Unzipped(path, dest);
  }
  err = "Pack format not supported";
  return false;
}

// ---- bzip2 ----

bool Init_LibBZ2() {
  // libbz2 is linked with the program; asking its version proves it usable.
  static const bool ok = BZ2_bzlibVersion() != nullptr;
  return ok;
}

uint8_t* Enzipa_MEM_MEM_BZ2(const void* data, int size, int& out_size) {
  out_size = 0;
  if (!Init_LibBZ2() || size < 0 || (!data && size > 0)) return nullptr;
  const double cap = size * 1.8 + 200.0;
  if (cap > INT_MAX) return nullptr;
  unsigned int len = static_cast<unsigned int>(static_cast<int>(cap));
  char* out = new (std::nothrow) char[len];
  if (!out) return nullptr;
  if (BZ2_bzBuffToBuffCompress(out, &len, static_cast<char*>(const_cast<void*>(data)), static_cast<unsigned>(size),
                               9, 0, 0) != BZ_OK) {
    delete[] out;
    return nullptr;
  }
  out_size = static_cast<int>(len);
  return reinterpret_cast<uint8_t*>(out);
}

bool Desenzipa_MEM_MEM_BZ2(const void* data, int size, void* dest, unsigned int& dest_size) {
  if (!Init_LibBZ2() || !data || size < 0 || !dest) return false;
  unsigned int len = dest_size;
  if (BZ2_bzBuffToBuffDecompress(static_cast<char*>(dest), &len, static_cast<char*>(const_cast<void*>(data)),
                                 static_cast<unsigned>(size), 0, 0) != BZ_OK)
    return false;
  dest_size = len;
  return true;
}

namespace {

bool DesenBZ2(const TStringNomFitx& bz2, const TStringNomFitx& out, TMonitorProc* monitor) {
  if (!Init_LibBZ2()) return false;
  if (monitor) monitor->Start(TFitxUtils::FileSize(bz2));
  BZFILE* b = BZ2_bzopen(bz2.c_str(), "rb");
  if (!b) return false;
  FILE* f = fopen_utf8(out.c_str(), "wb");
  if (!f) {
    BZ2_bzclose(b);
    return false;
  }
  std::vector<char> buf(kLectura);
  bool ok = true;
  for (;;) {
    int n = BZ2_bzread(b, buf.data(), kLectura);
    if (n == 0) break;
    if (n < 0 || std::fwrite(buf.data(), 1, static_cast<size_t>(n), f) != static_cast<size_t>(n)) {
      ok = false;
      break;
    }
    if (monitor) {
      monitor->Incre(n, true);
      SetStrMonitorState(monitor, 1, out.nom_fitx_ext());
    }
  }
  if (std::fclose(f) != 0) ok = false;
  BZ2_bzclose(b);
  return ok;
}

}  // namespace

bool Desen_BZ2(const TStringNomFitx& bz2, const TStringNomFitx& out) { return DesenBZ2(bz2, out, nullptr); }

bool Desen_BZ2_Monitor(const TStringNomFitx& bz2, TStringNomFitx& out, DString&, TMonitorProc* monitor) {
  return DesenBZ2(bz2, out, monitor);
}
