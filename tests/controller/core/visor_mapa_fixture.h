#pragma once
// A desktop controller over a 800 x 600 plan view of Barcelona and a
// document whose look-ups a test sets: what lies under the pointer and
// which elements the document still holds.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "controller/core/estadoentorno.h"
#include "controller/core/visor.h"
#include "foundation/coords/rectcoord.h"
#include "model/commands/comandas/comando.h"
#include "model/config/config.h"
#include "model/tree/datosvornalis.h"
#include "tests/foundation/drawing/vornalis/vornalis_test_support.h"

namespace visor_mapa_test {

class Elemento : public TElementoGPS {
 public:
  explicit Elemento(TTipoObjetoGPS tipo, bool vacio = false) : TElementoGPS(tipo, nullptr), vacio_(vacio) {}
  // Its own context-menu entry, 9000 + kind, and the sub-object it was asked
  // for.
  bool SetMenuPopup(TVectorComandas& lista, EFlagsContextMenuElemGPS, int i) override;
  int PuedeCopiarCortarPegarBorrar() override { return 7; }
  bool Es_Vacio() const override { return vacio_; }
  TElementoGPS* GetSubObjeto(int i) override { return i >= 0 ? punto.get() : nullptr; }
  // Covers every point, with the radius it was last asked for.
  bool interior = false;
  float radioPedido = -1;
  bool Punto_Interior(const TPuntoCoord&, float radius) override {
    radioPedido = radius;
    return interior;
  }
  // Its extent: the positions added here.
  std::vector<TPuntoCoord> extension;
  bool Incre_Extremos(TRectCoord& r) override {
    for (const TPuntoCoord& p : extension) r.Incrementa(p);
    return !extension.empty();
  }
  int subPedido = -99;
  std::unique_ptr<Elemento> punto;

 private:
  bool vacio_;
};

class Documento : public TDatos_Vornalis {
 public:
  std::set<const TElementoGPS*> vivos;
  TElementoGPS* baliza = nullptr;
  bool balizaRoadbook = false;
  TPuntoCoord posRoadbook;
  TElementoGPS* ruta = nullptr;
  float distRuta = 0;
  int wptRuta = -1, tramoRuta = -1;
  TElementoGPS* balizaPunto = nullptr;
  TElementoGPS* mapa = nullptr;
  TElementoGPS* cargados = nullptr;
  // The primary map and its calibration point under the pointer (-1 none);
  // what the map holds under the pointer (a tile) and its vector object.
  TElementoGPS* primario = nullptr;
  int puntoCalibracion = -1;
  TElementoGPS* tesela = nullptr;
  long long objetoVectorial = -1;
  TElementoGPS* editable = nullptr;
  int Localiza_Punto_Calibracion(IDCcoord&, int, const TPointIG&, TElementoGPS*& map) override {
    map = primario;
    return puntoCalibracion;
  }
  TElementoGPS* Busca_Objeto_en_Mapa(TElementoGPS&, TPuntoCoord&, IDCcoord&, long long& sub) override {
    sub = objetoVectorial;
    return tesela;
  }
  bool EsMapaVectorialEditable(TElementoGPS& e) override { return &e == editable; }
  TElementoGPS* GetLoadedElements() override { return cargados; }
  // The root's containers by index.
  TElementoGPS* raiz[4] = {};
  TElementoGPS* ElemRaiz(int i) override { return i >= 0 && i < 4 ? raiz[i] : nullptr; }

