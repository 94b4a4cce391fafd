#include "foundation/files/disks.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

#include "foundation/files/console_process.h"
#include "foundation/files/drives.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_wpd.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/runtime/monitor.h"
#include "foundation/text/stringerr.h"
#include "foundation/text/vectors.h"
#include "platform/bytes.h"
#include "platform/process.h"
#include "platform/volumes.h"

namespace {

std::mutex g_hooksMutex;
TDiskUnitHooks g_hooks;

bool WpdFreeBytes(const TStringNomFitx& p, int64_t& bytes) {
  bytes = TFicheroQOR_wpd::Obten_Espacio_Disponible(p);
  return true;
}

DString WpdUnitPath(const TStringNomFitx& p) {
  TStringNomFitx unit;
  return TFicheroQOR_wpd::GetUnitPath(p, unit) ? DString(unit) : DString();
}

bool WpdDriveStrings(VectorS<DString>& drives, DString& text) {
  return MtpDevices().GetLogicalDriveStringsB(drives, text, nullptr);
}

// Portable devices are served by the device back end unless a hook was
// registered in its place.
TDiskUnitHooks Hooks() {
  std::lock_guard<std::mutex> g(g_hooksMutex);
  TDiskUnitHooks h = g_hooks;
  if (!h.DeviceFreeBytes) h.DeviceFreeBytes = WpdFreeBytes;
  if (!h.DeviceIsRemovable) h.DeviceIsRemovable = TFicheroQOR_wpd::IsRemovableUnit;
  if (!h.DeviceUnitPath) h.DeviceUnitPath = WpdUnitPath;
  if (!h.DeviceDriveStrings) h.DeviceDriveStrings = WpdDriveStrings;
  return h;
}

bool DefaultLauncher(const std::vector<std::string>& argv, const std::string& folder, bool wait, int& errNo) {
  platform::ChildProcess child;
  if (!platform::SpawnProcess(argv, folder, false, child, errNo)) return false;
  int code = 0;
  if (wait) {
    platform::WaitProcess(child, -1, code);
  } else {
    // Reaped in the background: a launched program must not stay a zombie.
    const pid_t pid = child.pid;
    std::thread([pid] {
      int status = 0;
      waitpid(pid, &status, 0);
    }).detach();
  }
  return true;
}

std::atomic<TShellLauncher> g_launcher{nullptr};

bool Launch(const std::vector<std::string>& argv, const std::string& folder, bool wait, int& errNo) {
  TShellLauncher l = g_launcher.load();
  return (l ? l : DefaultLauncher)(argv, folder, wait, errNo);
}

void ErrAppend(TStringErr* err, const char* a, const char* b, const char* c, int n) {
  if (!err) return;
  *err << a << b << c << n;
}

bool ReadAll(TFicheroQOR& f, void* p, int32_t n) {
  int32_t c = 0;
  return f.LeeTokenBin(p, n, nullptr, 0, &c) && c == n;
}

}  // namespace

// ---- Back ends by prefix ----

bool EsPathFTP(const TStringNomFitx& p) { return p.StartsWith("FTP1:"); }
bool EsPathActiveSync(const TStringNomFitx& p) { return p.StartsWith("WCE:"); }
bool EsPathIStream(const TStringNomFitx& p) { return p.StartsWith("ISTREAM:"); }
bool EsPathDispositivo(const TStringNomFitx& p) { return p.StartsWith("WPD:\\") || p.StartsWith("WPD:/"); }

void Set_Disk_Unit_Hooks(const TDiskUnitHooks& hooks) {
  std::lock_guard<std::mutex> g(g_hooksMutex);
  g_hooks = hooks;
}

TDiskUnitHooks Get_Disk_Unit_Hooks() {
  std::lock_guard<std::mutex> g(g_hooksMutex);
  return g_hooks;
}

DString GetDeviceUnitPath(const TStringNomFitx& p) {
  TDiskUnitHooks h = Hooks();
  return h.DeviceUnitPath ? h.DeviceUnitPath(p) : DString();
}

// ---- Space ----

bool Disk_Free(const TStringNomFitx& path, long long& kb) {
  kb = 0;
  if (EsPathFTP(path)) return false;
  TDiskUnitHooks h = Hooks();
  if (EsPathActiveSync(path)) {
    const uint32_t bytes = h.ActiveSyncFreeBytes ? h.ActiveSyncFreeBytes(path) : 0xFFFFFFFFu;
    kb = bytes == 0xFFFFFFFFu ? 4294967295LL : bytes / 1024;
    return true;
  }
  if (EsPathDispositivo(path)) {
    int64_t bytes = 0;
    if (!h.DeviceFreeBytes || !h.DeviceFreeBytes(path, bytes)) return false;
    kb = bytes / 1024;
    return true;
  }
  int64_t bytes = 0;
  if (!platform::DiskFreeBytes(path.c_str(), bytes)) return false;
  kb = bytes / 1024;
  return true;
}

