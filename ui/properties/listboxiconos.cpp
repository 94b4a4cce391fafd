#include "ui/properties/listboxiconos.h"

#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <utility>

namespace {

// The selection blue of the rows, whatever the style's palette says.
constexpr QColor kAzulSeleccion(0, 3, 238);

QColor QColorFila(TColorIG c) { return QColor(c.Red(), c.Green(), c.Blue()); }

class TDelegadoIconos : public QStyledItemDelegate {
 public:
  TDelegadoIconos(const TListBoxIconos& box, QObject* parent) : QStyledItemDelegate(parent), box_(box) {}
  void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override {
    const bool marcada = opt.state & (QStyle::State_Selected | QStyle::State_HasFocus);
    box_.DrawItem(*p, index.row(), opt.rect, marcada);
  }

 private:
  const TListBoxIconos& box_;
};

}  // namespace

TListBoxIconos::~TListBoxIconos() {
  // The delegate reads this object: a widget that outlives it paints plainly.
  if (lista_) {
    QAbstractItemDelegate* d = lista_->itemDelegate();
    lista_->setItemDelegate(nullptr);
    delete d;
  }
}

void TListBoxIconos::Init(QListWidget* lista, const TImageListIconos* imagenes) {
  lista_ = lista;
  imagenes_ = imagenes;
  colorFondo = TColorIG(255, 255, 255);
  colorTexto = TColorIG(0, 0, 0);
  if (lista_) lista_->setItemDelegate(new TDelegadoIconos(*this, lista_));
}

void TListBoxIconos::Anyade_Imagen(int position, const char* text, int imageIndex, void* data) {
  const int n = static_cast<int>(items_.size());
  if (position < 0 || position > n) position = n;
  items_.insert(items_.begin() + position, TItemListBoxIconos{DString(text ? text : ""), imageIndex, data});
  if (lista_) lista_->insertItem(position, QString::fromUtf8(text ? text : ""));
}

void TListBoxIconos::Elimina(int i) {
  if (!Existe(i)) return;
  items_.erase(items_.begin() + i);
  if (lista_) delete lista_->takeItem(i);
}

void TListBoxIconos::Vacia() {
  items_.clear();
  if (lista_) lista_->clear();
}

void TListBoxIconos::Intercambia(int i, int j) {
  if (!Existe(i) || !Existe(j) || i == j) return;
  std::swap(items_[i], items_[j]);
  if (lista_) {
    QListWidgetItem* a = lista_->item(i);
    QListWidgetItem* b = lista_->item(j);
    const QString t = a->text();
    a->setText(b->text());
    b->setText(t);
    lista_->viewport()->update();
  }
}

DString TListBoxIconos::GetItemStr(int i) const { return Existe(i) ? items_[i].text : DString(); }
void* TListBoxIconos::GetItemData(int i) const { return Existe(i) ? items_[i].data : nullptr; }
int TListBoxIconos::GetItemImage(int i) const { return Existe(i) ? items_[i].imageIndex : -1; }

int TListBoxIconos::Numero() const { return lista_ ? lista_->count() : static_cast<int>(items_.size()); }

bool TListBoxIconos::ItemSeleccionado(int i) const {
  const QListWidgetItem* it = lista_ ? lista_->item(i) : nullptr;
  return it && it->isSelected();
}

void TListBoxIconos::DrawItem(QPainter& p, int index, const QRect& rect, bool selectedOrFocused) const {
  p.save();
  p.fillRect(rect, selectedOrFocused ? kAzulSeleccion : QColorFila(colorFondo));
  if (Existe(index)) {
    const TItemListBoxIconos& it = items_[index];
    int x = rect.left();
    if (imagenes_) {
      if (it.imageIndex >= 0 && it.imageIndex < imagenes_->images.size())
        p.drawPixmap(rect.left() + 1, rect.top() + 1, imagenes_->images[it.imageIndex]);
      x += imagenes_->width + 3;
    }
    p.setPen(selectedOrFocused ? QColor(Qt::white) : QColorFila(colorTexto));
    const QRect texto(x, rect.top(), rect.right() - x + 1, rect.height());
    p.drawText(texto, Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs | Qt::TextSingleLine,
               QString::fromUtf8(it.text.c_str()));
  }
  p.restore();
}
