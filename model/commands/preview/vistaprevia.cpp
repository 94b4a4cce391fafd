#include "model/commands/preview/vistaprevia.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "foundation/bitmaps/colour.h"
#include "foundation/bitmaps/dibformat.h"
#include "foundation/drawing/idc.h"
#include "foundation/runtime/report.h"
#include "foundation/text/stringerr.h"
#include "platform/gdi/gdi.h"

namespace {

std::atomic<TDibujanteVistaPrevia*> g_dibujante{nullptr};

// The pause between drawings of an incomplete element, and between checks
// of the stop flag while waiting it out.
constexpr int kPausaRedibujoMs = 200;
constexpr int kTrozoPausaMs = 20;

// A 24-bit raster of the request's size, rows top-down, bytes B, G, R (the
// order the drawing code and the pane read), filled with the button face.
bool Fondo(TDibIG& raster, const TRectIG& rect) {
  const int w = rect.right - rect.left, h = rect.bottom - rect.top;
  if (w <= 0 || h <= 0 || !raster.Crea(w, -h, 24)) return false;
  raster.bgr = true;
  raster.SetAllPixels(TColoresIG::F_clBtnFace());
  return true;
}

// Memory row of the picture row y counted from the top.
int FilaMemoria(const TDibIG& dib, int y) { return dib.Height() < 0 ? y : dib.AHeight() - 1 - y; }

}  // namespace

void Set_DibujanteVistaPrevia(TDibujanteVistaPrevia* drawer) { g_dibujante.store(drawer); }
TDibujanteVistaPrevia* DibujanteVistaPrevia() { return g_dibujante.load(); }

// ---- TThreadVistaPrevia ----

TThreadVistaPrevia::TThreadVistaPrevia() : TThreadQOR("TThreadVistaPrevia") {}

TThreadVistaPrevia::~TThreadVistaPrevia() {
  if (GetStatus() != eCreated && Parate()) WaitForExit();
}

bool TThreadVistaPrevia::Nueva_Imagen(const TRectIG& rect, const TStringNomFitx& path, int mode,
                                      ETipoArchivo fileKind, const TRectCoord& extent) {
  if (GetStatus() == eCreated) {
    {
      TDibIG raster;
      Fondo(raster, rect);
      TCriticalSectionQOREntra guard(lock_);
      picture_.Swap(raster);
      state_ = evpVacia;
      request_.rect = rect;
      request_.extent = extent;
    }
    Start();
  }
  TCriticalSectionQOREntra guard(lock_);
  if (busy_) {
    if (!(path == request_.path)) {
      // The reading under way is for a file the user has left: stop it; its
      // picture, if it still comes, is dropped.
      monitor_.stop = true;
      request_ = {path, fileKind, rect, extent, mode};
      ++generation_;
      event_.SetEvent();
    }
    return false;
  }
  if (generation_ > 0 && path == request_.path && mode == request_.mode && extent == request_.extent) return true;
  request_ = {path, fileKind, rect, extent, mode};
  ++generation_;
  busy_ = true;
  event_.SetEvent();
  return false;
}

bool TThreadVistaPrevia::Parate() {
  for (int i = 0; i < 100 && !finished_; ++i) {
    stop_ = true;
    monitor_.stop = true;
    event_.SetEvent();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!finished_) Warning_Vornalis(8001, "TThreadVistaPrevia::Parate() 5s tout", eWarnDebug);
  return finished_;
}

void TThreadVistaPrevia::Run() {
  running_ = true;
  while (!stop_) {
    event_.WaitForSingleObject(TEventQOR::kInfinite);
    event_.ResetEvent();
    // Requests made after the reset are found by the loop below or wake the
    // next wait.
    while (!stop_) {
      TPeticionVistaPrevia request;
      uint64_t gen;
      {
        TCriticalSectionQOREntra guard(lock_);
        if (taken_ == generation_) {
          busy_ = false;
          break;
        }
        request = request_;
        gen = taken_ = generation_;
        monitor_.stop = false;
      }
      try {
        Lee_Archivo(request, gen);
      } catch (...) {
        // A reader that throws leaves the last picture shown.
      }
    }
  }
  finished_ = true;
}

void TThreadVistaPrevia::Lee_Archivo(const TPeticionVistaPrevia& request, uint64_t gen) {
  TDibujanteVistaPrevia* drawer = DibujanteVistaPrevia();
  // Without an element drawer, a picture file is still shown as the picture
  // it holds.
  if (request.fileKind == taImportMapas || (!drawer && request.path.es_extension_Imagen())) {
    Borra_Dib(request, eivLeyendo, gen);
    TDibIGformat dib;
    TStringErr_i err;
    if (dib.Lee(request.path, err, &monitor_)) Pinta_Dib(request, &dib, evpImagen, gen);
    else Borra_Dib(request, eivError, gen);
    return;
  }
  if (!drawer) {
    Borra_Dib(request, eivNinguna, gen);
    return;
  }
  Borra_Dib(request, eivLeyendo, gen);
  std::unique_ptr<TDibujoVistaPrevia> drawing;
  const int opened = drawer->Abre(request, monitor_, drawing);
  if (opened < 0) {
    Borra_Dib(request, eivNinguna, gen);
    return;
  }
  if (opened == 0 || !drawing || monitor_.stop) {
    Borra_Dib(request, eivError, gen);
    return;
  }
  for (int pass = 0;; ++pass) {
    if (pass > 0) {
      for (int waited = 0; waited < kPausaRedibujoMs && !monitor_.stop; waited += kTrozoPausaMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(kTrozoPausaMs));
    }
    TDibIG out;
    double complete = 1.0;
    if (!drawing->Dibuja(out, monitor_, complete) || monitor_.stop) {
      Borra_Dib(request, eivError, gen);
      return;
    }
    Pinta_Dib(request, &out, evpImagen, gen);
    {
      TCriticalSectionQOREntra guard(lock_);
      if (gen != generation_) return;
    }
    if (complete >= 0.999) return;
  }
}

