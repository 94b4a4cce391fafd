#include "foundation/files/mtp_devices.h"

#include <fcntl.h>
#include <libmtp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/files/fichero_qor_istream.h"
#include "foundation/runtime/monitor.h"
#include "foundation/runtime/report.h"
#include "foundation/text/vectors.h"

bool MtpPartesPath(const TStringNomFitx& path, std::vector<std::string>& parts) {
  const char* p = path.c_str();
  if (std::strncmp(p, "WPD:", 4) != 0 || !TStringNomFitx::EsSeparador(p[4])) return false;
  parts.clear();
  std::string cur;
  for (const char* q = p + 5;; ++q) {
    if (!*q || TStringNomFitx::EsSeparador(*q)) {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
      if (!*q) break;
    } else {
      cur += *q;
    }
  }
  return true;
}

namespace {

// The part before the first separator and the rest after it; false when
// there is no separator.
bool SeparaPrimerNivel(const std::string& text, std::string& head, std::string& rest) {
  const size_t at = text.find_first_of("/\\");
  if (at == std::string::npos) return false;
  head = text.substr(0, at);
  rest = text.substr(at + 1);
  return true;
}

// A name that a drive would have: "C:" at its start.
bool NombreDeUnidad(const DString& name) { return name.c_str()[0] && name.c_str()[1] == ':'; }

// Parents are walked up to the root; a device whose parents loop must not
// hold us.
constexpr int kMaxNivelesMtp = 256;

}  // namespace

// ---- A device ----

bool TmtpAdevice::IsNormalDrive() const {
  const char* n = fName.c_str();
  return n[0] && n[1] == ':' && TStringNomFitx::EsSeparador(n[2]);
}

bool TmtpAdevice::Delete_File(const DString& id) {
  if (IsFolder(id)) {
    std::vector<TmtpObjeto> hijos;
    if (!Hijos(id, hijos) || !hijos.empty()) return false;
  }
  return BorraObjeto(id);
}

bool TmtpAdevice::FullPathTo_FileID(const TStringNomFitx& below, DString& id, TStringErr& err) {
  std::string rest = below.c_str();
  DString parent("DEVICE");
  for (;;) {
    // A path ending in a separator names the same object as without it.
    std::string want, next;
    if (!SeparaPrimerNivel(rest, want, next)) want = rest;
    std::vector<TmtpObjeto> hijos;
    if (!Hijos(parent, hijos)) {
      err = "Error in content EnumObjects";
      return false;
    }
    const TmtpObjeto* hit = nullptr;
    for (const TmtpObjeto& h : hijos)
      if (h.conNombre && Dstrcmpi(h.nombre.c_str(), want.c_str()) == 0) {
        hit = &h;
        break;
      }
    if (!hit) {
      err = "fileNot Found";
      return false;
    }
    if (next.empty()) {
      id = hit->id;
      return true;
    }
    parent = hit->id;
    rest = next;
  }
}

DString TmtpAdevice::GetUnitID(const DString& id) {
  DString cur(id), prev;
  for (int i = 0; i < kMaxNivelesMtp && !(cur == DString("DEVICE")); ++i) {
    prev = cur;
    DString parent;
    if (!GetParentID(cur, parent)) return DString();
    cur = parent;
  }
  return cur == DString("DEVICE") ? prev : DString();
}

bool TmtpAdevice::GetUnitPath(const DString& unitId, TStringNomFitx& path, TStringErr& err) {
  DString root, unit;
  const bool ok = GetObjectDisplayName("DEVICE", root) && GetObjectDisplayName(unitId, unit);
  path = (std::string("WPD:/") + root.c_str() + "/" + unit.c_str()).c_str();
  if (!ok) err = "error get UnitPath";
  return ok;
}

bool TmtpAdevice::VerificaAlmacenamientoInterno(DString& name) {
  std::vector<TmtpObjeto> hijos;
  if (!Hijos("DEVICE", hijos) || hijos.empty() || !hijos[0].conNombre) return false;
  name = hijos[0].nombre;
  return hijos.size() == 1 && !NombreDeUnidad(name);
}

