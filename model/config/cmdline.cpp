#include "model/config/cmdline.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/logfile.h"
#include "foundation/system/vornautils.h"
#include "foundation/text/stringerr.h"
#include "foundation/text/vectors.h"
#include "platform/instance.h"
#include "platform/process.h"

namespace {

constexpr int kEdicionSyla = 0;
constexpr int kEdicionTerv = 1;

constexpr char kCloseApp[] = "/closeapp";
constexpr char kCloseFactory[] = "/closefactory";
constexpr char kRegisterFiles[] = "/registerFiles";
// The folder of the command lists; the start reads it (never a file).
constexpr char kBotones[] = "/btn:";

int g_edicion = kEdicionTerv;
bool g_closeApp = false;
bool g_closeFactory = false;

// The arguments as the process got them, element 0 the program.
std::vector<std::string>& Argumentos() {
  static std::vector<std::string> args;
  return args;
}

bool EsSwitch(const char* a) {
  return std::strcmp(a, kCloseApp) == 0 || std::strcmp(a, kCloseFactory) == 0 || std::strcmp(a, kRegisterFiles) == 0 ||
         std::strncmp(a, kBotones, sizeof(kBotones) - 1) == 0;
}

// Where a query starts: the first "?", "#", "&" or "=", or one of them
// percent-encoded; -1 without one.
int InicioConsulta(const DString& t) {
  const int n = t.strlen();
  for (int i = 0; i < n; ++i) {
    char c = t[i];
    if (c == '%' && t.IsUrlEncodedCharAt(i))
      c = static_cast<char>(HexToInt(reinterpret_cast<const unsigned char*>(t.c_str()) + i + 1, 2));
    if (c == '?' || c == '#' || c == '&' || c == '=') return i;
  }
  return -1;
}

bool EscapeNulo(const DString& t) {
  const int n = t.strlen();
  for (int i = 0; i + 2 < n; ++i)
    if (t[i] == '%' && t[i + 1] == '0' && t[i + 2] == '0') return true;
  return false;
}

// Hands the list to the running instance in the order of the port library
// it stands for: initialisation, hand-over, then to the front.
bool EntregaAInstancia(const std::vector<std::string>& entrega) {
  const int edicion = Edicion_Producto();
  // Only the two editions had an initialisation entry.
  if (edicion != kEdicionTerv && edicion != kEdicionSyla) return false;
  platform::InstanceClient cliente;
  std::string error;
  // As with the library's initialisation, its result is not looked at: the
  // hand-over tells.
  cliente.Init(error);
  DString log("Llamada a VornalisPort. str_com= ");
  for (const std::string& p : entrega) log << CmdLine_TextoLog(DString(p.c_str())) << ';';
  LogC(log.c_str());
  const int32_t r = cliente.OpenFiles(entrega, error);
  if (r != platform::kInstanceTaken) {
    DString t("Hand-over to the running instance failed: ");
    if (error.empty()) t << "answer " << static_cast<int>(r);
    else t << error.c_str();
    LogC(t.c_str());
    return false;
  }
  cliente.Show(error);
  return true;
}

}  // namespace

int Edicion_Producto() { return g_edicion; }

void Set_Edicion_Producto(int edition) { g_edicion = edition; }

