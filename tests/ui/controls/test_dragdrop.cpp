// Drags built as the program's drag source builds them, delivered to a
// window's drop target as Qt delivers them, and what reaches the owner.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/runtime/postexecute_pump.h"
#include "tests/qt_app.h"
#include "tests/temp_folder.h"
#include "ui/controls/dragdropstr.h"

namespace {

struct Visto {
  int tipo;
  std::vector<std::string> files;
  std::string texto;
  std::string datos;
  void* ownerData;
  TPointIG point;
  TControl* source;
};

// An owner that records what it is handed and answers as told.
struct Duenyo {
  std::vector<Visto> drops, drags;
  bool aceptar = true;
  static Visto Copia(TDragDropDataQOR& d) {
    const TDragDropDataQOR& r = d;
    Visto v{r.tipo, {}, r.texto.c_str(), std::string(r.datos.c_str(), r.datos.IsEmpty() ? 0 : r.datos.strlen()),
            r.ownerData, r.point, r.source};
    for (int i = 0; i < r.files.Numero(); ++i) v.files.emplace_back(r.files[i].c_str());
    return v;
  }
  bool Drop(TDragDropDataQOR& d) {
    drops.push_back(Copia(d));
    d.SetAccept(aceptar);
    return true;
  }
  bool Drag(TDragDropDataQOR& d) {
    drags.push_back(Copia(d));
    d.SetAccept(aceptar);
    return true;
  }
};

// A window that keeps the drop events posted to it.
class Ventana : public QWidget {
 public:
  std::vector<std::pair<int, std::string>> strs;
  std::vector<QStringList> files;
  QPoint lastPoint;

 protected:
  bool event(QEvent* e) override {
    if (e->type() == TDropStrEvent::Tipo()) {
      auto* s = static_cast<TDropStrEvent*>(e);
      strs.emplace_back(s->message, s->texto.c_str());
      lastPoint = s->point;
      return true;
    }
    if (e->type() == TDropFilesEvent::Tipo()) {
      files.push_back(static_cast<TDropFilesEvent*>(e)->files);
      return true;
    }
    return QWidget::event(e);
  }
};

class DragDropTest : public ::testing::Test {
 public:
  void SetUp() override {
    vornalis_test::WidgetApp();
    ventana.resize(100, 80);
  }
  void Conecta(bool postDropFiles = false, int customFormat = 1) {
    target.Init(&ventana, postDropFiles, customFormat);
    target.onDrop = TDragDropCallbackQOR::Of<&Duenyo::Drop>(&duenyo);
    target.onDrag = TDragDropCallbackQOR::Of<&Duenyo::Drag>(&duenyo);
    target.ownerData = &duenyo;
  }
  // Enter, then drop at (5, 6); answers whether the drop was taken.
  bool Suelta(const QMimeData& m, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QDragEnterEvent enter(QPoint(5, 6), Qt::CopyAction | Qt::MoveAction, &m, Qt::LeftButton, keys);
    QCoreApplication::sendEvent(&ventana, &enter);
    QDropEvent drop(QPointF(5, 6), Qt::CopyAction | Qt::MoveAction, &m, Qt::LeftButton, keys);
    QCoreApplication::sendEvent(&ventana, &drop);
    return drop.isAccepted() && drop.dropAction() != Qt::IgnoreAction;
  }
  void EntregaPosted() { QCoreApplication::sendPostedEvents(&ventana); }