void TmtpAdevice::GetLogicalDriveStringsB(VectorS<DString>& list, DString& log) {
  if (IsNormalDrive()) return;
  TmtpDeviceIter it;
  TStringErr_i err;
  if (!it.Init2(this, "DEVICE", err)) return;
  TStringNomFitx child;
  bool folder = false;
  while (it.GetNext(child, folder)) {
    const DString name(child.c_str());
    if (NombreDeUnidad(name)) continue;
    const DString entry((std::string("WPD:/") + fName.c_str() + "/" + name.c_str() + "/").c_str());
    list.Anyade(entry, -1);
    log << "," << entry.c_str();
  }
}

// ---- The list ----

bool TmtpDevices::Scan() {
  std::lock_guard<std::recursive_mutex> hold(mutex_);
  for (auto& d : devs_) d->seen = false;
  std::vector<DString> ids;
  if (!IdsDispositivos(ids)) return false;
  reportados_ = static_cast<uint32_t>(ids.size());
  for (const DString& id : ids) {
    TmtpAdevice* d = GetDevice_per_ID(id);
    if (!d) continue;
    DString name = d->NombreAmigable();
    if (name.IsEmpty()) d->GetObjectDisplayName("DEVICE", name);
    d->fName = name;
    d->seen = true;
  }
  for (size_t i = devs_.size(); i-- > 0;)
    if (!devs_[i]->seen) devs_.erase(devs_.begin() + static_cast<std::ptrdiff_t>(i));
  return true;
}

TmtpAdevice* TmtpDevices::FullPathTo_FileID(const TStringNomFitx& path, DString& id, TStringErr& err) {
  const char* p = path.c_str();
  if (std::strncmp(p, "WPD:", 4) != 0 || !TStringNomFitx::EsSeparador(p[4])) return nullptr;
  std::string device, below;
  if (!SeparaPrimerNivel(p + 5, device, below)) return nullptr;
  std::lock_guard<std::recursive_mutex> hold(mutex_);
  if (!Init(err) || !Scan()) return nullptr;
  TmtpAdevice* d = BuscaDev_per_fName(device.c_str());
  if (!d) {
    err = "Device not found ";
    return nullptr;
  }
  return d->FullPathTo_FileID(TStringNomFitx(below.c_str()), id, err) ? d : nullptr;
}

TmtpAdevice* TmtpDevices::BuscaDev_per_fName(const char* name) {
  std::lock_guard<std::recursive_mutex> hold(mutex_);
  for (auto& d : devs_)
    if (name && std::strcmp(d->fName.c_str(), name) == 0) return d.get();
  return nullptr;
}

TmtpAdevice* TmtpDevices::BuscaDev_per_ID(const DString& id) {
  std::lock_guard<std::recursive_mutex> hold(mutex_);
  for (auto& d : devs_)
    if (d->deviceId == id) return d.get();
  return nullptr;
}

TmtpAdevice* TmtpDevices::GetDevice_per_ID(const DString& id) {
  std::lock_guard<std::recursive_mutex> hold(mutex_);
  if (TmtpAdevice* d = BuscaDev_per_ID(id)) return d;
  std::unique_ptr<TmtpAdevice> d = AbreDispositivo(id);
  if (!d) return nullptr;
  d->deviceId = id;
  devs_.push_back(std::move(d));
  return devs_.back().get();
}

bool TmtpDevices::GetLogicalDriveStringsB(VectorS<DString>& list, DString& log, TMonitorProc* monitor) {
  std::lock_guard<std::recursive_mutex> hold(mutex_);
  TStringErr_i err;
  if (!Init(err)) {
    Warning_Vornalis(33001, err.c_str(), 2);
    return false;
  }
  // Whatever state the scan left the list in is listed.
  Scan();
  for (auto& d : devs_) d->GetLogicalDriveStringsB(list, log);
  if (monitor) monitor->text = "";
  return true;
}

