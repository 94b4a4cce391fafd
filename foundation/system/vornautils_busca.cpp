// File search and the device data-tree log of TVornaUtils, with the folder
// listing and volume helpers the copy family shares.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/files/disks.h"
#include "foundation/files/drives.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/files/iterador_fitx.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/monitor.h"
#include "foundation/runtime/temps.h"
#include "foundation/system/vornautils.h"
#include "foundation/system/vornautils_internal.h"
#include "foundation/text/markup/textdict.h"
#include "foundation/text/stringerr.h"
#include "foundation/text/vectors.h"
#include "platform/volumes.h"

namespace vornautils {

std::vector<TEntradaCarpeta> ListaCarpeta(const TStringNomFitx& folder, const char* mask) {
  std::vector<TEntradaCarpeta> out;
  // No folder is not the root.
  if (folder.IsEmpty()) return out;
  TStringNomFitx pattern(folder);
  pattern.Set_Final_Slash();
  pattern.DString::operator+=(mask && *mask ? mask : "*.*");
  TIteradorFitx it(pattern);
  while (it.Siguiente()) {
    TEntradaCarpeta e;
    e.path = it.c_str();
    e.carpeta = it.is_folder;
    if (!e.carpeta) {
      // The iterator keeps 32 bits of the size.
      struct stat st;
      e.size = ::stat(it.c_str(), &st) == 0 ? int64_t(st.st_size) : int64_t(uint32_t(it.size));
    }
    out.push_back(e);
  }
  std::sort(out.begin(), out.end(), [](const TEntradaCarpeta& a, const TEntradaCarpeta& b) {
    return std::strcmp(a.path.c_str(), b.path.c_str()) < 0;
  });
  return out;
}

DString VolumenDe(const TStringNomFitx& path) {
  if (!TStringNomFitx::EsSeparador(path[0])) return Obten_Unidad(path);
  // The longest mount point above the path as the disk has it (links
  // resolved); a path not made yet lies on the volume of its nearest folder.
  std::string real = path.c_str();
  for (std::string p = real; !p.empty();) {
    char buf[PATH_MAX];
    if (::realpath(p.c_str(), buf)) {
      real = std::string(buf) + real.substr(p.size());
      break;
    }
    const size_t sep = p.find_last_of("/\\");
    if (sep == std::string::npos || sep == 0) break;
    p.resize(sep);
  }
  platform::MountEntry m;
  if (!platform::MountOf(platform::ReadMounts(), real, m)) return DString("/");
  return DString(m.folder.c_str());
}

DString TextoMenu(int n, const char* fallback) {
  const TIdiomaMenu& menu = IdiomaDefGPS.secMenu;
  if (menu.Existe(n) && !menu[n].IsEmpty()) return menu[n];
  return DString(fallback);
}

DString Formatea(const DString& format, const char* arg1, const char* arg2) {
  DString out;
  const char* args[] = {arg1, arg2};
  const char* rest = format.c_str();
  for (const char* arg : args) {
    const char* at = arg ? std::strstr(rest, "%s") : nullptr;
    if (!at) break;
    out << std::string(rest, size_t(at - rest)).c_str() << arg;
    rest = at + 2;
  }
  out << rest;
  return out;
}

}  // namespace vornautils

using namespace vornautils;

