#pragma once
// TForm_Notificaciones: the small always-on-top notice that slides up from
// the bottom-right corner of the main window, stays for its display time
// and slides down again. Its lines are texts, links and pictures; what a
// link does is the caller's click handler. Main thread only.

#include <QLabel>
#include <QWidget>

#include "foundation/runtime/diftemps.h"
#include "foundation/text/dstring.h"

class QTimer;
class TDibIG;
class TForm_Notificaciones;

// A clickable line: drawn blue and underlined, with the hand cursor.
class TLabelHiper : public QLabel {
 public:
  TLabelHiper(QWidget* parent, const DString& text, const DString& target);
  DString target;

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
};

class TForm_Notificaciones : public QWidget {
 public:
  using TClickHandler = void (*)(TForm_Notificaciones* window, DString& target);

  // mainWindow: the window the notice sits on (not owned; may be null).
  explicit TForm_Notificaciones(QWidget* mainWindow);
  ~TForm_Notificaciones() override;
  TForm_Notificaciones(const TForm_Notificaciones&) = delete;
  TForm_Notificaciones& operator=(const TForm_Notificaciones&) = delete;

  void Reset();
  void AnyadeTexto(const DString& text);
  void AnyadeHiper(const DString& text, const DString& target, bool right);
  // The picture stays the caller's and must outlive the window.
  void AnyadeIcono(TDibIG* picture, int limit);
  void Start();
  void Posiciona_Form();
  // One sliding step; the timer calls it every 50 ms after Start.
  void TimerTimer();
  void OnClickLabel(QObject* sender);

  int AlturaActual() const { return altura_; }
  int AlturaObjetivo() const { return objetivo_; }
  int PosSiguienteLinea() const { return siguiente_; }
  bool Cerrando() const { return cerrando_; }
  QTimer* Timer;

  int32_t tipo = 1;  // 1 a new-version notice, 2 a cloud notice
  TDifTemps tiempoVisible = 20.0;
  DString titulo;
  TClickHandler onClick = nullptr;
  void* contexto = nullptr;

 protected:
  // Follows the main window when it moves or changes size.
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QWidget* main_;
  int altura_ = 0;
  int objetivo_ = 0;
  int siguiente_ = 0;
  bool cerrando_ = false;
  double crecidoEn_ = 0;  // when the window finished growing (UTC seconds)
};

// The one notice window while it exists; set and cleared by the window.
extern TForm_Notificaciones* Form_Notificaciones;
