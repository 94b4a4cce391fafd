#include "foundation/files/fichero_qor_zip.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <zlib.h>

#include "foundation/files/fichero_qor_local.h"
#include "foundation/files/zip_archive.h"
#include "foundation/files/zip_internal.h"
#include "foundation/runtime/locks.h"
#include "foundation/text/stringerr.h"

using zip_detail::AbreUnz;
using zip_detail::InfoActual;
using zip_detail::Slashes;

namespace {

constexpr int kParamError = UNZ_PARAMERROR;  // -102

TCriticalSectionQOR g_cacheLock;
std::vector<TListaFileInZip3*>* g_cache = nullptr;

std::vector<TListaFileInZip3*>& Cache() {
  if (!g_cache) g_cache = new std::vector<TListaFileInZip3*>();
  return *g_cache;
}

struct ZipCacheLock {
  ZipCacheLock() { TListaZips3::Lock(); }
  ~ZipCacheLock() { TListaZips3::Unlock(); }
};

DString AsciiUpper(const char* s) {
  std::string r(s ? s : "");
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return DString(r.c_str());
}

bool MismoNombre(const char* a, const char* b) { return AsciiUpper(a) == AsciiUpper(b); }

}  // namespace

// ---- The reader's entry state ----

int64_t unzQORFileGetPCent(void* reader) {
  if (!reader) return kParamError;
  return static_cast<int64_t>(unzGetOffset64(static_cast<unzFile>(reader)));
}

int32_t unzQORGoToFile(void* reader, int32_t, int64_t dirOffset) {
  if (!reader) return kParamError;
  if (dirOffset < 0) return kParamError;
  return unzSetOffset64(static_cast<unzFile>(reader), static_cast<ZPOS64_T>(dirOffset));
}

int64_t unzQORFileStartPos(void* reader) {
  if (!reader) return kParamError;
  ZPOS64_T p = unzGetCurrentFileZStreamPos64(static_cast<unzFile>(reader));
  return p == 0 ? kParamError : static_cast<int64_t>(p);
}

// ---- Listings ----

void TListaFileInZip3::CreaListaZipAdv(void* reader, const TStringNomFitx& archive) {
  path = archive;
  members.clear();
  folders.clear();
  unzFile uf = static_cast<unzFile>(reader);
  if (!uf) return;
  int32_t index = 0;
  for (int rc = unzGoToFirstFile(uf); rc == UNZ_OK; rc = unzGoToNextFile(uf), ++index) {
    const int64_t off = unzQORFileGetPCent(uf);
    std::string name;
    unz_file_info64 info;
    if (!InfoActual(uf, name, info, 255)) break;
    if (name.empty() || name.back() == '/') continue;
    TFileInZip3 m;
    size_t start = name[0] == '/' ? 1 : 0;
    m.name = name.c_str() + start;
    m.key = AsciiUpper(m.name.c_str());
    m.index = index;
    m.dirOffset = off;
    TStringNomFitx asPath(m.name);
    DString folder = asPath.npath();
    members.push_back(m);
    if (!folder.IsEmpty() && (folders.empty() || folders.back() != folder)) folders.push_back(folder);
  }
  std::stable_sort(members.begin(), members.end());
  std::sort(folders.begin(), folders.end(),
            [](const DString& a, const DString& b) { return std::strcmp(a.c_str(), b.c_str()) < 0; });
  folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
}

bool TListaFileInZip3::Siguiente4(int32_t& i, TStringNomFitx& name, bool& isFolder) const {
  if (i < 0) return false;
  const size_t k = static_cast<size_t>(i);
  if (k < members.size()) {
    name = members[k].name;
    isFolder = false;
  } else if (k - members.size() < folders.size()) {
    name = folders[k - members.size()];
    isFolder = true;
  } else {
    return false;
  }
  ++i;
  return true;
}

bool TListaFileInZip3::LocateFileFast(void* reader, const char* name) const {
  TFileInZip3 probe;
  probe.key = AsciiUpper(name);
  auto it = std::lower_bound(members.begin(), members.end(), probe);
  if (it == members.end() || !(it->key == probe.key)) return false;
  if (!reader) return true;
  if (unzQORGoToFile(reader, it->index, it->dirOffset) != UNZ_OK) return false;
  // A listing of an archive rewritten since may point at another entry.
  std::string current;
  unz_file_info64 info;
  if (!InfoActual(static_cast<unzFile>(reader), current, info, 255)) return false;
  const char* c = current.c_str();
  if (*c == '/') ++c;
  return MismoNombre(c, it->name.c_str());
}

void TListaZips3::Lock() {
  g_cacheLock.Init();
  g_cacheLock.Entra();
}

