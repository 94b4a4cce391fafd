#include "foundation/files/drives.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "foundation/files/disks.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/files/iterador_fitx.h"
#include "foundation/runtime/monitor.h"
#include "foundation/text/vectors.h"
#include "platform/process.h"
#include "platform/volumes.h"

namespace {

std::string g_mountsTable = "/proc/mounts";

bool EsLetra(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Deep enough for any real tree; a loop of bind mounts ends here.
constexpr int kMaxDepth = 128;

int64_t Tamanyo(const TStringNomFitx& folder, int depth) {
  if (depth > kMaxDepth) return 0;
  TStringNomFitx pattern(folder);
  pattern.Set_Final_Slash();
  pattern.DString::operator+=("*.*");
  int64_t total = 0;
  TIteradorFitx it(pattern);
  while (it.Siguiente()) {
    struct stat st;
    if (lstat(it.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) total += Tamanyo(it, depth + 1);
    else if (S_ISREG(st.st_mode)) total += st.st_size;
  }
  return total;
}

}  // namespace

void Set_Drives_MountsTable(const char* path) { g_mountsTable = path ? path : "/proc/mounts"; }

DString Obten_Unidad(const TStringNomFitx& p) {
  TMonitorProc monitor;
  DString unit = GetUnit(p, monitor);
  if (!unit.IsEmpty()) return unit;
  const char* s = p.c_str();
  const char* colon = std::strchr(s, ':');
  if (!colon) return DString();
  return DString(std::string(s, static_cast<size_t>(colon - s)).c_str());
}

DString Obten_Unidad_Formateada(const TStringNomFitx& p, bool withFtp) {
  if (withFtp && p.StartsWith("FTP1:")) return DString("FTP1:/");
  if (EsPathDispositivo(p)) {
    DString unit = GetDeviceUnitPath(p);
    if (!unit.IsEmpty() && !TStringNomFitx::EsSeparador(unit.Ultimo_Caracter())) unit << '/';
    return unit;
  }
  DString u = Obten_Unidad(p);
  DString out;
  if (!u.IsEmpty()) out << u[0] << ":/";
  else if (p.strlen() == 1) out << p[0] << ":/";
  return out;
}

void Quita_Unidad_Formateada(TStringNomFitx& p) {
  DString root = Obten_Unidad_Formateada(p, false);
  const int n = root.strlen();
  if (n == 0 || p.strlen() < n) return;
  for (int i = 0; i < n; ++i) {
    const char a = p[i], b = root[i];
    const bool same = a == b || (TStringNomFitx::EsSeparador(a) && TStringNomFitx::EsSeparador(b)) ||
                      (EsLetra(a) && (a | 0x20) == (b | 0x20));
    if (!same) return;
  }
  p = DString(p.c_str() + n);
}

int Len_Unidad_Formateada(const TStringNomFitx& p) { return Obten_Unidad_Formateada(p, false).strlen(); }

char Obten_Unidad_c(const TStringNomFitx& p) { return p.npath()[0]; }

DString Obten_Unidad_Typo(const TStringNomFitx& p) {
  const char* s = p.c_str();
  if (!TStringNomFitx::EsSeparador(s[0])) return DString();
  for (int i = 1; s[i]; ++i)
    if (TStringNomFitx::EsSeparador(s[i])) return DString(std::string(s, static_cast<size_t>(i)).c_str());
  return DString();
}

bool Es_CDROM(const TStringNomFitx& p) {
  if (!p.Path_Absoluto() || !TStringNomFitx::EsSeparador(p[0])) return false;
  platform::MountEntry m;
  if (!platform::MountOf(platform::ReadMounts(g_mountsTable), p.c_str(), m)) return false;
  return m.folder != "/" && platform::IsOpticalVolume(m);
}

bool es_dir_raiz(const TStringNomFitx& p) {
  if (p.strlen() == 1 && TStringNomFitx::EsSeparador(p[0])) return true;
  return p.strlen() < 4 && p[1] == ':';
}

bool Es_Path_Local_Windows(const TStringNomFitx& p) { return EsLetra(p[0]) && p[1] == ':' && p[2] == '\\'; }

bool GetDrives(VectorS<DString>& roots) {
  std::vector<std::string> seen;
  for (const platform::MountEntry& m : platform::ReadMounts(g_mountsTable)) {
    if (!platform::IsStorageVolume(m)) continue;
    std::string f = m.folder;
    if (f.empty() || f.back() != '/') f += '/';
    bool dup = false;
    for (const std::string& s : seen) dup = dup || s == f;
    if (dup) continue;
    seen.push_back(f);
    roots.Anyade(DString(f.c_str()), -1);
  }
  return roots.Numero() > 0;
}

void Set_Path_Volume(TStringNomFitx& p, const DString& volume) {
  if (volume.IsEmpty()) return;
  DString out(volume);
  out << ":";
  if (p.IsEmpty()) out << "/";
  else if (TStringNomFitx::EsSeparador(p[0])) out << p.c_str();
  else out << "/" << p.c_str();
  p = out;
}

void Quita_Solo_Lectura(const TStringNomFitx& p) {
  struct stat st;
  if (stat(p.c_str(), &st) != 0) return;
  if (!(st.st_mode & S_IWUSR)) chmod(p.c_str(), (st.st_mode & 07777) | S_IWUSR);
}

int64_t Tamanyo_Directorio(const TStringNomFitx& folder) { return Tamanyo(folder, 0); }

bool Verifica_Existencia_Carpeta(const TStringNomFitx& p, bool folderPart) {
  return TFitxUtils::Verifica_Existencia_Carpeta(folderPart ? TStringNomFitx(p.npath()) : p, false);
}

bool IsInTemporalFolder(const TStringNomFitx&) { return false; }

TCurrentDir::TCurrentDir() : DString(platform::CurrentFolder().c_str()) {}
