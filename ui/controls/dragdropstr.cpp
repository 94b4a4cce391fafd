#include "ui/controls/dragdropstr.h"

#include <QCoreApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <algorithm>
#include <memory>

#include "foundation/bitmaps/dibformat.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/runtime/postexecute.h"

namespace {

TDragRunnerQOR g_runner = nullptr;

QString AQString(const DString& s) { return QString::fromUtf8(s.c_str()); }
DString ADString(const QString& s) { return DString(s.toUtf8().constData()); }

// Formats by which other programs offer a file they hold only as a stream.
bool EsSoloStream(const QMimeData& m, const QStringList& files) {
  if (!files.isEmpty()) return false;
  static const char* const kFormatos[] = {
      "application/x-qt-windows-mime;value=\"FileGroupDescriptorW\"",
      "application/x-qt-windows-mime;value=\"FileContents\"",
      "XdndDirectSave0",
      "application/x-moz-file-promise",
  };
  return std::any_of(std::begin(kFormatos), std::end(kFormatos), [&](const char* f) { return m.hasFormat(f); });
}

// Whole local paths: a path is never cut to a fixed length.
QStringList FicherosLocales(const QMimeData& m) {
  QStringList files;
  for (const QUrl& u : m.urls())
    if (u.isLocalFile()) files << u.toLocalFile();
  return files;
}

// The first address that is not a local file: a web link.
QString Enlace(const QMimeData& m) {
  for (const QUrl& u : m.urls())
    if (!u.isLocalFile()) return u.toString();
  return {};
}

QPoint PuntoPantalla(const QWidget* w, QPointF local) {
  const QPoint p = local.toPoint();
  return w ? w->mapToGlobal(p) : p;
}

// Keeps paragraphs of the fragment without margins in the receiving program.
QByteArray DocumentoHTML(const char* fragment) {
  QByteArray doc(
      "<html>\r\n<head>\r\n<style type=\"text/css\">\r\np {margin:0;padding:0;}\r\n</style>\r\n</head>\r\n"
      "<body>\r\n<!--StartFragment -->\r\n");
  doc += fragment;
  doc += "\r\n<!--EndFragment-->\r\n</body>\r\n</html>";
  return doc;
}

void Responde(QDropEvent* e, bool accept) {
  if (accept) {
    e->acceptProposedAction();
  } else {
    e->setDropAction(Qt::IgnoreAction);
    e->ignore();
  }
}

}  // namespace

// ---- Drag source ----

bool OfreceFicherosQOR(const DString& path) {
  if (path.IsEmpty()) return false;
  TStringNomFitx p(path);
  if (TFitxUtils::Verifica_Existencia_Archivo(p) || TFitxUtils::esCarpeta(p)) return true;
  DString params;
  p.Separa_Parametros(params);
  return !p.IsEmpty() && TFitxUtils::Verifica_Existencia_Archivo(p);
}

QMimeData* CreaMimeDataQOR(const DString& path, TDibIGformat* image, const char* html, int customFormat,
                           const DStringB* customData) {
  auto* m = new QMimeData;
  if (image) {
    if (auto png = image->CopyToClipboard(false, "PNG"))
      m->setData("image/png", QByteArray(reinterpret_cast<const char*>(png->data()), qsizetype(png->size())));
  }
  // The file list names the whole path, as the text does, parameters too.
  if (OfreceFicherosQOR(path)) m->setUrls({QUrl::fromLocalFile(AQString(path))});
  if (!path.IsEmpty()) m->setText(AQString(path));
  if (html && *html) m->setHtml(QString::fromUtf8(DocumentoHTML(html)));
  if (customFormat && customData)
    m->setData(kMimeObjsQOR, QByteArray(customData->c_str(), customData->strlen()));
  return m;
}

void SetDragRunnerQOR(TDragRunnerQOR runner) { g_runner = runner; }

