#include "foundation/system/windowsutils.h"

#include <mutex>
#include <string>

#include "foundation/bitmaps/dibymask.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/text/dstring.h"
#include "platform/gdi/icon.h"
#include "platform/sysinfo.h"

namespace {

struct TLectura {
  TVersionSistema version;
  TInfoSistema info;
  platform::OsRelease os;
  int bits = 0;  // the kernel's word size, 0 unknown
};

std::mutex g_versionMutex;
std::string g_raiz = "/";
TVersionSistema g_version;
TInfoSistema g_info;
bool g_lleno = false;

std::string Raiz() {
  std::lock_guard<std::mutex> lock(g_versionMutex);
  return g_raiz;
}

uint16_t Arquitectura(const std::string& machine) {
  if (machine == "x86_64" || machine == "amd64") return TInfoSistema::kAMD64;
  if (machine == "x86" || (machine.size() == 4 && machine[0] == 'i' && machine.compare(2, 2, "86") == 0))
    return TInfoSistema::kX86;
  if (machine == "ia64") return TInfoSistema::kItanium;
  if (machine == "aarch64" || machine == "arm64") return TInfoSistema::kARM64;
  if (machine.compare(0, 3, "arm") == 0) return TInfoSistema::kARM;
  return TInfoSistema::kDesconocida;
}

// The platform is known without reading anything: its id and product type
// are set first, so a failed read never makes the system look like Windows 9x.
bool Lee(const std::string& root, TLectura& out) {
  out.version = TVersionSistema{};
  out.info = TInfoSistema{};
  out.version.plataforma = TVersionSistema::kPlataformaNT;
  out.version.tipoProducto = TVersionSistema::kEstacionTrabajo;
  platform::KernelVersion kernel;
  const bool kernelOk = platform::ReadKernelVersion(root, kernel);
  out.info.arquitectura = Arquitectura(kernel.machine);
  out.bits = platform::MachineWordBits(kernel.machine);
  if (!kernelOk) return false;
  out.version.mayor = static_cast<uint32_t>(kernel.major);
  out.version.menor = static_cast<uint32_t>(kernel.minor);
  out.version.build = static_cast<uint32_t>(kernel.patch);
  return platform::ReadOsRelease(root, out.os);
}

bool Lee(TLectura& out) { return Lee(Raiz(), out); }

void AnyadeEdicion(const TLectura& r, DString& text) {
  text += r.os.version.c_str();
  if (r.bits == 64) text += " 64-bit";
  else if (r.bits == 32) text += " 32-bit";
}

void AnyadeBuild(const TLectura& r, DString& text) {
  DString build;
  build.Dsprintf(" (build %u)", r.version.build);
  text += build;
}

}  // namespace

void WindowsUtils::SetRaizSistema(const char* root) {
  std::lock_guard<std::mutex> lock(g_versionMutex);
  g_raiz = root && *root ? root : "/";
  g_version = TVersionSistema{};
  g_info = TInfoSistema{};
  g_lleno = false;
}

bool WindowsUtils::GetOSInfo(TVersionSistema& version, TInfoSistema& info) {
  TLectura r;
  const bool ok = Lee(r);
  version = r.version;
  info = r.info;
  return ok;
}

bool WindowsUtils::GetOSType(DString& text) {
  TLectura r;
  if (!Lee(r)) return false;
  text += r.os.name.c_str();
  return true;
}

bool WindowsUtils::GetOSEdition(DString& text) {
  TLectura r;
  if (!Lee(r)) return false;
  AnyadeEdicion(r, text);
  return true;
}

bool WindowsUtils::GetOSBldVersion(DString& text) {
  TLectura r;
  if (!Lee(r)) return false;
  AnyadeBuild(r, text);
  return true;
}

bool WindowsUtils::GetOSDisplayString(DString& text) {
  // One reading for the three parts, so they describe the same system.
  TLectura r;
  if (!Lee(r)) return false;
  text += r.os.name.c_str();
  text += " ";
  AnyadeEdicion(r, text);
  text += " ";
  AnyadeBuild(r, text);
  return true;
}

bool WindowsUtils::GetOSVersion(DString& text) {
  TLectura r;
  if (!Lee(r)) return false;
  text = r.os.version_id.c_str();
  return true;
}

bool WindowsUtils::Es_64bits() {
  if (sizeof(void*) != 4) return false;
  TLectura r;
  Lee(r);
  return r.bits == 64;
}

void Obten_Datos_Windows_Version() {
  std::lock_guard<std::mutex> lock(g_versionMutex);
  if (g_lleno) return;
  TLectura r;
  g_lleno = Lee(g_raiz, r);
  g_version = r.version;
  g_info = r.info;
}

bool Es_Win9xMe() {
  Obten_Datos_Windows_Version();
  std::lock_guard<std::mutex> lock(g_versionMutex);
  return g_version.plataforma != TVersionSistema::kPlataformaNT;
}

bool Es_WinXP() {
  Obten_Datos_Windows_Version();
  return false;
}

bool GetBMPIconoFile(const TStringNomFitx& file, const TStringNomFitx& bmp) {
  HICON icon = platform::gdi::ExtractAssociatedIcon(file.c_str(), 16);
  if (!icon) return false;
  TDibIGyMask image;
  const bool read = image.LeeHICON(icon);
  platform::gdi::DestroyIcon(icon);
  if (!read) return false;
  return image.SaveFile_BMP(bmp, nullptr);
}
