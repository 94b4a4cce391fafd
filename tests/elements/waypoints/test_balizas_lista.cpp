// The ordered waypoint list and the waypoint file element: names, order,
// holes, what may be dropped on a list, and the file's own bookkeeping.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "elements/folders/contenedor/contenedor.h"
#include "elements/waypoints/balizas.h"
#include "foundation/coords/distancias.h"
#include "foundation/text/stringerr.h"
#include "model/config/config.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/elementogps_params.h"
#include "model/tree/valcampo.h"

namespace {

TBaliza& PonWpt(TBalizasBase& l, const char* name, double lat = 0.0, double lon = 0.0) {
  auto* b = new TBaliza(nullptr);
  b->SetShortName(name);
  b->coord = TPuntoGrados(lon, lat);
  l.Anyade(*b, -1, false);
  return *b;
}

std::string NombresLista(const TBalizasBase& l) {
  std::string s;
  for (int i = 0; i < l.Numero(); ++i) s += l.Existe(i) ? l[i].GetShortName() : "_";
  return s;
}

class ListaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
    config_->Init();
  }
  void TearDown() override {
    Config = nullptr;
    config_.reset();
  }
  std::unique_ptr<TConfig> config_;
};

TEST_F(ListaTest, DefaultNamesTakeTheFirstFreeNumberIgnoringCase) {
  TBalizas l(nullptr, tbNormal);
  PonWpt(l, "wpt001");
  PonWpt(l, "WPT002");
  TBaliza b(nullptr);
  l.Set_Nombre_porDefecto(b, nullptr);
  EXPECT_STREQ(b.GetShortName(), "wpt003");
  EXPECT_GT(b.tiempo.segs, 1.0e9);  // an unnamed waypoint also takes the time of now

  TBaliza c(nullptr);
  c.SetShortName("mine");
  c.tiempo.segs = 5000.0;
  l.Set_Nombre_porDefecto(c, "cp");
  EXPECT_STREQ(c.GetShortName(), "cp001");  // the old name goes, the time stays
  EXPECT_DOUBLE_EQ(c.tiempo.segs, 5000.0);

  TBalizas big(nullptr, tbNormal);
  for (int i = 1; i <= 999; ++i) PonWpt(big, ("w" + std::to_string(1000 + i).substr(1)).c_str());
  big.Set_Nombre_porDefecto(c, "w");
  EXPECT_STREQ(c.GetShortName(), "w1000");
}

TEST_F(ListaTest, NearestVisibleWaypointPrefersTheEarliestOfEqualDistances) {
  TBalizas l(nullptr, tbNormal);
  PonWpt(l, "far", 1.0, 0.0);
  PonWpt(l, "east", 0.0, 0.1);
  PonWpt(l, "west", 0.0, -0.1);
  TPuntoCoord origin;
  origin = TPuntoGrados(0.0, 0.0);
  EXPECT_EQ(l.Localiza_Proxima_Baliza(origin), 1);
  EXPECT_STREQ(l.Localiza_Proxima_Baliza_P(origin)->GetShortName(), "east");
  l[1].SetBitVisible(false);
  EXPECT_EQ(l.Localiza_Proxima_Baliza(origin), 2);
  for (int i = 0; i < 3; ++i) l[i].SetBitVisible(false);
  EXPECT_EQ(l.Localiza_Proxima_Baliza(origin), -1);
  EXPECT_EQ(l.Localiza_Proxima_Baliza_P(origin), nullptr);
}

TEST_F(ListaTest, DroppedElementsAreTakenOrRefused) {
  TBalizas l(nullptr, tbNormal);
  PonWpt(l, "A");
  TStringErr err(eReported);
  TParamsInsertaHijo p;

  auto* otra = new TBalizas(nullptr, tbNormal);
  PonWpt(*otra, "B");
  PonWpt(*otra, "C");
  EXPECT_TRUE(l.Inserta_Hijo(*otra, p, err));  // copies taken, the file deleted
  EXPECT_EQ(NombresLista(l), "ABC");
  EXPECT_EQ(l[2].GetPadre(), &l);

  auto* b = new TBaliza(nullptr);
  b->SetShortName("X");
  p.posicion = 1;
  EXPECT_TRUE(l.Inserta_Hijo(*b, p, err));
  EXPECT_EQ(NombresLista(l), "AXBC");
  EXPECT_EQ(b->GetPadre(), &l);

  TContenedor c(nullptr);
  TFitxCont& f = c.Anyade_Archivo(TStringNomFitx("/x/photo.jpg"), nullptr, eFitxContNormal);
  c.fitxers.SetShouldDeleteTo(false);
  EXPECT_TRUE(l.Inserta_Hijo(f, p, err));
  ASSERT_NE(l.Contenedor(), nullptr);
  EXPECT_EQ(l.Contenedor()->Numero(), 1);
  EXPECT_TRUE(l.Busca_Elemento_GPS(f));

  TBaliza suelta(nullptr);
  p.mantenerConPropietario = true;  // even a waypoint is refused
  EXPECT_FALSE(l.Inserta_Hijo(suelta, p, err));
  p.mantenerConPropietario = false;
  TContenedor otro(nullptr);
  EXPECT_FALSE(l.Inserta_Hijo(otro, p, err));
  EXPECT_EQ(l.Numero(), 4);
}

