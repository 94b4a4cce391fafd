#pragma once
// Drag and drop with other programs and between the program's own windows,
// over Qt's drag objects.
//
// A drag carries a file or folder path (as a file list when the path names
// something, and always as text), optionally an image (PNG), an HTML
// fragment and one block of program data in the private format. A window's
// drop target classifies what arrives, asks its owner while the pointer is
// over it, and hands the drop over as a TDragDropDataQOR record, or, to a
// window without a drop callback, as typed events.
//
// A file that another program offers only as a stream (a mail attachment,
// a file promise) is refused: on this system such drops come as files, and a
// path must never name a memory address.

#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <Qt>
#include <vector>

#include "foundation/runtime/funcevent.h"
#include "foundation/text/dstringb.h"
#include "ui/mainwindow/dragdrop/dragdrop.h"

class QDrag;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;
class QWidget;
class TControl;
class TDibIGformat;

// The private format of program data.
inline constexpr const char* kMimeObjsQOR = "application/x-vornalis-objs";

// ---- Drag source ----

// The path names an existing file or folder, or does so once command-line
// parameters are split off it.
bool OfreceFicherosQOR(const DString& path);

// The data of a drag, in this order: PNG of the image; the file list when
// the path names something; the path as text when not empty; the HTML
// fragment (in a small document) when not empty; the program data when a
// custom format is given with data. The caller owns the result.
QMimeData* CreaMimeDataQOR(const DString& path, TDibIGformat* image, const char* html, int customFormat,
                           const DStringB* customData);

// Runs the modal drag and answers what the target did; IgnoreAction when
// it was cancelled. Tests install their own (null restores QDrag::exec).
using TDragRunnerQOR = Qt::DropAction (*)(QDrag& drag);
void SetDragRunnerQOR(TDragRunnerQOR runner);

// Drags the data of CreaMimeDataQOR from dragSource (a widget of the
// program). inside is the program's own object that started the drag, seen
// by the program's drop targets while the drag runs. True when the target
// took the drop; moved when it chose to move rather than copy.
bool DoDragDropQOR(QWidget* dragSource, const DString& path, TDibIGformat* image, TControl* inside, bool& moved,
                   const char* html = nullptr, int customFormat = 0, const DStringB* customData = nullptr);

// The inside object of the drag in progress; null when the program is not
// dragging.
TControl* Get_inside__DoDragDropQOR();

// ---- Drop target ----

// The record the drop target hands out: the owner's reference and the
// program data travel with it.
class TDragDropDataDrop : public TDragDropDataQOR {
 public:
  void* ownerData = nullptr;
  DStringB datos;  // program data (kind tdCustom)
};

// A drop-target callback: a function bound to its object.
struct TDragDropCallbackQOR {
  void (*code)(void* object, TDragDropDataQOR& data) = nullptr;
  void* object = nullptr;

  explicit operator bool() const { return code != nullptr; }
  void operator()(TDragDropDataQOR& data) const { code(object, data); }

  // TDragDropCallbackQOR::Of<&T::Method>(obj) for a Method(TDragDropDataQOR&)
  // of any result.
  template <auto Method, class T>
  static TDragDropCallbackQOR Of(T* obj) {
    return {[](void* o, TDragDropDataQOR& d) { (void)(static_cast<T*>(o)->*Method)(d); }, obj};
  }
};

// What a window without a drop callback receives, posted to it: a dropped
// file path (kFile) or a dropped text or link (kText), at a screen point.
class TDropStrEvent : public QEvent {
 public:
  enum { kFile = 19821, kText = 19822 };
  static QEvent::Type Tipo();
  TDropStrEvent(int message, const DString& text, QPoint point);
  int message;
  DString texto;
  QPoint point;
};

// The files of one drop, posted to a window whose target hands files over
// whole, at the drop point in the window's own coordinates.
class TDropFilesEvent : public QEvent {
 public:
  static QEvent::Type Tipo();
  TDropFilesEvent(const QStringList& files, QPoint clientPoint);
  QStringList files;
  QPoint clientPoint;
};

class TDropTarjetFiles_QOR : public QObject, public TBasePostExecute {
 public:
  TDropTarjetFiles_QOR();
  // Withdraws the file drops not yet handed over.
  ~TDropTarjetFiles_QOR() override;
  TDropTarjetFiles_QOR(const TDropTarjetFiles_QOR&) = delete;
  TDropTarjetFiles_QOR& operator=(const TDropTarjetFiles_QOR&) = delete;

  // Makes window accept drops through this target. Without a drop callback,
  // postDropFiles hands the files of a drop over as one TDropFilesEvent;
  // customFormat (non-zero) accepts program data.
  void Init(QWidget* window, bool postDropFiles, int customFormat);

  // Set by the owner after Init.
  TDragDropCallbackQOR onDrop;  // a drop
  TDragDropCallbackQOR onDrag;  // dragging over, and leaving
  void* ownerData = nullptr;

  // Main thread, posted: hands a file drop (a TDragDropDataDrop) to the drop
  // callback, then deletes it.
  void peOnDrop(void* record);
  // kind 0 posts text as a kText event, 1 as a kFile event; any other kind
  // sends a kFile event at once.
  void Post_Str(const char* text, QPoint point, int kind);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void DragEnter(QDragEnterEvent* e);
  void DragOver(QDragMoveEvent* e);
  void DragLeave();
  void Drop(QDropEvent* e);
  void Rellena(TDragDropDataDrop& r, const QDropEvent& e) const;

  QPointer<QWidget> window_;
  bool postDropFiles_ = false;
  int customFormat_ = 0;
  int tipo_ = 0;
  QPoint lastPoint_;
  std::vector<TDragDropDataDrop*> pendientes_;  // posted, not yet handed over
};
