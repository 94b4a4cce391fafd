#pragma once
// A device layer of the tests' own: attached devices are trees of objects
// held by the test ("bus"), which outlive the device objects the list opens
// and deletes, so a test can attach, detach and change devices between
// scans and count what the list opened and closed.

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "files_test_util.h"
#include "foundation/files/fichero_qor_istream.h"
#include "foundation/files/mtp_devices.h"
#include "foundation/runtime/monitor.h"

struct FakeMtpUnit {
  struct Obj {
    std::string parent;
    std::string name;
    bool folder = false;
    std::string data;
    bool nameOk = true;
    int32_t storageType = 0;
    int64_t free = -1;
  };
  std::string friendly;
  std::string rootName;
  std::map<std::string, Obj> objs;
  std::vector<std::string> order;  // the device's order
  bool failList = false;
  bool failDelete = false;
  int reads = 0;
  int released = 0;
  int next = 0;

  std::string Add(const std::string& parent, const std::string& name, bool folder, const std::string& data = "") {
    const std::string id = "o" + std::to_string(++next);
    objs[id] = {parent, name, folder, data};
    order.push_back(id);
    return id;
  }
  std::string Storage(const std::string& name, int32_t type, int64_t free = -1) {
    const std::string id = Add("DEVICE", name, true);
    objs[id].storageType = type;
    objs[id].free = free;
    return id;
  }
  // The object at a path of names below the root ("Card/Music"); "" when none.
  std::string At(const std::string& path) const {
    std::string parent = "DEVICE";
    size_t at = 0;
    while (at <= path.size()) {
      size_t end = path.find('/', at);
      if (end == std::string::npos) end = path.size();
      const std::string want = path.substr(at, end - at);
      std::string hit;
      for (const std::string& id : order)
        if (objs.at(id).parent == parent && objs.at(id).name == want) {
          hit = id;
          break;
        }
      if (hit.empty()) return "";
      parent = hit;
      at = end + 1;
    }
    return parent;
  }
};

class FakeMtpStream : public IStreamQOR {
 public:
  FakeMtpStream(FakeMtpUnit* u, std::string data) : u_(u), data_(std::move(data)) {}
  int32_t Read(void* p, uint32_t n, uint32_t* read) override {
    ++u_->reads;
    *read = static_cast<uint32_t>(std::min<size_t>(n, data_.size() - pos_));
    std::memcpy(p, data_.data() + pos_, *read);
    pos_ += *read;
    return S_OK_QOR;
  }
  int32_t Stat(int64_t* s) override {
    *s = static_cast<int64_t>(data_.size());
    return S_OK_QOR;
  }
  void Release() override {
    ++u_->released;
    delete this;
  }

 private:
  FakeMtpUnit* u_;
  std::string data_;
  size_t pos_ = 0;
};

struct FakeMtpBus {
  std::vector<std::pair<std::string, FakeMtpUnit*>> attached;  // in the layer's order
  std::set<std::string> refuse;                                // ids that cannot be opened
  bool failInit = false;
  bool failIds = false;
  int opened = 0;
  int closed = 0;
};

class FakeMtpDevice : public TmtpAdevice {
 public:
  FakeMtpDevice(FakeMtpBus& bus, FakeMtpUnit& u) : bus_(bus), u_(u) {}
  ~FakeMtpDevice() override { ++bus_.closed; }
  FakeMtpUnit& unit() { return u_; }

  DString NombreAmigable() override { return DString(u_.friendly.c_str()); }
  bool Hijos(const DString& parentId, std::vector<TmtpObjeto>& out) override {
    out.clear();
    if (u_.failList) return false;
    for (const std::string& id : u_.order) {
      const auto& o = u_.objs[id];
      if (o.parent == parentId.c_str()) out.push_back({id.c_str(), o.name.c_str(), o.nameOk, o.folder});
    }
    return true;
  }
  bool GetObjectDisplayName(const DString& id, DString& name) override {
    if (id == DString("DEVICE")) {
      name = u_.rootName.c_str();
      return true;
    }
    auto it = u_.objs.find(id.c_str());
    if (it == u_.objs.end() || !it->second.nameOk) return false;
    name = it->second.name.c_str();
    return true;
  }
  bool IsFolder(const DString& id) override {
    if (id == DString("DEVICE")) return true;
    auto it = u_.objs.find(id.c_str());
    return it != u_.objs.end() && it->second.folder;
  }
  bool GetParentID(const DString& id, DString& parent) override {
    auto it = u_.objs.find(id.c_str());
    if (it == u_.objs.end() || it->second.parent.empty()) return false;
    parent = it->second.parent.c_str();
    return true;
  }
  int64_t GetFileSize(const DString& id) override {
    auto it = u_.objs.find(id.c_str());
    return it == u_.objs.end() || it->second.folder ? -1 : static_cast<int64_t>(it->second.data.size());
  }
  int64_t Obten_Espacio_Disponible(const DString& id) override {
    auto it = u_.objs.find(id.c_str());
    return it == u_.objs.end() ? -1 : it->second.free;
  }
  int32_t GetStorageType(const DString& id) override {
    auto it = u_.objs.find(id.c_str());
    return it == u_.objs.end() ? 0 : it->second.storageType;
  }
  bool BorraObjeto(const DString& id) override {
    if (u_.failDelete || !u_.objs.erase(id.c_str())) return false;
    u_.order.erase(std::find(u_.order.begin(), u_.order.end(), std::string(id.c_str())));
    return true;
  }
  bool CopyToDevice(const TStringNomFitx& src, const DString& folderId, const DString& name, TMonitorProc* monitor,
                    TStringErr&) override {
    const Bytes b = ReadFile(src.c_str());
    if (monitor) monitor->Start(static_cast<long long>(b.size()));
    u_.Add(folderId.c_str(), name.c_str(), false, std::string(b.begin(), b.end()));
    return true;
  }
  bool Crea_Carpeta(const DString& parentId, const DString& name, TStringErr&) override {
    u_.Add(parentId.c_str(), name.c_str(), true);
    return true;
  }
  IStreamQOR* AbreStream(const DString& id, TStringErr&) override {
    auto it = u_.objs.find(id.c_str());
    return it == u_.objs.end() || it->second.folder ? nullptr : new FakeMtpStream(&u_, it->second.data);
  }

 private:
  FakeMtpBus& bus_;
  FakeMtpUnit& u_;
};

// Installed as the global device list for the life of the object.
class FakeMtpLayer : public TmtpDevices {
 public:
  FakeMtpBus bus;
  FakeMtpLayer() { SetMtpDevices(this); }
  ~FakeMtpLayer() override {
    SetMtpDevices(nullptr);
    // The devices count their closing on the bus: close them while it lives.
    bus.attached.clear();
    bus.failIds = false;
    Scan();
  }

  bool Init(TStringErr& err) override {
    if (bus.failInit) err = "[TmtpDevices::Init] Error en CoCreateInstance -1";
    return !bus.failInit;
  }
  bool IdsDispositivos(std::vector<DString>& ids) override {
    if (bus.failIds) return false;
    for (const auto& a : bus.attached) ids.push_back(a.first.c_str());
    return true;
  }
  std::unique_ptr<TmtpAdevice> AbreDispositivo(const DString& id) override {
    if (bus.refuse.count(id.c_str())) return nullptr;
    for (const auto& a : bus.attached)
      if (a.first == id.c_str()) {
        ++bus.opened;
        return std::make_unique<FakeMtpDevice>(bus, *a.second);
      }
    return nullptr;
  }
};