namespace {

bool (*g_isTervSylaProduct)(DString) = nullptr;

bool ListaFilesCarpeta(const TStringNomFitx& folder, VectorS<TStringNomFitx>& list, bool recursive,
                       bool withFolders, const char* mask, int depth) {
  if (depth > kMaxProfundidad) return true;
  for (const TEntradaCarpeta& e : ListaCarpeta(folder, mask)) {
    if (!e.carpeta) list.Anyade(e.path, -1);
    else if (recursive) ListaFilesCarpeta(e.path, list, true, withFolders, nullptr, depth + 1);
    else if (withFolders) list.Anyade(e.path, -1);
  }
  return true;
}

int BuscaRec(const TStringNomFitx& folder, const TStringNomFitx& name, VectorS<TStringNomFitx>& list, int maxDepth,
             bool skipTop) {
  int count = 0;
  bool found = skipTop;
  DString wanted(name);
  wanted.A_Mayusculas();
  for (const TEntradaCarpeta& e : ListaCarpeta(folder, nullptr)) {
    if (e.carpeta) {
      if (e.path.Obten_Num_Carpetas() < maxDepth) count += BuscaRec(e.path, name, list, maxDepth, false);
      continue;
    }
    if (found) continue;
    DString own(e.path.nom_fitx_ext());
    own.A_Mayusculas();
    if (own.Strcmp(wanted) != 0) continue;
    TStringNomFitx hit(e.path.Obten_Carpeta());
    hit.Set_Final_Slash();
    hit.DString::operator+=(name.c_str());
    list.Anyade(hit, -1);
    found = true;
    ++count;
  }
  return count;
}

int BuscaExtRec(const TStringNomFitx& folder, const char* ext, VectorS<TStringNomFitx>& list, int depth) {
  if (depth > kMaxProfundidad) return 0;
  const std::vector<TEntradaCarpeta> entries = ListaCarpeta(folder, nullptr);
  int count = 0;
  for (const TEntradaCarpeta& e : entries) {
    if (e.carpeta || !e.path.es_extension(ext)) continue;
    TStringNomFitx pattern(folder);
    pattern.Set_Final_Slash();
    pattern << "*.";
    pattern.DString::operator+=(ext);
    list.Anyade(pattern, -1);
    ++count;
    break;
  }
  for (const TEntradaCarpeta& e : entries)
    if (e.carpeta) count += BuscaExtRec(e.path, ext, list, depth + 1);
  return count;
}

// The last component of a folder path.
DString UltimaCarpeta(const TStringNomFitx& folder) {
  TStringNomFitx f(folder);
  f.Quita_Final_Slash();
  return DString(f.nom_fitx_ext());
}

DString ConPuntos(long long n) {
  DString t;
  t << n;
  t.InsertGroupSeparators('.', 3);
  return t;
}

// One line of the log, as it was formatted.
bool EscribeLinea(TFicheroQOR& f, const DString& line) { return f.GuardaBytes(line.c_str(), line.strlen()); }

}  // namespace

void Set_IsTervSylaProduct_Hook(bool (*hook)(DString product)) { g_isTervSylaProduct = hook; }
bool (*Get_IsTervSylaProduct_Hook())(DString product) { return g_isTervSylaProduct; }

bool TVornaUtils::Files_Carpeta(const TStringNomFitx& folder, VectorS<TStringNomFitx>& list, bool recursive,
                                bool withFolders, DString mask) {
  if (folder.IsEmpty()) return false;
  return ListaFilesCarpeta(folder, list, recursive, withFolders, mask.c_str(), 0);
}

int TVornaUtils::Find_Files_Rec(const TStringNomFitx& folder, const TStringNomFitx& name,
                                VectorS<TStringNomFitx>& list, int maxDepth, bool skipTop) {
  if (folder.IsEmpty()) return 0;
  return BuscaRec(folder, name, list, maxDepth, skipTop);
}

int TVornaUtils::Find_Files(const TStringNomFitx& dataRoot, const TStringNomFitx& programRoot,
                            const TStringNomFitx& name, VectorS<TStringNomFitx>& files,
                            VectorS<TStringNomFitx>& folders, TMonitorProc&) {
  if (dataRoot.IsEmpty()) return 0;
  int count = 0;
  for (const TEntradaCarpeta& e : ListaCarpeta(dataRoot, nullptr)) {
    TStringNomFitx candidate(e.path);
    candidate << name.c_str();
    if (!TFitxUtils::Verifica_Existencia_Archivo(candidate)) continue;
    const DString install = UltimaCarpeta(e.path);
    TStringNomFitx program(programRoot);
    program << install.c_str();
    program.Set_Final_Slash();
    if (!TFitxUtils::Verifica_Existencia_Carpeta(program, false) && programRoot.strstr(" (x86)") >= 0) {
      // The other program-files folder of a 64-bit system.
      program = programRoot.SubString(0, std::max(0, programRoot.strlen() - 6));
      program << install.c_str();
    }
    if (!TFitxUtils::Verifica_Existencia_Carpeta(program, false)) continue;
    files.Anyade(candidate, -1);
    folders.Anyade(program, -1);
    ++count;
  }
  return count;
}

