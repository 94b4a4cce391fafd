#pragma once
// The whole program's run, shared by the entry and by the tests and
// benchmarks that start the real main window.

class TApplication;

// Brings the process up, shows the splash and the main form, runs the
// message loop until the main form closes and brings everything down
// again. The program folder (TStringNomFitx::Set_this_Path_Exe) must be
// set before. Returns the exit status.
int Vornalis_Ejecuta(TApplication& app);