TControl* Get_inside__DoDragDropQOR() { return TDragDropDataQOR::DragInterno(); }

bool DoDragDropQOR(QWidget* dragSource, const DString& path, TDibIGformat* image, TControl* inside, bool& moved,
                   const char* html, int customFormat, const DStringB* customData) {
  moved = false;
  QPointer<QDrag> drag = new QDrag(dragSource);
  drag->setMimeData(CreaMimeDataQOR(path, image, html, customFormat, customData));
  TDragDropDataQOR::SetDragInterno(inside);
  const Qt::DropAction r = g_runner ? g_runner(*drag) : drag->exec(Qt::CopyAction | Qt::MoveAction);
  TDragDropDataQOR::SetDragInterno(nullptr);
  // QDrag::exec deletes the drag later itself; a second request is harmless.
  if (drag) drag->deleteLater();
  moved = r == Qt::MoveAction;
  return r != Qt::IgnoreAction;
}

// ---- Drop target ----

QEvent::Type TDropStrEvent::Tipo() {
  static const QEvent::Type t = QEvent::Type(QEvent::registerEventType());
  return t;
}

TDropStrEvent::TDropStrEvent(int message, const DString& text, QPoint point)
    : QEvent(Tipo()), message(message), texto(text), point(point) {}

QEvent::Type TDropFilesEvent::Tipo() {
  static const QEvent::Type t = QEvent::Type(QEvent::registerEventType());
  return t;
}

TDropFilesEvent::TDropFilesEvent(const QStringList& files, QPoint clientPoint)
    : QEvent(Tipo()), files(files), clientPoint(clientPoint) {}

TDropTarjetFiles_QOR::TDropTarjetFiles_QOR() = default;

TDropTarjetFiles_QOR::~TDropTarjetFiles_QOR() {
  CancelPostExecute(TNotifyClosure::Of<&TDropTarjetFiles_QOR::peOnDrop>(this));
  for (TDragDropDataQOR* r : pendientes_) delete r;
  if (window_) window_->removeEventFilter(this);
}

void TDropTarjetFiles_QOR::Init(QWidget* window, bool postDropFiles, int customFormat) {
  if (window_) window_->removeEventFilter(this);
  window_ = window;
  postDropFiles_ = postDropFiles;
  customFormat_ = customFormat;
  if (window) {
    window->setAcceptDrops(true);
    window->installEventFilter(this);
  }
}

bool TDropTarjetFiles_QOR::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_) return false;
  switch (event->type()) {
    case QEvent::DragEnter:
      DragEnter(static_cast<QDragEnterEvent*>(event));
      return true;
    case QEvent::DragMove:
      DragOver(static_cast<QDragMoveEvent*>(event));
      return true;
    case QEvent::DragLeave:
      DragLeave();
      return true;
    case QEvent::Drop:
      Drop(static_cast<QDropEvent*>(event));
      return true;
    default:
      return false;
  }
}

void TDropTarjetFiles_QOR::Rellena(TDragDropDataQOR& r, const QDropEvent& e) const {
  const QPoint p = PuntoPantalla(window_, e.position());
  r.point = TPointIG(p.x(), p.y());
  r.ownerData = ownerData;
  r.controlKey = (e.modifiers() & Qt::ControlModifier) != 0;
  r.source = Get_inside__DoDragDropQOR();
}

void TDropTarjetFiles_QOR::DragEnter(QDragEnterEvent* e) {
  tipo_ = TDragDropDataQOR::tdFiles;
  if (onDrag && e->mimeData() && e->mimeData()->hasText()) tipo_ |= TDragDropDataQOR::tdString;
  // Refused here, Qt would not report the moves and the drop.
  e->acceptProposedAction();
}