int TVornaUtils::Find_Files_Extended(const TStringNomFitx& dataRoot, const TStringNomFitx& searchRoot,
                                     const TStringNomFitx& name, VectorS<TStringNomFitx>& files,
                                     VectorS<TStringNomFitx>& folders, TMonitorProc&) {
  VectorS<TStringNomFitx> languages(10, 10), candidates(10, 10);
  Find_Files_Rec(searchRoot, TStringNomFitx("idioma.def"), languages, 3, true);
  TStringNomFitx data(dataRoot);
  data.Set_Final_Slash();
  Find_Files_Rec(data, name, candidates, 3, false);
  int count = 0;
  for (int i = 0; i < languages.Numero(); ++i) {
    TStringNomFitx programFolder(languages[i].Obten_Carpeta());
    TStringNomFitx target(programFolder);
    target.Set_Final_Slash();
    target.DString::operator+=(name.c_str());
    if (TFitxUtils::Verifica_Existencia_Archivo(target)) {
      files.Anyade(target, -1);
      folders.Anyade(programFolder, -1);
      ++count;
      continue;
    }
    const TStringNomFitx install(UltimaCarpeta(programFolder));
    TStringNomFitx folderOut(programFolder);
    for (int k = 0; k < candidates.Numero(); ++k) {
      if (TStringNomFitx(UltimaCarpeta(candidates[k].Obten_Carpeta())) == install) {
        target = candidates[k];
        folderOut = candidates[k].Obten_Carpeta();
        break;
      }
    }
    if (!TFitxUtils::Verifica_Existencia_Carpeta(folderOut, false)) continue;
    files.Anyade(target, -1);
    folders.Anyade(folderOut, -1);
    ++count;
  }
  return count;
}

int TVornaUtils::Find_ExtFiles_Rec(const TStringNomFitx& folder, const TStringNomFitx& pattern,
                                   VectorS<TStringNomFitx>& list) {
  if (folder.IsEmpty()) return 0;
  return BuscaExtRec(folder, pattern.extension(), list, 0);
}

bool TVornaUtils::Delete_Files_WildCards(const TStringNomFitx& pattern) {
  const DString ext(pattern.extension());
  if (ext.IsEmpty()) return false;
  const DString namePart(pattern.nom_fitx_ext());
  const int star = namePart.strstr("*");
  const DString prefix = star < 0 ? namePart : namePart.SubString(0, star);
  const bool all = namePart.Strcmp("*.*") == 0;
  const bool anyExt = ext.Strcmp("*") == 0;
  bool ok = true;
  for (const TEntradaCarpeta& e : ListaCarpeta(TStringNomFitx(pattern.npath()), nullptr)) {
    if (!all) {
      if (!anyExt && !e.path.es_extension(ext.c_str())) continue;
      if (!e.path.FileStartsWith(prefix.c_str())) continue;
    }
    // A folder is no file to delete.
    if (e.carpeta || !TFitxUtils::Delete_File(e.path, nullptr)) ok = false;
  }
  return ok;
}

