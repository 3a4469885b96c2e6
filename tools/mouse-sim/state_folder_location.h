// Where the state folder is: the folder PERICONF_SIM_STATE names, else the
// folder "mouse-sim" beside this library.
#pragma once
#include <filesystem>

namespace mousesim {

std::filesystem::path StateFolderLocation();

}  // namespace mousesim