bool Allow_Disk_Space(const TStringNomFitx& path, unsigned int kb) {
  if (EsPathFTP(path)) {
    TDiskUnitHooks h = Hooks();
    return h.FtpAllowDiskSpace && h.FtpAllowDiskSpace(path, kb);
  }
  long long free = 0;
  Disk_Free(path, free);
  return static_cast<long long>(kb) < free;
}

// ---- Units ----

bool GetLogicalDriveStringsB(VectorS<DString>& drives, DString& text, TMonitorProc&) {
  text.Vacia();
  VectorS<DString> roots(10, 10);
  GetDrives(roots);
  for (int i = 0; i < roots.Numero(); ++i) {
    if (i) text << ",";
    text << roots[i].c_str();
    drives.Anyade(roots[i], -1);
  }
  TDiskUnitHooks h = Hooks();
  if (h.DeviceDriveStrings) return h.DeviceDriveStrings(drives, text);
  return drives.Numero() > 0;
}

DString GetUnit(const TStringNomFitx& path, TMonitorProc& monitor) {
  if (!EsPathDispositivo(path)) return DString();
  VectorS<DString> drives(10, 10);
  DString text;
  GetLogicalDriveStringsB(drives, text, monitor);
  // Device entries follow the disks: the last match is the device's.
  for (int i = drives.Numero() - 1; i >= 0; --i)
    if (!drives[i].IsEmpty() && path.strstr(drives[i].c_str()) >= 0) return drives[i];
  return DString();
}

bool IsRemovableUnit(const TStringNomFitx& path) {
  if (!EsPathDispositivo(path)) return false;
  TDiskUnitHooks h = Hooks();
  return h.DeviceIsRemovable && h.DeviceIsRemovable(path);
}

bool IsConnectableDevice(const TStringNomFitx& path) { return EsPathFTP(path) || EsPathDispositivo(path); }

bool Verifica_Existencia_Unidad(const TStringNomFitx& path) {
  DString unit = Obten_Unidad_Typo(path);
  return !unit.IsEmpty() && TFitxUtils::Verifica_Existencia_Carpeta(TStringNomFitx(unit), false);
}

bool SmellDiskPC(const TStringNomFitx& path) {
  return !EsPathFTP(path) && !EsPathActiveSync(path) && !EsPathIStream(path) && !EsPathDispositivo(path);
}

bool IsFilePermanentDisk(const TStringNomFitx& path) { return SmellDiskPC(path) && !IsInTemporalFolder(path); }

// ---- Copy progress ----

int CopyProgressRoutine(int64_t total, int64_t transferred, int64_t, int64_t, uint32_t, uint32_t, void*, void*,
                        void* data) {
  auto* monitor = static_cast<TMonitorProc*>(data);
  if (!monitor) return 0;
  monitor->total = total / 1024;
  monitor->position = transferred / 1024;
  DString t;
  t << "KBytes: " << static_cast<long long>(transferred / 1024) << "/" << static_cast<long long>(total / 1024);
  monitor->text = t;
  return monitor->HayStop() ? 1 : 0;
}

void CancelCopy(void*) {}

// ---- CRC-32 ----

