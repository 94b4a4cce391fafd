#pragma once
// Asking the user: the task dialog (a question with a column of answer
// buttons, each answering its own number) and the program's message box,
// both our own forms. Main thread only.

#include <QDialog>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QWidget;
class TButtonAdv;

// The task dialog's form: the question above, the answers stacked below it
// as skinned buttons cloned from a hidden template. Its modal result is the
// number of the answer clicked, 2 when closed without one.
class TForm_TaskDialog : public QDialog {
 public:
  explicit TForm_TaskDialog(QWidget* owner = nullptr);
  ~TForm_TaskDialog() override;

  void SetDescr(const char16_t* question);
  // answers ends with a null entry; results[i] is the number answer i returns.
  // The form grows to fit the buttons (not with no answers).
  void SetBotones(const char16_t* const* answers, const int* results);
  // A new answer button below the last one, cloned from the template.
  QPushButton* newButton();

  QWidget* PanelYop;
  QLabel* Label1;
  QWidget* PanelIzq;
  QWidget* PanelCentral;
  QWidget* PanelDer;
  QPushButton* BotTemplate1;
  std::vector<QPushButton*> botones;  // owned by the form

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void reject() override;

 private:
  void FormActivate();
  void Situa();
  QPushButton* ultimo_ = nullptr;
  bool activado_ = false;
  std::vector<std::unique_ptr<TButtonAdv>> skinned_;
};

// The number of the answer chosen, 2 when the dialog is closed without one.
// Every options value shows our own form (there is no platform task dialog
// here); an odd value asks for it explicitly.
int Ejecuta_TaskDialog(const char16_t* question, const char16_t* const* answers, const int* results,
                       const char16_t* caption, int options);
int Ejecuta_TaskDialog_Form(const char16_t* question, const char16_t* const* answers, const int* results,
                            const char16_t* caption, int options);

// The program's message box, what Application_MessageBox (messagebox.h)
// shows once installed: text and caption in UTF-8, the Windows type codes
// (buttons in the low four bits, icon, default button 2 or 3); answers the
// Windows codes (1 OK, 2 cancel, 3 abort, 4 retry, 5 ignore, 6 yes, 7 no).
// It gives the focus back to the widget that had it. 0 when no box can be
// shown (no widget application).
int Application_MessageBox_Form(const char* text, const char* caption, int type);
// The main window calls this when it begins to close: from then on the box
// leaves the focus alone.
void Application_MessageBox_mainFormClose();
