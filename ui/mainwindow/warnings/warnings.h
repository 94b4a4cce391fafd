#pragma once
// The warnings frame: every reported warning as a line tagged with its code.
// From its menu a line is removed, a code is silenced for the rest of the
// run or made to stop the debugger when it is next reported, lines are
// copied, and the folder a line ends with is opened in the file manager.
// The ignore and break lists are the warning channel's, so they act on all
// later reports, not only on this list. Main thread only.

#include <QPointer>
#include <QWidget>

#include "foundation/files/nom_fitx.h"
#include "foundation/text/dstring.h"
#include "ui/mainwindow/frames/framefloat.h"

class QAction;
class QListWidget;
class QMenu;
class TVisor_Vornalis;

class TFrame_Warnings : public QWidget {
 public:
  TFrame_Warnings(QWidget* owner, TVisor_Vornalis* controller);

  void NewWarining(int code, const DString& text);
  void Actu_Paneles_Nocturno();

  void MenuQuitarClick();
  void MenuIgnorarClick();
  void MenuDebugNextTimeClick();
  void MenuClearAllClick();
  void MenuCopyClick();
  void MenuCopyAllClick();
  void MenuExploreToClick();
  void ListBoxWarningsContextPopup();

  // The drive path a line ends with ("X:\..." from the drive letter to the
  // end); false when its first ':' opens no such path.
  static bool Ruta_En_Linea(const DString& line, DString& path);
  // The local folder a drive path names: separators made '/', the drive
  // taken as the root. False unless that folder exists.
  static bool Carpeta_Local(const DString& path, TStringNomFitx& folder);

  QListWidget* ListBoxWarnings;
  QMenu* PopupMenuWarnings;
  QAction* MenuQuitar;
  QAction* MenuIgnorar;
  QAction* MenuDebugNextTime;
  QAction* MenuClearAll;
  QAction* MenuCopy;
  QAction* MenuCopyAll;
  QAction* MenuExploreTo;

  TVisor_Vornalis* visor;

 private:
  int CodigoSeleccionado(bool& hay) const;
};

class TCFrame_Warnings : public TFrameFlotante {
 public:
  TCFrame_Warnings(QWidget* owner, TVisor_Vornalis* controller);
  ~TCFrame_Warnings() override;

  void NewWarining(int code, const DString& text);

  void Construct(QWidget* owner) override;
  void GetTitle(DString& title) override;
  EPosFrames GetDefaultPos() override;
  QWidget* GetFrame() override;
  void GetRecomendedSizes(int& width, int& height) override;
  bool CanClose() override;
  void Actu_Paneles_Nocturno() override;

  TFrame_Warnings* Frame() const { return frame_; }

 private:
  // A docking panel that goes first takes the frame with it.
  QPointer<TFrame_Warnings> frame_;
  TVisor_Vornalis* visor_;
};