void TThreadVistaPrevia::Pinta_Dib(const TPeticionVistaPrevia& request, const TDibIG* picture,
                                   EEstadoVistaPrevia state, uint64_t gen) {
  TDibIG raster;
  if (!Fondo(raster, request.rect)) return;
  if (picture && picture->Width() > 0) {
    // At its own size, centred; what lies outside the pane is cut.
    const int w = raster.Width(), h = raster.AHeight();
    const int pw = picture->Width(), ph = picture->AHeight();
    const int x0 = w / 2 - pw / 2, y0 = h / 2 - ph / 2;
    for (int y = std::max(0, y0); y < std::min(h, y0 + ph); ++y) {
      const int py = FilaMemoria(*picture, y - y0);
      for (int x = std::max(0, x0); x < std::min(w, x0 + pw); ++x)
        raster.SetPixel(x, y, picture->GetPixel(x - x0, py), 255);
    }
  }
  Cambia(raster, request, state, gen);
}

void TThreadVistaPrevia::Borra_Dib(const TPeticionVistaPrevia& request, EImagenVacia kind, uint64_t gen) {
  const EEstadoVistaPrevia state = kind == eivLeyendo ? evpLeyendo : kind == eivError ? evpError : evpVacia;
  if (kind == eivNinguna) {
    Pinta_Dib(request, nullptr, state, gen);
    return;
  }
  // Read here rather than through the symbol cache, which serves the main
  // thread only.
  TStringNomFitx file(kind == eivLeyendo ? "relojtierra.bmp" : "error.png");
  file.Set_Path_ExeD("symbols/internal");
  TDibIGformat dib;
  TStringErr_i err;
  if (dib.Lee(file, err, nullptr)) {
    Pinta_Dib(request, &dib, state, gen);
    return;
  }
  DString text("File not found ");
  text << file.c_str();
  Warning_Vornalis(1100, text.c_str(), eWarnDebug);
  Pinta_Dib(request, nullptr, state, gen);
}

void TThreadVistaPrevia::Cambia(TDibIG& raster, const TPeticionVistaPrevia& request, EEstadoVistaPrevia state,
                                uint64_t gen) {
  {
    TCriticalSectionQOREntra guard(lock_);
    // A picture of a request the user has already left is never shown.
    if (gen != generation_) return;
    picture_.Swap(raster);
    state_ = state;
    shownPath_ = request.path;
    // Posted under the lock, so that once SetAviso has withdrawn a notice no
    // later one is posted for it.
    if (aviso_) PostExecuteG(aviso_, this);
  }
}

void TThreadVistaPrevia::SetAviso(TNotifyClosure notice) {
  TCriticalSectionQOREntra guard(lock_);
  aviso_ = notice;
}

void TThreadVistaPrevia::Pinta(IDC& dc, const TRectIG& rect) {
  TCriticalSectionQOREntra guard(lock_);
  if (picture_.Width() > 0) dc.StretchDIBits(rect, picture_.Rect(), picture_, platform::gdi::SRCCOPY);
}

bool TThreadVistaPrevia::CopiaImagen(TDibIG& out, TStringNomFitx* path, EEstadoVistaPrevia* state) const {
  TCriticalSectionQOREntra guard(lock_);
  if (picture_.Width() <= 0 || !out.Asigna(picture_)) return false;
  out.bgr = picture_.bgr;
  if (path) *path = shownPath_;
  if (state) *state = state_;
  return true;
}

EEstadoVistaPrevia TThreadVistaPrevia::Estado() const {
  TCriticalSectionQOREntra guard(lock_);
  return state_;
}

// ---- Painters ----

bool TFileThumbPaint::Paint(TRectIG&, IDC&, const TStringNomFitx&, int, const TRectCoord&) { return false; }

TFileThumbPaintVorna::~TFileThumbPaintVorna() {
  if (!thread_) return;
  // A thread stuck in a reader that ignores the stop is abandoned: deleting
  // it would wait for that reader.
  if (thread_->Parate()) delete thread_;
}

void TFileThumbPaintVorna::SetAviso(TNotifyClosure notice) {
  aviso_ = notice;
  if (thread_) thread_->SetAviso(notice);
}

bool TFileThumbPaintVorna::Pide(const TRectIG& rect, const TStringNomFitx& path, int mode,
                                const TRectCoord& extent) {
  if (!thread_) {
    thread_ = new TThreadVistaPrevia;
    thread_->SetAviso(aviso_);
  }
  return thread_->Nueva_Imagen(rect, path, mode, fileKind, extent);
}

bool TFileThumbPaintVorna::Paint(TRectIG& rect, IDC& context, const TStringNomFitx& path, int mode,
                                 const TRectCoord& extent) {
  const bool final = Pide(rect, path, mode, extent);
  thread_->Pinta(context, rect);
  return final;
}
