#pragma once
// The program's button on the desktop's task bar: an overlay badge, a
// progress bar, a thumbnail clip and thumbnail tool buttons, as the program
// drives them. Linux desktops share no such service, so the one list here
// is a stand-in that keeps what it was told and says it is not available;
// the code above is built and tested against it.
//
// Windows and icons are the GDI layer's handles, only passed along.

#include <cstdint>
#include <string>
#include <vector>

namespace platform::gdi {
struct Window;
struct Icon;
}  // namespace platform::gdi

namespace platform {

enum class TaskbarProgress { kNone, kIndeterminate, kNormal, kError, kPaused };

struct TaskbarRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct TaskbarThumbButton {
  int id = 0;
  platform::gdi::Icon* icon = nullptr;  // null: a button without icon
};

class TaskbarList {
 public:
  virtual ~TaskbarList() = default;
  // False where the desktop has no task-bar service; `why` says so.
  virtual bool Available(std::string& why) const = 0;
  // A null icon removes the overlay. The icon stays the caller's.
  virtual void SetOverlayIcon(platform::gdi::Window* window, platform::gdi::Icon* icon,
                              const char16_t* description) = 0;
  virtual void SetProgressValue(platform::gdi::Window* window, uint64_t done, uint64_t total) = 0;
  virtual void SetProgressState(platform::gdi::Window* window, TaskbarProgress state) = 0;
  // Null: the whole window again.
  virtual void SetThumbnailClip(platform::gdi::Window* window, const TaskbarRect* clip) = 0;
  virtual void ThumbBarAddButtons(platform::gdi::Window* window, const TaskbarThumbButton* buttons, int count) = 0;
};

// The stand-in: every call is kept as the latest state, plus a count of the
// overlay calls, so a test can see what the program asked for.
class TaskbarRecorder : public TaskbarList {
 public:
  bool Available(std::string& why) const override;
  void SetOverlayIcon(platform::gdi::Window* window, platform::gdi::Icon* icon,
                      const char16_t* description) override;
  void SetProgressValue(platform::gdi::Window* window, uint64_t done, uint64_t total) override;
  void SetProgressState(platform::gdi::Window* window, TaskbarProgress state) override;
  void SetThumbnailClip(platform::gdi::Window* window, const TaskbarRect* clip) override;
  void ThumbBarAddButtons(platform::gdi::Window* window, const TaskbarThumbButton* buttons, int count) override;

  platform::gdi::Window* window = nullptr;  // of the latest call
  int overlayCalls = 0;
  platform::gdi::Icon* overlay = nullptr;
  std::u16string overlayDescription;
  uint64_t progressDone = 0, progressTotal = 0;
  TaskbarProgress progressState = TaskbarProgress::kNone;
  bool clipped = false;
  TaskbarRect clip;
  std::vector<TaskbarThumbButton> buttons;
};

// The process's task-bar list: the stand-in unless a test installed its
// own (null puts the stand-in back). Not owned; main thread only.
TaskbarList& Taskbar();
void SetTaskbar(TaskbarList* list);

}  // namespace platform
