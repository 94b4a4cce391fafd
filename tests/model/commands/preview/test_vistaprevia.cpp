// The preview worker of the file dialogs: pictures read off the main
// thread, announced through the hand-off, and never a stale drawing.

#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <set>
#include <string>

#include "foundation/bitmaps/colour.h"
#include "foundation/bitmaps/dibformat.h"
#include "foundation/drawing/idc.h"
#include "foundation/drawing/imagenig.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/postexecute_pump.h"
#include "foundation/runtime/thread_qor.h"
#include "foundation/text/stringerr.h"
#include "model/commands/preview/vistaprevia.h"
#include "plugins/host/listamapas.h"
#include "tests/temp_folder.h"

namespace {

const TColorIG kRed(200, 0, 0), kBlue(0, 0, 200), kGreen(0, 180, 0), kYellow(220, 220, 0);

// Reads a pixel counted from the top whatever the row order.
TColorIG At(const TDibIG& dib, int x, int y) {
  return dib.GetPixel(x, dib.Height() < 0 ? y : dib.AHeight() - 1 - y);
}

// Counts the notices the worker posts to the main thread.
struct Notices {
  int count = 0;
  void Got(void*) { ++count; }
  TNotifyClosure Closure() { return TNotifyClosure::Of<&Notices::Got>(this); }
};

class Preview : public ::testing::Test {
 protected:
  TempFolder dir;
  TPostExecutePump pump;
  Notices notices;
  const TRectIG pane{0, 0, 20, 10};

  void SetUp() override {
    TThreadQOR::SetThisAsMainThread();
    TServiciosImagenes s = ServiciosImagenes();
    InstalaServiciosPlugIns(s);
    SetServiciosImagenes(s);
    // No "symbols/internal" here: the clock and error pictures fall back to
    // the plain background, and the state tells them apart.
    TStringNomFitx::Set_this_Path_Exe((dir / "Vornalis").c_str());
    // An 8 × 6 PNG, red on the left half and blue on the right.
    TDibIGformat img;
    ASSERT_TRUE(img.Crea(8, -6, 24));
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 8; ++x) img.SetPixel(x, y, x < 4 ? kRed : kBlue, 255);
    TStringErr_i err;
    ASSERT_TRUE(img.Guarda(TStringNomFitx(Png().c_str()), err, nullptr)) << err.c_str();
  }
  void TearDown() override {
    Set_DibujanteVistaPrevia(nullptr);
    TStringNomFitx::Set_this_Path_Exe("");
    TServiciosImagenes s = ServiciosImagenes();
    QuitaServiciosPlugIns(s);
    SetServiciosImagenes(s);
  }

  std::string Png() const { return dir / "photo.png"; }
  void Write(const char* name, const std::string& bytes) { std::ofstream(dir / name, std::ios::binary) << bytes; }

  // Asks until the painter reports its final picture for path.
  bool Final(TFileThumbPaintVorna& painter, const std::string& path) {
    return pump.PumpUntil([&] { return painter.Pide(pane, TStringNomFitx(path.c_str()), 0, TRectCoord()); }, 10000);
  }
};

TEST_F(Preview, APictureIsCentredInThePaneAndAnnouncedOnTheMainThread) {
  TFileThumbPaintVorna painter;
  painter.fileKind = taImportMapas;
  painter.SetAviso(notices.Closure());
  EXPECT_FALSE(painter.Pide(pane, TStringNomFitx(Png().c_str()), 0, TRectCoord()));
  ASSERT_TRUE(pump.PumpUntil([&] { return painter.Thread()->Estado() == evpImagen; }, 10000));
  ASSERT_TRUE(pump.PumpUntil([&] { return !painter.Thread()->Ocupado(); }, 10000));
  pump.Pump();
  EXPECT_GE(notices.count, 2);  // the clock, then the picture

  TDibIG shown;
  TStringNomFitx path;
  ASSERT_TRUE(painter.Thread()->CopiaImagen(shown, &path));
  EXPECT_STREQ(path.c_str(), Png().c_str());
  ASSERT_EQ(shown.Width(), 20);
  ASSERT_EQ(shown.AHeight(), 10);
  // 8 × 6 centred in 20 × 10: columns 6 to 13, rows 2 to 7.
  EXPECT_EQ(At(shown, 6, 2), kRed);
  EXPECT_EQ(At(shown, 13, 7), kBlue);
  EXPECT_EQ(At(shown, 5, 2), TColoresIG::F_clBtnFace());
  EXPECT_EQ(At(shown, 6, 1), TColoresIG::F_clBtnFace());
  EXPECT_EQ(At(shown, 14, 8), TColoresIG::F_clBtnFace());

  // The same request again reads nothing and is final at once.
  const int before = notices.count;
  EXPECT_TRUE(painter.Pide(pane, TStringNomFitx(Png().c_str()), 0, TRectCoord()));
  pump.Pump();
  EXPECT_EQ(notices.count, before);

  // Paint stretches the picture onto the pane's context.
  TDibIGrasterizable target;
  ASSERT_TRUE(target.Crea(TRectIG(0, 0, 40, 20)));
  IDC dc;
  dc.BeginPaint(target);
  TRectIG area(0, 0, 40, 20);
  EXPECT_TRUE(painter.Paint(area, dc, TStringNomFitx(Png().c_str()), 0, TRectCoord()));
  dc.EndPaint();
  EXPECT_EQ(At(target, 14, 6).valor & 0xFFFFFF, kRed.valor & 0xFFFFFF);
  EXPECT_EQ(At(target, 24, 12).valor & 0xFFFFFF, kBlue.valor & 0xFFFFFF);
}

