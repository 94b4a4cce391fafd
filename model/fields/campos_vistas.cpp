// The built-in field sets of the views. Each list is written in the order
// the view shows it; a condition wraps the fields it adds.
#include "model/fields/campos_vistas.h"

#include <initializer_list>

#include "foundation/runtime/procid.h"
#include "model/config/config.h"
#include "model/fields/campos.h"
#include "model/fields/registro.h"

namespace {

// Kinds whose registered fields the lists take in.
constexpr int32_t kTipoPuntoTrack = 33;
constexpr int32_t kTipoBaliza = 2;
constexpr int32_t kTipoMovil = 12;

int Edicion() { return Config ? int(Config->ProgrammType) : 1; }
bool Syla() { return Edicion() == 0; }
bool Terv() { return Edicion() == 1; }
bool Nerra() { return Edicion() == 4; }
bool Proto() { return Modo_Prototipo(); }

void Anyade(TCampos& c, std::initializer_list<TEnumCampo> fields) {
  for (TEnumCampo f : fields) c << f;
}

void Registrados(TCampos& c, int32_t kind) {
  if (const TCamposRegistrados* r = CamposRegistrados()) r->Anyade_CamposR_tipo(c, kind);
}

// Every entry of the field, not just the first: a user's list may name a
// field twice.
void QuitaTodos(TCampos& c, std::initializer_list<TEnumCampo> fields) {
  for (TEnumCampo f : fields)
    while (c.Busca(f) >= 0) c.Elimina(f);
}

// "GPRS"/"GPRS_parameter", which no module of the settings declares.
int GPRS_parameter() {
  if (!Config) return 0;
  DString v;
  return Config->GetValorStr("GPRS", "GPRS_parameter", v, "0") ? v.atoi() : 0;
}

// The built-in lists of the moving-map panels (bits 0 and 1 of kinds).
void RivezoRud_Basicos(TCampos& c) {
  Anyade(c, {21, 41, 337, 338, 47, 300, 301, 304, 305, 64, 65, 59, 86, 549, 366, 313, 66, 339, 373, 395});
}

void RivezoRud_Extendidos(TCampos& c) {
  Anyade(c, {302, 303, 307, 306, 22, 152, 3924, 350, 72, 321, 80, 19, 62, 74, 308, 317, 20, 18, 334, 89, 90, 363,
             91, 92, 93});
  if (GPRS_parameter() != 8192) Anyade(c, {17, 39, 25});
  c << 46;
  if (Proto()) Anyade(c, {95, 96, 309, 310});
  Anyade(c, {311, 314, 372, 318, 319, 601, 607, 608, 609, 602, 605, 606, 57});
  if (Syla() || Proto()) Anyade(c, {37, 58});
  c << 49;
  if (Proto()) Anyade(c, {42, 48, 1502, 1503, 61});
  c << 335;
  if (Syla()) {
    Anyade(c, {63, 68, 69, 75, 76, 88, 67});
    if (Proto()) c << 77;
    Anyade(c, {312, 315, 316});
    if (Proto()) c << 70;
  }
  Anyade(c, {182, 333, 79, 71, 84, 124, 186, 83, 85, 99});
  if (Proto()) Anyade(c, {73, 81, 82, 2207});
  if (Nerra()) Anyade(c, {2609, 2601, 2602, 2603, 2604, 2605, 2606, 2607, 2608});
  c << 87;
  if (Proto()) Anyade(c, {611, 610, 824, 853, 867, 838, 612, 330, 2103, 364});
  Anyade(c, {340, 341, 133, 376, 352, 351});
  // One distance field per POI kind the user follows.
  const int n = Config ? Config->DistToNext_Poi_Types.Numero() : 0;
  for (int i = 0; i < n; ++i) c << 367 + i;
  Registrados(c, kTipoMovil);
}

// 31 in the Syla edition, 60 in the others.
TEnumCampo Campo31o60() { return Syla() ? 31 : 60; }

}  // namespace

void Set_Campos_Disponibles_RivezoRud(TCampos& c, int kinds) {
  c.Vacia();
  const DString texto = Texto_Campos_RivezoRud();
  if (!texto.IsEmpty()) {
    c << texto.c_str();
    Registrados(c, kTipoMovil);
  } else {
    if (kinds & 1) RivezoRud_Basicos(c);
    if (kinds & 2) RivezoRud_Extendidos(c);
  }
  // Fields a panel cannot show, whoever listed them.
  QuitaTodos(c, {661, 654, 655, 656, 657, 666, 659, 660, 664, 665, 663, 658, 662});
  if (!(Config && Config->IsANTPlus)) QuitaTodos(c, {651, 652, 650, 381, 396, 397, 237});
  QuitaTodos(c, {522, 523, 524, 525, 526, 56, 74});
  c.ReordenaAlpha(-1, -1, false);
}

void Set_Campos_Disponibles_Lista_RivezoRud(TCampos& c) {
  c.Vacia();
  Anyade(c, {605, 19, 89, 41, 606, 607, 904, 903, 905, 46, 608, 609, 21, 306, 72, 41, 62, 83, 85, 84, 907, 79, 65,
             86, 366, 906, 908});
}

void Set_Campos_Disponibles_Barra(TCampos& c) {
  c.Vacia();
  Anyade(c, {182, 45, 333, 23, 34, 35, 3, 4, 6, 12, 36});
  if (Syla()) Anyade(c, {8, 9});
  Anyade(c, {10, 74, 13, 14, 15, 16, Campo31o60()});
  if (Terv()) c << 27;
  Anyade(c, {376, 377, 378, 100, 101, 108, 107, 112, 126, 127, 223, 118, 119, 121, 137, 138, 125, 122, 123, 124,
             186, 104, 105, 164, 2204, 2212});
  if (Proto()) Anyade(c, {610, 824, 853, 867, 1705, 1708, 1701, 1702, 1703, 1704});
}

