#include "ui/dialogs/folderchooser.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cstring>

#include "foundation/files/iterador_fitx.h"
#include "model/config/dirconfig.h"
#include "ui/controls/formsize.h"

namespace {

// Nodes carry their folder here; a node without one is a placeholder that
// only makes its parent show as expandable.
constexpr int kRolCarpetaNodo = Qt::UserRole;

QString QTextoCarpeta(const char* s) { return QString::fromUtf8(s ? s : ""); }
TStringNomFitx CarpetaDeNodo(const QTreeWidgetItem* n) {
  return TStringNomFitx(n->data(0, kRolCarpetaNodo).toString().toUtf8().constData());
}
bool NodoConCarpeta(const QTreeWidgetItem* n) { return n->data(0, kRolCarpetaNodo).isValid(); }

}  // namespace

TForm_SelectDirectory::TForm_SelectDirectory(QWidget* parent) : QDialog(parent) {
  resize(359, 411);
  auto* l = new QVBoxLayout(this);
  LabelMsg = new QLabel(this);
  ComboBoxCarpetas = new QComboBox(this);
  TreeViewCarpetas = new QTreeWidget(this);
  TreeViewCarpetas->setHeaderHidden(true);
  TreeViewCarpetas->setIndentation(19);
  auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  l->addWidget(LabelMsg);
  l->addWidget(ComboBoxCarpetas);
  l->addWidget(TreeViewCarpetas, 1);
  l->addWidget(botones);
  connect(botones, &QDialogButtonBox::accepted, this, [this] { done(1); });
  connect(botones, &QDialogButtonBox::rejected, this, [this] { done(2); });
  connect(ComboBoxCarpetas, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!roots_ || i < 0 || i == indiceRaiz_ || i >= roots_->Numero()) return;
    indiceRaiz_ = i;
    raiz_ = (*roots_)[i].c_str();
    Actu_Arbol();
  });
  connect(TreeViewCarpetas, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* n) {
    if (n->childCount() == 1 && !NodoConCarpeta(n->child(0))) Anyade_Hijos_Nodo(n);
  });
  connect(TreeViewCarpetas, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* n, QTreeWidgetItem*) {
    if (!n || !NodoConCarpeta(n) || !ready_) return;
    actual_ = CarpetaDeNodo(n);
    if (callback_) callback_(userData_, actual_.c_str());
  });
  ReviewFormSizesDPI2x(this);
}

TForm_SelectDirectory::~TForm_SelectDirectory() = default;

bool TForm_SelectDirectory::Ejecuta(const char* caption, const char* message, TStringNomFitx& folder,
                                    VectorS<TDirConfig>& roots, TCallback callback, void* userData) {
  ready_ = false;
  roots_ = &roots;
  callback_ = callback;
  userData_ = userData;
  actual_ = folder;
  indiceRaiz_ = 0;
  for (int i = 0; i < roots.Numero(); ++i) {
    int len = 0;
    if (TStringNomFitx(roots[i].c_str()).Es_Archivo_Hijo(actual_, len)) {
      indiceRaiz_ = i;
      break;
    }
  }
  raiz_ = roots.Numero() > 0 ? TStringNomFitx(roots[indiceRaiz_].c_str()) : TStringNomFitx();
  setWindowTitle(QTextoCarpeta(caption));
  LabelMsg->setText(QTextoCarpeta(message));
  Actu_Combo();
  Actu_Arbol();
  if (exec() != 1) return false;
  folder = actual_;
  return true;
}

void TForm_SelectDirectory::Actu_Combo() {
  const QSignalBlocker quieto(ComboBoxCarpetas);
  ComboBoxCarpetas->clear();
  for (int i = 0; i < roots_->Numero(); ++i) ComboBoxCarpetas->addItem(QTextoCarpeta((*roots_)[i].c_str()));
  ComboBoxCarpetas->setCurrentIndex(indiceRaiz_);
}

void TForm_SelectDirectory::Actu_Arbol() {
  const bool antes = ready_;
  ready_ = false;  // rebuilding is no choice of the user's
  TreeViewCarpetas->clear();
  if (!raiz_.IsEmpty()) {
    auto* top = new QTreeWidgetItem(TreeViewCarpetas, QStringList{QTextoCarpeta(raiz_.c_str())});
    top->setData(0, kRolCarpetaNodo, QTextoCarpeta(raiz_.c_str()));
    Anyade_Hijos_Nodo(top);
    top->setExpanded(true);
  }
  ready_ = antes;
}

void TForm_SelectDirectory::Anyade_Hijos_Nodo(QTreeWidgetItem* node) {
  if (!NodoConCarpeta(node)) return;
  qDeleteAll(node->takeChildren());
  TStringNomFitx patron = CarpetaDeNodo(node);
  patron << "*.*";
  TIteradorFitx it(patron);
  while (it.Siguiente()) {
    const char* n = it.nom_fitx_ext();
    if (!it.is_folder || !strcmp(n, ".") || !strcmp(n, "..")) continue;
    auto* hijo = new QTreeWidgetItem(node, QStringList{QTextoCarpeta(n)});
    hijo->setData(0, kRolCarpetaNodo, QTextoCarpeta(it.c_str()));
    new QTreeWidgetItem(hijo, QStringList{QStringLiteral("provisional")});
  }
}

QTreeWidgetItem* TForm_SelectDirectory::Busca_Nodo(const TStringNomFitx& folder) const {
  QList<QTreeWidgetItem*> pila;
  for (int i = TreeViewCarpetas->topLevelItemCount() - 1; i >= 0; --i) pila << TreeViewCarpetas->topLevelItem(i);
  while (!pila.isEmpty()) {
    QTreeWidgetItem* n = pila.takeLast();
    if (NodoConCarpeta(n) && CarpetaDeNodo(n) == folder) return n;
    for (int i = n->childCount() - 1; i >= 0; --i) pila << n->child(i);
  }
  return nullptr;
}

void TForm_SelectDirectory::Selecciona(QTreeWidgetItem* node) {
  TreeViewCarpetas->setCurrentItem(node);
  node->setExpanded(true);
}

void TForm_SelectDirectory::Selecciona_Elemento(const TStringNomFitx& folder) {
  if (QTreeWidgetItem* n = Busca_Nodo(folder)) {
    Selecciona(n);
    return;
  }
  TStringNomFitx resto(folder);
  if (!resto.Resta_Path(raiz_.c_str())) return;
  TStringNomFitx paso(raiz_);
  const QStringList partes = QTextoCarpeta(resto.c_str()).split(QRegularExpression(QStringLiteral("[/\\\\]")), Qt::SkipEmptyParts);
  if (partes.size() < 2) return;
  for (const QString& p : partes) {
    paso << p.toUtf8().constData();
    QTreeWidgetItem* n = Busca_Nodo(paso);
    if (!n) break;
    n->setExpanded(true);
  }
  if (QTreeWidgetItem* n = Busca_Nodo(folder)) Selecciona(n);
}

void TForm_SelectDirectory::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (ready_) return;
  // The start folder is shown selected, not reported as a choice.
  Selecciona_Elemento(actual_);
  ready_ = true;
}
