// How a waypoint presents itself outside the map: names, hint, list rows,
// icon, context menu and the forms of its texts sent to devices.
#include <cstdio>

#include "elements/folders/contenedor/contenedor.h"
#include "elements/waypoints/baliza.h"
#include "elements/waypoints/baliza_ajustes.h"
#include "foundation/bitmaps/dib.h"
#include "foundation/coords/configcoords.h"
#include "foundation/drawing/coordidc.h"
#include "foundation/drawing/idc.h"
#include "foundation/maths/units.h"
#include "model/commands/lista/vectorcomandas.h"
#include "model/fields/campos.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/fields/registro.h"
#include "model/tree/valcampo.h"

namespace {

constexpr TComandasVornalis kMenuSeparador = TComandasVornalis(10);

TComandasVornalis MenuCmd(int n) { return TComandasVornalis(n); }

const char* MenuTexto(const char* seccion, int n) { return Texto_Idioma(seccion, n, ""); }

// A registered field of the waypoint as text; false when it does not answer.
bool MenuCampoRegistrado(TBaliza& b, const char* nombre, DString& out) {
  const TEnumCampo f = BuscaCampoRegistrado(nombre);
  if (f < 0) return false;
  TValCampo v;
  TParamsRetValCampo p(true, true, false, true);
  if (!b.Retorna_Val_Campo_Global2(f, v, p) || v.text.IsEmpty()) return false;
  out = v.text;
  return true;
}

}  // namespace

void TBaliza::Nom__Elemento(DString& out) { out = GetShortName(); }

bool TBaliza::GetTitulo(DString& out) {
  Nom__Elemento(out);
  TElementoGPS::GetTitulo(out);
  return true;
}

void TBaliza::Hint_Elemento(THintElementoParams& h) {
  h.texto.Vacia();
  Nom__Elemento(h.titulo);
  if (IsNavionicsPOI(false)) {
    h.texto = GetShortName();
    DString a, b;
    if (MenuCampoRegistrado(*this, "EXT/navionics:POI/DRVAL1", a) &&
        MenuCampoRegistrado(*this, "EXT/navionics:POI/DRVAL2", b))
      h.texto << " [" << a << "..." << b << "]";
    if (MenuCampoRegistrado(*this, "EXT/navionics:POI/VALDCO", a)) h.texto << " [" << a << "]";
    h.titulo = h.texto;
    return;
  }
  if (!modo.Bit(TModoPresentacion::kNombre)) h.texto << GetShortName() << "  ";
  if (coord.GetAltura() > -9990.0f) {
    DString alt;
    Obten_String_Altura(alt);
    h.texto << alt << "  ";
  }
  DString pos;
  coord.Coord_a_String(pos, false, balizas_ajustes::Entero("Coordenadas", "DatumDisplay", -1));
  h.texto << pos << "  ";
  const CDString desc = GetSubString(kTxtDescripcion);
  if (!desc.IsEmpty() && !modo.Bit(TModoPresentacion::kDescripcion)) {
    if (!h.texto.IsEmpty()) h.texto << "\r\n";
    h.texto << desc.c_str();
  }
  if (padre && !padre->nom.IsEmpty()) {
    if (!h.texto.IsEmpty()) h.texto << "\r\n";
    h.texto << padre->nom.nom_fitx_ext();
  }
  TPointIG px{0, 0};
  if (h.vista && h.vista->cvar(coord, px)) {
    TPointIG ancla(12345, 12345);
    if (Pinta2w(*h.vista, px, 0, true, true, 0, false, &ancla)) h.anclaEtiqueta = ancla;
  }
}

bool TBaliza::Retorna_Descripcion_Listas(DString& out, bool) {
  TCampos campos;
  const DString lista = balizas_ajustes::Texto("Campos", "Campos_Resumen_Waypoint", "713,707");
  int valores[32];
  const int n = lista.LeeArrayInts(",", valores, 32);
  for (int i = 0; i < n; i++) campos.Anyade(valores[i]);
  Obten_String_Campos(out, campos, false, true);
  return true;
}

bool TBaliza::Pinta_Descripcion_Listas(IDC& dc, const TRectIG& r, TParamsPintaDescr& p) {
  TCampos campos;
  const DString lista = balizas_ajustes::Texto("Campos", "Campos_Resumen_Waypoint", "713,707");
  int valores[32];
  const int n = lista.LeeArrayInts(",", valores, 32);
  for (int i = 0; i < n; i++) campos.Anyade(valores[i]);
  dc.SetBkMode(1);
  Pinta_Lista_Campos(dc, r, campos, p);
  return true;
}

float TBaliza::GetHeightOnTreeView() {
  return balizas_ajustes::Texto("Campos", "Campos_Resumen_Waypoint", "713,707").IsEmpty() ? 1.0f : 2.6f;
}

