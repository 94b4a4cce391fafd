#include "model/tree/elementogpsfile.h"

#include <strings.h>

#include <cstring>

#include "foundation/files/fitx_utils.h"
#include "model/config/config.h"
#include "model/tree/nuvolfiledata.h"

namespace {

// Cloud overlays are shown only while cloud sync is switched on.
bool NubeActiva() { return Config && Config->Oru_Amazon; }

}  // namespace

TElementoGPSfile::TElementoGPSfile(TTipoObjetoGPS kind, TElementoGPS* parent) : TElementoGPS(kind, parent) {}

TElementoGPSfile::~TElementoGPSfile() { delete nuvol; }

void TElementoGPSfile::RevisaUpdateNuvolData(bool force) const {
  const int32_t r = TNuvolFileData::Get_Global_dBaseRev();
  if (nuvol) nuvolRev = nuvol->revision;
  if (r != nuvolRev || force) {
    if (!nuvol) nuvol = new TNuvolFileData;
    if (!TNuvolFileData::CalcNuvolFile(nom, *nuvol)) {
      delete nuvol;
      nuvol = nullptr;
    }
  }
  nuvolRev = r;
}

bool TElementoGPSfile::isInORU() const {
  RevisaUpdateNuvolData(true);
  return nuvol != nullptr;
}

bool TElementoGPSfile::GetNuvol(TNuvolFileData& out, bool force) {
  RevisaUpdateNuvolData(force);
  if (!nuvol) return false;
  out = *nuvol;
  return true;
}

void TElementoGPSfile::TeGuarde() {
  TElementoGPS::TeGuarde();
  RevisaUpdateNuvolData(false);
  fileTime.Set_Ahora();
}

void TElementoGPSfile::TeLei() {
  TElementoGPS::TeLei();
  if (!TFitxUtils::Obten_Fecha(nom, fileTime)) fileTime.Set_NULL();
}

bool TElementoGPSfile::Check_ModifExterior() const {
  TTemps64_UTC t;
  if (!TFitxUtils::Obten_Fecha(nom, t)) return false;
  return t.Segs1970() > fileTime.Segs1970() + 10.0;
}

// A path in a sibling folder whose name only begins like the data folder's
// ("Vornalis-old" beside "Vornalis") is not inside it.
bool TElementoGPSfile::isInDataFolder() const {
  if (!Config) return false;
  const char* dir = Config->GetDirData(false);
  size_t n = dir ? std::strlen(dir) : 0;
  while (n > 0 && TStringNomFitx::EsSeparador(dir[n - 1])) --n;
  if (n == 0 || std::strlen(nom.c_str()) < n) return false;
  if (strncasecmp(nom.c_str(), dir, n) != 0) return false;
  const char next = nom.c_str()[n];
  return next == 0 || TStringNomFitx::EsSeparador(next);
}

void TElementoGPSfile::ActivaFlagsSaveAsTemp() {
  if (isInDataFolder()) return;
  SetSinFichero(true);
  TeModifique(nullptr);
}

bool TElementoGPSfile::ShouldBeLocalCopiedToOpen(const char* prefix, const TStringNomFitx& path) const {
  if (!prefix || std::strncmp(path.c_str(), prefix, std::strlen(prefix)) != 0) return false;
  return strcasecmp(path.extension(), "FIT") == 0;
}

bool TElementoGPSfile::GetIconEx(TParamsGetIcon& p) {
  RevisaUpdateNuvolData(true);
  if (nuvol) p.overlayIndex = nuvol->GetIconIndexOverlay();
  if (Modificado(true) && IsFile()) p.overlayIndex = kOverlayModificado;
  return TElementoGPS::GetIconEx(p);
}

int TElementoGPSfile::GetOverlayIconIndex() {
  if (!NubeActiva()) return -1;
  const bool hasChildren = TieneHijos(nullptr) != 0;
  if (hasChildren && TFitxUtils::esCarpeta(nom))
    return TNuvolFileData::IsInsideTrackedFolder(nom) ? GetFolderOverlayIndex() : -1;
  TNuvolFileData temp;
  if (GetNuvol(temp, true)) return temp.status == 1 ? 1 : 0;
  if (hasChildren && !IsLoadChecked()) return GetFolderOverlayIndex();
  return TNuvolFileData::IsInsideTrackedFolder(nom) ? 0 : -1;
}

int TElementoGPSfile::GetFolderOverlayIndex() {
  if (!NubeActiva()) return -1;
  VectorP<TElementoGPS> children(50, 50, false);
  if (ObtenHijos_Adv(children, nullptr) <= 0 || children.Numero() == 0) return -1;
  for (int i = 0; i < children.Numero(); ++i) {
    const int state = children[i].GetOverlayIconIndex();
    if (state != 1) return state;
  }
  return 1;
}
