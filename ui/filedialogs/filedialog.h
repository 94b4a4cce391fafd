#pragma once
// The program's file dialog: Qt's own dialog, never the desktop's, so that
// it runs without a display server's portal and can hold the preview pane.
// Installed as the dialog of the file-dialog logic (InstallFileDialogs);
// the window only shows the request and hands the choice back.

#include <QFileDialog>
#include <functional>
#include <memory>

struct TPeticionDialogoArchivo;

// The preview pane as the dialog sees it: a widget put to the right of the
// file list, told of every file the user moves to.
class TFileDialogPreview {
 public:
  virtual ~TFileDialogPreview() = default;
  virtual QWidget* Widget() = 0;
  virtual void FicheroActual(const QString& path) = 0;
};

// Makes the pane of one dialog, or null for none. The preview code installs
// it; without it the dialogs have no pane. The dialog owns the pane.
using TFabricaPreviewDialogo = std::function<TFileDialogPreview*(TPeticionDialogoArchivo& request, QWidget* parent)>;
void SetFabricaPreviewDialogo(TFabricaPreviewDialogo factory);
bool HayFabricaPreviewDialogo();

class TFileDialogVornalis : public QFileDialog {
 public:
  // The request outlives the dialog.
  explicit TFileDialogVornalis(TPeticionDialogoArchivo& request, QWidget* parent = nullptr);
  ~TFileDialogVornalis() override;

  // The request's filters in Qt's form, "description (pattern pattern)".
  static QStringList FiltrosQt(const TPeticionDialogoArchivo& request);
  TFileDialogPreview* Preview() const { return preview_.get(); }

  // A folder typed or selected is opened, never returned as the answer.
  void accept() override;

  // Runs the dialog; true when the user accepted, the request's choice set.
  bool Ejecuta();

 private:
  TPeticionDialogoArchivo& req_;
  std::unique_ptr<TFileDialogPreview> preview_;
};

// The hook of the file-dialog logic: one modal dialog over the request.
bool Ejecuta_DialogoArchivo(TPeticionDialogoArchivo& request);
// Installs the dialog, the address question and the desktop's recent list
// into the file-dialog logic.
void InstallFileDialogs();
