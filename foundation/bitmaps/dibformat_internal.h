#pragma once
// What the image-file sources of this folder share: option tests, the
// "not available" answer of a missing service, safe local names for names
// that come from outside, and the name a raster plug-in can open.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "foundation/files/nom_fitx.h"
#include "foundation/text/dstring.h"

class TDibIGformat;
class TMonitorProc;
struct TParamsSubTDib;
struct TRectIG;
class TStringErr;
class TVisorGrandesBitmaps;

namespace dibformat_impl {

// The options text holds key (a plain, case-sensitive substring test).
bool Opcion(const char* options, const char* key);

// "<what> not available on this system" into err; always false.
bool NoDisponible(TStringErr& err, const char* what);

// A name in the memory-name form ("rmap:...") that no picture registered in
// this process answers to: such a name from a file or a link is refused.
bool NombreMemoriaAjeno(const char* name);

// One file name made from outside text (the last part of a web address or a
// remote path): no separators, no leading dot, no ".." and no control or
// reserved characters; "download" when nothing usable is left.
DString NombreBaseSeguro(const char* text);

// Letters and digits only, at most 16 of them; otherwise empty.
DString ExtensionSegura(const char* extension);

// The local file of an "http://" address: in the downloads folder under a
// safe base name when downloads are kept (nothing downloaded when it is
// already there), else a new temporary file. False with the reason in err.
bool DescargaLocal(const TStringNomFitx& url, TStringNomFitx& local, TStringErr& err, TMonitorProc* monitor);

// Reads name as the member of a zip that stands for its folder ("x/m.png"
// in "x.zip", or "x.zip!/m.png"), extracted into a private folder that is
// removed afterwards. False, err untouched, when there is no such member.
bool LeeDeZip(TDibIGformat& dib, const TStringNomFitx& name, TStringErr& err, TMonitorProc* monitor,
              const char* options);

// A zone read that cannot throw: an exception becomes `exceptionText` in
// the request's error and false.
bool LeeZona(TVisorGrandesBitmaps& reader, const TRectIG& zone, const TRectIG& destination, TParamsSubTDib& params,
             const char* exceptionText);

// The name a raster plug-in is handed for a file it only sees by name:
// container, zip and stream members become memory names of their bytes,
// FTP files a local copy in a private folder; other names stay. The bytes,
// the memory name and the copy live as long as this object.
class TNombreParaPlugIn {
 public:
  TNombreParaPlugIn() = default;
  ~TNombreParaPlugIn();
  TNombreParaPlugIn(const TNombreParaPlugIn&) = delete;
  TNombreParaPlugIn& operator=(const TNombreParaPlugIn&) = delete;

  // False with the reason in err when a member or copy cannot be read.
  bool Prepara(const TStringNomFitx& name, TStringErr& err, TMonitorProc* monitor);
  const TStringNomFitx& Nombre() const { return nombre_; }
  // A local copy was made (its EXIF data is read from it).
  bool EsCopia() const { return !carpeta_.IsEmpty(); }
  bool EsMemoria() const { return datos_ != nullptr; }

 private:
  TStringNomFitx nombre_;
  std::unique_ptr<uint8_t[]> datos_;
  TStringNomFitx carpeta_;  // the private folder of a copy
};

}  // namespace dibformat_impl
