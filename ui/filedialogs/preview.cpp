#include "ui/filedialogs/preview.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QPainter>

#include "foundation/bitmaps/colour.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/drawing/idc.h"
#include "foundation/drawing/imagenig.h"
#include "foundation/files/nom_fitx.h"
#include "model/commands/preview/vistaprevia.h"

namespace {

// The pane's width beside the file list, as the dialog was widened by.
constexpr int kAnchoPanel = 200;
constexpr int kReintentoMs = 200;

}  // namespace

TFileDialogPreview::TFileDialogPreview(TFileThumbPaint* painter, QWidget* parent)
    : QWidget(parent), painter_(painter) {
  setMinimumWidth(kAnchoPanel);
  retry_.setSingleShot(true);
  retry_.setInterval(kReintentoMs);
  QObject::connect(&retry_, &QTimer::timeout, this, [this] { update(); });
  if (auto* vorna = dynamic_cast<TFileThumbPaintVorna*>(painter_)) vorna->SetAviso(NoticeClosure());
}

TFileDialogPreview::~TFileDialogPreview() {
  // The painter outlives the pane: its thread must post nothing more here.
  if (auto* vorna = dynamic_cast<TFileThumbPaintVorna*>(painter_)) vorna->SetAviso(TNotifyClosure());
  CancelPostExecute(NoticeClosure());
}

void TFileDialogPreview::ShowFile(const QString& path) {
  if (path == path_) return;
  path_ = path;
  update();
}

void TFileDialogPreview::Notice(void*) { update(); }

bool TFileDialogPreview::Render() {
  const int w = std::max(1, width()), h = std::max(1, height());
  TDibIGrasterizable buffer;
  if (!buffer.Crea(w, -h)) return final_ = true;
  buffer.bgr = true;
  buffer.SetAllPixels(TColoresIG::F_clBtnFace());
  final_ = true;
  if (painter_ && !path_.isEmpty()) {
    IDC dc;
    dc.BeginPaint(buffer);
    TRectIG rect(0, 0, w, h);
    final_ = painter_->Paint(rect, dc, TStringNomFitx(path_.toUtf8().constData()), 0, TRectCoord());
    dc.EndPaint();
  }
  // A top-down 32-bit buffer with bytes B, G, R, A: Qt's RGB32 on this
  // little-endian machine.
  frame_ = QImage(buffer.GetBits(), w, h, TDibIG::ScanBytes(w, 32), QImage::Format_RGB32).copy();
  if (!final_) retry_.start();
  return final_;
}

void TFileDialogPreview::paintEvent(QPaintEvent*) {
  Render();
  QPainter p(this);
  p.drawImage(0, 0, frame_);
}

TFileDialogPreview* TFileDialogPreview::Attach(QFileDialog& dialog, TFileThumbPaint* painter) {
  if (!painter) return nullptr;
  auto* pane = new TFileDialogPreview(painter, &dialog);
  // The widget dialog lays itself out in a grid: one more column on the
  // right spanning its rows holds the pane.
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
    grid->addWidget(pane, 0, grid->columnCount(), grid->rowCount(), 1);
  dialog.resize(dialog.width() + kAnchoPanel, dialog.height());
  QObject::connect(&dialog, &QFileDialog::currentChanged, pane, [pane](const QString& path) { pane->ShowFile(path); });
  return pane;
}
