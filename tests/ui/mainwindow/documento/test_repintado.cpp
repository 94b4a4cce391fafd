// The repaint chain from the document through the controller to the frames,
// and the document's forwards to the desktop controller.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controller/core/visor.h"
#include "elements/waypoints/balizas.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/drawing/tipoinvalidate.h"
#include "tests/model/document/documento_fixture.h"
#include "ui/mainwindow/documento/datosvornalis_pcwin.h"

namespace {

// The desktop controller with the view operations the document forwards.
class VisorDoble : public TVisor_Vornaliswin {
 public:
  std::vector<TElementoGPS*> modificados;
  std::vector<TTipoInvalidate*> invalidados;
  void Modificado_Objetos(bool, TElementoGPS* e, int flags) override {
    EXPECT_EQ(flags, 0);
    modificados.push_back(e);
  }
  void Invalidate(TTipoInvalidate* t) override { invalidados.push_back(t); }
  double GetEscalaPorcent() override { return 37.5; }
};

// The frame manager: what each docked or floating frame received.
struct Frames {
  std::vector<TTipoInvalidate> recibidos;
  TRepintadoForm::TGestorFrames Gestor() {
    return [this](TTipoInvalidate* t) { recibidos.push_back(*t); };
  }
};

class Repintado : public ::testing::Test {
 protected:
  ConfigPropia config;
  VisorDoble visor;
  Frames frames;
  std::unique_ptr<TDatos_Vornalis_PCwin> doc = std::make_unique<TDatos_Vornalis_PCwin>(&visor, nullptr);
};

TEST_F(Repintado, RequestBeforeTheFormHookDoesNothing) {
  doc->InvalidateAll(nullptr);
  TTipoInvalidate t;
  doc->InvalidateAll(&t);
  EXPECT_TRUE(frames.recibidos.empty());
}

TEST_F(Repintado, DocumentRequestReachesFramesWithDefaultForNull) {
  TRepintadoForm form(visor, frames.Gestor());
  doc->InvalidateAll(nullptr);
  TTipoInvalidate inmediato;
  inmediato.inmediato = true;
  doc->InvalidateAll(&inmediato);
  ASSERT_EQ(frames.recibidos.size(), 2u);
  EXPECT_TRUE(frames.recibidos[0].todo);
  EXPECT_FALSE(frames.recibidos[1].todo);
  EXPECT_TRUE(frames.recibidos[1].inmediato);

  // Window code asks the form directly.
  form.InvalidateAll(nullptr);
  ASSERT_EQ(frames.recibidos.size(), 3u);
  EXPECT_TRUE(frames.recibidos[2].todo);
}

TEST_F(Repintado, FormGoneLeavesNoHookBehind) {
  { TRepintadoForm form(visor, frames.Gestor()); }
  doc->InvalidateAll(nullptr);  // would reach a dead form otherwise (ASan)
  visor.PostMessageW(TVisor_Vornaliswin::kMsgRepintaTodo, 0, 0);
  EXPECT_TRUE(frames.recibidos.empty());
}

TEST_F(Repintado, ControllerRepaintMessageRunsTheChain) {
  TRepintadoForm form(visor, frames.Gestor());
  visor.PostMessageW(TVisor_Vornaliswin::kMsgRepintaTodo, 0, 0);
  ASSERT_EQ(frames.recibidos.size(), 1u);
  EXPECT_TRUE(frames.recibidos[0].todo);
}

TEST_F(Repintado, DocumentForwardsToTheDesktopController) {
  EXPECT_EQ(doc->GetVisor(), &visor);
  EXPECT_EQ(doc->GetForm(), nullptr);
  TTipoInvalidate t;
  doc->Invalidate(&t);
  doc->Modificado_Objetos(true, nullptr);
  EXPECT_EQ(visor.invalidados, std::vector<TTipoInvalidate*>{&t});
  EXPECT_EQ(visor.modificados, std::vector<TElementoGPS*>{nullptr});
  EXPECT_EQ(doc->GetEscalaPorcent(), 37.5);
  EXPECT_EQ(TDatos_Vornalis::Documento(), doc.get());
  doc.reset();
  EXPECT_EQ(TDatos_Vornalis::Documento(), nullptr);
}

TEST_F(Repintado, TitleNamesTheFirstWaypointFileWhileTheDocumentLives) {
  auto* b = new TBalizas(nullptr, tbNormal);
  b->nom = "/data/trips/peaks.wpt";
  DString msg;
  doc->balizas.Anyade(*b, msg, -1, true);
  const std::string programa = IdiomaDefGPS.secVeduzIZU[1].c_str();
  DString t;
  visor.GetTituloVorna(t);
  EXPECT_EQ(std::string(t.c_str()), programa + " " + IdiomaDefGPS.secBalizas[59].c_str() + ":  peaks.wpt");
  doc.reset();
  visor.GetTituloVorna(t);  // no hook into a gone document
  EXPECT_EQ(std::string(t.c_str()), programa);
}

}  // namespace