TEST_F(ListaTest, ManualReorderingRespectsReadOnlyAndTheSortSetting) {
  TBalizas l(nullptr, tbNormal);
  PonWpt(l, "A");
  TBaliza& b = PonWpt(l, "B");
  PonWpt(l, "C");
  TBaliza extra(nullptr);
  EXPECT_FALSE(l.Desplaza_Orden_hijo(&b, 1));  // sorted by distance by default
  Config->SortWpts.campo = 0;
  EXPECT_TRUE(l.Desplaza_Orden_hijo(&extra, 0));
  EXPECT_TRUE(l.Desplaza_Orden_hijo(&b, 1));
  EXPECT_EQ(NombresLista(l), "ACB");
  EXPECT_FALSE(l.Desplaza_Orden_hijo(&b, 1));  // nothing beyond the end
  EXPECT_FALSE(l.Desplaza_Orden_hijo(&extra, -1));
  l.SetSoloLectura(true);
  EXPECT_FALSE(l.Desplaza_Orden_hijo(&b, 0));

  TBalizas ruta(nullptr, tbRutaTrack);
  PonWpt(ruta, "A");
  TBaliza& rb = PonWpt(ruta, "B");
  Config->SortWpts.campo = 713;
  EXPECT_TRUE(ruta.Desplaza_Orden_hijo(&rb, -1));
  EXPECT_EQ(NombresLista(ruta), "BA");
}

TEST_F(ListaTest, HolesSurviveSwapsAndCloseOnCompaction) {
  TBalizas l(nullptr, tbNormal);
  for (const char* n : {"A", "B", "C", "D"}) PonWpt(l, n, n[0] == 'B' ? 5.0 : 1.0 - n[0] * 0.01);
  TBaliza* b = &l[1];
  EXPECT_TRUE(l.Elimina_sinDesp_sinDelete(1));
  EXPECT_EQ(NombresLista(l), "A_CD");
  EXPECT_TRUE(l.Swap(0, 3));
  EXPECT_EQ(NombresLista(l), "D_CA");
  EXPECT_FALSE(l.Swap(2, 2));
  EXPECT_FALSE(l.Swap(0, 9));
  l.Invierte();
  EXPECT_EQ(NombresLista(l), "AC_D");
  l.CompactaQ();
  EXPECT_EQ(NombresLista(l), "ACD");
  l.Anyade(*b, -1, false);
  l.Reordena(TBalizasBase::FuncOrdenarBalizas_latitud);
  EXPECT_EQ(NombresLista(l), "DCAB");
  for (int i = 0; i < l.Numero(); ++i) EXPECT_EQ(l[i].GetPadre(), &l);
}

TEST_F(ListaTest, FirstChangeNamesAnUnnamedFileAndRecomputesItsExtent) {
  TBalizas l(nullptr, tbNormal);
  PonWpt(l, "A", 10.0, 20.0);
  l.Anyade(*new TBaliza(nullptr), -1, true);
  EXPECT_TRUE(l.Modificado(false));
  EXPECT_TRUE(l.NombreAutomatico());
  EXPECT_EQ(std::string(l.nom.extension()), "wpt");
  EXPECT_TRUE(l.rectangulo.lleno);

  TBalizas ruta(nullptr, tbRutaTrack);
  ruta.Anyade();
  EXPECT_TRUE(ruta.nom.IsEmpty());

  TBalizas ro(nullptr, tbNormal);
  ro.SetSoloLectura(true);
  ro.Anyade();
  EXPECT_FALSE(ro.BitModificado());
}

