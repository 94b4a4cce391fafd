// The document: which kept pointers it holds alive, the loaded-elements
// node, painting order, document-wide fields, the track an element stands
// for and the forwards to the controller.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "controller/core/visor.h"
#include "elements/tracks/ruta.h"
#include "elements/waypoints/baliza.h"
#include "model/config/config.h"
#include "model/document/datosvornalis_pc.h"
#include "model/document/managers/coordsmanager.h"
#include "tests/model/document/documento_fixture.h"
#include "model/fields/paramsretvalcampo.h"
#include "model/tree/elementogpslist.h"
#include "model/tree/valcampo.h"

namespace {

class TVisorPrueba : public TVisor_Vornalis_Comun {
 public:
  std::vector<TElementoGPS*> modificados;
  int invalidados = 0;
  double escala = 2.5;
  void OnEventoGPS(long long, long long) override {}
  void Modificado_Objetos(bool, TElementoGPS* e, int) override { modificados.push_back(e); }
  void InvalidateAll(TTipoInvalidate*) override { ++invalidados; }
  double GetEscalaPorcent() override { return escala; }
};

using TDatosNavegando = TDatosConCampo<355>;

// Settings of its own (gps.ini is written when they go) and a document.
class Documento : public ::testing::Test {
 protected:
  void SetUp() override {
    config_ = std::make_unique<ConfigPropia>();
    doc = std::make_unique<TDatosNavegando>(&visor);
  }
  void TearDown() override {
    doc.reset();
    config_.reset();
  }

  TTrack& NuevoTrack(const char* nombre) {
    auto* t = new TTrack(nullptr);
    t->nom = nombre;
    doc->tracks.Anyade_Trk(*t, -1, true);
    return *t;
  }
  std::vector<TElementoGPS*> Lista(VectorP<TElementoGPS>& v) {
    std::vector<TElementoGPS*> out;
    for (int i = 0; i < v.Numero(); ++i) out.push_back(&v[i]);
    return out;
  }
  std::vector<TElementoGPS*> HijosNodo() {
    VectorP<TElementoGPS> v(8, 8, false);
    doc->loadedElements->ObtenHijos_Adv(v, nullptr);
    return Lista(v);
  }