TEST_F(Preview, FilesWithoutAPreviewGiveTheirEmptyState) {
  std::string png;
  {
    std::ifstream f(Png(), std::ios::binary);
    png.assign(std::istreambuf_iterator<char>(f), {});
  }
  ASSERT_GT(png.size(), 40u);
  Write("garbage.png", "not a picture at all");
  Write("cut.png", png.substr(0, 40));
  Write("empty.png", "");
  Write("notes.xyz", "hello");
  struct Case {
    const char* name;
    ETipoArchivo kind;
    EEstadoVistaPrevia state;
  } cases[] = {
      {"garbage.png", taImportMapas, evpError},
      {"cut.png", taImportMapas, evpError},
      {"empty.png", taImportMapas, evpError},
      {"missing.png", taImportMapas, evpError},
      {"garbage.png", taImagenes, evpError},   // a picture by its extension
      {"notes.xyz", taTodos, evpVacia},        // no element drawer: nothing to show
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFileThumbPaintVorna painter;
    painter.fileKind = c.kind;
    ASSERT_TRUE(Final(painter, dir / c.name));
    EXPECT_EQ(painter.Thread()->Estado(), c.state);
    TDibIG shown;
    ASSERT_TRUE(painter.Thread()->CopiaImagen(shown));
    EXPECT_EQ(At(shown, 10, 5), TColoresIG::F_clBtnFace());
  }
}

// A drawing in one colour.
class Plain : public TDibujoVistaPrevia {
 public:
  Plain(const TRectIG& rect, TColorIG colour) : rect_(rect), colour_(colour) {}
  bool Dibuja(TDibIG& out, TMonitorProc&, double&) override {
    if (!out.Crea(rect_.right, -rect_.bottom, 24)) return false;
    out.bgr = true;
    out.SetAllPixels(colour_);
    return true;
  }

 private:
  TRectIG rect_;
  TColorIG colour_;
};

// Draws "*.trk" files one colour each, each drawing held until the test
// lets it go; records whether the reading was asked to stop.
class HeldDrawer : public TDibujanteVistaPrevia {
 public:
  int Abre(const TPeticionVistaPrevia& request, TMonitorProc& monitor,
           std::unique_ptr<TDibujoVistaPrevia>& drawing) override {
    const std::string path = request.path.c_str();
    std::unique_lock<std::mutex> l(m_);
    entered_.insert(path);
    cv_.notify_all();
    cv_.wait(l, [&] { return released_.count(path) > 0; });
    if (monitor.stop) stopped_.insert(path);
    drawing = std::make_unique<Plain>(request.rect, path.find("slow") != std::string::npos ? kGreen : kYellow);
    return 1;
  }
  bool WaitEntered(const std::string& path) {
    std::unique_lock<std::mutex> l(m_);
    return cv_.wait_for(l, std::chrono::seconds(10), [&] { return entered_.count(path) > 0; });
  }
  void Release(const std::string& path) {
    std::lock_guard<std::mutex> l(m_);
    released_.insert(path);
    cv_.notify_all();
  }
  bool Stopped(const std::string& path) {
    std::lock_guard<std::mutex> l(m_);
    return stopped_.count(path) > 0;
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  std::set<std::string> entered_, released_, stopped_;
};

TEST_F(Preview, AnotherFileWhileDrawingDropsTheStaleDrawing) {
  HeldDrawer drawer;
  Set_DibujanteVistaPrevia(&drawer);
  const std::string slow = dir / "slow.trk", fast = dir / "fast.trk";
  TFileThumbPaintVorna painter;
  painter.fileKind = taTracks;
  painter.SetAviso(notices.Closure());
  EXPECT_FALSE(painter.Pide(pane, TStringNomFitx(slow.c_str()), 0, TRectCoord()));
  ASSERT_TRUE(drawer.WaitEntered(slow));
  EXPECT_FALSE(painter.Pide(pane, TStringNomFitx(fast.c_str()), 0, TRectCoord()));

  // The old drawing finishes only now, while the new one is under way.
  drawer.Release(slow);
  ASSERT_TRUE(drawer.WaitEntered(fast));
  EXPECT_TRUE(drawer.Stopped(slow));
  TDibIG shown;
  TStringNomFitx path;
  EEstadoVistaPrevia state;
  ASSERT_TRUE(painter.Thread()->CopiaImagen(shown, &path, &state));
  EXPECT_STREQ(path.c_str(), fast.c_str());
  EXPECT_EQ(state, evpLeyendo);
  EXPECT_NE(At(shown, 10, 5), kGreen);
  // One picture each so far: the clock of either file, nothing of the old
  // file's end.
  pump.Pump();
  EXPECT_EQ(notices.count, 2);

  drawer.Release(fast);
  ASSERT_TRUE(Final(painter, fast));
  ASSERT_TRUE(painter.Thread()->CopiaImagen(shown, &path, &state));
  EXPECT_STREQ(path.c_str(), fast.c_str());
  EXPECT_EQ(state, evpImagen);
  EXPECT_EQ(At(shown, 10, 5), kYellow);
}

}  // namespace
