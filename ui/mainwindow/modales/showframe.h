#pragma once
// Hosts for frames made elsewhere. TForm_Show_Frame runs one frame as a
// modal dialog, with an optional description above it and an optional row
// of OK and Cancel below, sized to the frame. TForm_PagesWizard shows a
// list of page frames one at a time and lets the pages step through it.
// Main thread only.

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "ui/properties/paramsshowframe.h"

class QLabel;
class QPushButton;
class QWidget;
class TButtonAdv;

class TForm_Show_Frame : public QDialog {
 public:
  static constexpr int kAlturaBotones = 57;
  static constexpr int kMargenDescripcion = 10;

  explicit TForm_Show_Frame(QWidget* owner = nullptr);
  ~TForm_Show_Frame() override;

  // True when the window closed with OK. The frame is only borrowed: it is
  // handed back without parent when the window goes.
  bool ShowModalFrame(QWidget* frame, TParamsShowFrame& params);
  // Everything ShowModalFrame does before the modal run.
  void Prepara(QWidget* frame, TParamsShowFrame& params);

  void FormKeyUp() {}
  void FormMouseWheel() {}

  QWidget* PanelTop;
  QLabel* LabelDescripcion;
  QWidget* PanelCentral;
  QWidget* PanelBots;
  QWidget* PanelCancel;
  QPushButton* BotCancel;
  QWidget* PanelOk;
  QPushButton* BotOk;
  std::unique_ptr<TButtonAdv> botOkAdv;  // only with the OK highlighted

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void Coloca();
  QPointer<QWidget> frame_;
};

class TForm_PagesWizard : public QDialog {
 public:
  // What a page's enter handler gets as its sender when the wizard shows it.
  static constexpr intptr_t kSenderWizard = 1234;
  using TOnEnter = std::function<void(intptr_t sender)>;

  explicit TForm_PagesWizard(QWidget* owner = nullptr);
  ~TForm_PagesWizard() override;

  // The wizard owns the page from now on.
  void Anyade_Pagina(QWidget* page, TOnEnter onEnter = {});
  int NumPaginas() const { return int(pages_.size()); }
  QWidget* Pagina(int i) const { return pages_[size_t(i)].page; }
  int Actual() const { return actual_; }

  // Shows page start and runs modally; true when a page called Finish.
  bool Ejecuta(int start);
  void Set_Frame(int index);
  void Next(QWidget* from, int step);
  void Back(QWidget* from);
  void Finish();
  bool IsFrameActive(const QWidget* frame) const;
  void FormClose() { Set_Frame(-1); }

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void done(int result) override;

 private:
  struct TPagina {
    QWidget* page;
    TOnEnter onEnter;
  };
  std::vector<TPagina> pages_;
  int actual_ = -1;
};