  TPostExecutePump pump;
  Ventana ventana;
  Duenyo duenyo;
  TDropTarjetFiles_QOR target;
};

TEST_F(DragDropTest, TwoFilesReachTheOwnerAsOneRecordAfterTheDropReturned) {
  Conecta();
  // A path far beyond 300 characters arrives whole.
  const std::string largo = "/tmp/" + std::string(120, 'a') + "/" + std::string(120, 'b') + "/" +
                            std::string(120, 'c') + "/mapa con blancos.rmap";
  QMimeData m;
  m.setUrls({QUrl::fromLocalFile("/tmp/track one.gpx"), QUrl::fromLocalFile(QString::fromStdString(largo))});
  m.setText("ignored: the files win");

  ASSERT_TRUE(Suelta(m, Qt::ControlModifier));
  EXPECT_TRUE(duenyo.drops.empty()) << "the drop callback ran inside the drop";
  pump.Pump();

  ASSERT_EQ(duenyo.drops.size(), 1u);
  const Visto& v = duenyo.drops[0];
  EXPECT_EQ(v.tipo, TDragDropDataQOR::tdFiles);
  EXPECT_EQ(v.files, (std::vector<std::string>{"/tmp/track one.gpx", largo}));
  EXPECT_EQ(v.ownerData, &duenyo);
  const QPoint global = ventana.mapToGlobal(QPoint(5, 6));
  EXPECT_EQ(v.point.x, global.x());
  EXPECT_EQ(v.point.y, global.y());
  pump.Pump();
  EXPECT_EQ(duenyo.drops.size(), 1u);
}

TEST_F(DragDropTest, APendingFileDropDiesWithItsTarget) {
  auto t = std::make_unique<TDropTarjetFiles_QOR>();
  t->Init(&ventana, false, 0);
  t->onDrop = TDragDropCallbackQOR::Of<&Duenyo::Drop>(&duenyo);
  QMimeData m;
  m.setUrls({QUrl::fromLocalFile("/tmp/a.gpx")});
  ASSERT_TRUE(Suelta(m));
  t.reset();
  pump.Pump();
  EXPECT_TRUE(duenyo.drops.empty());
  EXPECT_EQ(PostExecutePendingCount(), 0);
}

TEST_F(DragDropTest, TextHtmlAndProgramDataRoundTripFromTheSource) {
  DStringB objs;
  const char bytes[] = {'I', 'D', 0, 7, 'x'};  // program data may hold zero bytes
  objs.Set(bytes, 5);
  std::unique_ptr<QMimeData> m(CreaMimeDataQOR("no such file here", nullptr, "<p>Peak</p>", 1, &objs));
  EXPECT_FALSE(m->hasUrls());
  EXPECT_EQ(m->text(), "no such file here");
  EXPECT_TRUE(m->html().contains("<!--StartFragment -->\r\n<p>Peak</p>\r\n<!--EndFragment-->"));

  // A target that takes program data gets the bytes at once.
  Conecta(false, 1);
  ASSERT_TRUE(Suelta(*m));
  ASSERT_EQ(duenyo.drops.size(), 1u);
  EXPECT_EQ(duenyo.drops[0].tipo, TDragDropDataQOR::tdCustom);
  EXPECT_EQ(duenyo.drops[0].datos, std::string(bytes, 5));

  // One that does not gets the text; a refusal by the owner refuses the drop.
  Conecta(false, 0);
  duenyo.aceptar = false;
  EXPECT_FALSE(Suelta(*m));
  ASSERT_EQ(duenyo.drops.size(), 2u);
  EXPECT_EQ(duenyo.drops[1].tipo, TDragDropDataQOR::tdString);
  EXPECT_EQ(duenyo.drops[1].texto, "no such file here");
}

TEST_F(DragDropTest, SourceOffersFilesOnlyForPathsThatNameSomething) {
  TempFolder dir;
  ASSERT_TRUE(dir.ok());
  std::ofstream(dir / "track.gpx") << "x";
  struct Caso {
    std::string path;
    bool urls, text;
  } casos[] = {
      {dir / "track.gpx", true, true},
      {dir.path(), true, true},
      {dir / "track.gpx" + " -center", true, true},  // parameters after a file
      {dir / "missing.gpx", false, true},
      {"", false, false},
  };
  for (const Caso& c : casos) {
    std::unique_ptr<QMimeData> m(CreaMimeDataQOR(c.path.c_str(), nullptr, "", 0, nullptr));
    EXPECT_EQ(m->hasUrls(), c.urls) << c.path;
    EXPECT_EQ(m->hasText(), c.text) << c.path;
    EXPECT_FALSE(m->hasHtml()) << "an empty fragment is not offered";
    if (c.urls) {
      EXPECT_EQ(m->urls()[0].toLocalFile().toStdString(), c.path);
    }
  }
}

TEST_F(DragDropTest, AFileOfferedOnlyAsAStreamIsRefused) {
  Conecta();
  for (const char* format : {"application/x-moz-file-promise", "XdndDirectSave0",
                             "application/x-qt-windows-mime;value=\"FileContents\""}) {
    QMimeData m;
    m.setData(format, "attachment.gpx");
    m.setText("attachment.gpx");
    EXPECT_FALSE(Suelta(m)) << format;
  }
  pump.Pump();
  EXPECT_TRUE(duenyo.drops.empty());

  target.onDrop = {};
  QMimeData m;
  m.setData("XdndDirectSave0", "attachment.gpx");
  EXPECT_FALSE(Suelta(m));
  EntregaPosted();
  EXPECT_TRUE(ventana.strs.empty());
}

TEST_F(DragDropTest, WindowsWithoutCallbacksReceiveTypedEvents) {
  target.Init(&ventana, false, 0);
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile("/tmp/a.gpx"), QUrl::fromLocalFile("/tmp/b.gpx")});
  ASSERT_TRUE(Suelta(files));
  EntregaPosted();
  ASSERT_EQ(ventana.strs.size(), 2u);
  EXPECT_EQ(ventana.strs[0], std::make_pair(int(TDropStrEvent::kFile), std::string("/tmp/a.gpx")));
  EXPECT_EQ(ventana.strs[1], std::make_pair(int(TDropStrEvent::kFile), std::string("/tmp/b.gpx")));
  EXPECT_EQ(ventana.lastPoint, ventana.mapToGlobal(QPoint(5, 6)));

  QMimeData link;  // a web address with no text is a link
  link.setUrls({QUrl("https://example.org/t.gpx")});
  ASSERT_TRUE(Suelta(link));
  EntregaPosted();
  ASSERT_EQ(ventana.strs.size(), 3u);
  EXPECT_EQ(ventana.strs[2], std::make_pair(int(TDropStrEvent::kText), std::string("https://example.org/t.gpx")));

  // Handing files over whole: one event with every file.
  target.Init(&ventana, true, 0);
  ASSERT_TRUE(Suelta(files));
  EntregaPosted();
  ASSERT_EQ(ventana.files.size(), 1u);
  EXPECT_EQ(ventana.files[0], (QStringList{"/tmp/a.gpx", "/tmp/b.gpx"}));
  EXPECT_EQ(ventana.strs.size(), 3u);
}