  std::unique_ptr<ConfigPropia> config_;
  TVisorPrueba visor;
  std::unique_ptr<TDatosNavegando> doc;
};

TEST_F(Documento, KeptPointersAliveOnlyWhileTheDocumentHoldsThem) {
  TTrack& cargado = NuevoTrack("a");
  // A track held only inside a profile set nested in the root set.
  auto* perfil = new TConjuntoElemsGPS(nullptr);
  auto* enPerfil = new TTrack(nullptr);
  VectorP<TElementoGPS> miembros(2, 2, false);
  miembros.Anyade(enPerfil, -1);
  perfil->InsertaElems(miembros);
  VectorP<TElementoGPS> raiz(2, 2, false);
  raiz.Anyade(perfil, -1);
  doc->conjuntos.InsertaElems(raiz);
  auto* cargando = new TElementoGPSLoadingBase(nullptr);
  doc->loadingElems.Anyade(cargando, -1);
  TElementoGPS suelto(togBaliza, nullptr);

  struct Caso {
    const char* que;
    const TElementoGPS* p;
    bool vivo;
  } casos[] = {
      {"null", nullptr, false},
      {"empty element", &doc->elementoVacio, true},
      {"loaded-elements node", doc->loadedElements, true},
      {"placeholder", cargando, true},
      {"loaded track", &cargado, true},
      {"track in a profile set", enPerfil, true},
      {"collection", &doc->tracks, true},
      {"element outside", &suelto, false},
  };
  for (const Caso& c : casos) EXPECT_EQ(doc->Verifica_Objeto(c.p, togTrack), c.vivo) << c.que;
}

TEST_F(Documento, AnElementPushedForVerificationLivesUntilPopped) {
  TElementoGPSvec temporal(togCjtoTracks, nullptr, true);
  auto* hijo = new TElementoGPS(togTrack, &temporal);
  temporal.hijos.Anyade(hijo, -1);
  doc->PushObjAuxVerif(&temporal);
  EXPECT_TRUE(doc->Verifica_Objeto(&temporal, togCjtoTracks));
  EXPECT_TRUE(doc->Verifica_Objeto(hijo, togTrack));  // found through it
  doc->PopObjAuxVerif(&temporal);
  EXPECT_FALSE(doc->Verifica_Objeto(&temporal, togCjtoTracks));
  EXPECT_FALSE(doc->Verifica_Objeto(hijo, togTrack));
}

TEST_F(Documento, InstallsItselfAndForwardsToTheController) {
  EXPECT_EQ(TDatos_Vornalis::Documento(), doc.get());
  EXPECT_EQ(TCoordsManager::GetDatos(), doc.get());
  TTrack& t = NuevoTrack("a");
  doc->Modificado_Objetos(false, &t);
  doc->InvalidateAll(nullptr);
  EXPECT_EQ(visor.modificados, std::vector<TElementoGPS*>{&t});
  EXPECT_EQ(visor.invalidados, 1);
  EXPECT_EQ(doc->GetEscalaPorcent(), 2.5);
  doc.reset();
  EXPECT_EQ(TDatos_Vornalis::Documento(), nullptr);
  EXPECT_EQ(TCoordsManager::GetDatos(), nullptr);

  TDatos_Vornalis_PC solo(nullptr);  // tests and tools have no controller
  solo.Modificado_Objetos(true, nullptr);
  EXPECT_EQ(solo.GetEscalaPorcent(), 1.0);
}

TEST_F(Documento, LoadedElementsNodeListsTheCollectionsByLayout) {
  TTrack& t = NuevoTrack("a");
  auto* b = new TBalizas(nullptr, tbNormal);
  DString msg;
  doc->balizas.Anyade(*b, msg, -1, true);
  TDatos_Vornalis_PC& d = *doc;

  EXPECT_EQ(HijosNodo(), (std::vector<TElementoGPS*>{&d.charts, &d.tracks, &d.rutas, &d.balizas, &d.conjuntos}));
  EXPECT_TRUE(d.loadedElements->hijosMostrados);
  EXPECT_EQ(t.GetPadre(), &d.tracks);
  EXPECT_EQ(d.tracks.GetPadre(), d.loadedElements);

  Config->Activities_and_Tracks = true;
  EXPECT_EQ(HijosNodo(),
            (std::vector<TElementoGPS*>{&d.charts, &d.activities, &d.turutas, &d.balizas, &d.conjuntos}));
  TElementoGPS ruta(togRuta, nullptr);
  EXPECT_EQ(d.loadedElements->GetPadreArbolDatos(&t, true), &d.activities);
  EXPECT_EQ(d.loadedElements->GetPadreArbolDatos(&ruta, false), &d.turutas);

  Config->Tree_Open_Branched_ = false;  // flat: the collections' children
  EXPECT_EQ(HijosNodo(), (std::vector<TElementoGPS*>{&t, b}));
  EXPECT_FALSE(d.loadedElements->Desplaza_Orden_hijo(&t, 1));  // only maps move
}

TEST_F(Documento, TracksPaintNavigatedOneOverTheOthers) {
  TTrack& a = NuevoTrack("a");
  TTrack& b = NuevoTrack("b");
  TTrack& c = NuevoTrack("c");
  doc->elemento = &b;
  doc->tracks.SetBitVisible(true);
  VectorP<TElementoGPS> out(4, 4, false);
  doc->GetElemsPintar(togTrack, out);
  EXPECT_EQ(Lista(out), (std::vector<TElementoGPS*>{&a, &c, &b}));

  doc->tracks.SetBitVisible(false);  // nothing while the folder is hidden
  VectorP<TElementoGPS> nada(4, 4, false);
  doc->GetElemsPintar(togTrack, nada);
  EXPECT_EQ(nada.Numero(), 0);
}

TEST_F(Documento, FreeMemorySwitchesToMegabytesAt64Megabytes) {
  struct Caso {
    uint64_t bytes;
    double numero;
    const char* texto;
  } casos[] = {
      {65535ull * 1024, 65535, "65535 Kb"},
      {65536ull * 1024, 64, "64 Mb"},
      // Reported in 32 bits, as the memory manager does.
      {(1ull << 32) + 2048, 2, "2 Kb"},
  };
  for (const Caso& c : casos) {
    TDatos_Vornalis_PC::TFuentes f;
    f.memoriaLibre = [&] { return c.bytes; };
    doc->SetFuentes(f);
    TValCampo v;
    TParamsRetValCampo p;
    ASSERT_TRUE(doc->Retorna_Val_Campo_Global2(80, v, p));
    EXPECT_EQ(v.number, c.numero);
    EXPECT_STREQ(v.text.c_str(), c.texto);
  }
}

TEST_F(Documento, FieldsWithoutTheirSourceAnswerPlainly) {
  TValCampo v;
  TParamsRetValCampo p;
  ASSERT_TRUE(doc->Retorna_Val_Campo_Global2(218, v, p));  // no road category
  EXPECT_EQ(v.number, -1.0);
  EXPECT_STREQ(v.text.c_str(), "--");

  doc->categoriaRed = 3;
  TValCampo c;
  ASSERT_TRUE(doc->Retorna_Val_Campo_Global2(218, c, p));
  EXPECT_EQ(c.number, 3.0);

  TValCampo e;
  ASSERT_TRUE(doc->Retorna_Val_Campo_Global2(1502, e, p));
  EXPECT_EQ(e.number, 2.5);  // the controller's scale
  EXPECT_STREQ(e.text.c_str(), "250%");

  TValCampo x;
  EXPECT_FALSE(doc->Retorna_Val_Campo_Global2(12345, x, p));
}

TEST_F(Documento, TrackOfAnElement) {
  TTrack& t = NuevoTrack("a");
  for (int i = 0; i < 3; ++i) t.Anyade_Punto(new TPuntVol(nullptr));
  TBaliza wpt(nullptr);

  int indice = -7;
  EXPECT_EQ(doc->Busca_Vuelo(&t.Punto(2), &indice), &t);
  EXPECT_EQ(indice, 2);
  EXPECT_EQ(doc->Busca_Vuelo(&t.Punto(1), nullptr), &t);
  EXPECT_EQ(doc->Busca_Vuelo(&t, nullptr), &t);
  EXPECT_EQ(doc->Busca_Vuelo(&wpt, &indice), nullptr);
  EXPECT_EQ(doc->Busca_Vuelo(nullptr, nullptr), nullptr);

  auto* enPerfil = new TTrack(nullptr);
  VectorP<TElementoGPS> miembros(2, 2, false);
  miembros.Anyade(enPerfil, -1);
  doc->conjuntos.InsertaElems(miembros);
  EXPECT_EQ(doc->Busca_Vuelo(enPerfil, nullptr), enPerfil);

  TTrack suelto(nullptr);  // neither loaded nor in a profile set
  EXPECT_EQ(doc->Busca_Vuelo(&suelto, nullptr), nullptr);
}

}  // namespace
