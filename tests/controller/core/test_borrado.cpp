// Element deletion through the controller: references cleared, the element
// detached into the garbage, one undo group for a selection, waypoints
// removed after their delete effect, and the tree's close requests.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "controller/core/visor.h"
#include "foundation/runtime/callbackwarnings.h"
#include "foundation/runtime/postexecute_pump.h"
#include "model/commands/comandas/comando.h"
#include "model/commands/multisel/multipleprops.h"
#include "foundation/runtime/funcevent.h"
#include "model/tree/datosvornalis.h"
#include "model/tree/elementlock.h"
#include "model/tree/undo.h"
#include "tests/model/tree/element_globals.h"

namespace {

// An element the undo stack can copy.
class TPieza : public TLeaf {
 public:
  TPieza(TTipoObjetoGPS kind, TElementoGPS* parent, const char* name) : TLeaf(kind, parent, name) {}
  bool Clonate(TParamsClonate& p) const override {
    static_cast<TElementoGPS*>(p.destino)->nom = nom;
    return true;
  }
};

class TPiezaArchivo : public TPieza {
 public:
  using TPieza::TPieza;
  bool IsFile() const override { return true; }
};

class TCarpeta : public TElementoGPSvec {
 public:
  TCarpeta(TTipoObjetoGPS kind, TElementoGPS* parent, const char* name) : TElementoGPSvec(kind, parent, true) {
    nom = name;
  }
};

// A parent that never lets a child go.
class TPadreTerco : public TCarpeta {
 public:
  using TCarpeta::TCarpeta;
  bool Saca_Hijo(TElementoGPS&) override { return false; }
};

class TDocPiezas : public TDatos_Vornalis {
 public:
  int respuesta = 0;
  std::vector<std::string> cajas;  // caption | flags | default | check text
  int MessageBoxGPS(const char* text, const char* caption, int flags, int extra, const char* extraText) override {
    cajas.push_back(std::string(text) + "|" + caption + "|" + std::to_string(flags) + "|" + std::to_string(extra) +
                    "|" + (extraText ? "check" : "none"));
    return respuesta;
  }
  bool Anyade_Objeto(TElementoGPS&, TStringErr&) override { return false; }
  void Modificado_Objetos(bool, TElementoGPS*) override {}
  void InvalidateAll(TTipoInvalidate*) override {}
  void Invalidate(TTipoInvalidate*) override {}

 protected:
  TElementoGPS* NuevoElementoGPS(TTipoObjetoGPS kind, TElementoGPS* parent) override {
    return new TPieza(kind, parent, "");
  }
};

// The desktop controller with a document's parts of its own; it records
// what it tells and what it is asked.
class VisorBorrado : public TVisor_Vornalis {
 public:
  TGarbage_TElementoGPS garbage;
  TElementoGPSMultipleProps borrando;
  TElementoGPSMultipleProps seleccion;
  TUndoEditElementoGPS undo;
  const TElementoGPS* raiz = nullptr;  // alive: what hangs under it
  std::vector<std::pair<TElementoGPS*, int>> modificados;
  std::vector<std::string> llamadas;
  std::string sonido;

  VisorBorrado() {
    TServiciosBorrado& s = ServiciosBorrado();
    s.ctx = this;
    s.garbage = &garbage;
    s.borrando = &borrando;
    s.efectoBorrado = [](void* c, TElementoGPS& e, const TStringNomFitx& son) {
      auto* v = static_cast<VisorBorrado*>(c);
      v->llamadas.push_back("efecto " + std::string(e.nom.c_str()));
      v->sonido = son.c_str();
    };
    s.closeFile = [](void* c, TElementoGPS& e) {
      static_cast<VisorBorrado*>(c)->llamadas.push_back("cerrar " + std::string(e.nom.c_str()));
      return true;
    };
  }
  void OnEventoGPS(long long, long long) override {}
  bool Verifica_Objeto(const TElementoGPS* e, int) override { return e && raiz && e->EsDescendienteDe(*raiz); }
  TUndoEditElementoGPS* GetUndo() override { return &undo; }
  TElementoGPSMultipleProps* GetSeleccionMultiple() override { return &seleccion; }
  void Modificado_Objetos(bool, TElementoGPS* e, int f) override { modificados.emplace_back(e, f); }
  void Click_Command_Popup_Tramos_Eliminar(TElementoGPS* e, const char*) override {
    llamadas.push_back("tramo " + std::string(e->nom.c_str()));
  }
  void Click_Command_Popup_Archivo_DisconectDevice(TElementoGPS* e) override {
    llamadas.push_back("desconectar " + std::string(e->nom.c_str()));
  }
  void Click_Command_Popup_Mapas_Cerrar(TElementoGPS* e) override {
    llamadas.push_back("cerrar mapa " + std::string(e->nom.c_str()));
  }
};

struct Borrado : ::testing::Test {
  TElementGlobals globals;
  TDocPiezas doc;
  VisorBorrado visor;
  TElementoGPSvec* carpeta;

