#pragma once
// TManagerTramos: the element the property table shows for one point of a
// track, or for the lap (leg) that starts at a point: the point's own rows,
// or the lap's name, line width and colour. Its position row opens the
// coordinates manager and its attachments row the attached-files manager.
// One static object for the program's life, re-aimed at each request; it
// keeps pointers into the track, so the caller re-aims it before the track
// goes away or is shown again.

#include <cstdint>

#include "foundation/files/nom_fitx.h"
#include "foundation/text/dstring.h"
#include "model/tree/elementogps.h"

class TDatosTramoTrack;
class TPuntVol;
class TTrack;

class TManagerTramos : public TElementoGPS {
 public:
  // Rows of a point.
  static constexpr TEnumCampo kCampoIcono = 331;
  static constexpr TEnumCampo kCampoPuntoNombre = 97;
  static constexpr TEnumCampo kCampoPosicion = 24;
  static constexpr TEnumCampo kCampoSoloLectura1 = 34;
  static constexpr TEnumCampo kCampoSoloLectura2 = 35;
  static constexpr TEnumCampo kCampoAdjuntos = 717;
  // Rows of a lap.
  static constexpr TEnumCampo kCampoColor = 169;
  static constexpr TEnumCampo kCampoAncho = 160;
  static constexpr TEnumCampo kCampoNombre = 113;
  // The magnitude of a row that opens an element of its own.
  static constexpr int kMagnitudSubElemento = 27;

  TTrack* track = nullptr;   // not owned
  TPuntVol* punto = nullptr; // not owned; null when the index is off the track
  int32_t indice = 0;
  bool modoTramo = false;    // the lap that starts at punto, not the point
  TStringNomFitx path;
  DString texto;

  TManagerTramos();
  ~TManagerTramos() override;

  // The static object, aimed at track when one is given.
  static TManagerTramos* GetManagerTramos(TTrack* track, int index, bool legMode);
  // Aims at point index of track (in leg mode the first point of the lap
  // that holds it); the track becomes the parent.
  void SetTramo(TTrack* track, int index, bool legMode);

  bool Get_Lista_Campo(IDCcoord* view, TEnumCampo f, VectorP<TValCampo>& list) override;
  // Attachments are the point's; a lap shows none here.
  TElementoGPS* GetContenedor(int i) override;
  TElementoGPS* CreateContenedor(TElementoGPS* e) override;
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) override;
  TElementoGPS* Retorna_Val_Campo_Elemento(TEnumCampo f) override;
  bool PropsGotoParentOk() override { return false; }
  void Obten_Campos_Props(TCampos& c) override;
  bool Campo_Global_Editable(TEnumCampo f) const override;
  bool Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr& err) override;
  int Magnitud_Campo(TEnumCampo f) const override;

 private:
  // The header of the lap that starts at punto; null when it has none.
  TDatosTramoTrack* Tramo() const;
};
