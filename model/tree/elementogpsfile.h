#pragma once
// TElementoGPSfile: an element that is a file of its own; `nom` is its full
// path. It keeps the file's time as last read or saved, to notice a change
// made by another program, and the file's cloud-sync state, which the data
// tree shows as an overlay on the icon.
//
// Subclasses write their files with the stream's safe save (FQ_SAFE_SAVE: a
// temporary in the same folder, flushed, synced and renamed over the
// target), so a failed save leaves the file as it was.
//
// Main thread only.

#include <cstdint>

#include "foundation/runtime/temps.h"
#include "model/tree/elementogps.h"

class TNuvolFileData;

class TElementoGPSfile : public TElementoGPS {
 public:
  // Overlay of a modified file on the icon.
  static constexpr int kOverlayModificado = 74;

  TElementoGPSfile(TTipoObjetoGPS kind, TElementoGPS* parent);
  ~TElementoGPSfile() override;

  int GetOverlayIconIndex() override;
  bool GetIconEx(TParamsGetIcon& p) override;
  // Also: the cloud state brought up to date, the file time made now.
  void TeGuarde() override;
  // Also: the file time made the file's modification time, 0 when unknown.
  void TeLei() override;
  // Whether the file lies in a synchronised folder (the state recomputed).
  bool isInORU() const override;
  bool GetNuvol(TNuvolFileData& out, bool force) override;
  // A path under prefix (case-sensitive) with the extension "FIT".
  bool ShouldBeLocalCopiedToOpen(const char* prefix, const TStringNomFitx& path) const override;
  /* 177 */ virtual bool isInDataFolder() const;

  // The file changed more than 10 s after the time last read or saved;
  // false when it cannot be dated.
  bool Check_ModifExterior() const;
  // Recomputes the cloud state when the sync database changed since the
  // last computation, or when forced.
  void RevisaUpdateNuvolData(bool force) const;
  // Outside the data folder: marks the element to be saved under a new
  // name, and modified up the chain.
  void ActivaFlagsSaveAsTemp();
  // -1 no mark, 0 in a synchronised folder but not synchronised, 1
  // synchronised: the first child that is not synchronised answers.
  int GetFolderOverlayIndex();

  const TTemps64_UTC& GetFileTime() const { return fileTime; }

 protected:
  // Recomputed from const queries; the state is a cache of the sync service.
  mutable TNuvolFileData* nuvol = nullptr;  // owned; null outside synchronised folders
  mutable int32_t nuvolRev = 0;
  TTemps64_UTC fileTime;
};
