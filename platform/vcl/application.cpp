#include "platform/vcl/application.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <algorithm>

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv) {
  if (!QApplication::instance()) own_ = std::make_unique<QApplication>(argc, argv);
  Application = this;
}

TApplication::~TApplication() {
  DestroyForms();
  if (Application == this) Application = nullptr;
}

void TApplication::DestroyForms() {
  while (!forms_.empty()) {
    QPointer<QWidget> f = forms_.back();
    forms_.pop_back();
    delete f.data();
  }
}

void TApplication::Initialize() {
  // The loop ends with the main form, never because a splash or dialog
  // was the last window shown.
  QApplication::setQuitOnLastWindowClosed(false);
}

void TApplication::SetTitle(const std::string& title) {
  title_ = title;
  QApplication::setApplicationDisplayName(QString::fromStdString(title));
}

void TApplication::Adopt(QWidget* form) {
  if (!form) return;
  forms_.push_back(form);
  QObject::connect(form, &QObject::destroyed, [this, form] { Forget(form); });
}

void TApplication::Forget(QWidget* form) { forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end()); }

void TApplication::Run() {
  if (terminated_) return;
  if (ShowMainForm && MainForm()) MainForm()->show();
  QApplication::exec();
}

void TApplication::Terminate() {
  terminated_ = true;
  // exit, not quit: quit first closes every window and a window that
  // refuses (the splash while it runs) would cancel it.
  QApplication::exit(0);
}

void TApplication::ProcessMessages() { QApplication::processEvents(); }

int TApplication::MessageBox(const char* text, const char* caption, int flags) {
  QMessageBox box;
  box.setText(QString::fromUtf8(text ? text : ""));
  box.setWindowTitle(QString::fromUtf8(caption ? caption : title_.c_str()));
  switch (flags & 0xF) {
    case 1: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case 3: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    case 4: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
  }
  switch (box.exec()) {
    case QMessageBox::Cancel: return 2;
    case QMessageBox::Yes: return 6;
    case QMessageBox::No: return 7;
    default: return 1;
  }
}
