#include "foundation/files/multiple_files.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include "foundation/files/fichero_qor_datos.h"
#include "foundation/files/files_internal.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/files/zip_archive.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/monitor.h"
#include "foundation/text/stringerr.h"
#include "foundation/text/vectors.h"
#include "platform/bytes.h"

// Layout, little-endian throughout:
//   header (38 bytes): "Vornalis File Packet file\0", int32 version, int64 index offset
//   member records from 38 on: int32 0x5244AABB, int32 number, int64 size
//     (the index offset points here), int32 name length L, L name bytes,
//     the member's bytes, int32 0x5254AABB
//   index: int32 0x5234AABB, int32 count, per entry int16 n, n + 1 bytes of
//     the upper-case name with its NUL, int64 offset, int64 size; int32 0x5264AABB
const char headerstr[] = "Vornalis File Packet file";

namespace {

using files_detail::ErrAppend;
using files_detail::ErrSet;

constexpr int kHeadLen = 26;
constexpr int64_t kFirstRecord = 38;
constexpr uint32_t kMemberStart = 0x5244AABB;
constexpr uint32_t kMemberEnd = 0x5254AABB;
constexpr uint32_t kIndexMark = 0x5234AABB;
constexpr uint32_t kIndexEnd = 0x5264AABB;
constexpr int64_t kMinEntry = 2 + 1 + 8 + 8;
constexpr int64_t kCopyBuffer = 5000000;

TArchivoMultipleReadR* g_manager = nullptr;
TOpenedTArchivoMultipleRead* g_opened = nullptr;
TMultipleFilesZipList g_zipList = nullptr;
TMultipleFilesZipInflate g_zipInflate = nullptr;

// Callers in several threads open members at once: every use of the cache
// and of a cached container's counters goes through this lock.
std::recursive_mutex& MultipleCacheLock() {
  static std::recursive_mutex m;
  return m;
}

bool ReadRaw(TFicheroQOR& f, void* p, int32_t n) {
  int32_t c = 0;
  return f.LeeTokenBin(p, n, nullptr, 0, &c) && c == n;
}

bool ReadI16(TFicheroQOR& f, int16_t& v) {
  uint8_t b[2];
  if (!ReadRaw(f, b, 2)) return false;
  v = static_cast<int16_t>(platform::LoadLE16(b));
  return true;
}

bool ReadI32(TFicheroQOR& f, int32_t& v) {
  uint8_t b[4];
  if (!ReadRaw(f, b, 4)) return false;
  v = static_cast<int32_t>(platform::LoadLE32(b));
  return true;
}

bool ReadI64(TFicheroQOR& f, int64_t& v) {
  uint8_t b[8];
  if (!ReadRaw(f, b, 8)) return false;
  v = static_cast<int64_t>(platform::LoadLE64(b));
  return true;
}

DString UpperName(const char* s) {
  DString u(s);
  u.A_Mayusculas(true);
  return u;
}

bool ExtIs(const TStringNomFitx& p, const char* ext) { return p.es_extension(ext); }
bool EsZip(const TStringNomFitx& p) { return Es_Extension_Zip(p); }

bool InflaZip(const TStringNomFitx& member, uint8_t*& data, int32_t& n, DString&) {
  int size = 0;
  data = Desenzipa_Mem(member, false, size);
  n = size;
  return data != nullptr;
}

// A member name that would leave the folder it is extracted into.
bool NombreHostil(const char* name) {
  if (!name || !*name) return true;
  if (TStringNomFitx::EsSeparador(name[0])) return true;
  if (((name[0] | 0x20) >= 'a' && (name[0] | 0x20) <= 'z') && name[1] == ':') return true;
  const char* p = name;
  while (*p) {
    const char* q = p;
    while (*q && !TStringNomFitx::EsSeparador(*q)) ++q;
    if (q - p == 2 && p[0] == '.' && p[1] == '.') return true;
    p = *q ? q + 1 : q;
  }
  return false;
}

// a + b + c within [0, limit] without overflow.
bool Cabe(int64_t a, int64_t b, int64_t c, int64_t limit) {
  if (a < 0 || b < 0 || c < 0) return false;
  if (a > limit || b > limit - a) return false;
  return c <= limit - a - b;
}

}  // namespace