bool TBaliza::GetIconEx(TParamsGetIcon& p) {
  p.iconIndex = -1;
  if (Verifica_Carga_DIB()) p.iconPath = icono->file_name;
  p.SetDib(icono);
  return true;
}

bool TBaliza::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags_, int) {
  const int flags = int(flags_);
  if (flags & 0x400) {
    menu << MenuCmd(151);
    return true;
  }
  if (flags & 0x200) {
    menu << MenuCmd(151) << MenuCmd(157);
    return true;
  }
  if (flags & 0x80) return false;
  if (flags & 0x8) {
    menu << MenuCmd(IsGeoCache() ? 451 : 453) << MenuCmd(157);
    return true;
  }
  if (flags & 0x40) {
    menu << MenuCmd(451) << MenuCmd(408) << MenuCmd(157);
    return true;
  }
  const bool soloLectura = EsSoloLectura();
  if (flags & (0x2 | 0x4000 | 0x8000)) menu << MenuCmd(157) << kMenuSeparador;
  menu.Anyade_Comanda(MenuCmd(451), true);
  if (!soloLectura) menu.Anyade_Comanda(MenuCmd(452), false, EsPtoRoadbook() ? MenuTexto("Menu", 2208) : nullptr);
  if (flags & 0x1) menu << MenuCmd(457);
  if (*GetURL()) menu.Anyade_Comanda(MenuCmd(583), true);
  // Attached files open from the menu, except a track's: its waypoints'
  // files belong to the track points.
  const int n = NumAdjuntos();
  if (n > 0 && padre != togTrack) {
    VectorS<const TFitxCont*> fitx{4, 4};
    for (int i = 0; i < contenedor->fitxers.Numero(); i++) {
      const int k = contenedor->fitxers.Base() + i;
      if (contenedor->fitxers.Existe(k)) fitx.Anyade(&contenedor->fitxers[k], -1);
    }
    if (n == 1) {
      const TFitxCont& f = *fitx[fitx.Base()];
      DString caption(MenuTexto("VeduzIZU", 137));
      caption << " " << f.fichero.nom_fitx_ext();
      menu.Anyade_Comanda(MenuCmd(150), false, caption.c_str(), f.fichero.c_str());
    } else {
      auto* sub = new TVectorComandas();
      for (int i = 0; i < fitx.Numero(); i++) {
        const TFitxCont& f = *fitx[fitx.Base() + i];
        sub->Anyade_Comanda(MenuCmd(150), false, f.fichero.nom_fitx_ext(), f.fichero.c_str());
      }
      menu.Anyade_Comanda(MenuCmd(150), false, MenuTexto("VeduzIZU", 269));
      menu.Anyade_Popup(MenuTexto("VeduzIZU", 137), *sub);
    }
  }
  if (!soloLectura) {
    auto* sub = new TVectorComandas();
    *sub << MenuCmd(2002) << MenuCmd(2005);
    if (n > 0) *sub << MenuCmd(2006);
    menu.Anyade_Popup(MenuTexto("VeduzIZU", 124), *sub);
  }
  menu << kMenuSeparador;
  if (flags & 0x1) {
    if (menu.Busca(MenuCmd(154)) < 0) menu << MenuCmd(154);
    menu << kMenuSeparador;
  }
  if (!(flags & 0x4) && !soloLectura) Anyade_Command_Popup_Share(menu, togNinguno);
  if (!(flags & 0x4)) menu << MenuCmd(453);
  if ((flags & 0x2) && padre == togRuta) menu << MenuCmd(2601) << MenuCmd(2602);
  if ((flags & 0x2) && padre == togBalizas) {
    padre->AddMenuOrderByCommands(menu);
    if (flags & 0x4000) menu << MenuCmd(2634);
  }
  return true;
}

DString TBaliza::nom_curt_GPS(int) const {
  DString s(GetShortName());
  s.Elimina_Caracteres_128();
  s.A_Mayusculas();
  return s;
}

DString TBaliza::descripcion_GPS() const {
  DString s(GetDescription());
  s.Elimina_Caracteres_128();
  s.A_Mayusculas();
  return s;
}

void TBaliza::Set_Nombre_Altura_Brauniger() {
  DString name(GetShortName());
  const float a = coord.GetAltura();
  if (name.strlen() > 3 || a < 0) return;
  while (name.strlen() < 3) name << '-';
  // The instrument reads the altitude from the name's last three digits.
  const bool pies = int(Unidades.Unidad_Por_Defecto(TEnumTipoMagnitudes(2))) == 14;
  const int codigo = pies ? int(a / 0.3048f / 100) : int(a / 10);
  char digitos[16];
  std::snprintf(digitos, sizeof digitos, "%03d", codigo);
  name << digitos;
  SetShortName(name.c_str());
}