bool TVornaUtils::Create_Device_DataTree_Log(TStringNomFitx& folderList, const TStringNomFitx& logFolder,
                                             TStringNomFitx& logName, TMonitorProc* monitor, DString& error,
                                             bool noFreeSpace, DString label1, DString label2, DString label3,
                                             DString label4, DString label5, DString label6, DString label7) {
  bool counting = false;
  if (monitor && monitor->VersionFuncCancel()) {
    monitor->position = 0;
    monitor->cancelArg = nullptr;
    counting = true;
  }
  TPushMonitorText pushed(monitor, nullptr);
  if (monitor) monitor->text.Vacia();

  TStringNomFitx logFile(logFolder);
  logFile << logName.nom_fitx_ext();
  TFicheroQOR f;
  TStringErr_i openErr;
  if (!f.Abre(logFile, FQ_WRITE | FQ_TEXT, &openErr)) return false;

  VectorS<DString> parts(10, 10);
  folderList.Separa_En_Palabras_SinEspacios(";,", parts, -1, 0);
  std::vector<TStringNomFitx> pending;
  for (int i = 0; i < parts.Numero(); ++i) {
    if (parts[i].IsEmpty()) continue;
    bool dup = false;
    for (const TStringNomFitx& p : pending) dup = dup || p.Strcmp(parts[i]) == 0;
    if (!dup) pending.push_back(TStringNomFitx(parts[i]));
  }

  const DString saving("Saving file: %s");
  auto stopped = [&]() {
    if (!monitor || !monitor->HayStop()) return false;
    error = "Operation canceled";
    return true;
  };
  long long totalFiles = 0;
  std::vector<DString> units;
  for (const TStringNomFitx& folder : pending) {
    totalFiles += std::max(0, TIteradorFitx::Num_Files_Carpeta(folder));
    const DString unit = VolumenDe(folder);
    if (std::find_if(units.begin(), units.end(), [&](const DString& u) { return u.Strcmp(unit) == 0; }) ==
        units.end())
      units.push_back(unit);
    if (monitor) {
      monitor->position = totalFiles;
      monitor->total = totalFiles + 100;
      monitor->text = Formatea(saving, folder.c_str());
      if (stopped()) {
        f.Cierra();
        return false;
      }
    }
  }
  if (monitor) monitor->total = totalFiles;

  const DString crlf("\r\n");
  DString line;
  long long filesListed = 0, foldersFound = 0, bytesAll = 0;
  std::vector<int> depths(pending.size(), 0);
  for (size_t i = 0; i < pending.size(); ++i) {
    const TStringNomFitx folder = pending[i];
    line.Dsprintf("%s %s\r\n\r\n", label1.c_str(), folder.c_str());
    EscribeLinea(f, line);
    long long files = 0, bytes = 0;
    for (const TEntradaCarpeta& e : ListaCarpeta(folder, nullptr)) {
      const DString attrs = TFitxUtils::GetFileAttributesString(e.path);
      if (e.carpeta) {
        line.Dsprintf("                         %s                            (%-10s)     %-s%s", "<DIR>",
                      attrs.c_str(), e.path.nom_fitx_ext(), crlf.c_str());
        ++foldersFound;
        if (depths[i] < kMaxProfundidad) {
          pending.push_back(e.path);
          depths.push_back(depths[i] + 1);
        }
      } else {
        TTempsUTC t;
        DString date;
        if (TFitxUtils::Obten_Fecha(e.path, t)) t.A_str_dd_mm_aaaa_hora(date);
        line.Dsprintf("%-22s %18s                 (%-10s)     %-s%s", date.c_str(), ConPuntos(e.size).c_str(),
                      attrs.c_str(), e.path.nom_fitx_ext(), crlf.c_str());
        ++files;
        bytes += e.size;
      }
      EscribeLinea(f, line);
    }
    line.Dsprintf("              %s %-s     %s %-s%s%s", ConPuntos(files).c_str(), label2.c_str(),
                  ConPuntos(bytes).c_str(), label3.c_str(), crlf.c_str(), crlf.c_str());
    EscribeLinea(f, line);
    filesListed += files;
    bytesAll += bytes;
    if (monitor) {
      monitor->position = filesListed;
      monitor->text = Formatea(saving, folder.c_str());
      if (stopped()) {
        f.Cierra();
        return false;
      }
    }
  }

  line.Dsprintf("%s     %s%s", crlf.c_str(), label4.c_str(), crlf.c_str());
  EscribeLinea(f, line);
  line.Dsprintf("              %s %s        %s %s%s", ConPuntos(filesListed).c_str(), label2.c_str(),
                ConPuntos(bytesAll).c_str(), label3.c_str(), crlf.c_str());
  EscribeLinea(f, line);
  line.Dsprintf("              %s %s%s", ConPuntos(foldersFound).c_str(), label7.c_str(), crlf.c_str());
  EscribeLinea(f, line);
  if (!noFreeSpace) {
    for (const DString& unit : units) {
      long long kb = 0;
      Disk_Free(TStringNomFitx(unit), kb);
      line.Dsprintf("              %s%s%s   %s %s%s", label5.c_str(), "=", unit.c_str(), ConPuntos(kb).c_str(),
                    label6.c_str(), crlf.c_str());
      EscribeLinea(f, line);
    }
  }
  if (!f.Cierra()) return false;
  if (TFitxUtils::FileSize(logFile) <= 0) return false;
  if (counting) monitor->cancelFn = nullptr;
  return true;
}

