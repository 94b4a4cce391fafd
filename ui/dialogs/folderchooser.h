#pragma once
// The folder chooser: a modal form that picks a folder inside one of the
// caller's root folders. A list chooses the root; a tree lists the folders
// below it, one level at a time as branches open. Every folder the user
// selects is reported at once through the caller's callback; the form
// stores no setting itself.

#include <QDialog>

#include "foundation/files/nom_fitx.h"
#include "foundation/text/vectors.h"

class QComboBox;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class TDirConfig;

class TForm_SelectDirectory : public QDialog {
 public:
  using TCallback = void (*)(void* userData, const char* folder);

  explicit TForm_SelectDirectory(QWidget* parent = nullptr);
  ~TForm_SelectDirectory() override;

  // Shows the form over roots (not owned) starting at folder; true when
  // the user pressed OK, folder then being the folder chosen (the start
  // folder when none was selected). callback must be given.
  bool Ejecuta(const char* caption, const char* message, TStringNomFitx& folder, VectorS<TDirConfig>& roots,
               TCallback callback, void* userData);

  QComboBox* ComboBoxCarpetas = nullptr;
  QTreeWidget* TreeViewCarpetas = nullptr;
  QLabel* LabelMsg = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Actu_Combo();
  void Actu_Arbol();
  void Anyade_Hijos_Nodo(QTreeWidgetItem* node);
  QTreeWidgetItem* Busca_Nodo(const TStringNomFitx& folder) const;
  void Selecciona_Elemento(const TStringNomFitx& folder);
  void Selecciona(QTreeWidgetItem* node);

  VectorS<TDirConfig>* roots_ = nullptr;
  TCallback callback_ = nullptr;
  void* userData_ = nullptr;
  bool ready_ = false;
  TStringNomFitx actual_;
  TStringNomFitx raiz_;
  int indiceRaiz_ = 0;
};
