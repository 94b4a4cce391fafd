#pragma once
// The program's file dialogs: every place that asks the user for a file
// calls Get_Nombre_Archivo with a file family and a mode. The family's
// catalogue supplies the filters, folders and formats; the dialog itself is
// a window of the interface, reached through a hook (SetServiciosDialogosArchivo),
// so that this code and its tests need no display. Without the hook no
// dialog is available and every request answers false.
//
// The chosen files are recorded in the recent lists (Nuevo_Archivo_Recent)
// and the folder is remembered per family. Main thread only.

#include "foundation/files/nom_fitx.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"
#include "model/tree/elemsio.h"
#include "model/tree/tipoarchivos.h"
#include "model/tree/tipoobjetogps.h"

class TElementoGPS;
class TFileThumbPaint;

// Modes beyond open (0) and save (3): 1 open several files; 2 and 4 open one
// file, the given name taken as a name to produce.
constexpr EModo_Get_Nombre_Archivo gnaAbrirVarios = static_cast<EModo_Get_Nombre_Archivo>(1);
constexpr EModo_Get_Nombre_Archivo gnaProducir = static_cast<EModo_Get_Nombre_Archivo>(2);
constexpr EModo_Get_Nombre_Archivo gnaProducir2 = static_cast<EModo_Get_Nombre_Archivo>(4);

// Modes 2, 3 and 4 name a file to produce; 0 and 1 open files.
bool EsModoNombreSalida(EModo_Get_Nombre_Archivo mode);

// The caller's filter over the files a dialog lists; carried to the dialog
// and its preview, which decide how to use it.
using TFuncFiltroArchivos = void (*)(void* datos, VectorP<TStringNomFitx>& files);

// What the dialog's preview pane and extra entries work with. Lives on the
// stack of Get_Nombre_Archivo for the length of one dialog.
struct TDataSaveDialogVornaWin32 {
  TFileThumbPaint* ThumbPaint = nullptr;  // null: no preview pane
  bool Guardar = false;                   // a save dialog (mode 3)
  bool* Centrar = nullptr;                // the caller's "move the view to it" flag; may be null
  // 0 no folder entry; 1 the pane offers to open a whole folder; 2 the user chose that.
  int* ResultadoCarpeta = nullptr;
  DString* NomCarpeta = nullptr;  // the folder chosen through the folder entry
  DString* Url = nullptr;         // the address of the web entry; null: no web entry
  DString Lugares;                // folders of the places bar, ";" between them
  bool (*FuncWeb)(DString& url) = nullptr;
  TFuncFiltroArchivos FuncFiltro = nullptr;
  void* DatosFiltro = nullptr;
};

// One dialog as the interface shows it, and its answer.
struct TPeticionDialogoArchivo {
  EModo_Get_Nombre_Archivo modo = gnaAbrir;
  ETipoArchivo tipo = taNinguno;
  DString titulo;  // without "&"
  // Description, then patterns separated by ";", for each filter in order.
  VectorS<DString> filtros{10, 10};
  // 1-based position of the filter shown first; 0 shows the first.
  int indiceFiltro = 0;
  DString carpeta;  // the folder shown first; empty: the dialog's own choice
  DString nombre;   // the name shown in the name box
  TDataSaveDialogVornaWin32* datos = nullptr;

  // Filled by the dialog when accepted: full paths in the user's order, and
  // the 1-based position of the filter chosen.
  VectorS<TStringNomFitx> elegidos{10, 10};
  int indiceElegido = 0;
};

struct TServiciosDialogosArchivo {
  // Shows the dialog; true when the user accepted with at least one file.
  bool (*dialogo)(TPeticionDialogoArchivo& request) = nullptr;
  // Asks for a text, offering choices; true when confirmed.
  bool (*entradaTexto)(DString& text, const char* prompt, const char* caption,
                       const VectorS<DString>& choices) = nullptr;
  // The desktop's list of recent documents.
  void (*recienteSistema)(const TStringNomFitx& file) = nullptr;
};
// Installed by the interface at start (and by tests); copied.
void SetServiciosDialogosArchivo(const TServiciosDialogosArchivo& services);
const TServiciosDialogosArchivo& GetServiciosDialogosArchivo();

// Splits a catalogue filter text ("desc|patterns|desc|patterns|") into the
// request's pairs; a description without patterns is dropped.
void Separa_Filtros(const DString& filter, VectorS<DString>& pairs);

// Asks the user for one or more files of a family. name holds the proposed
// name and gets the chosen one; list (passed empty) gets every file of a
// mode-1 choice, or those under a folder chosen through the folder entry;
// folder, when not empty, replaces the family's folder; subtype preselects
// a format and gets the chosen one. False when the user cancels, when the
// family is unknown (a message box says "Unknown extension"), when the name
// is refused by the family's formats (a message box says why), or when no
// dialog is installed.
bool Get_Nombre_Archivo(ETipoArchivo tipo, TStringNomFitx& name, EModo_Get_Nombre_Archivo mode, const char* title,
                        VectorS<TStringNomFitx>* list = nullptr, const char* folder = nullptr,
                        ESubtipoArchivo* subtype = nullptr, TFuncFiltroArchivos filterFn = nullptr,
                        TFileThumbPaint* thumb = nullptr, void* filterData = nullptr, bool* centre = nullptr);

// Records a file among the recent files: the general list (unless kind 35)
// and the lists of its element kind (elem's kind when given, else the kind
// its name stands for), and the desktop's list. Nothing at all when the
// setting "SaveRecents" is off or the file is not on a permanent disk.
void Nuevo_Archivo_Recent(TElementoGPS* elem, const TStringNomFitx& name, TTipoObjetoGPS kind, ETipoArchivo tipo);

// Asks for the address of an online image server, offering the recent
// addresses; true when confirmed.
bool Ejecuta_Dlg_ECWP(DString& url);
