#include "model/document/managers/coordsmanager.h"

#include <cmath>

#include "foundation/coords/proylista.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/drawing/idc.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/text/stringerr.h"
#include "model/config/config.h"
#include "model/fields/campos.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/fields/registro.h"
#include "model/tree/valcampo.h"
#include "platform/gdi/gdi.h"

namespace {
TCoordsManager* g_coordsManager = nullptr;
TDatos_Vornalis* g_coordsDatos = nullptr;

// Settings of section "Coordenadas"; their defaults while no settings
// object exists (tools and tests).
int CoordsSistema() { return Config ? Config->Sistema.GetValor() : 1; }
int CoordsDatumDisplay() { return Config ? Config->DatumDisplay.GetValor() : 0; }
int CoordsModoGrados() { return Config ? Config->Modo_Grados_Min_Seg.GetValor() : 1; }
int CoordsPrecision() { return Config ? Config->Precision_Display.GetValor() : 0; }
int CoordsBlueNums() { return Config ? Config->Proyection_Blue_Nums.GetValor() : 3; }

const char* CoordsTexto(int n) { return IdiomaDefGPS.secVeduzIZU[n].c_str(); }

// Easting and northing as the rows show them.
DString CoordsMetros(double v) {
  const int dec = CoordsPrecision();
  DString t;
  if (dec > 0)
    t.Dsprintf("%.*f", dec, v);
  else
    t.Dsprintf("%.0f", std::round(v));
  return t;
}

constexpr int kCoordsAnchoMaximo = 130;
constexpr uint32_t kCoordsAzul = 0xFF0000;
}  // namespace

TCoordsManager::TCoordsManager() {
  nom = CoordsTexto(21);
  // Described only: the painting context makes the font at its own scale.
  font.CreateDpr(IDC::GetDefaultFontName().c_str(), 18, 0, false, 1.0f, false);
}

TCoordsManager::~TCoordsManager() {
  if (g_coordsManager == this) g_coordsManager = nullptr;
}

TCoordsManager* TCoordsManager::GetGlobalCoordsManager(TPuntoCoord& position, TElementoGPS* parent, bool editable,
                                                       bool withAltitude) {
  if (g_coordsManager == nullptr) g_coordsManager = new TCoordsManager();
  g_coordsManager->SetCoords(position, editable, withAltitude);
  g_coordsManager->SetPadre(parent);
  return g_coordsManager;
}

void TCoordsManager::SetDatos(TDatos_Vornalis* datos) { g_coordsDatos = datos; }
TDatos_Vornalis* TCoordsManager::GetDatos() { return g_coordsDatos; }

void TCoordsManager::SetCoords(TPuntoCoord& position, bool edit, bool withAltitude) {
  const int sistema = CoordsSistema();
  const int datumDisplay = CoordsDatumDisplay();
  if (&position == coord && datumDisplay == datumAlSet && sistema == sistemaAlSet) {
    Calcula_CoordD();
    return;
  }
  puntproy = TPuntoProyZona();
  puntproyValido = false;
  coord = &position;
  sistemaAlSet = sistema;
  datumDefecto = datumAlSet = datum = datumDisplay;
  tipoGrados = CoordsModoGrados();
  nom = CoordsTexto(21);
  editable = edit;
  conAltura = withAltitude;
  textoEste.Vacia();
  textoNorte.Vacia();
  RecalculaZona();
  Actu_Datum_Por_Proy();
  Calcula_CoordD();
}

TProyeccionVirtual* TCoordsManager::ClaseProyeccion() const {
  return Lista_Proyecciones().Proyeccion_Tipo(EProyeccion(sistemaAlSet));
}

void TCoordsManager::RecalculaZona() {
  proyeccion.Set_Proyeccion(EProyeccion(sistemaAlSet));
  if (coord != nullptr && coord->Rellenado())
    proyeccion.SetZonaOptima(*coord);
  else if (!puntproy.zona.IsEmpty())
    Zona_A_Proyeccion();
}

void TCoordsManager::Zona_A_Proyeccion() {
  // The number is read whatever its width ("5" as well as "05T"); the
  // hemisphere is the point's, so a zone change never flips it.
  TZona z;
  z.numero = static_cast<int8_t>(puntproy.NumeroZona());
  z.Set_Letra_NS(puntproy.norte ? 'N' : 'S');
  proyeccion.Set_Zona_UTM(z);
}

void TCoordsManager::Actu_Datum_Por_Proy() {
  const TProyeccionVirtual* clase = ClaseProyeccion();
  const int preferido = clase != nullptr ? clase->Datum_Preferido() : -1;
  datum = preferido < 0 ? datumDefecto : preferido;
  Calcula_CoordD();
}

