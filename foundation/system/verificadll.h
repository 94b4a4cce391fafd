#pragma once
// Whether a library the program keeps in its own folder is there.

class DString;

// True when the file name of `name` exists in the program's folder (the
// executable's); any folder given with the name is ignored. Otherwise
// message becomes format filled with name, then "\r\n(", the full path
// looked for and ")\r\n", and the answer is false. format must hold one
// "%s" and nothing else for printf. Nothing is logged here.
bool Verifica_DLL(const char* name, const char* format, DString& message);
