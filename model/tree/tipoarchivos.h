#pragma once
// The file-type catalogue behind every open and save dialog: the file
// families a caller asks a dialog for (ETipoArchivo), the concrete formats
// offered in its type list (ESubtipoArchivo), the filter text of the dialog
// built from the same entries, and the folder each family starts in.
// Also the element kind a file name stands for (TipoExtension).
//
// The formats of the map plug-ins are appended by the plug-in host, which
// installs its lists at start (SetServicioPlugIns); without it only the
// built-in formats are offered.
//
// Main thread only: the per-family folder memory is a module-wide array
// without a lock.

#include <cstdint>

#include "foundation/files/nom_fitx.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"
#include "model/tree/tipoobjetogps.h"

// The file families of the dialogs; 0 to 62 are used.
enum ETipoArchivo : int32_t {
  taNinguno = -1,
  taTracks = 0,
  taTracksTexto = 1,
  taMapas = 2,
  taImagenesRaster = 3,
  taWaypoints = 4,
  taRutas = 5,
  taTexto = 6,
  taIconos = 7,
  taIconos3D = 8,
  taHTML = 9,
  taConjuntos = 11,
  taRelieves = 12,
  taRelieves3DR = 13,
  taRelievesGuardar = 14,
  taImagenesVectoriales = 18,
  taRelievesHDR = 19,
  taImportRelieves = 20,
  taMapasVectoriales = 21,
  taMapasIMP = 22,
  taMapasIMP_RMAP = 23,
  taMapasIMP_HMAP = 25,
  taImagenesMapa = 26,
  taImportMapas = 27,
  taMapaVectorial3DR = 28,
  taImagenes = 29,
  taExportImagenMapa = 30,
  taMapasCalibrados = 31,
  taMapasRMAPEstricto = 32,
  taCSV = 33,
  taPolares = 34,
  taLibrosVuelo = 35,
  taOLC = 36,
  taZIP = 38,
  taSonidosProgramas = 39,
  taProgramas = 40,
  taZIP_TARGZ = 41,
  taTodosSoportados = 42,
  taPulso = 43,
  taTodos = 44,
  taTodos2 = 45,
  taVideosMP4 = 46,
  taSonidos = 47,
  taSonidosWAV = 48,
  taWaypointsTexto = 50,
  taScripts = 51,
  taFotos = 52,
  taVideos = 53,
  taTablasDBF = 54,
  taColoresHipsometricos = 55,
  taCapas = 56,
  taRutasTracks = 57,
  taSchemasTexto = 58,
  taAdjuntos = 59,
  taConjuntosGPX = 60,
  taTrabajosMapas = 61,
};
constexpr int kNumTiposArchivo = 65;  // entries of the folder memory
constexpr int kMaxTipoArchivo = 62;   // highest family served

// The concrete formats, by their codes.
enum ESubtipoArchivo : int32_t {
  stTodos = -1,  // the combined entry of all formats (AnyadeTodosAlPrincipio)
  stTRK = 0,
  stIGC = 1,
  stIGZ = 2,
  stPLT = 3,
  stCSVTrack = 4,
  stCMP = 5,
  stTXTVuelo = 6,
  stAPRS = 7,
  stNMEA = 8,
  stTXTTrack = 9,
  stGPXTrack = 10,
  stLOGMagellan = 11,
  stKMZTrack = 12,
  stBTRK = 13,
  stTCX = 14,
  stBORDER = 15,
  stJSONTrack = 16,
  stPOLY = 17,
  stBMP = 100,
  stJPG = 101,
  stECW = 103,
  stTIF = 104,
  stRMAPImagen = 105,
  stSID = 106,
  stRAS = 107,
  stGIF = 110,
  stJP2 = 112,
  stICO = 190,
  stMPV = 200,
  stMPVF = 201,
  stIMP = 202,
  stMAPOzi = 203,
  stDBX = 204,
  stECWMapa = 205,
  stTFW = 206,
  stJGW = 207,
  stRMAP = 208,
  stOpenAir = 209,
  stSIDMapa = 211,
  stJP2Mapa = 214,
  stIMG = 215,
  stHMAP = 216,
  stGML = 217,
  stMP = 218,
  stDGN = 303,
  stE00 = 304,
  stSHP = 305,
  stHDR = 500,
  st3DR = 501,
  stVDEM = 502,
  stDATRimini = 503,
  stTXTRelieve = 504,
  stTodosTracks = 600,
  stTodosWaypoints = 601,
  stTodosMapas = 602,
  stTodosRelieves = 604,
  stWPT = 700,
  stTXTBalizas = 702,
  stTXTWaypoints = 704,
  stGPXWaypoints = 705,
  stKMZWaypoints = 706,
  stUPT = 707,
  stGS = 708,
  stLOC = 709,
  stBWPT = 710,
  stRTE = 800,
  stOLC = 801,
  stTXTRuta = 802,
  stGPXRuta = 803,
  stRTEMagellan = 804,
  st3DI = 900,
  st3DS = 901,
  stWRL = 902,
  stTodosArchivos = 1000,
  stCSV = 1001,
  stVLS = 1100,
  stCJT = 1200,
  stGPXConjunto = 1201,
  stKMZConjunto = 1202,
  stXCJT = 1203,
  stJPGFoto = 1300,
  stDBF = 1400,
  stHipsometricos = 1500,
  stVLAY = 1600,
  stVLAYB = 1601,
  stSchemaTexto = 1700,
  stAdjuntosImagen = 1800,
  stAdjuntosSonido = 1801,
  stAdjuntosVideo = 1802,
  stAdjuntosTexto = 1803,
  stAdjuntosHTML = 1804,
  stPlugIn = 20000,  // a format a map plug-in supplies
};

