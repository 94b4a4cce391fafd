#include "ui/filedialogs/preview.h"

#include <QPainter>

#include <algorithm>

#include "foundation/bitmaps/colour.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/drawing/idc.h"
#include "foundation/drawing/imagenig.h"
#include "foundation/files/nom_fitx.h"
#include "model/commands/filedialogs/getnombrearchivo.h"
#include "model/commands/preview/vistaprevia.h"

namespace {

// The pane's width beside the file list.
constexpr int kAnchoPanel = 200;
constexpr int kReintentoMs = 200;

}  // namespace

TFileDialogPreviewPane::TFileDialogPreviewPane(TFileThumbPaint* painter, QWidget* parent)
    : QWidget(parent), painter_(painter) {
  setMinimumWidth(kAnchoPanel);
  retry_.setSingleShot(true);
  retry_.setInterval(kReintentoMs);
  QObject::connect(&retry_, &QTimer::timeout, this, [this] { update(); });
  if (auto* vorna = dynamic_cast<TFileThumbPaintVorna*>(painter_)) vorna->SetAviso(NoticeClosure());
}

TFileDialogPreviewPane::~TFileDialogPreviewPane() {
  // The painter outlives the pane: its thread must post nothing more here.
  if (auto* vorna = dynamic_cast<TFileThumbPaintVorna*>(painter_)) vorna->SetAviso(TNotifyClosure());
  CancelPostExecute(NoticeClosure());
}

void TFileDialogPreviewPane::FicheroActual(const QString& path) {
  if (path == path_) return;
  path_ = path;
  update();
}

void TFileDialogPreviewPane::Notice(void*) { update(); }

bool TFileDialogPreviewPane::Render() {
  const int w = std::max(1, width()), h = std::max(1, height());
  TDibIGrasterizable buffer;
  if (!buffer.Crea(w, -h)) return true;
  buffer.bgr = true;
  buffer.SetAllPixels(TColoresIG::F_clBtnFace());
  bool final = true;
  if (painter_ && !path_.isEmpty()) {
    IDC dc;
    dc.BeginPaint(buffer);
    TRectIG rect(0, 0, w, h);
    final = painter_->Paint(rect, dc, TStringNomFitx(path_.toUtf8().constData()), 0, TRectCoord());
    dc.EndPaint();
  }
  // A top-down 32-bit buffer with bytes B, G, R, A: Qt's RGB32 on this
  // little-endian machine.
  frame_ = QImage(buffer.GetBits(), w, h, TDibIG::ScanBytes(w, 32), QImage::Format_RGB32).copy();
  if (!final) retry_.start();
  return final;
}

void TFileDialogPreviewPane::paintEvent(QPaintEvent*) {
  Render();
  QPainter p(this);
  p.drawImage(0, 0, frame_);
}

void InstallPreviewPane() {
  SetFabricaPreviewDialogo([](TPeticionDialogoArchivo& request, QWidget* parent) -> TFileDialogPreview* {
    if (!request.datos || !request.datos->ThumbPaint) return nullptr;
    request.datos->ThumbPaint->fileKind = request.tipo;
    return new TFileDialogPreviewPane(request.datos->ThumbPaint, parent);
  });
}
