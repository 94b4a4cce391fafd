#include "foundation/files/mtp_devices.h"

#include <fcntl.h>
#include <libmtp.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/files/fichero_qor_istream.h"
#include "foundation/runtime/monitor.h"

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

// A local file descriptor read as a stream: the device's file is copied
// into an unlinked temporary first (libmtp only pushes whole files).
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
    if (end && *end == ':') {
      const char* o = end + 1;
      r.objeto = static_cast<uint32_t>(std::strtoul(o, &end, 10));
      if (end && !*end && end != o) r.tipo = TIdObjeto::eObjeto;
    }
  }
  return r;
}

DString IdObjeto(uint32_t storage, uint32_t objeto) {
  return DString((std::to_string(storage) + ":" + std::to_string(objeto)).c_str());
}

class TmtpAdevice_libmtp : public TmtpAdevice {
 public:
  explicit TmtpAdevice_libmtp(LIBMTP_mtpdevice_t* d) : dev_(d) {
    char* n = LIBMTP_Get_Friendlyname(d);
    if (!n || !*n) {
      std::free(n);
      n = LIBMTP_Get_Modelname(d);
    }
    fName = n ? n : "MTP device";
    std::free(n);
    LIBMTP_Get_Storage(d, LIBMTP_STORAGE_SORTBY_NOTSORTED);
  }
  ~TmtpAdevice_libmtp() override { LIBMTP_Release_Device(dev_); }

  LIBMTP_devicestorage_t* Storage(uint32_t id) {
    for (auto* s = dev_->storage; s; s = s->next)
      if (s->id == id) return s;
    return nullptr;
  }
  LIBMTP_devicestorage_t* StoragePorNombre(const std::string& name) {
    for (auto* s = dev_->storage; s; s = s->next)
      if (s->StorageDescription && strcasecmp(s->StorageDescription, name.c_str()) == 0) return s;
    return nullptr;
  }
  // The child named name of a folder (exact case first).
  bool Hijo(uint32_t storage, uint32_t parent, const std::string& name, uint32_t& id, bool& folder) {
    LIBMTP_file_t* list = LIBMTP_Get_Files_And_Folders(dev_, storage, parent);
    bool found = false;
    for (int pass = 0; pass < 2 && !found; ++pass)
      for (LIBMTP_file_t* f = list; f && !found; f = f->next)
        if (f->filename && (pass ? strcasecmp(f->filename, name.c_str()) : std::strcmp(f->filename, name.c_str())) == 0) {
          id = f->item_id;
          folder = f->filetype == LIBMTP_FILETYPE_FOLDER;
          found = true;
        }
    while (list) {
      LIBMTP_file_t* next = list->next;
      LIBMTP_destroy_file_t(list);
      list = next;
    }
    return found;
  }
  bool Resuelve(const std::vector<std::string>& parts, DString& id, TStringErr& err) {
    if (parts.size() == 1) {
      id = "DEVICE";
      return true;
    }
    LIBMTP_devicestorage_t* st = StoragePorNombre(parts[1]);
    if (!st) {
      err = ("Storage not found " + parts[1]).c_str();
      return false;
    }
    if (parts.size() == 2) {
      id = ("S" + std::to_string(st->id)).c_str();
      return true;
    }
    uint32_t parent = LIBMTP_FILES_AND_FOLDERS_ROOT;
    for (size_t i = 2; i < parts.size(); ++i) {
      bool folder = false;
      uint32_t child = 0;
      if (!Hijo(st->id, parent, parts[i], child, folder) || (i + 1 < parts.size() && !folder)) {
        err = ("File not found in device: " + parts[i]).c_str();
        return false;
      }
      parent = child;
    }
    id = IdObjeto(st->id, parent);
    return true;
  }

