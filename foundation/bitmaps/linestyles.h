#pragma once
// Line-style patterns and the names of pen and brush styles.
//
// A pattern is an alpha mask as high as the line is wide; its columns repeat
// along the line. Custom styles are registered by id (the symbol cache loads
// them once at start), each in heights 1, 2, 4, 8, 16 and 32; afterwards the
// painting threads only read the table.

#include <atomic>
#include <mutex>

#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"

class TDibIG;

class TStandardIDCStyles {
 public:
  // The patterns of one style id.
  class TLineTyleSlot {
   public:
    // [1..6]: heights 1, 2, 4, 8, 16, 32, owned copies or null. [0]: the one
    // present entry when there is exactly one (not a further copy), else null.
    TDibIG* dibs[7] = {};

    TLineTyleSlot() = default;
    TLineTyleSlot(const TLineTyleSlot&) = delete;
    TLineTyleSlot& operator=(const TLineTyleSlot&) = delete;
    ~TLineTyleSlot();

    // Keeps a copy under the pattern's height; other heights than powers of
    // two up to 32 are ignored.
    void Anyade(const TDibIG& pattern);
    // The largest k with 2^k <= h; -1 below 1, and with exact when h is not
    // a power of two.
    static int HeighToIndex(int h, bool exact);
    // The pattern for a line h wide: the nearest height at or below h, else
    // the nearest above; null for an empty slot.
    TDibIG* GetBitmap(int h) const;
    int GetMinHeight() const;
    // The style's name (the pattern's file name), or null.
    const char* GetName() const;
  };

  // Style ids of the generated profiles.
  static constexpr int kPerfilTubo = 1240, kPerfilTuboMedio = 1241, kPerfilTuboClaro = 1242;
  // Standard pen styles named by PenName (12 and 13 have no name).
  static constexpr int kNumEstandar = 14;

  TStandardIDCStyles();
  TStandardIDCStyles(const TStandardIDCStyles&) = delete;
  TStandardIDCStyles& operator=(const TStandardIDCStyles&) = delete;
  ~TStandardIDCStyles();

  // Ids below 1 are ignored.
  void SetStandardPenStyle(int id, const TDibIG& pattern);
  // The pattern for style id at that line width, or null.
  TDibIG* GetDibLineStyleId(int id, int height);
  // The narrowest a pen of this style is drawn.
  int GetMinSize(int id) const;
  int PenCount() const;
  // Null below 0, for 12 and 13, and for ids above 13 without a style.
  const char* PenName(int i) const;
  // Frees profiles and slots.
  void Deletea();

 private:
  TDibIG* Perfil(int k);

  std::mutex perfiles_lock_;  // first making of a profile only
  std::atomic<TDibIG*> perfiles_[3] = {};
  VectorP<TLineTyleSlot> slots_;  // style id n at index n - 1
};

// The table, made empty on the first call (safe from any thread).
TStandardIDCStyles* GetStandardIDCStyles();
// Deletes the table at the drawing context's clean-up; a later
// GetStandardIDCStyles makes a new one.
void DeleteStandardIDCStyles();

// The brush-style names, position = brush style: "bsSolid" .. "bsDiagCross".
void RetornaStringTexturas(VectorS<DString>& out);
