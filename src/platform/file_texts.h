#pragma once
// What a user reads when a file or folder cannot be read or written: the program's words,
// the file named once, what to do about it, then the system's own account in brackets
// ("ファイルに書き込めません。（/a/qarn.ini）ディスクの空きと、…（No space left on device）").
// Every reason the file layer gives is one of these, so that a caller may show it as it is.

#include <filesystem>
#include <string>
#include <system_error>

namespace qarn::platform {

/// A file (or a folder's entries) that cannot be written, replaced or flushed to disk.
std::string unwrittentext(const std::filesystem::path& path, const std::error_code& error);
/// A file that cannot be opened or read.
std::string unreadtext(const std::filesystem::path& path, const std::error_code& error);
/// A folder whose files cannot be written anew together, or whose list cannot be read.
std::string unwrittenfoldertext(const std::filesystem::path& folder, const std::error_code& error);
std::string unreadfoldertext(const std::filesystem::path& folder, const std::error_code& error);
/// A folder that cannot be made.
std::string unmadefoldertext(const std::filesystem::path& folder, const std::error_code& error);
/// A file the user marked read-only, which no writer replaces.
std::string readonlytext(const std::filesystem::path& path);

/// The same with the error errno holds now.
std::string unwrittentext(const std::filesystem::path& path);
std::string unreadtext(const std::filesystem::path& path);

}  // namespace qarn::platform