void Set_MultipleFiles_ZipHooks(TMultipleFilesZipList list, TMultipleFilesZipInflate inflate) {
  std::lock_guard<std::recursive_mutex> g(MultipleCacheLock());
  g_zipList = list;
  g_zipInflate = inflate;
}

void Get_MultipleFiles_ZipHooks(TMultipleFilesZipList& list, TMultipleFilesZipInflate& inflate) {
  std::lock_guard<std::recursive_mutex> g(MultipleCacheLock());
  list = g_zipList;
  inflate = g_zipInflate;
}

// ---- Reader ----

TArchivoMultipleRead::TArchivoMultipleRead() { index_.reserve(100); }

TArchivoMultipleRead::~TArchivoMultipleRead() { CloseFile2(); }

bool TArchivoMultipleRead::CloseFile2() {
  if (f_) {
    f_->Cierra();
    delete f_;
    f_ = nullptr;
  }
  return true;
}

int TArchivoMultipleRead::Busca(const DString& up) const {
  TMIndexFile key;
  key = up;
  auto it = std::lower_bound(index_.begin(), index_.end(), key);
  if (it == index_.end() || !(*it == key)) return -1;
  return static_cast<int>(it - index_.begin());
}

bool TArchivoMultipleRead::Smell(const TStringNomFitx& path) {
  if (ExtIs(path, "btrk") || ExtIs(path, "bwpt")) return true;
  if (ExtIs(path, "hmap") || ExtIs(path, "vskin")) return TFitxUtils::Verifica_Existencia_Archivo_Disk(path);
  return false;
}

bool TArchivoMultipleRead::Open(TFicheroQOR& f, TStringErr& err) {
  index_.clear();
  indexOffset_ = 0;
  char head[kHeadLen + 1] = {};
  if (!ReadRaw(f, head, kHeadLen) || std::strcmp(head, headerstr) != 0) {
    err = "Header error in TArchivoMultipleRead::Open";
    return false;
  }
  int32_t version = 0;
  if (!ReadI32(f, version) || version != 1) {
    err = "Version error in TArchivoMultipleRead::Open";
    return false;
  }
  version_ = version;
  fileSize_ = f.FileSize64();
  const char* bad = "Index error in TArchivoMultipleRead::Open";
  int64_t off = 0;
  // An offset below 10 is a container whose writer never closed it.
  if (!ReadI64(f, off) || off < 10 || off < kFirstRecord || off > fileSize_ - 8) {
    err = bad;
    return false;
  }
  int32_t mark = 0, count = 0;
  if (!f.Posicionate64(off) || !ReadI32(f, mark) || static_cast<uint32_t>(mark) != kIndexMark ||
      !ReadI32(f, count)) {
    err = bad;
    return false;
  }
  // Each entry takes at least kMinEntry bytes: a count the file cannot hold
  // is refused before anything is allocated.
  const int64_t room = fileSize_ - off - 8;
  if (count < 0 || count > room / kMinEntry) {
    err = bad;
    return false;
  }
  index_.reserve(static_cast<size_t>(count));
  std::string name;
  for (int32_t i = 0; i < count; ++i) {
    int16_t n = 0;
    if (!ReadI16(f, n) || n < 0) {
      err = bad;
      return false;
    }
    name.resize(static_cast<size_t>(n) + 1);
    TMIndexFile e;
    if (!ReadRaw(f, name.data(), n + 1) || !ReadI64(f, e.offset) || !ReadI64(f, e.size)) {
      err = bad;
      return false;
    }
    name[static_cast<size_t>(n)] = 0;
    // The member's record (20 bytes and its name at least) lies between
    // the header and the index.
    if (e.offset < kFirstRecord + 8 || !Cabe(e.offset, 12, e.size, off)) {
      err = bad;
      return false;
    }
    e = UpperName(name.c_str());
    index_.push_back(e);
  }
  std::sort(index_.begin(), index_.end());
  indexOffset_ = off;
  return true;
}

