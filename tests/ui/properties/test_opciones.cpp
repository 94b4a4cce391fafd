// The options window's pages in the property table: the pages of a small
// options description listed as rows, narrowed by a search text, edited
// through the in-place editor and the controller, and the new values found
// in gps.ini afterwards.

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "controller/core/visor.h"
#include "foundation/drawing/idc.h"
#include "foundation/drawing/imagenig.h"
#include "foundation/text/stringerr.h"
#include "model/config/opciones/campoconfigraro.h"
#include "model/document/opciones/configmanager.h"
#include "tests/model/config/opciones/opciones_fixture.h"
#include "tests/qt_app.h"
#include "ui/properties/propertyeditor.h"
#include "ui/properties/propertytable.h"
#include "ui/properties/propertytable_rellena.h"

namespace {

class VisorOpcionesPrueba : public TVisor_Vornalis {
 public:
  void OnEventoGPS(long long, long long) override {}
};

class OpcionesEnTabla : public OpcionesTest {
 protected:
  static void SetUpTestSuite() {
    OpcionesTest::SetUpTestSuite();
    vornalis_test::WidgetApp();
  }
  void SetUp() override {
    OpcionesTest::SetUp();
    IDC::SetDefaultScreenScale(1.0f);
    opciones = std::make_unique<TConfigManagerMain>(&visor);
    opciones->SetXMLOptionsPath(TStringNomFitx(VORNALIS_TEST_DATA "/opciones/options.cxml"));
    TStringErr err;
    ASSERT_TRUE(opciones->Load_XML(err)) << err.c_str();
    panel.resize(300, 400);
    panel.show();
  }
  void TearDown() override {
    opciones.reset();
    OpcionesTest::TearDown();
  }

  // Shows the page in the table as the properties panel does: filled, then
  // painted, which lays the rows out.
  void Muestra(TElementoGPS& page) {
    Rellena_PropertyTable(table, page, nullptr);
    table.Resize(TRectIG(0, 0, 300, 400));
    ASSERT_TRUE(dib.Crea(TRectIG(0, 0, 300, 400)));
    dc.BeginPaint(dib);
    table.Paint(dc);
    dc.EndPaint();
  }
  std::vector<std::string> Captions() {
    std::vector<std::string> out;
    for (int i = 0; i < table.Count(); ++i) out.push_back(Txt(table.Item(i)->caption));
    return out;
  }
  std::string ValorDe(const char* caption) {
    for (int i = 0; i < table.Count(); ++i)
      if (Txt(table.Item(i)->caption) == caption) return Txt(DString(table.Item(i)->valor).Trim());
    return "<no row>";
  }
  TEnumCampo CampoDe(const char* caption) {
    for (int i = 0; i < table.Count(); ++i)
      if (Txt(table.Item(i)->caption) == caption) return table.Item(i)->campo;
    return 0;
  }
  // The page a link row leads to, as the table follows it.
  TConfigManager* Sigue(const char* caption) {
    return static_cast<TConfigManager*>(opciones->Retorna_Val_Campo_Elemento(CampoDe(caption)));
  }
  bool Abre(TEnumCampo field) {
    int f = 0;
    TRectIG rect;
    void* element = nullptr;
    if (!table.SetSelected(field) || !table.GetSelectedEx(f, rect, &element)) return false;
    celda = rect;
    return ed.Activate(celda, static_cast<TElementoGPS*>(element), f, &panel, &visor, 0);
  }
  void Tecla(QWidget* w, int key, const QString& text = QString()) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &up);
  }
  // The line of gps.ini that holds key, after the settings are written.
  static std::string LineaIni(const char* key) {
    Config->Flush();
    std::ifstream in(platform::DataFolder() + "/gps.ini");
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.rfind(std::string(key) + "=", 0) == 0) return line;
    }
    return "<none>";
  }

  VisorOpcionesPrueba visor;
  std::unique_ptr<TConfigManagerMain> opciones;
  TPropertyTableQOR table;
  TDibIGrasterizable dib;
  IDC dc;
  QWidget panel;
  TPropertyEditorQOR ed;
  TRectIG celda{0, 0, 0, 0};
};

