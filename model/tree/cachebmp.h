#pragma once
// TCacheBMP: the bitmap cache of the symbols, which lives above the element
// tree. The symbols subsystem implements it and installs it at start
// (Set_CacheBMP); until then there is no cache, and every image the element
// tree would take from it is missing. The cache owns every image it
// returns. Main thread only.

#include "foundation/text/vectors.h"

class TDibIG;
class TStringNomFitx;
class TValCampo;

class TCacheBMP {
 public:
  virtual ~TCacheBMP() = default;

  // The strip of field icons "buttonsCampos16" of the skin symbols, as an
  // alpha mask, loaded once; null when missing.
  virtual TDibIG* Carga_buttonsCampos16() = 0;
  // The image `name` of the folder "symbols/internal" of the program
  // folder; null when missing.
  virtual TDibIG* Carga_DIB_symbols_internal(const char* name) = 0;
  // The image `name` of the current skin's symbols, loaded once and kept;
  // null when it cannot be loaded.
  virtual TDibIG* Carga_DIB_symbols_skins(const char* name) = 0;
  // Whether the cache holds an image under key.
  virtual bool EstaCacheada(const TStringNomFitx& key) = 0;
  // Keeps a copy of image under key.
  virtual void SetDIB(const char* key, const TDibIG& image) = 0;
  // The image of a key or of a file path, loaded on first use; null when
  // missing.
  virtual TDibIG* Carga_DIB_nomfitx(const TStringNomFitx& key) = 0;
  // Appends the choices of track-point icons (number, label, image) to
  // list; labels are full paths when full. The number of icons of the
  // library; a cache without the track-point library offers none.
  virtual int Get_Lista_Iconos_PuntTracks(VectorP<TValCampo>& list, bool full) {
    (void)list;
    (void)full;
    return 0;
  }
};

// The installed cache; null when none is.
TCacheBMP* CacheBMP();
// Installs c (null: none). The caller keeps c alive while it is installed.
void Set_CacheBMP(TCacheBMP* c);
