#include "model/tree/nuvolfiledata.h"

namespace {
const TNuvolFileData::TServicio* servicio = nullptr;
}

int TNuvolFileData::GetIconIndexOverlay() const {
  switch (status) {
    case 1:
      return avisoCambio ? 92 : 72;
    case 2:
    case 4:
      return 73;
    case 16:
      return 95;
    default:
      return -1;
  }
}

void TNuvolFileData::SetServicio(const TServicio* s) { servicio = s; }

bool TNuvolFileData::CalcNuvolFile(const TStringNomFitx& path, TNuvolFileData& out) {
  return servicio && servicio->calcNuvolFile && servicio->calcNuvolFile(path, out);
}

int32_t TNuvolFileData::Get_Global_dBaseRev() { return servicio && servicio->globalRev ? servicio->globalRev() : 0; }

bool TNuvolFileData::IsInsideTrackedFolder(const TStringNomFitx& path) {
  return servicio && servicio->insideTrackedFolder && servicio->insideTrackedFolder(path);
}
