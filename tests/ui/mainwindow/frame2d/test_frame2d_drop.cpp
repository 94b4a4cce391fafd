// Drops on the map frame: which dragged elements the map takes, where a
// dropped one goes, what happens to its undo step, and where dropped files
// go; also through the window system's drag events.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

// Before Qt: Qt's foreach macro would rewrite the containers' foreach.
#include "controller/core/interfazgraficogps_win.h"
#include "controller/core/visor.h"
#include "foundation/coords/proyeccion.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/drawing/idc.h"
#include "foundation/runtime/postexecute_pump.h"
#include "foundation/text/dstring.h"
#include "model/tree/datosvornalis.h"
#include "model/tree/elementogps.h"
#include "model/tree/undo.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/controls_qt.h"
#include "ui/controls/dragdropstr.h"
#include "ui/mainwindow/dragdrop/dragdrop.h"
#include "ui/mainwindow/frame2d/cframe2d.h"
#include "ui/mainwindow/frame2d/frame2d.h"

#include <QCoreApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "tests/qt_app.h"

namespace {

// An element that moves where it is dropped, unless told to fail.
class Movible : public TElementoGPS {
 public:
  Movible(TTipoObjetoGPS tipo, TElementoGPS* padre) : TElementoGPS(tipo, padre) {}
  bool falla = false;
  std::vector<TPuntoCoord> destinos;
  bool Desplaza_a(TPuntoCoord& p, int sub, EFlagsDesplazaObj) override {
    if (sub != -1 || falla) return false;
    destinos.push_back(p);
    return true;
  }
  bool Clonate(TParamsClonate&) const override { return true; }
};

// Lets the undo stack copy an element.
class DocumentoDrop : public TDatos_Vornalis {
 public:
  bool Anyade_Objeto(TElementoGPS&, TStringErr&) override { return false; }
  void Modificado_Objetos(bool, TElementoGPS*) override {}
  void InvalidateAll(TTipoInvalidate*) override {}
  void Invalidate(TTipoInvalidate*) override {}

 protected:
  TElementoGPS* NuevoElementoGPS(TTipoObjetoGPS tipo, TElementoGPS* padre) override {
    return new Movible(tipo, padre);
  }
};

class VisorDrop : public TVisor_Vornaliswin {
 public:
  bool vacio = false;
  // What each source control carries.
  std::vector<std::pair<TControl*, TElementoGPS*>> fuentes;
  TElementoGPS* LeeElementoDrag_VCL(TControl* source) override {
    for (auto& f : fuentes)
      if (f.first == source) return f.second;
    return nullptr;
  }
  bool Visor2DVacio() const override { return vacio; }
  // The element drawn around a pixel.
  TElementoGPS* bajo = nullptr;
  TPointIG pixelBajo{0, 0};
  TElementoGPS* Busca_Objeto_en(const TPointIG& p, long long& sub, bool) override {
    sub = -1;
    return std::abs(p.x - pixelBajo.x) <= 3 && std::abs(p.y - pixelBajo.y) <= 3 ? bajo : nullptr;
  }
  std::vector<std::pair<TPointIG, TElementoGPS*>> iconos;
  bool DropIconHere(const TPointIG& p, TElementoGPS& imagen) override {
    iconos.emplace_back(p, &imagen);
    return true;
  }
  bool tomaFicheros = true;
  TElementoGPS* destinoFicheros = nullptr;
  std::vector<std::string> ficheros;
  bool DropFilesElem(TElementoGPS& e, TDragDropDataQOR& data, bool) override {
    destinoFicheros = &e;
    for (int i = data.files.Base(); i < data.files.Base() + data.files.Numero(); i++)
      ficheros.emplace_back(data.files[i].c_str());
    return tomaFicheros;
  }
  TUndoEditElementoGPS undo;
  TUndoEditElementoGPS* GetUndo() override { return &undo; }
  int modificados = 0;
  void Modificado_Objetos(bool, TElementoGPS*, int) override { modificados++; }
  void OnEventoGPS(long long, long long) override {}
};

class DropMapa : public ::testing::Test {
 protected:
  void SetUp() override {
    IDC::SetDefaultScreenScale(1.0f);
    TDatos_Vornalis::SetDocumento(&doc);
    parent.resize(400, 300);
    cframe = new TCFrame_2D(&parent);
    frame = cframe->Frame();
    frame->resize(400, 300);
    frame->Init(&visor);
    parent.show();
    ASSERT_TRUE(utm.Set_Proyeccion(DString("UTM 31N")));
    Vista().Set_Proyeccion(utm);
    Vista().centro = vector3D(430000, 4580000, 0);
    Vista().escala = 0.5f;
    visor.fuentes = {{Fuente(), &wpt}};
  }
  void TearDown() override {
    pump.PumpMessages();
    delete cframe;
    TDatos_Vornalis::SetDocumento(nullptr);
  }
  TInterfaceGraficoGPSwin& Vista() { return visor.GetInterfazGrafico(); }
  QWidget* Caja() { return platform::vcl::Widget(frame->PaintBoxGPS()); }
  // Any of the program's controls serves as the drag's source.
  TControl* Fuente() { return &frame->ScrollBarHorizontal(); }
  TPointIG Pantalla(int x, int y) {
    const QPoint g = Caja()->mapToGlobal(QPoint(x, y));
    return TPointIG(g.x(), g.y());
  }
  // Drawn at the pixel, give or take the rounding of the way back.
  bool Cerca(const TPuntoCoord& c, int x, int y) {
    TPointIG p(-9, -9);
    return Vista().cvar(c, p) && std::abs(p.x - x) <= 1 && std::abs(p.y - y) <= 1;
  }
  // An internal drag over, or dropped at, a paint-box pixel.
  bool Sobre(int x, int y) {
    TDragDropDataQOR d;
    d.tipo = TDragDropDataQOR::tdOver | TDragDropDataQOR::tdFiles;
    d.source = Fuente();
    d.point = Pantalla(x, y);
    d.accept = true;
    EXPECT_TRUE(frame->iDragOver(d));
    return d.accept;
  }
  bool Suelta(int x, int y, TControl* fuente, std::vector<std::string> ficheros = {}) {
    TDragDropDataQOR d;
    d.tipo = fuente ? TDragDropDataQOR::tdString : TDragDropDataQOR::tdFiles;
    d.source = fuente;
    d.point = Pantalla(x, y);
    for (const std::string& f : ficheros) d.files << TStringNomFitx(f.c_str());
    return frame->DropFiles(d);
  }