uint32_t Crc32(uint32_t crc, const void* data, size_t n) {
  // Reflected polynomial 0xEDB88320 (zlib, IEEE 802.3).
  static const struct Table {
    uint32_t t[256];
    Table() {
      for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
      }
    }
  } table;
  const auto* p = static_cast<const uint8_t*>(data);
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) crc = table.t[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

bool FileCrc32(const TStringNomFitx& path, unsigned int& crc, FileCheckAction action, TMonitorProc* monitor,
               long long from, long long to) {
  DString savedText;
  if (monitor) {
    savedText = monitor->text.Copia();
    monitor->text = action == eFileCheckAdd     ? "Adding CRC 32"
                    : action == eFileCheckVerify ? "Checking CRC 32"
                                                 : "Generating CRC 32";
    monitor->text = path;
  }
  struct Restore {
    TMonitorProc* m;
    DString& t;
    ~Restore() {
      if (m) m->text = t;
    }
  } restore{monitor, savedText};

  // Adding to a missing file would create one holding only the value.
  if (action == eFileCheckAdd && !TFitxUtils::Verifica_Existencia_Archivo_Disk(path)) return false;
  TFicheroQOR f;
  TStringErr_i e;
  if (!f.Abre(path, action == eFileCheckAdd ? 0x414 : 0x411, &e)) return false;
  if (to < 0) to = f.FileSize64();
  if (action == eFileCheckVerify) to -= 4;
  if (to < from || from < 0) {
    f.Cierra();
    return false;
  }
  // An append stream starts at the end: place it always.
  bool ok = f.Posicionate64(from);
  if (monitor) monitor->Start(to - from);
  uint32_t c = 0;
  uint8_t buf[4096];
  for (long long left = to - from; ok && left > 0;) {
    const int32_t k = static_cast<int32_t>(std::min<long long>(left, sizeof buf));
    ok = ReadAll(f, buf, k);
    if (!ok) break;
    c = Crc32(c, buf, static_cast<size_t>(k));
    left -= k;
    if (monitor) monitor->Incre(k);
  }
  crc = c;
  if (ok && action == eFileCheckVerify) {
    uint8_t s[4];
    ok = ReadAll(f, s, 4) && platform::LoadLE32(s) == c;
  } else if (ok && action == eFileCheckAdd) {
    uint8_t s[4];
    platform::StoreLE32(s, c);
    ok = f.Posicionate64(to) && f.PonTokenBin(s, 4);
  }
  TStringErr_i ce;
  if (!f.CierraEx(true, &ce)) ok = false;
  return ok;
}

// ---- Launching ----

void Set_Shell_Launcher(TShellLauncher launcher) { g_launcher.store(launcher); }

bool Shell_Execute(const TStringNomFitx& path, const char* params, const char* folder, bool wait, int,
                   TStringErr* err, bool createProcess) {
  const std::string dir = folder ? folder : "";
  std::vector<std::string> argv;
  int errNo = 0;
  if (createProcess) {
    if (TFitxUtils::Verifica_Existencia_Archivo_Disk(path)) {
      argv.push_back(path.c_str());
      for (std::string& a : SplitCommandLine(params)) argv.push_back(std::move(a));
    } else {
      argv = SplitCommandLine(path.c_str());
    }
    if (argv.empty() || !Launch(argv, dir, wait, errNo)) {
      ErrAppend(err, "Fail running ", path.c_str(), " CreateProcess fails with le=", errNo);
      return false;
    }
    return true;
  }
  argv = {"xdg-open", path.c_str()};
  if (path.IsEmpty() || !Launch(argv, dir, wait, errNo)) {
    ErrAppend(err, "Fail running ", path.c_str(), " ShellExecuteEx fails with le=", errNo);
    return false;
  }
  return true;
}

bool StartWebNavigator(const DString& address) {
  DString a;
  if (!address.StartsWith("http")) a << "http://";
  a << address.c_str();
  return Shell_Execute(TStringNomFitx(a), nullptr, nullptr, false, -1, nullptr, false);
}

bool Show_File_Explorer(const TStringNomFitx& path_in, TStringErr& err, bool reportMissing) {
  if (EsPathDispositivo(path_in)) {
    err = "Err, TFitxUtils::Show_File_Explorer cant open MTP";
    return false;
  }
  if (!path_in.Path_Absoluto()) {
    err = "fileExplorer, path is not absolute: path=";
    err << path_in.c_str();
    return false;
  }
  TStringNomFitx path(path_in);
  const bool isFile = TFitxUtils::Verifica_Existencia_Archivo_Disk(path);
  const bool isUrl = path.Es_URL_http();
  bool isFolder = false;
  if (!isFile && !isUrl) {
    isFolder = TFitxUtils::Verifica_Existencia_Carpeta(path, false);
    const bool missing = !isFolder;
    while (!isFolder && !path.IsEmpty()) {
      TStringNomFitx up(path.npath());
      if (up == path) break;
      path = up;
      isFolder = TFitxUtils::Verifica_Existencia_Carpeta(path, false);
    }
    if (missing && reportMissing) err.Set(TStringErr::eFileNotFound, nullptr, "File Not Found");
  }
  // The file manager is opened on the folder: "select this file" has no
  // common form among Linux file managers.
  std::string target = isFile ? std::string(path.npath().c_str()) : std::string(path.c_str());
  if (target.empty()) target = "/";
  int errNo = 0;
  if (!Launch({"xdg-open", target}, std::string(), false, errNo)) {
    err = "Error in ShellExecuteW, ret=";
    err << errNo;
    return false;
  }
  return true;
}

bool can_Show_File_Explorer(const TStringNomFitx& path) {
  if (path.IsEmpty() || !SmellDiskPC(path)) return false;
  return TFitxUtils::Verifica_Existencia_Archivo_Disk(path) || TFitxUtils::Verifica_Existencia_Carpeta(path, false) ||
         TFitxUtils::Verifica_Existencia_Carpeta(path, true);
}

// ---- Machine ----

bool GetCurrent_Directory(TStringNomFitx& out) {
  out = platform::CurrentFolder().c_str();
  return true;
}

DString GetComputerNameD() {
  std::string n = platform::HostName();
  if (n.size() > 100) n.resize(100);
  return DString(n.c_str());
}

void GetExtensionFromFilter(const DString& filter, int index, DString& out) {
  out.Vacia();
  if (index < 0) return;
  const std::string f = filter.c_str();
  const size_t want = static_cast<size_t>(index) * 2 + 1;
  size_t start = 0, n = 0;
  for (;;) {
    size_t bar = f.find('|', start);
    if (n == want) {
      std::string pat = f.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
      pat = pat.substr(0, pat.find(';'));
      std::string clean;
      for (char c : pat)
        if (c != '*' && c != '.') clean += c;
      out = clean.c_str();
      return;
    }
    if (bar == std::string::npos) return;
    start = bar + 1;
    ++n;
  }
}

void Sync() {}
