#pragma once
// TElemsIO: the one place where an element is read from a file or written
// to one on the user's behalf. It wraps the element's own Lee, LeeEx and
// GravateComo with the open and save dialogs, the question whether to save
// changes, the projection question, the background task, downloads, the
// folder of new files, the warning about attached files, the CSV export of
// a field table, the error messages and the copy of files to a device.
//
// The public operations run on the main thread. The tasks (func_abrir,
// func_guardar, func_CopyToDevice) run in the slow-process runner's worker
// and show nothing; every message box is shown on the main thread after
// the task ended.
//
// What lies above this library reaches it through TServiciosElemsIO, which
// the program installs at start: the slow-process runner (without it a
// task runs in the calling thread), the file dialog, the field-selection
// and projection dialogs, and the HTTP client. A missing dialog answers as
// a cancelled one; a missing HTTP client fails the download.

#include <cstdint>

#include "foundation/files/nom_fitx.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"
#include "model/tree/tipoarchivos.h"

class TCampos;
class TElementoGPS;
class TFileThumbPaint;
class TMonitorProc;
class TProyeccion;
class TPuntoCoord;
class TStringErr;

// A task of the slow-process runner: false with a text in err on failure.
using TFuncProcesoLento = bool (*)(void* context, TStringErr& err, TMonitorProc* monitor);

// The modes of the file dialog.
enum EModo_Get_Nombre_Archivo : int32_t { gnaAbrir = 0, gnaGuardar = 3 };

// A language text that holds one "%s" for a file name, with the name put
// in; the text is never handed to printf.
DString TextoConNombre(const char* pattern, const char* name);

struct TServiciosElemsIO {
  // Runs fn(context, err, monitor) in a worker while a progress window
  // shows title and text, and returns its result. waitMs: how long before
  // the window shows (-1: the runner's default). Only one task at a time.
  bool (*procesoLento)(TFuncProcesoLento fn, void* context, TStringErr& err, const char* text, const char* title,
                       int waitMs) = nullptr;
  // The open (gnaAbrir) or save (gnaGuardar) dialog of a family; true when
  // the user accepts, with name set and *subtype the chosen format.
  bool (*nombreArchivo)(ETipoArchivo family, TStringNomFitx& name, EModo_Get_Nombre_Archivo mode, const char* title,
                        ESubtipoArchivo* subtype, TFileThumbPaint* painter, bool* dialogFlag) = nullptr;
  // The user builds `chosen` from `available`; false when cancelled.
  bool (*seleccionCampos)(TCampos& chosen, const TCampos& available) = nullptr;
  // The projection dialog over proy; false when cancelled.
  bool (*proyeccion)(TProyeccion& proy) = nullptr;
  // Downloads url as given (its scheme kept; https verified) into file,
  // refusing an answer larger than maxBytes; false with the reason in err.
  bool (*descarga)(const char* url, const TStringNomFitx& file, TStringErr& err, TMonitorProc* monitor,
                   int64_t maxBytes) = nullptr;
};

// The context of an opening or saving task. It lives on the caller's stack
// for the length of the task.
struct TDatosAbrirGuardar {
  TElementoGPS* elemento = nullptr;          // null when a list is given
  VectorP<TElementoGPS>* lista = nullptr;    // null when one element is given
  const TStringNomFitx* nombre = nullptr;    // null: each element to its own name
  DString opciones;                          // handed to the element's read or save
};

// One file to send to a device: the source path, then the destination
// folder.
class TStringNomFitxEnviar : public TStringNomFitx {
 public:
  DString destino;
  TStringNomFitxEnviar() = default;
  TStringNomFitxEnviar(const char* source, const char* folder) : TStringNomFitx(source), destino(folder) {}
};

// The files to copy to a device.
struct TDatosCopyToDevice {
  VectorS<TStringNomFitxEnviar> lista{3, 3};
  VectorS<TStringNomFitxEnviar> lista2{3, 3};
  int32_t hechos = 0;         // files done, set by the copy task
  bool sobreescribir = true;  // overwrite files already at the target
};

// What the CSV export reads of a track: its points in track order. The
// track element, above this library, implements it.
class TPuntosTrack {
 public:
  virtual int NumPuntosTrack() const = 0;
  // The position of point i (0 <= i < NumPuntosTrack()).
  virtual const TPuntoCoord& PosicionPuntoTrack(int i) const = 0;

 protected:
  ~TPuntosTrack() = default;
};

class TElemsIO {
 public:
  // Message-box flags and answers of the Windows message box.
  static constexpr int kMB_OK = 0;
  static constexpr int kMB_OKCANCEL = 1;
  static constexpr int kMB_YESNOCANCEL = 3;
  static constexpr int kMB_ICONERROR = 0x10;
  static constexpr int kMB_ICONQUESTION = 0x20;
  static constexpr int kMB_ICONINFORMATION = 0x40;
  static constexpr int kIDOK = 1;
  static constexpr int kIDCANCEL = 2;
  static constexpr int kIDYES = 6;
  static constexpr int kIDNO = 7;
  // The answer of a box that could not be shown: neither OK nor yes.
  static constexpr int kSinRespuesta = 0;
  // The largest file downloaded to be opened.
  static constexpr int64_t kMaxBytesDescarga = int64_t(512) << 20;

  using TCallbackMessageBox = int (*)(void* context, const char* text, const char* title, int a, int b,
                                      const char* text2);