TEST_F(OpcionesEnTabla, PagesSearchEditAndSettingsFile) {
  // The root lists the pages; the hidden one waits for a search.
  Muestra(*opciones);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Map view", "Recording"}));
  TConfigManager* map = Sigue("Map view");
  ASSERT_NE(map, nullptr);
  Muestra(*map);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Scroll bars", "Label colour", "Relief"}));

  // A search narrows the pages and the rows.
  opciones->SetSearchFilter(DString("CONTOUR"));
  Muestra(*opciones);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Map view"}));
  Muestra(*map);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Relief"}));
  opciones->SetSearchFilter(DString("KEYS"));
  Muestra(*opciones);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Support"}));
  opciones->SetSearchFilter(DString("RECORDING"));
  Muestra(*opciones);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Recording"}));

  // Typing a number into a row writes it through the controller.
  TConfigManager* recording = Sigue("Recording");
  ASSERT_NE(recording, nullptr);
  Muestra(*recording);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Seconds between points", "Shading"}));
  EXPECT_EQ(ValorDe("Seconds between points"), "3");
  EXPECT_EQ(ValorDe("Shading"), "Shaded");
  ASSERT_TRUE(Abre(CampoDe("Seconds between points")));
  ASSERT_TRUE(IsCntrVisible(ed.memo));
  for (QChar c : QString("12")) Tecla(ed.memo, c.unicode(), QString(c));
  Tecla(ed.memo, Qt::Key_Return);
  EXPECT_FALSE(ed.IsActive(-1));

  // A list row offers the description's values; the one chosen is stored.
  ASSERT_TRUE(Abre(CampoDe("Shading")));
  ASSERT_TRUE(IsCntrVisible(static_cast<QWidget*>(ed.combo)));
  ASSERT_EQ(ed.combo->count(), 3);
  EXPECT_EQ(ed.combo->itemText(2).toStdString(), "Strong");
  ed.combo->setCurrentIndex(2);
  ed.ControlExit();

  // A colour goes through the controller as the colour editor hands it.
  opciones->SetSearchFilter(DString());
  Muestra(*map);
  TValCampo green;
  green.number = 0x00FF00;
  ASSERT_TRUE(visor.Modifica_Campo_Global3(*map, CampoDe("Label colour"), green));

  Muestra(*recording);
  EXPECT_EQ(ValorDe("Seconds between points"), "12");
  EXPECT_EQ(ValorDe("Shading"), "Strong");
  EXPECT_EQ(LineaIni("Intervalo_Grabacion"), "Intervalo_Grabacion=12");
  EXPECT_EQ(LineaIni("Sombreado_Todo_DEM"), "Sombreado_Todo_DEM=2");
  EXPECT_EQ(LineaIni("Color"), "Color=0x0000FF00");
}

// The options computed by code on their pages: the graphs page's choice and
// yes/no rows, and the rows of one folder list, which show one after another.
TEST_F(OpcionesEnTabla, PagesComputedByCodeEditAndSettingsFile) {
  TConfigManager::SetCreaCampoConfigRaro(&Crea_Campo_Config_Raro);
  struct Olvida {
    ~Olvida() { TConfigManager::SetCreaCampoConfigRaro(nullptr); }
  } olvida;
  opciones = std::make_unique<TConfigManagerMain>(&visor);
  opciones->SetXMLOptionsPath(TStringNomFitx(VORNALIS_TEST_DATA "/opciones/options_paginas.cxml"));
  TStringErr err;
  ASSERT_TRUE(opciones->Load_XML(err)) << err.c_str();
  Muestra(*opciones);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Graphs", "Data folders"}));

  TConfigManager* graphs = Sigue("Graphs");
  ASSERT_NE(graphs, nullptr);
  Muestra(*graphs);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Horizontal axis", "Gradient", "Ground altitude"}));
  Config->ParamX_Graficas = 0;
  ASSERT_TRUE(Abre(CampoDe("Horizontal axis")));
  ASSERT_TRUE(IsCntrVisible(static_cast<QWidget*>(ed.combo)));
  ASSERT_EQ(ed.combo->count(), 2);
  ed.combo->setCurrentIndex(1);
  ed.ControlExit();
  TValCampo off;
  off.number = 0;
  ASSERT_TRUE(visor.Modifica_Campo_Global3(*graphs, CampoDe("Gradient"), off));
  EXPECT_EQ(LineaIni("ParamX_Graficas"), "ParamX_Graficas=1");
  EXPECT_EQ(LineaIni("Gradient"), "Gradient=0");

  // Two data folders: three rows show, the third empty for a new folder.
  const std::string a = platform::DataFolder() + "/folder_a", b = platform::DataFolder() + "/folder_b";
  Config->Data3 = (a + ";" + b).c_str();
  Muestra(*opciones);
  TConfigManager* folders = Sigue("Data folders");
  ASSERT_NE(folders, nullptr);
  Muestra(*folders);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Folder 1", "Folder 2", "Folder 3"}));
  EXPECT_EQ(ValorDe("Folder 2"), b);
  EXPECT_EQ(ValorDe("Folder 3"), "");
  // A third folder that exists goes into the list and gps.ini; the fourth
  // row then shows.
  const std::string c = platform::DataFolder() + "/folder_c";
  std::filesystem::create_directories(c);
  TValCampo third;
  third.text = c.c_str();
  ASSERT_TRUE(visor.Modifica_Campo_Global3(*folders, CampoDe("Folder 3"), third));
  EXPECT_EQ(LineaIni("Data3"), "Data3=" + a + ";" + b + ";" + c);
  Muestra(*folders);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Folder 1", "Folder 2", "Folder 3", "Folder 4"}));
  std::filesystem::remove_all(c);
}

}  // namespace