// One offered format. Owned by the catalogue that holds it.
class TDatosSubtipo {
 public:
  // Without dot; matched against file names without regard to case.
  VectorS<DString> extensiones{5, 5};
  DString carpeta;  // the format's default folder; empty for most
  ESubtipoArchivo subtipo = stTodos;
  // -1 matches any family until PonTipoConocido sets it.
  ETipoArchivo tipo = taNinguno;

  // The name's extension is one of the record's.
  bool VerificaNomFitx(const TStringNomFitx& name) const;
};

// The catalogue of one dialog: its records in the order of the dialog's
// type list. Built empty, filled by one Obten_Strings_Tipo, looked up, and
// destroyed with the dialog.
class TVecDatosSubtipo : public VectorP<TDatosSubtipo> {
 public:
  bool nombresEstrictos = false;

  TVecDatosSubtipo() : VectorP<TDatosSubtipo>(10, 10, true) {}

  // Appends the format and its entry of the filter text; an unknown code
  // adds nothing. save selects the save form of the formats that have one.
  void AnyadeF(ESubtipoArchivo code, DString& filter, bool save);
  // With two records or more: a combined entry of every format listed so
  // far goes in front of the catalogue (code -1, folder `folder`) and of
  // the filter. A description over 40 bytes becomes ("VeduzIZU", 299).
  void AnyadeTodosAlPrincipio(const char* label, DString& filter, const char* folder);
  // A record of one extension and that code, without filter text; its index.
  int AnyadeE(const char* extension, ESubtipoArchivo code);
  // Records still of family -1 become of this family.
  void PonTipoConocido(ETipoArchivo family);

  // Index of the first record with that code, or -1.
  int Busca(ESubtipoArchivo code) const;
  // Index of the first record whose extension is the name's, within the
  // family (a record of family -1, or family -1, matches any); -1 for a
  // name without extension or when none matches.
  int Busca_Por_Extension(const TStringNomFitx& name, ETipoArchivo family) const;
  // That record's code, or -1.
  ESubtipoArchivo BuscaSubtipo_Por_Extension(const TStringNomFitx& name, ETipoArchivo family) const;
  // True unless the names are strict and no record has the name's
  // extension; then "File name not accepted: " + the file name in error.
  bool VerificaNomFitx(const TStringNomFitx& name, DString& error) const;
};

// Fills the catalogue and the dialog texts of a family. filter, defExt and
// the catalogue are appended to (callers pass them empty); the folders and
// the name are overwritten where the family sets them. presel gets the
// filter index to preselect. False for a family not served.
bool Obten_Strings_Tipo(ETipoArchivo family, DString& filter, DString& defExt, DString& initialFolder,
                        DString& folderList, DString& defName, bool save, const TStringNomFitx& current,
                        TVecDatosSubtipo& catalogue, int& presel);
// The family label of a file ("Track", "Conjunto", "Relieve", "Mapa",
// "Ruta", "Waypoint", "Foto" or "Video"); empty when none knows it.
void Obten_String_Tipo_File(const char* path, DString& label);

// The folder memory: the folder last chosen per family, and the global
// initial folder. Nothing of it is stored.
void Set_Dir_Usuario(ETipoArchivo family, const char* folder);
void Ini_Nom_Archivos(const char* folder);
void datos_dlg_archivos_DeleteGlobals();

// The element kind a file stands for, decided from its extension (and, for
// a photo folder, whether the path is a folder), or -1 when none fits.
// A known kind (not -1) is returned unchanged. family is the dialog's
// family the name came from, or -1.
TTipoObjetoGPS TipoExtension(const TStringNomFitx& path, TTipoObjetoGPS known, ETipoArchivo family,
                             bool noFolderTest);
// No element kind has an icon of its own here: -1.
int GetIconTipoObj(TTipoObjetoGPS kind);

// What the plug-in host answers about the formats of its loaded plug-ins.
// The list operations append one filter entry and one record of code
// 20000 per plug-in file kind; the questions take the whole path.
struct TServicioPlugInsArchivos {
  void (*listaRaster)(TVecDatosSubtipo& catalogue, DString& filter, bool save) = nullptr;
  void (*listaMapas)(TVecDatosSubtipo& catalogue, DString& filter) = nullptr;
  void (*listaMapasVectImport)(TVecDatosSubtipo& catalogue, DString& filter) = nullptr;
  void (*listaDEM)(TVecDatosSubtipo& catalogue, DString& filter) = nullptr;
  void (*listaTrack)(TVecDatosSubtipo& catalogue, DString& filter, bool save) = nullptr;
  void (*listaWpts)(TVecDatosSubtipo& catalogue, DString& filter, bool save) = nullptr;
  bool (*esFicheroTrack)(const TStringNomFitx& path, bool write) = nullptr;
  bool (*esFicheroWpts)(const TStringNomFitx& path) = nullptr;
  bool (*esFicheroMapa)(const TStringNomFitx& path) = nullptr;
  bool (*esFicheroVectImport)(const TStringNomFitx& path) = nullptr;
  bool (*esFicheroVectFast)(const TStringNomFitx& path) = nullptr;
  bool (*esFicheroDEMf)(const TStringNomFitx& path) = nullptr;
  bool (*esFicheroDEMp)(const TStringNomFitx& path) = nullptr;
};
// The caller keeps s alive; null uninstalls.
void SetServicioPlugInsArchivos(const TServicioPlugInsArchivos* s);
