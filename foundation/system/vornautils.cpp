#include "foundation/system/vornautils.h"

#include <cctype>
#include <string>
#include <vector>

#include "foundation/coords/configcoords.h"
#include "foundation/files/console_process.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/logfile.h"
#include "foundation/text/stringerr.h"
#include "platform/folders.h"
#include "platform/process.h"

namespace {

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

// "Vornalis.track.1" gives "application/x-vornalis-track-1".
DString TipoMime(const TTipoArchivo& t) {
  if (t.mime) return DString(t.mime);
  DString m("application/x-");
  for (const char* p = t.progId; *p; ++p) m << (*p == '.' ? '-' : static_cast<char>(std::tolower(*p)));
  return m;
}

// Theme icon names: "track.ico" gives "vornalis-track".
DString NombreIcono(const char* icono) {
  DString n("vornalis-");
  n << icono;
  n.Caracter_Final_inv('.');
  return n;
}

DString PaqueteMime() {
  DString x;
  x << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    << "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
  for (const TTipoArchivo& t : kTipos) {
    if (t.mime) continue;
    x << "  <mime-type type=\"" << TipoMime(t) << "\">\n";
    x << "    <comment>" << t.descripcion << "</comment>\n";
    if (t.icono) x << "    <icon name=\"" << NombreIcono(t.icono) << "\"/>\n";
    x << "    <glob pattern=\"*." << t.ext << "\"/>\n";
    x << "  </mime-type>\n";
  }
  x << "</mime-info>\n";
  return x;
}

bool EntradaEscritorio(const char* programa, DString& out, TStringErr& err) {
  DString exec;
  if (!DesktopExecArgument(programa, exec)) {
    err = "The program path cannot stand in a desktop entry: ";
    err << programa;
    return false;
  }
  out.Vacia();
  out << "[Desktop Entry]\n"
      << "Type=Application\n"
      << "Version=1.5\n"
      << "Name=Vornalis\n"
      << "Comment=GPS navigation and mapping outdoors\n"
      << "Exec=" << exec << " %F\n"
      << "Icon=vornalis\n"
      << "Terminal=false\n"
      << "Categories=Education;Science;Geography;\n"
      << "MimeType=";
  // Only types with an open command, as rows without an icon get none.
  std::vector<std::string> hechos;
  for (const TTipoArchivo& t : kTipos) {
    if (!t.icono) continue;
    std::string m = TipoMime(t).c_str();
    bool visto = false;
    for (const std::string& h : hechos) visto = visto || h == m;
    if (visto) continue;
    hechos.push_back(m);
    out << m.c_str() << ';';
  }
  out << '\n';
  return true;
}

// Through a temporary file in the same folder, so a reader never sees half
// a file and a failure leaves the old one.
bool EscribeAtomico(const TStringNomFitx& path, const DString& text, TStringErr& err) {
  if (!TFitxUtils::Crea_Carpeta(path, true, &err)) return false;
  TFicheroQOR f;
  if (!f.Abre(path, FQ_WRITE | FQ_SAFE_SAVE | FQ_BINARY | FQ_LOCAL_ONLY, &err)) {
    if (err.IsEmpty()) TFicheroQOR::ComposeStringError(&err, true, path, nullptr);
    return false;
  }
  const bool escrito = f.GuardaBytes(text.c_str(), text.strlen());
  if (!f.CierraEx(escrito, &err) || !escrito) {
    if (err.IsEmpty()) TFicheroQOR::ComposeStringError(&err, true, path, nullptr);
    return false;
  }
  return true;
}

// Rebuilds a desktop cache over folder with tool, when the tool is there.
bool ActualizaCache(const char* tool, const TStringNomFitx& folder, TStringErr& err) {
  const std::string exe = platform::FindProgramOnPath(tool);
  if (exe.empty()) return true;
  DString salida;
  TStringErr_i fallo;
  int codigo = -1;
  if (ShellExecuteOutputV({exe, folder.c_str()}, salida, fallo, nullptr, nullptr, &codigo) && codigo == 0) return true;
  err = tool;
  err << " " << folder.c_str() << " failed, exit code " << codigo;
  salida.Saca_Returns_AntesDespues();
  if (!fallo.IsEmpty()) err << ": " << fallo.c_str();
  else if (!salida.IsEmpty()) err << ": " << salida.c_str();
  return false;
}

bool RegistraFichero(const TStringNomFitx& path, const DString& text, const char* tool,
                     const TStringNomFitx& cacheFolder) {
  TStringErr_i err;
  if (EscribeAtomico(path, text, err) && ActualizaCache(tool, cacheFolder, err)) return true;
  DString log("RegisterFileType(): ");
  log << err.c_str();
  LogC(log.c_str());
  return false;
}

}  // namespace

