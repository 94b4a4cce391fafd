#include "foundation/bitmaps/videorecorder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/files/console_process.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/files/iterador_fitx.h"
#include "foundation/runtime/logfile.h"
#include "foundation/text/stringerr.h"
#include "foundation/text/vectors.h"
#include "platform/process.h"
#include "platform/video/capturavideo.h"

namespace {

const int kSizes[5][2] = {{640, 360}, {854, 480}, {1280, 720}, {1920, 1080}, {4096, 2306}};

// The encoder beside the program, else the first one on the search path.
std::string FindEncoder() {
  TStringNomFitx beside("ffmpeg");
  if (beside.Set_Path_Exe() && platform::IsExecutableFile(beside.c_str())) return beside.c_str();
  return platform::FindProgramOnPath("ffmpeg");
}

}  // namespace

void GetImageTempName(TStringNomFitx& name, int number) {
  if (number >= 0) {
    DString s;
    s.Dsprintf("img%03d.bmp", number);
    name = s;
  } else {
    name = "img%03d.bmp";
  }
  name.Set_Path_Temp();
  name.cd("video", true);
}

bool TGrabadorAVI::Init(void*, const TStringNomFitx& destination, int width, int height, int rate, TStringErr& err) {
  if (started_) {
    err = "Error, init, already done!";
    return false;
  }
  destination_ = destination;
  started_ = false;
  recording_to_frames_ = true;
  frame_count_ = 0;
  width_ = width;
  height_ = height;
  rate_ = rate;
  // Checked with the extension the video will have, so that an existing
  // "name.mp4" is refused now and not after encoding.
  destination_.Anyade_Ext_sinohay("mp4");
  if (TFitxUtils::Verifica_Existencia_Archivo(destination_)) {
    err = (DString("Error: file already exists: ") << destination_.c_str()).c_str();
    return false;
  }
  TStringNomFitx probe;
  GetImageTempName(probe, 33333);
  TStringNomFitx folder(probe.npath());
  if (TFitxUtils::Verifica_Existencia_Carpeta(folder, false) &&
      !TIteradorFitx::Borra_Carpeta(folder, err, nullptr, true))
    return false;
  started_ = TFitxUtils::Crea_Carpeta(folder, false, &err);
  return started_;
}

bool TGrabadorAVI::Nueva_Imagen(TDibIG& frame, TStringErr& err) {
  const int rows = height_ < 0 ? -height_ : height_;
  if (frame.Width() != width_ || frame.AHeight() != rows) {
    if (!frame.Resize(width_, height_, err, true, true)) return false;
  }
  frame.ConvertDIB_Bits(24, -1);
  frame.SetNative();
  if (!started_) return false;
  TStringNomFitx name;
  GetImageTempName(name, frame_count_);
  ++frame_count_;
  return frame.SaveFile_BMP(name, nullptr);
}

bool TGrabadorAVI::Cierra(TStringErr& err, bool, TMonitorProc* monitor) {
  bool ok = true;
  if (started_ && recording_to_frames_) {
    TStringNomFitx pattern, output;
    GetImageTempName(pattern, -1);
    output = pattern;
    output.Set_nom_fitx_ext("output.mp4");
    const std::string encoder = FindEncoder();
    if (encoder.empty()) {
      // Without the program, the same GStreamer encoding the camera
      // recorder uses.
      int count = 0;
      for (TStringNomFitx frame;; count++) {
        GetImageTempName(frame, count);
        if (!TFitxUtils::Verifica_Existencia_Archivo(frame)) break;
      }
      TFitxUtils::Delete_File(output, nullptr);
      std::string why;
      ok = platform::CodificaImagenesVideo(pattern.c_str(), count, rate_, output.c_str(), why);
      if (!ok) err = why.c_str();
      if (ok && TFitxUtils::FileSize(output) == 0) {
        ok = false;
        err = "output mp4 file creation error";
      }
    } else {
      TFitxUtils::Delete_File(output, nullptr);
      DString rate;
      rate.Dsprintf("%d", rate_);
      // An argument vector: no path or name can be read as a command.
      const std::vector<std::string> argv = {encoder,        "-framerate", rate.c_str(), "-i", pattern.c_str(),
                                             "-pix_fmt",     "yuv420p",    output.c_str()};
      DString out;
      int exitCode = 0;
      ok = ShellExecuteOutputV(argv, out, err, monitor, nullptr, &exitCode);
      LogC((DString("ffmpeg output: ") << out.c_str()).c_str());
      if (ok && exitCode != 0) {
        ok = false;
        DString e;
        e.Dsprintf("ffmpeg failed, exit code %d", exitCode);
        err = e;
      }
      if (ok && TFitxUtils::FileSize(output) == 0) {
        ok = false;
        err = "output mp4 file creation error";
      }
      if (!ok) {
        const char* at = strstr(out.c_str(), "Error");
        if (at) err = at;
      }
    }
    if (ok && !TFitxUtils::Verifica_Existencia_Archivo(output)) {
      ok = false;
      err = "output.mp4 not created";
    }
    if (ok) ok = TFitxUtils::Move_File(output, destination_, &err, false);
    if (ok) ok = TIteradorFitx::Borra_Carpeta(TStringNomFitx(pattern.npath()), err, nullptr, true);
  }
  recording_to_frames_ = false;
  started_ = false;
  return ok;
}

void TGrabadorAVI::GetListaTamanyos(VectorS<DString>& list) {
  for (const auto& s : kSizes) {
    DString t;
    t << s[0] << "  X  " << s[1];
    list.Anyade(t, -1);
  }
}

bool TGrabadorAVI::GetStandardSize(int position, int& width, int& height) {
  if (position < 0 || position >= 5) return false;
  width = kSizes[position][0];
  height = -kSizes[position][1];
  return true;
}
