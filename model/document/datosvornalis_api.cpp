// The document's side of the command interface of other programs: text
// commands answered at once, numbered commands posted to the main thread,
// and the click reports sent back.

#include <sys/stat.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "devices/livegps/api/vornaapi.h"
#include "elements/waypoints/baliza.h"
#include "elements/waypoints/balizasbase.h"
#include "foundation/files/nom_fitx.h"
#include "model/document/datosvornalis_pc.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/valcampo.h"

namespace {

constexpr TEnumCampo kCampoVelocidad = 99;
constexpr TEnumCampo kCampoCategoriaRedApi = 218;
constexpr int kIntentosClick = 12;
constexpr int kEsperaClickMs = 20;

// A position given in datum 0 (degrees and metres), in the working datum.
// False when a field is no finite number or the altitude does not fit the
// stored float; angles beyond 360 degrees leave the position empty.
bool LeePosicion(const DString& lon, const DString& lat, const DString& alt, TPuntoCoord& out) {
  double x, y, z;
  if (!VornaAPI_Numero(lon.c_str(), x) || !VornaAPI_Numero(lat.c_str(), y) || !VornaAPI_Numero(alt.c_str(), z))
    return false;
  if (std::fabs(z) > FLT_MAX) return false;
  TPuntoGrados g(x, y);
  g.altura = static_cast<float>(z);
  out = g;
  if (!out.EsNULL()) out.Convierte_Datum(0, -1);
  return true;
}

// The folder the program's icons are installed in.
std::string CarpetaIconos() { return std::string(TStringNomFitx::Ret_Path_Exe().c_str()) + "/symbols"; }

bool EsArchivo(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

void TDatos_Vornalis_PC::SetNotificaClicks(bool simple, bool doble) {
  NotificaClickSimple = simple;
  NotificaDobleClick = doble;
}

void TDatos_Vornalis_PC::MensajeVornalisAPI_F(const char* text, DString& reply) {
  reply.Vacia();
  const std::string msg(text ? text : "");
  const size_t coma = msg.find(',');
  const bool conArg = coma != std::string::npos && coma > 0;
  const std::string palabra = conArg ? msg.substr(0, coma) : msg;
  const std::string arg = conArg ? msg.substr(coma + 1) : std::string();

  if (palabra == "0") {
    reply = "hello world!";
    return;
  }
  // The mobiles' list has a lock of its own for the connection threads.
  if (palabra == "2" || palabra == "3" || palabra == "8") {
    flota.MensajeVornalisAPI_F(msg.c_str(), reply);
    return;
  }
  // The rest reads or changes what the main thread shows and edits.
  DString r;
  const bool hecho = VornaAPI_EnHiloPrincipal([&] {
    TBalizasBase* activo = dynamic_cast<TBalizasBase*>(BalizasUserA(false));
    if (palabra == "4") {
      r.Dsprintf("%d", activo ? activo->Numero() : 0);
    } else if (palabra == "5") {
      int n = 0;
      if (!VornaAPI_Entero(arg.c_str(), n)) {
        r = "Error:Wrong Parameters";
      } else if (!activo || !activo->Existe(n)) {
        r = "Error:Out of Range";
      } else {
        const TBaliza& b = (*activo)[n];
        r.Dsprintf("%.8f,%.8f,%.1f,%s,%s,%s", b.coord.Get_x(), b.coord.Get_y(), double(b.coord.GetAltura()),
                   b.GetShortName(), b.GetDescription(), b.GetNomSimbolo());
      }
    } else if (palabra == "6") {
      std::vector<DString> f;
      VornaAPI_Campos(msg.c_str(), ',', f);
      TPuntoCoord p;
      if (f.size() < 5 || !LeePosicion(f[1], f[2], f[3], p)) {
        r = "Error:Wrong Parameters";
      } else if (!activo) {
        r = "Error:No waypoint file";
      } else {
        TBaliza* b = new TBaliza(nullptr);
        b->coord = p;
        b->SetShortName(f[4].c_str());
        if (f.size() > 5) b->SetDescription(f[5].c_str());
        if (f.size() > 6) b->SetNomSimbolo(f[6].c_str());
        activo->Anyade(*b, -1, true);
        r = "ok";
      }
    } else if (palabra == "7") {
      const int i = activo ? activo->Busca(arg.c_str()) : -1;
      if (i >= 0) activo->Elimina(i);
      r = "ok";
    } else if (palabra == "a") {
      TValCampo v;
      TParamsRetValCampo p;
      r.Dsprintf("%d", Retorna_Val_Campo_Global2(kCampoCategoriaRedApi, v, p) ? v.AsInteger() : -1);
    } else if (palabra == "b") {
      TValCampo v;
      TParamsRetValCampo p;
      const double kmh = flota.Retorna_Val_Campo_Global2(kCampoVelocidad, v, p) ? v.AsDouble() * 3.6 : 0.0;
      // Truncated, and kept in int range whatever the mobile reports.
      r.Dsprintf("%d", std::isfinite(kmh) && std::fabs(kmh) < 2e9 ? static_cast<int>(kmh) : 0);
    } else if (!MensajeVornalisAPI_F_2(msg.c_str(), r)) {
      r = "Error:Wrong command";
    }
  });
  reply = hecho ? r : DString("Error:Not available");
}

void TDatos_Vornalis_PC::ExecVornalisAPI_datos(int number, const DString& text) {
  std::vector<DString> f;
  switch (number) {
    case 12: {
      VornaAPI_Campos(text.c_str(), ',', f);
      TPuntoCoord p;
      if (f.size() < 5 || !LeePosicion(f[2], f[3], f[4], p)) return;
      TBalizasBase* activo = dynamic_cast<TBalizasBase*>(BalizasUserA(false));
      if (!activo) return;
      TBaliza* b = new TBaliza(nullptr);
      b->coord = p;
      b->SetShortName(f[0].c_str());
      b->SetDescription(f[1].c_str());
      if (f.size() > 5) b->SetNomSimbolo(f[5].c_str());
      // The proximity radius (field 6) waits for the waypoint's radius field.
      activo->Anyade(*b, -1, true);
      Modificado_Objetos(false, nullptr);
      return;
    }
    case 13: {
      TBalizasBase* activo = dynamic_cast<TBalizasBase*>(BalizasUserA(false));
      const int i = activo ? activo->Busca(text.c_str()) : -1;
      if (i < 0) return;
      activo->Elimina(i);
      Modificado_Objetos(false, nullptr);
      return;
    }
    case 16: {
      VornaAPI_Campos(text.c_str(), ',', f);
      TPuntoCoord p;
      if (f.size() != 4 || !LeePosicion(f[1], f[2], f[3], p)) return;
      TBalizasBase* activo = dynamic_cast<TBalizasBase*>(BalizasUserA(false));
      const int i = activo ? activo->Busca(f[0].c_str()) : -1;
      if (i < 0) return;
      (*activo)[i].coord = p;
      Modificado_Objetos(false, nullptr);
      return;
    }
    case 18: {
      VornaAPI_Campos(text.c_str(), '|', f);
      int style = 0, extra = 0;
      if (f.size() > 3 && !VornaAPI_Entero(f[3].c_str(), style)) return;
      if (f.size() > 4 && !VornaAPI_Entero(f[4].c_str(), extra)) return;
      MessageBoxGPS(f.size() > 1 ? f[1].c_str() : "", f.size() > 2 ? f[2].c_str() : "", style, extra, nullptr);
      return;
    }
    case 23:
      // The drawing map of the map set comes with the editable vector maps;
      // until then there is nothing to draw on.
      return;
    case 31: {
      VornaAPI_Campos(text.c_str(), ',', f);
      if (f.size() < 2) return;
      const int i = flota.Localiza_Movil_ID(f[0].c_str());
      if (i < 0) return;
      // Icons come only from the program's own icon folder.
      if (!VornaAPI_NombreIcono(f[1].c_str()) || !EsArchivo(CarpetaIconos() + "/" + f[1].c_str())) return;
      TValCampo v;
      v.SetString(f[1].c_str());
      TStringErr err;
      flota.moviles[i].Modifica_Campo_Global2(TDatosMovilRivezoRud::kCampoIcono, v, err);
      return;
    }
    default:
      return;
  }
}

void TDatos_Vornalis_PC::MouseClickCallback(float lon, float lat, float alt, bool doubleClick) {
  if (!((NotificaClickSimple || doubleClick) && (NotificaDobleClick || !doubleClick))) return;
  DString data;
  if (alt > -9000.0f)
    data.Dsprintf("%.6f,%.6f,%.6f", double(lon), double(lat), double(alt));
  else
    data.Dsprintf("%.6f,%.6f", double(lon), double(lat));
  Trans_PipeVornaPort("M", data.c_str());
}

int TDatos_Vornalis_PC::Trans_PipeVornaPort(const char* command, const char* data) {
  std::string msg;
  if (command && *command) {
    msg = command;
    msg += '|';
  }
  msg += data ? data : "";
  msg += '\n';

  // The listener may be starting: about 220 ms of tries before giving up.
  return VornaAPI_Envia(kVornaAPISocketClicks, msg, kIntentosClick, kEsperaClickMs);
}
