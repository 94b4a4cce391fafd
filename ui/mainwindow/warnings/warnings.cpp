#include "ui/mainwindow/warnings/warnings.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>
#include <string>

#include "foundation/files/disks.h"
#include "foundation/files/drives.h"
#include "foundation/runtime/callbackwarnings.h"
#include "foundation/text/stringerr.h"
#include "ui/gadgets/skin/skin.h"

namespace {

QColor WarningsColor(const TColorIG& c) { return QColor(c.Red(), c.Green(), c.Blue()); }

bool EnListaBreak(int code) {
  const auto& lista = GetCallbackWarningsVornalis().breakCodes;
  for (int i = 0; i < lista.Numero(); ++i)
    if (lista[i] == code) return true;
  return false;
}

}  // namespace

TFrame_Warnings::TFrame_Warnings(QWidget* owner, TVisor_Vornalis* controller) : QWidget(owner), visor(controller) {
  resize(309, 108);
  auto* columna = new QVBoxLayout(this);
  columna->setContentsMargins(0, 0, 0, 0);
  ListBoxWarnings = new QListWidget(this);
  ListBoxWarnings->setContextMenuPolicy(Qt::CustomContextMenu);
  columna->addWidget(ListBoxWarnings);
  PopupMenuWarnings = new QMenu(this);
  MenuQuitar = PopupMenuWarnings->addAction(QStringLiteral("Quitar"), this, [this] { MenuQuitarClick(); });
  MenuIgnorar = PopupMenuWarnings->addAction(QStringLiteral("Ignorar"), this, [this] { MenuIgnorarClick(); });
  MenuDebugNextTime = PopupMenuWarnings->addAction(QStringLiteral("Breakpoint Next Time"), this,
                                                   [this] { MenuDebugNextTimeClick(); });
  MenuDebugNextTime->setCheckable(true);
  MenuClearAll = PopupMenuWarnings->addAction(QStringLiteral("Clear All"), this, [this] { MenuClearAllClick(); });
  MenuCopy = PopupMenuWarnings->addAction(QStringLiteral("Copy"), this, [this] { MenuCopyClick(); });
  MenuCopyAll = PopupMenuWarnings->addAction(QStringLiteral("Copy All"), this, [this] { MenuCopyAllClick(); });
  MenuExploreTo = PopupMenuWarnings->addAction(QStringLiteral("FileExplore To"), this, [this] { MenuExploreToClick(); });
  connect(ListBoxWarnings, &QListWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    ListBoxWarningsContextPopup();
    PopupMenuWarnings->popup(ListBoxWarnings->viewport()->mapToGlobal(p));
  });
  Actu_Paneles_Nocturno();
}

void TFrame_Warnings::Actu_Paneles_Nocturno() {
  QPalette p = ListBoxWarnings->palette();
  p.setColor(QPalette::Base, WarningsColor(SkinVornalis.colorBackground));
  p.setColor(QPalette::Text, WarningsColor(SkinVornalis.colorTextWin));
  ListBoxWarnings->setPalette(p);
}

void TFrame_Warnings::NewWarining(int code, const DString& text) {
  try {
    auto* item = new QListWidgetItem(QString::fromUtf8(text.c_str()), ListBoxWarnings);
    item->setData(Qt::UserRole, code);
    ListBoxWarnings->setCurrentItem(item);
  } catch (...) {
    // A warning that cannot be listed must not raise another one.
  }
}

int TFrame_Warnings::CodigoSeleccionado(bool& hay) const {
  QListWidgetItem* item = ListBoxWarnings->currentItem();
  hay = item != nullptr;
  return hay ? item->data(Qt::UserRole).toInt() : 0;
}

void TFrame_Warnings::MenuQuitarClick() { delete ListBoxWarnings->currentItem(); }

void TFrame_Warnings::MenuIgnorarClick() {
  bool hay = false;
  const int code = CodigoSeleccionado(hay);
  if (!hay) return;
  for (int i = ListBoxWarnings->count() - 1; i >= 0; --i)
    if (ListBoxWarnings->item(i)->data(Qt::UserRole).toInt() == code) delete ListBoxWarnings->takeItem(i);
  GetCallbackWarningsVornalis().Ignora(code);
}

void TFrame_Warnings::MenuDebugNextTimeClick() {
  bool hay = false;
  const int code = CodigoSeleccionado(hay);
  if (hay) GetCallbackWarningsVornalis().Debuga(code);
}

void TFrame_Warnings::ListBoxWarningsContextPopup() {
  bool hay = false;
  const int code = CodigoSeleccionado(hay);
  if (hay) MenuDebugNextTime->setChecked(EnListaBreak(code));
}

void TFrame_Warnings::MenuClearAllClick() { ListBoxWarnings->clear(); }

void TFrame_Warnings::MenuCopyClick() {
  if (QListWidgetItem* item = ListBoxWarnings->currentItem()) QGuiApplication::clipboard()->setText(item->text());
}

void TFrame_Warnings::MenuCopyAllClick() {
  QString todo;
  for (int i = 0; i < ListBoxWarnings->count(); ++i) todo += ListBoxWarnings->item(i)->text() + QStringLiteral("\r\n");
  QGuiApplication::clipboard()->setText(todo);
}

bool TFrame_Warnings::Ruta_En_Linea(const DString& line, DString& path) {
  const std::string s = line.c_str();
  const size_t colon = s.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 >= s.size() || s[colon + 1] != '\\') return false;
  path = s.substr(colon - 1).c_str();
  return true;
}

bool TFrame_Warnings::Carpeta_Local(const DString& path, TStringNomFitx& folder) {
  std::string s = path.c_str();
  if (s.size() < 3 || s[1] != ':') return false;
  s.erase(0, 2);
  for (char& c : s)
    if (c == '\\') c = '/';
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  folder = s.c_str();
  return Verifica_Existencia_Carpeta(folder, false);
}

void TFrame_Warnings::MenuExploreToClick() {
  QListWidgetItem* item = ListBoxWarnings->currentItem();
  if (!item) return;
  DString ruta;
  TStringNomFitx carpeta;
  // Only a folder that is there is handed over, as one argument: the text
  // of a warning comes from anywhere.
  if (!Ruta_En_Linea(item->text().toUtf8().constData(), ruta) || !Carpeta_Local(ruta, carpeta)) return;
  TStringErr err;
  Show_File_Explorer(carpeta, err, false);
}

TCFrame_Warnings::TCFrame_Warnings(QWidget* owner, TVisor_Vornalis* controller)
    : frame_(new TFrame_Warnings(owner, controller)), visor_(controller) {}

TCFrame_Warnings::~TCFrame_Warnings() { delete frame_.data(); }

void TCFrame_Warnings::NewWarining(int code, const DString& text) {
  if (frame_) frame_->NewWarining(code, text);
}
void TCFrame_Warnings::Construct(QWidget*) {}
void TCFrame_Warnings::GetTitle(DString& title) { title = "Warnings..."; }
EPosFrames TCFrame_Warnings::GetDefaultPos() { return epfInferior; }
QWidget* TCFrame_Warnings::GetFrame() { return frame_; }
void TCFrame_Warnings::GetRecomendedSizes(int& width, int& height) {
  width = 0;
  height = 50;
}
bool TCFrame_Warnings::CanClose() { return true; }
void TCFrame_Warnings::Actu_Paneles_Nocturno() {
  if (frame_) frame_->Actu_Paneles_Nocturno();
}
