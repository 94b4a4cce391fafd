#include "foundation/files/fichero_qor_wpd.h"

#include <cstring>
#include <string>
#include <vector>

#include "foundation/runtime/monitor.h"

namespace {

int CuentaSeparadores(const char* p) {
  int n = 0;
  for (; *p; ++p)
    if (TStringNomFitx::EsSeparador(*p)) ++n;
  return n;
}

// The path less its last component, with a final separator.
TStringNomFitx Sube(const TStringNomFitx& path) {
  std::string s = path.c_str();
  while (!s.empty() && TStringNomFitx::EsSeparador(s.back())) s.pop_back();
  size_t at = s.find_last_of("/\\");
  s = at == std::string::npos ? std::string() : s.substr(0, at + 1);
  return TStringNomFitx(s.c_str());
}

TStringNomFitx ConSeparador(const TStringNomFitx& path) {
  std::string s = path.c_str();
  if (s.empty() || !TStringNomFitx::EsSeparador(s.back())) s += '/';
  return TStringNomFitx(s.c_str());
}

bool EsSoloPrefijo(const TStringNomFitx& path) {
  std::vector<std::string> parts;
  return MtpPartesPath(path, parts) && parts.empty();
}

}  // namespace

bool TFicheroQOR_wpd::Smell(const TStringNomFitx& path) {
  const char* p = path.c_str();
  return std::strncmp(p, "WPD:", 4) == 0 && TStringNomFitx::EsSeparador(p[4]);
}

void TFicheroQOR_wpd::Registra() {
  TFicheroQOR_Registro r;
  r.nombre = "wpd";
  r.orden = 30;
  r.remoto = true;
  r.sinSafeSave = true;
  r.Smell = [](const TStringNomFitx& p, int) { return Smell(p); };
  r.Crea = [](int& mode) -> TFicheroQOR_Base* {
    if (mode & FQ_TEXT) mode |= FQ_CACHE;
    return new TFicheroQOR_wpd;
  };
  TFicheroQOR::RegistraBackEnd(r);
}

TFicheroQOR_wpd::~TFicheroQOR_wpd() {
  if (stream_) stream_->Release();
  stream_ = nullptr;
}

bool TFicheroQOR_wpd::Abre(const TStringNomFitx& path, int& mode, TStringErr* err, TMonitorProc* monitor) {
  TStringErr_i local;
  TStringErr& e = err ? *err : local;
  const bool wantWrite = (mode & FQ_WRITE) != 0;
  DString id;
  TmtpAdevice* dev = MtpDevices().FullPathTo_FileID(path, id, e);
  if (!dev) {
    if (wantWrite) {
      TStringNomFitx folder(path.npath());
      DString fid;
      TStringErr_i fe;
      if (MtpDevices().FullPathTo_FileID(folder, fid, fe))
        e = "Error, cannot create files with TFicheroQOR in a MTP device";
    }
    return false;
  }
  if (monitor) monitor->text = "resources->GetStream";
  IStreamQOR* s = dev->AbreStream(id, e);
  if (monitor) monitor->text = "POST-resources->GetStream";
  if (!s) {
    e = (std::string("Error reading MTP file: ") + path.c_str() + "  id=" + id.c_str()).c_str();
    return false;
  }
  const int64_t size = dev->GetFileSize(id);
  AbreH(s, mode, err, monitor);
  size_ = size;
  return true;
}

bool TFicheroQOR_wpd::Cierra(TStringErr*) {
  if (stream_) {
    char buf[1000];
    int64_t before = -1;
    while (pos_ < size_ && !ended_ && pos_ != before) {
      before = pos_;
      int32_t n = 0;
      LeeBytes(buf, sizeof buf, n);
    }
    stream_->Release();
    stream_ = nullptr;
  }
  return true;
}

bool TFicheroQOR_wpd::Verifica_Existencia(const TStringNomFitx& path, bool folder) {
  std::vector<std::string> parts;
  if (!Smell(path) || !MtpPartesPath(path, parts)) return false;
  DString id;
  TStringErr_i e;
  TmtpAdevice* dev = MtpDevices().FullPathTo_FileID(path, id, e);
  if (dev) return dev->IsFolder(id) == folder;
  // A whole device: a path naming only a device resolves to no object.
  if (!folder || parts.size() != 1) return false;
  TmtpDevices& list = MtpDevices();
  return list.Init(e) && list.Scan() && list.BuscaDev_per_fName(parts[0].c_str()) != nullptr;
}