TEST_F(DragDropTest, DraggingOverAsksTheOwnerAndLeavingReportsTheLastPoint) {
  Conecta();
  QMimeData m;
  m.setText("a text from a browser");
  QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &m, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&ventana, &enter);
  EXPECT_TRUE(enter.isAccepted());

  duenyo.aceptar = false;
  QDragMoveEvent move(QPoint(7, 9), Qt::CopyAction, &m, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&ventana, &move);
  EXPECT_FALSE(move.isAccepted());
  QDragLeaveEvent leave;
  QCoreApplication::sendEvent(&ventana, &leave);

  ASSERT_EQ(duenyo.drags.size(), 2u);
  EXPECT_EQ(duenyo.drags[0].tipo, TDragDropDataQOR::tdOver | TDragDropDataQOR::tdFiles | TDragDropDataQOR::tdString);
  EXPECT_EQ(duenyo.drags[1].tipo, TDragDropDataQOR::tdLeave);
  const QPoint global = ventana.mapToGlobal(QPoint(7, 9));
  EXPECT_EQ(duenyo.drags[1].point.x, global.x());
  EXPECT_EQ(duenyo.drags[1].point.y, global.y());
  EXPECT_EQ(duenyo.drags[1].ownerData, &duenyo);
}

// The drag of the program's own object into its own window: the runner
// stands in for the user and delivers the drag to the target.
DragDropTest* g_test = nullptr;
TControl* const kInside = reinterpret_cast<TControl*>(uintptr_t(0x40));

