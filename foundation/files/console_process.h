#pragma once
// Console programs run hidden with their output collected, and the
// Subversion client driven through them. Programs start from an argument
// vector (posix_spawn), never through a shell, so no path or text given here
// can change what is run.

#include <string>
#include <vector>

#include "foundation/files/nom_fitx.h"

class TMonitorProc;
class TStringErr;
struct TParamsFuncEvent;

// Splits a command-line text into arguments at blanks; double quotes keep
// blanks inside an argument and '\"' is a literal quote. Nothing else is
// interpreted (no variables, globs or redirections).
std::vector<std::string> SplitCommandLine(const char* line);

// Runs argv (argv[0] searched on PATH when it has no '/') in folder (the
// current folder when null), standard input empty, and appends everything
// it writes to its standard output and error to output, passing each piece
// to the monitor. Polls at most every 100 ms, so a stop request ends the
// child (SIGTERM, then SIGKILL) with "Canceled!". False with
// "Error en CreateProcess <command> le=<errno>" when it cannot start.
// exitCode (when given) gets the program's exit status; a program that
// runs and fails still gives true: callers judge its output or exit code.
bool ShellExecuteOutputV(const std::vector<std::string>& argv, DString& output, TStringErr& err,
                         TMonitorProc* monitor, const TStringNomFitx* folder, int* exitCode = nullptr);
// The same with the arguments as one text, split by SplitCommandLine.
bool ShellExecuteOutput(const DString& program, const DString& arguments, DString& output, TStringErr& err,
                        bool unused, TMonitorProc* monitor, TStringNomFitx* folder, int* exitCode = nullptr);
// The standard-input hook placed in the monitor during a run: the child
// reads nothing.
void SetStringInStdInput(TParamsFuncEvent&);

// ---- Subversion ----

enum TsvnStatus {
  eSvnNotVersioned = 0,
  eSvnAdded = 1,
  eSvnNormal = 2,
  eSvnModified = 3,
  eSvnError = 4,
  eSvnNotFound = 5,
};

// The client's program, "svn" on the search path by default.
void SVN_SetTool(const char* program);
// Tries up to 11 times, a second apart, until the output starts "A ".
bool SVN_Add(const char* path, TStringErr& err, TMonitorProc* monitor);
bool SVN_Delete(const char* path, TStringErr& err, TMonitorProc* monitor);
bool SVN_Commit(const TStringNomFitx& path, DString& output, TStringErr& err, TMonitorProc* monitor);
bool SVN_Update(const TStringNomFitx& path, DString& output, TStringErr& err, TMonitorProc* monitor);
bool SVN_Ejecuta_status(const char* path, DString& output, TStringErr& err, const char* option, bool listAll,
                        TMonitorProc* monitor);
bool SVN_GetFileStatus(const char* path, TsvnStatus& status, TStringErr& err);
// Milliseconds between the tries of SVN_Add (1000); tests shorten it.
void SVN_SetRetryPause(int ms);
