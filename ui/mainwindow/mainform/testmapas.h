#pragma once
// The data of one map-quality test run as a slow task from the main window.
#include "foundation/text/dstring.h"

class TCjtoCharts;
class TMapa;

struct TDatos_func_test_maps {
  TMapa* mapa = nullptr;
  TCjtoCharts* charts = nullptr;  // the map set that holds the map
  bool flag = false;
  int numero = 0;
  DString* informe;  // receives the test's report

  TDatos_func_test_maps() : informe(new DString) {}
  ~TDatos_func_test_maps() { delete informe; }
  TDatos_func_test_maps(const TDatos_func_test_maps&) = delete;
  TDatos_func_test_maps& operator=(const TDatos_func_test_maps&) = delete;
};