void TCoordsManager::Calcula_CoordD() {
  if (coord == nullptr) {
    coordD.Vacia();
    return;
  }
  coordD = *coord;
  if (coordD.Rellenado()) coordD.Convierte_Datum(-1, datum);
}

void TCoordsManager::AntiCalcula_CoordD() {
  if (coord == nullptr) return;
  TPuntoCoord nuevo = coordD;
  if (nuevo.Rellenado()) nuevo.Convierte_Datum(datum, -1);
  // The altitude counts as a change: the element must be told of it too.
  const bool cambio = nuevo != *coord || nuevo.GetAltura() != coord->GetAltura();
  *coord = nuevo;
  if (cambio && padre != nullptr) padre->TeModifique(nullptr);
}

void TCoordsManager::Calc_puntproy() {
  puntproyValido = false;
  if (!coordD.Rellenado()) return;
  // The display position is already in the display datum: no second shift.
  TPuntoCoord p = coordD;
  puntproyValido = proyeccion.Coords_a_ProyZona(p, puntproy, datum);
}

void TCoordsManager::Lee_puntproy() {
  TPuntoCoord p = coordD;
  if (!proyeccion.ProyZona_a_Coords(puntproy, p, datum)) return;
  p.SetAltura(coordD.GetAltura());
  coordD = p;
  AntiCalcula_CoordD();
}

DString TCoordsManager::StrTipoGrados(int tipo) {
  DString t;
  switch (tipo) {
    case 0:
      t = "dd.dddddd";
      break;
    case 1:
      t << "dd" << CoordsTexto(97) << " mm.mmm'";
      break;
    case 2:
      t << "dd" << CoordsTexto(97) << " mm'ss.ss''";
      break;
    case 3:
      t = "gr, France Decimal Degrees";
      break;
    default:
      break;
  }
  return t;
}

DString TCoordsManager::StrNorteSur(int norte) {
  DString t;
  t << (norte ? "N (" : "S (") << CoordsTexto(norte ? 130 : 131) << ")";
  return t;
}

bool TCoordsManager::Incre_Extremos(TRectCoord& r) {
  if (coord == nullptr) return false;
  AntiCalcula_CoordD();
  r.Incrementa(*coord, 0, true);
  return true;
}

TPuntoCoord* TCoordsManager::CoordPtr(int) { return coord; }

bool TCoordsManager::PropsGotoParentOk() { return padre != nullptr; }

void TCoordsManager::Obten_Campos_Props(TCampos& c) {
  const TProyeccionVirtual* clase = ClaseProyeccion();
  const bool geo = sistemaAlSet == 1;
  const bool texto = !geo && clase != nullptr && clase->Usa_Coords_Str();
  if (geo) {
    c.Anyade(kCampoLat);
    c.Anyade(kCampoLon);
  } else if (texto) {
    c.Anyade(kCampoTexto);
  } else {
    c.Anyade(kCampoEste);
    c.Anyade(kCampoNorte);
  }
  c.Anyade(kCampoSistema);
  c.Anyade(kCampoDatum);
  if (geo) c.Anyade(kCampoTipoGrados);
  if (!texto && clase != nullptr && clase->Usa_Str_Zonas() != 0) {
    c.Anyade(kCampoZona);
    if (clase->Usa_NS_Zona()) c.Anyade(kCampoHemisferio);
  }
  if (conAltura) c.Anyade(kCampoAltura);
  if (!Direccion(0).IsEmpty()) c.Anyade(kCampoDireccion);
}

DString TCoordsManager::Direccion(int) const {
  // Street addresses need the address index's record, which this build
  // does not have yet: no document answers, so there is no address row.
  return DString();
}

bool TCoordsManager::Campo_Global_Editable(TEnumCampo f) const {
  if (!editable || f == kCampoDireccion) return false;
  return f >= kCampoEste && f <= kCampoTexto && (f < 2510 || f > 2513);
}

int TCoordsManager::Magnitud_Campo(TEnumCampo f) const {
  if (f == kCampoZona) {
    const TProyeccionVirtual* clase = ClaseProyeccion();
    if (clase != nullptr && clase->Usa_Str_Zonas() == 2) return 0;
  }
  return TElementoGPS_Singleton::Magnitud_Campo(f);
}

int TCoordsManager::PuedeEmpilarPropUndo(TEnumCampo) { return 3; }

void TCoordsManager::TeModifique(TeModifiqueParam*) { Calcula_CoordD(); }

