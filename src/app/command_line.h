#pragma once
// The program's command line: a slash, an optional stock code, a slash and an optional
// settings folder, for example "/7203//home/me/qarn/". Paths here hold "/" themselves, so
// everything after the second slash is the folder.

#include <cstdint>
#include <string>
#include <string_view>

namespace qarn::app {

struct CommandLine {
    /// The stock code to open when the start-up ends; 0 when none.
    std::int32_t code = 0;
    /// The settings folder; "" unless it ends in "/" and holds qarn.ini.
    std::string folder;
};

/// The arguments joined by blanks, as the program received them.
std::string commandlinetext(int argc, const char* const* argv);

/// Reads the command line. The part before the first slash is ignored. A code that is not
/// numeric or not a 32-bit whole number gives 0; nothing in the text ends the program.
CommandLine commandlineparse(std::string_view text);

}  // namespace qarn::app
