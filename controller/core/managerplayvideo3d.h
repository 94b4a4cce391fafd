#pragma once
// The settings of a 3-D video of a track, held as an element so that the
// property editor shows and edits them as fields.

#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/diftemps.h"
#include "model/tree/elementogps.h"

class TManagerPlayVideo3D : public TElementoGPS {
 public:
  // The track is not owned and must outlive the settings.
  explicit TManagerPlayVideo3D(TElementoGPS& track);

  TElementoGPS& track;
  TStringNomFitx videoFile;
  TDifTemps videoDuration{40.0};
  TDifTemps photoTime{2.0};
  int frameRate = 25;
  int size = 2;  // index into the standard video sizes
  bool showPhotos = true;

  // The fields registered for these settings.
  TEnumCampo campoVideo = 0, campoDuracion = 0, campoFotoTime = 0, campoFotoPon = 0, campoSize = 0;

  void Obten_Campos_Props(TCampos& campos) override;
  bool Campo_Global_Editable(TEnumCampo f) const override;
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) override;
  bool Get_Lista_Campo(IDCcoord* view, TEnumCampo f, VectorP<TValCampo>& list) override;
  // Always false: the change is taken, nothing else is asked of the caller.
  bool Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr& err) override;
  // The standard size of the chosen index; false for an index outside.
  bool GetVideoSize(int& width, int& height) const;
};