bool TCoordsManager::Get_Lista_Campo(IDCcoord*, TEnumCampo f, VectorP<TValCampo>& list) {
  switch (f) {
    case kCampoSistema: {
      const TListaProyecciones& l = Lista_Proyecciones();
      for (int i = 0; i < l.Numero(); i++) {
        if (!l.Proyeccion_Con_Sistema_Publico(i)) continue;
        list.Anyade(new TValCampo(static_cast<int>(l.GetEProyeccion(i)), l.NomProyeccion(i), nullptr), -1);
      }
      return true;
    }
    case kCampoDatum: {
      const TDatumProvider& d = Datum_Provider();
      for (int i = 0; d.Existe(i); i++) list.Anyade(new TValCampo(i, d.Nombre_Datum(i), nullptr), -1);
      return true;
    }
    case kCampoHemisferio:
      list.Anyade(new TValCampo(1, StrNorteSur(1).c_str(), nullptr), -1);
      list.Anyade(new TValCampo(0, StrNorteSur(0).c_str(), nullptr), -1);
      return true;
    case kCampoTipoGrados:
      for (int i = 0; i < 4; i++) list.Anyade(new TValCampo(i, StrTipoGrados(i).c_str(), nullptr), -1);
      return true;
    default:
      return false;
  }
}

bool TCoordsManager::Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) {
  if (f < kCampoEste || f > kCampoTexto || (f >= 2510 && f <= 2513)) return false;
  switch (f) {
    case kCampoEste:
    case kCampoNorte:
    case kCampoZona:
    case kCampoHemisferio:
    case kCampoTexto:
      Calc_puntproy();
      break;
    default:
      break;
  }
  switch (f) {
    case kCampoEste:
    case kCampoNorte: {
      const double n = f == kCampoEste ? puntproy.x : puntproy.y;
      v.SetDouble(n);
      v.text = puntproyValido ? CoordsMetros(n) : (f == kCampoEste ? textoEste : textoNorte);
      return true;
    }
    case kCampoSistema: {
      v.SetDouble(sistemaAlSet);
      const TListaProyecciones& l = Lista_Proyecciones();
      v.text = l.NomProyeccion(l.PosVec_EProyeccion(EProyeccion(sistemaAlSet)));
      return true;
    }
    case kCampoDatum:
      v.SetDouble(datum);
      v.text = Datum_Provider().Nombre_Datum(datum);
      return true;
    case kCampoZona:
      v.SetString(puntproyValido ? puntproy.zona.c_str() : "");
      return true;
    case kCampoHemisferio:
      v.SetDouble(puntproy.norte ? 1 : 0);
      v.text = StrNorteSur(puntproy.norte ? 1 : 0);
      return true;
    case kCampoLat:
    case kCampoLon: {
      TPuntoGrados g;
      coordD.A_Grados(g, datum);
      if (!g.Verifica_NoAberrante()) g.y = 0;
      DString t;
      if (f == kCampoLat)
        g.A_Str_Y(t, tipoGrados);
      else
        g.A_Str_X(t, tipoGrados);
      v.SetDouble(f == kCampoLat ? g.y : g.x);
      v.text = t;
      return true;
    }
    case kCampoAltura:
      v.SetDouble(coordD.GetAltura());
      Prepara_String_Campo(f, v, p);
      return true;
    case kCampoDireccion: {
      const DString d = Direccion(16);
      if (d.IsEmpty()) return false;
      v.SetString(d.c_str());
      return true;
    }
    case kCampoTipoGrados:
      v.SetDouble(tipoGrados);
      v.text = StrTipoGrados(tipoGrados);
      return true;
    case kCampoTexto: {
      DString t;
      if (!puntproyValido || !proyeccion.Proy_a_Str(puntproy, t, 0)) t = textoEste;
      v.SetDouble(0);
      v.text = t;
      return true;
    }
    default:
      return false;
  }
}

bool TCoordsManager::Lee_Angulo(bool latitud, TValCampo& v, TStringErr& err) {
  double valor = v.number;
  if (!v.text.IsEmpty()) {
    bool esLatitud = latitud;
    DString error;
    if (!TPuntoGrados::Lee_Coord(v.text.c_str(), esLatitud, valor, error)) {
      err = error;
      return false;
    }
    // "E 2" typed in the latitude row would move the point to a wrong place.
    if (esLatitud != latitud) {
      err = latitud ? "Latitude expected: N or S" : "Longitude expected: E or W";
      return false;
    }
  }
  const double limite = latitud ? 90.0 : 180.0;
  if (!(std::fabs(valor) <= limite)) {
    err = latitud ? "Latitude out of range" : "Longitude out of range";
    return false;
  }
  // A position never filled starts at 0 on the other axis.
  if (!coordD.Rellenado()) {
    coordD.Set_x(0);
    coordD.Set_y(0);
  }
  if (latitud)
    coordD.Set_y(valor);
  else
    coordD.Set_x(valor);
  AntiCalcula_CoordD();
  return true;
}

