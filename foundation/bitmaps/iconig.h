#pragma once
// TIconIG: an icon handle of the GDI layer with the colour and mask bitmaps
// made from it. Icons come from the program's resources (shared, never
// destroyed), from icon files, or from a file type's desktop icon.

#include "foundation/files/nom_fitx.h"
#include "platform/gdi/icon.h"

class TDibIG;
class TStringErr;

class TIconIG {
 public:
  TIconIG() = default;
  // Keeps the handle without owning it.
  explicit TIconIG(HICON icon) : handle(icon) {}
  // A resource of the program by name, or by number (its low 16 bits).
  explicit TIconIG(const char* resource);
  explicit TIconIG(int resource);
  // Carga, its error left unreported.
  TIconIG(const TStringNomFitx& file, int index);
  TIconIG(const TIconIG&) = delete;
  TIconIG& operator=(const TIconIG&) = delete;
  virtual ~TIconIG();
  virtual HICON GetHandle() const { return handle; }

  // The icon of the given index in an icon file (an icon file holds one,
  // index 0), else the desktop's icon of the file's type. False, with
  // "Error: %s File not found" or "Fails ExtractIconW,
  // ExtractAssociatedIconW" in err, leaving the icon empty.
  bool Carga(const TStringNomFitx& file, int index, TStringErr& err);
  // The icon bitmap and mask from the handle; false (and none) when the
  // handle gives no pair of bitmaps.
  bool CargaDibs();
  // Copies of the turned pair when there is one, else of the icon pair;
  // false when there is neither or a copy fails.
  bool Get_Dibs(TDibIG& bitmap, TDibIG& mask) const;
  // The pair for the icon's present turn; nothing fills it yet, so painters
  // draw through the handle.
  TDibIG* Get_Dib_Dib() const { return turned_bitmap; }
  TDibIG* Get_Dib_Mask() const { return turned_mask; }
  static platform::gdi::HMODULE ObtenInstance() { return platform::gdi::GetModuleHandle(); }
  // Deletes the bitmaps and releases an owned handle (a shared resource
  // icon stays with the layer); the handle becomes null.
  void Deletea();
  // Forgets the four bitmaps without deleting them.
  void Init_Giros();

  bool owns_handle = false;
  HICON handle = nullptr;
  TDibIG* icon_bitmap = nullptr;  // owned, as the rest
  TDibIG* icon_mask = nullptr;
  TDibIG* turned_bitmap = nullptr;
  TDibIG* turned_mask = nullptr;
};
