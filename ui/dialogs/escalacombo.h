#pragma once
// A small box that shows a zoom scale as a percentage and lets the user
// pick a preset, type a percentage or a scale in metres per pixel, or
// double-click back to 100%. The chosen scale goes to the owner's callback;
// without one the box shows it itself.

#include <QFrame>

#include "foundation/bitmaps/colour.h"
#include "foundation/text/dstring.h"

class QAction;
class QLabel;
class QMenu;
class QToolButton;

class TFrame_Combo_Escala : public QFrame {
 public:
  // Receives the chosen scale.
  using TOnEscala = void (*)(void* owner, float escala);

  explicit TFrame_Combo_Escala(QWidget* parent = nullptr);

  // Menu and hint texts from the language file.
  void Init();
  // Shows scale as a percentage of base (which becomes the base scale);
  // a scale or base below 1e-11 empties the box. name, when given, is the
  // map's, added to the hint.
  void Set_Escala(double scale, double base, const char* name);
  // The preset at index (10% to 1000%) of the base scale.
  void MenuClick(int index);
  void LabelComboEscalaDblClick();
  // Opens the presets below the box.
  void BotComboDownClick();
  void SelectEscalaPorcClick();
  void SelectEscalaMxPClick();
  void Activa_Sel();
  void Desactiva_Sel();

  const DString& TextoPorcentaje() const { return porcentaje_; }
  const DString& TextoEscala() const { return escalaTexto_; }
  double EscalaBase() const { return escalaBase_; }

  static constexpr int kNumPresets = 8;
  static const int kPresets[kNumPresets];

  TOnEscala onEscala = nullptr;
  void* onEscalaOwner = nullptr;
  TColorIG colorSel = TColorIG(0);

  QFrame* PanelEscala;
  QFrame* PanelBordes;
  QLabel* LabelComboEscala;
  QToolButton* BotComboDown;
  QMenu* PopupMenuEscalas;
  QAction* Items[kNumPresets];
  QAction* SelectEscalaPorc;
  QAction* SelectEscalaMxP;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void EntregaEscala(double escala);
  // Asks with the text `prompt` of "VeduzIZU", proposing texto; on OK texto
  // becomes the answer.
  bool PideTexto(int prompt, DString& texto);

  DString porcentaje_;
  DString escalaTexto_;
  double escalaBase_ = 1.0;
};