  int64_t GetFileSize(const DString& id) override {
    TIdObjeto o = LeeIdMtp(id);
    if (o.tipo != TIdObjeto::eObjeto) return 0;
    LIBMTP_file_t* f = LIBMTP_Get_Filemetadata(dev_, o.objeto);
    int64_t size = f ? static_cast<int64_t>(f->filesize) : 0;
    if (f) LIBMTP_destroy_file_t(f);
    return size;
  }
  bool IsFolder(const DString& id) override {
    TIdObjeto o = LeeIdMtp(id);
    if (o.tipo == TIdObjeto::eDevice || o.tipo == TIdObjeto::eStorage) return true;
    if (o.tipo != TIdObjeto::eObjeto) return false;
    LIBMTP_file_t* f = LIBMTP_Get_Filemetadata(dev_, o.objeto);
    bool folder = f && f->filetype == LIBMTP_FILETYPE_FOLDER;
    if (f) LIBMTP_destroy_file_t(f);
    return folder;
  }
  bool Delete_File(const DString& id) override {
    TIdObjeto o = LeeIdMtp(id);
    return o.tipo == TIdObjeto::eObjeto && LIBMTP_Delete_Object(dev_, o.objeto) == 0;
  }
  static int Progreso(uint64_t sent, uint64_t total, void const* data) {
    auto* m = static_cast<TMonitorProc*>(const_cast<void*>(data));
    if (!m) return 0;
    m->total = static_cast<int64_t>(total);
    m->SetNpasos(static_cast<long long>(sent));
    m->Actu();
    return m->HayStop() ? 1 : 0;
  }
  bool CopyToDevice(const TStringNomFitx& src, const DString& folderId, const DString& name, TMonitorProc* monitor,
                    TStringErr& err) override {
    TIdObjeto o = LeeIdMtp(folderId);
    struct stat st;
    if (::stat(src.c_str(), &st) != 0) {
      err = (std::string("File not found: ") + src.c_str()).c_str();
      return false;
    }
    if (o.tipo != TIdObjeto::eStorage && o.tipo != TIdObjeto::eObjeto) {
      err = "Error, files cannot be created there in a MTP device";
      return false;
    }
    LIBMTP_file_t* f = LIBMTP_new_file_t();
    f->filename = strdup(name.c_str());
    f->filesize = static_cast<uint64_t>(st.st_size);
    f->filetype = LIBMTP_FILETYPE_UNKNOWN;
    f->parent_id = o.tipo == TIdObjeto::eObjeto ? o.objeto : 0;
    f->storage_id = o.storage;
    bool ok = LIBMTP_Send_File_From_File(dev_, src.c_str(), f, Progreso, monitor) == 0;
    LIBMTP_destroy_file_t(f);
    if (!ok) err = (std::string("Error copying to MTP device: ") + name.c_str()).c_str();
    return ok;
  }
  bool Crea_Carpeta(const DString& parentId, const DString& name, TStringErr& err) override {
    TIdObjeto o = LeeIdMtp(parentId);
    if (o.tipo != TIdObjeto::eStorage && o.tipo != TIdObjeto::eObjeto) {
      err = "Error, folders cannot be created there in a MTP device";
      return false;
    }
    std::unique_ptr<char, void (*)(void*)> n(strdup(name.c_str()), std::free);
    bool ok = LIBMTP_Create_Folder(dev_, n.get(), o.tipo == TIdObjeto::eObjeto ? o.objeto : 0, o.storage) != 0;
    if (!ok) err = (std::string("Error creating folder in MTP device: ") + name.c_str()).c_str();
    return ok;
  }
  int64_t Obten_Espacio_Disponible(const DString& id) override {
    auto* s = Storage(LeeIdMtp(id).storage);
    return s ? static_cast<int64_t>(s->FreeSpaceInBytes) : 0;
  }
  DString GetUnitID(const DString& id) override {
    TIdObjeto o = LeeIdMtp(id);
    if (o.tipo != TIdObjeto::eStorage && o.tipo != TIdObjeto::eObjeto) return DString();
    return DString(("S" + std::to_string(o.storage)).c_str());
  }
  int32_t GetStorageType(const DString& unitId) override {
    auto* s = Storage(LeeIdMtp(unitId).storage);
    return s ? s->StorageType : 0;
  }
  bool GetUnitPath(const DString& unitId, TStringNomFitx& path, TStringErr& err) override {
    auto* s = LeeIdMtp(unitId).tipo == TIdObjeto::eStorage ? Storage(LeeIdMtp(unitId).storage) : nullptr;
    if (!s) {
      err = "Storage not found";
      return false;
    }
    path = (std::string("WPD:/") + fName.c_str() + "/" + (s->StorageDescription ? s->StorageDescription : "")).c_str();
    return true;
  }
  IStreamQOR* AbreStream(const DString& id, TStringErr& err) override {
    TIdObjeto o = LeeIdMtp(id);
    TStringNomFitx tmp;
    if (o.tipo != TIdObjeto::eObjeto || !tmp.SetTempFile(&err)) return nullptr;
    int fd = ::open(tmp.c_str(), O_RDWR | O_CLOEXEC);
    ::unlink(tmp.c_str());
    if (fd < 0) return nullptr;
    if (LIBMTP_Get_File_To_File_Descriptor(dev_, o.objeto, fd, nullptr, nullptr) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) {
      ::close(fd);
      return nullptr;
    }
    return new TStreamFd(fd);
  }

 private:
  LIBMTP_mtpdevice_t* dev_;
};

class TmtpDevices_libmtp : public TmtpDevices {
 public:
  TmtpAdevice* FullPathTo_FileID(const TStringNomFitx& path, DString& id, TStringErr& err) override {
    std::vector<std::string> parts;
    if (!MtpPartesPath(path, parts) || parts.empty()) {
      err = "Device not found ";
      return nullptr;
    }
    std::lock_guard<std::recursive_mutex> g(mutex_);
    Escanea();
    auto* d = static_cast<TmtpAdevice_libmtp*>(BuscaDev_per_fName(parts[0].c_str()));
    if (!d) {
      err = "Device not found ";
      return nullptr;
    }
    return d->Resuelve(parts, id, err) ? d : nullptr;
  }
  TmtpAdevice* BuscaDev_per_fName(const char* name) override {
    std::lock_guard<std::recursive_mutex> g(mutex_);
    for (auto& d : devs_)
      if (name && strcasecmp(d->fName.c_str(), name) == 0) return d.get();
    return nullptr;
  }

 private:
  std::recursive_mutex mutex_;
  std::vector<std::unique_ptr<TmtpAdevice_libmtp>> devs_;

  void Escanea() {
    static std::once_flag once;
    std::call_once(once, [] { LIBMTP_Init(); });
    devs_.clear();
    LIBMTP_raw_device_t* raw = nullptr;
    int n = 0;
    if (LIBMTP_Detect_Raw_Devices(&raw, &n) != LIBMTP_ERROR_NONE || !raw) return;
    for (int i = 0; i < n; ++i)
      if (LIBMTP_mtpdevice_t* d = LIBMTP_Open_Raw_Device_Uncached(&raw[i]))
        devs_.push_back(std::make_unique<TmtpAdevice_libmtp>(d));
    std::free(raw);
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
