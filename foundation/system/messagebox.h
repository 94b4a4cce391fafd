#pragma once
// The application's modal message box. The custom controls show it and
// install their function at start (Set_Application_MessageBox); code below
// them asks through here. Main thread.

// Windows message-box types and answers, as the callers pass and read them.
namespace messagebox {
constexpr int kYesNo = 4;
constexpr int kIconInformation = 64;
constexpr int kYes = 6;
constexpr int kNo = 7;
}  // namespace messagebox

using TApplicationMessageBoxFn = int (*)(const char* text, const char* caption, int type);
void Set_Application_MessageBox(TApplicationMessageBoxFn fn);
// The installed function; null when none is.
TApplicationMessageBoxFn Get_Application_MessageBox();

// The button pressed; 0, which is no button, when no box could be shown
// (nothing installed), so a caller never reads a refusal as consent.
int Application_MessageBox(const char* text, const char* caption, int type);
