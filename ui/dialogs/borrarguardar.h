#pragma once
// Two questions asked before files are touched: how a file kept both on the
// disk and in the cloud is deleted (TForm_Eliminar), and which modified
// elements are saved (TForm_Guardar_Todo). Main thread only.

#include <QDialog>
#include <memory>
#include <vector>

#include "foundation/text/vectors.h"

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class TButtonAdv;
class TElementoGPS;

class TForm_Eliminar : public QDialog {
 public:
  // The modal results.
  static constexpr int kEliminarTotal = 6;
  static constexpr int kSoloLocal = 7;
  static constexpr int kCancelar = 2;

  explicit TForm_Eliminar(QWidget* owner = nullptr);
  ~TForm_Eliminar() override;

  // kEliminarTotal, kSoloLocal or kCancelar (also when the window is closed).
  // The choice made is offered again the next time in this run.
  int Ejecuta(const char* fileName);

  // Whether the user last chose to delete everywhere; false at start.
  static bool UltimaEliminarTotal();
  static void SetUltimaEliminarTotal(bool on);

  void reject() override;

  QLabel* LabelEliminar;
  QRadioButton* RadioButSoloLocal;
  QRadioButton* RadioButEliminarTotal;
  QLabel* LabelIrreversible;
  QPushButton* ButtonCancel;
  QPushButton* ButtonOk;
  std::unique_ptr<TButtonAdv> ButtonOkAdv;  // the red skin over ButtonOk

 private:
  void ButtonOkClick();
};

class TForm_Guardar_Todo : public QDialog {
 public:
  explicit TForm_Guardar_Todo(QWidget* owner = nullptr);

  // Lists the elements that have no file or are not saved without asking,
  // each checked, and asks. True when the operation may go on: list then
  // holds exactly the elements to save (unlisted ones stay). False on
  // cancel, list unchanged. `list` must not own its elements.
  bool Ejecuta(VectorP<TElementoGPS>& list, bool showNo);

  // The document's save-all question (TDatos_Vornalis_PC::SetCallbackGuardarTodo):
  // every element of `listed` is shown with the box of `checked`; answers
  // 6 (yes, `checked` then holds the boxes), 7 (no, every box cleared) or
  // 2 (cancel). ctx is the owner widget or null.
  static int Pregunta(void* ctx, VectorP<TElementoGPS>& listed, std::vector<bool>& checked, bool allowNo);

  void reject() override;

  QLabel* LabelPregunta;
  QListWidget* CheckListBoxArchivos;
  QPushButton* BotSi;
  QPushButton* BotNo;
  QPushButton* BotCancel;

 private:
  // Shows one entry per element with its box and runs the form: 1 to go on
  // (checked updated; all cleared after "no"), 2 on cancel. `no` tells
  // whether "no" was the answer.
  int Muestra(const std::vector<TElementoGPS*>& elems, std::vector<bool>& checked, bool showNo, bool& no);

  bool no_ = false;  // the form closed by "no"
};
