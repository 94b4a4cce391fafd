#pragma once
// TCoordsManager: the rows behind an element's coordinates field. One
// instance for the program, re-aimed at the position of whichever element
// opens it; it shows that position in the display system, datum and degree
// format the user chose, one row per component, and writes edits back into
// the element's position (through the working datum).

#include <cstdint>

#include "foundation/coords/proyeccion.h"
#include "foundation/coords/puntoutm.h"
#include "foundation/drawing/fontig.h"
#include "foundation/maths/geopoints.h"
#include "foundation/text/dstring.h"
#include "model/tree/singleton.h"

class TDatos_Vornalis;
class TProyeccionVirtual;

class TCoordsManager : public TElementoGPS_Singleton {
 public:
  // The rows.
  static constexpr TEnumCampo kCampoEste = 2502;
  static constexpr TEnumCampo kCampoNorte = 2503;
  static constexpr TEnumCampo kCampoSistema = 2504;
  static constexpr TEnumCampo kCampoDatum = 2505;
  static constexpr TEnumCampo kCampoZona = 2506;
  static constexpr TEnumCampo kCampoHemisferio = 2507;
  static constexpr TEnumCampo kCampoLat = 2508;
  static constexpr TEnumCampo kCampoLon = 2509;
  static constexpr TEnumCampo kCampoAltura = 2514;
  static constexpr TEnumCampo kCampoDireccion = 2515;
  static constexpr TEnumCampo kCampoTipoGrados = 2516;
  static constexpr TEnumCampo kCampoTexto = 2517;

  bool editable = false;
  TPuntoCoord* coord = nullptr;  // not owned: the asking element's position
  TPuntoCoord coordD;            // the position in the display datum
  TPuntoProyZona puntproy;
  int32_t sistemaAlSet = 1;
  int32_t datumDefecto = 0;
  int32_t datumAlSet = 0;
  int32_t datum = 0;
  int32_t tipoGrados = 1;
  TProyeccion proyeccion;
  bool puntproyValido = false;
  bool conAltura = false;
  DString textoEste;
  DString textoNorte;
  TFontIG font;

  TCoordsManager();
  ~TCoordsManager() override;

  // The one instance (made on first call), aimed at position, under parent.
  static TCoordsManager* GetGlobalCoordsManager(TPuntoCoord& position, TElementoGPS* parent, bool editable,
                                                bool withAltitude);
  // The document that looks up street addresses; null: none.
  static void SetDatos(TDatos_Vornalis* datos);
  static TDatos_Vornalis* GetDatos();

  void SetCoords(TPuntoCoord& position, bool editable, bool withAltitude);
  void RecalculaZona();
  void Actu_Datum_Por_Proy();
  void Calcula_CoordD();
  void AntiCalcula_CoordD();
  void Calc_puntproy();
  void Lee_puntproy();
  static DString StrTipoGrados(int tipo);
  static DString StrNorteSur(int norte);

  // The catalogue entry of the chosen system; null when unknown.
  TProyeccionVirtual* ClaseProyeccion() const;

  bool Incre_Extremos(TRectCoord& r) override;
  TPuntoCoord* CoordPtr(int i) override;
  bool Get_Lista_Campo(IDCcoord* view, TEnumCampo f, VectorP<TValCampo>& list) override;
  bool Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) override;
  bool PintaPropiedad(IDC& dc, const TRectIG& cell, TColorIG& back, TColorIG& textColour, TEnumCampo f, TValCampo* v,
                      bool withText) override;
  bool HayPintaPropiedad(TEnumCampo f) override;
  bool PropsGotoParentOk() override;
  void Obten_Campos_Props(TCampos& c) override;
  bool Campo_Global_Editable(TEnumCampo f) const override;
  bool Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, TStringErr& err) override;
  int Magnitud_Campo(TEnumCampo f) const override;
  int PuedeEmpilarPropUndo(TEnumCampo f) override;
  void TeModifique(TeModifiqueParam* p) override;

 private:
  // The address of the position, its parts joined by ", "; empty: none.
  DString Direccion(int detalle) const;
  // The projection's zone from the zone text and the point's hemisphere.
  void Zona_A_Proyeccion();
  // Reads a latitude or longitude row's edit into the display position.
  bool Lee_Angulo(bool latitud, TValCampo& v, TStringErr& err);
};
