// The program's folders, temporary names and path short forms.

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>

#include "foundation/files/files_internal.h"
#include "foundation/files/nom_fitx.h"
#include "platform/folders.h"

using files_detail::ErrSet;
using files_detail::Informa;
using files_detail::StartsNoCase;

namespace {

struct Folders {
  std::string exe, appDataBase, appData, lib, docs, sd, keltraSd, temp, caches, mainApp;
  int appDataMode = 0;  // 0 not decided, 1 program folder, 2 data folder
  bool tempTried = false;
};

std::recursive_mutex g_mutex;
Folders g_f;

using Guard = std::lock_guard<std::recursive_mutex>;

bool IsDir(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes the folder and its parents, private to the user.
bool MakePrivateFolder(const std::string& folder) {
  if (folder.empty()) return false;
  std::string cur;
  size_t i = 0;
  while (i <= folder.size()) {
    size_t s = folder.find('/', i);
    if (s == std::string::npos) s = folder.size();
    cur = folder.substr(0, s);
    if (!cur.empty() && !IsDir(cur) && ::mkdir(cur.c_str(), 0700) != 0 && errno != EEXIST) return false;
    i = s + 1;
  }
  return IsDir(folder);
}

// One final separator removed from texts of 5 characters or more.
std::string CutFinalSep(const char* t) {
  std::string s = t ? t : "";
  if (s.size() >= 5 && (s.back() == '/' || s.back() == '\\')) s.pop_back();
  return s;
}

std::string Home() {
  const char* h = std::getenv("HOME");
  return h && *h ? h : "/tmp";
}

// An XDG user folder ("DOCUMENTS", "DESKTOP") from user-dirs.dirs, else
// the usual name below the home folder.
std::string XdgUserDir(const char* key, const char* fallback) {
  const char* cfg = std::getenv("XDG_CONFIG_HOME");
  std::string file = (cfg && cfg[0] == '/' ? std::string(cfg) : Home() + "/.config") + "/user-dirs.dirs";
  std::ifstream in(file);
  std::string line, want = std::string("XDG_") + key + "_DIR=";
  while (std::getline(in, line)) {
    if (line.compare(0, want.size(), want) != 0) continue;
    std::string v = line.substr(want.size());
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (v.compare(0, 5, "$HOME") == 0) v = Home() + v.substr(5);
    if (!v.empty() && v[0] == '/') return v;
  }
  return Home() + "/" + fallback;
}

std::string PathBaseName(const std::string& p) {
  size_t s = p.find_last_of('/');
  return s == std::string::npos ? p : p.substr(s + 1);
}

}  // namespace

// ---- Setters ----

void TStringNomFitx::Set_this_Path_Exe(const char* exe_file) {
  TStringNomFitx p(exe_file);
  p.Arregla_dir_carac();
  p.Simplifica_Path_DirsDoblePuntos();
  Guard g(g_mutex);
  g_f.exe = p.npath().c_str();
}

void TStringNomFitx::Set_this_Path_de_AppData(const char* folder, bool make_temp) {
  std::string f = folder ? folder : "";
  {
    Guard g(g_mutex);
    g_f.appDataBase = g_f.appData = f;
  }
  if (make_temp && !f.empty()) MakePrivateFolder(f + "/temp");
}

void TStringNomFitx::Set_this_Path_AppLib(const char* folder) {
  Guard g(g_mutex);
  g_f.lib = folder ? folder : "";
}

void TStringNomFitx::Set_this_Path_MyDocuments(const char* folder) {
  Guard g(g_mutex);
  g_f.docs = CutFinalSep(folder);
}

void TStringNomFitx::Set_this_Path_SD(const char* folder) {
  Guard g(g_mutex);
  g_f.sd = CutFinalSep(folder);
}

void TStringNomFitx::Set_this_Path_Keltra_Files_SD(const char* folder) {
  Guard g(g_mutex);
  g_f.keltraSd = CutFinalSep(folder);
}

void TStringNomFitx::Set_this_Path_Temp(const char* folder) {
  Guard g(g_mutex);
  g_f.temp = folder ? folder : "";
}

void TStringNomFitx::Set_this_Path_Caches(const char* folder) {
  Guard g(g_mutex);
  g_f.caches = folder ? folder : "";
}

void TStringNomFitx::Set_this_Path_Main_App(const char* folder) {
  Guard g(g_mutex);
  g_f.mainApp = folder ? folder : "";
}

// ---- Readers ----

namespace {
DString D(const std::string& s) { return DString(s.c_str()); }
}  // namespace

DString TStringNomFitx::Ret_Path_Exe() {
  Guard g(g_mutex);
  // The program's folder is always known, set or not.
  if (g_f.exe.empty()) {
    DString f;
    if (GetDirExe_Win32(f)) g_f.exe = f.c_str();
  }
  return D(g_f.exe);
}
DString TStringNomFitx::RetPathExe() { return Ret_Path_Exe(); }
DString TStringNomFitx::Ret_Path_AppData() {
  Guard g(g_mutex);
  return D(g_f.appDataBase);
}
DString TStringNomFitx::Ret_Path_AppMain() {
  Guard g(g_mutex);
  return D(g_f.mainApp);
}
DString TStringNomFitx::Ret_Path_MyDocs() {
  Guard g(g_mutex);
  return D(g_f.docs);
}
DString TStringNomFitx::Ret_Path_Caches() {
  Guard g(g_mutex);
  return D(g_f.caches);
}
DString TStringNomFitx::Ret_Path_Temp() {
  {
    Guard g(g_mutex);
    if (!g_f.temp.empty()) return D(g_f.temp);
  }
  TStringNomFitx p("x");
  p.Set_Path_Temp();
  return p.npath();
}

// ---- Placing ----

bool GetDirExe_Win32(DString& folder) {
  TStringNomFitx p(platform::ProgramFolder().c_str());
  p.Simplifica_Path_DirsDoblePuntos();
  std::string s = p.c_str();
  if (s.size() > 2 && s.back() == '.' && s[s.size() - 2] == '/') s.resize(s.size() - 2);
  folder = s.c_str();
  return true;
}

bool TStringNomFitx::Set_Path_Exe() {
  std::string exe;
  {
    Guard g(g_mutex);
    if (g_f.exe.empty()) {
      DString f;
      if (!GetDirExe_Win32(f) || f.IsEmpty()) return false;
      g_f.exe = f.c_str();
    }
    exe = g_f.exe;
  }
  Set_Path(exe.c_str());
  return true;
}

bool TStringNomFitx::Set_Path_ExeF() {
  DString f;
  if (!GetDirExe_Win32(f)) return false;
  Set_Path(f.c_str());
  return true;
}

TStringNomFitx& TStringNomFitx::Set_Path_ExeD(const char* sub) {
  if (Set_Path_Exe() && sub && *sub) cd(sub, true);
  return *this;
}

void TStringNomFitx::Config_Path_AppData_win32() {
  Guard g(g_mutex);
  // Here the data folder is always the user's XDG data folder, as if
  // "folders.ini" lay beside the program.
  if (g_f.appDataMode == 0) g_f.appDataMode = 2;
  if (g_f.appDataMode != 2) return;
  if (g_f.appDataBase.empty()) {
    std::string folder = platform::DataFolder();
    if (!MakePrivateFolder(folder)) {
      std::string t = "TStringNomFitx::Set_Path_AppData() Error, no AppData folder: " + folder;
      Informa(54001, t.c_str(), 2);
      g_f.appDataMode = 1;
      return;
    }
    g_f.appDataBase = folder;
  }
  g_f.appData = g_f.appDataBase;
}

bool TStringNomFitx::Set_Path_AppData() {
  std::string folder;
  {
    Guard g(g_mutex);
    if (g_f.appData.empty()) Config_Path_AppData_win32();
    folder = g_f.appData;
  }
  if (folder.empty()) return Set_Path_Exe();
  Set_Path(folder.c_str());
  return true;
}

bool TStringNomFitx::Set_Path_AppLog() { return Set_Path_AppData(); }

bool TStringNomFitx::Set_Path_AppLib() {
  std::string lib;
  {
    Guard g(g_mutex);
    lib = g_f.lib;
  }
  if (lib.empty()) return Set_Path_AppData();
  Set_Path(lib.c_str());
  return true;
}

void TStringNomFitx::Set_Path_Docs() {
  DString folder, name;
  {
    Guard g(g_mutex);
    if (g_f.docs.empty() && GetMyDocsPath(folder, name)) g_f.docs = CutFinalSep(folder.c_str());
    folder = g_f.docs.c_str();
  }
  Set_Path(folder.c_str());
}

void TStringNomFitx::Set_Path_Temp() {
  std::string folder;
  {
    Guard g(g_mutex);
    folder = g_f.temp;
    if (folder.empty()) {
      TStringNomFitx t("temp");
      t.Set_Path_AppData();
      folder = t.c_str();
      if (!IsDir(folder) && !g_f.tempTried) {
        g_f.tempTried = true;
        MakePrivateFolder(folder);
      }
    }
  }
  Set_Path(folder.c_str());
}

// ---- Standard folders ----

bool TStringNomFitx::GetStandardFolderPath(int csidl, DString& path, DString& display) {
  display.Vacia();
  std::string p;
  switch (csidl) {
    case 5:  // the user's documents
      p = XdgUserDir("DOCUMENTS", "Documents");
      display = PathBaseName(p).c_str();
      p += "/Vornalis";
      break;
    case 16:  // the desktop
      p = XdgUserDir("DESKTOP", "Desktop");
      display = PathBaseName(p).c_str();
      break;
    case 26:
    case 28:
    case 35:  // application data: the program's data folder
      p = platform::DataFolder();
      display = PathBaseName(p).c_str();
      break;
    default:
      return false;
  }
  path = p.c_str();
  return true;
}

bool TStringNomFitx::GetMyDocsPath(DString& path, DString& name) {
  {
    Guard g(g_mutex);
    if (!g_f.docs.empty()) {
      path = g_f.docs.c_str();
      name = "Docs";
      return true;
    }
  }
  return GetStandardFolderPath(5, path, name);
}

bool TStringNomFitx::GetDesktopFolderPath(DString& path, DString& display) {
  return GetStandardFolderPath(16, path, display);
}

bool TStringNomFitx::GetSystemDownloadsPath(DString&) { return false; }

bool TStringNomFitx::GetPathSD(DString& path, DString& name) {
  Guard g(g_mutex);
  path = g_f.sd.c_str();
  name = "SDCard";
  return !g_f.sd.empty();
}

bool TStringNomFitx::GetPathKeltraFilesSD(DString& path) {
  Guard g(g_mutex);
  path = g_f.keltraSd.c_str();
  return !g_f.keltraSd.empty();
}

bool TStringNomFitx::GetPathTemp(DString& path, DString& name) {
  Guard g(g_mutex);
  path = g_f.temp.c_str();
  name = g_f.temp.c_str();
  return true;
}

bool TStringNomFitx::GetAppDataPath(DString& path, DString& name) {
  Guard g(g_mutex);
  path = g_f.appData.c_str();
  name = g_f.appData.c_str();
  return true;
}

// ---- Temporary names ----

bool TStringNomFitx::SetTempFile(TStringErr* err) {
  std::string tmpl = std::string(Ret_Path_Temp().c_str()) + "/ctfXXXXXX";
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) {
    ErrSet(err, "Error in TStringNomFitx::SetTempFile");
    return false;
  }
  ::close(fd);
  *this = tmpl.c_str();
  return true;
}

