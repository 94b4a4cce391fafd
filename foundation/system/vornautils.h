#pragma once
// TVornaUtils: services of the platform that the start and the file opener
// use: cleaning a path that arrived in a link, and telling the desktop which
// file types the program opens.
//
// On Linux a file type is registered per user, the freedesktop way: its
// type in our shared-mime-info package, $XDG_DATA_HOME/mime/packages/
// vornalis.xml (a type the desktop defines already, as GPX, is left to the
// desktop), its icon in $XDG_DATA_HOME/icons/hicolor/scalable/mimetypes,
// and, with an icon, the type in the MimeType list of our desktop entry,
// $XDG_DATA_HOME/applications/vornalis.desktop, which runs the program of
// the program folder, and that entry as the type's default application in
// $XDG_CONFIG_HOME/mimeapps.list. Each file is replaced atomically, keeping
// what others wrote there; the desktop's caches are rebuilt by
// update-mime-database and update-desktop-database when they are installed.

class DString;
class TStringErr;
class TStringNomFitx;
class TMonitorProc;
template <class T>
class VectorS;

class TVornaUtils {
 public:
  // Rewrites a path received in a link, in place: back-slashes become "/"
  // (not in an http or https address), percent escapes are decoded ("+"
  // gives a blank), double quotes are removed and one final separator is
  // dropped.
  static void DecodeString(DString& text);

  // ---- File-type registration ----

  // Registers one file type: ext (".trk"), progId ("Vornalis.track.1",
  // which names our type "application/x-vornalis-track-1"), description,
  // and icon ("track.ico", the picture "symbols/icons_files/track.svg" of
  // the program folder), which may be null: no icon and not opened by the
  // program. Every part is tried; true when all were written. A failure is
  // logged as "RegisterFileType(): " and its reason.
  static bool RegisterFileType(const char* ext, const char* progId, const char* description, const char* icon);
  // True when the type is registered for the program of this program
  // folder: ext is in the type's package entry (ours only), our desktop
  // entry opens the type and runs a program of this folder (compared in
  // upper case), the entry is the type's default application in the
  // user's mimeapps.list (the desktop's own list, when it names the type,
  // comes first), and the icon is installed. The description is not
  // checked; a type without an icon is never registered.
  static bool CheckRegisterFileType(const char* ext, const char* progId, const char* description, const char* icon);
  // Checks the track, waypoint and route types and tells the user through
  // Application_MessageBox either way. False with the message in err when
  // one of them is not registered.
  static bool Comprobar_Registrar_FileExts(TStringErr& err);

  // Registers the program's file types. Logs "Registrar_FileExts(): Begin"
  // and "...: End". True when the track, waypoint and route types were
  // registered; otherwise logs "Registrar_FileExts(): Errors in " with the
  // names of the failed kinds and puts the same text into err. A package or
  // entry that cannot be written, or a cache tool that fails, fails every
  // type that needs it; each such failure is logged as "RegisterFileType(): "
  // with its reason.
  static bool Registrar_FileExts(TStringErr& err);
  // Starts the program of the program folder with "/registerFiles",
  // without waiting for it; registering per user needs no other rights.
  // False with the start's error number in err when it could not start.
  static bool Run_App_Registrar_FileExts_Mode(TStringErr& err);

  // ---- Signatures file and verified folder copies (vornautils_firmas.cpp) ----
  //
  // The signatures file "signatures_file.txt" records a content code per
  // file: UTF-8 with a byte-order mark, lines "key@@@code" joined by CR LF
  // with none after the last. The key is the file's path less its formatted
  // unit (Quita_Unidad_Formateada: a local path stays whole); the code is the
  // first 15 bytes of the content's MD5 in the 5-bit code (24 characters).
  // The signatures-file path is process-wide: two verified copies must not
  // run at the same time.