void TVornaUtils::DecodeString(DString& text) {
  TStringNomFitx t(text);
  t.Arregla_dir_carac();
  t.URLDecode();
  t.Elimina_Caracter_Todos('"');
  if (TStringNomFitx::EsSeparador(t.Ultimo_Caracter())) t.SkipLasts(1);
  text = t;
}

bool DesktopExecArgument(const char* path, DString& out) {
  out.Vacia();
  // Quoting rule of the Exec key, then the escapes of any string value
  // (which a reader undoes first): a back-slash is written four times.
  out << '"';
  for (const char* p = path; *p; ++p) {
    const char c = *p;
    if (c == '\n' || c == '\r') return false;
    if (c == '"' || c == '`' || c == '$') out << "\\\\" << c;
    else if (c == '\\') out << "\\\\\\\\";
    else if (c == '%') out << "%%";
    else if (c == '\t') out << "\\t";
    else out << c;
  }
  out << '"';
  return true;
}

bool TVornaUtils::Registrar_FileExts(TStringErr& err) {
  LogC("Registrar_FileExts(): Begin");
  TStringNomFitx base(TStringNomFitx(platform::DataFolder().c_str()).npath());

  TStringNomFitx mime(base);
  mime << "mime";
  TStringNomFitx paquete(mime);
  paquete << "packages" << "vornalis.xml";
  const bool paqueteOk = RegistraFichero(paquete, PaqueteMime(), "update-mime-database", mime);

  TStringNomFitx aplicaciones(base);
  aplicaciones << "applications";
  TStringNomFitx entrada(aplicaciones);
  entrada << "vornalis.desktop";
  DString programa(TStringNomFitx::Ret_Path_Exe());
  programa << "/Vornalis";
  DString texto;
  TStringErr_i fallo;
  bool entradaOk = EntradaEscritorio(programa.c_str(), texto, fallo);
  if (!entradaOk) {
    DString log("RegisterFileType(): ");
    log << fallo.c_str();
    LogC(log.c_str());
  } else {
    entradaOk = RegistraFichero(entrada, texto, "update-desktop-database", aplicaciones);
  }

  // A type is registered when its declaration and, with an open command,
  // the entry that opens it are in place.
  bool fallaTracks = false, fallaRutas = false, fallaWaypoints = false;
  for (const TTipoArchivo& t : kTipos) {
    const bool ok = (t.mime || paqueteOk) && (!t.icono || entradaOk);
    if (ok) continue;
    fallaTracks = fallaTracks || t.grupo == eGrupoTracks;
    fallaRutas = fallaRutas || t.grupo == eGrupoRutas;
    fallaWaypoints = fallaWaypoints || t.grupo == eGrupoWaypoints;
  }
  const bool result = !fallaTracks && !fallaRutas && !fallaWaypoints;
  if (!result) {
    DString grupos;
    if (fallaTracks) grupos << Texto_Idioma("Menu", 848, "Tracks") << " ";
    if (fallaRutas) grupos << Texto_Idioma("Menu", 20, "Routes") << " ";
    if (fallaWaypoints) grupos << Texto_Idioma("Menu", 17, "Waypoints");
    DString texto2("Registrar_FileExts(): Errors in ");
    texto2 << grupos;
    LogC(texto2.c_str());
    err = texto2;
  } else {
    LogC("Registrar_FileExts(): No errors");
  }
  LogC("Registrar_FileExts(): End");
  return result;
}
