#pragma once
// Helpers of the command-list tests: a command by number, and a list written
// as its ids with submenus in brackets ("101,102[103,104],10").
#include <string>

#include "model/commands/lista/vectorcomandas.h"

inline TComandasVornalis C(int n) { return static_cast<TComandasVornalis>(n); }

inline std::string Ids(const TVectorComandas& l) {
  std::string s;
  for (int i = 0; i < l.Numero(); ++i) {
    if (i) s += ",";
    s += std::to_string(l[i].comanda);
    if (l[i].subMenu) s += "[" + Ids(*l[i].subMenu) + "]";
  }
  return s;
}
