#pragma once
// A list box whose rows show an image, a text and a hidden data word: the
// Qt list widget keeps the texts (so its own selection, scrolling and
// multi-selection work), this object keeps a parallel list of image
// indices and data and paints the rows through a delegate it installs.
// Row i of the widget always belongs to item i. Main thread only.

#include <QList>
#include <QPixmap>
#include <vector>

#include "foundation/bitmaps/colour.h"
#include "foundation/text/dstring.h"

class QListWidget;
class QPainter;
class QRect;

// Images of one size, drawn by index; an index out of range draws nothing.
struct TImageListIconos {
  int width = 16;
  int height = 16;
  QList<QPixmap> images;
};

struct TItemListBoxIconos {
  DString text;
  int imageIndex = -1;
  void* data = nullptr;  // not owned
};

class TListBoxIconos {
 public:
  TColorIG colorFondo{255, 255, 255};
  TColorIG colorTexto{0, 0, 0};

  TListBoxIconos() = default;
  TListBoxIconos(const TListBoxIconos&) = delete;
  TListBoxIconos& operator=(const TListBoxIconos&) = delete;
  ~TListBoxIconos();

  // Binds the widget and the images (neither owned, both must outlive the
  // binding) and takes over the widget's row painting.
  void Init(QListWidget* lista, const TImageListIconos* imagenes);

  // Inserts at position (negative or past the end: at the end).
  void Anyade_Imagen(int position, const char* text, int imageIndex, void* data);
  void Elimina(int i);
  void Vacia();
  void Intercambia(int i, int j);

  // Empty text and null data for a row that does not exist.
  DString GetItemStr(int i) const;
  void* GetItemData(int i) const;
  int GetItemImage(int i) const;
  int Numero() const;
  bool ItemSeleccionado(int i) const;

  // Paints row index into rect: selected or focused rows in blue with white
  // text, others in the two colours; the image at (left + 1, top + 1), the
  // text after the image width + 3, tabs expanded.
  void DrawItem(QPainter& p, int index, const QRect& rect, bool selectedOrFocused) const;

 private:
  bool Existe(int i) const { return i >= 0 && i < static_cast<int>(items_.size()); }

  std::vector<TItemListBoxIconos> items_;
  QListWidget* lista_ = nullptr;
  const TImageListIconos* imagenes_ = nullptr;
};
