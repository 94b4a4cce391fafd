#include "ui/controls/folderbrowser.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

#include <filesystem>
#include <memory>

#include "foundation/files/fitx_utils.h"
#include "foundation/text/stringerr.h"

namespace {

QString QCarpeta(const DString& s) { return QString::fromUtf8(s.c_str()); }

bool DentroDe(const QString& path, const QString& root) {
  const QString r = QDir::cleanPath(root), p = QDir::cleanPath(path);
  return p == r || p.startsWith(r.endsWith('/') ? r : r + '/');
}

bool EjecutaDialogoCarpeta(const TSelectDirectoryRequest& request, DString& chosen) {
  std::unique_ptr<QFileDialog> dialog(CreaDialogoCarpeta(request));
  if (dialog->exec() != QDialog::Accepted) return false;
  const QStringList files = dialog->selectedFiles();
  if (files.isEmpty() || files.first().isEmpty()) return false;
  chosen = files.first().toUtf8().constData();
  return true;
}

TSelectDirectoryRunner runner_ = nullptr;

// The names a new folder gets: the browser's own and the one folders made
// on the other system carry.
bool EsNombreNuevaCarpeta(const std::string& name) {
  return name == "Nueva carpeta" || QString::fromStdString(name) == QFileDialog::tr("New Folder");
}

// Cleans below dir first; dir itself goes only when it held nothing at
// all. False when a removal failed, which ends the walk.
bool LimpiaCarpeta(const std::filesystem::path& dir, TStringErr& err) {
  bool content = false;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    content = true;
    if (it->is_directory(ec) && !it->is_symlink(ec) && !LimpiaCarpeta(it->path(), err)) return false;
  }
  if (content || !EsNombreNuevaCarpeta(dir.filename().string())) return true;
  return TFitxUtils::Remove_Directory(TStringNomFitx(dir.string().c_str()), err);
}

}  // namespace

void SetSelectDirectoryRunner(TSelectDirectoryRunner runner) { runner_ = runner; }

QFileDialog* CreaDialogoCarpeta(const TSelectDirectoryRequest& request) {
  QWidget* owner = request.owner ? request.owner : QApplication::activeWindow();
  auto* dialog = new QFileDialog(owner, QCarpeta(request.title));
  // Qt's own dialog: the platform's may not report selection changes.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setFileMode(QFileDialog::Directory);
  dialog->setOption(QFileDialog::ShowDirsOnly);
  dialog->setOption(QFileDialog::ReadOnly, !request.newFolderButton);
  QString start = QCarpeta(request.start);
  const QString root = QCarpeta(request.root);
  if (!root.isEmpty() && QFileInfo(root).isDir() && !DentroDe(start, root)) start = root;
  dialog->setDirectory(start);
  if (request.onChange) {
    auto onChange = request.onChange;
    const int value = request.value;
    QObject::connect(dialog, &QFileDialog::currentChanged, dialog,
                     [onChange, value](const QString& path) { onChange(value, path.toUtf8().constData()); });
  }
  return dialog;
}

bool SelectDirectory(void* owner, const char* title, DString& folder, const char* root,
                     void (*onChange)(int, const char*), int value, bool newFolderButton) {
  TSelectDirectoryRequest request;
  request.owner = static_cast<QWidget*>(owner);
  request.title = title ? title : "";
  request.start = folder;
  request.root = root ? root : "";
  request.onChange = onChange;
  request.value = value;
  request.newFolderButton = newFolderButton;
  DString chosen;
  if (!(runner_ ? runner_ : EjecutaDialogoCarpeta)(request, chosen)) return false;
  folder = chosen;
  return true;
}

bool Borra_Nueva_Carpeta(const DString& folder, TStringErr& err) {
  return LimpiaCarpeta(std::filesystem::path(folder.c_str()), err);
}
