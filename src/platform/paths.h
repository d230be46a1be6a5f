#pragma once
// Where the program keeps its data.

#include <string>

namespace qarn::platform {

/// The application folder: $QARN_HOME, or ~/.local/share/qarn/ when that is unset or
/// empty. Always ends in "/", so that file names can follow it directly.
std::string applicationFolder();

}  // namespace qarn::platform
