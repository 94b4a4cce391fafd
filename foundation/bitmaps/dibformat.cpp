// TDibIGformat: the bitmap's answers while a paged reader stands behind it,
// and reading pictures by extension: the built-in readers, the own tiled
// rasters and tile sets, and the raster plug-ins.
#include "foundation/bitmaps/dibformat.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/bitmaps/dibformat_internal.h"
#include "foundation/bitmaps/gif.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/text/markup/xmlitem.h"
#include "foundation/text/stringerr.h"

namespace dibformat_impl {
namespace {

// A DEM9 tile is a few tens of kilobytes; anything far larger is not one.
constexpr int64_t kMaxDem9 = int64_t(16) << 20;

// "fails" of the dispatch: the picture cannot be had paged, and that is no
// error worth a text.
bool SinPaginar(TStringErr& err) {
  err = "";
  return false;
}

// The extension "/ftype=" names, cut at the first ";" and carriage return.
bool TipoForzado(const char* options, std::string& ext) {
  const char* f = options ? std::strstr(options, "/ftype=") : nullptr;
  if (!f) return false;
  ext = f + 7;
  ext = ext.substr(0, ext.find(';'));
  ext = ext.substr(0, ext.find('\r'));
  return true;
}

// The plug-in path of the dispatch. An SVG is only checked for existence
// unless a size is asked for: it is rendered at the size it is painted.
bool LeePorPlugIn(TDibIGformat& dib, const TStringNomFitx& name, TStringErr& err, TMonitorProc* monitor,
                  const char* options) {
  if (name.es_extension("svg") && !Opcion(options, "/x=")) {
    if (TFitxUtils::Verifica_Existencia_Archivo(name)) return true;
    TFicheroQOR::ComposeStringError(&err, false, name, nullptr);
    return false;
  }
  TNombreParaPlugIn plugName;
  if (!plugName.Prepara(name, err, monitor)) return false;
  dib.bgr = true;
  if (!dib.Lee_PlugInR(plugName.Nombre(), err, monitor, options)) return false;
  if (plugName.EsCopia() && plugName.Nombre().es_extensiones("jpg;jpeg")) dib.LeeOrientacion_Exif(plugName.Nombre());
  return true;
}

// A new reader (null when the service is missing) opened on name; null,
// with the reason in err, when it cannot be had.
template <class Reader>
Reader* AbreLector(Reader* reader, const TStringNomFitx& name, TStringErr& err, const char* options,
                   TMonitorProc* monitor, const char* what) {
  if (!reader) {
    NoDisponible(err, what);
    return nullptr;
  }
  if (reader->Abre(name, err, true, options, monitor)) return reader;
  delete reader;
  return nullptr;
}

}  // namespace
}  // namespace dibformat_impl

// ---- Construction and the slots of TDibIG ----

TDibIGformat::TDibIGformat(const TBitmapIG& bitmap, bool bottomUp) : TDibIG(bitmap, false, bottomUp) { Init_NULLs(); }

TDibIGformat::TDibIGformat(platform::gdi::Bitmap* handle) {
  Init_NULLs();
  Crea_de_hBitmap(handle, true, false);
}

TDibIGformat::~TDibIGformat() { TDibIGformat::Deletea(); }

const uint32_t* TDibIGformat::GetPallete() const { return visor ? visor->GetPallete() : TDibIG::GetPallete(); }

int TDibIGformat::GetNumColorsPallete() const {
  return visor ? visor->GetNumColorsPallete() : TDibIG::GetNumColorsPallete();
}

int TDibIGformat::Width() const { return visor ? visor->Width() : TDibIG::Width(); }

int TDibIGformat::Height() const { return visor ? visor->Height() : TDibIG::Height(); }

TColorIG TDibIGformat::GetPixel(int x, int y) const {
  return visor ? visor->GetPixel(x, y, 0) : TDibIG::GetPixel(x, y);
}

TColorIG TDibIGformat::GetPixel_Ex(int x, int y, TParamsSubTDib& params) const {
  return visor ? visor->GetPixel_Ex(x, y, params) : GetPixel(x, y);
}

bool TDibIGformat::RecellImage(int a, int b) { return visor && visor->RecellImage(a, b); }

