// Which fields a track offers: its property panel and groups, its list
// columns, its point list, the allowed values of list fields, the colouring
// choices and the info text of a point.
#include <strings.h>

#include <cstdlib>
#include <cstring>

#include "elements/tracks/track/track.h"
#include "foundation/coords/configcoords.h"
#include "model/config/config.h"
#include "model/fields/atributos.h"
#include "model/fields/campos.h"
#include "model/fields/campos_vistas.h"
#include "model/fields/camposxml.h"
#include "model/fields/categorias/categoriatrack.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/fields/registro.h"
#include "model/tree/elementogps_params.h"
#include "model/tree/valcampo.h"

namespace track_campos_listas {

constexpr int kEdicionSyla = 0;
constexpr int kEdicionTerv = 1;

bool Edicion(int e) { return Config && int(Config->ProgrammType) == e; }

bool TiempoAtras(const TTrack& t) {
  for (int i = 1; i < t.NumPuntos(); ++i) {
    const TPuntVol& a = t.Punto(i - 1);
    const TPuntVol& b = t.Punto(i);
    if (a.TempsValid() && b.TempsValid() && b.tiempo < a.tiempo) return true;
  }
  return false;
}

}  // namespace track_campos_listas

namespace tclistas = track_campos_listas;

void TTrack::Obten_Campos_Props(TCampos& c) {
  if (c.flag) {
    for (TEnumCampo f : {133, 403, 169}) c.Anyade(f);
    return;
  }
  if (CamposXML.Obten_Campos_Props(c, togTrack, 0, nullptr)) return;
  const bool proto = Modo_Prototipo();
  for (TEnumCampo f : {188, 189, 190, 191, 192, 193, 195, 194}) c.Anyade(f);
  if (tclistas::Edicion(tclistas::kEdicionSyla) || proto)
    for (TEnumCampo f : {196, 154, 140}) c.Anyade(f);
  if (tclistas::Edicion(tclistas::kEdicionTerv) || proto) c.Anyade(197);
  c.Anyade(221);
  c.Anyade(717);
  if (proto) c.Anyade(2719);
  InflaSubCampos(c);
}

bool TTrack::AnyadeSubCampos(TCampos& c, TEnumCampo grupo) {
  if (CamposXML.Obten_SubCampos_Props(grupo, c, togTrack, 0, nullptr)) return true;
  const bool proto = Modo_Prototipo();
  const bool syla = tclistas::Edicion(tclistas::kEdicionSyla);
  const bool terv = tclistas::Edicion(tclistas::kEdicionTerv);
  auto anyade = [&c](std::initializer_list<TEnumCampo> l) {
    for (TEnumCampo f : l) c.Anyade(f);
  };
  switch (grupo) {
    case 188:
      c.Anyade(133);
      if (tclistas::TiempoAtras(*this)) c.Anyade(180);
      anyade({184, 101});
      if (proto) anyade({256, 532});
      if (syla || proto) c.Anyade(106);
      c.Anyade(102);
      if (syla) c.Anyade(173);
      anyade({113, 252});
      AnyadeSubCampos(c, 224);
      if (proto) c.Anyade(2718);
      return true;
    case 189:
      anyade({109, 110, 111, 108, 103, 161, 162});
      if (proto) c.Anyade(163);
      return true;
    case 190: anyade({116, 117, 171}); return true;
    case 191:
      anyade({160, 172, 169, 175, 149, 170});
      if (proto) anyade({718, 719});
      return true;
    case 192:
      c.Anyade(114);
      if (syla) c.Anyade(157);
      anyade({115, 139});
      return true;
    case 193: anyade({112, 153, 107, 164}); return true;
    case 194: anyade({127, 227, 126, 223, 228, 165, 104, 105}); return true;
    case 195:
      anyade({118, 119, 121, 137, 138, 125, 122, 123, 124, 186});
      if (terv) anyade({158, 159});
      return true;
    case 196: anyade({128, 129, 141, 142}); return true;
    case 197:
      c.Anyade(178);
      if (proto) c.Anyade(179);
      anyade({234, 235, 236, 232, 176, 177});
      if (extra_fields.Busca(376) >= 0) c.Anyade(376);
      return true;
    case 154: anyade({155, 156, 166, 167, 168}); return true;
    case 221:
      for (int k = 0; k < extra_fields.Numero(); ++k) c.Anyade(extra_fields[k].campo);
      return true;
    case 224: anyade({401, 402, 403, 404, 406, 407}); return true;
    case 253: anyade({184, 402, 403, 404, 406, 407, 113}); return true;
    default: return false;
  }
}

