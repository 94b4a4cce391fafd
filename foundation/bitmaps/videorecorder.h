#pragma once
// TGrabadorAVI: records equally sized bitmaps as an MP4 video. Each frame
// is written as a numbered BMP file into the "video" folder of the temporary
// folder; closing runs the ffmpeg encoder over them and moves its output to
// the destination. Without an ffmpeg executable the frames are encoded by
// GStreamer, as the camera recorder records; only when neither can encode
// does closing report that video recording is not available. Frames stay
// where they are whenever encoding fails.

#include "foundation/files/nom_fitx.h"

class TDibIG;
class TMonitorProc;
class TStringErr;
template <class T>
class VectorS;

class TGrabadorAVI {
 public:
  TGrabadorAVI() = default;
  // Neither encodes nor deletes frame files.
  ~TGrabadorAVI() = default;
  TGrabadorAVI(const TGrabadorAVI&) = delete;
  TGrabadorAVI& operator=(const TGrabadorAVI&) = delete;

  // Starts a recording of frames of width × height (a negative height for
  // top-down frames) at rate frames a second. The destination gets the
  // extension "mp4" when it has none; an existing file of that name is
  // never overwritten ("Error: file already exists: "). Empties the frame
  // folder. False with the reason in err.
  bool Init(void* window, const TStringNomFitx& destination, int width, int height, int rate, TStringErr& err);
  // Resizes the frame in place to the recording's size when it differs,
  // makes it 24-bit and native, and writes it as the next frame file. The
  // frame counts even when its file could not be written.
  bool Nueva_Imagen(TDibIG& frame, TStringErr& err);
  // Encodes the frame files into the destination and deletes them. The
  // recording stops whatever the result; on failure the frames stay for the
  // next Init to delete.
  bool Cierra(TStringErr& err, bool unused, TMonitorProc* monitor);

  // "640  X  360" and the other standard sizes, appended in order.
  static void GetListaTamanyos(VectorS<DString>& list);
  // Standard size 0 to 4: its width and its height negated (frames are
  // top-down); false for any other position.
  static bool GetStandardSize(int position, int& width, int& height);

  const TStringNomFitx& Destination() const { return destination_; }
  int FrameCount() const { return frame_count_; }

 private:
  TStringNomFitx destination_;
  int32_t rate_ = 20;
  bool recording_to_frames_ = false;
  bool started_ = false;
  int32_t frame_count_ = 0;
  int32_t width_ = 0, height_ = 0;
};

// The frame file "img%03d.bmp" of number (the pattern itself for a negative
// number) in the "video" folder of the temporary folder.
void GetImageTempName(TStringNomFitx& name, int number);
