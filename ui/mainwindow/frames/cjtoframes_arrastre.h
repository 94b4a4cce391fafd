#pragma once
// Tearing a tab off a frame set's header: while the left button is held a
// half-transparent ghost of the set follows the pointer; released more than
// 50 pixels from the press, the selected frame floats where the ghost was,
// otherwise it falls back into its place.

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <memory>

#include "foundation/maths/rect_ig.h"

class QWidget;
class TForm_Flotante;
class TFrame_Cjto_Frames;

class TArrastrePestanya : public QObject {
 public:
  static constexpr int kUmbralDesanclar = 50;
  // Farther than the threshold, the horizontal and vertical distances added.
  static bool SuperaUmbral(QPoint desde, QPoint hasta);
  // Watches the left button on `cabecera`, the set's header; a child of the
  // set, gone with it.
  static TArrastrePestanya* Instala(TFrame_Cjto_Frames* set, QWidget* cabecera);
  ~TArrastrePestanya() override;
  // The one installed on the set, or null.
  static TArrastrePestanya* De(const TFrame_Cjto_Frames* set);

  // A header that handles its own mouse drives the drag with these; points
  // are in the header's pixels. A press on a tab's close button must not
  // arm it.
  void Arma(QPoint press);
  void Mueve(QPoint punto);
  // True when the selected frame goes floating (on the next turn).
  bool Suelta(QPoint punto);
  void Desarma();
  bool Armado() const { return armado_; }
  TForm_Flotante* Fantasma() const { return fantasma_.get(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  TArrastrePestanya(TFrame_Cjto_Frames* set, QWidget* cabecera);
  // The set is open and its selected frame may move.
  bool PuedeMover() const;
  // Where the header's corner is with the pointer's travel added.
  QPoint Destino(QPoint punto) const;

  TFrame_Cjto_Frames* set_;
  QPointer<QWidget> cabecera_;
  QPoint press_;
  bool armado_ = false;
  std::unique_ptr<TForm_Flotante> fantasma_;
  // Read by the deferred move after the frame has left its set, which may
  // delete the set: it must not live in it.
  static TPointIG destino_;
};
