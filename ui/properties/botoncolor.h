#pragma once
// A small frame that lets the user pick one colour: a caption, a push
// button showing a swatch of the colour, a pop-up menu of the predefined
// colours whose last entry opens the colour dialog, and an optional
// transparency check box. The owner calls Activa and hears of choices
// through OnChange. Main thread only.

#include <QFrame>
#include <QPixmap>
#include <functional>

#include "foundation/bitmaps/colour.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;

class TFrame_Boton_Color : public QFrame {
 public:
  // Shows the colour dialog starting on colour, with the custom-colour
  // lines ("ColorA=0000FF"); true when accepted, with colour and the lines
  // as the user left them.
  using TDialogoColor = std::function<bool(QWidget* parent, TColorIG& colour, VectorS<DString>& custom)>;

  QLabel* LabelColor;
  QPushButton* BotColor;
  QCheckBox* CheckBoxTranspa;
  QMenu* PopupMenuColores;

  // Called with the frame after the user chose a colour from the menu or
  // the dialog; never for the check box.
  std::function<void(TFrame_Boton_Color* sender)> OnChange;

  explicit TFrame_Boton_Color(QWidget* parent = nullptr);

  // caption null: no label, and the button moves to the left.
  void Activa(TColorIG colour, bool transparent, const char* caption, bool showTransparent);
  // Also while transparent.
  TColorIG GetColor() const { return color_; }
  bool GetTransparente() const { return transparente_; }
  // The button's glyph; null while transparent.
  const QPixmap* Swatch() const { return swatch_.isNull() ? nullptr : &swatch_; }

  // Null restores the system dialog.
  static void SetDialogoColor(TDialogoColor runner);

  // The menu as the button shows it: one entry per predefined colour, then
  // the dialog entry. BotColorClick builds it and pops it up.
  void ConstruyeMenu();
  void BotColorClick();
  void MenuColorsClick(QAction* item);
  void Ejec_Dlg_Colores();
  void CheckBoxTranspaClick();

 private:
  void ActuColor();
  void EnviaMsgColor();

  TColorIG color_{0};
  bool transparente_ = false;
  QPixmap swatch_;
};