int TmtpDevices::Numero() const {
  std::lock_guard<std::recursive_mutex> hold(mutex_);
  return static_cast<int>(devs_.size());
}

// ---- Folder listing ----

bool TmtpDeviceIter::Init(const TStringNomFitx& path, TStringErr& err) {
  folder = path;
  pattern.Vacia();
  if (path.TieneHotkeys()) {
    pattern = path.nom_fitx_ext();
    folder = TStringNomFitx(path.npath());
  }
  DString id;
  TmtpAdevice* d = MtpDevices().FullPathTo_FileID(folder, id, err);
  return d && Init2(d, id, err);
}

bool TmtpDeviceIter::Init2(TmtpAdevice* dev, const DString& parentId, TStringErr& err) {
  hijos_.clear();
  siguiente_ = 0;
  if (!dev || !dev->Hijos(parentId, hijos_)) {
    hijos_.clear();
    err = "error in content EnumObjects";
    return false;
  }
  return true;
}

bool TmtpDeviceIter::GetNext(TStringNomFitx& path, bool& isFolder) {
  if (siguiente_ >= hijos_.size()) return false;
  const TmtpObjeto& h = hijos_[siguiente_];
  if (!h.conNombre) {
    siguiente_ = hijos_.size();
    return false;
  }
  ++siguiente_;
  path.Set_Path_y_Fitx(folder.c_str(), h.nombre.c_str());
  isFolder = h.carpeta;
  return true;
}

// ---- libmtp ----

namespace {

// A local file descriptor read as a stream: the device's file is copied
// into an unlinked temporary first (libmtp only hands whole files).
class TStreamFd : public IStreamQOR {
 public:
  explicit TStreamFd(int fd) : fd_(fd) {}
  ~TStreamFd() override { ::close(fd_); }
  int32_t Read(void* p, uint32_t n, uint32_t* read) override {
    *read = 0;
    while (*read < n) {
      ssize_t r = ::read(fd_, static_cast<char*>(p) + *read, n - *read);
      if (r < 0) return -1;
      if (r == 0) break;
      *read += static_cast<uint32_t>(r);
    }
    return *read < n ? S_FALSE_QOR : S_OK_QOR;
  }
  int32_t Stat(int64_t* size) override {
    struct stat st;
    if (::fstat(fd_, &st) != 0) return -1;
    *size = st.st_size;
    return S_OK_QOR;
  }
  void Release() override { delete this; }

 private:
  int fd_;
};

struct TIdObjeto {
  enum { eDevice, eStorage, eObjeto, eMalo } tipo = eMalo;
  uint32_t storage = 0;
  uint32_t objeto = 0;
};

TIdObjeto LeeIdMtp(const DString& id) {
  TIdObjeto r;
  const char* s = id.c_str();
  char* end = nullptr;
  if (std::strcmp(s, "DEVICE") == 0) {
    r.tipo = TIdObjeto::eDevice;
  } else if (s[0] == 'S') {
    r.storage = static_cast<uint32_t>(std::strtoul(s + 1, &end, 10));
    if (end && !*end && end != s + 1) r.tipo = TIdObjeto::eStorage;
  } else {
    r.storage = static_cast<uint32_t>(std::strtoul(s, &end, 10));
    if (end && *end == ':' && end != s) {
      const char* o = end + 1;
      r.objeto = static_cast<uint32_t>(std::strtoul(o, &end, 10));
      if (end && !*end && end != o) r.tipo = TIdObjeto::eObjeto;
    }
  }
  return r;
}

DString IdStorage(uint32_t storage) { return DString(("S" + std::to_string(storage)).c_str()); }

DString IdObjeto(uint32_t storage, uint32_t objeto) {
  return DString((std::to_string(storage) + ":" + std::to_string(objeto)).c_str());
}

void DestruyeListaMtp(LIBMTP_file_t* list) {
  while (list) {
    LIBMTP_file_t* next = list->next;
    LIBMTP_destroy_file_t(list);
    list = next;
  }
}

// What a transfer's progress calls need.
struct TProgresoMtp {
  TMonitorProc* monitor;
  uint64_t enviado = 0;
  bool parado = false;
};

int ProgresoMtp(uint64_t const sent, uint64_t const, void const* const data) {
  auto* p = static_cast<TProgresoMtp*>(const_cast<void*>(data));
  if (!p->monitor) return 0;
  p->monitor->Incre(static_cast<long long>(sent - p->enviado), true);
  p->enviado = sent;
  if (p->monitor->HayStop()) p->parado = true;
  return p->parado ? 1 : 0;
}

class TmtpAdevice_libmtp : public TmtpAdevice {
 public:
  explicit TmtpAdevice_libmtp(LIBMTP_mtpdevice_t* d) : dev_(d) {
    LIBMTP_Get_Storage(d, LIBMTP_STORAGE_SORTBY_NOTSORTED);
  }
  ~TmtpAdevice_libmtp() override { LIBMTP_Release_Device(dev_); }

