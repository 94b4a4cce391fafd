// Settings changes with their side effects, the option and help commands,
// and the backup of the settings files.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "controller/core/visor.h"
#include "controller/core/visor_arranque.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/runtime/logfile.h"
#include "foundation/runtime/report.h"
#include "foundation/text/dstring.h"
#include "foundation/text/stringerr.h"
#include "model/config/config.h"
#include "model/document/opciones/configmanager.h"
#include "model/tree/undo.h"
#include "platform/process.h"


namespace {

namespace fs = std::filesystem;

bool EsArchivoConfiguracion(std::string name) {
  for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
  auto acaba = [&name](const char* end) {
    const size_t n = std::char_traits<char>::length(end);
    return name.size() >= n && name.compare(name.size() - n, n, end) == 0;
  };
  return (name.rfind("gps", 0) == 0 && acaba(".ini")) || acaba(".gwpt") || acaba(".mdb");
}

bool MismoContenidoCopia(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (!fs::is_regular_file(b, ec) || fs::file_size(a, ec) != fs::file_size(b, ec) || ec) return false;
  std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
  if (!fa || !fb) return false;
  char ba[8192], bb[8192];
  while (fa && fb) {
    fa.read(ba, sizeof ba);
    fb.read(bb, sizeof bb);
    if (fa.gcount() != fb.gcount() || std::char_traits<char>::compare(ba, bb, size_t(fa.gcount())) != 0)
      return false;
  }
  return fa.eof() && fb.eof();
}

// Whole or not at all: a crash never leaves a torn copy over a good one.
bool CopiaSeguraConfig(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  const fs::path tmp = to.parent_path() / (to.filename().string() + ".tmp");
  fs::copy_file(from, tmp, fs::copy_options::overwrite_existing, ec);
  if (!ec) {
    const int fd = ::open(tmp.c_str(), O_RDONLY);
    if (fd >= 0) {
      ::fsync(fd);
      ::close(fd);
    }
    fs::rename(tmp, to, ec);
  }
  if (ec) fs::remove(tmp, ec);
  return !ec;
}

std::string LeeTextoOpcionesXML(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The desktop's text editor: $VISUAL split into words (never a shell line),
// else the first known graphical editor on the path. Empty when none.
std::vector<std::string> EditorDeTextoEscritorio() {
  std::vector<std::string> argv;
  if (const char* visual = std::getenv("VISUAL")) {
    std::string word;
    for (const char* c = visual;; ++c) {
      if (*c == ' ' || *c == '\t' || *c == 0) {
        if (!word.empty()) argv.push_back(word);
        word.clear();
        if (*c == 0) break;
      } else {
        word += *c;
      }
    }
    if (!argv.empty()) return argv;
  }
  for (const char* name : {"gnome-text-editor", "gedit", "kate", "mousepad", "pluma", "xed"})
    if (!platform::FindProgramOnPath(name).empty()) return {name};
  return argv;
}

}  // namespace

bool Copia_Datos_Configuracion(const DString& source, const DString& destination) {
  std::error_code ec;
  const fs::path src(source.c_str()), dst(destination.c_str());
  if (source.IsEmpty() || destination.IsEmpty() || !fs::is_directory(src, ec)) return false;
  fs::create_directories(dst, ec);
  if (ec || !fs::is_directory(dst, ec)) return false;
  bool ok = true;
  for (const fs::directory_entry& e : fs::directory_iterator(src, ec)) {
    if (!e.is_regular_file(ec) || !EsArchivoConfiguracion(e.path().filename().string())) continue;
    const fs::path to = dst / e.path().filename();
    if (e.file_size(ec) > 0 && !ec && !MismoContenidoCopia(e.path(), to)) {
      bool igual = CopiaSeguraConfig(e.path(), to) && MismoContenidoCopia(e.path(), to);
      if (!igual) igual = CopiaSeguraConfig(e.path(), to) && MismoContenidoCopia(e.path(), to);
      if (igual) {
        DString line;
        line.Dsprintf("     - %s --> %s", e.path().c_str(), to.c_str());
        LogC(line.c_str());
      } else {
        ok = false;
      }
    }
    std::error_code ec2;
    if (fs::is_regular_file(to, ec2) && fs::file_size(to, ec2) == 0 && !ec2) {
      fs::remove(to, ec2);
      DString line;
      line.Dsprintf("     - Delete corrupted file %s", to.c_str());
      LogC(line.c_str());
    }
  }
  return ok && !ec;
}

bool TVisor_Vornalis::Config_SetValorStr(const char* section, const char* key, const char* text) {
  if (!TVisor_Vornalis_Comun::Config_SetValorStr(section, key, text)) return false;
  const DString clave(key ? key : "");
  if (clave == "View_Scrolls" && section && DString(section) == "Vistas") {
    if (hooksConfig_.scrollsVisibles && Config) hooksConfig_.scrollsVisibles(hooksConfig_.form, bool(Config->View_Scrolls));
    return true;
  }
  // The relief is drawn again from the new shading, contours or colours.
  if (clave == "Sombreado_Todo_DEM" || clave == "Pintar_Curvas_Nivel_DEM" || clave == "Salto_Color_Todo_DEM" ||
      (clave == "Hypsometric_Colors" && section && DString(section) == "Colores"))
    InvalidateAll(nullptr);
  return true;
}

void TVisor_Vornalis::ReLeer_OptionsCXML() {
  TConfigManagerMain* m = GetConfigManagerMain(true);
  if (!m) return;
  m->Vacia();
  TStringErr err;
  if (m->Load_XML(err)) {
    Datos_Modificados(m, EFlgaDatosModificados(0));
  } else {
    ShowError(err);
  }
}

void TVisor_Vornalis::Click_Command_Options_EditXML(TElementoGPS*) {
  TConfigManagerMain* m = GetConfigManagerMain(true);
  if (!m) return;
  TStringNomFitx path;
  m->GetXMLOptionsPath(path);
  const std::string antes = LeeTextoOpcionesXML(path.c_str());
  std::vector<std::string> argv = EditorDeTextoEscritorio();
  if (argv.empty()) {
    TStringErr err;
    err = "No text editor found to edit ";
    err << path.c_str();
    ShowError(err);
    return;
  }
  argv.push_back(path.c_str());
  platform::ChildProcess child;
  int error = 0, exitCode = 0;
  if (!platform::SpawnProcess(argv, "", false, child, error)) return;
  // As the editor the user closes: the options are read once it is done.
  platform::WaitProcess(child, -1, exitCode);
  if (LeeTextoOpcionesXML(path.c_str()) != antes) ReLeer_OptionsCXML();
}

void TVisor_Vornalis::Actu_ProgrammType() {
  if (!Config) return;
  const int tipo = int(Config->ProgrammType);
  if (tipo == programTypeAplicado_) return;
  programTypeAplicado_ = tipo;
  if (hooksConfig_.iconoAplicacion) {
    DString icon = TStringNomFitx::Ret_Path_Exe();
    icon += tipo == 0 ? "/symbols/internal/Icon_Syla.ico" : "/symbols/internal/Icon_Terv.ico";
    hooksConfig_.iconoAplicacion(hooksConfig_.form, icon.c_str());
  }
  SetTitulo();
}

void TVisor_Vornalis::Cambia_Idioma(int language) {
  TVisor_Vornalis_Comun::Cambia_Idioma(language);
  if (hooksConfig_.traduceTodo) hooksConfig_.traduceTodo(hooksConfig_.form);
  Envia_Evento_Uso("LanguageChanged", {{"Language", IdiomaDefGPS.Nombre_Idioma(language).c_str()}});
}

void TVisor_Vornalis::Click_Command_Ayuda_About() {
  if (auto* win = dynamic_cast<TVisor_Vornaliswin*>(this)) win->Anula_ZoomPan();
  if (hooksConfig_.muestraAbout) hooksConfig_.muestraAbout(hooksConfig_.form, *this);
  Envia_Evento_Uso("OpenHelp", {{"Option", "About"}});
}

void TVisor_Vornalis::Click_Command_Archivo_Opciones(const char* pagina) {
  if (hooksConfig_.muestraOpciones) hooksConfig_.muestraOpciones(hooksConfig_.form, *this, pagina);
}

void TVisor_Vornalis::Click_Command_Edit_Undo() { Deshace(false); }
void TVisor_Vornalis::Click_Command_Edit_Redo() { Deshace(true); }

void TVisor_Vornalis::Deshace(bool redo) {
  TUndoEditElementoGPS* undo = GetUndo();
  if (!undo || !(redo ? undo->Redo() : undo->Undo())) return;
  if (TrackEditando()) {
    InvalidateAll(nullptr);
    Actu_Checks_Global(true);
  } else {
    Modificado_Objetos(false, nullptr, 0);
  }
}

void TVisor_Vornalis_Comun::Click_Command_Options_Edit_Campos(const char* texto) {
  static const char* const kListas[] = {"BarraStatus_2",           "Campos_Hint_Track",    "Campos_Hint_Mapa",
                                        "Campos_Resumen_Waypoint", "Campos_Resumen_Track2", "Campos_Resumen_Tramo2"};
  const DString clave(texto ? texto : "");
  bool conocida = false;
  for (const char* k : kListas) conocida = conocida || clave == k;
  if (!conocida) {
    DString aviso("Click_Command_Options_Edit_Campos parametro erroneo: ");
    aviso += clave;
    Warning_Vornalis(33013, aviso.c_str(), 4);
  } else {
    // The field-selection window is not part of this program yet.
    Manejador_No_Disponible("Click_Command_Options_Edit_Campos");
  }
  InvalidateAll(nullptr);
}
