// Menu blocks of the element: the file submenu, the share submenus and the
// state of the delete and rename commands.

#include <memory>
#include <string>
#include <vector>

#include "foundation/coords/configcoords.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fitx_utils.h"
#include "model/config/config.h"
#include "model/commands/comandas/comando.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/tree/elementogps.h"
#include "model/tree/trackproviders.h"

namespace {

// The language text used as a format with one "%s"; only the first "%s" is
// replaced, so a stray directive in a translation cannot read past name.
DString FormatoUno(const char* format, const char* name) {
  std::string s = format;
  const size_t at = s.find("%s");
  if (at != std::string::npos) s.replace(at, 2, name);
  return DString(s.c_str());
}

bool TieneComillasOControl(const DString& s) {
  for (int i = 0, n = s.strlen(); i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(s.fastget(i));
    if (c == '"' || c < 0x20) return true;
  }
  return false;
}

}  // namespace

DString TElementoGPS::ParametroBorrarArchivo(const TStringNomFitx& path) {
  DString p("/file:\"");
  p += path.c_str();
  p += '"';
  return p;
}

bool TElementoGPS::SetMenuRaro(TVectorComandas& menu, const DString& options) const {
  bool added = false;
  if (options.strstr("+gpx") >= 0 && !IsFile()) {
    Anyade_Submenu_SubItem_Conjunto(menu);
    added = true;
  }
  if (options.strstr("+sortby") >= 0) added = AddMenuOrderByCommands(menu);
  if (options.strstr("+share") >= 0) Anyade_Command_Popup_Share(menu, static_cast<TTipoObjetoGPS>(-1));
  return added;
}

void TElementoGPS::Anyade_Submenu_SubItem_Conjunto(TVectorComandas& menu) const {
  const TElementoGPS* f = GetPersistentElem();
  if (!f) return;
  DString folder, name;
  f->nom.Separa_Path_Fitx(folder, name);
  auto sub = std::make_unique<TVectorComandas>();
  *sub << cmd_2604;
  sub->Anyade_Comanda(cmd_2617, false, FormatoUno(Texto_Idioma("Menu", 614), name.c_str()).c_str());
  // The handler deletes whatever file the parameter names: a path that
  // would not survive the quoting is not offered.
  if (!TieneComillasOControl(f->nom))
    sub->Anyade_Comanda(Command_Popup_Archivo_Eliminar_Disk, false,
                        FormatoUno(Texto_Idioma("Menu", 615), name.c_str()).c_str(),
                        ParametroBorrarArchivo(f->nom).c_str());
  menu.Anyade_Popup(name.c_str(), *sub.release());
}

void TElementoGPS::Anyade_Command_Popup_Share(TVectorComandas& menu, TTipoObjetoGPS kind) const {
  if (kind == static_cast<TTipoObjetoGPS>(-1)) kind = Tipo_Obj();
  bool email = false, services = false, suunto = false, dropbox = false, friends = true;
  switch (kind) {
    case togTrack:
      email = services = suunto = dropbox = true;
      break;
    case togRuta:
      email = suunto = dropbox = true;
      break;
    case togBalizas:
      email = dropbox = true;
      break;
    case togTrackActividad:
      suunto = true;
      break;
    case togRelieve:
    case togMapa:
      friends = false;
      break;
    default:
      break;
  }
  // Each submenu list goes to the menu, which owns it from then on.
  auto share = std::make_unique<TVectorComandas>();
  auto serv = std::make_unique<TVectorComandas>();
  if (email) *share << cmd_580;
  if (services) AddShareTrackProviders(*serv);
  if (suunto && IsProviderAvailable(TAvailableProviders::suunto)) *share << cmd_2648;
  if (dropbox && IsProviderAvailable(TAvailableProviders::dropbox)) *share << cmd_2619;
  TElementoGPS* self = const_cast<TElementoGPS*>(this);
  AddShareDevice(*share, self->GetPadreTipo(togStorage), self);
  if (friends) AddShareFriends(*share, *serv);
  if (share->Numero() > 0) menu.Anyade_Popup(Texto_Idioma("VeduzIZU", 96), *share.release(), cmdNinguna, ".elems104");
  if (serv->Numero() > 0) menu.Anyade_Popup(Texto_Idioma("Menu", 855), *serv.release(), cmdNinguna, ".elems105");
}

