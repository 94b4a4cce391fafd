#pragma once
// Picture files read and written by extension.

class TStringNomFitx;

class TDibIGformat {
 public:
  // Width, stored height (negative for a top-down picture) and bits per
  // pixel from the header of a picture file, without loading the picture.
  // Reads Windows bitmaps ("bmp") and the program's own bitmaps ("vbmp");
  // false for any other file or when the header cannot be read. options is
  // for the raster plug-ins, which are not available here.
  static bool Lee_Cabecera_File(const TStringNomFitx& file, int& width, int& height, int& bitsPerPixel,
                                const char* options);
};
