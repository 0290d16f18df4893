#pragma once

#include <string>

namespace tavisco {

// The data folder that holds the working files of the open project, ending with "/". Engine and
// editor compute it the same way, anew for every use:
//   $TAVISCO_DATA_DIR when set and not empty (tests, the command-line tool);
//   else $XDG_DATA_HOME/Brenwolde/Tavisco/ when XDG_DATA_HOME is an absolute path;
//   else $HOME/.local/share/Brenwolde/Tavisco/;
//   else ./Brenwolde/Tavisco/ (no home folder known).
// The folder is per user; it is not created here.
std::string carpetaDatos();

// The maker folder, the parent of the data folder ("…/Brenwolde/"), ending with "/". With
// $TAVISCO_DATA_DIR set it is the parent of that folder.
std::string carpetaFabricante();

} // namespace tavisco
