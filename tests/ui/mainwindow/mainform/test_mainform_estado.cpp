// The main window's status bar and the files dropped on it: the panels as
// the controller paints them, the first panel taking the free room, and
// drops opened together, in order, where they fell.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QStatusBar>
#include <QUrl>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "controller/core/visor.h"
#include "controller/core/visor_arranque.h"
#include "foundation/coords/proylista.h"
#include "foundation/maths/datumprovider.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/postexecute_pump.h"
#include "foundation/system/messagebox.h"
#include "model/config/config.h"
#include "tests/qt_app.h"
#include "tests/temp_folder.h"
#include "tests/ui/mainwindow/mainform/ajustes_prueba.h"
#include "ui/gadgets/skin/skin.h"
#include "ui/mainwindow/dragdrop/dragdrop.h"
#include "ui/mainwindow/frame2d/frame2d.h"
#include "ui/mainwindow/frames/framefloat.h"
#include "ui/mainwindow/mainform/mainform.h"
#include "ui/mainwindow/msgbox/messageboxgps.h"
#include "platform/vcl/controls_qt.h"
#include "platform/vcl/menus.h"

namespace estado_test {

struct Apertura {
  std::vector<std::string> ficheros;
  bool conPunto = false;
  TPointIG punto{0, 0};
};
std::vector<Apertura> aperturas;
std::vector<std::string> eventos;

class BarraYSoltar : public testing::Test {
 protected:
  void SetUp() override {
    vornalis_test::WidgetApp();
    ASSERT_TRUE(dir.ok());
    TAForm_VeduzIZU::NuevaEjecucion();
    aperturas.clear();
    eventos.clear();
    config = AjustesDePrueba(dir);
    TServiciosVisor s;
    s.idiomaCargado = true;
    s.leeDatums = [](DString&) { return true; };
    s.initProyecciones = [](DString&) { return true; };
    Instala_Servicios_Visor(s);
    TAForm_VeduzIZU::TServiciosArchivos a;
    a.abreArchivos = [](TVisor_Vornaliswin*, const std::vector<TStringNomFitx>& files, TPointIG* p, int,
                        ETipoArchivo, const char*) {
      Apertura x;
      for (const auto& f : files) x.ficheros.push_back(f.c_str());
      x.conPunto = p != nullptr;
      if (p) x.punto = *p;
      aperturas.push_back(x);
    };
    a.eventoArchivoAbierto = [](const TStringNomFitx& f, const char* origin) {
      eventos.push_back(std::string(f.c_str()) + "|" + origin);
    };
    TAForm_VeduzIZU::Instala_Servicios_Archivos(a);
    boxPrevio = Get_Application_MessageBox();
    Set_Application_MessageBox([](const char*, const char*, int) { return 1; });
    TMessageBoxGPSBoxes boxes;
    boxes.plain = [](const char*, const char*, int) { return 1; };
    Set_MessageBoxGPS_Boxes(boxes);
    form = std::make_unique<TAForm_VeduzIZU>();
    ASSERT_TRUE(form->Construido());
    form->FormCreate();
    form->ActivateSplash();
    pump.Pump();
    form->resize(900, 600);
    form->show();
    Asienta();
  }
  void TearDown() override {
    form.reset();
    pump.Pump();
    TAForm_VeduzIZU::Instala_Servicios_Archivos({});
    Set_MessageBoxGPS_Boxes({});
    Set_Application_MessageBox(boxPrevio);
    Instala_Servicios_Visor({});
    Config = nullptr;
    config.reset();
  }
  void Set(const char* section, const char* key, const char* value) { PonAjustePrueba(section, key, value); }
  void Asienta() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  // The centre of the main map view, on the screen.
  TPointIG CentroMapa() {
    QWidget* box = platform::vcl::Widget(form->Frame2D()->PaintBoxGPS());
    const QPoint g = box->mapToGlobal(QPoint(box->width() / 2, box->height() / 2));
    return TPointIG(g.x(), g.y());
  }
  std::string Fixture(const char* name) {
    const std::string path = dir / name;
    std::ofstream(path) << "fixture\n";
    return path;
  }

