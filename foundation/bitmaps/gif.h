#pragma once
// GIF files (GIF87a and GIF89a) read into palette bitmaps and written from
// them. An animation is read as a chain of frames linked through
// TDibIG::next_frame; the first bitmap owns the chain and holds the frame
// time. All reader and writer state belongs to one TGIFFormat2, made per
// call, so several files may be read or written at once.

#include <cstdint>

class TDibIG;
class TFicheroQOR;
class TStringErr;
class TStringNomFitx;

class TGIFFormat2 {
 public:
  // Largest image side accepted; larger sides are refused, not clipped.
  static constexpr int kMaxSide = 10000;
  // Most frames of one animation.
  static constexpr int kMaxFrames = 1000;
  // Most pixel bytes of all frames of one file together.
  static constexpr int64_t kMaxChainBytes = int64_t(1) << 30;

  // Opens name and reads it. False with "Error opening gif:" + name when the
  // file cannot be opened, else as the stream form below with " " + name
  // appended ("Error 2 opening gif" when the reader gave no text).
  bool Lee_DIB(const TStringNomFitx& name, TDibIG& dib, TStringErr& err);
  // Reads from the stream's position. The bitmap is emptied first and gets
  // top-down frames of 1, 4 or 8 bits; a short colour table is padded to the
  // depth's full palette. Damaged image data keeps the rows decoded so far.
  // False with a text for a bad signature, a bad image size, stray bytes, too
  // many frames or a file without any image; frames read before the failure
  // stay in the chain.
  bool Lee_DIB(TFicheroQOR& file, TDibIG& dib, TStringErr& err);

  // Writes the bitmap (and the frames chained to it) to an open stream.
  // False, writing nothing, for a frame of more than 8 bits per pixel or
  // without pixels; false when a write fails.
  bool Guarda_DIB(TFicheroQOR& file, const TDibIG& dib);
  // Saves through a temporary file; the target is replaced only when the
  // whole file was written. False when it cannot be written.
  bool Guarda_DIB(const TStringNomFitx& name, const TDibIG& dib);

  // Codes beyond the next free slot met by the last image decoded.
  int BadCodes() const { return bad_codes_; }

 private:
  int bad_codes_ = 0;
};

bool Lee_GIF2(const TStringNomFitx& name, TDibIG& dib, TStringErr& err);
bool Guarda_GIF2(const TStringNomFitx& name, const TDibIG& dib);