void TListaZips3::Unlock() { g_cacheLock.Sale(); }

int TListaZips3::Numero() {
  ZipCacheLock l;
  return static_cast<int>(Cache().size());
}

void TListaZips3::Vacia() {
  ZipCacheLock l;
  for (TListaFileInZip3* p : Cache()) delete p;
  Cache().clear();
}

TListaFileInZip3* TListaZips3::GetListaZips(void* reader, const TStringNomFitx& archive, bool reload) {
  ZipCacheLock l;
  auto& c = Cache();
  for (size_t i = 0; i < c.size();) {
    if (c[i]->path == archive) {
      if (!reload) return c[i];
      delete c[i];
      c.erase(c.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  if (!reader) return nullptr;
  auto* l2 = new TListaFileInZip3();
  l2->CreaListaZipAdv(reader, archive);
  c.push_back(l2);
  while (c.size() > static_cast<size_t>(kMax)) {
    delete c.front();
    c.erase(c.begin());
  }
  return l2;
}

TListaFileInZip3* TListaZips3::GetListaZipsB(const TStringNomFitx& archive) {
  ZipCacheLock l;
  if (TListaFileInZip3* p = GetListaZips(nullptr, archive, false)) return p;
  unzFile uf = AbreUnz(archive.c_str());
  if (!uf) return nullptr;
  TListaFileInZip3* p = GetListaZips(uf, archive, false);
  unzClose(uf);
  return p;
}

// ---- The back end ----

TFicheroQOR_zip::~TFicheroQOR_zip() { Cierra(nullptr); }

bool TFicheroQOR_zip::Smell(const TStringNomFitx& path) {
  return Es_Extension_Zip(TStringNomFitx(path.MainFile()));
}

bool TFicheroQOR_zip::Abre(const TStringNomFitx& path, int& mode, TStringErr* err, TMonitorProc*) {
  if (!(mode & FQ_READ) || (mode & (FQ_WRITE | FQ_APPEND))) return false;
  Cierra(nullptr);
  TStringNomFitx archive(path.MainFile());
  std::string member = Slashes(path.SubFile());
  unzFile uf = AbreUnz(archive.c_str());
  if (!uf) {
    TFicheroQOR::ComposeStringError(err, false, archive, nullptr);
    return false;
  }
  bool found;
  {
    ZipCacheLock l;
    TListaFileInZip3* lista = TListaZips3::GetListaZips(uf, archive, false);
    found = lista && lista->LocateFileFast(uf, member.c_str());
    if (!found && !archive.es_extension("apk")) {
      lista = TListaZips3::GetListaZips(uf, archive, true);
      found = lista && lista->LocateFileFast(uf, member.c_str());
    }
  }
  if (!found || unzOpenCurrentFile(uf) != UNZ_OK) {
    unzClose(uf);
    TFicheroQOR::ComposeStringError(err, false, path, nullptr);
    return false;
  }
  reader_ = uf;
  archive_ = archive;
  storedChecked_ = false;
  dataStart_ = 0;
  crc_ = 0;
  crcPos_ = 0;
  crcValid_ = true;
  return true;
}

bool TFicheroQOR_zip::Cierra(TStringErr*) {
  if (direct_) {
    std::fclose(direct_);
    direct_ = nullptr;
  }
  if (reader_) {
    unzCloseCurrentFile(static_cast<unzFile>(reader_));
    unzClose(static_cast<unzFile>(reader_));
    reader_ = nullptr;
  }
  return true;
}

bool TFicheroQOR_zip::Reabre() {
  unzFile uf = static_cast<unzFile>(reader_);
  unzCloseCurrentFile(uf);
  crc_ = 0;
  crcPos_ = 0;
  crcValid_ = true;
  return unzOpenCurrentFile(uf) == UNZ_OK;
}

bool TFicheroQOR_zip::LeeBytes(void* p, int32_t n, int32_t& count) {
  count = 0;
  if (!reader_ || n < 0) return false;
  if (direct_) {
    // Never past the member's last byte: the archive goes on with other
    // records.
    const int64_t left = FileSize64() - PosActual64();
    const int32_t want = static_cast<int32_t>(std::max<int64_t>(0, std::min<int64_t>(n, left)));
    count = static_cast<int32_t>(std::fread(p, 1, static_cast<size_t>(want), direct_));
    return count == n;
  }
  unzFile uf = static_cast<unzFile>(reader_);
  uint8_t* d = static_cast<uint8_t*>(p);
  const int64_t start = static_cast<int64_t>(unztell64(uf));
  while (count < n) {
    int r = unzReadCurrentFile(uf, d + count, static_cast<unsigned>(n - count));
    if (r <= 0) break;
    count += r;
  }
  if (crcValid_ && start == crcPos_) {
    crc_ = static_cast<uint32_t>(crc32(crc_, d, static_cast<uInt>(count)));
    crcPos_ += count;
  } else {
    crcValid_ = false;
  }
  if (crcValid_ && unzeof(uf)) {
    std::string name;
    unz_file_info64 info;
    if (InfoActual(uf, name, info, 255) && static_cast<uint32_t>(info.crc) != crc_) return false;
  }
  return count == n;
}

bool TFicheroQOR_zip::PosicionateB(int64_t cur, int64_t pos) {
  if (pos < cur) {
    if (!Reabre()) return false;
    cur = 0;
  }
  char buf[1000];
  while (cur < pos) {
    const int32_t piece = static_cast<int32_t>(std::min<int64_t>(1000, pos - cur));
    int32_t got = 0;
    if (!LeeBytes(buf, piece, got)) return false;
    cur += got;
  }
  return true;
}

bool TFicheroQOR_zip::Posicionate64(int64_t pos) {
  if (!reader_ || pos < 0) return false;
  if (!direct_) {
    unzFile uf = static_cast<unzFile>(reader_);
    const int64_t cur = static_cast<int64_t>(unztell64(uf));
    if (pos == cur) return true;
    if (pos == 0) return Reabre();
    if (!storedChecked_) {
      storedChecked_ = true;
      std::string name;
      unz_file_info64 info;
      // Only a member stored plainly can be read straight from the archive:
      // equal sizes alone may also be a deflated or enciphered member.
      if (InfoActual(uf, name, info) && info.compressed_size == info.uncompressed_size &&
          info.compression_method == 0 && !(info.flag & 1) && (cur == 0 || Reabre())) {
        const int64_t start = unzQORFileStartPos(uf);
        if (start >= 0) {
          direct_ = fopen_utf8(archive_.c_str(), "rb");
          dataStart_ = start;
        }
      }
      if (!direct_) return PosicionateB(cur == 0 ? 0 : static_cast<int64_t>(unztell64(uf)), pos);
    } else {
      return PosicionateB(cur, pos);
    }
  }
  fseeko(direct_, static_cast<off_t>(dataStart_ + pos), SEEK_SET);
  return true;
}

bool TFicheroQOR_zip::eof() {
  if (!reader_) return true;
  if (direct_) return PosActual64() >= FileSize64();
  return unzeof(static_cast<unzFile>(reader_)) != 0;
}

int64_t TFicheroQOR_zip::PosActual64() {
  if (!reader_) return 0;
  if (direct_) return static_cast<int64_t>(ftello(direct_)) - dataStart_;
  return static_cast<int64_t>(unztell64(static_cast<unzFile>(reader_)));
}

int64_t TFicheroQOR_zip::FileSize64() {
  if (!reader_) return 0;
  std::string name;
  unz_file_info64 info;
  if (!InfoActual(static_cast<unzFile>(reader_), name, info, 1)) return 0;
  return static_cast<int64_t>(info.uncompressed_size);
}

bool TFicheroQOR_zip::Verifica_Existencia_Archivo(const TStringNomFitx& path) {
  if (!Smell(path)) return false;
  TStringNomFitx archive(path.MainFile());
  std::string member = Slashes(path.SubFile());
  ZipCacheLock l;
  TListaFileInZip3* lista = TListaZips3::GetListaZipsB(archive);
  return lista && lista->LocateFileFast(nullptr, member.c_str());
}

bool TFicheroQOR_zip::Siguiente3(const TStringNomFitx& archive, int32_t& i, TStringNomFitx& name, bool& isFolder) {
  ZipCacheLock l;
  TListaFileInZip3* lista = TListaZips3::GetListaZipsB(archive);
  return lista && lista->Siguiente4(i, name, isFolder);
}

namespace {

bool SmellZip(const TStringNomFitx& path, int) { return TFicheroQOR_zip::Smell(path); }

TFicheroQOR_Base* NuevoZip(int&) { return new TFicheroQOR_zip(); }

}  // namespace

bool TFicheroQOR_zip::Registra() {
  TFicheroQOR_Registro r;
  r.nombre = "zip";
  r.orden = 10;
  r.soloLectura = true;
  r.Smell = SmellZip;
  r.Crea = NuevoZip;
  return TFicheroQOR::RegistraBackEnd(r);
}

void TFicheroQOR_zip::DeleteGlobals() {
  TListaZips3::Vacia();
  ZipCacheLock l;
  delete g_cache;
  g_cache = nullptr;
}
