#pragma once
// The forms kept above the main window (floating tool windows, the options
// window, the script editor, the splash window, modeless wizards), so that a
// window opened from anywhere, above all a file dialog, gets the right
// owner. One instance for the program; it never owns the forms. Main thread.

#include <vector>

class QWidget;

class TTopForms {
 public:
  void Push(QWidget* form);
  // Removes the first entry that is this form; false, nothing changed, when
  // it is not on the stack.
  bool Pop(QWidget* form);
  // The form pushed last; null when the stack is empty.
  QWidget* GetTop() const;
  // The owner for a window opened now: the top form; with an empty stack,
  // null when there is no main window, else the application's open modal
  // dialog, else the main window (mainForm set) or the active window.
  QWidget* GetTopHWND(bool mainForm) const;
  // Hide or show the top form, when there is one.
  void Hide();
  void UnHide();
  int Numero() const { return int(forms_.size()); }

  // The main window sets itself here while it lives.
  void SetMainForm(QWidget* form) { mainForm_ = form; }
  QWidget* GetMainForm() const { return mainForm_; }

 private:
  std::vector<QWidget*> forms_;
  QWidget* mainForm_ = nullptr;
};

extern TTopForms TopForms;

// Keeps a form on the stack for as long as it lives (a modal run).
class TTopFormsShowModal {
 public:
  explicit TTopFormsShowModal(QWidget* form);
  ~TTopFormsShowModal();
  TTopFormsShowModal(const TTopFormsShowModal&) = delete;
  TTopFormsShowModal& operator=(const TTopFormsShowModal&) = delete;

 private:
  QWidget* form_;
};
