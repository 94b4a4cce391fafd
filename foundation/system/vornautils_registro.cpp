// File-type registration with the desktop, per user (see vornautils.h).
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/coords/configcoords.h"
#include "foundation/files/console_process.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/logfile.h"
#include "foundation/system/messagebox.h"
#include "foundation/system/vornautils.h"
#include "foundation/text/stringerr.h"
#include "platform/folders.h"
#include "platform/process.h"

namespace {
namespace registro {

enum EGrupoTipo { eGrupoTracks, eGrupoMapas, eGrupoRelieves, eGrupoWaypoints, eGrupoRutas, eGrupoOtros };

struct TTipoArchivo {
  const char* ext;
  const char* progId;
  const char* descripcion;
  const char* icono;  // null: no icon and no open command
  EGrupoTipo grupo;
  const char* mime;   // a type the desktop defines already; null: ours, made from the id
};

// In registration order. ".3di" carries the description of the profile row.
const TTipoArchivo kTipos[] = {
    {"trk", "Vornalis.track.1", "Vornalis Track", "track.ico", eGrupoTracks, nullptr},
    {"btrk", "Vornalis.btrack.1", "Vornalis Binary Track", "track.ico", eGrupoTracks, nullptr},
    {"igc", "Vornalis.track.2", "Vornalis IGC Track", "track.ico", eGrupoTracks, nullptr},
    {"imp", "Vornalis.map.1", "Vornalis Map", "map.ico", eGrupoMapas, nullptr},
    {"mpv", "Vornalis.map.2", "Vornalis Map", "map.ico", eGrupoMapas, nullptr},
    {"rmap", "Vornalis.map.3", "Vornalis Map", "map.ico", eGrupoMapas, nullptr},
    {"ecw", "Vornalis.map.4", "Vornalis Map", "map.ico", eGrupoMapas, nullptr},
    {"mpvf", "Vornalis.map.5", "Vornalis Map", "map.ico", eGrupoMapas, nullptr},
    {"vmap", "Vornalis.map.6", "Vornalis Map", "map.ico", eGrupoMapas, nullptr},
    {"vwms", "Vornalis.map.7", "Vornalis Map", "map.ico", eGrupoMapas, nullptr},
    {"vosm", "Vornalis.map.8", "Vornalis Map", "map.ico", eGrupoMapas, nullptr},
    {"rtmap", "Vornalis.map.9", "Vornalis Map", "map.ico", eGrupoMapas, nullptr},
    {"wgom", "Vornalis.map.10", "Vornalis Map", "map.ico", eGrupoMapas, nullptr},
    {"vwmts", "Vornalis.map.11", "Vornalis Map", "map.ico", eGrupoMapas, nullptr},
    {"3dr", "Vornalis.landscape.1", "Vornalis Landscape", "relief.ico", eGrupoRelieves, nullptr},
    {"hdr", "Vornalis.landscape.2", "Vornalis Landscape", "relief.ico", eGrupoRelieves, nullptr},
    {"vdem", "Vornalis.landscape.3", "Vornalis Landscape", "relief.ico", eGrupoRelieves, nullptr},
    {"vwdem", "Vornalis.landscape.4", "Vornalis Landscape", "relief.ico", eGrupoRelieves, nullptr},
    {"wpt", "Vornalis.wpt.1", "Vornalis Waypoint", "waypoint.ico", eGrupoWaypoints, nullptr},
    {"bwpt", "Vornalis.bwpt.1", "Vornalis Binary Waypoint", "waypoint.ico", eGrupoWaypoints, nullptr},
    {"rte", "Vornalis.route.1", "Vornalis Route", "route.ico", eGrupoRutas, nullptr},
    {"mga", "Vornalis.task.1", "Vornalis Task", nullptr, eGrupoOtros, nullptr},
    {"cjt", "Vornalis.profile.1", "Vornalis Profile", "group.ico", eGrupoOtros, nullptr},
    {"3di", "Vornalis.3dicon.1", "Vornalis Profile", "3di.ico", eGrupoOtros, nullptr},
    // shared-mime-info names GPX already; a second type for "*.gpx" would
    // take it from every other program.
    {"gpx", "Vornalis.gpsdata.1", "Vornalis GPS Files", "group.ico", eGrupoOtros, "application/gpx+xml"},
};

constexpr char kEntrada[] = "vornalis.desktop";
constexpr char kGrupoEntrada[] = "Desktop Entry";
constexpr char kGrupoDefecto[] = "Default Applications";

const TTipoArchivo* TipoDeTabla(const std::string& ext) {
  for (const TTipoArchivo& t : kTipos)
    if (ext == t.ext) return &t;
  return nullptr;
}

// One type as the desktop knows it.
struct TFila {
  std::string ext;  // without the dot
  std::string progId, descripcion;
  std::string icono;  // the picture's stem, "track" for "track.ico"; empty: none
  std::string mime;
  bool propio = true;  // declared in our package
};

TFila Fila(const char* ext, const char* progId, const char* descripcion, const char* icono) {
  TFila f;
  f.ext = ext ? ext : "";
  if (!f.ext.empty() && f.ext[0] == '.') f.ext.erase(0, 1);
  f.progId = progId ? progId : "";
  f.descripcion = descripcion ? descripcion : "";
  if (icono && *icono) {
    f.icono = icono;
    const size_t punto = f.icono.rfind('.');
    if (punto != std::string::npos && punto > 0) f.icono.erase(punto);
  }
  const TTipoArchivo* t = TipoDeTabla(f.ext);
  f.propio = !(t && t->mime);
  if (!f.propio) {
    f.mime = t->mime;
  } else {
    // "Vornalis.track.1" gives "application/x-vornalis-track-1".
    f.mime = "application/x-";
    for (char c : f.progId) f.mime += c == '.' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return f;
}

TFila Fila(const TTipoArchivo& t) { return Fila(t.ext, t.progId, t.descripcion, t.icono); }

// ---- Where things go ----

std::string CarpetaDatosXdg() {
  return TStringNomFitx(platform::DataFolder().c_str()).npath().c_str();
}

std::string CarpetaConfigXdg() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // XDG says a relative value is invalid and must be ignored.
  if (xdg && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.config";
  const passwd* pw = getpwuid(getuid());
  return std::string(pw ? pw->pw_dir : "/tmp") + "/.config";
}

std::string CarpetaPrograma() { return TStringNomFitx::Ret_Path_Exe().c_str(); }
std::string Programa() { return CarpetaPrograma() + "/Vornalis"; }

std::string CarpetaMime() { return CarpetaDatosXdg() + "/mime"; }
std::string RutaPaquete() { return CarpetaMime() + "/packages/vornalis.xml"; }
std::string CarpetaAplicaciones() { return CarpetaDatosXdg() + "/applications"; }
std::string RutaEntrada() { return CarpetaAplicaciones() + "/" + kEntrada; }
std::string RutaMimeApps() { return CarpetaConfigXdg() + "/mimeapps.list"; }
// The theme name of a type's icon: "track" gives "vornalis-track".
std::string NombreIcono(const std::string& icono) { return "vornalis-" + icono; }
std::string RutaIcono(const std::string& icono) {
  return CarpetaDatosXdg() + "/icons/hicolor/scalable/mimetypes/" + NombreIcono(icono) + ".svg";
}
std::string RutaIconoPrograma(const std::string& icono) {
  return CarpetaPrograma() + "/symbols/icons_files/" + icono + ".svg";
}

// ---- Files ----

// 1 read, 0 missing, -1 unreadable (err says why).
int LeeTexto(const std::string& path, std::string& out, TStringErr& err) {
  out.clear();
  std::error_code ec;
  const auto estado = std::filesystem::status(path, ec);
  if (estado.type() == std::filesystem::file_type::not_found) return 0;
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  if (f) s << f.rdbuf();
  if (!f || f.bad()) {
    err = "Cannot read ";
    err << path.c_str();
    return -1;
  }
  out = s.str();
  return 1;
}

// Through a temporary file in the same folder, so a reader never sees half
// a file and a failure leaves the old one.
bool EscribeAtomico(const std::string& ruta, const std::string& text, TStringErr& err) {
  const TStringNomFitx path(ruta.c_str());
  if (!TFitxUtils::Crea_Carpeta(path, true, &err)) return false;
  TFicheroQOR f;
  if (!f.Abre(path, FQ_WRITE | FQ_SAFE_SAVE | FQ_BINARY | FQ_LOCAL_ONLY, &err)) {
    if (err.IsEmpty()) TFicheroQOR::ComposeStringError(&err, true, path, nullptr);
    return false;
  }
  const bool escrito = f.GuardaBytes(text.data(), static_cast<int32_t>(text.size()));
  if (!f.CierraEx(escrito, &err) || !escrito) {
    if (err.IsEmpty()) TFicheroQOR::ComposeStringError(&err, true, path, nullptr);
    return false;
  }
  return true;
}

// Rebuilds a desktop cache over folder with tool, when the tool is there.
bool ActualizaCache(const char* tool, const std::string& folder, TStringErr& err) {
  const std::string exe = platform::FindProgramOnPath(tool);
  if (exe.empty()) return true;
  DString salida;
  TStringErr_i fallo;
  int codigo = -1;
  if (ShellExecuteOutputV({exe, folder}, salida, fallo, nullptr, nullptr, &codigo) && codigo == 0) return true;
  err = tool;
  err << " " << folder.c_str() << " failed, exit code " << codigo;
  salida.Saca_Returns_AntesDespues();
  if (!fallo.IsEmpty()) err << ": " << fallo.c_str();
  else if (!salida.IsEmpty()) err << ": " << salida.c_str();
  return false;
}

void LogFallo(const TStringErr& err) {
  DString log("RegisterFileType(): ");
  log << err.c_str();
  LogC(log.c_str());
}

// ---- Key files (desktop entries, mimeapps.list) ----

std::string Recorta(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

struct TBusqueda {
  bool grupo = false;
  size_t finGrupo = std::string::npos;  // after the group's last line that is not blank
  size_t ini = std::string::npos, fin = std::string::npos, valor = std::string::npos;  // the key's line
};

// Finds key in group; every line of text ends with a line break.
TBusqueda Busca(const std::string& t, const char* grupo, const std::string& clave) {
  TBusqueda b;
  bool dentro = false;
  for (size_t p = 0; p < t.size();) {
    size_t e = t.find('\n', p);
    if (e == std::string::npos) e = t.size();
    const std::string linea = Recorta(t.substr(p, e - p));
    if (!linea.empty() && linea[0] == '[') {
      dentro = !b.grupo && linea == std::string("[") + grupo + "]";
      if (dentro) b.grupo = true, b.finGrupo = e + 1;
    } else if (dentro && !linea.empty()) {
      b.finGrupo = e + 1;
      const size_t igual = t.find('=', p);
      if (b.ini == std::string::npos && igual < e && Recorta(t.substr(p, igual - p)) == clave)
        b.ini = p, b.fin = e, b.valor = igual + 1;
    }
    p = e + 1;
  }
  return b;
}

bool ValorClave(const std::string& t, const char* grupo, const std::string& clave, std::string& valor) {
  std::string texto = t;
  if (!texto.empty() && texto.back() != '\n') texto += '\n';
  const TBusqueda b = Busca(texto, grupo, clave);
  if (b.ini == std::string::npos) return false;
  valor = Recorta(texto.substr(b.valor, b.fin - b.valor));
  return true;
}

// Sets key in group, keeping every other line; a missing group is added at
// the end.
void PonClave(std::string& t, const char* grupo, const std::string& clave, const std::string& valor) {
  if (!t.empty() && t.back() != '\n') t += '\n';
  const std::string linea = clave + "=" + valor;
  const TBusqueda b = Busca(t, grupo, clave);
  if (b.ini != std::string::npos) t.replace(b.ini, b.fin - b.ini, linea);
  else if (b.grupo) t.insert(b.finGrupo, linea + "\n");
  else t += (t.empty() ? "[" : "\n[") + std::string(grupo) + "]\n" + linea + "\n";
}

std::vector<std::string> Lista(const std::string& valor) {
  std::vector<std::string> v;
  std::stringstream s(valor);
  for (std::string item; std::getline(s, item, ';');)
    if (!Recorta(item).empty()) v.push_back(Recorta(item));
  return v;
}

bool Contiene(const std::vector<std::string>& v, const std::string& s) {
  for (const std::string& x : v)
    if (x == s) return true;
  return false;
}

// The application the desktop opens the type with: the first one named by
// the first list that names the type, the desktop's own lists before the
// user's; "" when none does. Default lists of the system are not read: the
// user's list, which we write, comes before them.
std::string AplicacionPorDefecto(const std::string& mime) {
  const std::string config = CarpetaConfigXdg();
  std::vector<std::string> listas;
  const char* escritorios = std::getenv("XDG_CURRENT_DESKTOP");
  std::stringstream s(escritorios ? escritorios : "");
  for (std::string e; std::getline(s, e, ':');) {
    if (e.empty()) continue;
    for (char& c : e) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    listas.push_back(config + "/" + e + "-mimeapps.list");
  }
  listas.push_back(RutaMimeApps());
  for (const std::string& lista : listas) {
    std::string texto, valor;
    TStringErr_i nada;
    if (LeeTexto(lista, texto, nada) != 1 || !ValorClave(texto, kGrupoDefecto, mime, valor)) continue;
    const std::vector<std::string> apps = Lista(valor);
    return apps.empty() ? std::string() : apps[0];
  }
  return std::string();
}

// ---- Our package ----

std::string Xml(const std::string& s) {
  std::string x;
  for (char c : s) {
    if (c == '&') x += "&amp;";
    else if (c == '<') x += "&lt;";
    else if (c == '>') x += "&gt;";
    else if (c == '"') x += "&quot;";
    else x += c;
  }
  return x;
}

struct TBloque {
  std::string tipo;   // as written in the attribute
  std::string texto;  // "<mime-type ...>" to "</mime-type>"
};

// The type blocks of our package as we write it.
std::vector<TBloque> BloquesPaquete(const std::string& xml) {
  static const std::string abre = "<mime-type type=\"", cierra = "</mime-type>";
  std::vector<TBloque> v;
  for (size_t p = xml.find(abre); p != std::string::npos; p = xml.find(abre, p)) {
    const size_t comilla = xml.find('"', p + abre.size());
    const size_t fin = xml.find(cierra, p);
    if (comilla == std::string::npos || fin == std::string::npos || comilla > fin) break;
    v.push_back({xml.substr(p + abre.size(), comilla - p - abre.size()), xml.substr(p, fin + cierra.size() - p)});
    p = fin + cierra.size();
  }
  return v;
}

std::string Glob(const TFila& f) { return "<glob pattern=\"*." + Xml(f.ext) + "\"/>"; }

std::string Bloque(const TFila& f) {
  std::string b = "<mime-type type=\"" + Xml(f.mime) + "\">\n";
  b += "    <comment>" + Xml(f.descripcion) + "</comment>\n";
  if (!f.icono.empty()) b += "    <icon name=\"" + Xml(NombreIcono(f.icono)) + "\"/>\n";
  b += "    " + Glob(f) + "\n  </mime-type>";
  return b;
}

std::string Paquete(const std::vector<TBloque>& bloques) {
  std::string x =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
  for (const TBloque& b : bloques) x += "  " + b.texto + "\n";
  return x + "</mime-info>\n";
}

bool EntradaEscritorio(const std::vector<std::string>& mimes, std::string& out, TStringErr& err) {
  DString exec;
  if (!DesktopExecArgument(Programa().c_str(), exec)) {
    err = "The program path cannot stand in a desktop entry: ";
    err << Programa().c_str();
    return false;
  }
  out = "[Desktop Entry]\nType=Application\nVersion=1.5\nName=Vornalis\n"
        "Comment=GPS navigation and mapping outdoors\n";
  out += std::string("Exec=") + exec.c_str() + " %F\n";
  out += "Icon=vornalis\nTerminal=false\nCategories=Education;Science;Geography;\nMimeType=";
  for (const std::string& m : mimes) out += m + ";";
  out += "\n";
  return true;
}

// ---- One registration: rows staged, then every file written once ----

class TRegistro {
 public:
  TRegistro() {
    paquete_.ruta = RutaPaquete();
    entrada_.ruta = RutaEntrada();
    mimeApps_.ruta = RutaMimeApps();
    for (TArchivo* a : {&paquete_, &entrada_, &mimeApps_}) a->legible = LeeTexto(a->ruta, a->texto, a->err) >= 0;
    bloques_ = BloquesPaquete(paquete_.texto);
    std::string valor;
    if (ValorClave(entrada_.texto, kGrupoEntrada, "MimeType", valor)) mimes_ = Lista(valor);
  }

  // Stages the row and installs its icon; false when the icon failed.
  bool Fila(const TFila& f) {
    if (f.propio) {
      paquete_.tocado = true;
      const std::string tipo = Xml(f.mime);
      bool hecho = false;
      for (TBloque& b : bloques_)
        if (b.tipo == tipo) b.texto = Bloque(f), hecho = true;
      if (!hecho) bloques_.push_back({tipo, Bloque(f)});
    }
    // Without an icon the program does not open the type.
    if (f.icono.empty()) return true;
    entrada_.tocado = mimeApps_.tocado = true;
    if (!Contiene(mimes_, f.mime)) mimes_.push_back(f.mime);
    std::string valor, apps = std::string(kEntrada) + ";";
    if (ValorClave(mimeApps_.texto, kGrupoDefecto, f.mime, valor))
      for (const std::string& a : Lista(valor))
        if (a != kEntrada) apps += a + ";";
    PonClave(mimeApps_.texto, kGrupoDefecto, f.mime, apps);
    // Rows share pictures: each is installed once a registration.
    for (const auto& [icono, ok] : iconos_)
      if (icono == f.icono) return ok;
    iconos_.emplace_back(f.icono, InstalaIcono(f.icono));
    return iconos_.back().second;
  }

  void Guarda() {
    paquete_.texto = Paquete(bloques_);
    TStringErr_i err;
    if (entrada_.tocado && !EntradaEscritorio(mimes_, entrada_.texto, err)) {
      entrada_.ok = false;
      LogFallo(err);
    }
    Escribe(paquete_, "update-mime-database", CarpetaMime());
    Escribe(entrada_, "update-desktop-database", CarpetaAplicaciones());
    Escribe(mimeApps_, nullptr, std::string());
  }

  bool FilaOk(const TFila& f, bool iconoOk) const {
    return (!f.propio || paquete_.ok) && (f.icono.empty() || (iconoOk && entrada_.ok && mimeApps_.ok));
  }

 private:
  struct TArchivo {
    std::string ruta, texto;
    TStringErr_i err;  // why it could not be read
    bool legible = true, tocado = false, ok = true;
  };

  // A file that could not be read is left as it is: rewriting it would
  // lose what others keep there.
  static void Escribe(TArchivo& a, const char* tool, const std::string& cacheFolder) {
    if (!a.tocado || !a.ok) return;
    TStringErr_i err;
    if (!a.legible) err = a.err;
    a.ok = a.legible && EscribeAtomico(a.ruta, a.texto, err) && (!tool || ActualizaCache(tool, cacheFolder, err));
    if (!a.ok) LogFallo(err);
  }

  static bool InstalaIcono(const std::string& icono) {
    std::string svg;
    TStringErr_i err;
    const std::string origen = RutaIconoPrograma(icono);
    if (LeeTexto(origen, svg, err) == 0) {
      err = "Icon file missing: ";
      err << origen.c_str();
    }
    if (!err.IsEmpty() || !EscribeAtomico(RutaIcono(icono), svg, err)) {
      LogFallo(err);
      return false;
    }
    return true;
  }

  TArchivo paquete_, entrada_, mimeApps_;
  std::vector<TBloque> bloques_;
  std::vector<std::string> mimes_;  // the entry's MimeType list
  std::vector<std::pair<std::string, bool>> iconos_;  // installed, or failed
};

}  // namespace registro
}  // namespace

bool TVornaUtils::RegisterFileType(const char* ext, const char* progId, const char* description, const char* icon) {
  const registro::TFila f = registro::Fila(ext, progId, description, icon);
  registro::TRegistro r;
  const bool icono = r.Fila(f);
  r.Guarda();
  return r.FilaOk(f, icono);
}

bool TVornaUtils::CheckRegisterFileType(const char* ext, const char* progId, const char* description,
                                        const char* icon) {
  using namespace registro;
  const TFila f = Fila(ext, progId, description, icon);
  std::string texto;
  TStringErr_i nada;
  if (f.propio) {
    if (LeeTexto(RutaPaquete(), texto, nada) != 1) return false;
    const std::string tipo = Xml(f.mime), glob = Glob(f);
    const std::vector<TBloque> bloques = BloquesPaquete(texto);
    if (std::none_of(bloques.begin(), bloques.end(), [&](const TBloque& b) {
          return b.tipo == tipo && b.texto.find(glob) != std::string::npos;
        }))
      return false;
  }
  if (AplicacionPorDefecto(f.mime) != kEntrada) return false;

  // The open command: our entry opens the type with a program of this folder.
  std::string exec, mimes;
  if (f.icono.empty() || LeeTexto(RutaEntrada(), texto, nada) != 1 ||
      !ValorClave(texto, kGrupoEntrada, "Exec", exec) || !ValorClave(texto, kGrupoEntrada, "MimeType", mimes) ||
      !Contiene(Lista(mimes), f.mime))
    return false;
  DString carpeta;
  // As the entry writes it, without the quotes, and with the separator so
  // that "/opt/v" does not match "/opt/v2".
  if (!DesktopExecArgument((CarpetaPrograma() + "/").c_str(), carpeta)) return false;
  carpeta.SkipFirsts(1);
  carpeta.SkipLasts(1);
  DString orden(exec.c_str());
  carpeta.A_Mayusculas();
  orden.A_Mayusculas();
  if (!strstr(orden.c_str(), carpeta.c_str())) return false;

  std::error_code ec;
  return std::filesystem::is_regular_file(RutaIcono(f.icono), ec);
}

bool TVornaUtils::Comprobar_Registrar_FileExts(TStringErr& err) {
  DString fallan;
  for (const char* ext : {"trk", "btrk", "igc", "wpt", "bwpt", "rte"}) {
    const registro::TTipoArchivo* t = registro::TipoDeTabla(ext);
    DString e(".");
    e << ext;
    if (CheckRegisterFileType(e.c_str(), t->progId, t->descripcion, t->icono)) continue;
    fallan << e;
    if (std::strcmp(ext, "rte") != 0) fallan << " ";
  }
  const bool ok = fallan.IsEmpty();
  DString mensaje;
  if (ok) {
    mensaje = "Los formatos de archivo se han asociado al Terv correctamente";
  } else {
    mensaje = "Los siguientes formatos de archivo no se han asociado al Terv correctamente. ";
    mensaje << fallan;
    err = mensaje;
  }
  Application_MessageBox(mensaje.c_str(), Texto_Idioma("VeduzIZU", 1, "Vornalis"), messagebox::kIconInformation);
  return ok;
}

bool TVornaUtils::Registrar_FileExts(TStringErr& err) {
  using namespace registro;
  LogC("Registrar_FileExts(): Begin");
  TRegistro r;
  std::vector<TFila> filas;
  std::vector<bool> iconos;
  for (const TTipoArchivo& t : kTipos) {
    filas.push_back(Fila(t));
    iconos.push_back(r.Fila(filas.back()));
  }
  r.Guarda();

  bool fallaTracks = false, fallaRutas = false, fallaWaypoints = false;
  for (size_t i = 0; i < std::size(kTipos); ++i) {
    const TTipoArchivo& t = kTipos[i];
    if (r.FilaOk(filas[i], iconos[i])) continue;
    fallaTracks = fallaTracks || t.grupo == eGrupoTracks;
    fallaRutas = fallaRutas || t.grupo == eGrupoRutas;
    fallaWaypoints = fallaWaypoints || t.grupo == eGrupoWaypoints;
  }
  const bool result = !fallaTracks && !fallaRutas && !fallaWaypoints;
  if (!result) {
    DString texto("Registrar_FileExts(): Errors in ");
    if (fallaTracks) texto << Texto_Idioma("Menu", 848, "Tracks") << " ";
    if (fallaRutas) texto << Texto_Idioma("Menu", 20, "Routes") << " ";
    if (fallaWaypoints) texto << Texto_Idioma("Menu", 17, "Waypoints");
    LogC(texto.c_str());
    err = texto;
  } else {
    LogC("Registrar_FileExts(): No errors");
  }
  LogC("Registrar_FileExts(): End");
  return result;
}

bool TVornaUtils::Run_App_Registrar_FileExts_Mode(TStringErr& err) {
  const std::string programa = registro::Programa();
  platform::ChildProcess hijo;
  int ret = 0;
  const bool ok = platform::SpawnProcess({programa, "/registerFiles"}, std::string(), false, hijo, ret);
  if (ok) {
    // Not waited for, but reaped, so that it never stays a zombie.
    std::thread([pid = hijo.pid] {
      int status = 0;
      waitpid(pid, &status, 0);
    }).detach();
  } else {
    err = "Error in Run_App_Registrar_FileExts_Mode(). ShellExecuteW, ret=";
    err << ret;
  }
  DString log("Run_App_Registrar_FileExts_Mode(): ok=");
  log << (ok ? 1 : 0) << " . ret=" << ret << " . " << programa.c_str();
  LogC(log.c_str());
  return ok;
}
