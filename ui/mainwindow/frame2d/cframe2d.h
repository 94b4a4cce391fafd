#pragma once
// TCFrame_2D: the frame controller of a map view frame. View 1 is the main
// map view in the central set, which can be neither closed nor moved;
// further views (2 and up) close and move like any frame and own their
// controller core. Almost everything is passed on to the frame.

#include <QPointer>

#include "ui/mainwindow/frames/framefloat.h"

class TFrame_2D;
class TVisor_Vornalis;

class TCFrame_2D : public TFrameFlotante {
 public:
  // Makes the frame; tests give one that records what it shows.
  using TFabrica = TFrame_2D* (*)(QWidget* owner, TCFrame_2D& cframe);
  explicit TCFrame_2D(QWidget* owner, TFabrica fabrica = nullptr);
  // A further view deletes the controller core its frame holds.
  ~TCFrame_2D() override;

  void Set_nFrame(int n) { nFrame_ = n; }
  int Get_nFrame() const { return nFrame_; }
  TVisor_Vornalis* GetVisor() { return nullptr; }
  TFrame_2D* Frame() const { return frame_; }

  void Construct(QWidget*) override {}
  void GetTitle(DString& title) override;
  EPosFrames GetDefaultPos() override { return epfCentral; }
  bool Ejecuta_Comanda(TCommandVornalisadv& command) override;
  void Datos_Modificados(TElementoGPS* element, EFlgaDatosModificados flags) override;
  void Set_Seleccionado(TElementoGPS* element, int64_t subIndex) override;
  void Movido_Hwnd() override;
  bool DoShowHint(DString& hint, QWidget* control) override;
  QWidget* GetFrame() override;
  void GetRecomendedSizes(int& width, int& height) override;
  bool CanClose() override { return nFrame_ > 1; }
  bool PuedeMoverse() override { return nFrame_ > 1; }
  void InvalidateAll(TTipoInvalidate* kind) override;
  bool Actu_Checks_Global_Frame(bool value) override;
  void Crea_Botones_Config() override;
  bool EvTimer() override;
  // View 1 is never stored; others as "TFrame_2D-<n>".
  bool GetFrameName(DString& name) override;
  void Actu_Paneles_Nocturno() override;
  void FormMainMoved() override;
  bool ExecKeyDownUp(int& key, bool down) override;
  void Aborta() override;
  bool DropFiles(TDragDropDataQOR& data) override;
  bool DragOver(TDragDropDataQOR& data) override;
  bool Actu_Ocultar_Botones(bool hide) override;
  void RepaintForceNow() override;

 private:
  QPointer<TFrame_2D> frame_;
  int nFrame_ = 1;
};
