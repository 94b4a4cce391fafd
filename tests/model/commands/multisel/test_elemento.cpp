// The selection as one element: what an empty one answers, the shared field
// value, names, saving as, drag modes, ordering by area, loading, and the
// context menu rules.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "foundation/files/nom_fitx.h"
#include "model/commands/lista/vectorcomandas.h"
#include "tests/model/commands/multisel/multisel_fixture.h"
#include "tests/temp_folder.h"

namespace {

TEST(MultiSelElemento, EmptySelectionAnswers) {
  TElementoGPSMultipleProps m;
  DString nombre("kept");
  m.Nom__Elemento(nombre);
  EXPECT_EQ(Txt(nombre), "kept");
  TCampos campos;
  m.Obten_Campos_Props(campos);
  EXPECT_EQ(campos.Numero(), 0);
  EXPECT_FALSE(m.Campo_Global_Editable(kCampoDistancia));
  TValCampo v;
  TParamsRetValCampo p;
  EXPECT_FALSE(m.Retorna_Val_Campo_Global2(kCampoDistancia, v, p));
  EXPECT_TRUE(m.IsFile());
  EXPECT_TRUE(m.PermisoBorrarArchivo());
  TVectorComandas menu;
  EXPECT_FALSE(m.SetMenuPopup(menu, EFlagsContextMenuElemGPS(0), 0));
  EXPECT_EQ(menu.Numero(), 0);
  TRectCoord r;
  EXPECT_FALSE(m.Incre_Extremos(r));
  TStringErr err(eReported);
  EXPECT_FALSE(m.Load(err));
  EXPECT_EQ(m.Dragable(0, 0), 3);
  EXPECT_EQ(m.PuedeCopiarCortarPegarBorrar(), 11);
  // The element base's answer: the selection itself for its own kind.
  EXPECT_EQ(m.GetPadreTipo(togMultipleProps), &m);
  EXPECT_EQ(m.GetPadreTipo(togTrack), nullptr);
}

TEST(MultiSelElemento, FieldValueIsTheFirstWithTextKeptOnlyWhileAllAgree) {
  struct Caso {
    std::vector<const char*> textos;  // "" answers nothing
    bool responde;
    double numero;
    const char* texto;
  };
  const Caso casos[] = {
      {{"5 km", "5 km", "7 km"}, true, 5, ""},
      {{"5 km", "5 km", "5 km"}, true, 5, "5 km"},
      {{"", "7 km", "7 km"}, true, 7, "7 km"},
      {{"7 km", "", "5 km"}, true, 7, ""},
      {{"", ""}, false, 0, ""},
  };
  for (const Caso& c : casos) {
    std::vector<std::unique_ptr<TTrackPrueba>> tracks;
    TElementoGPSMultipleProps m;
    for (const char* t : c.textos) {
      tracks.push_back(std::make_unique<TTrackPrueba>(nullptr, "t.trk", t[0] - '0', t));
      m.Anyade(*tracks.back());
    }
    TValCampo v;
    TParamsRetValCampo p;
    ASSERT_EQ(m.Retorna_Val_Campo_Global2(kCampoDistancia, v, p), c.responde) << c.textos.size();
    if (!c.responde) continue;
    EXPECT_EQ(v.number, c.numero);
    EXPECT_EQ(Txt(v.text), c.texto);
  }
}

TEST(MultiSelElemento, FirstMemberGivesFieldsEditabilityAndParentKind) {
  TElementoGPSMultipleProps m, padre;
  TTrackPrueba t(&padre, "t.trk");
  THojaPrueba h(togBaliza, "h");
  m.Anyade(t);
  m.Anyade(h);
  TCampos campos;
  m.Obten_Campos_Props(campos);
  ASSERT_EQ(campos.Numero(), 1);
  EXPECT_EQ(campos[0].field, kCampoDistancia);
  EXPECT_TRUE(m.Campo_Global_Editable(kCampoDistancia));
  EXPECT_EQ(m.GetPadreTipo(togMultipleProps), &padre);
  VectorP<TElementoGPS> hijos(10, 10, false);
  THojaPrueba antes(togBaliza, "0");
  hijos.Anyade(&antes);
  EXPECT_EQ(m.ObtenHijos_Adv(hijos, nullptr), 3);
  EXPECT_EQ(&hijos[2], &h);
  hijos.Vacia(false);
}

TEST(MultiSelElemento, NameJoinsMemberNamesAfterWhatItHolds) {
  THojaPrueba a(togBaliza, "/data/a.trk"), vacio(togBaliza, ""), b(togBaliza, "b.trk");
  TElementoGPSMultipleProps m;
  m.Anyade(a);
  m.Anyade(vacio);
  m.Anyade(b);
  DString nombre("Sel: ");
  m.Nom__Elemento(nombre);
  EXPECT_EQ(Txt(nombre), "Sel: a.trk, b.trk");
}

TEST(MultiSelElemento, FilesAndDeletionNeedEveryMember) {
  THojaPrueba a(togBaliza, "a"), b(togBaliza, "b");
  a.archivo = true;
  TElementoGPSMultipleProps m;
  m.Anyade(a);
  EXPECT_TRUE(m.IsFile());
  m.Anyade(b);
  EXPECT_FALSE(m.IsFile());
}

TEST(MultiSelElemento, SavingAsKeepsFolderAndExtensionWithEachMembersName) {
  struct Caso {
    const char* destino;
    std::vector<std::string> esperados;
  };
  const Caso casos[] = {
      {"out/x.gpx", {"out/a.gpx", "out/b.gpx"}},
      {"/home/u/out/x.gpx", {"/home/u/out/a.gpx", "/home/u/out/b.gpx"}},
      {"x.kml", {"a.kml", "b.kml"}},
      {"out/x", {"out/a", "out/b"}},
  };
  for (const Caso& c : casos) {
    std::vector<std::string> guardados;
    TTrackPrueba a(nullptr, "/data/tracks/a.trk"), b(nullptr, "b.trk");
    a.guardados = b.guardados = &guardados;
    TElementoGPSMultipleProps m;
    m.Anyade(a);
    m.Anyade(b);
    TStringErr err(eReported);
    EXPECT_TRUE(m.GravateComo(TStringNomFitx(c.destino), err, nullptr, nullptr));
    EXPECT_EQ(guardados, c.esperados) << c.destino;
  }
}

TEST(MultiSelElemento, SavingAsStopsAtTheFirstFailure) {
  std::vector<std::string> guardados;
  TTrackPrueba a(nullptr, "a.trk"), b(nullptr, "b.trk"), c(nullptr, "c.trk");
  a.guardados = b.guardados = c.guardados = &guardados;
  b.fallaGuardar = true;
  TElementoGPSMultipleProps m;
  m.Anyade(a);
  m.Anyade(b);
  m.Anyade(c);
  TStringErr err(eReported);
  EXPECT_FALSE(m.GravateComo(TStringNomFitx("out/x.gpx"), err, nullptr, nullptr));
  EXPECT_EQ(guardados.size(), 2u);
  EXPECT_EQ(Txt(err), "cannot write");
}

TEST(MultiSelElemento, DragModesAreWhatEveryMemberAllows) {
  struct Miembro {
    const char* nombre;
    int arrastre;
  };
  struct Caso {
    std::vector<Miembro> miembros;
    int esperado;
  };
  const Caso casos[] = {
      {{{"a", 3}, {"b", 3}}, 3},
      {{{"a", 2}, {"b", 3}}, 2},
      {{{"a", 0}, {"b", 3}}, 0},
      {{{"/d/a", 2}, {"b", 2}}, 2},  // a folder adds bit 1, the other lacks it
      {{{"/d/a", 2}, {"/e/b", 0}}, 1},
      {{{"a", 7}}, 3},               // never more than the two modes
  };
  for (const Caso& c : casos) {
    std::vector<std::unique_ptr<THojaPrueba>> hojas;
    TElementoGPSMultipleProps m;
    for (const Miembro& x : c.miembros) {
      hojas.push_back(std::make_unique<THojaPrueba>(togBaliza, x.nombre));
      hojas.back()->arrastre = x.arrastre;
      m.Anyade(*hojas.back());
    }
    EXPECT_EQ(m.Dragable(1, 1), c.esperado) << c.miembros[0].nombre << " " << c.miembros[0].arrastre;
  }
}

TEST(MultiSelElemento, OrdersByAreaSmallestFirstAndEqualAreasNeverCompareEqual) {
  TTrackPrueba grande(nullptr, "g"), media(nullptr, "m"), chica(nullptr, "c"), sin(nullptr, "s");
  grande.extension = 0.3;
  media.extension = 0.2;
  chica.extension = 0.1;
  TElementoGPSMultipleProps m;
  m.Anyade(grande);
  m.Anyade(chica);
  m.Anyade(sin);
  m.Anyade(media);
  m.Ordena_Menor_a_Mayor();
  EXPECT_EQ(&m[0], &sin);
  EXPECT_EQ(&m[1], &chica);
  EXPECT_EQ(&m[2], &media);
  EXPECT_EQ(&m[3], &grande);

  TTrackPrueba gemela(nullptr, "m2");
  gemela.extension = 0.2;
  EXPECT_EQ(TElementoGPSMultipleProps::func_orden_area(&media, &gemela, nullptr), 1);
  EXPECT_EQ(TElementoGPSMultipleProps::func_orden_area(&gemela, &media, nullptr), 1);
  EXPECT_EQ(TElementoGPSMultipleProps::func_orden_area(&media, &media, nullptr), 0);

  TRectCoord r;
  EXPECT_TRUE(m.Incre_Extremos(r));
  EXPECT_TRUE(r.lleno);
}

// Loading may change the selection; every member of the start is loaded.
TEST(MultiSelElemento, LoadGoesOverACopyOfTheMembers) {
  TTrackPrueba a(nullptr, "a"), b(nullptr, "b"), c(nullptr, "c");
  TElementoGPSMultipleProps m;
  m.Anyade(a);
  m.Anyade(b);
  m.Anyade(c);
  a.cargaOk = false;
  a.alCargar = [&] { m.Vacia(); };
  TStringErr err(eReported);
  EXPECT_TRUE(m.Load(err));
  EXPECT_EQ(a.cargas + b.cargas + c.cargas, 3);
  EXPECT_EQ(m.Numero(), 0);

  m.Anyade(a);
  a.alCargar = nullptr;
  EXPECT_FALSE(m.Load(err));
}

// ---- The context menu ----

std::vector<int> Ids(const TVectorComandas& menu) {
  std::vector<int> ids;
  for (int i = 0; i < menu.Numero(); ++i) ids.push_back(menu[i].subMenu ? -1 : menu[i].comanda);
  return ids;
}

struct MiembroMenu {
  TTipoObjetoGPS tipo;
  bool archivoExistente;
  int mascara;
};

struct CasoMenu {
  const char* que;
  std::vector<MiembroMenu> miembros;
  std::vector<int> esperado;  // before the share submenus
  bool compartir;             // the share submenus of the kind follow
};

class MultiSelMenu : public ::testing::TestWithParam<CasoMenu> {};

TEST_P(MultiSelMenu, PlacesTheGroupsCommands) {
  const CasoMenu& c = GetParam();
  TempFolder dir;
  std::vector<std::unique_ptr<THojaPrueba>> hojas;
  TElementoGPSMultipleProps m;
  int n = 0;
  for (const MiembroMenu& x : c.miembros) {
    std::string nombre = "rel" + std::to_string(n);
    if (x.archivoExistente) {
      nombre = dir / ("f" + std::to_string(n)).c_str();
      std::ofstream(nombre) << "x";
    }
    ++n;
    hojas.push_back(std::make_unique<THojaPrueba>(x.tipo, nombre.c_str(), x.mascara));
    m.Anyade(*hojas.back());
  }
  TVectorComandas menu;
  ASSERT_TRUE(m.SetMenuPopup(menu, EFlagsContextMenuElemGPS(0), 0));
  std::vector<int> esperado = c.esperado;
  if (c.compartir) {
    TVectorComandas share;
    m.Anyade_Command_Popup_Share(share, m.Tipo_Obj_0());
    for (int id : Ids(share)) esperado.push_back(id);
  }
  EXPECT_EQ(Ids(menu), esperado);
  EXPECT_EQ(menu.Numero() > 0 && menu[0].porDefecto, c.miembros[0].tipo == togManagerFiles);

  TVectorComandas otro;
  EXPECT_FALSE(m.SetMenuPopup(otro, EFlagsContextMenuElemGPS(0x80), 0));
  EXPECT_EQ(otro.Numero(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Reglas, MultiSelMenu,
    ::testing::Values(
        CasoMenu{"tracks in files", {{togTrack, true, 0}, {togTrack, true, 0}}, {729, 151, 123, 2604, 598, 582}, true},
        CasoMenu{"unsaved tracks", {{togTrack, false, 8}, {togTrack, false, 0}}, {729, 151, 123, 1909, 582}, true},
        CasoMenu{"one track in a file", {{togTrack, true, 0}, {togTrack, false, 0}},
                 {729, 151, 123, 2604, 598, 582}, true},
        CasoMenu{"routes", {{togRuta, false, 0}, {togRuta, false, 0}}, {151, 123, 582}, true},
        CasoMenu{"maps", {{togMapa, true, 0}}, {151, 123, 2604, 598, 582}, true},
        CasoMenu{"folders", {{togManagerFiles, true, 8}, {togManagerFiles, true, 0}}, {597, 151, 123, 1909, 598},
                 true},
        CasoMenu{"friends", {{togFriend, false, 0}, {togFriend, false, 0}}, {3205, 151, 123}, true},
        CasoMenu{"waypoints", {{togBaliza, false, 8}}, {151, 123, 1909}, true},
        CasoMenu{"mixed kinds", {{togTrack, true, 8}, {togRuta, false, 8}}, {151, 123, 2604}, false},
        CasoMenu{"mixed, none deletable", {{togTrack, false, 1}, {togBaliza, false, 3}}, {151, 123}, false}),
    [](const ::testing::TestParamInfo<CasoMenu>& i) {
      std::string s = i.param.que;
      for (char& ch : s)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return s;
    });

}  // namespace
