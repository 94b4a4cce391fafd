#pragma once
// Answers a modal dialog the way a user does: once the dialog runs, a
// queued call clicks one of its buttons with the pointer. A button that a
// skinned button took over is hidden; the click then lands on whatever
// stands in its place.

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace vornalis_test {

// The button of the dialog whose caption is `caption`; null when none.
inline QPushButton* ButtonCaptioned(QWidget* dialog, const QString& caption) {
  for (QPushButton* b : dialog->findChildren<QPushButton*>())
    if (b->text() == caption) return b;
  return nullptr;
}

inline void ClickButton(QPushButton* button) {
  if (button->isVisible()) {
    QTest::mouseClick(button, Qt::LeftButton);
    return;
  }
  QWidget* parent = button->parentWidget();
  const QPoint centre = button->geometry().center();
  QWidget* target = parent->childAt(centre);
  if (!target) return;
  QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(parent, centre));
}

// Runs `act` on the modal dialog once it is up (after `run` started it).
// `act` gets null when no dialog came up, and must then do nothing.
inline void WhenModal(const std::function<void(QWidget*)>& act) {
  QTimer::singleShot(0, [act] { act(QApplication::activeModalWidget()); });
}

// Clicks the button captioned `caption` of the next modal dialog; a dialog
// without it is closed, so that no test ever blocks.
inline void AnswerNextModal(const QString& caption) {
  WhenModal([caption](QWidget* dialog) {
    if (!dialog) return;
    if (QPushButton* b = ButtonCaptioned(dialog, caption))
      ClickButton(b);
    else
      dialog->close();
  });
}

}  // namespace vornalis_test