  QApplication& app = vornalis_test::WidgetApp();
  TPostExecutePump pump;
  DocumentoDrop doc;
  TElementoGPS carpeta{togBalizas, nullptr};
  Movible wpt{togBaliza, &carpeta};
  VisorDrop visor;
  TProyeccion utm;
  QWidget parent;
  TCFrame_2D* cframe = nullptr;
  TFrame_2D* frame = nullptr;
};

TEST_F(DropMapa, OnlyWritableWaypointsPhotosTrackPointsAndIconsAreTakenOverAMapWithPositions) {
  const struct {
    TTipoObjetoGPS tipo;
    bool soloLectura, vacio, proyeccion, aceptado;
  } casos[] = {
      {togBaliza, false, false, true, true},     {togFoto, false, false, true, true},
      {togPuntVol, false, false, true, true},    {togIconLibraryImage, false, false, true, true},
      {togRuta, false, false, true, false},      {togTrack, false, false, true, false},
      {togBaliza, true, false, true, false},     {togBaliza, false, true, true, false},
      {togBaliza, false, false, false, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << int(c.tipo) << " ro " << c.soloLectura << " empty " << c.vacio << " proj "
                                    << c.proyeccion);
    Movible e(c.tipo, &carpeta);
    e.SetSoloLectura(c.soloLectura);
    visor.fuentes = {{Fuente(), &e}};
    visor.vacio = c.vacio;
    visor.SetElementoDrag(nullptr, TPointIG(0, 0));
    if (!c.proyeccion) Vista().Set_Proyeccion(TProyeccion());
    EXPECT_EQ(Sobre(120, 80), c.aceptado);
    EXPECT_EQ(visor.elementoDrag, c.aceptado ? &e : nullptr);
    if (c.aceptado) EXPECT_EQ(visor.pixelDrag, TPointIG(120, 80));
    Vista().Set_Proyeccion(utm);
  }
  visor.SetElementoDrag(nullptr, TPointIG(0, 0));
}

TEST_F(DropMapa, ADragThatLeavesClearsTheDrawnElementOnce) {
  ASSERT_TRUE(Sobre(50, 60));
  TDragDropDataQOR fuera;
  fuera.tipo = TDragDropDataQOR::tdLeave;
  EXPECT_TRUE(frame->iDragOver(fuera));
  EXPECT_EQ(visor.elementoDrag, nullptr);
  EXPECT_FALSE(frame->iDragOver(fuera));
}

TEST_F(DropMapa, TheProgramsOwnControlDragsReachTheSameCode) {
  TPaintBox& caja = frame->PaintBoxGPS();
  bool aceptado = false;
  caja.OnDragOver(&caja, Fuente(), 70, 80, dsDragEnter, aceptado);
  EXPECT_TRUE(aceptado);
  EXPECT_EQ(visor.elementoDrag, &wpt);
  caja.OnDragOver(&caja, Fuente(), 70, 80, dsDragLeave, aceptado);
  EXPECT_FALSE(aceptado);
  EXPECT_EQ(visor.elementoDrag, nullptr);

  caja.OnDragOver(&caja, Fuente(), 70, 80, dsDragMove, aceptado);
  caja.OnDragDrop(&caja, Fuente(), 70, 80);
  EXPECT_EQ(visor.elementoDrag, nullptr);
  ASSERT_EQ(wpt.destinos.size(), 1u);
  EXPECT_TRUE(Cerca(wpt.destinos[0], 70, 80));
}

TEST_F(DropMapa, FilesAreAcceptedOverTheMapAndOtherDataIsNot) {
  TDragDropDataQOR d;
  d.tipo = TDragDropDataQOR::tdOver | TDragDropDataQOR::tdFiles;
  d.accept = false;
  EXPECT_TRUE(frame->iDragOver(d));
  EXPECT_TRUE(d.accept);
  TDragDropDataQOR texto;
  texto.tipo = TDragDropDataQOR::tdOver | TDragDropDataQOR::tdText;
  EXPECT_FALSE(frame->iDragOver(texto));
}

TEST_F(DropMapa, ADroppedWaypointMovesUnderThePointerAndTheChangeIsToldAfterTheDrop) {
  ASSERT_TRUE(Sobre(150, 90));
  EXPECT_TRUE(Suelta(150, 90, Fuente()));
  EXPECT_EQ(visor.elementoDrag, nullptr);
  ASSERT_EQ(wpt.destinos.size(), 1u);
  EXPECT_TRUE(Cerca(wpt.destinos[0], 150, 90));
  EXPECT_EQ(visor.undo.Numero(), 1);
  EXPECT_EQ(visor.modificados, 0);
  pump.PumpMessages();
  EXPECT_EQ(visor.modificados, 1);
}

TEST_F(DropMapa, AFailedMoveWithdrawsItsOwnUndoStepAndNoOther) {
  ASSERT_TRUE(visor.undo.Empila_UndoV(new TUndoVirtual));
  wpt.falla = true;
  EXPECT_TRUE(Suelta(150, 90, Fuente()));
  EXPECT_EQ(visor.undo.Numero(), 1) << "the step of the failed move is withdrawn";

  // A waypoint outside any list gets no step: the older one must stay.
  Movible suelto(togBaliza, nullptr);
  suelto.falla = true;
  visor.fuentes = {{Fuente(), &suelto}};
  EXPECT_TRUE(Suelta(150, 90, Fuente()));
  EXPECT_EQ(visor.undo.Numero(), 1);
  pump.PumpMessages();
  EXPECT_EQ(visor.modificados, 0);
}

TEST_F(DropMapa, TheNoticeAfterAMoveDoesNotOutliveTheFrame) {
  EXPECT_TRUE(Suelta(150, 90, Fuente()));
  delete cframe;
  cframe = nullptr;
  pump.PumpMessages();  // would run on the deleted frame
  EXPECT_EQ(visor.modificados, 0);
}

TEST_F(DropMapa, AnIconOfTheLibraryIsPlacedAtTheDropPixel) {
  Movible icono(togIconLibraryImage, &carpeta);
  visor.fuentes = {{Fuente(), &icono}};
  EXPECT_TRUE(Suelta(30, 40, Fuente()));
  ASSERT_EQ(visor.iconos.size(), 1u);
  EXPECT_EQ(visor.iconos[0].first, TPointIG(30, 40));
  EXPECT_EQ(visor.iconos[0].second, &icono);
  EXPECT_TRUE(icono.destinos.empty());
  EXPECT_EQ(visor.undo.Numero(), 0);
}

TEST_F(DropMapa, FilesGoToTheElementUnderThePointerElseBackToTheCaller) {
  visor.bajo = &wpt;
  visor.pixelBajo = TPointIG(200, 100);
  EXPECT_FALSE(Suelta(20, 20, nullptr, {"/data/a.gpx"}));
  EXPECT_EQ(visor.destinoFicheros, nullptr);

  EXPECT_TRUE(Suelta(201, 99, nullptr, {"/data/b.jpg", "/data/a.gpx", "/data/c.pdf"}));
  EXPECT_EQ(visor.destinoFicheros, &wpt);
  EXPECT_EQ(visor.ficheros, (std::vector<std::string>{"/data/b.jpg", "/data/a.gpx", "/data/c.pdf"}));

  // The element's answer is the frame's.
  visor.tomaFicheros = false;
  EXPECT_FALSE(Suelta(200, 100, nullptr, {"/data/d.txt"}));
}

// The window system's drag events, through the program's drop target.
class DropQt : public DropMapa {
 protected:
  void SetUp() override {
    DropMapa::SetUp();
    target.Init(Caja(), false, 0);
    target.onDrag = TDragDropCallbackQOR::Of<&TFrame_2D::iDragOver>(frame);
    target.onDrop = TDragDropCallbackQOR::Of<&TFrame_2D::DropFiles>(frame);
    actual = this;
  }
  void TearDown() override {
    actual = nullptr;
    SetDragRunnerQOR(nullptr);
    DropMapa::TearDown();
  }
  // Enter, move and drop at a paint-box pixel; whether the move and the
  // drop were accepted.
  std::pair<bool, bool> Arrastra(const QMimeData& mime, QPoint p) {
    QDragEnterEvent entra(p, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Caja(), &entra);
    QDragMoveEvent mueve(p, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Caja(), &mueve);
    const bool sobre = mueve.isAccepted();
    // As the window system does: no drop where the last move was refused.
    if (!sobre) {
      QDragLeaveEvent sale;
      QCoreApplication::sendEvent(Caja(), &sale);
      return {false, false};
    }
    QDropEvent suelta(QPointF(p), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Caja(), &suelta);
    return {sobre, suelta.isAccepted()};
  }
  static Qt::DropAction Corre(QDrag& drag) {
    const auto r = actual->Arrastra(*drag.mimeData(), actual->destino);
    return r.second ? Qt::MoveAction : Qt::IgnoreAction;
  }