void TDropTarjetFiles_QOR::DragOver(QDragMoveEvent* e) {
  lastPoint_ = PuntoPantalla(window_, e->position());
  if (!onDrag) {
    e->acceptProposedAction();
    return;
  }
  TDragDropDataQOR r;
  Rellena(r, *e);
  r.tipo = TDragDropDataQOR::tdOver | tipo_;
  // The files are known while dragging here, so owners can judge them.
  if (e->mimeData())
    for (const QString& f : FicherosLocales(*e->mimeData())) r.files << TStringNomFitx(ADString(f));
  onDrag(r);
  Responde(e, r.accept);
}

void TDropTarjetFiles_QOR::DragLeave() {
  if (!onDrag) return;
  TDragDropDataQOR r;
  r.tipo = TDragDropDataQOR::tdLeave;
  r.point = TPointIG(lastPoint_.x(), lastPoint_.y());
  r.ownerData = ownerData;
  onDrag(r);
}

void TDropTarjetFiles_QOR::Drop(QDropEvent* e) {
  const QMimeData* m = e->mimeData();
  if (!m) return Responde(e, false);
  const QStringList files = FicherosLocales(*m);
  const QPoint point = PuntoPantalla(window_, e->position());

  if (EsSoloStream(*m, files)) return Responde(e, false);

  if (customFormat_ && onDrop && m->hasFormat(kMimeObjsQOR)) {
    TDragDropDataQOR r;
    Rellena(r, *e);
    r.tipo = TDragDropDataQOR::tdCustom;
    const QByteArray bytes = m->data(kMimeObjsQOR);
    r.datos.Set(bytes.constData(), int(bytes.size()));
    onDrop(r);
    return Responde(e, r.accept);
  }

  if (!files.isEmpty()) {
    if (onDrop) {
      // Handed over after the drop returned: the owner may open dialogs.
      auto r = std::make_unique<TDragDropDataQOR>();
      Rellena(*r, *e);
      r->tipo = TDragDropDataQOR::tdFiles;
      for (const QString& f : files) r->files << TStringNomFitx(ADString(f));
      if (PostExecuteG(TNotifyClosure::Of<&TDropTarjetFiles_QOR::peOnDrop>(this), r.get()))
        pendientes_.push_back(r.release());
    } else if (postDropFiles_) {
      if (window_) QCoreApplication::postEvent(window_, new TDropFilesEvent(files, e->position().toPoint()));
    } else {
      for (const QString& f : files) Post_Str(f.toUtf8().constData(), point, 1);
    }
    return Responde(e, true);
  }

  QString text;
  int tipo = 0;
  if (m->hasText()) {
    text = m->text();
    tipo = TDragDropDataQOR::tdString;
  } else if (QString link = Enlace(*m); !link.isEmpty()) {
    text = link;
    tipo = TDragDropDataQOR::tdText;
  }
  if (!tipo) return Responde(e, false);
  if (!onDrop) {
    Post_Str(text.toUtf8().constData(), point, 0);
    return Responde(e, true);
  }
  TDragDropDataQOR r;
  Rellena(r, *e);
  r.tipo = tipo;
  r.texto = ADString(text);
  onDrop(r);
  Responde(e, r.accept);
}

void TDropTarjetFiles_QOR::peOnDrop(void* record) {
  auto it = std::find(pendientes_.begin(), pendientes_.end(), record);
  if (it == pendientes_.end()) return;
  std::unique_ptr<TDragDropDataQOR> r(*it);
  pendientes_.erase(it);
  if (onDrop) onDrop(*r);
}

void TDropTarjetFiles_QOR::Post_Str(const char* text, QPoint point, int kind) {
  if (!window_) return;
  if (kind == 0 || kind == 1) {
    const int message = kind == 0 ? TDropStrEvent::kText : TDropStrEvent::kFile;
    QCoreApplication::postEvent(window_, new TDropStrEvent(message, DString(text), point));
  } else {
    TDropStrEvent ev(TDropStrEvent::kFile, DString(text), point);
    QCoreApplication::sendEvent(window_, &ev);
  }
}
