// Previews of files that stand for elements: the extent shown and the
// element drawn through the map drawing context.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/bitmaps/colour.h"
#include "foundation/bitmaps/visorgrandes.h"
#include "foundation/drawing/coordidc.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/postexecute_pump.h"
#include "foundation/runtime/thread_qor.h"
#include "foundation/text/stringerr.h"
#include "model/commands/preview/vistapreviaelems.h"
#include "model/tree/datosvornalis.h"
#include "model/tree/elementogps.h"
#include "tests/temp_folder.h"

namespace elempreview {

const TColorIG kRed(200, 0, 0);

TPuntoCoord P(double lon, double lat) {
  TPuntoCoord p;
  p.Set_x(lon);
  p.Set_y(lat);
  return p;
}

// A route file holding "lon lat side": a square of that side in degrees,
// drawn as a red box. Its image data doubles the square once loaded.
struct Counts {
  std::atomic<int> reads{0}, images{0};
};
Counts g_counts;

class TRutaPrueba : public TElementoGPS {
 public:
  double lon = 0, lat = 0, side = -1;
  bool growsOnImage = false;

  explicit TRutaPrueba(TElementoGPS* parent) : TElementoGPS(togRuta, parent) {}
  bool Lee(const TStringNomFitx& path, TStringErr& err, TMonitorProc*) override {
    ++g_counts.reads;
    std::ifstream f(path.c_str());
    std::string grow;
    if (!(f >> lon >> lat >> side)) {
      err = "bad route";
      return false;
    }
    growsOnImage = bool(f >> grow) && grow == "grow";
    return true;
  }
  bool Incre_Extremos(TRectCoord& r) override {
    if (side < 0) return false;
    r.Incrementa(P(lon - side / 2, lat - side / 2));
    r.Incrementa(P(lon + side / 2, lat + side / 2));
    return true;
  }
  bool LeeImagen(bool, TStringErr&, TMonitorProc*, const char*) override {
    ++g_counts.images;
    if (growsOnImage) side *= 2;
    return true;
  }
  void Pinta_Elemento(IDCcoord& dc, TParamsSubTDib*, TTElementoGPS_Sels*) override {
    TPointIG a, b;
    dc.cvar(P(lon - side / 2, lat + side / 2), a);
    dc.cvar(P(lon + side / 2, lat - side / 2), b);
    dc.SetBrush(kRed);
    dc.SetPen(kRed);
    dc.Rectangle(TRectIG(a, b));
  }
};

class Documento : public TDatos_Vornalis {
 public:
  Documento() { SetDocumento(this); }
  ~Documento() override { SetDocumento(nullptr); }
  bool Anyade_Objeto(TElementoGPS&, TStringErr&) override { return false; }
  void Modificado_Objetos(bool, TElementoGPS*) override {}
  void InvalidateAll(TTipoInvalidate*) override {}
  void Invalidate(TTipoInvalidate*) override {}

 protected:
  TElementoGPS* NuevoElementoGPS(TTipoObjetoGPS kind, TElementoGPS* parent) override {
    return kind == togRuta ? new TRutaPrueba(parent) : nullptr;
  }
};

TRectCoord Square(double lon, double lat, double sideDeg) {
  return TRectCoord(P(lon - sideDeg / 2, lat - sideDeg / 2), P(lon + sideDeg / 2, lat + sideDeg / 2));
}

TEST(PreviewExtent, OnlyARequestedSingleSpotIsWidened) {
  // 1e-4 degrees is about 11 m; 0.02 degrees about 2.2 km.
  struct Case {
    const char* what;
    double requested;  // side in degrees; 0: none requested
    double own;        // the element's side; -1: none
    bool grows;
    bool found;
    double minWidth, maxWidth;  // metres
  } cases[] = {
      {"requested spot", 1e-4, 0.5, false, true, 1000, 1030},
      {"requested area", 0.02, 0.5, false, true, 2100, 2300},
      {"own spot kept", 0, 1e-4, false, true, 5, 15},
      {"own extent after the image data", 0, 1e-4, true, true, 16, 30},
      {"no extent", 0, -1, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TRutaPrueba e(nullptr);
    e.lon = 2.0;
    e.lat = 0.5;
    e.side = c.own;
    e.growsOnImage = c.grows;
    TRectCoord extent;
    TStringErr_i err;
    const TRectCoord requested = c.requested > 0 ? Square(2.0, 0.5, c.requested) : TRectCoord();
    ASSERT_EQ(Extension_Vista_Previa(e, requested, extent, err, nullptr), c.found);
    if (!c.found) continue;
    EXPECT_GE(extent.Ancho(), c.minWidth);
    EXPECT_LE(extent.Ancho(), c.maxWidth);
  }
}

class ElementPreview : public ::testing::Test {
 protected:
  TempFolder dir;
  TPostExecutePump pump;
  Documento doc;
  TDibujanteElementosVistaPrevia drawer;
  const TRectIG pane{0, 0, 40, 30};

  void SetUp() override {
    TThreadQOR::SetThisAsMainThread();
    TStringNomFitx::Set_this_Path_Exe((dir / "Vornalis").c_str());
    Set_DibujanteVistaPrevia(&drawer);
    g_counts.reads = 0;
  }
  void TearDown() override {
    Set_DibujanteVistaPrevia(nullptr);
    TStringNomFitx::Set_this_Path_Exe("");
  }

  // Runs one request to its end; the picture and its state.
  EEstadoVistaPrevia Show(const std::string& path, TDibIG& shown) {
    TFileThumbPaintVorna painter;
    painter.fileKind = taRutas;
    EXPECT_TRUE(pump.PumpUntil([&] { return painter.Pide(pane, TStringNomFitx(path.c_str()), 0, TRectCoord()); },
                               10000));
    EEstadoVistaPrevia state = evpVacia;
    EXPECT_TRUE(painter.Thread()->CopiaImagen(shown, nullptr, &state));
    return state;
  }
  static TColorIG At(const TDibIG& d, int x, int y) { return d.GetPixel(x, d.Height() < 0 ? y : d.AHeight() - 1 - y); }
};

TEST_F(ElementPreview, TheElementIsDrawnCentredOnTheButtonFace) {
  const std::string route = dir / "walk.rte";
  std::ofstream(route) << "2.0 41.5 0.01";
  TDibIG shown;
  ASSERT_EQ(Show(route, shown), evpImagen);
  ASSERT_EQ(shown.Width(), 40);
  EXPECT_EQ(At(shown, 20, 15), kRed);
  // Zoomed out a step around it: the corners stay the face colour.
  EXPECT_EQ(At(shown, 0, 0), TColoresIG::F_clBtnFace());
  EXPECT_EQ(At(shown, 39, 29), TColoresIG::F_clBtnFace());
  EXPECT_EQ(g_counts.reads, 1);
}

TEST_F(ElementPreview, BadFilesFoldersAndUnknownKinds) {
  const std::string bad = dir / "bad.rte";
  std::ofstream(bad) << "not a route";
  TDibIG shown;
  EXPECT_EQ(Show(bad, shown), evpError);

  // A folder named like a route is not read; with no extent it stays plain.
  const std::string folder = dir / "folder.rte";
  std::filesystem::create_directory(folder);
  g_counts.reads = 0;
  EXPECT_EQ(Show(folder, shown), evpVacia);
  EXPECT_EQ(g_counts.reads, 0);

  const std::string other = dir / "notes.xyz";
  std::ofstream(other) << "x";
  EXPECT_EQ(Show(other, shown), evpVacia);
}

}  // namespace elempreview
