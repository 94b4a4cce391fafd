#pragma once
// Asking the user for a folder, and cleaning up empty folders left behind
// by the browser's "new folder" button.

#include "foundation/text/dstring.h"

class QFileDialog;
class QWidget;
class TStringErr;

// What one browse asks for. Paths are UTF-8.
struct TSelectDirectoryRequest {
  QWidget* owner = nullptr;  // the application's active window when none given
  DString title;
  DString start;             // shown first
  DString root;              // empty: the whole file system
  bool newFolderButton = false;
  void (*onChange)(int value, const char* path) = nullptr;  // every selection change
  int value = 0;
};

// Runs the browser; true with chosen set when the user picked a folder.
using TSelectDirectoryRunner = bool (*)(const TSelectDirectoryRequest& request, DString& chosen);
// Tests install their own; null returns to the platform's directory dialog.
void SetSelectDirectoryRunner(TSelectDirectoryRunner runner);

// The platform's dialog set up for a request: folders only, at the start
// folder, or at the root when the start lies outside it (a root that is no
// folder is ignored); without the new-folder button it cannot create
// folders. The caller owns it.
QFileDialog* CreaDialogoCarpeta(const TSelectDirectoryRequest& request);

// Asks for a folder, starting at `folder`. True when one was chosen; folder
// then holds its path. Cancel returns false and leaves folder alone. One
// browser at a time (main thread).
bool SelectDirectory(void* owner, const char* title, DString& folder, const char* root,
                     void (*onChange)(int, const char*), int value, bool newFolderButton);

// Removes, below folder and folder itself, every folder named as a new
// folder that holds nothing at all; a folder holding only such an empty
// folder loses it but stays. False when a removal failed (err says why).
bool Borra_Nueva_Carpeta(const DString& folder, TStringErr& err);
