#pragma once
// The program's version number as the online services send and compare it.

// The program's version times 100 (VersionPrograma100 of the runtime, which
// lower libraries call directly).
int Version_Programa_100();
