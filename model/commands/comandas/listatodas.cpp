#include "model/commands/comandas/listatodas.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "model/config/config.h"

namespace {

using Numeros = std::initializer_list<int32_t>;

void AnyadeNumeros(VectorS<TComandasVornalis>& lista, Numeros numeros) {
  for (int32_t n : numeros) lista.Anyade(static_cast<TComandasVornalis>(n), -1);
}

// Display names in byte order; the names are looked up at each comparison
// so that the order follows the current language.
int ComparaPorNombre(const TComandasVornalis* a, const TComandasVornalis* b, void*) {
  DString na;
  DString nb;
  NomComanda(*a, na, nullptr, false);
  NomComanda(*b, nb, nullptr, false);
  const int c = std::strcmp(na.c_str(), nb.c_str());
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool EnNumeros(TComandasVornalis c, Numeros numeros) {
  return std::find(numeros.begin(), numeros.end(), static_cast<int32_t>(c)) != numeros.end();
}

bool LoggearComandasRivezoRud() { return Config && Config->Loggear_Comandas_RivezoRud; }

}  // namespace

void TListaTodasComandas::Set_Comandas(ETipoComandasVornalis tipo) {
  Vacia();
  if (tipo != tcTeclas) Anyade(Command_Separador);
  if (tipo != tcTeclas && tipo != tcMain) AnyadeNumeros(*this, {13, 14, 15});
  switch (tipo) {
    case tcBotones:
    case tcBotones3D:
    case tcBotones2D:
      Anyade_Vistas(false);
      Anyade_Edit();
      Anyade_ActvRivezoRud(false);
      Anyade_Objetos(false, false);
      Anyade_Comm(false);
      AnyadeNumeros(*this, {195});
      Vacia_SinIcono();
      break;
    case tcMain:
      AnyadeNumeros(*this, {11});
      [[fallthrough]];
    case tcTeclas:
      Anyade_Vistas(false);
      Anyade_Edit();
      Anyade_ActvRivezoRud(false);
      Anyade_RivezoRud(false);
      Anyade_Objetos(tipo == tcMain, false);
      Anyade_Comm(false);
      Anyade_EditLineas(false, static_cast<ETipoComandasVornalis>(-1));
      break;
    case tcRivezoRud:
      Anyade_RivezoRud(false);
      Vacia_SinIcono();
      break;
    case tcLeft:
      Anyade_Vistas(false);
      Anyade_Edit();
      Anyade_ActvRivezoRud(false);
      Anyade_RivezoRud(false);
      Anyade_Objetos(false, false);
      Anyade_Comm(false);
      Vacia_SinIcono();
      break;
    case tcPopupMap:
      Anyade_Edit();
      AnyadeNumeros(*this, {450, 868, 651, 2214, 351, 353, 354, 355, 356, 357, 358, 359, 361, 362, 363, 365, 389,
                            366, 329, 303});
      break;
    case tcPopupTrack:
      Anyade_Edit();
      AnyadeNumeros(*this, {450,  868,  2214, 351,  651,  580,  579,  599,  750,  751,  752,  753,  754,  755,
                            756,  757,  760,  761,  762,  764,  765,  767,  768,  769,  789,  770,  788,  771,
                            798,  773,  774,  775,  776,  777,  778,  779,  784,  786,  787,  2201, 2202, 2203,
                            2204, 2205, 2206, 2207, 2208, 2209, 2212, 2210, 2211, 711});
      break;
    case tcPopupWpt:
      Anyade_Edit();
      AnyadeNumeros(*this, {868, 651, 351, 2214, 450, 451, 452, 453, 454, 457});
      break;
    case tcEditPol:
    case tcEditTrack:
    case tcDistance:
      AnyadeNumeros(*this, {546});
      Anyade_EditLineas(false, tipo);
      Anyade_Edit();
      break;
    default:
      break;
  }
}

void TListaTodasComandas::Anyade_Vistas(bool alternativa) {
  AnyadeNumeros(*this, {101, 102, 104, 142, 105, 106, 119, 120, 124, 121, 122, 109, 129, 117, 140, 148, 149, 177,
                        178, 179});
  if (!alternativa) {
    AnyadeNumeros(*this, {126, 2800, 107, 108, 112, 103, 113, 114, 110, 127, 131, 139, 144, 136, 130, 138, 163,
                          116, 261, 262});
  }
  AnyadeNumeros(*this, {132, 133, 134, 135, 158, 159, 160, 161, 356});
  if (alternativa) AnyadeNumeros(*this, {128, 141, 143});
  AnyadeNumeros(*this, {2512, 221});
  Anyade_3D();
  AnyadeNumeros(*this, {566});
}

void TListaTodasComandas::Anyade_3D() {
  AnyadeNumeros(*this,
                {1306, 1307, 1309, 1319, 1310, 1326, 1327, 1336, 1337, 1357, 1358, 1323, 1335, 1315, 1334, 1342, 1344, 1345});
}

void TListaTodasComandas::Anyade_Edit() { AnyadeNumeros(*this, {1906, 1907, 1908, 1901, 1902}); }

void TListaTodasComandas::Anyade_ActvRivezoRud(bool alternativa) {
  AnyadeNumeros(*this, {6560, 242, 252, 3204});
  if (!alternativa) AnyadeNumeros(*this, {6560, 243, 254});
}

void TListaTodasComandas::Anyade_RivezoRud(bool alternativa) {
  AnyadeNumeros(*this, {223, 247, 203, 214, 249, 208, 204, 205});
  if (!alternativa) AnyadeNumeros(*this, {215});
  AnyadeNumeros(*this, {206});
  if (!alternativa) AnyadeNumeros(*this, {231});
  AnyadeNumeros(*this, {216, 217, 2512});
  if (!alternativa) AnyadeNumeros(*this, {218});
  AnyadeNumeros(*this, {219, 221, 209, 210, 212, 211, 220, 213});
  if (!alternativa) AnyadeNumeros(*this, {226});
  AnyadeNumeros(*this, {222, 2466, 238, 2514, 246, 245, 233, 224, 225, 227, 6272, 6275, 230, 2488});
  if (alternativa) AnyadeNumeros(*this, {232, 2509});
  if (!alternativa) AnyadeNumeros(*this, {236, 243, 254, 244, 256, 257, 248, 261, 262});
  AnyadeNumeros(*this, {250, 255, 265, 267, 266, 270, 2513});
}

void TListaTodasComandas::Anyade_Objetos(bool menuPrincipal, bool alternativa) {
  AnyadeNumeros(*this, {2422, 501, 502, 503});
  if (!alternativa) AnyadeNumeros(*this, {504, 505, 550});
  AnyadeNumeros(*this, {506});
  if (alternativa) AnyadeNumeros(*this, {564});
  AnyadeNumeros(*this, {509});
  if (menuPrincipal) AnyadeNumeros(*this, {3060});
  AnyadeNumeros(*this, {546, 556, 576, 586, 588, 553, 559, 560, 565, 3015, 3019, 555, 557, 3713, 557, 3707, 395,
                        51010, 51011, 301, 302, 303, 304, 316});
  if (!alternativa) {
    AnyadeNumeros(*this, {305, 306, 307, 317, 321, 324, 326, 335, 3013, 308, 2615});
  } else {
    AnyadeNumeros(*this, {342});
  }
  AnyadeNumeros(*this, {318, 323, 327, 333, 330, 331, 314});
  if (!alternativa) AnyadeNumeros(*this, {332, 328, 309, 337, 346, 397});
  AnyadeNumeros(*this, {601, 602, 605});
  if (!alternativa) AnyadeNumeros(*this, {603, 606, 607, 608, 610, 609, 611});
  AnyadeNumeros(*this, {701, 702});
  if (!alternativa) AnyadeNumeros(*this, {703});
  AnyadeNumeros(*this, {706, 707, 708, 714, 715});
  if (!alternativa) AnyadeNumeros(*this, {716, 717, 712});
  AnyadeNumeros(*this, {709});
  if (!alternativa) AnyadeNumeros(*this, {710, 731, 730});
  AnyadeNumeros(*this, {713});
  if (!alternativa) AnyadeNumeros(*this, {711, 720, 759, 762, 722, 724, 725, 729});
  AnyadeNumeros(*this, {402, 403, 405, 406, 407, 408, 413, 414, 412});
  if (!alternativa) AnyadeNumeros(*this, {404, 415, 416, 1904, 411});
  AnyadeNumeros(*this, {801, 802, 803, 806, 807});
  if (alternativa) AnyadeNumeros(*this, {805});
  if (!alternativa) AnyadeNumeros(*this, {901, 902, 904, 1501});
  AnyadeNumeros(*this, {1504, 1520, 1903, 1905, 2301, 2305, 2302, 2303, 2304, 2358});
  if (alternativa) AnyadeNumeros(*this, {2352, 2353, 2354});
}

void TListaTodasComandas::Anyade_Comm(bool alternativa) {
  AnyadeNumeros(*this, {1021});
  if (!alternativa) AnyadeNumeros(*this, {1022, 1024, 1013});
  AnyadeNumeros(*this, {1011});
}

void TListaTodasComandas::Anyade_EditLineas(bool, ETipoComandasVornalis tipo) {
  // The separators belong to the offered list: the line-editing bar is
  // filled from this family as it stands.
  AnyadeNumeros(*this, {1601, 10,   1634, 1635, 1629, 1647, 1648, 10,   759,  1602, 1603, 1604, 1605, 1606, 10,
                        1607, 1617, 10,   1610, 1611, 1613, 1650, 1614, 1615, 1646, 1627, 1608, 1661, 1662});
  const bool todos = tipo == static_cast<ETipoComandasVornalis>(-1);
  if (todos || tipo == tcEditPol) AnyadeNumeros(*this, {1612});
  if (todos || tipo == tcEditTrack) AnyadeNumeros(*this, {2212});
  AnyadeNumeros(*this, {1619, 1620, 1630, 1637, 1651, 1652});
}

void TListaTodasComandas::Vacia_SinIcono() {
  for (int i = Numero() - 1; i >= 0; --i) {
    if (IDiconComanda((*this)[i], false, false) < 0) Elimina(i);
  }
}

void TListaTodasComandas::SortAlpha() {
  Reordena(&ComparaPorNombre, nullptr);
  // Only copies that the sort brought side by side go; the sort is not
  // stable, so two commands sharing a name may still be apart from their
  // own repeats.
  for (int i = Numero() - 1; i >= 1; --i) {
    if ((*this)[i] == (*this)[i - 1]) Elimina(i);
  }
}

bool ComandaRepetitiva(TComandasVornalis c) {
  return EnNumeros(c, {101, 102, 132, 133, 134, 135, 145, 146, 158, 159, 160, 161, 1324, 1325, 1326, 1327, 1336,
                       1337, 1344, 1345, 1346, 1347, 1357, 1358});
}

bool ComandaCierraMenu(TComandasVornalis c) {
  return !EnNumeros(c, {129,  148,  206,  221,  230,  269,  270,  312,  313,  350,  402,  403,  405,
                        451,  452,  566,  595,  701,  702,  709,  733,  750,  801,  802,  810,  852,
                        1504, 2472, 2492, 2509, 2538, 2539, 2540, 2541, 5100, 6260, 6261});
}

bool isCommandRecentFiles(TComandasVornalis c) { return c == 509; }

bool isCommandProperties(TComandasVornalis c) { return EnNumeros(c, {151, 354, 451, 653, 751, 767, 851}); }

void Set_Comandas_Disponibles_Keys_Keltra(VectorS<TComandasVornalis>& lista, bool conZooms) {
  AnyadeNumeros(lista, {-1, 6022, 551, 549, 193, 197, 12, 333, 203, 205, 207, 2420, 6295});
  if (conZooms) AnyadeNumeros(lista, {101, 102});
  AnyadeNumeros(lista, {4876, 550});
}

void Set_Comandas_Permanentes_ToolBar_Keltra(VectorS<TComandasVornalis>& lista) {
  AnyadeNumeros(lista, {715, 707, 714, 708, 716, 717});
}

void Set_Comandas_Disponibles_ToolBar_Keltra(VectorS<TComandasVornalis>& lista) {
  AnyadeNumeros(lista, {269, 333, 203, 207, 225, 221, 192, 224});
  if (HasDeviceCamera()) AnyadeNumeros(lista, {2354});
  AnyadeNumeros(lista, {120, 6295, 615, 4876, 295, 2426, 3709, 357, 2439, 550});
  if (LoggearComandasRivezoRud()) AnyadeNumeros(lista, {233});
  // What the caller had in the list is sorted with the rest.
  lista.Reordena(&ComparaPorNombre, nullptr);
}