  void Modificado_Objetos(bool, TElementoGPS*) override {}
  void InvalidateAll(TTipoInvalidate*) override {}
  void Invalidate(TTipoInvalidate*) override {}
  bool Anyade_Objeto(TElementoGPS&, TStringErr&) override { return false; }
  bool Verifica_Objeto(const TElementoGPS* p, TTipoObjetoGPS) override { return vivos.count(p) != 0; }
  TElementoGPS* Localiza_Baliza(const TPointIG&, const TPuntoCoord&, float& dist, IDCcoord&) override {
    dist = baliza ? 2.0f : -1.0f;
    return baliza;
  }
  TElementoGPS* Localiza_Ruta(const TPuntoCoord&, float& dist, int& wpt, const TPointIG&, int& tramo,
                              IDCcoord&) override {
    dist = ruta ? distRuta : -1;
    wpt = wptRuta;
    tramo = tramoRuta;
    return ruta;
  }
  bool EsBalizaRoadbook(const TElementoGPS& e, TPuntoCoord& pos) const override {
    if (&e != baliza || !balizaRoadbook) return false;
    pos = posRoadbook;
    return true;
  }
  TElementoGPS* Baliza_Punto_Track(TElementoGPS&, int) override { return balizaPunto; }
  TElementoGPS* Busca_Mapa_En(const TPuntoCoord&, float) override { return mapa; }

 protected:
  TElementoGPS* NuevoElementoGPS(TTipoObjetoGPS, TElementoGPS*) override { return nullptr; }
};

class Entorno : public TEstadoEntornoNada {
 public:
  bool editSet = false;
  bool EditSet_Existe() const override { return editSet; }
};

class Visor : public TVisor_Vornalis {
 public:
  Visor() : vista(800, 600) { vista.PlanoUtm(vornalis_test::kBarcelona, 0.5f, TPointIG(400, 300)); }
  vornalis_test::Vista vista;
  bool vacio = false;
  bool sinCoordenadas = false;
  int modo3D = 0;
  bool poiMarino = false;
  int herramienta = 0;
  int Herramienta_EditPol() const override { return herramienta; }
  // The track look-up: the track, its distance in pixels and point.
  TElementoGPS* track = nullptr;
  float distTrack = 0;
  int puntoTrack = -1;
  // What command 6211 reports: the remote-data root.
  TElementoGPS* remoto = nullptr;
  bool Ejecuta_Comanda(TCommandVornalisadv& c) override {
    if (int(c.comanda) != 6211) return TVisor_Vornalis::Ejecuta_Comanda(c);
    c.resultado = remoto;
    return remoto != nullptr;
  }

  IDC_Vornalis* Vista2D() override { return &vista; }
  bool Visor2DVacio() const override { return vacio; }
  int Get3DMode() const override { return modo3D; }
  bool EsPOIMarino(TElementoGPS&) override { return poiMarino; }
  void OnEventoGPS(long long, long long) override {}
  bool GetCoordsPantallaSuperf(const TPointIG& p, TPuntoCoord& out) override {
    return !sinCoordenadas && TVisor_Vornalis::GetCoordsPantallaSuperf(p, out);
  }
  TElementoGPS* Localiza_Punto_Track_Proximo(const TPuntoCoord&, const TPointIG&, float& dist, int& punto,
                                             int& segmento) override {
    dist = track ? distTrack : -1;
    punto = puntoTrack;
    segmento = -1;
    return track;
  }
};

class VisorMapaTest : public testing::Test {
 protected:
  void SetUp() override {
    config_ = std::make_unique<TConfig>();
    Config = config_.get();
    Config->Pixeles_Seleccion = 15.0f;
    Config->Use_Context_Menus = true;
    Config->ProgrammType = 1;
    visor.SetEstadoEntorno(&entorno);
    visor.SetDatos(&datos, false);
  }
  void TearDown() override {
    visor.SetDatos(nullptr, false);
    Config = nullptr;
  }
  // The coordinate drawn at pixel p.
  TPuntoCoord En(const TPointIG& p) {
    TPuntoCoord c;
    EXPECT_TRUE(visor.vista.cvar_inv(p, c));
    return c;
  }

  std::unique_ptr<TConfig> config_;
  Entorno entorno;
  Documento datos;
  Visor visor;
};

}  // namespace visor_mapa_test
