/*
 * Lists the roots the chooser starts from, gives folder paths their final slash and settles the
 * typed text, creating a missing folder if the user agrees.
 */
#include "picking/folder_choice.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/notifier.h"

namespace qarn::picking {

namespace {

bool isfolder(const std::string& path)
{
    // The error_code overload reports failure as false instead of throwing.
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

bool createfolder(const std::string& path)
{
    std::error_code error;
    // Creates the last level only, so a missing parent is a failure.
    std::filesystem::create_directory(path, error);
    return !error && isfolder(path);
}

bool askcreate()
{
    return platform::notifier().ask(platform::programtitle, "フォルダを作成しますか？",
                                    platform::MessageIcon::Warning,
                                    platform::QuestionButtons::YesNo,
                                    platform::Answer::Yes) == platform::Answer::Yes;
}

}  // namespace

std::vector<std::string> folderroots()
{
    std::vector<std::string> roots{"/"};
    const char* home = std::getenv("HOME");
    // Without a usable HOME, or with "/" as home, the list holds just "/", which is always at
    // index 0.
    if (home != nullptr && *home != '\0' && std::string(home) != "/") {
        roots.push_back(folderastext(home));
    }
    return roots;
}

std::string folderastext(const std::string& path)
{
    return !path.empty() && path.back() == '/' ? path : path + "/";
}

std::string folderconfirm(const std::string& text)
{
    if (text.empty() || text == "/") {
        return text;
    }
    std::string path = text.back() == '/' ? text.substr(0, text.size() - 1) : text;
    if (!isfolder(path)) {
        // Asking comes first: No ends the loop before anything is created, Yes ends it only once
        // the folder exists.
        while (askcreate() && !createfolder(path)) {
        }
    }
    return path + "/";
}

}  // namespace qarn::picking
