#pragma once
// The preview pane of the program's open dialogs. It shows the file under
// the dialog's cursor through the dialog's thumbnail painter: each repaint
// draws the painter's picture into a back buffer and copies it, and repaints
// follow every 200 ms until the painter reports the final picture. A painter
// with a preview thread also asks for a repaint through the main-thread
// hand-off whenever a new picture is ready.

#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "foundation/runtime/postexecute.h"
#include "ui/filedialogs/filedialog.h"

class TFileThumbPaint;

class TFileDialogPreviewPane : public QWidget, public TFileDialogPreview {
 public:
  // painter: the dialog's, not owned; it must outlive the pane.
  explicit TFileDialogPreviewPane(TFileThumbPaint* painter, QWidget* parent = nullptr);
  ~TFileDialogPreviewPane() override;
  TFileDialogPreviewPane(const TFileDialogPreviewPane&) = delete;
  TFileDialogPreviewPane& operator=(const TFileDialogPreviewPane&) = delete;

  QWidget* Widget() override { return this; }
  // The file to show; an empty path shows the plain background.
  void FicheroActual(const QString& path) override;
  const QString& File() const { return path_; }

  // Draws the current picture into the back buffer now; true when final.
  bool Render();
  // The back buffer as last drawn.
  const QImage& Picture() const { return frame_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Notice(void* sender);
  TNotifyClosure NoticeClosure() { return TNotifyClosure::Of<&TFileDialogPreviewPane::Notice>(this); }

  TFileThumbPaint* painter_;
  QString path_;
  QImage frame_;
  QTimer retry_;
};

// Gives every dialog whose request carries a thumbnail painter a pane; the
// painter is told the dialog's file kind.
void InstallPreviewPane();