TEST_F(ListaTest, ZoomLevelShowsOrHidesTheWholeList) {
  TBalizas l(nullptr, tbNormal);
  PonWpt(l, "A").escala_visible = 0.0f;
  l.RefreshNivZoomGlobal();
  EXPECT_TRUE(l.VisibleNivZoom(0.001f));
  PonWpt(l, "B").escala_visible = 50.0f;
  l.RefreshNivZoomGlobal();
  EXPECT_FLOAT_EQ(l.nivZoom, 50.0f);
  EXPECT_TRUE(l.VisibleNivZoom(3.0f));    // 100/3 is below 50
  EXPECT_FALSE(l.VisibleNivZoom(1.5f));   // 100/1.5 is above 50
  EXPECT_TRUE(l.VisibleNivZoom(1e-8f));
}

TEST_F(ListaTest, ClickingAddsAfterTheIndexOrClonesTheWaypointUnderTheCursor) {
  TBalizas l(nullptr, tbNormal);
  TPuntoCoord p;
  p = TPuntoGrados(2.0, 41.0);
  long long index = 0;
  DString text("x");
  EXPECT_FALSE(l.Click_Edit(p, index, nullptr, text, 0));
  EXPECT_EQ(index, 0);
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_STREQ(l[0].GetShortName(), "wpt001");
  EXPECT_STREQ(l[0].GetNomSimbolo(), "Waypoint");

  TBaliza under(nullptr);
  under.SetShortName("Peak");
  index = 1;
  EXPECT_FALSE(l.Click_Edit(p, index, &under, text, 0));  // the click was at the end
  EXPECT_EQ(NombresLista(l), "wpt001Peak");
  index = 0;
  EXPECT_TRUE(l.Click_Edit(p, index, nullptr, text, 0));
  EXPECT_EQ(index, 1);
  EXPECT_STREQ(l[1].GetShortName(), "wpt002");
}

TEST_F(ListaTest, FileHelpersOnEmptyAndFullLists) {
  TBalizas l(nullptr, tbNormal);
  TPuntoCoord centro;
  centro = TPuntoGrados(9.0, 9.0);
  l.Calcula_Centro(centro);
  EXPECT_NEAR(centro.Get_x(), 9.0, 1e-6);  // untouched
  TValCampo v;
  v.SetDouble(7.0);
  TParamsRetValCampo prm;
  EXPECT_TRUE(l.TBalizasBase::Retorna_Val_Campo_Global2(703, v, prm));  // an empty list: true, untouched
  EXPECT_EQ(v.AsDouble(), 7.0);
  EXPECT_EQ(l.Distancia_a_la_mas_Cercana(0), -1.0);

  PonWpt(l, "A", 10.0, 20.0);
  PonWpt(l, "B", 12.0, 22.0);
  l.Calcula_Centro(centro);
  EXPECT_NEAR(centro.Get_x(), 21.0, 1e-6);
  EXPECT_NEAR(centro.Get_y(), 11.0, 1e-6);
  EXPECT_NEAR(l.Distancia_a_la_mas_Cercana(0), Distancia(l[0].coord, l[1].coord, DISTANCIA_POR_DEFECTO), 1e-6);
  TBaliza todas(nullptr);
  l.Crea_WPT_ParaEditProts(todas);
  EXPECT_STREQ(todas.GetShortName(), "A,B");

  TBalizas otra(nullptr, tbNormal);
  PonWpt(otra, "C");
  otra.CreateContenedor(&otra);
  l.Devora(otra);
  EXPECT_EQ(NombresLista(l), "ABC");
  EXPECT_EQ(otra.Numero(), 0);
  EXPECT_NE(l.Contenedor(), nullptr);
  EXPECT_EQ(otra.Contenedor(), nullptr);
  EXPECT_TRUE(l.ContieneCoordenada(l[1]));

  l.nom = "/a/b/x.kmz";
  EXPECT_STREQ(l.Get_Nom_Guardar_Como().c_str(), "/a/b/x.WPT");
  EXPECT_TRUE(l.RequierePreguntarProy(TStringNomFitx("a.csv")));
  EXPECT_FALSE(l.RequierePreguntarProy(TStringNomFitx("a.wpt")));
}

}  // namespace

