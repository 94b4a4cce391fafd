#include "controller/core/managerplayvideo3d.h"

#include <cstdlib>

#include "foundation/bitmaps/videorecorder.h"
#include "foundation/coords/configcoords.h"
#include "model/fields/campos.h"
#include "model/fields/registro.h"
#include "model/tree/valcampo.h"

namespace {
constexpr TEnumCampo kCampoFicheroTrack = 2707;
constexpr int32_t kUnidadSegundos = 100;
constexpr TTipoObjetoGPS kTipoManagerPlay = static_cast<TTipoObjetoGPS>(255);

TEnumCampo RegistraCampoVideo(const char* id, const char* name, int magnitud) {
  return RegistraCampo(id, name, static_cast<TEnumTipoMagnitudes>(magnitud), -1, -1, true);
}
}  // namespace

TManagerPlayVideo3D::TManagerPlayVideo3D(TElementoGPS& t) : TElementoGPS(kTipoManagerPlay, nullptr), track(t) {
  campoVideo = RegistraCampoVideo("TMplay::VideoName", "Video File Name", 29);
  // Same id, other name: the registry keeps it as a field of its own.
  campoDuracion = RegistraCampoVideo("TMplay::VideoName", Texto_Idioma("Vuelos", 14), 21);
  campoFotoTime = RegistraCampoVideo("TMplay::FotoTime", "Foto Display Time", 21);
  campoFotoPon = RegistraCampoVideo("TMplay::FotoPon", "Show Fotos", 22);
  campoSize = RegistraCampoVideo("TMplay::Size", "Videl Size", 118);
}

void TManagerPlayVideo3D::Obten_Campos_Props(TCampos& campos) {
  campos << kCampoFicheroTrack << campoVideo << campoDuracion << campoSize << campoFotoTime;
}

bool TManagerPlayVideo3D::Campo_Global_Editable(TEnumCampo f) const { return f != kCampoFicheroTrack; }

bool TManagerPlayVideo3D::Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) {
  if (f == kCampoFicheroTrack) {
    TValCampo t;
    track.Retorna_Val_Campo_Global2(kCampoFicheroTrack, t, p);
    v.text = TStringNomFitx(t.text.c_str()).nom_fitx_ext();
  } else if (f == campoVideo) {
    v.text = videoFile.c_str();
  } else if (f == campoDuracion || f == campoFotoTime) {
    v.number = (f == campoDuracion ? videoDuration : photoTime).segs;
    v.unit = kUnidadSegundos;
    v.text.Dsprintf("%g", v.number);
  } else if (f == campoSize) {
    v.number = size;
    VectorS<DString> tamanyos(5, 5);
    TGrabadorAVI::GetListaTamanyos(tamanyos);
    if (size >= 0 && size < tamanyos.Numero()) v.text = tamanyos[size];
  } else if (f == campoFotoPon) {
    v.number = showPhotos ? 1 : 0;
    v.text.Dsprintf("%d", showPhotos ? 1 : 0);
  }
  return true;
}

bool TManagerPlayVideo3D::Get_Lista_Campo(IDCcoord* view, TEnumCampo f, VectorP<TValCampo>& list) {
  if (f != campoSize) return TElementoGPS::Get_Lista_Campo(view, f, list);
  VectorS<DString> tamanyos(5, 5);
  TGrabadorAVI::GetListaTamanyos(tamanyos);
  for (int i = 0; i < tamanyos.Numero(); ++i) list.Anyade(new TValCampo(i, tamanyos[i].c_str(), nullptr));
  return true;
}

bool TManagerPlayVideo3D::Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr&) {
  if (f == campoVideo) {
    videoFile.Set_nom_fitx_ext(v.text.c_str());
  } else if (f == campoDuracion) {
    videoDuration = TDifTemps(std::atof(v.text.c_str()));
  } else if (f == campoFotoTime) {
    photoTime = TDifTemps(std::atof(v.text.c_str()));
  } else if (f == campoSize) {
    size = static_cast<int>(v.number);
  } else if (f == campoFotoPon) {
    showPhotos = v.number != 0;
  }
  return false;
}

bool TManagerPlayVideo3D::GetVideoSize(int& width, int& height) const {
  return TGrabadorAVI::GetStandardSize(size, width, height);
}
