// The command lists shipped beside the program: every edition has all
// thirteen, each reads, offers only what the catalogue offers for its kind,
// and the key set binds each key once and to keys that may be shortcuts.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/runtime/version.h"
#include "model/commands/comandas/listatodas.h"
#include "model/commands/lista/vectorcomandas.h"

namespace defaults_test {

const std::string kCarpeta = VORNALIS_TEST_DATA "/../../resources/commands/";

struct Edicion {
  const char* carpeta;
  const char* letra;
};
const Edicion kEdiciones[] = {{"Buttons_Terv", "T"}, {"buttons_Syla", "Y"}, {"buttons_Nerra", "N"}};

struct Lista {
  const char* nombre;
  ETipoComandasVornalis tipo;
};
const Lista kListas[] = {
    {"buttons", tcBotones},     {"buttons2D", tcBotones2D}, {"buttons3D", tcBotones3D},
    {"keys", tcTeclas},         {"RivezoRud", tcRivezoRud}, {"main", tcMain},
    {"left", tcLeft},           {"EditPol", tcEditPol},     {"EditTrack", tcEditTrack},
    {"Distance", tcDistance},   {"PopupMap", tcPopupMap},   {"PopupTrack", tcPopupTrack},
    {"PopupWpt", tcPopupWpt},
};

// Every plain command is one the catalogue offers for the kind; a submenu
// holder carries no command of its own.
void CompruebaOfrecidas(const TVectorComandas& l, const std::set<int>& ofrecidas, const std::string& donde,
                        int& total) {
  for (int i = 0; i < l.Numero(); ++i) {
    const TItemComanda& item = l[i];
    if (item.subMenu) {
      EXPECT_EQ(item.comanda, cmdNinguna) << donde << " item " << i;
      EXPECT_FALSE(item.texto.IsEmpty()) << donde << " item " << i;
      EXPECT_GT(item.subMenu->Numero(), 0) << donde << " item " << i;
      CompruebaOfrecidas(*item.subMenu, ofrecidas, donde, total);
      continue;
    }
    ++total;
    if (item.comanda == Command_Separador) continue;
    EXPECT_TRUE(ofrecidas.count(item.comanda)) << donde << ": command " << int(item.comanda) << " not offered";
  }
}

TEST(ShippedCommandLists, EveryEditionHasEveryListAndEachIsSound) {
  for (const Edicion& ed : kEdiciones) {
    for (const Lista& li : kListas) {
      const std::string path = kCarpeta + ed.carpeta + "/" + li.nombre + ed.letra + "_D.cxml";
      TVectorComandas l;
      TStringErr error;
      ASSERT_TRUE(l.Lee(TStringNomFitx(path.c_str()), error)) << path << ": " << error.c_str();
      // A default newer than the program, or without a version, is never merged.
      EXPECT_GT(l.version, 0) << path;
      EXPECT_LE(l.version, VersionPrograma100()) << path;
      EXPECT_EQ(l.versionForce, 0) << path;

      TListaTodasComandas catalogo;
      catalogo.Set_Comandas(li.tipo);
      std::set<int> ofrecidas;
      for (int i = 0; i < catalogo.Numero(); ++i) ofrecidas.insert(catalogo[i]);
      int total = 0;
      CompruebaOfrecidas(l, ofrecidas, path, total);
      EXPECT_GT(total, 0) << path;
      EXPECT_EQ(l.TieneSubItems(), li.tipo == tcMain) << path;
    }
  }
}

TEST(ShippedCommandLists, KeySetsBindValidKeysOnce) {
  for (const Edicion& ed : kEdiciones) {
    const std::string path = kCarpeta + ed.carpeta + "/keys" + ed.letra + "_D.cxml";
    TVectorComandas l;
    TStringErr error;
    ASSERT_TRUE(l.Lee(TStringNomFitx(path.c_str()), error)) << path;
    DString mensaje;
    EXPECT_TRUE(l.Verifica_Teclas_Ok(mensaje)) << path << ": " << mensaje.c_str();
    std::set<int32_t> teclas;
    for (int i = 0; i < l.Numero(); ++i) {
      EXPECT_NE(l[i].teclaRapida, 0) << path << " item " << i;
      EXPECT_TRUE(teclas.insert(l[i].teclaRapida).second)
          << path << ": key " << l[i].teclaRapida << " bound twice";
    }
  }
}

}  // namespace defaults_test
