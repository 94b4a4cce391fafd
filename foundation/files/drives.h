#pragma once
// Drives, volumes and file-system queries of paths: the unit a path lives on
// (a drive letter of a path written on Windows, or a prefix such as "FTP1"
// or "WCE", or a portable-device storage), its root folder text, the
// machine's volumes (mount points from /proc/mounts) and folder sizes.
// None of these reports an error: what cannot be found gives "" or false.

#include <cstdint>

#include "foundation/files/nom_fitx.h"

template <class T>
class VectorS;

// The unit: a portable-device storage entry (GetUnit) when there is one,
// else the text before the first ':'; "" without one.
DString Obten_Unidad(const TStringNomFitx& p);
// The root folder text: "FTP1:/" for an FTP path when withFtp, the storage
// path of a portable-device path with a final '/', else the unit's first
// letter and ":/" ("" without a unit).
DString Obten_Unidad_Formateada(const TStringNomFitx& p, bool withFtp);
// Drops the root folder text from the front of p when p starts with it
// (either separator accepted after the ':').
void Quita_Unidad_Formateada(TStringNomFitx& p);
int Len_Unidad_Formateada(const TStringNomFitx& p);
// First character of the folder part; 0 when that is empty.
char Obten_Unidad_c(const TStringNomFitx& p);
// "/media/usb/x" gives "/media": the text before the second separator of a
// path that starts with one; "" otherwise.
DString Obten_Unidad_Typo(const TStringNomFitx& p);
// Whether an absolute path lies on an optical disc; the root volume never does.
bool Es_CDROM(const TStringNomFitx& p);
// "C:", "C:\" and the root folder "/".
bool es_dir_raiz(const TStringNomFitx& p);
// A letter, ':' and '\'.
bool Es_Path_Local_Windows(const TStringNomFitx& p);
// Appends the mount point (with a final '/') of every storage volume, in
// the order the system lists them; true when roots then holds an entry.
bool GetDrives(VectorS<DString>& roots);
// volume ":" then the path ("C" and "maps" give "C:/maps"); nothing for an
// empty volume.
void Set_Path_Volume(TStringNomFitx& p, const DString& volume);
// Gives the owner write permission back when the file has none.
void Quita_Solo_Lectura(const TStringNomFitx& p);
// Bytes of every file below folder, hidden entries not counted; 0 for a
// missing folder. Symbolic links to folders are not followed.
int64_t Tamanyo_Directorio(const TStringNomFitx& folder);
bool Verifica_Existencia_Carpeta(const TStringNomFitx& p, bool folderPart);
// A file inside the web browser's cache folder. No such shared folder
// exists here: always false.
bool IsInTemporalFolder(const TStringNomFitx& p);

// The process's current folder, taken when constructed.
class TCurrentDir : public DString {
 public:
  TCurrentDir();
};

// The mounts table read by Es_CDROM and GetDrives (default /proc/mounts);
// tests point it at a file of their own. Null restores the default.
void Set_Drives_MountsTable(const char* path);