bool TCoordsManager::Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr& err) {
  switch (f) {
    case kCampoEste:
    case kCampoNorte:
    case kCampoZona:
    case kCampoHemisferio:
      // The other components of the point are those shown now.
      Calc_puntproy();
      break;
    default:
      break;
  }
  switch (f) {
    case kCampoEste:
    case kCampoNorte: {
      DString t;
      t.Dsprintf("%.3f", v.number);
      if (f == kCampoEste) {
        puntproy.x = v.number;
        textoEste = t;
      } else {
        puntproy.y = v.number;
        textoNorte = t;
      }
      Lee_puntproy();
      return true;
    }
    case kCampoSistema:
      sistemaAlSet = v.AsInteger();
      puntproy.InitZero();
      puntproyValido = false;
      RecalculaZona();
      Actu_Datum_Por_Proy();
      return true;
    case kCampoDatum:
      datumDefecto = datum = v.AsInteger();
      Calcula_CoordD();
      return true;
    case kCampoZona:
      if (!v.text.IsEmpty()) {
        puntproy.zona = v.text;
      } else {
        // Typed numbers arrive with float noise: 30.999995 means zone 31.
        puntproy.zona.Dsprintf("%02d", static_cast<int>(v.number + 0.00001));
      }
      Lee_puntproy();
      Zona_A_Proyeccion();
      return true;
    case kCampoHemisferio:
      puntproy.norte = v.number != 0;
      Zona_A_Proyeccion();
      Lee_puntproy();
      return true;
    case kCampoLat:
    case kCampoLon:
      return Lee_Angulo(f == kCampoLat, v, err);
    case kCampoAltura:
      coordD.SetAltura(static_cast<float>(v.number));
      AntiCalcula_CoordD();
      return true;
    case kCampoTipoGrados:
      tipoGrados = v.AsInteger();
      if (Config) Config->Modo_Grados_Min_Seg = tipoGrados;
      return true;
    case kCampoTexto: {
      TPuntoProyZona p = puntproy;
      if (proyeccion.Str_a_Proy(v.text, p)) {
        puntproy = p;
        textoEste = v.text;
        Lee_puntproy();
      }
      return true;
    }
    default:
      return false;
  }
}

bool TCoordsManager::HayPintaPropiedad(TEnumCampo f) {
  return f == kCampoEste || f == kCampoNorte || f == kCampoLat || f == kCampoLon;
}

bool TCoordsManager::PintaPropiedad(IDC& dc, const TRectIG& cell, TColorIG& back, TColorIG& textColour, TEnumCampo f,
                                    TValCampo* v, bool withText) {
  if (!HayPintaPropiedad(f))
    return TElementoGPS_Singleton::PintaPropiedad(dc, cell, back, textColour, f, v, withText);
  DString texto;
  if (v != nullptr) {
    texto = v->text;
  } else {
    TValCampo val;
    TParamsRetValCampo p;
    Retorna_Val_Campo_Global2(f, val, p);
    texto = val.text;
  }
  TRectIG r = cell;
  if (r.right > r.left + kCoordsAnchoMaximo) r.right = r.left + kCoordsAnchoMaximo;
  dc.SetFont(font, 0);
  dc.SetBkMode(platform::gdi::TRANSPARENT);
  const int formato = static_cast<int>(platform::gdi::DT_SINGLELINE | platform::gdi::DT_VCENTER | platform::gdi::DT_RIGHT);
  if (f == kCampoLat || f == kCampoLon) {
    dc.SetTextColor(textColour);
    dc.DrawTextA(texto, r, formato);
    return true;
  }
  const int punto = texto.strchr('.');
  int corte = (punto >= 0 ? punto : texto.strlen()) - CoordsBlueNums();
  if (corte < 0) corte = 0;
  const DString azul = texto.SubString(corte);
  const DString inicio = texto.SubString(0, corte);
  dc.SetTextColor(TColorIG(kCoordsAzul));
  TRectIG ra = r;
  dc.DrawTextA(azul, ra, formato);
  const int anchoAzul = azul.IsEmpty() ? 0 : dc.GetTextExtent(azul.c_str()).width;
  if (!inicio.IsEmpty()) {
    TRectIG ri = r;
    ri.right -= anchoAzul + 1;
    dc.SetTextColor(textColour);
    dc.DrawTextA(inicio, ri, formato);
  }
  return true;
}
