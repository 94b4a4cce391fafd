#pragma once
// TVornaUtils: services of the platform that the start and the file opener
// use: cleaning a path that arrived in a link, and telling the desktop which
// file types the program opens.
//
// On Linux the file types are a shared-mime-info package,
// $XDG_DATA_HOME/mime/packages/vornalis.xml, with one type per extension
// (GPX keeps the desktop's own type), and a desktop entry,
// $XDG_DATA_HOME/applications/vornalis.desktop, that opens them with the
// program in the program folder. Each file is replaced atomically; the
// desktop's caches are rebuilt by update-mime-database and
// update-desktop-database when they are installed.

class DString;
class TStringErr;

class TVornaUtils {
 public:
  // Rewrites a path received in a link, in place: back-slashes become "/"
  // (not in an http or https address), percent escapes are decoded ("+"
  // gives a blank), double quotes are removed and one final separator is
  // dropped.
  static void DecodeString(DString& text);

  // Registers the program's file types. Logs "Registrar_FileExts(): Begin"
  // and "...: End". True when the track, waypoint and route types were
  // registered; otherwise logs "Registrar_FileExts(): Errors in " with the
  // names of the failed kinds and puts the same text into err. A package or
  // entry that cannot be written, or a cache tool that fails, fails every
  // type that needs it; each such failure is logged as "RegisterFileType(): "
  // with its reason.
  static bool Registrar_FileExts(TStringErr& err);
};

// The program path as one argument of a desktop entry's Exec line: quoted,
// with the characters the entry format reserves escaped. False for a path
// that a desktop entry cannot hold (a line break).
bool DesktopExecArgument(const char* path, DString& out);
