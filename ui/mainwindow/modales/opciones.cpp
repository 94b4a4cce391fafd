#include "ui/mainwindow/modales/opciones.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "controller/core/visor.h"
#include "foundation/runtime/language/idiomagps.h"
#include "foundation/text/dstring.h"
#include "model/config/config.h"
#include "model/document/opciones/configmanager.h"
#include "ui/controls/formsize.h"
#include "ui/dialogs/topforms.h"
#include "ui/mainwindow/modales/paneltabla.h"
#include "ui/mediadialogs/opciones_video_preview.h"

TForm_Opciones_New* Form_Opciones_New = nullptr;

namespace {

constexpr int kRolElemento = Qt::UserRole + 1;
constexpr int kProfundidadMaxima = 32;
const char* const kCarpetas[] = {"Maps4", "Vuelos", "Balizas", "Rutas", "Data3"};

QString QTxtOpc(const DString& s) { return QString::fromUtf8(s.c_str()); }

TElementoGPS* ElementoDe(const QTreeWidgetItem* item) {
  return item ? reinterpret_cast<TElementoGPS*>(item->data(0, kRolElemento).value<quintptr>()) : nullptr;
}

void Mensaje_Video_Preview(int param) {
  if (Form_Opciones_Video_Preview) Form_Opciones_Video_Preview->Msg_WM_OPCIONES_VIDEO_PREVIEW_HIDE_FORM(param, param);
}

}  // namespace

TForm_Opciones_New::TForm_Opciones_New(QWidget* owner) : QDialog(owner) {
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  setProperty("Scaled", false);
  resize(636, 457);
  auto* vertical = new QVBoxLayout(this);
  vertical->setContentsMargins(0, 0, 0, 0);
  vertical->setSpacing(0);
  Splitter1 = new QSplitter(Qt::Horizontal, this);
  Panel1 = new QWidget;
  Panel2 = new QWidget;
  Splitter1->addWidget(Panel1);
  Splitter1->addWidget(Panel2);
  Splitter1->setStretchFactor(1, 1);
  Splitter1->setSizes({141, 495});
  vertical->addWidget(Splitter1, 1);

  ArbolPaginas = new QTreeWidget(Panel1);
  ArbolPaginas->setHeaderHidden(true);
  ArbolPaginas->setSelectionMode(QAbstractItemView::SingleSelection);
  ArbolPaginas->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ArbolPaginas->setStyleSheet("QTreeWidget { border: 1px solid rgb(122, 122, 122); }");
  auto* l1 = new QVBoxLayout(Panel1);
  l1->setContentsMargins(0, 0, 0, 0);
  l1->addWidget(ArbolPaginas);
  connect(ArbolPaginas, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item, QTreeWidgetItem*) {
    if (!rellenando_ && item) sEvCambiaSelect(this, ElementoDe(item));
  });

  Propiedades = new TPanelTablaPropiedades(Panel2);
  auto* l2 = new QVBoxLayout(Panel2);
  l2->setContentsMargins(0, 0, 0, 0);
  l2->addWidget(Propiedades);
  Propiedades->onSigueEnlace = [this](TElementoGPS* e) {
    actual_ = e;
    SeleccionaEnArbol(e);
  };

  PanelInferior = new QWidget(this);
  auto* abajo = new QHBoxLayout(PanelInferior);
  LabelSearch = new QLabel("Search", PanelInferior);
  EditSearch = new QLineEdit(PanelInferior);
  BotHelp = new QPushButton("&Help", PanelInferior);
  BotonOk = new QPushButton("OK", PanelInferior);
  BotonOk->setDefault(true);
  abajo->addWidget(LabelSearch);
  abajo->addWidget(EditSearch, 1);
  abajo->addWidget(BotHelp);
  abajo->addWidget(BotonOk);
  vertical->addWidget(PanelInferior);
  StatusBar1 = new QStatusBar(this);
  StatusBar1->hide();
  vertical->addWidget(StatusBar1);

  connect(EditSearch, &QLineEdit::textChanged, this, [this] { EditSearchChange(); });
  connect(BotonOk, &QPushButton::clicked, this, [this] { BotonOkClick(); });
  connect(BotHelp, &QPushButton::clicked, this, [this] { BotHelpClick(); });
  Mensaje_Video_Preview(1);
  ReviewFormSizesDPI2x(this);
}

TForm_Opciones_New::~TForm_Opciones_New() {
  if (!cerrado_) TopForms.Pop(this);
  if (Form_Opciones_New == this) Form_Opciones_New = nullptr;
}

void TForm_Opciones_New::Init(TVisor_Vornalis& visor, const char* page) {
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  visor_ = &visor;
  TraduceForm();
  raiz_ = visor.GetConfigManagerMain(true);
  top_ = raiz_;
  if (raiz_ && page && *page)
    if (TConfigManager* p = raiz_->RetornaPaginaId(DString(page))) top_ = p;
  actual_ = top_;
  const bool conArbol = top_ == raiz_;
  if (conArbol && raiz_ && raiz_->pages.Numero() > 0) actual_ = &raiz_->pages[0];
  RellenaArbol();
  // A named page opens alone.
  Panel1->setVisible(conArbol);
  Propiedades->Init(actual_, &visor);
  carpetasAlAbrir_.clear();
  if (Config)
    for (const char* key : kCarpetas) {
      DString value;
      Config->GetValorStr("Directorios", key, value, "");
      carpetasAlAbrir_[key] = value.c_str();
    }
  BotHelp->hide();
  show();
  if (cerrado_) TopForms.Push(this);
  cerrado_ = false;
}

