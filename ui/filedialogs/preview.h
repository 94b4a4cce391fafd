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

class QFileDialog;
class TFileThumbPaint;

class TFileDialogPreview : public QWidget {
 public:
  // painter: the dialog's, not owned; it must outlive the pane.
  explicit TFileDialogPreview(TFileThumbPaint* painter, QWidget* parent = nullptr);
  ~TFileDialogPreview() override;
  TFileDialogPreview(const TFileDialogPreview&) = delete;
  TFileDialogPreview& operator=(const TFileDialogPreview&) = delete;

  // The file to show; an empty path shows the plain background.
  void ShowFile(const QString& path);
  const QString& File() const { return path_; }

  // Adds a pane to the right of the dialog's file list, fed by the
  // dialog's current file. The dialog must be a widget-based one
  // (DontUseNativeDialog). Null without a painter: no pane.
  static TFileDialogPreview* Attach(QFileDialog& dialog, TFileThumbPaint* painter);

  // Draws the current picture into the back buffer now; true when final.
  bool Render();
  // The back buffer as last drawn.
  const QImage& Picture() const { return frame_; }
  bool IsFinal() const { return final_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Notice(void* sender);
  TNotifyClosure NoticeClosure() { return TNotifyClosure::Of<&TFileDialogPreview::Notice>(this); }

  TFileThumbPaint* painter_;
  QString path_;
  QImage frame_;
  QTimer retry_;
  bool final_ = true;
};
