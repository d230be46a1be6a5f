#pragma once
// The help: HTML pages below the application folder, opened with the desktop's opener.
// The contents are Help/qarnhelp.html; the topic of a context number is
// Help/<number>.html (100000 the logon, 700010 to 700030 the stock lists, 800030 the
// stock search).

#include <filesystem>
#include <optional>
#include <string>

namespace qarn::app {

inline constexpr const char* helpmissingmessage = "ヘルプがインストールされていません。";

/// appfolder + "Help/qarnhelp.html".
std::string helpfilepathmake(const std::string& appfolder);
/// The page of a context number, beside the contents page.
std::string helptopicpath(const std::string& helpfile, int context);

/// Opens the contents (no context) or a topic. When the page is missing, or the opener
/// cannot start, tells the user that no help is installed and returns false.
bool helpopen(std::optional<int> context, const std::filesystem::path& opener = "xdg-open");

}  // namespace qarn::app
