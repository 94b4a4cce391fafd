#include "platform/taskbar.h"

namespace platform {

bool TaskbarRecorder::Available(std::string& why) const {
  why = "The task-bar button is not available on this system";
  return false;
}

void TaskbarRecorder::SetOverlayIcon(gdi::Window* w, gdi::Icon* icon, const char16_t* description) {
  window = w;
  ++overlayCalls;
  overlay = icon;
  overlayDescription = description ? description : u"";
}

void TaskbarRecorder::SetProgressValue(gdi::Window* w, uint64_t done, uint64_t total) {
  window = w;
  progressDone = done;
  progressTotal = total;
}

void TaskbarRecorder::SetProgressState(gdi::Window* w, TaskbarProgress state) {
  window = w;
  progressState = state;
}

void TaskbarRecorder::SetThumbnailClip(gdi::Window* w, const TaskbarRect* r) {
  window = w;
  clipped = r != nullptr;
  clip = r ? *r : TaskbarRect{};
}

void TaskbarRecorder::ThumbBarAddButtons(gdi::Window* w, const TaskbarThumbButton* list, int count) {
  window = w;
  for (int i = 0; list && i < count; ++i) buttons.push_back(list[i]);
}

namespace {
TaskbarRecorder g_standIn;
TaskbarList* g_installed = nullptr;
}  // namespace

TaskbarList& Taskbar() { return g_installed ? *g_installed : g_standIn; }
void SetTaskbar(TaskbarList* list) { g_installed = list; }

}  // namespace platform