bool TArchivoMultipleRead::Calcula_Offsets(TFicheroQOR* f, const DString& member, int64_t& start, int64_t& size,
                                           bool& enciphered, TStringErr* err) {
  const int i = Busca(UpperName(member.c_str()));
  if (i < 0) {
    ErrSet(err, "File Not found in MultipleFile");
    return false;
  }
  const TMIndexFile& e = index_[static_cast<size_t>(i)];
  const int64_t len = member.strlen();
  // The record must fit before the index, whatever the index says.
  const int64_t limit = indexOffset_ > 0 ? indexOffset_ : fileSize_;
  if (!Cabe(e.offset + 12, len, e.size, limit)) {
    ErrSet(err, "File size error 1 in MultipleFile");
    return false;
  }
  if (f) {
    int64_t sz = 0;
    int32_t l = 0;
    if (!f->Posicionate64(e.offset) || !ReadI64(*f, sz) || sz != e.size) {
      ErrSet(err, "File size error 1 in MultipleFile");
      return false;
    }
    if (!ReadI32(*f, l) || l != len) {
      ErrSet(err, "File size error 2 in MultipleFile");
      return false;
    }
    enciphered = false;
    std::string stored(static_cast<size_t>(len), '\0');
    if (!ReadRaw(*f, stored.data(), static_cast<int32_t>(len)) ||
        std::memcmp(stored.data(), member.c_str(), static_cast<size_t>(len)) != 0) {
      ErrSet(err, "File name error in MultipleFile");
      return false;
    }
  }
  start = e.offset + len + 12;
  size = e.size;
  return true;
}

bool TArchivoMultipleRead::OpenZip(const TStringNomFitx& path, TStringErr&) {
  index_.clear();
  indexOffset_ = 0;
  VectorS<DString> names(100, 100);
  if (g_zipList) g_zipList(path, names);
  for (int i = 0; i < names.Numero(); ++i) {
    TMIndexFile e;
    e = UpperName(names[i].c_str());
    e.listed = names[i];
    index_.push_back(e);
  }
  std::sort(index_.begin(), index_.end());
  return true;
}

bool TArchivoMultipleRead::OpenMainCacheFile(const TStringNomFitx& path, TStringErr* err) {
  CloseFile2();
  nomCache_.Vacia();
  auto f = std::make_unique<TFicheroQOR>();
  if (!f->Abre(path, ExtIs(path, "vskin") ? 0x11 : 0x411, err)) return false;
  esZip_ = EsZip(path);
  TStringErr_i e;
  bool ok = esZip_ ? OpenZip(path, e) : Open(*f, e);
  if (!ok) {
    f->Cierra();
    return false;
  }
  f_ = f.release();
  nomCache_ = path;
  return true;
}

bool TArchivoMultipleRead::Lee_Posiciones(TFicheroQOR& f, const TStringNomFitx&, const char* member,
                                          int64_t& start, int64_t& length, bool& enciphered, TStringErr* err) {
  TArchivoMultipleRead r;
  TStringErr_i e;
  if (!f.Posicionate64(0) || !r.Open(f, e)) {
    if (err) *err = e;
    return false;
  }
  return r.Calcula_Offsets(&f, DString(member), start, length, enciphered, err);
}