void TTrack::Obten_Campos_Listas(TCampos& c) { c.Anyade(133); }

void TTrack::Obten_Campos_Lista_Puntos(TCampos& c) {
  const char* path = nom.c_str();
  const char* punto = path ? std::strrchr(path, '.') : nullptr;
  const bool trk = punto && strcasecmp(punto + 1, "TRK") == 0;
  Set_Campos_Disponibles_ListaPuntosTrack(c, false, trk);
  Obten_Campos_PuntTrack_Extra(c);
}

void TTrack::Obten_Campos_PuntTrack_Extra(TCampos& c) {
  for (int k = 0; k < extra_fields.Numero(); ++k)
    if (c.Busca(extra_fields[k].campo) < 0) c.Anyade(extra_fields[k].campo);
}

bool TTrack::Get_Lista_Campo(IDCcoord* view, TEnumCampo f, VectorP<TValCampo>& list) {
  if (f == 235) {
    list.Vacia();
    list.Anyade(new TValCampo(0, Texto_Idioma("Opciones", 92, ""), nullptr));
    list.Anyade(new TValCampo(1, Texto_Idioma("Opciones", 235, ""), nullptr));
    return true;
  }
  if (f >= 401 && f <= 407) {
    TCategoriaTrack(f, char(255), false).Get_Lista_Campo(list);
    return true;
  }
  return TBalizasBase::Get_Lista_Campo(view, f, list);
}

void TTrack::Anyade_Campos_ColorVariable(VectorP<TValCampo>& list) {
  list.Anyade(new TValCampo(0, Texto_Idioma("Menu", 66, ""), nullptr));
  TCampos c;
  Set_Campos_Disponibles_Colorv(c);
  DString nombre;
  for (int k = c.Base(); k < c.Base() + c.Numero(); ++k) {
    if (!c.Existe(k)) continue;
    const TEnumCampo f = c[k].field;
    list.Anyade(new TValCampo(f, Nombre_Campo(f, nombre).c_str(), nullptr));
  }
}

void TTrack::Genera_String_Info_Campos(const TCampos& campos, int i, DString& texto, int referencia) {
  DString nombre;
  for (int k = campos.Base(); k < campos.Base() + campos.Numero(); ++k) {
    if (!campos.Existe(k)) continue;
    const TEnumCampo f = campos[k].field;
    TValCampo v;
    TParamsRetValCampo p(false, true, false, true);
    if (f == 78) {
      if (referencia < 0 || referencia >= NumPuntos() || referencia == i) continue;
      v.number = Distancia_Hasta(i) - Distancia_Hasta(referencia);
      Prepara_String_Campo_S(14, v, p, ::Magnitud_Campo(14));
    } else if (!Retorna_Val_Campo_Punto(f, i, v, p)) {
      continue;
    }
    if (!texto.IsEmpty()) texto << "\r\n";
    Nombre_Campo(f, nombre);
    texto << nombre;
    if (nombre.Ultimo_Caracter() != ':') texto << ":";
    texto << " " << v.text;
  }
}

void TTrack::Hint_Elemento(THintElementoParams& h) {
  Nom__Elemento(h.titulo);
  const int64_t i = h.subObjeto;
  if (i < 0 || i >= NumPuntos()) return;
  DString lista("34,35,6,15,78");
  if (Config) Config->GetValorStr("Campos", "Campos_Hint_Track", lista, "34,35,6,15,78");
  TCampos campos;
  const char* s = lista.c_str();
  while (*s) {
    char* fin = nullptr;
    const long f = std::strtol(s, &fin, 10);
    if (fin == s) {
      ++s;
      continue;
    }
    campos.Anyade(TEnumCampo(f));
    s = fin;
  }
  h.texto.Vacia();
  Genera_String_Info_Campos(campos, int(i), h.texto, int(h.subObjetoSel));
}