namespace {

// A position d metres north (negative: south) of lat, lon.
TPuntoCoord AlNorte(double lat, double lon, double d) {
  TPuntoCoord p;
  p = TPuntoGrados(lon, lat + d / 111120.0);
  return p;
}

TEST_F(ListaTest, ProximityFindsWaypointsWithinTheirRadiusAheadOfTheTravel) {
  TBalizas l(nullptr, tbNormal);
  TBaliza& b = PonWpt(l, "hut");
  b.coord = AlNorte(45.0, 7.0, 60.0);
  b.SetRadioProximidad(100.0f);
  l.TeModifique(nullptr);
  const TPuntoCoord aqui = AlNorte(45.0, 7.0, 0.0);
  float dist = 0;
  EXPECT_EQ(l.Busca_Proximidad(aqui, -1.0f, 0, dist), &b);  // no heading
  EXPECT_NEAR(dist, 60.0f, 1.0f);
  EXPECT_EQ(l.ultimoProximo, 0);
  // Facing 50 degrees away from the travel: refused even though ahead.
  b.modo.SetDireccion(25);
  EXPECT_EQ(l.Busca_Proximidad(aqui, 0.0f, 0, dist), nullptr);
  b.modo.SetDireccion(10);  // 20 degrees
  EXPECT_EQ(l.Busca_Proximidad(aqui, 0.0f, 0, dist), &b);
  VectorS<TBaliza*> found(4, 4);
  EXPECT_TRUE(l.Busca_Proximidad(aqui, -1.0f, 0, dist, found));
  EXPECT_EQ(found.Numero(), 1);
  // Outside the list's extent: nothing, and the last index forgotten.
  EXPECT_EQ(l.Busca_Proximidad(AlNorte(46.0, 7.0, 0.0), -1.0f, 0, dist), nullptr);
  EXPECT_EQ(l.ultimoProximo, -1);
}

TEST_F(ListaTest, SpeedCamerasCountAheadOrJustBehind) {
  TBalizas l(nullptr, tbNormal);
  l.radarProximidad = true;
  TBaliza& cam = PonWpt(l, "cam");
  PonWpt(l, "north").coord = AlNorte(45.0, 7.0, 5000.0);  // the list's extent holds us
  PonWpt(l, "south").coord = AlNorte(45.0, 7.0, -5000.0);
  struct Caso {
    double metros;  // camera north of us; we travel north
    bool hallada;
    bool delante;
  } casos[] = {{600.0, true, true}, {-40.0, true, false}, {-60.0, false, false}};
  for (const Caso& c : casos) {
    cam.coord = AlNorte(45.0, 7.0, c.metros);
    l.TeModifique(nullptr);
    l.ultimoProximo = -1;
    float dist = 0;
    TBaliza* r = l.Busca_Proximidad(AlNorte(45.0, 7.0, 0.0), 0.0f, 0, dist);
    EXPECT_EQ(r != nullptr, c.hallada) << c.metros;
    if (r) EXPECT_EQ(dist > 0, c.delante) << c.metros;
  }
}

TEST_F(ListaTest, ProximityRefusesHugeLists) {
  TBalizas l(nullptr, tbNormal);
  for (int i = 0; i < 15001; ++i) l.Anyade(*new TBaliza(nullptr), -1, false);
  l[0].coord = AlNorte(45.0, 7.0, 0.0);
  l.TeModifique(nullptr);
  l.ultimoProximo = 7;
  float dist = 0;
  EXPECT_EQ(l.Busca_Proximidad(l[0].coord, -1.0f, 0, dist), nullptr);
  EXPECT_EQ(l.ultimoProximo, 7);
}

}  // namespace

#include "model/commands/lista/vectorcomandas.h"

namespace {

std::string Ids(const TVectorComandas& m) {
  std::string s;
  for (int i = 0; i < m.Numero(); ++i) {
    if (!m.Existe(i)) continue;
    if (!s.empty()) s += ' ';
    s += std::to_string(int(m[i].comanda));
    if (m[i].subMenu) s += "(" + Ids(*m[i].subMenu) + ")";
  }
  return s;
}

std::string Menu(TBalizas& l, int flags) {
  TVectorComandas m;
  l.SetMenuPopup(m, static_cast<EFlagsContextMenuElemGPS>(flags), 0);
  return Ids(m);
}

TEST_F(ListaTest, ContextMenuFollowsThePlaceItOpensIn) {
  TBalizas l(nullptr, tbNormal);
  l.nom = "/data/a.wpt";
  l.TeLei();  // a file read from disk
  TVectorComandas m;
  EXPECT_TRUE(l.SetMenuPopup(m, static_cast<EFlagsContextMenuElemGPS>(0x400), 0));
  ASSERT_EQ(m.Numero(), 1);
  EXPECT_EQ(int(m[0].comanda), 151);
  EXPECT_TRUE(m[0].porDefecto);
  EXPECT_EQ(Menu(l, 0x80), "");
  EXPECT_EQ(Menu(l, 0x40), "413 408 157");
  const std::string full = Menu(l, 0);
  EXPECT_EQ(full.rfind("157 10 151 3062(406 407 2609 2628 2636 403 599 598) 418 404 408 10 405 10", 0), 0u) << full;
  l.SetBit(1u, true);        // never saved: neither save nor set-active
  l.SetSoloLectura(true);    // read-only: no new waypoint
  const std::string nuevo = Menu(l, 0);
  EXPECT_EQ(nuevo.rfind("157 10 151 3062(407 2609 2628 2636 403 599 598) 404 10 405 10", 0), 0u) << nuevo;
}

}  // namespace