bool TArchivoMultipleRead::OpenCachedFile(const TStringNomFitx& container, const char* member, TFicheroQOR& f,
                                          bool& failed, bool& enciphered, TStringErr* err) {
  failed = false;
  const bool zip = EsZip(container);
  if (!zip && !ExtIs(container, "vskin") && !ExtIs(container, "btrk") && !ExtIs(container, "bwpt")) {
    ErrAppend(err, " Wrong extension for multiple file");
    return false;
  }
  std::lock_guard<std::recursive_mutex> g(MultipleCacheLock());
  if (!g_opened) g_opened = new TOpenedTArchivoMultipleRead;
  int i = g_opened->Busca(container);
  if (i < 0) i = g_opened->Anyade(container, err);
  if (i < 0) {
    ErrAppend(err, " Error adding file to openedMultipleFiles");
    failed = true;
    return false;
  }
  TArchivoMultipleRead* r = g_opened->Get(i);
  if (r->esZip_) {
    uint8_t* data = nullptr;
    int32_t n = 0;
    DString e;
    if (!g_zipInflate || !g_zipInflate(f.NomOriginal(), data, n, e) || n < 0 ||
        !f.CreateDuplicateWithData(*r->f_, r->nomCache_, data, n)) {
      delete[] data;
      return false;
    }
    // Counted like any member view, so the container is not dropped under it.
    ++r->nOpen_;
    return true;
  }
  r->savedPos_ = r->nOpen_ > 0 ? r->f_->PosActual64() : 0;
  int64_t start = 0, size = 0;
  if (!r->Calcula_Offsets(r->f_, DString(member), start, size, enciphered, err)) {
    failed = true;
    return false;
  }
  if (!f.CreateDuplicate(*r->f_, r->nomCache_)) {
    ErrSet(err, "Error in MultipleFile,CreateDuplicate");
    failed = true;
    return false;
  }
  f.SetOffsets(start, size);
  if (r->keyLen_ > 0) {
    f.memberKey = r->key_.c_str();
    f.memberKeyLen = r->keyLen_;
  }
  ++r->nOpen_;
  return true;
}

void TArchivoMultipleRead::CloseDuplicate(const TStringNomFitx& container) {
  std::lock_guard<std::recursive_mutex> g(MultipleCacheLock());
  if (!g_opened) return;
  const int i = g_opened->Busca(container);
  if (i < 0) return;
  TArchivoMultipleRead* r = g_opened->Get(i);
  if (r->nOpen_ > 0) --r->nOpen_;
  if (r->nOpen_ > 0 && r->savedPos_ > 0 && r->f_) {
    r->f_->Posicionate64(r->savedPos_);
    r->savedPos_ = 0;
  }
}

bool TArchivoMultipleRead::Verifica_Existencia_Archivo_2(const TStringNomFitx& path) {
  TStringNomFitx container(path.MainFile());
  if (EsZip(container)) return false;
  std::lock_guard<std::recursive_mutex> g(MultipleCacheLock());
  if (!g_opened) g_opened = new TOpenedTArchivoMultipleRead;
  int i = g_opened->Busca(container);
  if (i < 0) {
    // Reported: a container that cannot be opened is worth a line in the log.
    TStringErr err;
    i = g_opened->Anyade(container, &err);
    if (i < 0) return false;
  }
  int64_t start = 0, size = 0;
  bool enc = false;
  return g_opened->Get(i)->Calcula_Offsets(nullptr, DString(path.SubFile()), start, size, enc, nullptr);
}

