#include "foundation/bitmaps/iconig.h"

#include <new>

#include "foundation/bitmaps/dib.h"
#include "foundation/bitmaps/dibformat.h"
#include "foundation/files/fichero_qor.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/text/stringerr.h"

namespace {

// The icon of an icon file: there is no executable with icon resources here,
// so an icon file's one icon (index 0) is all there is to extract. Pixels of
// alpha 0 are transparent in the mask.
HICON ExtraeIconoDeFichero(const TStringNomFitx& file, int index) {
  if (index != 0) return nullptr;
  TDibIGformat image;
  TStringErr_i err;
  if (!image.Lee_ICO(file, err)) return nullptr;
  return image.Exporta_a_Icon(-1, 0, true);
}

}  // namespace

TIconIG::TIconIG(const char* resource) {
  handle = platform::gdi::LoadIcon(ObtenInstance(), resource);
  owns_handle = ObtenInstance() != nullptr;
}

TIconIG::TIconIG(int resource) {
  handle = platform::gdi::LoadIcon(ObtenInstance(), resource & 0xFFFF);
  owns_handle = ObtenInstance() != nullptr;
}

TIconIG::TIconIG(const TStringNomFitx& file, int index) {
  TStringErr_i err;
  Carga(file, index, err);
}

TIconIG::~TIconIG() { Deletea(); }

bool TIconIG::Carga(const TStringNomFitx& file, int index, TStringErr& err) {
  Deletea();
  if (!TFitxUtils::Verifica_Existencia_Archivo(file)) {
    TFicheroQOR::ComposeStringError(&err, false, file, nullptr);
    return false;
  }
  handle = ExtraeIconoDeFichero(file, index);
  if (!handle) handle = platform::gdi::ExtractAssociatedIcon(file.c_str());
  if (!handle) err = "Fails ExtractIconW, ExtractAssociatedIconW";
  owns_handle = true;
  return handle != nullptr;
}

bool TIconIG::CargaDibs() {
  delete icon_bitmap;
  delete icon_mask;
  icon_bitmap = icon_mask = nullptr;
  platform::gdi::ICONINFO info;
  if (!platform::gdi::GetIconInfo(handle, &info)) return false;
  auto* bitmap = new (std::nothrow) TDibIG;
  auto* mask = new (std::nothrow) TDibIG;
  const bool made = bitmap && mask && bitmap->Crea_de_hBitmap(info.hbmColor, true, true) &&
                    mask->Crea_de_hBitmap(info.hbmMask, true, true);
  platform::gdi::DeleteObject(info.hbmColor);
  platform::gdi::DeleteObject(info.hbmMask);
  if (!made) {
    delete bitmap;
    delete mask;
    return false;
  }
  icon_bitmap = bitmap;
  icon_mask = mask;
  return true;
}

bool TIconIG::Get_Dibs(TDibIG& bitmap, TDibIG& mask) const {
  const TDibIG* b = turned_bitmap ? turned_bitmap : icon_bitmap;
  const TDibIG* m = turned_bitmap ? turned_mask : icon_mask;
  return b && m && bitmap.Asigna(*b) && mask.Asigna(*m);
}

void TIconIG::Deletea() {
  delete icon_bitmap;
  delete icon_mask;
  delete turned_bitmap;
  delete turned_mask;
  Init_Giros();
  // The layer keeps shared resource icons: destroying one does nothing.
  if (owns_handle && handle) platform::gdi::DestroyIcon(handle);
  handle = nullptr;
}

void TIconIG::Init_Giros() { icon_bitmap = icon_mask = turned_bitmap = turned_mask = nullptr; }