bool TVornaUtils::Read_Device_Id_From_RegInfo_ini(const TStringNomFitx& file, DString& deviceId, DString& version,
                                                  DString& os, DString& product, DString& unitType,
                                                  DString& unitLetter, DString& cardId) {
  // An identity file holds a few short lines; a device that hands more is
  // not read into memory.
  constexpr int64_t kMaxBytes = 1 << 20;
  struct stat st;
  if (TStringNomFitx::EsSeparador(file[0]) && ::stat(file.c_str(), &st) == 0 && st.st_size > kMaxBytes) return false;
  TDiccionarioQOR dict;
  TStringErr_i err;
  if (!dict.LeeFitx(file, err)) return false;
  deviceId = dict["devid"];
  version = dict["version"];
  os = dict["os"];
  product = dict["product"];
  unitType = dict["unittype"];
  cardId = dict["cid"];
  unitLetter = unitType.IsEmpty() ? DString() : VolumenDe(file);

  const bool desktop = g_isTervSylaProduct && g_isTervSylaProduct(product);
  const bool excepcion = desktop || (Dstrcmpi(os.c_str(), "Windows") == 0 &&
                                     (product.Strcmp("Keltra") == 0 || product.Strcmp("Windows") == 0));
  const bool ok = !product.IsEmpty() && (excepcion || !unitType.IsEmpty());
  if (GetLogLevel() > 6) {
    DString t("Read_Device_Id_From_RegInfo_ini");
    if (!ok) t << " . Error reading RegInfo_ini";
    t << " . File=" << file.c_str() << " . device_id=" << deviceId << " . Existe="
      << (TFitxUtils::Verifica_Existencia_Archivo(file) ? 1 : 0) << " . Version=" << version
      << " . Product=" << product << " . os=" << os << " . unittype=" << unitType << " . unitletter=" << unitLetter
      << " . sd_cid=" << cardId << " . Excepcion=" << (excepcion ? 1 : 0);
    VLogG("Read_Device_Id_From_RegInfo_ini", eLogDebug, eLogFile, 0, "%s", t.c_str());
  }
  return ok;
}

bool TVornaUtils::GetPathVolume(const char* path, TStringNomFitx& volume, TStringErr& err) {
  volume = "";
  err.Vacia();
  const TStringNomFitx p(path ? path : "");
  if (EsPathDispositivo(p)) {
    volume = p;
  } else if (TStringNomFitx::EsSeparador(p[0])) {
    volume = VolumenDe(p);
  } else {
    const DString unit = Obten_Unidad(p);
    if (!unit.IsEmpty()) Set_Path_Volume(volume, DString(unit.SubString(0, 1)));
  }
  if (volume.IsEmpty()) {
    err.Dsprintf("Bad format for unit drive = %s", p.c_str());
    return false;
  }
  volume.Set_Final_Slash();
  return true;
}
