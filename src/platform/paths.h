#pragma once
// Where the program keeps its data, and the private folders of this user in which its
// sockets lie.

#include <string>

namespace qarn::platform {

/// The application folder: $QARN_HOME, or ~/.local/share/qarn/ when that is unset or
/// empty. Always ends in "/", so that file names can follow it directly.
std::string applicationFolder();

/// The folder of the running program's executable, where the programs built with it lie
/// (qarnfeed beside qarn); ends in "/", empty when it cannot be found.
std::string programFolder();

/// True when the folder is this user's alone: made with mode 0700 when missing; refused
/// when it is a link, not a folder, belongs to someone else or lets others in.
bool privateFolder(const std::string& path);

/// A private folder of this user for the program's sockets ("qarn-paging", "qarn-feed"):
/// below $XDG_RUNTIME_DIR, else in the temporary folder with the user id appended. Ends
/// in "/"; empty when the folder is not private.
std::string privateRuntimeFolder(const std::string& name);

}  // namespace qarn::platform