  static inline DropQt* actual = nullptr;
  QPoint destino;
  TDropTarjetFiles_QOR target;
};

TEST_F(DropQt, DroppedFilesReachTheElementUnderThePointerInTheirOrder) {
  visor.bajo = &wpt;
  visor.pixelBajo = TPointIG(220, 140);
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile("/data/z.gpx"), QUrl::fromLocalFile("/data/a.kml")});
  EXPECT_EQ(Arrastra(mime, QPoint(220, 140)), std::make_pair(true, true));
  pump.PumpMessages();  // the target hands files over after the drop
  EXPECT_EQ(visor.destinoFicheros, &wpt);
  EXPECT_EQ(visor.ficheros, (std::vector<std::string>{"/data/z.gpx", "/data/a.kml"}));
}

TEST_F(DropQt, AnElementDraggedFromTheProgramMovesOrIsRefusedByKind) {
  SetDragRunnerQOR(&DropQt::Corre);
  destino = QPoint(60, 70);
  bool movido = false;
  EXPECT_TRUE(DoDragDropQOR(Caja(), DString("Wpt 1"), nullptr, Fuente(), movido));
  ASSERT_EQ(wpt.destinos.size(), 1u);
  EXPECT_TRUE(Cerca(wpt.destinos[0], 60, 70));

  Movible ruta(togRuta, &carpeta);
  visor.fuentes = {{Fuente(), &ruta}};
  EXPECT_FALSE(DoDragDropQOR(Caja(), DString("Ruta"), nullptr, Fuente(), movido));
  EXPECT_TRUE(ruta.destinos.empty());

  Movible icono(togIconLibraryImage, &carpeta);
  visor.fuentes = {{Fuente(), &icono}};
  destino = QPoint(210, 35);
  EXPECT_TRUE(DoDragDropQOR(Caja(), DString("icon 7"), nullptr, Fuente(), movido));
  ASSERT_EQ(visor.iconos.size(), 1u);
  EXPECT_EQ(visor.iconos[0].first, TPointIG(210, 35));
  EXPECT_EQ(visor.iconos[0].second, &icono);
  pump.PumpMessages();
}

}  // namespace