bool TFicheroQOR_wpd::CopyToDevice(const TStringNomFitx& src, const TStringNomFitx& dst, TMonitorProc* monitor,
                                   TStringErr& err) {
  DString id;
  TStringErr_i e;
  if (TmtpAdevice* old = MtpDevices().FullPathTo_FileID(dst, id, e)) {
    if (!old->Delete_File(id)) {
      err = "Fails deleting previous file for overwrite";
      return false;
    }
  }
  TStringNomFitx folder(dst.npath());
  DString fid;
  TmtpAdevice* dev = MtpDevices().FullPathTo_FileID(folder, fid, err);
  if (!dev) {
    err = (std::string("Device path does not exist: ") + folder.c_str()).c_str();
    return false;
  }
  return dev->CopyToDevice(src, fid, DString(dst.nom_fitx_ext()), monitor, err);
}

bool TFicheroQOR_wpd::Delete_File(const TStringNomFitx& path) {
  // A failure to resolve reaches the log when this carrier dies.
  TStringErr e;
  DString id;
  TmtpAdevice* dev = MtpDevices().FullPathTo_FileID(path, id, e);
  if (!dev) return false;
  e.Reported();
  return dev->Delete_File(id);
}

int64_t TFicheroQOR_wpd::Obten_Espacio_Disponible(const TStringNomFitx& path) {
  TStringNomFitx p = ConSeparador(path);
  while (CuentaSeparadores(p.c_str()) >= 4) p = Sube(p);
  std::string s = p.c_str();
  if (!s.empty() && TStringNomFitx::EsSeparador(s.back())) s.pop_back();
  DString id;
  TStringErr_i e;
  TmtpAdevice* dev = MtpDevices().FullPathTo_FileID(TStringNomFitx(s.c_str()), id, e);
  return dev ? dev->Obten_Espacio_Disponible(id) : 0;
}

int64_t TFicheroQOR_wpd::GetFileSize(const TStringNomFitx& path) {
  DString id;
  TStringErr_i e;
  TmtpAdevice* dev = MtpDevices().FullPathTo_FileID(path, id, e);
  return dev ? dev->GetFileSize(id) : 0;
}

bool TFicheroQOR_wpd::Crea_Carpeta(const TStringNomFitx& path, TStringErr& err) {
  TStringNomFitx p(path), parent;
  DString name;
  if (!p.Separa_Carpeta_Padre_y_Esta(parent, name) || name.IsEmpty()) return false;
  DString id;
  TmtpAdevice* dev = MtpDevices().FullPathTo_FileID(parent, id, err);
  return dev && dev->Crea_Carpeta(id, name, err);
}

bool TFicheroQOR_wpd::IsRemovableUnit(const TStringNomFitx& path) {
  DString id;
  TStringErr_i e;
  TmtpAdevice* dev = MtpDevices().FullPathTo_FileID(path, id, e);
  return dev && dev->GetStorageType(dev->GetUnitID(id)) == 4;
}

bool TFicheroQOR_wpd::GetDevice_FName(const TStringNomFitx& path, DString& name) {
  DString id;
  TStringErr_i e;
  TmtpAdevice* dev = MtpDevices().FullPathTo_FileID(path, id, e);
  if (!dev) return false;
  name = dev->fName;
  return true;
}

bool TFicheroQOR_wpd::GetUnitPath(const TStringNomFitx& path, TStringNomFitx& unitPath) {
  TStringNomFitx p = ConSeparador(path);
  DString id;
  TStringErr_i e;
  TmtpAdevice* dev = MtpDevices().FullPathTo_FileID(p, id, e);
  while (!dev && !p.IsEmpty() && !EsSoloPrefijo(p)) {
    p = Sube(p);
    if (p.IsEmpty() || EsSoloPrefijo(p)) break;
    dev = MtpDevices().FullPathTo_FileID(p, id, e);
  }
  if (!dev) return false;
  TStringErr_i ue;
  return dev->GetUnitPath(dev->GetUnitID(id), unitPath, ue);
}
