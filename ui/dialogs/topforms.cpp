#include "ui/dialogs/topforms.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

TTopForms TopForms;

void TTopForms::Push(QWidget* form) { forms_.push_back(form); }

bool TTopForms::Pop(QWidget* form) {
  auto it = std::find(forms_.begin(), forms_.end(), form);
  if (it == forms_.end()) return false;
  forms_.erase(it);
  return true;
}

QWidget* TTopForms::GetTop() const { return forms_.empty() ? nullptr : forms_.back(); }

QWidget* TTopForms::GetTopHWND(bool mainForm) const {
  if (!forms_.empty()) return forms_.back();
  if (!mainForm_) return nullptr;
  if (QWidget* dialog = QApplication::activeModalWidget()) return dialog;
  return mainForm ? mainForm_ : QApplication::activeWindow();
}

void TTopForms::Hide() {
  if (QWidget* top = GetTop()) top->hide();
}

void TTopForms::UnHide() {
  if (QWidget* top = GetTop()) top->show();
}

TTopFormsShowModal::TTopFormsShowModal(QWidget* form) : form_(form) { TopForms.Push(form); }

TTopFormsShowModal::~TTopFormsShowModal() { TopForms.Pop(form_); }
