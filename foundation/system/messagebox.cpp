#include "foundation/system/messagebox.h"

namespace {
TApplicationMessageBoxFn g_application_messagebox = nullptr;
}

void Set_Application_MessageBox(TApplicationMessageBoxFn fn) { g_application_messagebox = fn; }

TApplicationMessageBoxFn Get_Application_MessageBox() { return g_application_messagebox; }

int Application_MessageBox(const char* text, const char* caption, int type) {
  return g_application_messagebox ? g_application_messagebox(text, caption, type) : 0;
}