int64_t TDibIGformat::MemoriaUsada() const {
  int64_t m = static_cast<int64_t>(sizeof *this);
  if (visor) m += visor->MemoriaUsada();
  if (!Es_Vacio(15)) m += TDibIG::MemoriaUsada();
  return m;
}

void TDibIGformat::Deletea() {
  if (visorPropio) delete visor;
  visor = nullptr;
  visorPropio = true;
  TDibIG::Deletea();
}

int TDibIGformat::Bits_Per_Pixel() const { return visor ? visor->Bits_Per_Pixel() : TDibIG::Bits_Per_Pixel(); }

bool TDibIGformat::Aplica_Filtro(TFiltroDib* filter) {
  return visor ? visor->Aplica_Filtro(filter) : TDibIG::Aplica_Filtro(filter);
}

void TDibIGformat::ResetFiltro() {
  if (visor)
    visor->ResetFiltro();
  else
    TDibIG::ResetFiltro();
}

void TDibIGformat::SetTransparentColor(TParansTransparentColor& params) {
  if (visor)
    visor->SetTransparentColor(params);
  else
    TDibIG::SetTransparentColor(params);
}

bool TDibIGformat::EsTransparente() const { return visor && visor->EsTransparente(); }

TColorIG TDibIGformat::GetPixelL(int x, int y, TParamsSubTDib& params) const {
  return visor ? visor->GetPixelL(x, y, params) : TDibIG::GetPixel(x, y);
}

// ---- Reading ----

bool TDibIGformat::Lee(const TStringNomFitx& name, TStringErr& err, TMonitorProc* monitor, const char* options) {
  file_name = name;
  Deletea();
  TStringNomFitx local(name);
  if (std::strncmp(name.c_str(), "http://", 7) == 0 && !dibformat_impl::DescargaLocal(name, local, err, monitor))
    return false;
  const bool memoria = TNombresMemoria::EsNombreMemoria(local.c_str());
  bool ok = Lee2(local, err, monitor, options);
  if (ok) {
    if (!memoria && local.es_extensiones("jpg;jpeg")) LeeOrientacion_Exif(local);
  } else if (!memoria && !local.es_extension("vbmp") && !dibformat_impl::NombreMemoriaAjeno(local.c_str())) {
    ok = dibformat_impl::LeeDeZip(*this, local, err, monitor, options);
  }
  if (ok) {
    file_name = name;
    return true;
  }
  // The name says which picture failed; a refused memory name is not
  // repeated (it may carry an address).
  const char* bare = name.nom_fitx_ext();
  if (!err.IsEmpty() && *bare && err.strstr(bare) < 0 && !dibformat_impl::NombreMemoriaAjeno(name.c_str()))
    err << " " << bare;
  return false;
}

bool TDibIGformat::Lee2(const TStringNomFitx& name, TStringErr& err, TMonitorProc* monitor, const char* options) {
  using namespace dibformat_impl;
  if (NombreMemoriaAjeno(name.c_str())) {
    err = "Error, memory picture names are not accepted from outside";
    return false;
  }
  TStringNomFitx kind(name);
  std::string forced;
  if (TipoForzado(options, forced)) kind.Cambia_Ext(forced.c_str());
  const bool onlyPaged = Opcion(options, "/onlyPaged");
  const TServiciosImagenes& s = ServiciosImagenes();
  // Plug-ins still loading in the background may know the extension: one
  // more look once they have loaded.
  for (int attempt = 0;; ++attempt) {
    if (kind.es_extension("bmp")) return onlyPaged ? SinPaginar(err) : ReadFile_BMP(name, err, monitor);
    if (kind.es_extension("vbmp")) return onlyPaged ? SinPaginar(err) : Lee_VBMP(name, err);
    if (kind.es_extension("dem9")) return onlyPaged ? SinPaginar(err) : Lee_DEM9(name, err);
    if (kind.es_extensiones("ico;cur")) return onlyPaged ? SinPaginar(err) : Lee_ICO(name, err);
    if (kind.es_extensiones("ras;rs")) return onlyPaged ? SinPaginar(err) : Lee_RAS(name, err, monitor);
    if (kind.es_extension("gif")) return onlyPaged ? SinPaginar(err) : Lee_GIF(name, err);
    if (kind.es_extensiones("rmap;vdem;rtmap;rmapf")) return Lee_Vornalis_Format(name, err, monitor, options);
    if (kind.es_extensiones("rmapt;rtile")) return Lee_Tiles_Format(name, nullptr, err, monitor, options);
    if (s.EsFicheroRaster && s.EsFicheroRaster(kind, false)) return LeePorPlugIn(*this, name, err, monitor, options);
    if (attempt > 0 || !monitor || !s.WaitUntillAllLoaded || !s.WaitUntillAllLoaded(monitor)) break;
  }
  err = "Unknown bitmap file extension: ";
  err << name.c_str();
  return false;
}