bool TArchivoMultipleRead::GetFileList(TFicheroQOR& f, const TStringNomFitx& container,
                                       VectorS<TStringNomFitx>& list) {
  std::lock_guard<std::recursive_mutex> g(MultipleCacheLock());
  if (!g_opened) g_opened = new TOpenedTArchivoMultipleRead;
  int i = g_opened->Busca(container);
  if (i < 0) {
    TStringErr_i e;
    i = g_opened->Anyade(container, &e);
    if (i < 0) return false;
  }
  TArchivoMultipleRead* r = g_opened->Get(i);
  const int64_t limit = r->indexOffset_;
  std::string name;
  for (const TMIndexFile& e : r->index_) {
    TStringNomFitx p;
    if (r->esZip_) {
      if (NombreHostil(e.listed.c_str())) {
        RegistraComun((std::string("Member refused in ") + container.c_str() + ": " + e.listed.c_str()).c_str());
        continue;
      }
      p.Set_Path_y_Fitx((std::string(container.c_str()) + "!").c_str(), e.listed.c_str());
      list.Anyade(p, -1);
      continue;
    }
    int64_t size = 0;
    int32_t l = 0;
    if (!f.Posicionate64(e.offset) || !ReadI64(f, size) || !ReadI32(f, l) || l < 0 ||
        !Cabe(e.offset + 12, l, 0, limit))
      return false;
    name.assign(static_cast<size_t>(l), '\0');
    if (!ReadRaw(f, name.data(), l)) return false;
    name = name.c_str();  // a NUL inside ends the name
    if (NombreHostil(name.c_str())) {
      RegistraComun((std::string("Member refused in ") + container.c_str() + ": " + name).c_str());
      continue;
    }
    p = name.c_str();
    p.Set_Path(container.c_str());
    list.Anyade(p, -1);
  }
  return true;
}

void TArchivoMultipleRead::SetKey(const TStringNomFitx& container, const char* key, int32_t length) {
  std::lock_guard<std::recursive_mutex> g(MultipleCacheLock());
  if (!g_opened) return;
  const int i = g_opened->Busca(container);
  if (i < 0) return;
  TArchivoMultipleRead* r = g_opened->Get(i);
  if (key != r->key_.c_str()) r->key_ = key ? key : "";
  r->keyLen_ = static_cast<int16_t>(length);
}

// ---- Cache ----

TOpenedTArchivoMultipleRead::~TOpenedTArchivoMultipleRead() {
  for (TArchivoMultipleRead* r : items_) delete r;
}

int TOpenedTArchivoMultipleRead::Busca(const TStringNomFitx& path) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i]->Get_nom_cache() == path) return static_cast<int>(i);
  return -1;
}

int TOpenedTArchivoMultipleRead::Anyade(const TStringNomFitx& path, TStringErr* err) {
  Vacia_Excesos();
  auto r = std::make_unique<TArchivoMultipleRead>();
  if (!r->OpenMainCacheFile(path, err)) return -1;
  items_.push_back(r.release());
  return static_cast<int>(items_.size()) - 1;
}

