#include "ui/filedialogs/filedialog.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QUrl>

#include "model/commands/filedialogs/getnombrearchivo.h"
#include "model/commands/preview/lugares.h"
#include "ui/controls/appicon.h"
#include "ui/dialogs/inputdlgs.h"

namespace {

TFabricaPreviewDialogo& Fabrica() {
  static TFabricaPreviewDialogo f;
  return f;
}

QString Q(const DString& s) { return QString::fromUtf8(s.c_str()); }

// The places list of the family, without missing folders and repeats.
QList<QUrl> Lugares(const TPeticionDialogoArchivo& r) {
  QList<QUrl> urls;
  if (!r.datos) return urls;
  for (const DString& c : Lugares_De_Carpetas(r.datos->Lugares)) {
    const QString t = Q(c).trimmed();
    if (t.isEmpty() || !QFileInfo(t).isDir()) continue;
    const QUrl u = QUrl::fromLocalFile(QDir::cleanPath(t));
    if (!urls.contains(u)) urls << u;
  }
  return urls;
}

bool EntradaTexto(DString& text, const char* prompt, const char* caption, const VectorS<DString>& choices) {
  VectorS<DString> copia(10, 10);
  for (int i = 0; i < choices.Numero(); ++i) copia.Anyade(choices[i], -1);
  return Execute_Dialog_Input(prompt, caption, text, &copia, false, false, false, false);
}

void RecienteSistema(const TStringNomFitx& file) { TAppIcon::GetThis().AddToRecent(file); }

}  // namespace

void SetFabricaPreviewDialogo(TFabricaPreviewDialogo factory) { Fabrica() = std::move(factory); }
bool HayFabricaPreviewDialogo() { return bool(Fabrica()); }

QStringList TFileDialogVornalis::FiltrosQt(const TPeticionDialogoArchivo& r) {
  QStringList out;
  for (int i = 0; i + 1 < r.filtros.Numero(); i += 2) {
    QString patrones = Q(r.filtros[i + 1]);
    patrones.replace(';', ' ');
    out << QStringLiteral("%1 (%2)").arg(Q(r.filtros[i]), patrones.simplified());
  }
  return out;
}

TFileDialogVornalis::TFileDialogVornalis(TPeticionDialogoArchivo& request, QWidget* parent)
    : QFileDialog(parent), req_(request) {
  setOption(QFileDialog::DontUseNativeDialog, true);
  setWindowTitle(Q(req_.titulo));
  if (req_.modo == gnaGuardar) {
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
  } else {
    setAcceptMode(QFileDialog::AcceptOpen);
    // Modes 2 and 4 name a file to produce, which need not exist yet.
    setFileMode(req_.modo == gnaAbrirVarios ? QFileDialog::ExistingFiles
                : EsModoNombreSalida(req_.modo) ? QFileDialog::AnyFile
                                                : QFileDialog::ExistingFile);
  }
  const QStringList filtros = FiltrosQt(req_);
  if (!filtros.isEmpty()) {
    setNameFilters(filtros);
    const int i = req_.indiceFiltro - 1;
    selectNameFilter(filtros.value(i >= 0 && i < filtros.size() ? i : 0));
  }
  if (!req_.carpeta.IsEmpty()) setDirectory(Q(req_.carpeta));
  // Without folders of its own the family keeps the dialog's usual places.
  const QList<QUrl> lugares = Lugares(req_);
  if (!lugares.isEmpty()) setSidebarUrls(lugares);
  if (!req_.nombre.IsEmpty()) selectFile(Q(req_.nombre));

  if (Fabrica()) preview_.reset(Fabrica()(req_, this));
  if (preview_ && preview_->Widget()) {
    if (auto* g = qobject_cast<QGridLayout*>(layout()))
      g->addWidget(preview_->Widget(), 0, g->columnCount(), g->rowCount(), 1);
    connect(this, &QFileDialog::currentChanged, this, [this](const QString& path) {
      if (preview_) preview_->FicheroActual(path);
    });
  }
}

TFileDialogVornalis::~TFileDialogVornalis() = default;

void TFileDialogVornalis::accept() {
  const QStringList elegidos = selectedFiles();
  for (const QString& f : elegidos) {
    if (QFileInfo(f).isDir()) {
      setDirectory(f);
      selectFile(QString());
      return;
    }
  }
  QFileDialog::accept();
}

bool TFileDialogVornalis::Ejecuta() {
  if (exec() != QDialog::Accepted) return false;
  const QStringList elegidos = selectedFiles();
  for (const QString& f : elegidos) req_.elegidos.Anyade(TStringNomFitx(f.toUtf8().constData()), -1);
  req_.indiceElegido = nameFilters().indexOf(selectedNameFilter()) + 1;
  return req_.elegidos.Numero() > 0;
}

bool Ejecuta_DialogoArchivo(TPeticionDialogoArchivo& request) {
  TFileDialogVornalis dlg(request, QApplication::activeWindow());
  return dlg.Ejecuta();
}

void InstallFileDialogs() {
  TServiciosDialogosArchivo s;
  s.dialogo = &Ejecuta_DialogoArchivo;
  s.entradaTexto = &EntradaTexto;
  s.recienteSistema = &RecienteSistema;
  SetServiciosDialogosArchivo(s);
}