bool TElementoGPS::AddShareTrackProviders(TVectorComandas& list) const {
  TStringNomFitx file;
  file.Set_Path_y_Fitx(TStringNomFitx::Ret_Path_AppData().c_str(), "ptp.dat");
  DString text;
  if (TFitxUtils::Verifica_Existencia_Archivo(file)) TFicheroQOR::LeeTodoAString(file, text, nullptr);
  std::vector<TTrackProviderEntry> providers;
  if (!Lee_TrackProviders(text, providers)) return false;
  DString folder = TStringNomFitx::Ret_Path_Temp();
  folder += "/trackproviders";
  for (TTrackProviderEntry& e : providers) {
    // Every part was checked to be a plain word or a name without path
    // characters, so the icon stays inside its folder.
    DString icon;
    if (!e.imageExt.IsEmpty()) {
      TStringNomFitx path;
      DString name("rtpfi");
      name += e.data.name;
      name += e.data.id;
      name += '.';
      name += e.imageExt;
      path.Set_Path_y_Fitx(folder.c_str(), name.c_str());
      if (TFitxUtils::Verifica_Existencia_Archivo(path)) icon = path.c_str();
    }
    if (e.data.id == "vornalis" && Config) Config->TrackProvidersCredentials.GetValorStr(e.data.credentials);
    TItemComanda& c =
        list.Anyade_Comanda(cmd_780, false, e.data.name.c_str(), nullptr, icon.IsEmpty() ? nullptr : icon.c_str());
    TrackProvider_AlMapa(e.data, c.dataParams);
  }
  return true;
}

bool TElementoGPS::IsProviderAvailable(TAvailableProviders::eProviderType t) {
  if (!Config) return false;
  DString discover, mine;
  Config->DiscoverProviders.GetValorStr(discover);
  Config->MyProviders.GetValorStr(mine);
  return TAvailableProviders(discover).IsAvailable(t) || TAvailableProviders(mine).IsAvailable(t);
}

void TElementoGPS::AddShareFriends(TVectorComandas& share, TVectorComandas& services) const {
  if (!Config) return;
  DString account;
  Config->GPRS_Sending_Email.GetValorStr(account);
  if (account.IsEmpty()) return;
  share << cmd_2626;
  services << cmd_2631;
}

bool TElementoGPS::AddMenuOrderByCommands(TVectorComandas&) const { return false; }

bool TElementoGPS::Obten_Estado_Boton(TCommandVornalisadv& cmd, int& check, int&, bool& enabled, bool&) const {
  switch (cmd.comanda) {
    case Command_Popup_Archivo_Eliminar_Disk: {
      check = 0;
      // A parameter names a file to delete: only the element's own file,
      // and only when the element may delete it.
      if (cmd.param.IsEmpty()) {
        enabled = PermisoBorrarArchivo();
      } else {
        const TElementoGPS* f = GetPersistentElem();
        enabled = f && cmd.param == ParametroBorrarArchivo(f->nom).c_str() && f->PermisoBorrarArchivo();
      }
      return true;
    }
    case Command_Popup_Archivo_Renombrar:
      check = 0;
      enabled = !SaveProhibido();
      return true;
    default:
      return false;
  }
}

bool TElementoGPS::AddShareDevice(TVectorComandas& list, TElementoGPS* device, TElementoGPS* element) const {
  TElementoGPS* p = GetPadre();
  return p && p != this ? p->AddShareDevice(list, device, element) : false;
}
