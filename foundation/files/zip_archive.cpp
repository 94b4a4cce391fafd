#include "foundation/files/zip_archive.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "foundation/files/fichero_qor_local.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/files/iterador_fitx.h"
#include "foundation/files/zip_internal.h"
#include "foundation/runtime/monitor.h"
#include "foundation/runtime/temps.h"
#include "foundation/text/vectors.h"

using zip_detail::AbreUnz;
using zip_detail::CreaZip;
using zip_detail::EsCarpeta;
using zip_detail::InfoActual;
using zip_detail::Slashes;

namespace {

constexpr int kCopyBuf = 256000;
const char* const kDefaultMonitorFormat = "%u Kb / %u Kb  (%d) %s";
const char* g_monitorFormat = nullptr;

voidpf ZCALLBACK OpenUtf8(voidpf, const void* filename, int mode) {
  if (!filename) return nullptr;
  const char* m = nullptr;
  if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) == ZLIB_FILEFUNC_MODE_READ)
    m = "rb";
  else if (mode & ZLIB_FILEFUNC_MODE_EXISTING)
    m = "r+b";
  else if (mode & ZLIB_FILEFUNC_MODE_CREATE)
    m = "wb";
  if (!m) return nullptr;
  return fopen_utf8(static_cast<const char*>(filename), m);
}

zlib_filefunc64_def FileFuncs() {
  zlib_filefunc64_def f;
  fill_fopen64_filefunc(&f);
  f.zopen64_file = OpenUtf8;
  return f;
}

// Closes the reader when the scope ends.
struct UnzGuard {
  unzFile uf;
  explicit UnzGuard(unzFile f) : uf(f) {}
  ~UnzGuard() {
    if (uf) unzClose(uf);
  }
};

