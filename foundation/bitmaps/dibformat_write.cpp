// Writing pictures by extension, and the picture handed to the clipboard
// and to drag and drop.
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/bitmaps/dib.h"
#include "foundation/bitmaps/dibformat.h"
#include "foundation/bitmaps/dibformat_internal.h"
#include "foundation/bitmaps/gif.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_datos.h"
#include "foundation/runtime/slowop.h"
#include "foundation/text/stringerr.h"

bool TDibIGformat::Guarda(const TStringNomFitx& name, TStringErr& err, TMonitorProc* monitor) {
  if (!Guarda2(name, err, monitor)) return false;
  file_name = name;
  if (name.es_extensiones("jpg;jpeg") && static_cast<signed char>(GetOrientation()) >= 0 && exif)
    return GuardaOrientacion_Exif(name, err);
  return true;
}

bool TDibIGformat::Guarda2(const TStringNomFitx& name, TStringErr& err, TMonitorProc* monitor) {
  TRelojTierra busy;
  if (name.es_extension("vbmp")) return Guarda_VBMP(name, err);
  if (premultiplied) {
    err = "Cannot save PreMultiplied Images";
    return false;
  }
  if (name.es_extension("dem9")) return Guarda_DEM9(name, err);
  // Only PNG keeps an alpha channel; every writer takes 24 bits rather
  // than 16. A paged image has no pixels of its own to convert.
  if (GetBits()) {
    if (!name.es_extension("png") && Bits_Per_Pixel() == 32) ConvertDIB_32_24(nullptr);
    if (Bits_Per_Pixel() == 16) ConvertDIB_16_24(-1);
  }
  const TServiciosImagenes& s = ServiciosImagenes();
  if (name.es_extension("bmp")) {
    if (SaveFile_BMP(name, monitor)) return true;
    err = "Error saving the BMP file";
    return false;
  }
  if (s.EsFicheroRaster && s.EsFicheroRaster(name, true)) return Guarda_PlugIn(name, err, monitor);
  if (name.es_extensiones("ecw;jp2")) return false;
  if (name.es_extension("rmap")) {
    if (!s.Guarda_Formato_Vornalis) return dibformat_impl::NoDisponible(err, "Writing RMAP maps");
    return s.Guarda_Formato_Vornalis(this, name, err, monitor);
  }
  if (name.es_extension("gif")) {
    if (Guarda_GIF2(name, *this)) return true;
    err = "Error saving the GIF file";
    return false;
  }
  err = "Error saving image: Extension not recognized: ";
  err << name.nom_fitx_ext();
  return false;
}

bool TDibIGformat::Guarda_DEM9(const TStringNomFitx& name, TStringErr& err) {
  if (Width() != 128 || AHeight() != 128) return false;
  const TServiciosImagenes& s = ServiciosImagenes();
  if (!s.ComprimeDEM9) return dibformat_impl::NoDisponible(err, "DEM9 elevation tiles");
  std::vector<uint8_t> packed;
  if (!s.ComprimeDEM9(*this, packed) || packed.empty()) {
    err = "Error compressing DEM9";
    return false;
  }
  TFicheroQOR f;
  if (!f.Abre(name, FQ_WRITE | FQ_BINARY | FQ_SAFE_SAVE)) {
    err = "Error: Cannot create file: ";
    err << name.nom_fitx_ext();
    return false;
  }
  const bool written = f.GuardaBytes(packed.data(), int32_t(packed.size()));
  // Only a whole tile replaces the old file.
  if (!f.CierraEx(written, &err) || !written) {
    if (err.IsEmpty()) {
      err = "Error writing ";
      err << name.nom_fitx_ext();
    }
    return false;
  }
  return true;
}

bool TDibIGformat::Guarda_PlugIn(const TStringNomFitx& name, TStringErr& err, TMonitorProc* monitor) {
  if (!GetBits()) {
    err = "Error in TDibIGformat::Guarda_PlugIn map with no bits";
    return false;
  }
  const TServiciosImagenes& s = ServiciosImagenes();
  if (!s.Guarda_Raster) return dibformat_impl::NoDisponible(err, "Raster plug-ins");
  return s.Guarda_Raster(this, name, err, monitor);
}

std::unique_ptr<std::vector<uint8_t>> TDibIGformat::CopyToClipboard(bool, const char* format) {
  if (format && std::strcmp(format, "PNG") == 0) {
    // Saved through the writers into a folder of our own, then read back.
    TStringNomFitx folder;
    if (!folder.SetTempPath()) return nullptr;
    TStringNomFitx png;
    png.Set_Path_y_Fitx(folder.c_str(), dibformat_impl::NombreBaseSeguro(file_name.nom_fitx_sinext().c_str()).c_str());
    png.Cambia_Ext("png");
    if (premultiplied) Cancel_PreMultiplied();
    const TStringNomFitx kept = file_name;
    TStringErr_i err;
    const bool saved = Guarda(png, err, nullptr);
    file_name = kept;
    std::unique_ptr<std::vector<uint8_t>> block;
    TFicheroQOR f;
    if (saved && f.Abre(png, FQ_READ | FQ_BINARY)) {
      const int64_t size = f.FileSize64();
      if (size > 0 && size < INT32_MAX) {
        block = std::make_unique<std::vector<uint8_t>>(size_t(size));
        if (!f.LeeBytes(block->data(), int32_t(size))) block.reset();
      }
      f.Cierra();
    }
    std::error_code ec;
    std::filesystem::remove_all(folder.c_str(), ec);
    return block;
  }
  // A BMP without its file header, rows bottom-up: the clipboard's DIB.
  TDibIG copy;
  if (!copy.Asigna(*this)) return nullptr;
  copy.SetYDirection(true, 0);
  TFicheroQORdatos out(FQ_WRITE | FQ_BINARY, 20000);
  if (!copy.Save_BMP_FicheroQOR(out, false, nullptr)) return nullptr;
  int32_t length = 0;
  std::unique_ptr<uint8_t[]> bytes(out.Cierra_Retornando_Ptr(length));
  if (!bytes || length <= 0) return nullptr;
  auto block = std::make_unique<std::vector<uint8_t>>(size_t(length) + 1, uint8_t(0));
  std::memcpy(block->data(), bytes.get(), size_t(length));
  return block;
}