bool TStringNomFitx::SetTempPath() {
  std::string tmpl = std::string(Ret_Path_Temp().c_str()) + "/ctfXXXXXX";
  if (!::mkdtemp(tmpl.data())) return false;
  *this = (tmpl + "/").c_str();
  return true;
}

// ---- Short forms and macros ----

bool TStringNomFitx::ReducePath(const DString& folder, const char* name) {
  if (!name || !*name || folder.IsEmpty()) return false;
  std::string f = folder.c_str();
  if (!StartsNoCase(c_str(), f)) return false;
  std::string rest = c_str() + f.size();
  *this = (std::string(name) + rest).c_str();
  return true;
}

bool TStringNomFitx::ReducePathMyDocs() {
  DString folder, name;
  return GetMyDocsPath(folder, name) && ReducePath(folder, name.c_str());
}

bool TStringNomFitx::ReducePathMyDocs_Ext() {
  DString folder, name;
  return GetPathSD(folder, name) && ReducePath(folder, name.c_str());
}

bool TStringNomFitx::ExpandePathMyDocs() {
  DString folder, name;
  return GetMyDocsPath(folder, name) && !name.IsEmpty() && ReducePath(name, folder.c_str());
}

bool TStringNomFitx::ExpandePathMyDocs_Ext() {
  DString folder, name;
  return GetPathSD(folder, name) && ReducePath(name, folder.c_str());
}

