#pragma once
// TNuvolFileData: the cloud-sync state of one file, as far as the element
// tree shows it. The sync service lives far above the tree: it installs its
// three queries at start; without them no file is synchronised.

#include <cstdint>

#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/temps.h"

class TNuvolFileData {
 public:
  // 1 synchronised; 2 and 4 modified or in conflict; 16 another state.
  int32_t status = 0;
  int32_t revision = 0;     // of the sync database it was computed for
  bool avisoCambio = false; // a change warning is due on a synchronised file
  TTemps64_UTC tiempoLocal;
  TTemps64_UTC tiempoNube;

  // The overlay icon of the state: 72 synchronised (92 with a change
  // warning), 73 modified or in conflict, 95 for status 16, else -1.
  int GetIconIndexOverlay() const;

  // What the sync service answers.
  struct TServicio {
    bool (*calcNuvolFile)(const TStringNomFitx& path, TNuvolFileData& out) = nullptr;
    int32_t (*globalRev)() = nullptr;
    bool (*insideTrackedFolder)(const TStringNomFitx& path) = nullptr;
  };
  // The caller keeps s alive; null uninstalls.
  static void SetServicio(const TServicio* s);

  // False when path is in no synchronised folder or the service is not
  // running.
  static bool CalcNuvolFile(const TStringNomFitx& path, TNuvolFileData& out);
  // Changes whenever the sync database changes; 0 without the service.
  static int32_t Get_Global_dBaseRev();
  static bool IsInsideTrackedFolder(const TStringNomFitx& path);
};