  // The folder, a final separator and "signatures_file.txt".
  static void Set_Signatures_File_Name(TStringNomFitx folder);
  static TStringNomFitx Get_Signatures_File_Name();
  // An empty signatures file (only the byte-order mark) in folder, or at the
  // current path when folder is empty; its folder is made when missing.
  static bool Crear_Signatures_File(TStringNomFitx& folder);
  // Appends the file's line; a file that cannot be read is recorded with an
  // empty code, which no check accepts. False when the signatures file
  // cannot be opened, or for a path holding a line break.
  static bool Add_Item_Signatures_File(TStringNomFitx& file);
  // A line for every file below folder (with ext, only files of that
  // extension, any case). Every file is tried; true when all were written.
  static bool Add_Item_Signatures_Folder(TStringNomFitx& folder, const char* ext);
  // The code recorded for the file (the first line of its key); empty when
  // none is, or when the signatures file is missing or holds a malformed line.
  static DString Get_Signature_From_Signatures_File(TStringNomFitx& file);
  // The content code of a file, read in blocks. False with text 872 of
  // "Menu" when it cannot be read whole.
  static bool Get_File_MD5(TStringNomFitx& file, DString& code, TStringErr& err);
  // Sets the signatures file to the one in sigFolder, then checks copy
  // against the code recorded for key. False when they differ, when no code
  // is recorded for key, and when the signatures file is missing, unreadable
  // or holds a malformed line (empty, no "@@@", empty key): err gets a line
  // and the log a record.
  static bool Check_File_Signature(TStringNomFitx& key, TStringNomFitx& copy, TStringNomFitx& sigFolder,
                                   TStringErr& err);
  // Checks every file below src (but signatures files; with ext, only files
  // of that extension) against its copy below dst. The key of a file is its
  // path less the source climbed `levels` folders up (keeping the leading
  // separator unless that is a bare unit, such as the root "/"); its copy is
  // that key below dst climbed as many levels. True when every file passed,
  // and when src holds none; false for an empty src or dst.
  static bool Check_Folder_Signature(TStringNomFitx& src, TStringNomFitx& dst, TStringNomFitx& sigFolder,
                                     TStringErr& err, const char* ext, int levels);
  // Both folders hold the same number of files, at least one, with equal
  // contents pair by pair in name order.
  static bool Compara_Carpetas(const TStringNomFitx& a, const TStringNomFitx& b);
  // Copies the files of src matching mask (null: all) into dst and, with
  // the same mask, the matching subfolders. Without overwrite an existing
  // file is kept; with onlyChanged a file whose copy has its size is
  // skipped. False ("Unknown path ", "Can't create path " or the copy's
  // reason) as soon as a file or a subfolder fails; what was copied stays.
  static bool XCopy(const TStringNomFitx& src, const TStringNomFitx& dst, TStringErr& err, bool overwrite,
                    TMonitorProc* monitor, const char* mask, bool onlyChanged);
  // Copies a whole folder as XCopy does, with progress (stepFormat, default
  // "Saving file: %s", and titleFormat filled with both folders) and a stop
  // checked after every entry of the top folder ("Operation canceled").
  static bool Copy_Carpeta(const TStringNomFitx& src, const TStringNomFitx& dst, TStringErr& err, bool overwrite,
                           TMonitorProc* monitor, const char* stepFormat, const char* titleFormat,
                           bool onlyChanged);
  static TStringNomFitx Get_Backup_Folder_Base_File();
  static void Set_Backup_Folder_Base_File(TStringNomFitx path);

  // ---- File search and device data-tree log (vornautils_busca.cpp) ----
  //
  // Listings are in name order; hidden entries, "." and ".." never appear.
  // The unit of a local path is the mount point of the volume holding it.

