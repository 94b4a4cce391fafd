// The element roles of the controller: what a change of selection, pointed
// element or multiple selection does, and what it tells.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controller/core/visor.h"
#include "foundation/text/stringerr.h"
#include "model/commands/multisel/multipleprops.h"
#include "model/tree/datosvornalis.h"

namespace {

// A document that keeps the selection and plays the polyline editor: the
// line `linea` belongs to the edited track `track`.
class DocumentoSel : public TDatos_Vornalis {
 public:
  TElementoGPS* sel = nullptr;
  TElementoGPS* editando = nullptr;
  TElementoGPSMultipleProps multi;
  TElementoGPS* linea = nullptr;
  TElementoGPS* track = nullptr;
  std::vector<TElementoGPS*> tracksEditados;

  void Modificado_Objetos(bool, TElementoGPS*) override {}
  void InvalidateAll(TTipoInvalidate*) override {}
  void Invalidate(TTipoInvalidate*) override {}
  bool Anyade_Objeto(TElementoGPS&, TStringErr&) override { return false; }
  TElementoGPS* Objeto_Seleccionado() const override { return sel; }
  void Set_Objeto_Seleccionado(TElementoGPS* e) override { sel = e; }
  TElementoGPS* Objeto_Editando() const override { return editando; }
  void Set_Objeto_Editando(TElementoGPS* e) override { editando = e; }
  TElementoGPSMultipleProps* Seleccion_Multiple() override { return &multi; }
  TElementoGPS* Seleccion_En_Edicion(TElementoGPS* e) override { return e && e == linea ? track : e; }
  void Edita_Track(TElementoGPS* e) override { tracksEditados.push_back(e); }