  DString NombreAmigable() override { return Texto(LIBMTP_Get_Friendlyname(dev_)); }

  bool Hijos(const DString& parentId, std::vector<TmtpObjeto>& out) override {
    out.clear();
    const TIdObjeto o = LeeIdMtp(parentId);
    if (o.tipo == TIdObjeto::eDevice) {
      // The storages, read again: their free space changes.
      if (LIBMTP_Get_Storage(dev_, LIBMTP_STORAGE_SORTBY_NOTSORTED) < 0) return false;
      for (auto* s = dev_->storage; s; s = s->next) out.push_back({IdStorage(s->id), NombreStorage(s), true, true});
      return true;
    }
    if (o.tipo == TIdObjeto::eMalo) return false;
    LIBMTP_Clear_Errorstack(dev_);
    const uint32_t parent = o.tipo == TIdObjeto::eStorage ? LIBMTP_FILES_AND_FOLDERS_ROOT : o.objeto;
    LIBMTP_file_t* list = LIBMTP_Get_Files_And_Folders(dev_, o.storage, parent);
    // An empty folder and a failed request both give no list.
    if (!list && LIBMTP_Get_Errorstack(dev_)) {
      LIBMTP_Clear_Errorstack(dev_);
      return false;
    }
    for (LIBMTP_file_t* f = list; f; f = f->next)
      out.push_back({IdObjeto(f->storage_id, f->item_id), DString(f->filename ? f->filename : ""),
                     f->filename != nullptr, f->filetype == LIBMTP_FILETYPE_FOLDER});
    DestruyeListaMtp(list);
    return true;
  }

  bool GetObjectDisplayName(const DString& id, DString& name) override {
    const TIdObjeto o = LeeIdMtp(id);
    switch (o.tipo) {
      case TIdObjeto::eDevice: {
        DString n = NombreAmigable();
        name = n.IsEmpty() ? Texto(LIBMTP_Get_Modelname(dev_)) : n;
        return true;
      }
      case TIdObjeto::eStorage:
        if (auto* s = Storage(o.storage)) {
          name = NombreStorage(s);
          return true;
        }
        return false;
      case TIdObjeto::eObjeto: {
        LIBMTP_file_t* f = LIBMTP_Get_Filemetadata(dev_, o.objeto);
        const bool ok = f && f->filename;
        if (ok) name = f->filename;
        if (f) LIBMTP_destroy_file_t(f);
        return ok;
      }
      default:
        return false;
    }
  }

  bool IsFolder(const DString& id) override {
    const TIdObjeto o = LeeIdMtp(id);
    if (o.tipo == TIdObjeto::eDevice || o.tipo == TIdObjeto::eStorage) return true;
    if (o.tipo != TIdObjeto::eObjeto) return false;
    LIBMTP_file_t* f = LIBMTP_Get_Filemetadata(dev_, o.objeto);
    const bool folder = f && f->filetype == LIBMTP_FILETYPE_FOLDER;
    if (f) LIBMTP_destroy_file_t(f);
    return folder;
  }