  // Appends the files of folder matching mask (empty: all) and, when
  // recursive, every file below the matching subfolders; not recursive,
  // the matching subfolders too when withFolders. False only for an empty
  // folder path (a missing folder lists nothing).
  static bool Files_Carpeta(const TStringNomFitx& folder, VectorS<TStringNomFitx>& list, bool recursive,
                            bool withFolders, DString mask);
  // Appends "<folder>/<name>" for every folder (the first file per folder,
  // names compared ignoring case) down to folders whose path holds fewer
  // than maxDepth separators; skipTop leaves out folder itself. The count
  // appended.
  static int Find_Files_Rec(const TStringNomFitx& folder, const TStringNomFitx& name,
                            VectorS<TStringNomFitx>& list, int maxDepth, bool skipTop);
  // Each installation: its settings file name below dataRoot and its
  // program folder of the same name below programRoot. Pairs appended.
  static int Find_Files(const TStringNomFitx& dataRoot, const TStringNomFitx& programRoot,
                        const TStringNomFitx& name, VectorS<TStringNomFitx>& files,
                        VectorS<TStringNomFitx>& folders, TMonitorProc& monitor);
  // Installations found by their language file "idioma.def" within two
  // levels of searchRoot, paired with the settings file of the same name
  // below dataRoot (or, failing that, the one in the program folder).
  static int Find_Files_Extended(const TStringNomFitx& dataRoot, const TStringNomFitx& searchRoot,
                                 const TStringNomFitx& name, VectorS<TStringNomFitx>& files,
                                 VectorS<TStringNomFitx>& folders, TMonitorProc& monitor);
  // "<folder>/*.<ext>" for every folder at or below folder holding a file
  // of the pattern's extension. The count appended.
  static int Find_ExtFiles_Rec(const TStringNomFitx& folder, const TStringNomFitx& pattern,
                               VectorS<TStringNomFitx>& list);
  // Deletes the entries of the pattern's folder whose name starts (with
  // case) with the name part before its first '*' and whose extension is
  // the pattern's (any case; "*" any; "*.*" deletes everything). False, and
  // nothing deleted, without an extension; false when any deletion failed.
  static bool Delete_Files_WildCards(const TStringNomFitx& pattern);
  // Writes logFolder/logName, a directory listing of the folders of
  // folderList (separated by ';' or ','; each listed once, subfolders
  // breadth first) with totals and, unless noFreeSpace, the free space of
  // each volume. labels: header, files, bytes, total, free space, kilobytes,
  // folders (texts 1246 to 1252 of "Menu"). False when the log cannot be
  // opened or comes out empty, or on a stop ("Operation canceled").
  static bool Create_Device_DataTree_Log(TStringNomFitx& folderList, const TStringNomFitx& logFolder,
                                         TStringNomFitx& logName, TMonitorProc* monitor, DString& error,
                                         bool noFreeSpace, DString label1, DString label2, DString label3,
                                         DString label4, DString label5, DString label6, DString label7);
  // Reads a device identity file ("RegInfo.ini", name=value lines). The
  // unit is the volume of the file, empty without a unit type. True when
  // the product is named and either the unit type is, or the product is a
  // desktop edition, or the system is "Windows" (any case) with the product
  // "Keltra" or "Windows". False, outs untouched, when it cannot be read.
  static bool Read_Device_Id_From_RegInfo_ini(const TStringNomFitx& file, DString& deviceId, DString& version,
                                              DString& os, DString& product, DString& unitType,
                                              DString& unitLetter, DString& cardId);
  // The volume of a path, with a final separator: a portable-device path
  // ("WPD:\" or "WPD:/") whole, a local path its mount point, a path with a
  // drive letter "X:/". False with "Bad format for unit drive = <path>".
  static bool GetPathVolume(const char* path, TStringNomFitx& volume, TStringErr& err);
};

// The program path as one argument of a desktop entry's Exec line: quoted,
// with the characters the entry format reserves escaped. False for a path
// that a desktop entry cannot hold (a line break).
bool DesktopExecArgument(const char* path, DString& out);

// Whether a product name is a desktop edition: online services answer and
// install the hook at start (IsTervSylaProduct). Without a hook: false.
void Set_IsTervSylaProduct_Hook(bool (*hook)(DString product));
bool (*Get_IsTervSylaProduct_Hook())(DString product);