TEST_F(DragDropTest, AnInternalDragIsSeenAsTheProgramsOwnAndReportsTheMove) {
  Conecta(false, 1);
  g_test = this;
  SetDragRunnerQOR([](QDrag& drag) {
    EXPECT_EQ(Get_inside__DoDragDropQOR(), kInside);
    return g_test->Suelta(*drag.mimeData()) ? Qt::MoveAction : Qt::IgnoreAction;
  });
  DStringB objs;
  objs = "node 12";
  bool moved = false;
  EXPECT_TRUE(DoDragDropQOR(&ventana, "", nullptr, kInside, moved, nullptr, 1, &objs));
  EXPECT_TRUE(moved);
  EXPECT_EQ(Get_inside__DoDragDropQOR(), nullptr);
  ASSERT_EQ(duenyo.drops.size(), 1u);
  EXPECT_EQ(duenyo.drops[0].source, kInside);
  EXPECT_EQ(duenyo.drops[0].datos, "node 12");

  // Cancelled (escape): false, not moved.
  SetDragRunnerQOR([](QDrag&) { return Qt::IgnoreAction; });
  moved = true;
  EXPECT_FALSE(DoDragDropQOR(&ventana, "x", nullptr, kInside, moved));
  EXPECT_FALSE(moved);
  SetDragRunnerQOR(nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(DragDropDataTest, AFreshRecordAcceptsCarriesNothingAndReadsItsKindBits) {
  TDragDropDataQOR r;
  EXPECT_TRUE(r.accept);
  EXPECT_EQ(r.tipo, 0);
  EXPECT_TRUE(r.texto.IsEmpty() && r.texto2.IsEmpty() && r.datos.IsEmpty());
  EXPECT_EQ(r.files.Numero(), 0);
  EXPECT_EQ(r.GetSource_VCL(), nullptr);
  EXPECT_FALSE(r.controlKey);
  r.NoAccept();
  EXPECT_FALSE(r.accept);
  r.SiAccept();
  EXPECT_TRUE(r.accept);
  r.SetAccept(false);
  EXPECT_FALSE(r.accept);

  struct Caso {
    int tipo;
    bool files, string;
  } const casos[] = {{1, true, false},  {4, false, true},  {5, true, true},   {2, false, false},
                     {8, false, false}, {33, true, false}, {36, false, true}, {64, false, false}};
  for (const Caso& c : casos) {
    r.tipo = c.tipo;
    EXPECT_EQ(r.IsFiles(), c.files) << c.tipo;
    EXPECT_EQ(r.IsString(), c.string) << c.tipo;
  }
}

TEST_F(DragDropTest, ARecordWithoutSourceNamesTheDragTheProgramIsRunning) {
  static TControl* const kOtro = reinterpret_cast<TControl*>(uintptr_t(0x80));
  SetDragRunnerQOR([](QDrag&) {
    TDragDropDataQOR leave;  // built by a receiver, not by the drop target
    leave.tipo = TDragDropDataQOR::tdLeave;
    EXPECT_EQ(leave.GetSource_VCL(), kInside);
    leave.source = kOtro;
    EXPECT_EQ(leave.GetSource_VCL(), kOtro);  // a recorded source comes first
    return Qt::CopyAction;
  });
  bool moved = false;
  EXPECT_TRUE(DoDragDropQOR(&ventana, "x", nullptr, kInside, moved));
  SetDragRunnerQOR(nullptr);
  EXPECT_EQ(TDragDropDataQOR().GetSource_VCL(), nullptr);  // none after the drag
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