void Set_Campos_Disponibles_ListaPuntosTrack(TCampos& c, bool withExtra, bool withoutAir) {
  Anyade(c, {15, 24, 34, 35, 1, 2, 3, 4, 5, 6});
  if (!withoutAir) Anyade(c, {43, 44});
  Anyade(c, {12, 36});
  if (Syla()) Anyade(c, {8, 9, 32, 33});
  Anyade(c, {27, 10, 13, 14, 16});
  if (Proto()) c << 38;
  if (Terv()) c << 60;
  Anyade(c, {97, 331, 332, 1301, 30, 376, 377, 378});
  Registrados(c, kTipoPuntoTrack);
  if (withExtra) Anyade(c, {343, 717});
  c << 26;
  if (Proto()) Anyade(c, {11, 2725});
}

void Set_Campos_Disponibles_HintPuntTracks(TCampos& c) {
  Anyade(c, {100, 101});
  Set_Campos_Disponibles_ListaPuntosTrack(c, false, false);
  Anyade(c, {217, 78});
}

void Set_Campos_Disponibles_Hint_Mapas(TCampos& c) { Anyade(c, {2707, 805, 857, 858, 833, 834, 849}); }

void Set_Campos_Disponibles_Lista_Tramos_Syla(TCampos& c) {
  Anyade(c, {211, 210, 200, 201, 202, 203, 209, 108, 112, 127, 123, 212, 204, 205, 206, 207, 215, 216});
}

void Set_Campos_Default_Lista_Tramos_Syla(TCampos& c) {
  Anyade(c, {211, 210, 200, 201, 209, 108, 112, 127, 123, 212, 204, 205, 206, 207, 215, 216});
}

void Set_Campos_Default_Lista_Tramos_Terv(TCampos& c) {
  Anyade(c, {2700, 230, 112, 14, 124, 127, 223, 108, 60, 376, 377, 113});
}

void Set_Campos_Disponibles_Lista_Tramos_Terv(TCampos& c) {
  Set_Campos_Default_Lista_Tramos_Terv(c);
  c << 186;
}

void Set_Campos_Disponibles_Grafica(TCampos& c) {
  c.Vacia();
  Anyade(c, {6, 12, 43, 44, 36, 35, 2, 3, 4});
  if (Syla()) Anyade(c, {9, 8});
  Anyade(c, {10, 74, Campo31o60(), 16, 32, 33, 27, 376, 377});
  Registrados(c, kTipoPuntoTrack);
}

void Set_Campos_Disponibles_GraficaX(TCampos& c) {
  c.Vacia();
  Anyade(c, {35, 2, 14, 6, 12, 43, 44, 36, 3, 4});
  if (Syla()) Anyade(c, {9, 8});
  Anyade(c, {10, 74, Campo31o60(), 16, 32, 33});
  if (DebuggerAttached()) c << 27;
  Anyade(c, {376, 377});
}

void Set_Campos_Disponibles_Colorv(TCampos& c) {
  Anyade(c, {6, 3, 10});
  if (Syla()) Anyade(c, {4, 12, 36, 8, 9});
  c << 74;
  if (Proto()) c << 27;
  if (Syla()) Anyade(c, {31, 32, 33});
  if (Terv() || Proto()) c << 60;
  if (Proto()) c << 38;
  Anyade(c, {35, 2, 13});
  Registrados(c, kTipoPuntoTrack);
}

void Set_Campos_Libro_Vuelo_Total(TCampos& c) {
  c.Vacia();
  Anyade(c, {184, 130, 102, 109, 110, 108, 131, 113, 101, 605, 104, 105, 106, 107, 143, 111, 112, 119, 121, 122,
             123, 124, 125, 126, 127, 223, 128, 146});
  if (Proto()) Anyade(c, {153, 148, 161});
}

void Set_Campos_Libro_Vuelo_Defecto(TCampos& c) {
  c.Vacia();
  if (Syla())
    Anyade(c, {130, 102, 109, 110, 108, 131, 104, 105, 113, 122, 125});
  else
    Anyade(c, {102, 109, 110, 108, 112, 124, 127, 131, 113});
}

void Set_Campos_ListaTracks(TCampos& c) {
  c.Vacia();
  Anyade(c, {149, 133, 101, 102, 108, 109, 110, 111, 119, 121, 104, 105, 126, 107, 112, 153, 116, 117, 169, 102, 173,
             113, 713, 124, 186});
}

void Set_Campos_ListaWP(TCampos& c, bool shortForm, bool emptyFirst) {
  if (emptyFirst) c.Vacia();
  Anyade(c, {703, 701, 702, 705});
  if (shortForm) {
    c << 707;
    return;
  }
  Anyade(c, {715, 714, 707, 730, 731, 713, 741, 727});
  if (Proto()) Anyade(c, {706, 708, 709, 711, 704, 1401});
  Registrados(c, kTipoBaliza);
}

void Set_Campos_ListaWP_Ruta(TCampos& c, bool shortForm, bool emptyFirst) {
  if (emptyFirst) c.Vacia();
  c << 1304;
  if (shortForm) Anyade(c, {703, 701});
  Anyade(c, {1301, 1302, 1303});
  if (Syla() || Proto()) c << 1307;
  if (!shortForm) Set_Campos_ListaWP(c, false, false);
}

void Set_Campos_ListaMapas(TCampos& c) {
  c.Vacia();
  Anyade(c, {802, 805, 806, 807});
}