  // The caller keeps s alive; null uninstalls.
  static void SetServicios(const TServiciosElemsIO* s);
  static const TServiciosElemsIO* GetServicios();

  // ---- Opening ----
  // The open dialog of the element's family, then Abre_Elemento_Msg in a
  // task. False when the user cancels or the read fails.
  bool Abre_Elemento_Preguntando(TElementoGPS& element, TFileThumbPaint* painter, bool* dialogFlag);
  // Opens and shows any error.
  bool Abre_Elemento_Msg(TElementoGPS& element, const TStringNomFitx& name, int, bool threaded, const char* options);
  // Opens, in a task when threaded (an "ISTREAM:" name never). A caller
  // already inside a task passes its monitor: the read then runs directly.
  bool Abre_Elemento(TElementoGPS& element, const TStringNomFitx& name, TStringErr& error, int, bool threaded,
                     const char* options, TMonitorProc* monitor);
  // Opens in the calling thread.
  bool Abre_Elemento_noTh(TElementoGPS& element, const TStringNomFitx& name, const char* options, TStringErr& error,
                          TMonitorProc* monitor);

  // ---- Saving ----
  // A modified element is saved, after the save question unless it may be
  // saved without asking. True when nothing needed saving, the user said
  // no, or the save worked; false when the user cancelled, the question
  // could not be asked, or the save failed.
  bool Guarda_Elemento_Preguntando(TElementoGPS& element, bool);
  // To the element's own file; asks for a name when it has none. An empty
  // element is not written (true).
  bool Guarda_Elemento(TElementoGPS& element);
  // Under a new name: `name`, or the one chosen in the save dialog of
  // `family` (-1: the element's). A ".csv" name writes a field table.
  bool Guarda_Elemento_Como(TElementoGPS& element, ETipoArchivo family, const TStringNomFitx* name);
  // The save dialog and, for formats that need one, the projection
  // question. False when either is cancelled.
  bool Pregunta_Guardar_Como(TElementoGPS& element, TStringNomFitx& oldName, TStringNomFitx& newName,
                             ETipoArchivo family, const char* title, ESubtipoArchivo* subtype);
  // Writes the element to name in a task and shows any error.
  bool Guarda_Elemento_Directo(const TStringNomFitx& name, TElementoGPS& element, const char* options);
  // each: Guarda_Elemento one by one, stopping at the first failure;
  // otherwise one task for the whole list.
  bool Guarda_Elementos(VectorP<TElementoGPS>& list, bool each);
  // One task for the list; "/autoSave" in options puts the elements that
  // have no file into the folder of new files. waitMs as for the runner.
  bool Guarda_Elementos_Dir(VectorP<TElementoGPS>& list, const char* options, int waitMs);
  // Before a save-as into another folder: the attached files that are
  // missing are shown; Cancel aborts the save (false).
  bool GestionAdjutosSaveAs(TElementoGPS& element, const TStringNomFitx& oldName, const TStringNomFitx& newName);
  // The table of `fields` as CSV: one line per track point for a track, one
  // per child otherwise. False, after a message, when the file cannot be
  // written.
  bool Guarda_Elemento_CSV(const TStringNomFitx& name, TElementoGPS& element, TCampos& fields);

  // ---- Questions and messages ----
  // withCancel: yes 6, no 7, cancel 2; otherwise OK 1, cancel 2. 0 when no
  // box could be shown.
  int Pregunta_Guardar_Cambios(const TStringNomFitx& name, bool withCancel);
  void Titulo_Guardar(TElementoGPS& element, DString& title);
  // One box at a time: while one of these is open, a further call shows
  // nothing and answers kSinRespuesta, as does a box nobody can show.
  int MessageBoxIO(const char* text, const char* title, int flags);
  // An error of a failed operation is shown; one of a successful operation
  // only when it begins with "@" (as a warning). Marks it reported.
  void MessageBoxIO2(bool ok, TStringErr& error);
  int MessageBoxIO_Warning(const char* text, const char* title);
  void SetCallbackMessageBox(TCallbackMessageBox fn, void* context);

  // ---- New files ----
  // Appends the path of every file in the folder of new files; true when
  // out then holds one.
  bool Get_newFiles_ogc(VectorS<TStringNomFitx>& out);
  void Borra_newFiles();
  // The copy of an element that has no file, in the folder of new files.
  void BorraNewFile_Elem(TElementoGPS& element);

  // ---- Copy to a device ----
  // False when a copy or a folder creation failed; the reasons are in error.
  bool CopyFiles(TDatosCopyToDevice& data, const char* title, TStringErr& error);

 private:
  bool Ejecuta(TFuncProcesoLento fn, void* context, TStringErr& err, const char* text, int waitMs);

  bool mostrandoMsg_ = false;
  TCallbackMessageBox callback_ = nullptr;
  void* callbackCtx_ = nullptr;
};

// The program's one instance.
extern TElemsIO ElemsIO;

// The family of the dialogs for an element (-1 when it has none).
ETipoArchivo Tipo_Archivo_Elemento(TElementoGPS& element);
// The text shown for a file name in messages: the full path.
const char* FriendlyNameFitx(const TStringNomFitx& name);

// The tasks; context is a TDatosAbrirGuardar, or a TDatosCopyToDevice.
bool func_abrir(void* context, TStringErr& error, TMonitorProc* monitor);
bool func_guardar(void* context, TStringErr& error, TMonitorProc* monitor);
bool func_CopyToDevice(void* context, TStringErr& error, TMonitorProc* monitor);
