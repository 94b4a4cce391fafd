#pragma once
// XDG folders of the program.
#include <string>

namespace platform {

// $XDG_DATA_HOME/Vornalis, or ~/.local/share/Vornalis; not created here.
std::string DataFolder();

// The folder that holds the running executable, without a trailing '/'.
std::string ProgramFolder();

}  // namespace platform
