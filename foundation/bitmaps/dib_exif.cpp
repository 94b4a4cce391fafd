// The picture's EXIF data as the bitmap offers it: orientation, mark point
// and capture date.
#include "foundation/bitmaps/dib.h"
#include "foundation/bitmaps/exif.h"
#include "foundation/text/stringerr.h"

bool TDibIG::LeeOrientacion_Exif(const TStringNomFitx& jpeg) {
  if (exif) return true;
  auto* e = new TJpegExif;
  TStringErr_i err;
  if (!e->Abre(jpeg, err)) {
    delete e;
    return false;
  }
  UseThisExif(e, true);
  return true;
}

bool TDibIG::GuardaOrientacion_Exif(const TStringNomFitx& jpeg, TStringErr& err) {
  return exif && exif->Guarda(jpeg, err);
}

bool TDibIG::LeeMarkPoint_Exif(TPointIG& p) { return exif && exif->LeeMarkPoint(p); }

bool TDibIG::SetMarkPoint_Exif(TPointIG& p, TStringErr& err) {
  if (!exif) {
    err = "Image has no EXIF section to save this data.";
    return false;
  }
  return exif->SetMarkPoint(p) && exif->Guarda(file_name, err);
}

bool TDibIG::RemoveMarkPoint_Exif() {
  if (!exif || !exif->CancelMarkPoint()) return false;
  // Not reported here: a failed write reaches the log when err goes.
  TStringErr err;
  return exif->Guarda(file_name, err);
}

bool TDibIG::Get_Date_Exif(TTempsLocal& date) {
  TStringErr_i err;
  return exif && exif->GetDate(date, err);
}

bool TDibIG::Set_Date_Exif(TTempsLocal& date) {
  TStringErr_i err;
  return exif && exif->SetDate(date, err);
}
