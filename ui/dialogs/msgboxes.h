#pragma once
// Two message boxes beyond the system's: one with up to four buttons whose
// captions the caller chooses, and one with a check box, which in its
// remembered use means "do not ask again" and is kept in the main settings
// as "MessageCheck_<id>" (section "Windows", true: ask). Texts are UTF-8
// and come translated from the caller. Main thread only.

#include <QDialog>

#include "foundation/text/dstring.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

class TForm_MessageBoxEx : public QDialog {
 public:
  explicit TForm_MessageBoxEx(QWidget* owner = nullptr);

  // Shows the text with the buttons of the leading run of given captions
  // (a null caption: no such button), aligned to the right. *result is -1
  // until button n is clicked, then n; closing by the title bar leaves -1
  // and answers 2. Returns the form's modal result.
  int Ejecuta(const char* text, const char* caption, int* result, int defaultButton, const char* caption1,
              const char* caption2, const char* caption3, const char* caption4);
  // Everything Ejecuta does before the modal run.
  void Init(const char* text, const char* caption, int* result, int defaultButton, const char* caption1,
            const char* caption2, const char* caption3, const char* caption4);

  QLabel* lbText;
  QPushButton* Buttons[4];

 protected:
  void showEvent(QShowEvent* event) override;
  void reject() override;

 private:
  int* result_ = nullptr;
  int defaultButton_ = 1;
};

class TForm_MessageBox_Check : public QDialog {
 public:
  explicit TForm_MessageBox_Check(QWidget* owner = nullptr);

  // type: the system's message-box type; with the yes/no bit (4) the box
  // answers 6 or 7, otherwise it shows OK alone and answers 1. Closing by
  // the title bar answers 2. checked goes in and comes back from the check
  // box. standardCheck: the check box reads "do not ask again" with
  // checkText below it; otherwise checkText is the check box's caption.
  int Ejecuta(const char* text, const char* caption, int type, bool& checked, bool large, const char* checkText,
              bool standardCheck);
  // Asks only while "MessageCheck_<questionId>" of the main settings is on.
  // Ticking the check box switches it off only when the answer was the one a
  // switched-off question gives (yes, or OK), so that "no" or "cancel" are
  // never remembered as consent. A switched-off question answers 6 for the
  // box types 0 to 4 and 1 for the others, without showing anything.
  int Ejecuta2(const char* text, const char* caption, int type, const char* questionId, bool large,
               const char* checkText);
  // Minimum and maximum size: width and height times the screen scale.
  void SetFixedSize(int width, int height);

  QWidget* Panel2;
  QLabel* Parrafada;
  QWidget* Panel1;
  QCheckBox* CheckBox;
  QLabel* LabelSubCheck;
  QPushButton* Bot1;
  QPushButton* Bot2;
  QWidget* PanelSize2;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void reject() override;

 private:
  void SituaBotones();
  DString text_, caption_, checkText_;
  int type_ = 0;
  bool large_ = false;
  bool standardCheck_ = false;
};

// Ejecuta2 on one dialog without owner, made on the first call and kept for
// the rest of the run.
int Form_MessageBox_Check_Ejecuta2(const char* text, const char* caption, int type, const char* questionId,
                                   bool large, const char* checkText);
