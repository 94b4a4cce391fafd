#pragma once
// The command line, the first thing the program does. It acts on the
// switches, and when the arguments name files and an instance of the
// program is running already, hands them to that instance so that this
// process can end without a window. Later, the start-up of the main window
// and the controller ask it for the files and cloud links to open.
//
// Switches are exactly "/closeapp", "/closefactory" and "/registerFiles"
// (whole argument, case-sensitive), and "/btn:<folder>" (the start reads
// it). Every other argument that is not empty
// is a file argument: a path, or a cloud link of the program's scheme
// "vudurivoru://". A cloud link that holds "..", an absolute path or a NUL
// once decoded is refused: it is neither handed over nor opened. Links are
// logged without their query (from the first "?", "#", "&" or "=", plain
// or percent-encoded), since that is where access tokens travel.
//
// Everything here runs on the main thread, at start, before the settings
// are read.

#include "foundation/text/dstring.h"

class TStringNomFitx;
template <class T>
class VectorS;

// The product edition in force: 1 Terv (the default), 0 Syla, anything
// else an edition without hand-over to a running instance. Set by the
// program before the command line runs.
int Edicion_Producto();
void Set_Edicion_Producto(int edition);

// Records the arguments (UTF-8, argv[0] the program) for the queries below,
// clears both close flags and runs Ejecuta_CmdLineP on them. While it runs
// without a common log, its records go to "vornalis.log" in the data folder.
// True when the process must end now, without initialising anything else:
// the file arguments were taken by the running instance, or the file types
// were registered ("/registerFiles").
bool Ejecuta_CmdLine(int argc, char** argv);

// Handles count arguments, element 0 skipped, taken from args8 (UTF-8) or
// from argsW (UTF-16), which wins when both are given. A hand-over sends
// paths made absolute against the current folder, and links as they are,
// in their order; the result is true only when the instance answered that
// it took them. "/registerFiles" registers at once and ends the handling:
// what follows it is not looked at and nothing is handed over; an error of
// the registration reaches the log only.
bool Ejecuta_CmdLineP(int count, char** args8, char16_t** argsW);

// The program's cloud scheme as IsUriProtocolORUFile looks for it:
// "vudurivoru://".
DString GetUriProtocolORUVuduriVoru();
// True when the text, decoded as TVornaUtils::DecodeString does, holds the
// scheme anywhere ("/uri:vudurivoru://..." is a link too).
bool IsUriProtocolORUFile(DString text);
// A link of the scheme that may be opened or handed over: once decoded it
// holds no "..", what follows the scheme is not an absolute path (nor a
// drive letter), and no escape decodes to NUL.
bool IsUriProtocolORUFileSafe(const DString& text);
// The text as a log record may carry it: a link loses its query; any other
// text stays whole.
DString CmdLine_TextoLog(const DString& text);

// Appends the recorded arguments but the program and empty ones, one word
// each (an argument with blanks stays one word), and logs them all as
// "GetParametersFromCmdLine=" and the words.
void GetParametersFromCmdLine(VectorS<DString>& words);
// Appends the local file arguments: not empty, not a switch, not beginning
// with "-", not a cloud link. Each is logged as "GetLocalFilesFromCmdLine="
// and the argument; one with the extension "exe" (any case) is not
// appended. True when files holds at least one entry afterwards.
bool GetLocalFilesFromCmdLine(VectorS<TStringNomFitx>& files);
// Appends the cloud links of the command line that may be opened,
// unchanged.
void GetOruUriFilesFromCmdLine(VectorS<TStringNomFitx>& files);
// True when a recorded argument, the program's own path included, is text
// exactly.
bool IsCmdLine_Param(const char* text);

// "/closeapp": close once the files of the command line are open.
bool CloseAppAfterOpenFiles();
// "/closefactory": close once the map-building job is over.
bool CloseAppAfterQuerzan();
