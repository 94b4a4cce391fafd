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
};

// The program path as one argument of a desktop entry's Exec line: quoted,
// with the characters the entry format reserves escaped. False for a path
// that a desktop entry cannot hold (a line break).
bool DesktopExecArgument(const char* path, DString& out);
