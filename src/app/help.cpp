/*
 * Works out the path of a help page and opens it with the desktop's opener. Topic pages are
 * derived from helpfilepath, which must therefore be set before helpopen is called.
 */
#include "app/help.h"

#include <system_error>

#include "app/app_state.h"
#include "platform/notifier.h"
#include "platform/process.h"

namespace qarn::app {

std::string helpfilepathmake(const std::string& appfolder) { return appfolder + "Help/qarnhelp.html"; }

std::string helptopicpath(const std::string& helpfile, int context)
{
    // Only the last path part changes: "Help/qarnhelp.html" with context 800030 becomes
    // "Help/800030.html".
    return std::filesystem::path(helpfile).replace_filename(std::to_string(context) + ".html").string();
}

bool helpopen(std::optional<int> context, const std::filesystem::path& opener)
{
    const std::string page = context ? helptopicpath(helpfilepath, *context) : helpfilepath;
    std::error_code error;
    // The tests run in order, so the opener is tried only for a page that exists. It receives an
    // absolute path, which does not depend on its current folder.
    if (page.empty() || !std::filesystem::is_regular_file(page, error) ||
        !platform::openWithDesktop(std::filesystem::absolute(page, error).string(), opener)) {
        platform::notifier().message(platform::programtitle, helpmissingmessage, platform::MessageIcon::Information);
        return false;
    }
    return true;
}

}  // namespace qarn::app