  Borrado() {
    TDatos_Vornalis::SetDocumento(&doc);
    carpeta = new TElementoGPSvec(togCjtoTracks, &visor, true);
    carpeta->nom = "Tracks";
    visor.raiz = carpeta;
  }
  ~Borrado() override {
    delete carpeta;
    TDatos_Vornalis::SetDocumento(nullptr);
  }

  template <class T = TPieza>
  T* Nuevo(TTipoObjetoGPS kind, const char* name, TElementoGPSvec* en = nullptr) {
    TElementoGPSvec* p = en ? en : carpeta;
    auto* e = new T(kind, p, name);
    p->hijos.Anyade(e, -1);
    return e;
  }
  bool EnCarpeta(const TElementoGPS* e) const { return carpeta->hijos.Busca_Numero(e) >= 0; }
  std::vector<bool> Agrupados() const {
    std::vector<bool> r;
    for (int i = 0; i < visor.undo.Numero(); ++i) r.push_back(visor.undo.Entrada(i).agrupado);
    return r;
  }
};

// The selection of three tracks goes as one undo group; a track locked by a
// worker stays, the others go, and the group still opens at the first
// element really deleted, not at the refused one.
TEST_F(Borrado, AMultipleSelectionGoesAsOneUndoGroup) {
  struct Caso {
    int bloqueado;  // -1 none
    std::vector<bool> agrupados;  // the earlier step first
  };
  const Caso casos[] = {
      {-1, {false, false, true, true}},
      {0, {false, false, true}},
      {1, {false, false, true}},
  };
  for (const Caso& c : casos) {
    visor.undo.Vacia();
    TPieza* anterior = Nuevo(togTrack, "earlier");
    ASSERT_TRUE(visor.undo.Empila_Modif(*anterior, -1));
    std::vector<TPieza*> pistas = {Nuevo(togTrack, "T0"), Nuevo(togTrack, "T1"), Nuevo(togTrack, "T2")};
    for (TPieza* t : pistas) visor.seleccion.Anyade(*t);
    std::unique_ptr<TThreadBlockElem> bloqueo;
    if (c.bloqueado >= 0) bloqueo = std::make_unique<TThreadBlockElem>(*pistas[c.bloqueado], true, "test");

    EXPECT_TRUE(visor.Elimina_Objeto(&visor.seleccion, 0, false)) << c.bloqueado;
    EXPECT_EQ(visor.seleccion.Numero(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(EnCarpeta(pistas[i]), i == c.bloqueado) << c.bloqueado << " " << i;
    EXPECT_EQ(Agrupados(), c.agrupados) << c.bloqueado;
  }
}

// Closing tracks with command 750 deletes the selection from the last to the
// first; the last one locked, the group opens at the one before it.
TEST_F(Borrado, ClosingTheSelectionOpensTheGroupAtTheFirstTrackClosed) {
  std::vector<TPieza*> pistas = {Nuevo(togTrack, "T0"), Nuevo(togTrack, "T1"), Nuevo(togTrack, "T2")};
  for (TPieza* t : pistas) visor.seleccion.Anyade(*t);
  TThreadBlockElem bloqueo(*pistas[2], true, "test");
  TCommandVornalisadv c(TComandasVornalis(750), "");
  EXPECT_TRUE(visor.Ejecuta_Comanda_MultpObj(c));
  EXPECT_TRUE(EnCarpeta(pistas[2]));
  EXPECT_FALSE(EnCarpeta(pistas[1]));
  EXPECT_FALSE(EnCarpeta(pistas[0]));
  ASSERT_EQ(visor.undo.Numero(), 2);
  EXPECT_STREQ(visor.undo.Entrada(0).copia->nom.c_str(), "T1");
  EXPECT_EQ(Agrupados(), (std::vector<bool>{false, true}));
}

TEST_F(Borrado, ASelectionWhoseElementsAreAllLockedIsNotDeleted) {
  TPieza* t = Nuevo(togTrack, "T0");
  visor.seleccion.Anyade(*t);
  TThreadBlockElem bloqueo(*t, false, "test");
  EXPECT_FALSE(visor.Elimina_Objeto(&visor.seleccion, 0, false));
  EXPECT_TRUE(EnCarpeta(t));
  EXPECT_EQ(visor.undo.Numero(), 0);
}

// A removed element is detached at once, kept by the garbage, and the
// parent is announced with 64, plus 0x20000 for a file.
TEST_F(Borrado, ARemovedElementGoesToTheGarbageAndItsParentIsAnnounced) {
  TPieza* pista = Nuevo(togTrack, "T0");
  TPieza* archivo = Nuevo<TPiezaArchivo>(togTrack, "f.gpx");
  for (auto [e, flags] : {std::pair<TElementoGPS*, int>{pista, 64}, {archivo, 64 | 0x20000}}) {
    visor.modificados.clear();
    EXPECT_TRUE(visor.Elimina_Objeto(e, -1, false));
    EXPECT_FALSE(EnCarpeta(e));
    EXPECT_TRUE(e->BorradoPendiente());
    EXPECT_EQ(visor.modificados, (std::vector<std::pair<TElementoGPS*, int>>{{carpeta, flags}}));
  }
  EXPECT_EQ(visor.garbage.Numero(), 2);
  EXPECT_EQ(visor.undo.Numero(), 0);  // undo mode -1
}

TEST_F(Borrado, DeletingTheSelectedElementOrItsFolderClearsTheSelection) {
  TPieza* pista = Nuevo(togTrack, "T0");
  visor.SetSeleccionado(pista);
  EXPECT_TRUE(visor.Elimina_Objeto(pista, 0, false));
  EXPECT_EQ(visor.GetSeleccionado(), nullptr);

  auto* sub = Nuevo<TCarpeta>(togCjtoTracks, "sub");
  TPieza* dentro = Nuevo(togTrack, "inner", sub);
  visor.SetSeleccionado(dentro);
  EXPECT_TRUE(visor.TVisor_Vornalis_Comun::Elimina_Objeto(sub, 0, false));
  EXPECT_EQ(visor.GetSeleccionado(), nullptr);
}

// An element destroyed by other means is forgotten by the controller.
TEST_F(Borrado, AnElementDestroyedElsewhereIsNoLongerSelected) {
  TPieza* pista = Nuevo(togTrack, "T0");
  visor.SetSeleccionado(pista);
  ASSERT_TRUE(carpeta->Saca_Hijo(*pista));
  delete pista;
  EXPECT_EQ(visor.GetSeleccionado(), nullptr);
}

TEST_F(Borrado, AnElementThatIsGoneChangesNothing) {
  TPieza suelta(togTrack, nullptr, "loose");
  EXPECT_TRUE(visor.TVisor_Vornalis_Comun::Elimina_Objeto(&suelta, 0, false));
  EXPECT_FALSE(visor.Elimina_Objeto(&suelta, 0, false));
  EXPECT_FALSE(visor.Elimina_Objeto(nullptr, 0, false));
  EXPECT_TRUE(visor.DeleteElement(&suelta, 1));
  EXPECT_TRUE(visor.modificados.empty());
  EXPECT_TRUE(visor.llamadas.empty());
  EXPECT_EQ(visor.undo.Numero(), 0);
  EXPECT_EQ(visor.garbage.Numero(), 0);
}

// An element its parent will not let go stays, and leaves no undo step that
// would bring back a second copy.
TEST_F(Borrado, AFailedDeletionLeavesNoUndoStep) {
  auto* terco = Nuevo<TPadreTerco>(togCjtoTracks, "stubborn");
  TPieza* pista = Nuevo(togTrack, "T0", terco);
  EXPECT_FALSE(visor.Elimina_Objeto(pista, 0, false));
  EXPECT_EQ(visor.undo.Numero(), 0);
  EXPECT_FALSE(pista->BorradoPendiente());
}

TEST_F(Borrado, AnElementWithoutParentIsReported) {
  struct Avisos {
    std::vector<int> codigos;
    static void Show(void* d, void*, int code, const char*, int) { static_cast<Avisos*>(d)->codigos.push_back(code); }
  } avisos;
  GetCallbackWarningsVornalis().SetDisplay(&Avisos::Show, &avisos, nullptr);
  class VisorTodoVivo : public VisorBorrado {
    bool Verifica_Objeto(const TElementoGPS* e, int) override { return e != nullptr; }
  } todoVivo;
  TPieza suelta(togTrack, nullptr, "loose");
  EXPECT_FALSE(todoVivo.TVisor_Vornalis_Comun::Elimina_Objeto(&suelta, 0, false));
  GetCallbackWarningsVornalis().SetDisplay(nullptr, nullptr, nullptr);
  EXPECT_EQ(avisos.codigos, std::vector<int>{33002});
}

// A waypoint shows its delete effect and goes 1000 ms later, once; a second
// request meanwhile records nothing more.
TEST_F(Borrado, AWaypointGoesAboutOneSecondAfterItsDeleteEffect) {
  TManualTicks ticks(5000.0);
  TPostExecutePump pump;
  TPieza* wpt = Nuevo(togBaliza, "W1");
  EXPECT_TRUE(visor.Elimina_Objeto(wpt, 0, false));
  EXPECT_TRUE(visor.Elimina_Objeto(wpt, 0, false));
  EXPECT_EQ(visor.llamadas, std::vector<std::string>{"efecto W1"});
  EXPECT_NE(visor.sonido.find("symbols/sounds/trash.wav"), std::string::npos);
  EXPECT_EQ(visor.undo.Numero(), 1);
  EXPECT_EQ(visor.borrando.Numero(), 1);

  ticks.Set(5999.0);
  pump.Pump();
  EXPECT_TRUE(EnCarpeta(wpt));
  ticks.Set(6000.0);
  pump.Pump();
  EXPECT_FALSE(EnCarpeta(wpt));
  EXPECT_TRUE(wpt->BorradoPendiente());
  EXPECT_EQ(visor.borrando.Numero(), 0);
  EXPECT_EQ(visor.modificados.back(), (std::pair<TElementoGPS*, int>{carpeta, 64}));
}

// Without a main loop to wait on, the waypoint goes at once.
TEST_F(Borrado, AWaypointGoesAtOnceWithoutAMainLoop) {
  TPieza* wpt = Nuevo(togBaliza, "W1");
  EXPECT_TRUE(visor.Elimina_Objeto(wpt, 0, false));
  EXPECT_FALSE(EnCarpeta(wpt));
  EXPECT_EQ(visor.borrando.Numero(), 0);
}

// The tree's requests: mode 1 closes a held map through the map command and
// cancels a navigation to a waypoint of a closing file; others close as a
// file.
TEST_F(Borrado, TheTreesCloseRequestsTakeTheirCommand) {
  TPieza* mapa = Nuevo(togMapa, "map");
  TPieza* wpts = Nuevo<TPiezaArchivo>(togBalizas, "w.gpx");
  TVisor_Vornalis_Comun::TServiciosBorrado& s = visor.ServiciosBorrado();
  s.buscaMapa = [](void*, TElementoGPS* e) { return e->Tipo_Obj() == togMapa ? e : nullptr; };
  s.esDestinoNavegacion = [](void*, TElementoGPS&) { return true; };
  s.cancelaNavegacion = [](void* c) { static_cast<VisorBorrado*>(c)->llamadas.push_back("cancelar"); };
  EXPECT_TRUE(visor.DeleteElement(mapa, 1));
  EXPECT_TRUE(visor.DeleteElement(mapa, 0));
  EXPECT_TRUE(visor.DeleteElement(wpts, 1));
  EXPECT_EQ(visor.llamadas,
            (std::vector<std::string>{"cerrar mapa map", "cerrar map", "cancelar", "cerrar w.gpx"}));
}

// The cloud copy's question: yes or no, and whether to ask again, from one
// answer code.
TEST_F(Borrado, TheDeletePropagationQuestionReadsTheAnswerAndTheCheckBox) {
  struct Caso {
    int respuesta;
    int result;
    const char* noPreguntar;
  };
  const Caso casos[] = {{6, 1, "0"}, {6 | 0x10000, 1, "1"}, {7 | 0x10000, 0, "1"}, {7, 0, "0"}};
  for (const Caso& c : casos) {
    doc.respuesta = c.respuesta;
    TFuncEvent ev;
    ev.text1 = "track.gpx";
    TParamsFuncEvent p{nullptr, nullptr, nullptr, &ev};
    visor.func_AskPropapagateDelete(p);
    EXPECT_EQ(ev.result, c.result) << c.respuesta;
    EXPECT_STREQ(ev.text2.c_str(), c.noPreguntar) << c.respuesta;
  }
  ASSERT_FALSE(doc.cajas.empty());
  EXPECT_NE(doc.cajas.back().find("||65540|-1|check"), std::string::npos) << doc.cajas.back();

  TFuncEvent msg;
  msg.text1 = "Done";
  msg.text2 = "Cloud";
  TParamsFuncEvent p{nullptr, nullptr, nullptr, &msg};
  visor.func_ShowMessageBox(p);
  EXPECT_EQ(doc.cajas.back(), "Done|Cloud|0|-1|none");
}

// Elements removed by their own code: the views hear of a whole change and
// the element does not go through the garbage.
TEST_F(Borrado, SpecialElementsAreRemovedByTheirOwnCode) {
  TVisor_Vornalis_Comun::TServiciosBorrado& s = visor.ServiciosBorrado();
  s.eliminaPolilinea = [](void* c, TElementoGPS& e) {
    if (e.Tipo_Obj() != togPolilinea) return false;
    static_cast<VisorBorrado*>(c)->llamadas.push_back("polilinea " + std::string(e.nom.c_str()));
    return true;
  };
  struct Caso {
    TTipoObjetoGPS kind;
    std::string llamada;
  };
  const Caso casos[] = {
      {togPolilinea, "polilinea P"},
      {togTramoTrack, "tramo P"},
      {togStorage, "desconectar P"},
  };
  for (const Caso& c : casos) {
    visor.llamadas.clear();
    visor.modificados.clear();
    TPieza* e = Nuevo(c.kind, "P");
    EXPECT_TRUE(visor.Elimina_Objeto(e, -1, false));
    EXPECT_EQ(visor.llamadas, std::vector<std::string>{c.llamada});
    EXPECT_EQ(visor.modificados, (std::vector<std::pair<TElementoGPS*, int>>{{nullptr, 0}}));
    EXPECT_FALSE(e->BorradoPendiente());
  }
}

// Deleting what the editors hold ends the edit: the track being edited,
// and the polyline set being edited when it lies anywhere inside.
TEST_F(Borrado, DeletingWhatIsBeingEditedEndsTheEdit) {
  static TElementoGPS* editando = nullptr;
  static std::vector<std::string>* log = nullptr;
  log = &visor.llamadas;
  TVisor_Vornalis_Comun::TServiciosBorrado& s = visor.ServiciosBorrado();
  s.polilineasEditando = [](void*) { return editando; };
  s.anulaPolilineasEditando = [](void*) {
    editando = nullptr;
    log->push_back("anula");
  };
  s.cancelaTrackEditando = [](void*, TElementoGPS& e) { return std::string(e.nom.c_str()) == "edited"; };
  s.actuAlternativasTrackEdit = [](void*) { log->push_back("alternativas"); };
  s.cancelaReferencias = [](void*, TElementoGPS& e) { log->push_back("otros " + std::string(e.nom.c_str())); };

  // The set lies two folders of the same kind down.
  auto* fuera = Nuevo<TCarpeta>(togCjtoTracks, "outer");
  auto* dentro = Nuevo<TCarpeta>(togCjtoTracks, "inner", fuera);
  editando = Nuevo(togCjtoPolilineas, "set", dentro);
  EXPECT_TRUE(visor.Elimina_Objeto(fuera, -1, false));
  EXPECT_EQ(editando, nullptr);
  // Every cancelling round tells the others; the edit ends once.
  ASSERT_GE(visor.llamadas.size(), 2u);
  const std::vector<std::string> primeros(visor.llamadas.begin(), visor.llamadas.begin() + 2);
  EXPECT_EQ(primeros, (std::vector<std::string>{"otros outer", "anula"}));
  EXPECT_EQ(std::count(visor.llamadas.begin(), visor.llamadas.end(), "anula"), 1);

  visor.llamadas.clear();
  visor.SetEstado(ewmEditTrack);
  TPieza* pista = Nuevo(togTrack, "edited");
  EXPECT_TRUE(visor.Elimina_Objeto(pista, -1, false));
  EXPECT_EQ(visor.GetEstado(), ewmNormal);
  ASSERT_GE(visor.llamadas.size(), 3u);
  const std::vector<std::string> pasos(visor.llamadas.begin(), visor.llamadas.begin() + 3);
  EXPECT_EQ(pasos, (std::vector<std::string>{"otros edited", "anula", "alternativas"}));
}

// A controller that goes withdraws the removals it posted.
TEST(BorradoFin, AControllerThatGoesLeavesNoPostedRemovalBehind) {
  TElementGlobals globals;
  TManualTicks ticks(1000.0);
  TPostExecutePump pump;
  TCarpeta carpeta(togCjtoTracks, nullptr, "Waypoints");
  auto* wpt = new TPieza(togBaliza, &carpeta, "W1");
  carpeta.hijos.Anyade(wpt, -1);
  auto visor = std::make_unique<VisorBorrado>();
  visor->raiz = &carpeta;
  ASSERT_TRUE(visor->Elimina_Objeto(wpt, -1, false));
  EXPECT_EQ(PostExecutePendingCount(), 1);
  visor.reset();
  EXPECT_EQ(PostExecutePendingCount(), 0);
  ticks.Set(3000.0);
  pump.Pump();
  EXPECT_EQ(carpeta.hijos.Busca_Numero(wpt), 0);
}

}  // namespace
