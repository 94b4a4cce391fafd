// The in-place text box over a Qt line edit.
#include "platform/vcl/edit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/vcl/controls_p.h"

namespace {

class TEditWidget : public QLineEdit {
 public:
  TEditWidget(TEdit& owner, QWidget* parent) : QLineEdit(parent), owner_(owner) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    int key = 0;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
      key = 13;
    else if (event->key() == Qt::Key_Escape)
      key = 27;
    if (key && owner_.OnKeyDown) {
      TShiftState shift;
      if (event->modifiers() & Qt::ShiftModifier) shift = shift << ssShift;
      if (event->modifiers() & Qt::ControlModifier) shift = shift << ssCtrl;
      if (event->modifiers() & Qt::AltModifier) shift = shift << ssAlt;
      owner_.OnKeyDown(&owner_, key, shift);
      if (key == 0) {
        event->accept();
        return;
      }
    }
    QLineEdit::keyPressEvent(event);
  }

  void focusOutEvent(QFocusEvent* event) override {
    QLineEdit::focusOutEvent(event);
    if (owner_.OnExit) owner_.OnExit(&owner_);
  }

 private:
  TEdit& owner_;
};

}  // namespace

TEdit::TEdit(TWinControl* parent) {
  impl_->parent = parent;
  QWidget* parentWidget = parent ? parent->impl().widget.data() : nullptr;
  auto* edit = new TEditWidget(*this, parentWidget);
  edit->hide();
  impl_->widget = edit;
}

TEdit::~TEdit() {
  // The widget goes first: losing the focus as it dies calls back into the
  // handlers, which must still exist then and do nothing.
  OnExit = nullptr;
  OnKeyDown = nullptr;
  delete impl_->widget.data();
}

std::string TEdit::Text() const {
  auto* edit = static_cast<QLineEdit*>(impl_->widget.data());
  return edit ? edit->text().toStdString() : std::string();
}

void TEdit::SetText(const std::string& text) {
  if (auto* edit = static_cast<QLineEdit*>(impl_->widget.data())) edit->setText(QString::fromStdString(text));
}

void TEdit::SetFocus() {
  if (auto* edit = impl_->widget.data()) {
    edit->setFocus(Qt::OtherFocusReason);
    edit->activateWindow();
  }
}

bool TEdit::Focused() const { return impl_->widget && impl_->widget->hasFocus(); }
