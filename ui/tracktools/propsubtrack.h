#pragma once
// The sub-track statistics window: what the controller's chosen interval of
// a track spans. It lives while open; the program-wide pointer names it.
#include <QWidget>

class QLabel;
class TVisor_Vornalis_Comun;

class TForm_Propiedades_Subtrack : public QWidget {
 public:
  explicit TForm_Propiedades_Subtrack(QWidget* parent = nullptr);
  ~TForm_Propiedades_Subtrack() override;
  TForm_Propiedades_Subtrack(const TForm_Propiedades_Subtrack&) = delete;
  TForm_Propiedades_Subtrack& operator=(const TForm_Propiedades_Subtrack&) = delete;

  // Shows the interval of the controller (not owned) and keeps following it.
  void Activa(TVisor_Vornalis_Comun& visor);
  // The interval moved: its figures are shown again.
  virtual void Actualiza();
  // What the window shows now.
  QString Texto() const;

 private:
  TVisor_Vornalis_Comun* visor_ = nullptr;
  QLabel* texto_;
};

// The open window; null when there is none.
extern TForm_Propiedades_Subtrack* Form_Propiedades_Subtrack;
