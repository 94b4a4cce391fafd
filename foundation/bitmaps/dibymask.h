#pragma once
// TDibIGyMask: a small image with transparency (symbols, waypoint icons,
// compass roses). Whatever it is read from, it ends up with alpha: from the
// picture's own, from an icon's mask, or with the colour of its last stored
// pixel taken as transparent. A side file named like the picture with
// ".ini" appended may say whether it can be turned ("turnable=0").

#include "foundation/bitmaps/colour.h"
#include "foundation/bitmaps/dibformat.h"
#include "platform/gdi/icon.h"

class TFicheroQOR;
class TStringErr;
class TStringNomFitx;

class TDibIGyMask : public TDibIGformat {
 public:
  bool turnable = true;  // may be turned (rotated) when painted

  TDibIGyMask() = default;
  explicit TDibIGyMask(const TDibIG& source) { Asigna(source, false); }
  TDibIGyMask(const TDibIGyMask& other) : TDibIGformat(), turnable(other.turnable) { Asigna(other, false); }
  TDibIGyMask& operator=(const TDibIG& source) {
    Asigna(source, false);
    return *this;
  }
  TDibIGyMask& operator=(const TDibIGyMask& other) {
    Asigna(other, false);
    turnable = other.turnable;
    return *this;
  }
  ~TDibIGyMask() override { Deletea(); }

  using TDibIG::Crea;
  // The pixels, with a fresh alpha plane when withAlphaPlane.
  bool Crea(int width, int height, int bitsPerPixel, bool withAlphaPlane);

  // Reads any picture the image files know (a member of a binary track
  // container, or an "http://" address, need not exist as a file), gives it
  // alpha when it has none and reads the side file. False, with the reason
  // in err ("Error: %s File not found" for a missing file).
  bool Lee(const TStringNomFitx& name, TStringErr& err);
  // The first icon of an icon file, its mask made the alpha.
  bool LeeICO(const TStringNomFitx& name, TStringErr& err);
  bool LeeHICON(HICON icon);
  // A BMP with its file header, from the stream's position.
  bool LeeBMP_Fqor(TFicheroQOR& file);
  // A colour bitmap and a mask (white: transparent). A 32-bit colour bitmap
  // keeps its own alpha and the mask is not used.
  bool CreaHBitmaps(HBITMAP colour, HBITMAP mask);
  // 32 bits, alpha 0 where the mask's pixel is not black and 255 where it
  // is; then top-down. A mask of width 0 changes nothing. The mask is
  // matched row for row with the picture, whichever way each is stored.
  bool Crea_Alphas_desde_Mask(const TDibIG& mask);
  // "turnable" from the side file, when it has a value.
  void LeeExtraData();
  // Writes the picture by the name's extension, transparent pixels laid
  // over the background colour.
  bool Save_BMP(const TStringNomFitx& name, TColorIG background, TStringErr& err) const;
  // Lays `over`, of the same size, on this picture by its alpha; both become
  // 32-bit. Pictures of other sizes leave this one as it is.
  void BitBltAlpha(TDibIG& over);

  TDibIG& Dib() { return *this; }
  const TDibIG& Dib() const { return *this; }
  TDibIG& Dib_Original_() { return *this; }
};
