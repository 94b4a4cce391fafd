#pragma once
// The options window: the tree of option pages on the left, the fields of
// the chosen page on the right, a search box and OK at the bottom. The
// pages and their storage belong to the options manager; this window
// arranges them, passes the tree's choice to the panel and runs the search.
// One window for the program run, made by the first options command.
// Main thread only.

#include <QDialog>
#include <map>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;
class TCommandVornalisadv;
class TConfigManager;
class TConfigManagerMain;
class TElementoGPS;
class TPanelTablaPropiedades;
class TVisor_Vornalis;

class TForm_Opciones_New : public QDialog {
 public:
  explicit TForm_Opciones_New(QWidget* owner = nullptr);
  ~TForm_Opciones_New() override;

  // Fills and shows the window; a page name that exists opens that page
  // alone, without the tree.
  void Init(TVisor_Vornalis& visor, const char* page);

  static void sEvCambiaSelect(void* window, TElementoGPS* element);
  void EvCambiaSelect(TElementoGPS* element);
  void TraduceForm();
  void ReTranslate();
  void Datos_Modificados(TElementoGPS* element);
  bool Ejecuta_Comanda(TCommandVornalisadv& command);
  void Actu_Paneles_Nocturno();
  void EditSearchChange();
  void BotonOkClick() { close(); }
  void BotHelpClick() {}
  void FormClose();

  TElementoGPS* PaginaTop() const { return top_; }
  TElementoGPS* PaginaActual() const { return actual_; }
  TConfigManagerMain* Raiz() const { return raiz_; }
  // The filter the last search gave the options.
  const std::string& Busqueda() const { return busqueda_; }
  // The value a folder setting had when the window opened.
  std::string CarpetaAlAbrir(const char* key) const;

  QWidget* Panel1;
  QSplitter* Splitter1;
  QWidget* Panel2;
  QWidget* PanelInferior;
  QLabel* LabelSearch;
  QLineEdit* EditSearch;
  QPushButton* BotHelp;
  QPushButton* BotonOk;
  QStatusBar* StatusBar1;
  QTreeWidget* ArbolPaginas;  // the page tree
  TPanelTablaPropiedades* Propiedades;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

 private:
  void RellenaArbol();
  void AnyadeHijos(QTreeWidgetItem* parent, TElementoGPS* element, int depth);
  void SeleccionaEnArbol(TElementoGPS* element);
  void FormKeyDownUp(QKeyEvent* e, bool down);

  TVisor_Vornalis* visor_ = nullptr;
  TConfigManagerMain* raiz_ = nullptr;
  TElementoGPS* top_ = nullptr;
  TElementoGPS* actual_ = nullptr;
  bool rellenando_ = false;
  bool cerrado_ = true;
  std::string busqueda_;
  std::map<std::string, std::string> carpetasAlAbrir_;
};

// The window of the program run; null until the first options command.
extern TForm_Opciones_New* Form_Opciones_New;
