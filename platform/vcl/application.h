#pragma once
// The class library's application object over QApplication: the title, the
// forms it made (the first is the main form), the message loop that runs
// until the main form closes, and the modal message box of the entry.
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QApplication;
class QWidget;

class TApplication {
 public:
  // Makes the QApplication unless one exists already (tests make their own).
  TApplication(int& argc, char** argv);
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  void Initialize();
  void SetTitle(const std::string& title);
  const std::string& Title() const { return title_; }
  std::string HelpFile;
  // False: the main form shows itself once its start is complete.
  bool ShowMainForm = true;
  bool MainFormOnTaskBar = false;

  // Makes a form; the first one made is the main form. The application
  // deletes the forms it made, the last made first, when it goes.
  template <class F>
  F* CreateForm() {
    F* form = new F(nullptr);
    Adopt(form);
    return form;
  }
  void Adopt(QWidget* form);
  QWidget* MainForm() const { return forms_.empty() ? nullptr : forms_.front(); }
  // Forgets a form that was deleted by someone else.
  void Forget(QWidget* form);
  // Deletes the forms it made, the last made first: the main form, made
  // first, goes last, after the windows that lean on it.
  void DestroyForms();

  // Runs the loop until the main form closes or Terminate; at once when
  // Terminate came first.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }
  void ProcessMessages();
  // The system's message box: OK only unless flags ask for more; the
  // button pressed (1 OK, 2 Cancel, 6 Yes, 7 No).
  int MessageBox(const char* text, const char* caption, int flags);

 private:
  std::unique_ptr<QApplication> own_;
  std::string title_;
  std::vector<QWidget*> forms_;
  bool terminated_ = false;
};

// The program's application object while it lives; null otherwise.
extern TApplication* Application;