  TempFolder dir;
  TPostExecutePump pump;
  std::unique_ptr<TConfig> config;
  std::unique_ptr<TAForm_VeduzIZU> form;
  TApplicationMessageBoxFn boxPrevio = nullptr;
};

TEST_F(BarraYSoltar, WideningTheWindowBy100WidensOnlyTheFirstPanelBy100) {
  const int antes[3] = {form->StatusPanels[0]->width(), form->StatusPanels[1]->width(),
                        form->StatusPanels[2]->width()};
  ASSERT_GT(antes[0], 0);
  form->resize(form->width() + 100, form->height());
  Asienta();
  EXPECT_EQ(form->StatusPanels[0]->width(), antes[0] + 100);
  EXPECT_EQ(form->StatusPanels[1]->width(), antes[1]);
  EXPECT_EQ(form->StatusPanels[2]->width(), antes[2]);
  // Narrower again: the long text of the first panel does not hold the
  // window at its width.
  form->StatusPanels[0]->setText(QString(400, QChar('x')));
  form->resize(form->width() - 300, form->height());
  Asienta();
  EXPECT_EQ(form->StatusPanels[0]->width(), antes[0] - 200);
}

// True when some pixel of the rectangle differs from the colour.
bool HayOtroColor(const QImage& img, QRect r, QRgb colour) {
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if ((img.pixel(x, y) & 0xFFFFFF) != (colour & 0xFFFFFF)) return true;
  return false;
}

TEST_F(BarraYSoltar, ThePanelsShowTheirTextsAsTheControllerPaintsThem) {
  const char* textos[3] = {"41.3851 N 2.1734 E 12 m", "3.2 km", "Loading maps 45%"};
  for (int i = 0; i < 3; ++i) form->StatusPanels[i]->setText(QString::fromUtf8(textos[i]));
  form->Visor()->porcentajeTrabajo = 45;
  form->Visor()->porcentajeTrabajo2 = -1;
  form->Visor()->Actu_Barras_Status();
  Asienta();
  const TColorIG f = SkinVornalis.colorBackground;
  const QRgb fondo = qRgb(f.Red(), f.Green(), f.Blue());
  for (int i = 0; i < 3; ++i) {
    QLabel* panel = form->StatusPanels[i];
    EXPECT_EQ(panel->text().toStdString(), textos[i]);
    const QImage img = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(img.isNull());
    const int w = img.width(), h = img.height();
    ASSERT_GT(h, 4);
    // Text near the left edge, paper at the right end.
    EXPECT_TRUE(HayOtroColor(img, QRect(2, 0, std::min(w - 4, 60), h - 1), fondo)) << "panel " << i;
    if (i < 2) {
      EXPECT_EQ(img.pixel(w - 2, h / 2) & 0xFFFFFF, fondo & 0xFFFFFF) << "panel " << i;
    }
  }
  // The background work: a cyan bar over 45 % of the third panel.
  const QImage tercero = form->StatusPanels[2]->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const int w = tercero.width(), h = tercero.height();
  EXPECT_EQ(tercero.pixel(int(w * 0.44), h - 3) & 0xFFFFFF, qRgb(0, 255, 255) & 0xFFFFFF);
  EXPECT_EQ(tercero.pixel(int(w * 0.46), h - 3) & 0xFFFFFF, fondo & 0xFFFFFF);
  // An empty panel shows only the paper.
  form->StatusPanels[1]->setText(QString());
  const QImage vacio = form->StatusPanels[1]->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_FALSE(HayOtroColor(vacio, vacio.rect(), fondo));
}

int selecciones = 0;

TEST_F(BarraYSoltar, ADoubleClickOnAPanelOpensTheFieldSelectionAndRepaints) {
  TAForm_VeduzIZU::SetSeleccionCamposBarra([](TAForm_VeduzIZU&) { ++selecciones; });
  selecciones = 0;
  QLabel* panel = form->StatusPanels[1];
  QMouseEvent doble(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(panel->mapToGlobal(QPoint(5, 5))),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(panel, &doble);
  EXPECT_EQ(selecciones, 1);
  // The menu's entry does the same.
  form->PopupBarraSeleccionar->Click();
  EXPECT_EQ(selecciones, 2);
  TAForm_VeduzIZU::SetSeleccionCamposBarra(nullptr);
}

TEST_F(BarraYSoltar, ThreeFilesDroppedOnTheMapOpenInOneCallInListOrder) {
  const std::string a = Fixture("ruta.gpx"), b = Fixture("puntos.wpt"), c = Fixture("mapa.ecw");
  auto* mime = new QMimeData;
  mime->setUrls({QUrl::fromLocalFile(QString::fromStdString(a)), QUrl::fromLocalFile(QString::fromStdString(b)),
                 QUrl::fromLocalFile(QString::fromStdString(c))});
  std::unique_ptr<QMimeData> dueno(mime);
  const TPointIG centro = CentroMapa();
  Asienta();
  const QPointF local = form->mapFromGlobal(QPointF(centro.x, centro.y));
  QDragEnterEvent enter(local.toPoint(), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form.get(), &enter);
  QDropEvent drop(local, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form.get(), &drop);
  EXPECT_TRUE(drop.isAccepted());
  Asienta();
  pump.Pump();

  ASSERT_EQ(aperturas.size(), 1u) << "the files open together";
  EXPECT_EQ(aperturas[0].ficheros, (std::vector<std::string>{a, b, c}));
  // At the map pixel under the drop (the window's bars may settle in
  // between, so only the column is exact).
  EXPECT_TRUE(aperturas[0].conPunto);
  const QPoint enCaja =
      platform::vcl::Widget(form->Frame2D()->PaintBoxGPS())->mapFromGlobal(QPoint(centro.x, centro.y));
  EXPECT_EQ(aperturas[0].punto.x, enCaja.x());
  EXPECT_EQ(eventos, (std::vector<std::string>{a + "|DragAndDrop", b + "|DragAndDrop", c + "|DragAndDrop"}));
}

TEST_F(BarraYSoltar, ADropOffTheMapOpensWithoutAPointAndALoginCodeIsRefused) {
  TDragDropDataQOR d;
  d.tipo = TDragDropDataQOR::tdFiles;
  d.point = TPointIG(-5000, -5000);
  d.files << TStringNomFitx("/data/a.gpx") << TStringNomFitx("/uri:keltraterv://CBSRT=code1234/")
          << TStringNomFitx("/data/b.gpx");
  form->EvOnDrop(d);
  ASSERT_EQ(aperturas.size(), 1u);
  EXPECT_FALSE(aperturas[0].conPunto);
  EXPECT_EQ(aperturas[0].ficheros, (std::vector<std::string>{"/data/a.gpx", "/data/b.gpx"}));
  EXPECT_EQ(eventos.size(), 2u);

  // Plain text and other kinds open nothing.
  TDragDropDataQOR t;
  t.tipo = TDragDropDataQOR::tdString;
  t.texto = "/data/c.gpx";
  form->EvOnDrop(t);
  EXPECT_EQ(aperturas.size(), 1u);
}

TEST_F(BarraYSoltar, ADragIsAcceptedOnlyWhenItCarriesFiles) {
  TDragDropDataQOR ficheros;
  ficheros.tipo = TDragDropDataQOR::tdOver | TDragDropDataQOR::tdFiles;
  ficheros.point = CentroMapa();
  ficheros.files << TStringNomFitx("/data/a.gpx");
  form->EvOnDragOver(ficheros);
  EXPECT_TRUE(ficheros.accept);

  TDragDropDataQOR texto;
  texto.tipo = TDragDropDataQOR::tdOver | TDragDropDataQOR::tdString;
  texto.point = CentroMapa();
  form->EvOnDragOver(texto);
  EXPECT_FALSE(texto.accept);
}

}  // namespace estado_test

namespace estado_test {

std::string Texto(const UnicodeString& u) { return DString(u).c_str(); }

TEST_F(BarraYSoltar, TheStatusMenuChecksTheSystemAndTheDatumShown) {
  if (Lista_Proyecciones().Numero() == 0) {
    DString error;
    Lista_Proyecciones().Init(error);
  }
  form->Traduce_Menu();
  const TListaProyecciones& proys = Lista_Proyecciones();
  std::vector<int> publicas;
  for (int i = 0; i < proys.Numero(); ++i)
    if (proys.Proyeccion_Con_Sistema_Publico(i)) publicas.push_back(i);
  ASSERT_GE(publicas.size(), 2u);
  const int elegida = publicas[1];
  Set("Coordenadas", "Sistema", std::to_string(static_cast<int>(proys.GetEProyeccion(elegida))).c_str());

  const char* mostrado = Datum_Provider().Nombre_Datum(0);
  ASSERT_NE(mostrado, nullptr);
  Config->Recent_Datums.Clear();
  Config->Recent_Datums.Nuevo_Archivo("European 1950", true);
  Config->Recent_Datums.Nuevo_Archivo(mostrado, true);
  Config->DatumDisplay = 0;
  form->PopupMenuBarraStatusPopup();

  for (size_t k = 0; k < publicas.size() && int(k) < form->PopupBarraSistemaCoords->Count(); ++k)
    EXPECT_EQ(form->PopupBarraSistemaCoords->Items(int(k))->Checked(), publicas[k] == elegida) << k;
  ASSERT_TRUE(form->PopupBarraDatums->Visible());
  ASSERT_EQ(form->PopupBarraDatums->Count(), 2);
  for (int k = 0; k < 2; ++k) {
    TMenuItem* d = form->PopupBarraDatums->Items(k);
    EXPECT_EQ(d->Checked(), Texto(d->Caption()) == mostrado) << Texto(d->Caption());
  }

  // Opened again: the list is built anew, not added to; none hides it.
  form->PopupMenuBarraStatusPopup();
  EXPECT_EQ(form->PopupBarraDatums->Count(), 2);
  Config->Recent_Datums.Clear();
  form->PopupMenuBarraStatusPopup();
  EXPECT_EQ(form->PopupBarraDatums->Count(), 0);
  EXPECT_FALSE(form->PopupBarraDatums->Visible());
}

}  // namespace estado_test

namespace estado_test {

// A frame of the shell that takes every file dropped on it.
class FrameTomaFicheros : public TFrameFlotante {
 public:
  FrameTomaFicheros() : w_(new QWidget) {}
  ~FrameTomaFicheros() override { delete w_.data(); }
  void GetTitle(DString& t) override { t = "toma"; }
  EPosFrames GetDefaultPos() override { return epfInferior; }
  QWidget* GetFrame() override { return w_.data(); }
  bool GetFrameName(DString&) override { return false; }
  bool DropFiles(TDragDropDataQOR& d) override {
    tomados += d.files.Numero();
    return true;
  }
  int tomados = 0;

 private:
  QPointer<QWidget> w_;
};

TEST_F(BarraYSoltar, FilesDroppedOnAFrameThatTakesThemAreLeftToIt) {
  auto* f = new FrameTomaFicheros;
  form->EvMuestraFrame(nullptr, f);
  Asienta();
  QWidget* w = f->GetFrame();
  ASSERT_TRUE(w->isVisible());
  const QPoint g = w->mapToGlobal(QPoint(w->width() / 2, w->height() / 2));
  TDragDropDataQOR d;
  d.tipo = TDragDropDataQOR::tdFiles;
  d.point = TPointIG(g.x(), g.y());
  d.files << TStringNomFitx("/data/a.gpx") << TStringNomFitx("/data/b.gpx");
  form->EvOnDrop(d);
  EXPECT_EQ(f->tomados, 2);
  EXPECT_TRUE(aperturas.empty());
  EXPECT_TRUE(eventos.empty());
}

}  // namespace estado_test
