#pragma once
// The find bar over the columns of a table: the owner searches through its
// callbacks, the bar keeps the count of hits and the current one, offers
// previous and next, and lets the user restrict the search to some columns
// and to the hits only.

#include <QWidget>

#include <cstdint>

#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TFrame_Buscar_String : public QWidget {
 public:
  // Runs a search: the text, the hit count and the current hit (from 1; 0
  // none) to update, the only-hits flag and the column mask.
  using TFuncBuscar = void (*)(void* data, const char* texto, int& numResultados, int& actual, bool soloResultados,
                               uint64_t mascara);
  // Moves to the next (+1) or previous (-1) hit.
  using TFuncPaso = void (*)(void* data, int direccion, int& actual);
  using TFuncCerrar = void (*)(void* data);

  explicit TFrame_Buscar_String(QWidget* parent = nullptr);

  // Texts, an empty search and one checked entry per column; the edit box
  // takes the focus. The owner sets the data and callbacks first.
  void Init(const DString& titulo, const VectorS<DString>& columnas);
  void EnableButtons();
  void ActuLabelResult();
  // Bit i: column i is checked (columns past 64 cannot be told apart).
  uint64_t LeeMaskCampos() const;

  int numResultados = 0;
  int actual = 0;
  void* userData = nullptr;
  TFuncBuscar funcBuscar = nullptr;
  TFuncPaso funcPaso = nullptr;
  TFuncCerrar funcCerrar = nullptr;

  QWidget* Panel;
  QLabel* LabelTittle;
  QLineEdit* EditSearch;
  QPushButton* Button_Previous;
  QPushButton* Button_Next;
  QLabel* LabelResult;
  QCheckBox* CheckBoxViewOnlyResults;
  QListWidget* CheckListBoxCampos;
  QPushButton* ButtonCerrar;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Busca();
  void Paso(int direccion);
};