  bool GetParentID(const DString& id, DString& parent) override {
    const TIdObjeto o = LeeIdMtp(id);
    if (o.tipo == TIdObjeto::eStorage) {
      parent = "DEVICE";
      return true;
    }
    if (o.tipo != TIdObjeto::eObjeto) return false;
    LIBMTP_file_t* f = LIBMTP_Get_Filemetadata(dev_, o.objeto);
    if (!f) return false;
    // Objects at a storage's top have parent 0.
    parent = f->parent_id == 0 ? IdStorage(f->storage_id) : IdObjeto(f->storage_id, f->parent_id);
    LIBMTP_destroy_file_t(f);
    return true;
  }

  int64_t GetFileSize(const DString& id) override {
    const TIdObjeto o = LeeIdMtp(id);
    if (o.tipo != TIdObjeto::eObjeto) return -1;
    LIBMTP_file_t* f = LIBMTP_Get_Filemetadata(dev_, o.objeto);
    const int64_t size = f ? static_cast<int64_t>(f->filesize) : -1;
    if (f) LIBMTP_destroy_file_t(f);
    return size;
  }

  int64_t Obten_Espacio_Disponible(const DString& id) override {
    const TIdObjeto o = LeeIdMtp(id);
    if (o.tipo != TIdObjeto::eStorage || LIBMTP_Get_Storage(dev_, LIBMTP_STORAGE_SORTBY_NOTSORTED) < 0) return -1;
    auto* s = Storage(o.storage);
    return s ? static_cast<int64_t>(s->FreeSpaceInBytes) : -1;
  }

  int32_t GetStorageType(const DString& id) override {
    const TIdObjeto o = LeeIdMtp(id);
    auto* s = o.tipo == TIdObjeto::eStorage ? Storage(o.storage) : nullptr;
    return s ? s->StorageType : 0;
  }

  bool BorraObjeto(const DString& id) override {
    const TIdObjeto o = LeeIdMtp(id);
    return o.tipo == TIdObjeto::eObjeto && LIBMTP_Delete_Object(dev_, o.objeto) == 0;
  }

  bool CopyToDevice(const TStringNomFitx& src, const DString& folderId, const DString& name, TMonitorProc* monitor,
                    TStringErr& err) override {
    const TIdObjeto o = LeeIdMtp(folderId);
    struct stat st;
    if (::stat(src.c_str(), &st) != 0) {
      err.Dsprintf("! Failed to open file named  (%s) to transfer to device, hr = 0x%X\n", src.c_str(), errno);
      return false;
    }
    if (o.tipo != TIdObjeto::eStorage && o.tipo != TIdObjeto::eObjeto) {
      err.Dsprintf("! Failed to get required properties needed to transfer a file to the device, hr = 0x%lx\n", 0ul);
      return false;
    }
    LIBMTP_file_t* f = LIBMTP_new_file_t();
    f->filename = strdup(name.c_str());
    f->filesize = static_cast<uint64_t>(st.st_size);
    f->filetype = LIBMTP_FILETYPE_UNKNOWN;
    f->parent_id = o.tipo == TIdObjeto::eObjeto ? o.objeto : 0;
    f->storage_id = o.storage;
    TProgresoMtp progreso{monitor};
    if (monitor) monitor->Start(static_cast<long long>(st.st_size));
    const int r = LIBMTP_Send_File_From_File(dev_, src.c_str(), f, ProgresoMtp, &progreso);
    LIBMTP_destroy_file_t(f);
    if (r != 0 && !progreso.parado)
      err.Dsprintf("! Failed to transfer object to device, hr = 0x%lx\n", static_cast<unsigned long>(r));
    return r == 0 && !progreso.parado;
  }