bool TStringNomFitx::ReducePathUser() {
  if (ReducePathMyDocs()) return true;
  if (ReducePath(Ret_Path_Temp(), "Temp")) return true;
  if (ReducePath(Ret_Path_AppMain(), "App")) return true;
  if (ReducePath(Ret_Path_Exe(), "Exe")) return true;
  return ReducePathMyDocs_Ext();
}

bool TStringNomFitx::ExpandePathUser() {
  if (ExpandePathMyDocs()) return true;
  DString temp = Ret_Path_Temp(), app = Ret_Path_AppMain(), exe = Ret_Path_Exe();
  if (ReducePath(DString("Temp"), temp.c_str())) return true;
  if (ReducePath(DString("App"), app.c_str())) return true;
  if (ReducePath(DString("Exe"), exe.c_str())) return true;
  return ExpandePathMyDocs_Ext();
}

namespace {
bool ReplaceAll(std::string& s, const std::string& what, const std::string& with) {
  if (what.empty()) return false;
  bool any = false;
  for (size_t pos = s.find(what); pos != std::string::npos; pos = s.find(what, pos + with.size())) {
    s.replace(pos, what.size(), with);
    any = true;
  }
  return any;
}
}  // namespace

bool TStringNomFitx::CodificaNomFitx() {
  std::string app = Ret_Path_AppMain().c_str();
  if (app.empty()) return false;
  std::string s = c_str();
  if (!ReplaceAll(s, app, "$(VornalisApp)")) return false;
  *this = s.c_str();
  return true;
}

bool TStringNomFitx::DescodificaNomFitx() {
  std::string app = Ret_Path_AppMain().c_str();
  if (app.empty()) return false;
  std::string s = c_str();
  if (!ReplaceAll(s, "$(VornalisApp)", app)) return false;
  *this = s.c_str();
  return true;
}

void TStringNomFitx::DeleteGlobals() {
  Guard g(g_mutex);
  g_f = Folders();
}
