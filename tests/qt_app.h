#pragma once
// The one Qt application of a test program, made on first need: fonts,
// screens and widgets need one. A program linked with Qt Widgets always
// makes the widget kind, so that its tests may ask for either in any order.

#include <QGuiApplication>

#ifdef QT_WIDGETS_LIB
#include <QApplication>
#endif

namespace vornalis_test {

inline char** QtArgv() {
  static char name[] = "vornalis-test";
  static char* argv[] = {name, nullptr};
  return argv;
}

inline QGuiApplication& GuiApp() {
  static int argc = 1;
#ifdef QT_WIDGETS_LIB
  if (!QCoreApplication::instance()) new QApplication(argc, QtArgv());
#else
  if (!QCoreApplication::instance()) new QGuiApplication(argc, QtArgv());
#endif
  return *static_cast<QGuiApplication*>(QCoreApplication::instance());
}

#ifdef QT_WIDGETS_LIB
inline QApplication& WidgetApp() {
  static int argc = 1;
  if (!QCoreApplication::instance()) new QApplication(argc, QtArgv());
  return *static_cast<QApplication*>(QCoreApplication::instance());
}
#endif

}  // namespace vornalis_test