bool Ejecuta_CmdLine(int argc, char** argv) {
  std::vector<std::string>& args = Argumentos();
  args.clear();
  for (int i = 0; argv && i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  g_closeApp = false;
  g_closeFactory = false;
  // The program's log is opened later, after the settings; what happens
  // here goes to the same file.
  std::unique_ptr<TRegistra> log;
  if (!GetRegistraComun()) log = std::make_unique<TRegistra>("vornalis.log", true);
  return Ejecuta_CmdLineP(argv ? argc : 0, argv, nullptr);
}

bool Ejecuta_CmdLineP(int count, char** args8, char16_t** argsW) {
  std::vector<std::string> entrega;
  bool sinCarpeta = false;
  std::string carpeta;
  for (int i = 1; i < count; ++i) {
    DString arg;
    if (args8 && args8[i]) arg = args8[i];
    if (argsW && argsW[i]) arg = argsW[i];
    if (arg == kRegisterFiles) {
      // Not reported here: its text reaches the log when the carrier dies.
      TStringErr err;
      TVornaUtils::Registrar_FileExts(err);
      return true;
    }
    if (arg == kCloseApp) {
      g_closeApp = true;
      continue;
    }
    if (arg == kCloseFactory) {
      g_closeFactory = true;
      continue;
    }
    if (arg.IsEmpty() || EsSwitch(arg.c_str())) continue;
    if (IsUriProtocolORUFile(arg)) {
      if (!IsUriProtocolORUFileSafe(arg)) {
        DString t("Cloud link refused: ");
        t << CmdLine_TextoLog(arg);
        LogC(t.c_str());
        continue;
      }
      entrega.emplace_back(arg.c_str());
      continue;
    }
    // The running instance has a current folder of its own.
    std::string path = arg.c_str();
    if (path[0] != '/') {
      if (carpeta.empty()) carpeta = platform::CurrentFolder();
      if (carpeta.empty()) sinCarpeta = true;
      path = carpeta + "/" + path;
    }
    entrega.push_back(path);
  }
  if (entrega.empty()) return false;
  if (!platform::InstanceRunning()) return false;
  if (sinCarpeta) {
    LogC("Hand-over to the running instance failed: the current folder cannot be read");
    return false;
  }
  return EntregaAInstancia(entrega);
}

DString GetUriProtocolORUVuduriVoru() { return DString("vudurivoru://"); }

bool IsUriProtocolORUFile(DString text) {
  TVornaUtils::DecodeString(text);
  return text.strstr(GetUriProtocolORUVuduriVoru().c_str()) >= 0;
}

bool IsUriProtocolORUFileSafe(const DString& text) {
  if (!IsUriProtocolORUFile(text)) return false;
  // Decoding drops "%00" without a trace; the path it came in is cut there.
  if (EscapeNulo(text)) return false;
  DString d(text);
  TVornaUtils::DecodeString(d);
  if (d.strstr("..") >= 0) return false;
  const DString esquema = GetUriProtocolORUVuduriVoru();
  const TStringNomFitx resto(d.c_str() + d.strstr(esquema.c_str()) + esquema.strlen());
  return !TStringNomFitx::EsSeparador(resto[0]) && !resto.Es_Path_Unidad();
}

DString CmdLine_TextoLog(const DString& text) {
  if (!IsUriProtocolORUFile(text)) return text;
  const int corte = InicioConsulta(text);
  return corte < 0 ? text : text.SubString(0, corte);
}

void GetParametersFromCmdLine(VectorS<DString>& words) {
  const std::vector<std::string>& args = Argumentos();
  DString log("GetParametersFromCmdLine=");
  for (size_t i = 0; i < args.size(); ++i) {
    const DString w(args[i].c_str());
    if (i > 0) log << ' ';
    log << CmdLine_TextoLog(w);
    if (i > 0 && !w.IsEmpty()) words << w;
  }
  LogC(log.c_str());
}

bool GetLocalFilesFromCmdLine(VectorS<TStringNomFitx>& files) {
  const std::vector<std::string>& args = Argumentos();
  for (size_t i = 1; i < args.size(); ++i) {
    const char* w = args[i].c_str();
    if (!*w || *w == '-' || EsSwitch(w) || IsUriProtocolORUFile(DString(w))) continue;
    DString log("GetLocalFilesFromCmdLine=");
    log << w;
    LogC(log.c_str());
    TStringNomFitx f(w);
    if (!f.es_extension("exe")) files << f;
  }
  return files.Numero() > 0;
}

void GetOruUriFilesFromCmdLine(VectorS<TStringNomFitx>& files) {
  const std::vector<std::string>& args = Argumentos();
  for (size_t i = 1; i < args.size(); ++i) {
    const DString w(args[i].c_str());
    if (IsUriProtocolORUFileSafe(w)) files << TStringNomFitx(w);
  }
}

bool IsCmdLine_Param(const char* text) {
  if (!text) return false;
  for (const std::string& a : Argumentos())
    if (a == text) return true;
  return false;
}

bool CloseAppAfterOpenFiles() { return g_closeApp; }

bool CloseAppAfterQuerzan() { return g_closeFactory; }
