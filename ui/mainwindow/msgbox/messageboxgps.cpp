#include "ui/mainwindow/msgbox/messageboxgps.h"

#include <string>
#include <utility>

#include "foundation/coords/configcoords.h"
#include "foundation/runtime/logfile.h"
#include "foundation/system/messagebox.h"
#include "ui/dialogs/msgboxes.h"

namespace {

TMessageBoxGPSBoxes& Boxes() {
  static TMessageBoxGPSBoxes boxes;
  return boxes;
}

int ShowPlain(const char* text, const char* caption, int style) {
  if (Boxes().plain) return Boxes().plain(text, caption, style);
  return Application_MessageBox(text, caption, style);
}

int ShowCheck(const char* text, const char* caption, int style, bool& ticked, bool large, const char* key,
              bool inverted) {
  if (Boxes().check) return Boxes().check(text, caption, style, ticked, large, key, inverted);
  TForm_MessageBox_Check box(nullptr);
  return box.Ejecuta(text, caption, style, ticked, large, nullptr, true);
}

}  // namespace

void Set_MessageBoxGPS_Boxes(TMessageBoxGPSBoxes boxes) { Boxes() = std::move(boxes); }

int MessageBoxGGPS(const char* text, const char* caption, int style, int check, const char* key) {
  if (!text) text = "";
  if (!caption) caption = Texto_Idioma("VeduzIZU", 1);
  LogC((std::string("MessageBoxGGPS ") + text + "\n").c_str(), eLogBoth);
  const bool inverted = (style & messageboxgps::kInvertedCheck) != 0;
  if (check > 0 || key || inverted) {
    bool ticked = false;
    const bool large = (style & messageboxgps::kLargeCheck) != 0;
    int answer = ShowCheck(text, caption, style, ticked, large, key, inverted);
    if (inverted) {
      if (!ticked) answer += messageboxgps::kAnswerUnticked;
    } else if (ticked) {
      answer += messageboxgps::kAnswerTicked;
    }
    return answer;
  }
  return ShowPlain(text, caption, style);
}

int MessageBoxGGPS_Callback(void* ctx, const char* text, const char* caption, int style, int check, const char* key) {
  (void)ctx;
  return MessageBoxGGPS(text, caption, style, check, key);
}
