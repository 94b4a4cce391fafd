#pragma once
// The preview of the program's open dialogs. A worker, TThreadVistaPrevia,
// reads the file under the cursor and draws it into one picture of the
// pane's size; the dialog's pane asks the painter, TFileThumbPaintVorna,
// for that picture whenever it repaints. The dialog never waits for a
// reading: it copies the last finished picture, and each finished picture
// is announced through the main-thread hand-off.
//
// Pictures are read by the program's image readers. Other files stand for
// elements, which live above this library: they are drawn by the element
// drawer that the program installs (Set_DibujanteVistaPrevia). Without one
// they show the plain background.

#include <atomic>
#include <cstdint>
#include <memory>

#include "foundation/bitmaps/dib.h"
#include "foundation/coords/rectcoord.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/maths/rect_ig.h"
#include "foundation/runtime/locks.h"
#include "foundation/runtime/monitor.h"
#include "foundation/runtime/postexecute.h"
#include "foundation/runtime/thread_qor.h"
#include "model/tree/tipoarchivos.h"

class IDC;

// The pictures shown while there is no drawing of the file.
enum EImagenVacia : int32_t {
  eivNinguna = 0,  // plain background
  eivLeyendo = 1,  // "relojtierra.bmp": the file is being read
  eivError = 2,    // "error.png": the file cannot be previewed
};

// What the current picture shows.
enum EEstadoVistaPrevia : int32_t {
  evpVacia = 0,    // plain background: nothing to preview
  evpLeyendo = 1,  // the file is being read
  evpError = 2,    // no preview: the file could not be read
  evpImagen = 3,   // the file's drawing
};

// One request of the pane.
struct TPeticionVistaPrevia {
  TStringNomFitx path;
  ETipoArchivo fileKind = taNinguno;
  TRectIG rect{0, 0, 0, 0};
  TRectCoord extent;  // may be empty
  int mode = 0;       // 0 map drawing, 1 graph, 2 properties
};

// One file opened for its preview. Runs in the preview thread.
class TDibujoVistaPrevia {
 public:
  virtual ~TDibujoVistaPrevia() = default;
  // Draws the file at the request rectangle's size into out. False when it
  // cannot be drawn. complete stays below 1 while parts are still coming
  // (map tiles): the thread then draws again, 200 ms later.
  virtual bool Dibuja(TDibIG& out, TMonitorProc& monitor, double& complete) = 0;
};

// Opens files that stand for elements. Runs in the preview thread.
class TDibujanteVistaPrevia {
 public:
  virtual ~TDibujanteVistaPrevia() = default;
  // Reads the request's file. Answers -1 when there is nothing to draw
  // (plain picture), 0 when it cannot be read (error picture; a stop
  // through the monitor counts as this), 1 with drawing set.
  virtual int Abre(const TPeticionVistaPrevia& request, TMonitorProc& monitor,
                   std::unique_ptr<TDibujoVistaPrevia>& drawing) = 0;
};

// Installs the element drawer (not owned; null: none). Any thread; a
// reading already started keeps the drawer it took.
void Set_DibujanteVistaPrevia(TDibujanteVistaPrevia* drawer);
TDibujanteVistaPrevia* DibujanteVistaPrevia();

class TThreadVistaPrevia : public TThreadQOR {
 public:
  TThreadVistaPrevia();
  // Stops the thread (Parate) and waits for it.
  ~TThreadVistaPrevia() override;

  // Main thread. Asks for the preview of path. The first request starts the
  // thread. A request while a reading runs stops that reading and replaces
  // the pending request; its picture is then dropped. True when the picture
  // already shows this path, mode and extent and nothing is being read.
  bool Nueva_Imagen(const TRectIG& rect, const TStringNomFitx& path, int mode, ETipoArchivo fileKind,
                    const TRectCoord& extent);
  // Main thread. Asks the thread to end and waits at most 5 s; true when it
  // ended. A reader that ignores the stop gets the debug report 8001.
  bool Parate();

  // Stretches the whole picture onto rect of dc (plain copy), under the lock.
  void Pinta(IDC& dc, const TRectIG& rect);
  // A copy of the picture (24 bits, rows top-down, bytes B, G, R) with the
  // path and state it stands for. False while there is no picture.
  bool CopiaImagen(TDibIG& out, TStringNomFitx* path = nullptr, EEstadoVistaPrevia* state = nullptr) const;
  EEstadoVistaPrevia Estado() const;
  // Posted to the main thread (sender: this thread) after each new picture;
  // an empty closure posts nothing from the return on. Any thread.
  void SetAviso(TNotifyClosure notice);
  bool Ocupado() const { return busy_.load(); }

  void Run() override;

 private:
  // Reads request number gen; its pictures are shown only while it is the
  // newest request.
  void Lee_Archivo(const TPeticionVistaPrevia& request, uint64_t gen);
  // Shows picture (or only the background) centred on a raster of the
  // request's size.
  void Pinta_Dib(const TPeticionVistaPrevia& request, const TDibIG* picture, EEstadoVistaPrevia state,
                 uint64_t gen);
  void Borra_Dib(const TPeticionVistaPrevia& request, EImagenVacia kind, uint64_t gen);
  // Swaps raster in as the picture when gen is still the newest request.
  void Cambia(TDibIG& raster, const TPeticionVistaPrevia& request, EEstadoVistaPrevia state, uint64_t gen);

  mutable TCriticalSectionQOR lock_;  // the picture, its state and the request
  TDibIG picture_;
  EEstadoVistaPrevia state_ = evpVacia;
  TStringNomFitx shownPath_;
  TPeticionVistaPrevia request_;
  uint64_t generation_ = 0;  // requests made
  uint64_t taken_ = 0;       // requests taken by the thread
  std::atomic<bool> running_{false}, busy_{false}, stop_{false}, finished_{false};
  TEventQOR event_;
  TMonitorProc monitor_;
  TNotifyClosure aviso_;  // under the lock
};

// The thumbnail painter the file dialog hands to its preview pane. The base
// paints nothing.
class TFileThumbPaint {
 public:
  ETipoArchivo fileKind = taNinguno;  // set by the file dialog

  virtual ~TFileThumbPaint() = default;
  // Paints the preview of path onto rect of context; true when the picture
  // is final (the pane repaints every 200 ms until it is).
  virtual bool Paint(TRectIG& rect, IDC& context, const TStringNomFitx& path, int mode, const TRectCoord& extent);
  virtual void Fin() {}
};

class TFileThumbPaintVorna : public TFileThumbPaint {
 public:
  TFileThumbPaintVorna() = default;
  // Stops the thread; a thread that does not end in 5 s is abandoned.
  ~TFileThumbPaintVorna() override;
  TFileThumbPaintVorna(const TFileThumbPaintVorna&) = delete;
  TFileThumbPaintVorna& operator=(const TFileThumbPaintVorna&) = delete;

  bool Paint(TRectIG& rect, IDC& context, const TStringNomFitx& path, int mode, const TRectCoord& extent) override;
  void Fin() override {}
  // The request of Paint without painting: for panes that copy the picture
  // themselves (Thread()->CopiaImagen).
  bool Pide(const TRectIG& rect, const TStringNomFitx& path, int mode, const TRectCoord& extent);
  // Posted after each new picture; kept for the thread made later.
  void SetAviso(TNotifyClosure notice);
  // Null until the first request.
  TThreadVistaPrevia* Thread() { return thread_; }

 private:
  TThreadVistaPrevia* thread_ = nullptr;
  TNotifyClosure aviso_;
};