std::string TForm_Opciones_New::CarpetaAlAbrir(const char* key) const {
  const auto it = carpetasAlAbrir_.find(key);
  return it == carpetasAlAbrir_.end() ? std::string() : it->second;
}

void TForm_Opciones_New::RellenaArbol() {
  rellenando_ = true;
  ArbolPaginas->clear();
  if (raiz_ && top_ == raiz_) {
    AnyadeHijos(nullptr, raiz_, 0);
    ArbolPaginas->expandAll();
    SeleccionaEnArbol(actual_);
  }
  rellenando_ = false;
}

void TForm_Opciones_New::AnyadeHijos(QTreeWidgetItem* parent, TElementoGPS* element, int depth) {
  if (depth > kProfundidadMaxima) return;
  VectorP<TElementoGPS> hijos(10, 10, false);
  element->ObtenHijos_Adv(hijos, nullptr);
  for (int i = 0; i < hijos.Numero(); ++i) {
    TElementoGPS* h = &hijos[i];
    DString name;
    h->Nom__Elemento(name);
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(ArbolPaginas);
    item->setText(0, QTxtOpc(name));
    item->setData(0, kRolElemento, QVariant::fromValue(reinterpret_cast<quintptr>(h)));
    AnyadeHijos(item, h, depth + 1);
  }
}

void TForm_Opciones_New::SeleccionaEnArbol(TElementoGPS* element) {
  const bool antes = rellenando_;
  rellenando_ = true;
  for (QTreeWidgetItemIterator it(ArbolPaginas); *it; ++it)
    if (ElementoDe(*it) == element) {
      ArbolPaginas->setCurrentItem(*it);
      break;
    }
  rellenando_ = antes;
}

void TForm_Opciones_New::sEvCambiaSelect(void* window, TElementoGPS* element) {
  static_cast<TForm_Opciones_New*>(window)->EvCambiaSelect(element);
}

void TForm_Opciones_New::EvCambiaSelect(TElementoGPS* element) {
  // The root stands for all the pages: the panel keeps the page it shows.
  if (!element || element == top_) return;
  Propiedades->ReInit(element);
  actual_ = element;
}

void TForm_Opciones_New::TraduceForm() {
  setWindowTitle(QTxtOpc(IdiomaDefGPS.secOpciones[0]));
  LabelSearch->setText(QTxtOpc(IdiomaDefGPS.secVeduzIZU[182]));
  BotonOk->setText(QTxtOpc(IdiomaDefGPS.secWindows.TextoOk()));
}

void TForm_Opciones_New::ReTranslate() {
  RellenaArbol();
  TraduceForm();
}

void TForm_Opciones_New::Datos_Modificados(TElementoGPS* element) {
  Propiedades->Datos_Modificados(element);
  if (!element || element == raiz_) {
    RellenaArbol();
    // A page the search hid leaves the panel on the first one listed.
    if (top_ == raiz_ && ArbolPaginas->topLevelItemCount() > 0 && !ArbolPaginas->currentItem()) {
      TElementoGPS* first = ElementoDe(ArbolPaginas->topLevelItem(0));
      SeleccionaEnArbol(first);
      EvCambiaSelect(first);
    }
  }
}

bool TForm_Opciones_New::Ejecuta_Comanda(TCommandVornalisadv&) {
  // The panel offers no commands of its own yet.
  return false;
}

void TForm_Opciones_New::Actu_Paneles_Nocturno() {
  ArbolPaginas->update();
  Propiedades->update();
}

void TForm_Opciones_New::EditSearchChange() {
  if (!raiz_) return;
  DString text(EditSearch->text().toUtf8().constData());
  text.A_Mayusculas(true);
  text.Trim();
  busqueda_ = text.c_str();
  raiz_->SetSearchFilter(text);
  if (visor_) visor_->Datos_Modificados(raiz_, EFlgaDatosModificados(0));
  // The main form forwards the notice too; rebuilding twice is harmless.
  Datos_Modificados(raiz_);
}

void TForm_Opciones_New::FormClose() {
  Propiedades->EndEditors();
  if (visor_) visor_->CheckConfigFolderChanges();
  if (!cerrado_) TopForms.Pop(this);
  cerrado_ = true;
  Mensaje_Video_Preview(0);
}

void TForm_Opciones_New::closeEvent(QCloseEvent* e) {
  FormClose();
  QDialog::closeEvent(e);
}

void TForm_Opciones_New::FormKeyDownUp(QKeyEvent* e, bool down) {
  QWidget* focus = QApplication::focusWidget();
  if (focus && (focus == Propiedades || Propiedades->isAncestorOf(focus))) {
    if (Propiedades->ExecKeyDownUp(e->key(), down)) e->accept();
  }
}

void TForm_Opciones_New::keyPressEvent(QKeyEvent* e) {
  FormKeyDownUp(e, true);
  if (!e->isAccepted() || e->key() == Qt::Key_Escape) QDialog::keyPressEvent(e);
}

void TForm_Opciones_New::keyReleaseEvent(QKeyEvent* e) {
  FormKeyDownUp(e, false);
  QDialog::keyReleaseEvent(e);
}

void TForm_Opciones_New::wheelEvent(QWheelEvent* e) {
  Propiedades->FrameMouseWheel(e->angleDelta().y());
  // Never scrolls the window behind.
  e->accept();
}
