/*
 * Builds the Japanese messages for failures with files and folders, each naming its path once.
 * Those that take an error code end with the system's message for it; the forms without one read
 * errno when called, so they must come before any call that could change it.
 */
#include "platform/file_texts.h"

#include <cerrno>

namespace qarn::platform {

namespace {

std::string systemaccount(const std::error_code& error)
{
    // An error code of zero adds no brackets, and the message ends with the program's own words.
    return error ? "（" + error.message() + "）" : std::string();
}

std::error_code errnonow() { return {errno, std::generic_category()}; }

}  // namespace

std::string unwrittentext(const std::filesystem::path& path, const std::error_code& error)
{
    return "ファイルに書き込めません。（" + path.string() +
           "）ディスクの空きと、フォルダに書き込めることを確かめてください。" + systemaccount(error);
}

std::string unreadtext(const std::filesystem::path& path, const std::error_code& error)
{
    return "ファイルが読めません。（" + path.string() + "）ファイルがあり、読めることを確かめてください。" +
           systemaccount(error);
}

std::string unwrittenfoldertext(const std::filesystem::path& folder, const std::error_code& error)
{
    return "フォルダのファイルを書き換えられません。（" + folder.string() +
           "）ディスクの空きと、フォルダに書き込めることを確かめてください。フォルダは元のままです。" + systemaccount(error);
}

std::string unreadfoldertext(const std::filesystem::path& folder, const std::error_code& error)
{
    return "フォルダが読めません。（" + folder.string() + "）フォルダがあり、読めることを確かめてください。" +
           systemaccount(error);
}

std::string unmadefoldertext(const std::filesystem::path& folder, const std::error_code& error)
{
    return "フォルダを作れません。（" + folder.string() +
           "）同じ名前のファイルがないことと、その上のフォルダに書き込めることを確かめてください。" + systemaccount(error);
}

std::string readonlytext(const std::filesystem::path& path)
{
    return "読み取り専用のファイルは書き換えません。（" + path.string() +
           "）書き換えるときは、読み取り専用を外してください。";
}

// errno is read as an argument, before the longer form builds its strings, since allocation could
// change it.
std::string unwrittentext(const std::filesystem::path& path) { return unwrittentext(path, errnonow()); }

std::string unreadtext(const std::filesystem::path& path) { return unreadtext(path, errnonow()); }

}  // namespace qarn::platform
