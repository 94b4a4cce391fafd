#pragma once
// Start-up: registers the back ends of files that are not on a local disk
// (web addresses, portable devices, Windows CE, in-process streams, FTP).

void FicheroQOR_RegistraRemotos();
// Takes them out again (shut-down).
void FicheroQOR_QuitaRemotos();