bool TDibIGformat::Lee_XML(TItemXML& item, const TStringNomFitx& name, TStringErr& err, const char* options) {
  if (item.nombre != "rtile" || item.Numero() != 1) return false;
  return Lee_Tiles_Format(name, &item[0], err, nullptr, options);
}

bool TDibIGformat::Lee_Cabecera_File(const TStringNomFitx& file, int& width, int& height, int& bitsPerPixel,
                                     const char* options) {
  if (dibformat_impl::NombreMemoriaAjeno(file.c_str())) return false;
  if (file.es_extension("bmp")) return TDibIG::Lee_Cabecera_File_BMP(file, width, height, bitsPerPixel);
  if (file.es_extension("vbmp")) return TDibIG::Lee_Cabecera_File_VBMP(file, width, height, bitsPerPixel);
  const TServiciosImagenes& s = ServiciosImagenes();
  if (s.EsFicheroRaster && s.EsFicheroRaster(file, false))
    return Lee_PlugIn_Cabecera(file, width, height, bitsPerPixel, options);
  return false;
}

bool TDibIGformat::Lee_PlugIn_Cabecera(const TStringNomFitx& name, int& width, int& height, int& bitsPerPixel,
                                       const char* options) {
  const TServiciosImagenes& s = ServiciosImagenes();
  if (!s.CreaVisorPlugIn) return false;
  std::unique_ptr<TVisorPlugInRasters> plug(s.CreaVisorPlugIn());
  TStringErr_i silent;
  if (!plug || !plug->Abre(name, silent, true, options, nullptr)) return false;
  width = plug->Width();
  height = plug->Height();
  bitsPerPixel = plug->Bits_Per_Pixel();
  return true;
}

bool TDibIGformat::Lee_DEM9(const TStringNomFitx& name, TStringErr& err) {
  const TServiciosImagenes& s = ServiciosImagenes();
  if (!s.DecodificaDEM9) return dibformat_impl::NoDisponible(err, "DEM9 elevation tiles");
  TFicheroQOR f;
  if (!f.Abre(name, FQ_READ | FQ_BINARY, &err)) return false;
  const int64_t size = f.FileSize64();
  std::vector<uint8_t> data;
  if (size > 0 && size <= dibformat_impl::kMaxDem9) data.resize(size_t(size));
  if (data.empty() || !f.LeeBytes(data.data(), int32_t(data.size()))) {
    err = "Error reading dem9 file";
    return false;
  }
  TDibIG tile;
  if (!tile.Crea(128, -128, 16, 0, nullptr)) {
    err = "Out of memory";
    return false;
  }
  if (s.DecodificaDEM9(data.data(), data.size(), tile) != 1) {
    err = "Error decompessing DEM9";
    return false;
  }
  tile.file_name = name;
  Swap(tile);
  return true;
}

bool TDibIGformat::Lee_GIF(const TStringNomFitx& name, TStringErr& err) { return Lee_GIF2(name, *this, err); }

