#pragma once
// TPerfil: a workspace, what the user has open and how the map is viewed.
// It holds only names and view values; the controller fills it before a save
// and opens the listed files after a read. Two file forms: the older
// line-oriented text ("CJT", also "PRF") and the XML form "XCJT".
//
// Names read from a workspace are outside data: only local paths (and, for
// maps, http and ecwp addresses) are taken; names that would reach a stream
// back end ("ISTREAM:", devices, servers) are dropped on reading.

#include "foundation/coords/rectcoord.h"
#include "foundation/files/nom_fitx.h"
#include "foundation/maths/geopoints.h"
#include "foundation/text/vectors.h"

class TFicheroQOR;
class TItemXML;
class TStringErr;

// One file entry of a workspace.
class TFitxPerfil : public TStringNomFitx {
 public:
  bool Visible = true;
  int Transp = -1;  // transparency of a map; -1: none given

  TFitxPerfil() = default;
  explicit TFitxPerfil(const char* path) : TStringNomFitx(path) {}
  TFitxPerfil(const TFitxPerfil&) = default;
  TFitxPerfil& operator=(const TFitxPerfil&) = default;
  // Takes the text of the path; the flags stay.
  TFitxPerfil& operator=(const TStringNomFitx& file) {
    TStringNomFitx::operator=(file);
    return *this;
  }
};

using TListaFitxPerfil = VectorP<TFitxPerfil>;

class TPerfil {
 public:
  // Version written to both forms; text files of a later one are refused.
  static constexpr int kVersion = 10;

  TStringNomFitx nomFitx;  // the workspace file itself
  TListaFitxPerfil Mapas{0, 10, true};
  TRectCoord Vista;
  bool HayVista = false;
  TPuntoCoord Ojo;
  TPuntoCoord Centro;
  int Modo3D = 0;
  float AnguloZ = 0;
  float AnguloX = 0;
  TListaFitxPerfil Tracks{0, 10, true};
  TListaFitxPerfil Balizas{0, 10, true};  // the active one first
  TListaFitxPerfil Relieves{0, 10, true};
  TListaFitxPerfil Rutas{0, 10, true};
  TStringNomFitx NomAux1, NomAux2;
  TListaFitxPerfil Conjuntos{0, 10, true};
  TListaFitxPerfil Fotos{0, 10, true};
  TFitxPerfil LibroVuelos;

  TPerfil() = default;
  TPerfil(const TPerfil&) = delete;
  TPerfil& operator=(const TPerfil&) = delete;

  // By extension: "CJT"/"PRF" text or XML by the first character, "XCJT"
  // XML; "GPX" and "TXT" false without a text; others "Unknown file format".
  bool Abre(const TStringNomFitx& path, TStringErr& err);
  // Drops missing files, then "CJT"/"XCJT" write XML, "PRF" text.
  bool GravateComo(const TStringNomFitx& path, TStringErr& err);

  // Drops entries of the map, track, waypoint, elevation and route lists
  // whose file is missing; http:// and ecwp:// maps stay.
  void Verifica_Existencia();
  // Program folder to its macro, then relative to the workspace's folder.
  void CodificaNomFitxs();
  void Revisa_Relativos();
  void Revisa_Relativos(TStringNomFitx& name);

  // Writers: the own path is set first. Saves are atomic: a failure leaves
  // an existing file as it was. The text form cannot hold a name with ";"
  // or a line break: such a save is refused with the name in err.
  bool Graba_CJT(const TStringNomFitx& path, TStringErr& err);
  bool Graba_XCJT(const TStringNomFitx& path, TStringErr& err);
  bool Graba_GPX(const TStringNomFitx& path, TStringErr& err);

  bool Abre_CJT(const TStringNomFitx& path, TStringErr& err);
  bool Abre_XCJT(const TStringNomFitx& path, TStringErr& err);
  bool Abre_GPX(const TStringNomFitx& path, TStringErr& err);
  bool Abre_TXT(const TStringNomFitx& path, TStringErr& err);
  bool Abre_CJT(TFicheroQOR& f, TStringErr& err);
  bool Abre_XCJT(TFicheroQOR& f, TStringErr& err);
  // The maps keep the file's order, so that a save of what was read writes
  // the same file.
  bool Abre_XCJT(TItemXML& root, TStringErr& err);

  // Whether a name read from a workspace may be taken: a local path, or for
  // a map also an http(s) or ecwp address.
  static bool Nombre_Aceptable(const char* name, bool esMapa);

 private:
  TListaFitxPerfil* ListasVerificadas(int i);
  bool Lee_Lista_CJT(TFicheroQOR& f, TListaFitxPerfil& list, bool vaciosFuera, bool esMapa);
  void Anyade(TListaFitxPerfil& list, const DString& name, bool esMapa);
  static bool Lee_Punto(TPuntoUTM& p, TFicheroQOR& f);
  static void Guarda_Punto(const TPuntoUTM& p, TFicheroQOR& f);
  static void Lee_NomFitx(TStringNomFitx& name, TFicheroQOR& f);
  static void Guarda_o_VOID(const TStringNomFitx& name, TFicheroQOR& f);
  static void Guarda_Lista_xml(TItemXML& root, const char* name, const TListaFitxPerfil& list);
  static void Guarda_Path_xml(TItemXML& parent, const TFitxPerfil& file);
  static void Guarda_Punto_xml(const TPuntoCoord& p, const char* name, TItemXML& parent, bool conAltura);
  void Lee_Lista_xml(TItemXML& root, const char* name, TListaFitxPerfil& list, bool esMapa);
  static bool Lee_Punto_xml(TPuntoCoord& p, const char* name, TItemXML& parent);
  // The first name of the text form's lists that the form would cut; null
  // when all fit.
  const TStringNomFitx* Nombre_No_Textual() const;
};