void TOpenedTArchivoMultipleRead::Vacia_Excesos() {
  if (items_.size() < 2) return;
  for (size_t i = items_.size(); i-- > 0;) {
    if (items_[i]->OpenMembers() <= 0) {
      delete items_[i];
      items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

// ---- Manager ----

TArchivoMultipleReadR::TArchivoMultipleReadR() { Set_MultipleFiles_Manager(this); }

TArchivoMultipleReadR::~TArchivoMultipleReadR() {
  if (vMultipleFiles == this) Set_MultipleFiles_Manager(nullptr);
}

void StartMultipeFiles() {
  std::lock_guard<std::recursive_mutex> g(MultipleCacheLock());
  if (!g_zipList) g_zipList = GetListaZipZ;
  if (!g_zipInflate) g_zipInflate = InflaZip;
  if (!g_opened) g_opened = new TOpenedTArchivoMultipleRead;
  if (!g_manager) g_manager = new TArchivoMultipleReadR;
}

void CloseMultipleFiles() {
  std::lock_guard<std::recursive_mutex> g(MultipleCacheLock());
  delete g_manager;
  g_manager = nullptr;
  delete g_opened;
  g_opened = nullptr;
  // The zip hooks Start filled go too: nothing may call into the zip code
  // after shut-down.
  g_zipList = nullptr;
  g_zipInflate = nullptr;
}

TOpenedTArchivoMultipleRead* GetOpenedMultipleFiles() { return g_opened; }

// ---- Writer ----

TArchivoMultipleWrite::~TArchivoMultipleWrite() { ReleaseOut(); }

bool TArchivoMultipleWrite::Put(const void* p, int32_t n) {
  if (!out_->PonTokenBin(p, n)) writeOk_ = false;
  return writeOk_;
}

void TArchivoMultipleWrite::ReleaseOut() {
  if (out_ && ownsOut_) {
    out_->Cierra();
    delete out_;
  }
  out_ = nullptr;
  ownsOut_ = false;
}

bool TArchivoMultipleWrite::Create(const TStringNomFitx& path, DString& err, int version) {
  if (version < 0 || version > 1) {
    err.Vacia();
    err << "Incorrect multiple files version creation " << version << " FileName" << path.c_str();
    return false;
  }
  auto f = std::make_unique<TFicheroQOR>();
  TStringErr_i e;
  if (!f->Abre(path, 0x492, &e)) {
    err.Vacia();
    err << "Could not open file for writing: " << path.c_str();
    return false;
  }
  ReleaseOut();
  out_ = f.release();
  ownsOut_ = true;
  path_ = path;
  version_ = version;
  index_.clear();
  writeOk_ = true;
  return SaveHead();
}

bool TArchivoMultipleWrite::Create(TFicheroQORdatos* stream, DString& err, int version) {
  if (version < 0 || version > 1) {
    err.Vacia();
    err << "Incorrect multiple files version creation " << version;
    return false;
  }
  if (!stream) return false;
  ReleaseOut();
  out_ = stream;
  ownsOut_ = false;
  path_.Vacia();
  version_ = version;
  index_.clear();
  writeOk_ = true;
  return SaveHead();
}

bool TArchivoMultipleWrite::SaveHead() {
  uint8_t h[38] = {};
  std::memcpy(h, headerstr, kHeadLen);
  platform::StoreLE32(h + 26, static_cast<uint32_t>(version_));
  Put(h, 38);
  return true;
}

bool TArchivoMultipleWrite::SetCreationKey(const char* key, int length) {
  key_ = key ? key : "";
  keyLen_ = static_cast<int16_t>(length);
  return true;
}

bool TArchivoMultipleWrite::BeginMember(const TStringNomFitx& name, int64_t size, int64_t& recordStart,
                                        TMIndexFile& e) {
  const int32_t len = name.strlen();
  recordStart = out_->PosActual64();
  uint8_t b[8];
  platform::StoreLE32(b, kMemberStart);
  platform::StoreLE32(b + 4, static_cast<uint32_t>(index_.size()));
  Put(b, 8);
  e.offset = out_->PosActual64();
  platform::StoreLE64(b, static_cast<uint64_t>(size));
  Put(b, 8);
  platform::StoreLE32(b, static_cast<uint32_t>(len));
  Put(b, 4);
  Put(name.c_str(), len);
  e = UpperName(name.c_str());
  e.size = size;
  return writeOk_;
}

// A member that could not be copied whole is dropped: the next record or
// the index is written over it.
void TArchivoMultipleWrite::DropMember(int64_t recordStart) {
  out_->Posicionate64(recordStart);
  writeOk_ = true;
}

bool TArchivoMultipleWrite::AddFile(const TStringNomFitx& path, TStringNomFitx& nameOut, DString& err,
                                    TMonitorProc* monitor, bool encipher) {
  TFicheroQOR f;
  TStringErr_i e;
  if (!f.Abre(path, 0x411, &e)) {
    err.Vacia();
    err << "File Not Found: " << path.c_str();
    return false;
  }
  return AddFile(TStringNomFitx(path.nom_fitx_ext()), f, nameOut, err, monitor, encipher);
}

bool TArchivoMultipleWrite::AddFile(const TStringNomFitx& name, TFicheroQOR& source, TStringNomFitx& nameOut,
                                    DString& err, TMonitorProc* monitor, bool) {
  nameOut = name;
  if (!out_) return false;
  const int64_t from = source.PosActual64();
  const int64_t size = std::max<int64_t>(0, source.FileSize64() - std::max<int64_t>(0, from));
  int64_t recordStart = 0;
  TMIndexFile e;
  if (!BeginMember(name, size, recordStart, e)) {
    DropMember(recordStart);
    err = "Error writing multiple file";
    return false;
  }
  const int32_t cap = static_cast<int32_t>(std::min(kCopyBuffer, std::max<int64_t>(size, 1)));
  std::unique_ptr<uint8_t[]> buf(new uint8_t[static_cast<size_t>(cap)]);
  if (monitor) {
    monitor->Start(size / 1024);
    monitor->text = name;
  }
  int64_t done = 0;
  while (done < size) {
    const int32_t k = static_cast<int32_t>(std::min<int64_t>(cap, size - done));
    int32_t c = 0;
    // A short read would leave the record's size false: the member is dropped.
    if (!source.LeeTokenBin(buf.get(), k, nullptr, 0, &c) || c != k || !Put(buf.get(), k)) {
      DropMember(recordStart);
      err.Vacia();
      err << "Error copying " << name.c_str() << " into multiple file";
      return false;
    }
    done += k;
    if (monitor) monitor->Incre(k / 1024, true);
  }
  uint8_t b[4];
  platform::StoreLE32(b, kMemberEnd);
  if (!Put(b, 4)) {
    DropMember(recordStart);
    err = "Error writing multiple file";
    return false;
  }
  index_.push_back(e);
  return true;
}

bool TArchivoMultipleWrite::AddFile(const TStringNomFitx& name, const void* data, int size,
                                    TStringNomFitx& nameOut, DString& err, TMonitorProc*, bool) {
  nameOut = name;
  if (!out_) return false;
  if (size < 0 || (size > 0 && !data)) {
    err = "Error writing multiple file";
    return false;
  }
  int64_t recordStart = 0;
  TMIndexFile e;
  uint8_t b[4];
  platform::StoreLE32(b, kMemberEnd);
  if (!BeginMember(name, size, recordStart, e) || !Put(data, size) || !Put(b, 4)) {
    DropMember(recordStart);
    err = "Error writing multiple file";
    return false;
  }
  index_.push_back(e);
  return true;
}

bool TArchivoMultipleWrite::CloseCreate() {
  if (!out_) return false;
  const int64_t off = out_->PosActual64();
  uint8_t b[8];
  platform::StoreLE32(b, kIndexMark);
  platform::StoreLE32(b + 4, static_cast<uint32_t>(index_.size()));
  Put(b, 8);
  for (const TMIndexFile& e : index_) {
    const int32_t n = std::min(e.strlen(), 32767);
    platform::StoreLE16(b, static_cast<uint16_t>(n));
    Put(b, 2);
    Put(e.c_str(), n);
    b[0] = 0;
    Put(b, 1);
    platform::StoreLE64(b, static_cast<uint64_t>(e.offset));
    Put(b, 8);
    platform::StoreLE64(b, static_cast<uint64_t>(e.size));
    Put(b, 8);
  }
  platform::StoreLE32(b, kIndexEnd);
  Put(b, 4);
  const int64_t end = out_->PosActual64();
  out_->Posicionate64(30);
  platform::StoreLE64(b, static_cast<uint64_t>(off));
  Put(b, 8);
  out_->Posicionate64(end);
  bool ok = writeOk_;
  if (ownsOut_) {
    // A member dropped at the end leaves bytes past the index: cut them.
    out_->SetEndOfFile();
    TStringErr_i e;
    if (!out_->CierraEx(true, &e)) ok = false;
    delete out_;
  }
  out_ = nullptr;
  return ok;
}
