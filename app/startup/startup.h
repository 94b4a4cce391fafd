#pragma once
// The program's start and stop. Lower libraries reach higher ones through
// hooks and registries that only the program fills; VornalisStart fills all
// of them in one fixed order and VornalisStop empties them again, so the
// program and the tests that need the whole set wire them the same way.
//
// Hooks that belong to the user interface (clipboard, busy cursor, system
// colours, report display, main-thread loop, key state) are left to it. The
// clock, time zone, tick counter and locale keep the system's own sources.

class DString;

// Brings the process up: the common log "vornalis.log", the code-page
// tables, the file back ends, the settings ("gps.ini" in the data folder),
// the program's language definition IdiomaDefGPS (its settings, the
// program title, the texts in the language the settings name), the units
// environment, the coordinate settings, the datum list, the picture
// services (raster plug-ins, temporary files, downloads and their three
// settings), the options manager's test of command-list entries, the folder
// of the shipped command lists that "/btn:<name>" names on the recorded
// command line (a name that is not one folder name is logged and ignored),
// the projection catalogue and the program's own TrueType text
// (the font callbacks of the drawing context; without a loadable font,
// logged, and text stays with GDI) and the mouse cursors of "symbols/skins"
// (one missing is reported and left without a cursor). programFolder holds
// the program's resources (language file, code-page tables, projection
// archive, cursors); null or empty: the folder of the executable. A missing
// or unreadable language file is logged and the built-in English texts
// answer.
//
// False, with the reason in error, when the process is started already or
// the program folder does not exist; nothing is wired then.
bool VornalisStart(const char* programFolder, DString& error);

// Undoes VornalisStart in the reverse order and leaves every hook unset
// (the settings are written first); the temporary files still recorded are
// deleted. The globals that the data made as it was used go first: the
// element tree's, the field registry, the drawing context's and OpenGL's.
// Nothing when not started.
void VornalisStop();

bool VornalisStarted();