#include "model/fields/campos.h"

namespace {

std::string CamposDe(TBalizas& l) {
  TCampos c;
  l.Obten_Campos_Props(c);
  std::string s;
  for (int i = 0; i < c.Numero(); ++i) s += (s.empty() ? "" : " ") + std::to_string(c[i].field);
  return s;
}

TEST_F(ListaTest, PropertiesShowThePresentationOnlyWhenThereAreWaypoints) {
  TBalizas l(nullptr, tbNormal);
  EXPECT_EQ(CamposDe(l), "1807 1803 717");
  PonWpt(l, "A");
  EXPECT_EQ(CamposDe(l), "1807 1803 1806 716 703 708 709 1401 718 719 720 721 724 723 706 717");
  EXPECT_FALSE(l.Campo_Global_Editable(1806));
  EXPECT_TRUE(l.Campo_Global_Editable(1804));
  TValCampo v;
  v.SetDouble(0.0);
  TStringErr err(eReported);
  EXPECT_TRUE(l.Modifica_Campo_Global2(1804, v, err));
  EXPECT_FALSE(l.BitVisible());
  l.SetSoloLectura(true);
  EXPECT_FALSE(l.Campo_Global_Editable(1804));
  EXPECT_FALSE(l.Modifica_Campo_Global2(1804, v, err));
}

}  // namespace

namespace {

TEST_F(ListaTest, RemovalsAndWholeListSwaps) {
  TBalizas a(nullptr, tbRutaTrack), b(nullptr, tbRutaTrack);
  PonWpt(a, "A");
  TBaliza& x = PonWpt(a, "X");
  PonWpt(b, "B");
  x.CreateContenedor(&x);
  TFitxCont& f = x.contenedor->Anyade_Archivo(TStringNomFitx("/p.jpg"), nullptr, eFitxContNormal);
  EXPECT_TRUE(a.Busca_Elemento_GPS(f));  // found in a waypoint's attachments
  EXPECT_EQ(a.Indice_Subobjeto(&x), 1);
  a.Swap(b);
  EXPECT_EQ(NombresLista(a), "B");
  EXPECT_EQ(NombresLista(b), "AX");
  EXPECT_EQ(x.GetPadre(), &b);
  EXPECT_FALSE(b.Elimina_SubObjeto(5));
  EXPECT_TRUE(b.Elimina_SubObjeto(0));
  EXPECT_TRUE(b.BitModificado());
  EXPECT_EQ(NombresLista(b), "X");
  EXPECT_TRUE(b.TieneHijos(nullptr));
  b.TeGuarde();
  EXPECT_TRUE(b.Saca_Hijo(x));  // taken out with a notice, not destroyed
  EXPECT_TRUE(b.BitModificado());
  EXPECT_FALSE(b.TieneHijos(nullptr));
  x.SetPadre(nullptr);
  delete &x;
}

}  // namespace

namespace {

TEST_F(ListaTest, RepeatedNamesLeaveOneWaypointAndTheListSorted) {
  TBalizas l(nullptr, tbNormal);
  for (const char* n : {"C", "A", "B", "A", "A"}) PonWpt(l, n);
  TBaliza* ultimaA = &l[4];
  EXPECT_TRUE(l.Delete_Repeated());
  EXPECT_EQ(NombresLista(l), "ABC");
  EXPECT_EQ(&l[0], ultimaA);  // of a run the last survives
  EXPECT_FALSE(l.Delete_Repeated());
  EXPECT_EQ(NombresLista(l), "ABC");

  TBalizas otra(nullptr, tbNormal);
  PonWpt(otra, "B");
  EXPECT_TRUE(l.Contiene(otra));
  EXPECT_TRUE(l.Contiene_Diferente(otra[0]));
  EXPECT_FALSE(l.Contiene_Diferente(l[1]));
  PonWpt(otra, "Z");
  EXPECT_FALSE(l.Contiene(otra));
  EXPECT_TRUE(l.Contiene(TBalizas(nullptr, tbNormal)));
}

}  // namespace
