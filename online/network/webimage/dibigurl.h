#pragma once
// TDibIGurl: a picture from an "http://" or "https://" address. StartLoad
// downloads it on a thread of its own while the image keeps showing its
// placeholder; the downloaded picture is read on that thread and swapped in
// by the next paint (PrepareToPaint), on the painting thread.
//
// Hand-over without a lock: the download thread writes the pending image,
// then publishes state 5; the painting thread takes the pending image only
// after it has seen 5. The downloader is stopped and waited for before the
// image dies or a new download starts, so its completion never reaches a
// dead image or races a newer one.

#include <atomic>

#include "foundation/bitmaps/dibformat.h"
#include "foundation/runtime/funcevent.h"
#include "foundation/text/stringerr.h"

struct TDownloadData;
class TFileDownloaderThreaded;

class TDibIGurl : public TDibIGformat {
 public:
  enum {
    eNotSet = 0,
    eLoading = 1,
    eLoaded = 3,
    eDownloaded = 5,  // waiting for the next paint
    eReloading = 6,   // a picture from the alternative address shows meanwhile
  };
  // StartLoad flags.
  enum { eCacheByAddress = 1, eNoDownload = 2 };

  // Run when a download has been read, on the download thread (an event set
  // to run in the main thread is handed there), with a new, empty carrier.
  TFuncEvent onLoaded;
  // Above 0: downloaded pictures are shrunk so that no side is larger.
  int maximumSize = -1;
  // Set by the owner after StartLoad when it used its second address.
  bool fromAlternativeAddress = false;

  TDibIGurl() = default;
  // Stops and waits for a running download first.
  ~TDibIGurl() override;
  TDibIGurl(const TDibIGurl&) = delete;
  TDibIGurl& operator=(const TDibIGurl&) = delete;

  // Starts loading url into fileName (placed in the temporary folder), or,
  // without one, into a numbered file or, with eCacheByAddress, a file
  // named after the address, which is read at once when it exists. False
  // for an address that is not http or https (logged, code 82002), with
  // eNoDownload when nothing was read, and when no thread can be started.
  bool StartLoad(const DString& url, const char* fileName, int flags);
  // The download's completion: reads a successful download.
  void func_EndDownload(TParamsFuncEvent& params);
  // Gives the file the extension of a known picture type the server
  // answered, reads it (shrunk to maximumSize) as the pending image (a
  // failure is logged, code 53004) and calls onLoaded.
  void EndDownload(const TDownloadData& data);
  // Swaps a downloaded picture in (state 5 to 3).
  void Refresh();
  // The placeholder shown while loading: a copy of image, when given.
  void SetLoadingImg(TDibIG* image);
  bool PrepareToPaint(int width, int height, TRectIG* rect) override;
  bool isInit() const { return state.load() != eNotSet; }
  bool isOk() const {
    const int s = state.load();
    return s == eLoaded || s == eReloading;
  }
  // Reads a local file into this image; loaded on success.
  bool LeeL(const TStringNomFitx& name, TStringErr& err);

  int GetState() const { return state.load(); }
  // Where the picture is downloaded to and read from. Read it on the thread
  // that started the load, or after the download was seen (state 5 or 3).
  const TStringNomFitx& GetLocalFile() const { return localFile; }

 private:
  std::atomic<int> state{eNotSet};
  TDibIGformat* pendingImage = nullptr;  // owned
  TStringNomFitx localFile;
  TStringErr error;
  TFileDownloaderThreaded* downloader = nullptr;  // owned

  void StopDownload();
};