  bool Crea_Carpeta(const DString& parentId, const DString& name, TStringErr& err) override {
    const TIdObjeto o = LeeIdMtp(parentId);
    if (o.tipo != TIdObjeto::eStorage && o.tipo != TIdObjeto::eObjeto) {
      err.Dsprintf("! Failed to set WPD_OBJECT_PARENT_ID, hr = 0x%lx\n", 0ul);
      return false;
    }
    std::unique_ptr<char, void (*)(void*)> n(strdup(name.c_str()), std::free);
    if (LIBMTP_Create_Folder(dev_, n.get(), o.tipo == TIdObjeto::eObjeto ? o.objeto : 0, o.storage) != 0) return true;
    err.Dsprintf("! Failed to create a new folder on the device, hr = 0x%lx\n", 0ul);
    return false;
  }

  IStreamQOR* AbreStream(const DString& id, TStringErr& err) override {
    const TIdObjeto o = LeeIdMtp(id);
    TStringNomFitx tmp;
    if (o.tipo != TIdObjeto::eObjeto || !tmp.SetTempFile(&err)) return nullptr;
    const int fd = ::open(tmp.c_str(), O_RDWR | O_CLOEXEC);
    ::unlink(tmp.c_str());
    if (fd < 0) return nullptr;
    if (LIBMTP_Get_File_To_File_Descriptor(dev_, o.objeto, fd, nullptr, nullptr) != 0 ||
        ::lseek(fd, 0, SEEK_SET) != 0) {
      ::close(fd);
      return nullptr;
    }
    return new TStreamFd(fd);
  }

 private:
  LIBMTP_mtpdevice_t* dev_;

  static DString Texto(char* owned) {
    DString r(owned ? owned : "");
    std::free(owned);
    return r;
  }
  static DString NombreStorage(const LIBMTP_devicestorage_t* s) {
    if (s->StorageDescription && *s->StorageDescription) return DString(s->StorageDescription);
    return DString(s->VolumeIdentifier ? s->VolumeIdentifier : "");
  }
  LIBMTP_devicestorage_t* Storage(uint32_t id) {
    for (auto* s = dev_->storage; s; s = s->next)
      if (s->id == id) return s;
    return nullptr;
  }
};

class TmtpDevices_libmtp : public TmtpDevices {
 public:
  ~TmtpDevices_libmtp() override { std::free(raw_); }

  bool Init(TStringErr&) override {
    static std::once_flag once;
    std::call_once(once, [] { LIBMTP_Init(); });
    return true;
  }

  bool IdsDispositivos(std::vector<DString>& ids) override {
    std::free(raw_);
    raw_ = nullptr;
    nRaw_ = 0;
    const LIBMTP_error_number_t r = LIBMTP_Detect_Raw_Devices(&raw_, &nRaw_);
    if (r == LIBMTP_ERROR_NO_DEVICE_ATTACHED) {
      nRaw_ = 0;
      return true;
    }
    if (r != LIBMTP_ERROR_NONE) return false;
    for (int i = 0; i < nRaw_; ++i) ids.push_back(IdRaw(raw_[i]));
    return true;
  }

  std::unique_ptr<TmtpAdevice> AbreDispositivo(const DString& id) override {
    for (int i = 0; i < nRaw_; ++i)
      if (IdRaw(raw_[i]) == id)
        if (LIBMTP_mtpdevice_t* d = LIBMTP_Open_Raw_Device_Uncached(&raw_[i]))
          return std::make_unique<TmtpAdevice_libmtp>(d);
    return nullptr;
  }

 private:
  LIBMTP_raw_device_t* raw_ = nullptr;
  int nRaw_ = 0;

  // Bus and device number: stable while the device stays plugged in.
  static DString IdRaw(const LIBMTP_raw_device_t& r) {
    return DString((std::to_string(r.bus_location) + ":" + std::to_string(r.devnum)).c_str());
  }
};

std::mutex g_capaMutex;
TmtpDevices* g_capa = nullptr;

}  // namespace

TmtpDevices& MtpDevices() {
  std::lock_guard<std::mutex> g(g_capaMutex);
  if (g_capa) return *g_capa;
  static TmtpDevices_libmtp libmtp;
  return libmtp;
}

void SetMtpDevices(TmtpDevices* layer) {
  std::lock_guard<std::mutex> g(g_capaMutex);
  g_capa = layer;
}
