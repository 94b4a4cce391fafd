// Folder managers in the data tree: order, grouping by dates, icons, second
// line and fields.

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/config/config.h"
#include "model/document/managers/managerfiles.h"
#include "model/fields/campos.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/nuvolfiledata.h"
#include "model/tree/tipoarchivos.h"
#include "model/tree/valcampo.h"
#include "platform/volumes.h"
#include "foundation/files/fitx_utils.h"
#include "ui/controls/calendario.h"

namespace {

constexpr TEnumCampo kCampoFecha = 110;
constexpr TEnumCampo kCampoNomFichero = 133;
constexpr TEnumCampo kCampoDistancia = 713;
constexpr TEnumCampo kCampoNombre = 2700;
constexpr TEnumCampo kCampoNom = 2701;

// Digits [from, from + n) of name as a number; -1 when any is missing or
// not a digit.
int Digitos(const DString& name, int from, int n) {
  if (name.strlen() < from + n) return -1;
  int v = 0;
  for (int i = from; i < from + n; ++i) {
    const char c = name.c_str()[i];
    if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

bool IconoCarpeta(int i) { return i == 63 || i == 9 || i == 96 || i == 97; }

std::string g_tablaMontajes;  // empty: the system's
std::string g_raizSys;        // empty: /sys

std::vector<platform::MountEntry> LeeMontajes() {
  return g_tablaMontajes.empty() ? platform::ReadMounts() : platform::ReadMounts(g_tablaMontajes);
}

}  // namespace

namespace fs = std::filesystem;

// ---- Order and date groups ----

bool TManagerFilesMain::GetSortBy(TSortBy& s) {
  s = orden;
  return true;
}

void TManagerFilesMain::SetSortBy(const TSortBy& s) {
  orden = s;
  if (!Config) return;
  TSortByConfig* c = nullptr;
  switch (tipoListado) {
    case togTrack: c = &Config->SortTrks; break;
    case togBalizas: c = &Config->SortWpts; break;
    case togTrackNoActividad: c = &Config->SortRoutes; break;
    case togTrackActividad: c = &Config->SortActivities; break;
    default: break;
  }
  if (c) c->Set(s.campo, s.sentido);
}

void TManagerFiles::SortElements(VectorP<TElementoGPS>& list) {
  TSortBy s;
  GetSortBy(s);
  if (top->tipoListado == togTrackActividad && s.campo == kCampoFecha)
    AgrupaPorFechas(list);
  else
    s.Sort(list);
}

int TManagerFiles::GetLevelFechaValue(const DString& name, int level, DString& text) {
  switch (level) {
    case 0: {
      const int y = Digitos(name, 0, 4);
      if (y < 1900 || y > 2100) return -1;
      text = "";
      text.Dsprintf("%d", y);
      return y;
    }
    case 1:
    case 2: {
      const int from = level == 1 ? 5 : 8;
      if (name.strlen() < from + 2) return 0;
      text = name.Mid(from, 2);
      const int v = Digitos(name, from, 2);
      return v < 0 ? 0 : v;
    }
    default:
      return -1;
  }
}

void TManagerFiles::ClearVirtualFolders() {
  for (int i = carpetasFecha.Base(), n = carpetasFecha.Base() + carpetasFecha.Numero(); i < n; ++i) {
    if (!carpetasFecha.Existe(i)) continue;
    TManagerFiles& d = carpetasFecha[i];
    d.items.Vacia(false);
    d.ClearVirtualFolders();
  }
}

TManagerFiles* TManagerFiles::GetVirtualFolder(int value, const DString& text, TTipoObjetoGPS type, int level) {
  for (int i = carpetasFecha.Base(), n = carpetasFecha.Base() + carpetasFecha.Numero(); i < n; ++i)
    if (carpetasFecha.Existe(i) && carpetasFecha[i].valorFecha == value) return &carpetasFecha[i];
  return CreateVirtualFolder(value, text, type, level);
}

TManagerFiles* TManagerFiles::CreateVirtualFolder(int value, const DString& text, TTipoObjetoGPS type, int level) {
  auto* d = new TManagerFiles(top, this);
  d->items.SetShouldDeleteTo(false);
  d->tipo = kCarpetaFecha;
  d->nom = nom;
  d->nivelFecha = level;
  d->valorFecha = value;
  d->tipoEntrada = type;
  d->scanned = true;
  if (level == 1) {
    d->clave = nomMostrado;
    d->clave << "-" << text.c_str();
    d->nomMostrado = TCalendario::GetNomMes(value);
    d->nomMostrado << " " << clave.c_str();
  } else {
    d->clave = text;
    d->nomMostrado = text;
  }
  d->SetBitExpanded(TListDirExpanded::IsDirExp(*d));
  carpetasFecha.Anyade(d, -1);
  return d;
}

void TManagerFiles::AgrupaPorFechas(VectorP<TElementoGPS>& list) {
  if (nivelFecha >= 1) return;
  const int level = nivelFecha + 1;
  TSortBy propio;
  GetSortBy(propio);
  TCriticalSectionQOREntra g(lock);
  ClearVirtualFolders();
  VectorP<TElementoGPS> quedan(list.Numero() + 1, 50, false);
  for (int i = list.Base(), n = list.Base() + list.Numero(); i < n; ++i) {
    if (!list.Existe(i)) continue;
    auto* e = dynamic_cast<TManagerFiles*>(&list[i]);
    // Date folders of an earlier grouping are rebuilt below, not listed twice.
    if (e && e->tipo == kCarpetaFecha) continue;
    if (e && e->tipo != kCarpeta) {
      DString text;
      const int v = GetLevelFechaValue(e->nomMostrado, level, text);
      if (v > 0) {
        GetVirtualFolder(v, text, e->tipoEntrada, level)->items.Anyade(e, -1);
        continue;
      }
    }
    quedan.Anyade(&list[i], -1);
  }
  VectorP<TElementoGPS> carpetas(carpetasFecha.Numero() + 1, 10, false);
  for (int i = carpetasFecha.Base(), n = carpetasFecha.Base() + carpetasFecha.Numero(); i < n; ++i)
    if (carpetasFecha.Existe(i)) carpetas.Anyade(&carpetasFecha[i], -1);
  TSortBy(kCampoNombre, -1).Sort(carpetas);
  list.Vacia(false);
  for (int i = carpetas.Base(), n = carpetas.Base() + carpetas.Numero(); i < n; ++i) {
    auto& d = static_cast<TManagerFiles&>(carpetas[i]);
    if (d.items.Numero() == 0) continue;
    VectorP<TElementoGPS> orden(d.items.Numero() + 1, 50, false);
    for (int k = d.items.Base(), m = d.items.Base() + d.items.Numero(); k < m; ++k)
      if (d.items.Existe(k)) orden.Anyade(&d.items[k], -1);
    propio.Sort(orden);
    d.items.Vacia(false);
    for (int k = orden.Base(), m = orden.Base() + orden.Numero(); k < m; ++k)
      d.items.Anyade(static_cast<TManagerFiles*>(&orden[k]), -1);
    list.Anyade(&d, -1);
  }
  for (int i = quedan.Base(), n = quedan.Base() + quedan.Numero(); i < n; ++i) list.Anyade(&quedan[i], -1);
}

// ---- Icons ----

void Set_ManagerFiles_VolumeSources(const char* mountsTable, const char* sysRoot) {
  g_tablaMontajes = mountsTable ? mountsTable : "";
  g_raizSys = sysRoot ? sysRoot : "";
}

bool EsVolumenExtraible(const TStringNomFitx& path) {
  platform::MountEntry m;
  if (!platform::MountOf(LeeMontajes(), path.c_str(), m)) return false;
  if (m.device.rfind("/dev/", 0) != 0) return false;
  // "/dev/disk/by-label/X" and the like name the same kernel device.
  std::error_code ec;
  fs::path dev = fs::canonical(m.device, ec);
  const std::string nombre = (ec ? fs::path(m.device) : dev).filename().string();
  const fs::path raiz = fs::weakly_canonical(g_raizSys.empty() ? fs::path("/sys") : fs::path(g_raizSys), ec);
  // The kernel's block entry of a partition lies inside that of its disk,
  // and that of a disk inside the bus devices that carry it.
  const fs::path bloque = fs::canonical(raiz / "class" / "block" / nombre, ec);
  if (ec) return false;
  for (fs::path d = bloque; d.has_relative_path() && d != raiz; d = d.parent_path()) {
    const std::string n = d.filename().string();
    if (n.rfind("usb", 0) == 0) return true;
    std::ifstream f(d / "removable");
    std::string v;
    if (f >> v && v == "1") return true;
  }
  return false;
}

bool TManagerFiles::VolumeIsDevice(const TStringNomFitx& path) const {
  if (EsVolumenExtraible(path)) return true;
  platform::MountEntry m;
  if (!platform::MountOf(LeeMontajes(), path.c_str(), m)) return false;
  TStringNomFitx raiz(m.folder.c_str());
  raiz.Quita_Final_Slash();
  TStringNomFitx gps(raiz), reg(raiz);
  gps << "/Keltra/gps.ini";
  reg << "/KeltraData/RegInfo.ini";
  return !TFitxUtils::Verifica_Existencia_Archivo(gps) && TFitxUtils::Verifica_Existencia_Archivo(reg);
}

bool TManagerFiles::GetIconEx(TParamsGetIcon& p) {
  TNuvolFileData d;
  if (GetNuvol(d, true)) p.overlayIndex = d.GetIconIndexOverlay();
  if (icono >= 0) {
    if (IconoCarpeta(icono))
      p.iconIndex = nivelFecha >= 0 ? (Expandido() ? 97 : 96) : (Expandido() ? 63 : 9);
    else
      p.iconIndex = icono;
    icono = p.iconIndex;
    return true;
  }
  TTipoObjetoGPS t = top->tipoListado;
  if (t == -2) t = TipoExtension(nom, togNinguno, ETipoArchivo(-1), true);
  int i;
  if (tipo == kCarpetaFecha) {
    i = Expandido() ? 97 : 96;
  } else if (tipo == kCarpeta || tipo == kListaCarpetas) {
    i = Expandido() ? 63 : 9;
    if (nom.strstr("FTP1:") != 0 && nom.strstr(",") < 0 && nom.strstr(";") < 0 && VolumeIsDevice(nom)) {
      auto* padreMF = dynamic_cast<TManagerFiles*>(GetPadre());
      // Only the topmost folder of the volume shows the device.
      if (!(padreMF && padreMF->enDispositivo)) i = 50;
      enDispositivo = true;
    }
  } else if (tipoEntrada == togRuta) {
    i = 5;
  } else {
    switch (t) {
      case togTrack:
      case togTrackActividad:
      case togTrackNoActividad: i = 3; break;
      case togBalizas: i = 4; break;
      case togMapa:
        i = Config && static_cast<bool>(Config->Show_Maps_As_Tree) ? 2 : 5;
        break;
      default: i = 19; break;
    }
  }
  icono = p.iconIndex = i;
  return true;
}

// ---- Second line and fields ----

bool TManagerFiles::TipoConSegundaLinea() const {
  return (tipo == kArchivo && (tipoEntrada == togTrack || tipoEntrada == togTrackActividad)) || tipoEntrada == -2;
}

bool TManagerFiles::HasSecondLine() const {
  return TipoConSegundaLinea() && Config && !DString(Config->Campos_Resumen_Track2.c_str()).IsEmpty();
}

void TManagerFiles::Nom__Elemento(DString& out) { out = nomMostrado; }

void TManagerFiles::Obten_Campos_Props(TCampos& c) {
  if (top->listaDispositivo) return;
  c.Anyade(kCampoNom);
}

bool TManagerFiles::Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) {
  // The distance needs the summary's start point, which no entry has yet.
  if (f == kCampoDistancia) return false;
  if (f == kCampoNomFichero) {
    v.text = nom.nom_fitx_ext();
    return true;
  }
  if (tipo != kCarpetaFecha) {
    TNuvolFileData d;
    if (GetNuvol(d, false) && TElementoGPSfile::Retorna_Val_Campo_Global2(f, v, p)) return true;
  }
  if (guardado && guardado->Retorna_Val_Campo_Global2(f, v, p)) return true;
  return TElementoGPS::Retorna_Val_Campo_Global2(f, v, p);
}

// ---- Drag and drop, deletion ----

bool TManagerFiles::Aceptas_Drag(TElementoGPS& e, bool allowed) {
  if (top->BitSoloLectura() || !top->aceptaDrops || !allowed) return false;
  if (tipo == kArchivo || tipo == kCarpetaFecha) return false;
  TTipoObjetoGPS t = e.Tipo_Obj();
  if (t == togManagerFiles) t = e.Tipo_Obj2();
  if (top->tipoListado == togNinguno) return e.IsFile();
  return t == top->tipoListado;
}

bool TManagerFiles::Inserta_Hijo(TElementoGPS& e, TParamsInsertaHijo& p, TStringErr& err) {
  if (top->BitSoloLectura()) return true;
  TElementoGPS* coleccion = top->GetPadre();
  return coleccion ? coleccion->Inserta_Hijo(e, p, err) : true;
}

bool TManagerFiles::PermisoBorrarArchivo() const {
  if (top->BitSoloLectura()) return false;
  if (tipo == kArchivo) return TFitxUtils::Verifica_Existencia_Archivo(nom);
  if (tipo == kCarpeta) return TFitxUtils::Verifica_Existencia_Carpeta(nom, false);
  return false;
}