 protected:
  TElementoGPS* NuevoElementoGPS(TTipoObjetoGPS, TElementoGPS*) override { return nullptr; }
};

// Records what the roles tell.
class VisorSel : public TVisor_Vornaliswin {
 public:
  std::vector<std::string> avisos;
  void Cambia_Objeto_Seleccionado() override {
    avisos.push_back("seleccionado");
    TVisor_Vornaliswin::Cambia_Objeto_Seleccionado();
  }
  void Cambia_Objeto_Senyalado() override { avisos.push_back("senyalado"); }
  int Cuenta(const std::string& a) const { return static_cast<int>(std::count(avisos.begin(), avisos.end(), a)); }
};

class Seleccion : public ::testing::Test {
 protected:
  // The document goes before the controller, as in the program.
  VisorSel v;
  DocumentoSel doc;
  TElementoGPS carpeta{togCjtoTracks, nullptr};
  TElementoGPS hijo{togTrack, &carpeta};
  TElementoGPS t1{togTrack, nullptr}, t2{togTrack, nullptr};
  TElementoGPS wpt{togBaliza, nullptr};
  void SetUp() override { v.SetDatos(&doc, false); }
};

TEST_F(Seleccion, TheSameElementAndSubIndexNotifiesOnceAnotherSubIndexAgain) {
  struct Paso {
    TElementoGPS* e;
    int64_t sub;
    int avisos;  // selection notifications so far
  };
  const Paso pasos[] = {{&t1, -1, 1}, {&t1, -1, 1}, {&t1, 5, 2}, {&t1, 5, 2}, {&t1, -1, 3}, {nullptr, -1, 4}};
  for (const Paso& p : pasos) {
    v.SetObjetoSeleccionado(p.e, p.sub, true);
    EXPECT_EQ(v.Cuenta("seleccionado"), p.avisos) << "sub " << p.sub;
    EXPECT_EQ(v.GetObjetoSeleccionado(), p.e);
    EXPECT_EQ(v.GetSubNObjetoSeleccionado(), p.sub);
  }
  // A cleared selection keeps the kind it had.
  EXPECT_EQ(v.GetTipoObjetoSeleccionado(), togTrack);
}

TEST_F(Seleccion, SelectingClearsThePointedElementSilently) {
  v.SetObjetoSenyalado(&wpt, 3);
  ASSERT_EQ(v.Cuenta("senyalado"), 1);
  v.ObjetoSeleccionado = &t1;
  EXPECT_EQ(v.GetObjetoSenyalado(), nullptr);
  EXPECT_EQ(v.Cuenta("senyalado"), 1);
  EXPECT_EQ(v.ObjetoSeleccionado, &t1);
  EXPECT_EQ(doc.sel, &t1);
}

TEST_F(Seleccion, PointingKeepsTheSubIndexOnRequestAndNotifiesOnlyChanges) {
  v.SetObjetoSenyalado(&t1, 7);
  v.ObjetoSenyalado = &t2;  // keeps sub-index 7
  EXPECT_EQ(v.GetObjetoSenyalado(), &t2);
  EXPECT_EQ(v.GetSubNObjetoSenyalado(), 7);
  v.SetObjetoSenyalado(&t2, 7);
  EXPECT_EQ(v.Cuenta("senyalado"), 2);
  // The view's roles keep theirs with -2.
  v.SetObjetoHinteado(&t1, 4);
  v.SetObjetoHinteado(&wpt, TVisor_Vornalis_Comun::kMantieneSubHint);
  EXPECT_EQ(v.ObjetoHinteado, &wpt);
  EXPECT_EQ(v.GetSubNObjetoHinteado(), 4);
  EXPECT_EQ(v.GetTipoObjetoHinteado(), togBaliza);
}

TEST_F(Seleccion, SeveralElementsMakeTheMultipleSelectionADescendantGoesWithItsFolder) {
  VectorP<TElementoGPS> lista(4, 4, false);
  lista << &carpeta << &hijo;
  v.SetObjetosSeleccionados(lista);
  EXPECT_EQ(v.GetObjetoSeleccionado(), &carpeta);
  EXPECT_EQ(doc.multi.Numero(), 0);

  VectorP<TElementoGPS> dos(4, 4, false);
  dos << &t1 << &t2;
  v.SetObjetosSeleccionados(dos);
  ASSERT_EQ(doc.multi.Numero(), 2);
  // Both layers answer the multiple selection: the desktop one by rule, the
  // common one because the document holds it as the selected element.
  EXPECT_EQ(v.GetObjetoSeleccionado(), &doc.multi);
  EXPECT_EQ(v.TVisor_Vornalis_Comun::GetObjetoSeleccionado(), &doc.multi);
  const int avisos = v.Cuenta("seleccionado");
  v.SetObjetosSeleccionados(dos);  // the same again changes nothing
  EXPECT_EQ(v.Cuenta("seleccionado"), avisos);

  // A single selection empties the multiple one.
  v.ObjetoSeleccionado = &wpt;
  EXPECT_EQ(doc.multi.Numero(), 0);
  EXPECT_TRUE(v.Seleccionado_Baliza());
  EXPECT_FALSE(v.Seleccionado_Vuelo());
}

TEST_F(Seleccion, AnEditedTracksLineSelectsTheTrackAndTrackEditingTakesUpANewTrack) {
  TElementoGPS linea(togPolilinea, nullptr);
  doc.linea = &linea;
  doc.track = &t1;
  v.ObjetoSeleccionado = &linea;
  EXPECT_EQ(v.GetObjetoSeleccionado(), &t1);
  EXPECT_TRUE(doc.tracksEditados.empty());

  v.SetEstado(ewmEditTrack);
  v.ObjetoSeleccionado = &t2;
  ASSERT_EQ(doc.tracksEditados.size(), 1u);
  EXPECT_EQ(doc.tracksEditados[0], &t2);
  v.ObjetoSeleccionado = &wpt;  // not a track
  EXPECT_EQ(doc.tracksEditados.size(), 1u);
}

TEST_F(Seleccion, AttachingTheDocumentClearsTheRolesAndParentsTheMultipleSelection) {
  v.SetObjetoSenyalado(&wpt, 2);
  v.ObjetoSeleccionado = &t1;
  v.SetObjetoSenyalado(&wpt, 2);
  v.SetDatos(&doc, true);
  EXPECT_EQ(v.GetObjetoSenyalado(), nullptr);
  EXPECT_EQ(v.GetObjetoSeleccionado(), nullptr);
  EXPECT_EQ(doc.multi.GetPadre(), &v);
}

// A selection asked for while a selection notifies is dropped.
class VisorReentra : public VisorSel {
 public:
  TElementoGPS* otro = nullptr;
  void Cambia_Objeto_Seleccionado() override {
    VisorSel::Cambia_Objeto_Seleccionado();
    if (otro) SetObjetoSeleccionado(otro, -1, true);
  }
};

TEST(SeleccionSinDocumento, TheControllerKeepsTheRolesAndARequestDuringNotificationIsDropped) {
  VisorReentra v;
  TElementoGPS a(togTrack, nullptr), b(togRuta, nullptr);
  v.otro = &b;
  v.ObjetoSeleccionado = &a;
  EXPECT_EQ(v.GetSeleccionado(), &a);
  EXPECT_EQ(v.Cuenta("seleccionado"), 1);
  v.ObjetoEditando = &b;
  EXPECT_EQ(v.GetObjetoEditando(), &b);
  EXPECT_EQ(v.GetSeleccionMultiple(), nullptr);
}

}  // namespace