// The size the directory declares for the current member.
bool TamanyoDeclarado(unzFile uf, uint64_t& size) {
  unz_file_info64 info;
  if (unzGetCurrentFileInfo64(uf, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
  size = info.uncompressed_size;
  return true;
}

// Copies the open member into a new file; 0 done, 1 the file cannot be
// made, 2 reading the member or writing the file failed. minizip checks the
// CRC only when exactly the declared size was read, so a member that yields
// another amount is a failure too.
int CopiaMiembro(unzFile uf, const char* path, std::vector<char>& buf) {
  uint64_t declared = 0;
  if (!TamanyoDeclarado(uf, declared)) return 2;
  FILE* f = fopen_utf8(path, "wb");
  if (!f) return 1;
  int r = 0;
  uint64_t copied = 0;
  for (;;) {
    int n = unzReadCurrentFile(uf, buf.data(), static_cast<unsigned>(buf.size()));
    if (n == 0) break;
    if (n < 0 || std::fwrite(buf.data(), 1, static_cast<size_t>(n), f) != static_cast<size_t>(n)) {
      r = 2;
      break;
    }
    copied += static_cast<uint64_t>(n);
  }
  if (r == 0 && copied != declared) r = 2;
  if (std::fclose(f) != 0 && r == 0) r = 2;
  return r;
}

// Opens, copies and closes the current member; a CRC mismatch is a failure.
int ExtraeActual(unzFile uf, const char* path, std::vector<char>& buf) {
  if (unzOpenCurrentFile(uf) != UNZ_OK) return 2;
  int r = CopiaMiembro(uf, path, buf);
  int c = unzCloseCurrentFile(uf);
  if (r == 0 && c != UNZ_OK) r = 2;
  return r;
}

void PonFecha(const char* path, const unz_file_info64& info) {
  const tm_unz& d = info.tmu_date;
  TTemps t(static_cast<int>(d.tm_year), static_cast<int>(d.tm_mon) + 1, static_cast<int>(d.tm_mday),
           static_cast<int>(d.tm_hour), static_cast<int>(d.tm_min), static_cast<int>(d.tm_sec));
  TFitxUtils::Set_Fecha(TStringNomFitx(path), TTempsUTC(t), true);
}

bool CreaCarpeta(const std::string& path) {
  return TFitxUtils::Crea_Carpeta(TStringNomFitx(path.c_str()), false, nullptr);
}

std::string Une(const char* folder, const std::string& name) {
  TStringNomFitx p;
  p.Set_Path_y_Fitx(folder, name.c_str());
  return p.c_str();
}

const char* NombreFichero(const std::string& path) {
  size_t k = path.find_last_of("/\\");
  return path.c_str() + (k == std::string::npos ? 0 : k + 1);
}

void InstalaCancel(TMonitorProc* monitor) {
  if (monitor && monitor->VersionFuncCancel()) {
    monitor->position = 0;
    monitor->total = 0;
    monitor->cancelFn = CancelZip;
    monitor->cancelArg = nullptr;
  }
}

void QuitaCancel(TMonitorProc* monitor) {
  if (monitor && monitor->VersionFuncCancel() && monitor->cancelFn == CancelZip) monitor->cancelFn = nullptr;
}

// Reads the whole current member, at most limit bytes; false on a read
// error or a CRC mismatch at its end.
bool LeeActual(unzFile uf, std::vector<uint8_t>& out, int64_t limit) {
  out.clear();
  uint64_t declared = 0;
  if (!TamanyoDeclarado(uf, declared)) return false;
  if (unzOpenCurrentFile(uf) != UNZ_OK) return false;
  uint8_t piece[65536];
  bool ok = true;
  for (;;) {
    int n = unzReadCurrentFile(uf, piece, sizeof piece);
    if (n == 0) break;
    if (n < 0 || int64_t(out.size()) + n > limit) {
      ok = false;
      break;
    }
    out.insert(out.end(), piece, piece + n);
  }
  if (unzCloseCurrentFile(uf) != UNZ_OK) ok = false;
  return ok && out.size() == declared;
}

}  // namespace

// ---- Internals shared with the back end ----

unzFile zip_detail::AbreUnz(const char* path) {
  if (!path || !*path) return nullptr;
  zlib_filefunc64_def f = FileFuncs();
  return unzOpen2_64(path, &f);
}

zipFile zip_detail::CreaZip(const char* path) {
  if (!path || !*path) return nullptr;
  zlib_filefunc64_def f = FileFuncs();
  return zipOpen2_64(path, APPEND_STATUS_CREATE, nullptr, &f);
}

bool zip_detail::InfoActual(unzFile uf, std::string& name, unz_file_info64& info, int max) {
  std::vector<char> buf(static_cast<size_t>(max) + 1, 0);
  if (unzGetCurrentFileInfo64(uf, &info, buf.data(), static_cast<uLong>(max), nullptr, 0, nullptr, 0) != UNZ_OK)
    return false;
  buf[static_cast<size_t>(max)] = 0;
  name = buf.data();
  return true;
}

// ---- Small helpers ----

bool Verifica_ZLIB(DString&) {
  // zlib is linked into the program: there is no library file to look for.
  return true;
}

bool Es_Extension_Zip(const TStringNomFitx& path) { return path.es_extensiones("zip,apk,kmz"); }

bool Zip_Nombre_Inseguro(const char* name) {
  if (!name) return true;
  if (name[0] == '/' || name[0] == '\\') return true;
  if (((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= 'A' && name[0] <= 'Z')) && name[1] == ':') return true;
  const char* p = name;
  while (*p) {
    const char* e = p;
    while (*e && *e != '/' && *e != '\\') ++e;
    if (e - p == 2 && p[0] == '.' && p[1] == '.') return true;
    p = *e ? e + 1 : e;
  }
  return false;
}

void SetZipMonitorFormat(const char* format) { g_monitorFormat = format; }

void SetStrMonitorState(TMonitorProc* monitor, int count, const char* name) {
  if (!monitor) return;
  const char* fmt = g_monitorFormat ? g_monitorFormat : kDefaultMonitorFormat;
  char text[1024];
  std::snprintf(text, sizeof text, fmt, static_cast<unsigned>(static_cast<uint32_t>(monitor->position / 1024)),
                static_cast<unsigned>(static_cast<uint32_t>(monitor->total / 1024)), count, name ? name : "");
  monitor->text = text;
}

void CancelZip(void*) {}

// ---- Unpacking ----

bool Desenzipa(const TStringNomFitx& zip, TStringNomFitx& member, TStringNomFitx& out, bool first_if_missing) {
  DString err;
  if (!Verifica_ZLIB(err)) return false;
  UnzGuard g(AbreUnz(zip.c_str()));
  if (!g.uf) return false;
  std::string name = Slashes(member.c_str());
  bool found = unzLocateFile(g.uf, name.c_str(), 2) == UNZ_OK;
  if (!found) {
    std::string lower(name);
    for (char& c : lower)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    found = unzLocateFile(g.uf, lower.c_str(), 2) == UNZ_OK;
  }
  if (!found && (!first_if_missing || unzGoToFirstFile(g.uf) != UNZ_OK)) return false;
  std::string n;
  unz_file_info64 info;
  if (!InfoActual(g.uf, n, info)) return false;
  std::vector<char> buf(kCopyBuf);
  return ExtraeActual(g.uf, out.c_str(), buf) == 0;
}

bool CreaDirs_ZIP(TStringNomFitx& dest, void*& zip_handle) {
  unzFile uf = static_cast<unzFile>(zip_handle);
  if (!uf) return false;
  dest.Set_Final_Slash();
  int rc = unzGoToFirstFile(uf);
  while (rc == UNZ_OK) {
    std::string name;
    unz_file_info64 info;
    if (!InfoActual(uf, name, info)) return false;
    if (!Zip_Nombre_Inseguro(name.c_str())) {
      // Folders are the parts before the last one; a folder record names
      // folders only. A file's own name never becomes a folder.
      std::vector<std::string> parts;
      size_t s = 0;
      for (size_t i = 0; i <= name.size() && parts.size() < 100; ++i) {
        if (i == name.size() || name[i] == '/' || name[i] == '\\') {
          if (i > s) parts.push_back(name.substr(s, i - s));
          s = i + 1;
        }
      }
      const size_t nFolders = EsCarpeta(name) ? parts.size() : (parts.empty() ? 0 : parts.size() - 1);
      std::string path = dest.c_str();
      for (size_t k = 0; k < nFolders; ++k) {
        path = Une(path.c_str(), parts[k]);
        if (!CreaCarpeta(path)) return false;
      }
    }
    rc = unzGoToNextFile(uf);
  }
  return rc == UNZ_END_OF_LIST_OF_FILE;
}

bool Desen_ZIP(const TStringNomFitx& zip, const char* dest_prefix) {
  UnzGuard g(AbreUnz(zip.c_str()));
  if (!g.uf) return false;
  std::vector<char> buf(kCopyBuf);
  int rc = unzGoToFirstFile(g.uf);
  if (rc != UNZ_OK) return false;
  while (rc == UNZ_OK) {
    std::string name;
    unz_file_info64 info;
    if (!InfoActual(g.uf, name, info)) return false;
    if (!name.empty() && !Zip_Nombre_Inseguro(name.c_str())) {
      std::string path = std::string(dest_prefix ? dest_prefix : "") + name;
      if (EsCarpeta(name)) {
        if (!CreaCarpeta(path)) return false;
      } else {
        if (ExtraeActual(g.uf, path.c_str(), buf) != 0) return false;
        PonFecha(path.c_str(), info);
      }
    }
    rc = unzGoToNextFile(g.uf);
  }
  return rc == UNZ_END_OF_LIST_OF_FILE;
}

bool Desen_ZIP_Monitor(const TStringNomFitx& zip, TStringNomFitx& dest, DString& err, TMonitorProc* monitor,
                       VectorS<TStringNomFitx>* written) {
  InstalaCancel(monitor);
  UnzGuard g(AbreUnz(zip.c_str()));
  if (!g.uf) {
    err = "Error opening zip file=";
    err << zip.c_str();
    return false;
  }
  void* h = g.uf;
  TStringNomFitx destF(dest);
  if (!TFitxUtils::Crea_Carpeta(destF, false, nullptr) || !CreaDirs_ZIP(destF, h)) {
    err = "Error creating file structure of zip file=";
    err << dest.c_str();
    return false;
  }
  if (unzGoToFirstFile(g.uf) != UNZ_OK) {
    err = "Error going first file of zip file=";
    err << zip.c_str();
    return false;
  }
  std::vector<char> buf(kCopyBuf);
  int count = 0;
  uint64_t lastSize = 0;
  std::string lastPath;
  std::string refused;  // the first member whose name would leave the folder
  int rc = UNZ_OK;
  while (rc == UNZ_OK) {
    if (monitor) monitor->total += static_cast<int64_t>(lastSize);
    std::string name;
    unz_file_info64 info;
    if (!InfoActual(g.uf, name, info)) {
      err = "Error reading file=";
      err << name.c_str() << " of zip file=" << zip.c_str();
      return false;
    }
    lastSize = info.uncompressed_size;
    if (!name.empty() && Zip_Nombre_Inseguro(name.c_str()) && refused.empty()) refused = name;
    if (!name.empty() && !Zip_Nombre_Inseguro(name.c_str())) {
      std::string path = Une(destF.c_str(), name);
      if (EsCarpeta(name)) {
        if (CreaCarpeta(path)) ++count;
      } else {
        int r = ExtraeActual(g.uf, path.c_str(), buf);
        if (r != 0) {
          err = r == 1 ? "Error creating file=" : "Error writing file=";
          err << path.c_str() << " from zip file=" << zip.c_str();
          return false;
        }
        if (written) written->Anyade(TStringNomFitx(path.c_str()), -1);
        PonFecha(path.c_str(), info);
        ++count;
      }
      lastPath = path;
    }
    if (monitor) {
      monitor->position = monitor->total;
      SetStrMonitorState(monitor, count, NombreFichero(lastPath));
      if (monitor->HayStop()) {
        err = "Operation canceled";
        QuitaCancel(monitor);
        return false;
      }
    }
    rc = unzGoToNextFile(g.uf);
  }
  if (rc != UNZ_END_OF_LIST_OF_FILE) {
    err = "Error reading file=";
    err << " of zip file=" << zip.c_str();
    QuitaCancel(monitor);
    return false;
  }
  if (monitor) {
    monitor->total += static_cast<int64_t>(lastSize);
    monitor->position = monitor->total;
    SetStrMonitorState(monitor, count, NombreFichero(lastPath));
  }
  // The safe members are out; the archive as a whole is still refused.
  if (!refused.empty()) {
    err = "Unsafe member name refused: ";
    err << refused.c_str() << " of zip file=" << zip.c_str();
    QuitaCancel(monitor);
    return false;
  }
  QuitaCancel(monitor);
  return true;
}

// ---- Tests and listings ----

bool Verifica_ZIP(const TStringNomFitx& zip) {
  UnzGuard g(AbreUnz(zip.c_str()));
  if (!g.uf) return false;
  int rc = unzGoToFirstFile(g.uf);
  if (rc != UNZ_OK) return false;
  while (rc == UNZ_OK) {
    std::string name;
    unz_file_info64 info;
    if (!InfoActual(g.uf, name, info)) return false;
    if (!name.empty() && !EsCarpeta(name)) {
      if (unzOpenCurrentFile(g.uf) != UNZ_OK) return false;
      unzCloseCurrentFile(g.uf);
    }
    rc = unzGoToNextFile(g.uf);
  }
  return rc == UNZ_END_OF_LIST_OF_FILE;
}

namespace {

bool Lista(const TStringNomFitx& zip, VectorS<DString>& names, VectorS<long long>* sizes) {
  DString e;
  if (!Verifica_ZLIB(e)) return false;
  UnzGuard g(AbreUnz(zip.c_str()));
  if (!g.uf) return false;
  int rc = unzGoToFirstFile(g.uf);
  if (rc != UNZ_OK) return false;
  while (rc == UNZ_OK) {
    std::string name;
    unz_file_info64 info;
    if (!InfoActual(g.uf, name, info)) return false;
    names.Anyade(DString(name.c_str()), -1);
    if (sizes) sizes->Anyade(static_cast<long long>(info.uncompressed_size), -1);
    rc = unzGoToNextFile(g.uf);
  }
  return rc == UNZ_END_OF_LIST_OF_FILE && (!sizes || sizes->Numero() == names.Numero());
}

}  // namespace

bool GetListaZipZ(const TStringNomFitx& zip, VectorS<DString>& names) { return Lista(zip, names, nullptr); }

bool GetListaZipZSize(const TStringNomFitx& zip, VectorS<DString>& names, VectorS<long long>& sizes) {
  return Lista(zip, names, &sizes);
}

bool Verifica_ZIP_Unzipped(const TStringNomFitx& zip, const TStringNomFitx& folder) {
  if (!Es_Extension_Zip(zip) || !Verifica_ZIP(zip)) return false;
  VectorS<DString> names(10, 10);
  VectorS<long long> sizes(10, 10);
  if (!GetListaZipZSize(zip, names, sizes)) return false;
  for (int i = 0; i < names.Numero(); ++i) {
    TStringNomFitx p(Une(folder.c_str(), names[i].c_str()).c_str());
    if (!TFitxUtils::Check_FileSize2(p, sizes[i])) return false;
  }
  return true;
}

int ExecListaZip(const TStringNomFitx& zip, void* context, TExecListaZipFunc callback) {
  DString e;
  if (!Verifica_ZLIB(e) || !callback) return 0;
  UnzGuard g(AbreUnz(zip.c_str()));
  if (!g.uf) return 0;
  int calls = 0;
  int rc = unzGoToFirstFile(g.uf);
  if (rc != UNZ_OK) return 0;
  std::vector<uint8_t> data;
  while (rc == UNZ_OK) {
    std::string name;
    unz_file_info64 info;
    // The calls already made are counted, whatever follows.
    if (!InfoActual(g.uf, name, info)) break;
    if (!EsCarpeta(name) && info.uncompressed_size < 1000000) {
      const int64_t size = static_cast<int64_t>(info.uncompressed_size);
      if (LeeActual(g.uf, data, size) && int64_t(data.size()) == size) {
        callback(context, zip.c_str(), name.c_str(), static_cast<int>(size), data.data());
        ++calls;
      }
    }
    rc = unzGoToNextFile(g.uf);
  }
  return calls;
}

bool Smell_StrInZIP(const TStringNomFitx& zip, const char* extension, const char* text) {
  if (!text) return false;
  UnzGuard g(AbreUnz(zip.c_str()));
  if (!g.uf) return false;
  std::vector<char> buf(kCopyBuf + 1);
  int rc = unzGoToFirstFile(g.uf);
  while (rc == UNZ_OK) {
    std::string name;
    unz_file_info64 info;
    if (!InfoActual(g.uf, name, info)) return false;
    if (!EsCarpeta(name) && TStringNomFitx(name.c_str()).es_extension(extension ? extension : "") &&
        unzOpenCurrentFile(g.uf) == UNZ_OK) {
      int got = 0;
      while (got < kCopyBuf) {
        int n = unzReadCurrentFile(g.uf, buf.data() + got, static_cast<unsigned>(kCopyBuf - got));
        if (n <= 0) break;
        got += n;
      }
      unzCloseCurrentFile(g.uf);
      buf[static_cast<size_t>(got)] = 0;
      if (std::strstr(buf.data(), text)) return true;
    }
    rc = unzGoToNextFile(g.uf);
  }
  return false;
}

uint8_t* Desenzipa_Mem(const TStringNomFitx& member_path, bool try_zip_extension, int& size) {
  size = 0;
  DString e;
  if (!Verifica_ZLIB(e)) return nullptr;
  TStringNomFitx zip(member_path.MainFile());
  if (try_zip_extension && !*zip.extension()) zip.DString::operator+=(".zip");
  if (!zip.es_extensiones("zip,apk") || !TFitxUtils::Verifica_Existencia_Archivo(zip)) return nullptr;
  std::string name = Slashes(member_path.SubFile());
  UnzGuard g(AbreUnz(zip.c_str()));
  if (!g.uf || unzLocateFile(g.uf, name.c_str(), 2) != UNZ_OK) return nullptr;
  std::vector<uint8_t> data;
  // The size the archive declares is outside data: read what is there, up
  // to what a block length can hold.
  if (!LeeActual(g.uf, data, INT_MAX - 1) || data.empty()) return nullptr;
  uint8_t* out = new (std::nothrow) uint8_t[data.size()];
  if (!out) return nullptr;
  std::memcpy(out, data.data(), data.size());
  size = static_cast<int>(data.size());
  return out;
}

// ---- Packing ----

namespace {

// Opens a member of the new zip; leading separators are dropped, since a
// reader must refuse absolute member names.
bool AbreMiembro(zipFile zf, const char* name_in, bool dated, int64_t fileSize) {
  const char* name = name_in ? name_in : "";
  while (*name == '/' || *name == '\\') ++name;
  std::string n = Slashes(name);
  zip_fileinfo zi;
  std::memset(&zi, 0, sizeof zi);
  if (dated) {
    TTempsLocal now;
    now.Set_Ahora();
    zi.tmz_date.tm_year = static_cast<uInt>(now.anyo);
    zi.tmz_date.tm_mon = static_cast<uInt>(now.mes - 1);
    zi.tmz_date.tm_mday = static_cast<uInt>(now.dia);
    zi.tmz_date.tm_hour = static_cast<uInt>(now.hora);
    zi.tmz_date.tm_min = static_cast<uInt>(now.minuto);
    zi.tmz_date.tm_sec = static_cast<uInt>(now.segundo);
  }
  const int zip64 = fileSize >= 0xFFFFFFFFLL ? 1 : 0;
  return zipOpenNewFileInZip64(zf, n.c_str(), &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                               Z_DEFAULT_COMPRESSION, zip64) == ZIP_OK;
}

bool PackFile(zipFile zf, const char* name, const char* file, bool dated, std::vector<char>& buf) {
  struct stat st;
  int64_t size = ::stat(file, &st) == 0 ? static_cast<int64_t>(st.st_size) : 0;
  if (!AbreMiembro(zf, name, dated, size)) return false;
  FILE* f = fopen_utf8(file, "rb");
  bool ok = f != nullptr;
  while (ok) {
    size_t n = std::fread(buf.data(), 1, buf.size(), f);
    if (n > 0 && zipWriteInFileInZip(zf, buf.data(), static_cast<unsigned>(n)) != ZIP_OK) ok = false;
    if (n < buf.size()) {
      if (std::ferror(f)) ok = false;
      break;
    }
  }
  if (f) std::fclose(f);
  if (zipCloseFileInZip(zf) != ZIP_OK) ok = false;
  return ok;
}

bool Empaqueta(const TStringNomFitx& zip, VectorS<TStringNomFitx>& names, VectorS<TStringNomFitx>& files,
               TMonitorProc* monitor, bool dated) {
  DString e;
  if (!Verifica_ZLIB(e) || names.Numero() != files.Numero()) return false;
  zipFile zf = CreaZip(zip.c_str());
  if (!zf) return false;
  if (monitor) {
    monitor->text.Vacia();
    monitor->Start(files.Numero());
  }
  std::vector<char> buf(kCopyBuf);
  bool ok = true;
  for (int i = 0; i < files.Numero() && ok; ++i) {
    ok = PackFile(zf, names[i].c_str(), files[i].c_str(), dated, buf);
    if (ok && monitor) monitor->Incre(1, true);
  }
  const bool closed = zipClose(zf, nullptr) == ZIP_OK;
  return ok && closed;
}

}  // namespace

bool Enzipa(const TStringNomFitx& zip, VectorS<TStringNomFitx>& names, VectorS<TStringNomFitx>& files,
            TMonitorProc* monitor) {
  return Empaqueta(zip, names, files, monitor, true);
}

bool Enzipa(const TStringNomFitx& zip, TStringNomFitx& name, TStringNomFitx& file) {
  VectorS<TStringNomFitx> names(1, 1), files(1, 1);
  names.Anyade(name, -1);
  files.Anyade(file, -1);
  return Empaqueta(zip, names, files, nullptr, false);
}

bool EnzipaDir(const TStringNomFitx& zip, TStringNomFitx& folder) {
  VectorS<TStringNomFitx> files(10, 10);
  if (!TIteradorFitx::Busca_Archivos_Carpetas(folder, files)) return false;
  VectorS<TStringNomFitx> names(10, 10);
  names = files;
  return Enzipa(zip, names, files, nullptr);
}

// ---- Memory compression ----

uint8_t* Enzipa_MEM_MEM(const void* data, int size, int& out_size) {
  out_size = 0;
  DString e;
  if (!Verifica_ZLIB(e) || size < 0 || (!data && size > 0)) return nullptr;
  const double cap = size * 1.1 + 20.0;
  if (cap > INT_MAX) return nullptr;
  uLongf len = static_cast<uLongf>(static_cast<int>(cap));
  uint8_t* out = new (std::nothrow) uint8_t[len];
  if (!out) return nullptr;
  if (compress(out, &len, static_cast<const Bytef*>(data), static_cast<uLong>(size)) != Z_OK) {
    delete[] out;
    return nullptr;
  }
  out_size = static_cast<int>(len);
  return out;
}

bool Desenzipa_MEM_MEM(const void* data, int size, void* dest, int& dest_size) {
  DString e;
  if (!Verifica_ZLIB(e) || !data || size < 0 || !dest || dest_size < 0) return false;
  uLongf len = static_cast<uLongf>(dest_size);
  if (uncompress(static_cast<Bytef*>(dest), &len, static_cast<const Bytef*>(data), static_cast<uLong>(size)) != Z_OK)
    return false;
  dest_size = static_cast<int>(len);
  return true;
}

uint8_t* Enzipa_MEM_MEM_Adv(int, const void* data, int size, int& out_size) {
  return Enzipa_MEM_MEM(data, size, out_size);
}

bool Desenzipa_MEM_MEM_Adv(int, const void* data, int size, void* dest, int& dest_size) {
  return Desenzipa_MEM_MEM(data, size, dest, dest_size);
}

// ---- TZiperReaderT ----

TZiperReaderT::TZiperReaderT(const TStringNomFitx& path, bool try_zip_beside, bool keep_name, const char* folder) {
  TStringNomFitx zip;
  DString member;
  const char* s = path.c_str();
  const char* bang = *s ? std::strchr(s + 1, '!') : nullptr;
  if (bang) {
    zip = DString(std::string(s, static_cast<size_t>(bang - s)).c_str());
    const char* m = bang + 1;
    while (*m == '/' || *m == '\\') ++m;
    member = m;
  } else {
    zip = path.npath();
    if (try_zip_beside && !*zip.extension()) zip.DString::operator+=(".zip");
    if (!zip.es_extension("zip") || !TFitxUtils::Verifica_Existencia_Archivo(zip)) return;
    member = path.nom_fitx_ext();
  }
  zip_name = zip.nom_fitx_ext();
  TStringNomFitx memberName(member);
  DString fileName;
  if (keep_name) {
    fileName = memberName.nom_fitx_ext();
  } else {
    fileName = "temp.";
    fileName << path.extension();
  }
  if (fileName.IsEmpty()) return;
  if (folder && *folder) {
    extracted_file.Set_Path_y_Fitx(folder, fileName.c_str());
  } else {
    // A private folder of our own in the temporary folder: a fixed name
    // there could be taken or replaced by someone else.
    TStringNomFitx dir;
    if (!dir.SetTempPath()) return;
    ownFolder_ = dir;
    extracted_file.Set_Path_y_Fitx(dir.c_str(), fileName.c_str());
  }
  extracted = Desenzipa(zip, memberName, extracted_file, false);
  if (extracted) member_path.Set_Path_y_Fitx(zip.c_str(), member.c_str());
}

TZiperReaderT::~TZiperReaderT() {
  if (extracted && delete_on_close) TFitxUtils::Delete_File(extracted_file, nullptr);
  if (!ownFolder_.IsEmpty() && (!extracted || delete_on_close)) {
    if (!extracted) ::unlink(extracted_file.c_str());
    ::rmdir(ownFolder_.c_str());
  }
}

// ---- TFilesZipper ----

TFilesZipper::TFilesZipper(const TStringNomFitx& zip)
    : TStringNomFitx(zip), paths_(new VectorS<TStringNomFitx>(10, 10)) {}

TFilesZipper::~TFilesZipper() { delete paths_; }

int TFilesZipper::Numero() const { return paths_->Numero(); }

const TStringNomFitx& TFilesZipper::Path(int i) const { return (*paths_)[i]; }

int TFilesZipper::Add(const TStringNomFitx& path) {
  paths_->Anyade(path, -1);
  return paths_->Numero() - 1;
}

void TFilesZipper::AddFolderFilenames(const TStringNomFitx& folder) {
  TStringNomFitx pattern;
  pattern.Set_Path_y_Fitx(folder.c_str(), "*.*");
  TIteradorFitx it(pattern);
  while (it.Siguiente()) {
    if (it.is_folder)
      AddFolderFilenames(it);
    else
      Add(it);
  }
}

void TFilesZipper::ExpandFolderFilenames() {
  for (int i = paths_->Numero() - 1; i >= 0; --i) {
    TStringNomFitx p((*paths_)[i]);
    if (TFitxUtils::Verifica_Existencia_Carpeta(p, false)) {
      AddFolderFilenames(p);
      paths_->Elimina(i);
    }
  }
}

bool TFilesZipper::PrepareFiles(VectorS<TStringNomFitx>& names, VectorS<TStringNomFitx>& files) {
  ExpandFolderFilenames();
  bool any = false;
  for (int i = 0; i < paths_->Numero(); ++i) {
    const TStringNomFitx& p = (*paths_)[i];
    if (!TFitxUtils::Verifica_Existencia(p)) continue;
    files.Anyade(p, -1);
    names.Anyade(TStringNomFitx(p.nom_fitx_ext()), -1);
    any = true;
  }
  return any;
}

bool TFilesZipper::Generate(TMonitorProc* monitor) {
  VectorS<TStringNomFitx> names(10, 10), files(10, 10);
  if (!PrepareFiles(names, files)) return false;
  return Enzipa(*this, names, files, monitor);
}