bool TDibIGformat::Lee_Vornalis_Format(const TStringNomFitx& name, TStringErr& err, TMonitorProc* monitor,
                                       const char* options) {
  using dibformat_impl::Opcion;
  Deletea();
  const bool forceTiles = Opcion(options, "/forcetiles");
  int mode = forceTiles ? 1 : 0;
  if (Opcion(options, "/nocache") && !Opcion(options, "/OnlyHeader") && !forceTiles) mode = 2;
  const TServiciosImagenes& s = ServiciosImagenes();
  TVisorGrandesBitmaps* reader = dibformat_impl::AbreLector(
      s.CreaVisorVornalisFormat ? s.CreaVisorVornalisFormat() : nullptr, name, err, nullptr, nullptr, "RMAP maps");
  if (!reader) return false;
  if (s.CreaCache) {
    const TSizeIG cell = reader->GetTileSize(false);
    // The cache opens the file again as it needs it.
    reader->Deletea();
    if (TVisorGrandesBitmaps* cache =
            s.CreaCache(reader, cell.width, cell.height, true, 0.75f, true, false, false, 0, 0, true)) {
      reader = cache;
    } else if (!reader->Abre(name, err, true, nullptr, nullptr)) {
      delete reader;
      return false;
    }
  }
  visor = reader;
  visorPropio = true;
  return Lee_GranBitmap(name, err, monitor, mode, nullptr);
}

bool TDibIGformat::Lee_Tiles_Format(const TStringNomFitx& name, TItemXML* item, TStringErr& err, TMonitorProc* monitor,
                                    const char* options) {
  using dibformat_impl::Opcion;
  Deletea();
  const bool direct = Opcion(options, "/OnlyHeader") || Opcion(options, "/nocache");
  const TServiciosImagenes& s = ServiciosImagenes();
  TVisorGrandesBitmaps* reader = dibformat_impl::AbreLector(s.CreaRasterTiles ? s.CreaRasterTiles(item) : nullptr, name,
                                                            err, nullptr, nullptr, "Tile sets");
  if (!reader) return false;
  TVisorGrandesBitmaps* cache = nullptr;
  if (!reader->RecomendableLeerloTodo() && !direct && s.CreaCache) {
    const TSizeIG tile = reader->GetTileSize(false);
    cache = s.CreaCache(reader, tile.width, tile.height, true, 0.75f, true, false, false, 0, 0, false);
  }
  if (!cache) {
    // The set's own reader serves the zones.
    visor = reader;
    visorPropio = true;
    reader->paginado = true;
    return true;
  }
  visor = cache;
  visorPropio = true;
  return Lee_GranBitmap(name, err, monitor, 0, nullptr);
}

bool TDibIGformat::Lee_PlugInR(const TStringNomFitx& name, TStringErr& err, TMonitorProc* monitor,
                               const char* options) {
  return Lee_PlugIn(name, err, monitor, options, nullptr);
}

bool TDibIGformat::Lee_PlugIn(const TStringNomFitx& name, TStringErr& err, TMonitorProc* monitor, const char* options,
                              const char*) {
  using dibformat_impl::Opcion;
  Deletea();
  bgr = true;
  const TServiciosImagenes& s = ServiciosImagenes();
  TVisorPlugInRasters* plug = dibformat_impl::AbreLector(s.CreaVisorPlugIn ? s.CreaVisorPlugIn() : nullptr, name, err,
                                                         options, monitor, "Raster plug-ins");
  if (!plug) return false;
  if (Opcion(options, "/nobits")) {
    delete plug;  // the file is readable: all that was asked
    return true;
  }
  bool multithreaded = true, progressBars = true, cutBorders = false, diskCache = false, showErrorImage = true;
  double quality = 0.5;
  int cellWidth = 0, cellHeight = 0, integer = 0;
  const bool askedCache = plug->Usar_Cache_Params(multithreaded, quality, cellWidth, cellHeight, progressBars,
                                                  cutBorders, integer, diskCache, showErrorImage);
  const bool forceTiles = Opcion(options, "/forcetiles"), noTiles = Opcion(options, "/notiles");
  TVisorGrandesBitmaps* reader = nullptr;
  if ((askedCache || forceTiles) && !noTiles && s.CreaCache)
    reader = s.CreaCache(plug, cellWidth, cellHeight, multithreaded, float(quality), diskCache, progressBars,
                         cutBorders, integer, 0, showErrorImage);
  if (!reader) {
    if (Opcion(options, "/onlyPaged")) {
      delete plug;
      err = "";
      return false;
    }
    reader = plug;
  }
  visor = reader;
  visorPropio = true;
  if (noTiles) return Carga_GranBitmapEntero(name, err, monitor);
  return Lee_GranBitmap(name, err, monitor, forceTiles ? 1 : 0, nullptr);
}
