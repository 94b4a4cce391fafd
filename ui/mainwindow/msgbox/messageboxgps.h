#pragma once
// The one message box that the program's logic asks for: the document's
// callback and the slow-process runner reach it through the main form. It
// blocks in the modal loop until answered. Main thread only.
//
// A text never acts by itself: the DWG reader's missing-plug-in text and
// the map-import request ("map=") are shown as plain messages; fetching a
// plug-in or importing a map is asked for by the code that needs it.

#include <functional>

// Style bits of the program's own, beside the system's box type.
namespace messageboxgps {
constexpr int kInvertedCheck = 0x20000;  // check box meaning "show again"
constexpr int kLargeCheck = 0x40000;     // the large check-box window
constexpr int kAnswerUnticked = 0x2000;  // inverted box left unticked
constexpr int kAnswerTicked = 0x10000;   // ordinary box ticked
}  // namespace messageboxgps

// The two boxes it shows; tests replace them to answer without a screen.
struct TMessageBoxGPSBoxes {
  std::function<int(const char* text, const char* caption, int style)> plain;
  std::function<int(const char* text, const char* caption, int style, bool& ticked, bool large, const char* key,
                    bool inverted)>
      check;
};
// Empty members restore the program's own boxes.
void Set_MessageBoxGPS_Boxes(TMessageBoxGPSBoxes boxes);

// caption null: the program's default caption. check above 0, a key or the
// inverted-check bit show the check-box window; key is where it remembers
// the choice. Answers the button code plus the check-box answer bits.
int MessageBoxGGPS(const char* text, const char* caption, int style, int check, const char* key);
// The same with the document callback's signature (the context is unused).
int MessageBoxGGPS_Callback(void* ctx, const char* text, const char* caption, int style, int check, const char* key);
