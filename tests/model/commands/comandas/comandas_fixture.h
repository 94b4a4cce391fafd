#pragma once
// The set-up of the command tests: the generated language file in which
// line n of a section reads "<section> <n>" (text 110 of "Menu" shows
// "Menu 110"), loaded once, and the rows of the command table as data.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/commands/comandas/comandas.h"
#include "tests/foundation/runtime/language/idioma_gps_file.h"
#include "tests/temp_folder.h"

class ComandasTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!IdiomaDefGPS.cargado) {
      static TempFolder dir;
      ASSERT_TRUE(idioma_gps_test::Load(dir / "idioma.def"));
    }
  }
};

// The display name as a std::string, for comparisons.
inline std::string Nombre(int32_t comanda, const char* param = nullptr) {
  DString t;
  NomComanda(static_cast<TComandasVornalis>(comanda), t, param, false);
  return t.c_str();
}

// One row of the command table, as its file states it.
struct FilaTabla {
  int32_t id;
  char tipo;
  std::string seccion;
  int texto;
  std::string fijo;
};

inline const std::vector<FilaTabla>& FilasTabla() {
  static const std::vector<FilaTabla> filas = {
#define CMD(id, en, tipo, seccion, texto, texto2, fijo, icono, marcada) {id, #tipo[0], seccion, texto, fijo},
#include "model/commands/comandas/comandas.def"
#undef CMD
  };
  return filas;
}
