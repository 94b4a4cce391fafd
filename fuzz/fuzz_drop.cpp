// Fuzz target of the drop target: what another program drops on a window.
// The input is a list of (format, bytes) pairs put into the dropped data;
// the records handed to the window must carry whole local paths only, and
// a drop offering files only as streams must be refused.
#include <stdlib.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "foundation/runtime/postexecute_pump.h"
#include "fuzz_scratch.h"
#include "ui/controls/dragdropstr.h"

namespace {

const char* const kFormatos[] = {
    "text/uri-list", "text/plain", "text/html", "application/x-vornalis-objs", "text/x-moz-url", "XdndDirectSave0",
};

struct TDuenyo {
  void Drop(TDragDropDataQOR& r) {
    for (int i = 0; i < r.files.Numero(); ++i) {
      const char* f = r.files[i].c_str();
      if (f[0] != '/' || r.files[i].StartsWith("ISTREAM:")) std::abort();
    }
  }
};

TPostExecutePump& Pump() {
  static TPostExecutePump* pump = new TPostExecutePump();
  return *pump;
}

QApplication& App() {
  static int argc = 1;
  static char name[] = "fuzz_drop";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication* app = new QApplication(argc, argv);  // kept to the end: Qt's own exit order
  return *app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 16)) return 0;
  fuzz::Quiet();
  App();
  Pump();
  auto* mime = new QMimeData;
  for (size_t i = 0; i + 3 <= size;) {
    const char* formato = kFormatos[data[i] % std::size(kFormatos)];
    size_t n = size_t(data[i + 1]) | size_t(data[i + 2]) << 8;
    i += 3;
    if (n > size - i) n = size - i;
    mime->setData(formato, QByteArray(reinterpret_cast<const char*>(data + i), qsizetype(n)));
    i += n;
  }
  QWidget window;
  TDuenyo duenyo;
  {
    TDropTarjetFiles_QOR target;
    target.Init(&window, false, 1);
    target.onDrop = TDragDropCallbackQOR::Of<&TDuenyo::Drop>(&duenyo);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    // File drops are handed over from the main thread's queue.
    Pump().Pump();
  }
  delete mime;
  return 0;
}
