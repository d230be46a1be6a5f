/*
 * Builds the feed program's command line and keeps the single child process started with it in
 * feedprocesshandle. A restart checks the path first, then ends the old child, then tries the new
 * one, so a refused path leaves the running program alone.
 */
#include "realtime/feed/feed_program.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/paths.h"
#include "settings/settings.h"
#include "store/ramdisk_copy.h"

namespace qarn::realtime {

platform::Process feedprocesshandle;

namespace {

std::string lowercase(std::string text)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes of non-ASCII names can be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

/// An executable file named as the configured feed program.
bool feedprogramaccepted(const std::filesystem::path& program)
{
    std::error_code error;
    return !settings::feedprogram_name.empty() && std::filesystem::is_regular_file(program, error) &&
           ::access(program.c_str(), X_OK) == 0 &&
           lowercase(program.filename().string()) == lowercase(settings::feedprogram_name);
}

}  // namespace

std::string defaultfeedsocket()
{
    const std::string folder = platform::privateRuntimeFolder("qarn-feed");
    // An empty folder must give an empty path; appending the name to it would yield a socket in
    // the working directory.
    return folder.empty() ? std::string() : folder + "qarnfeed.sock";
}

std::string quotelinksocketpath()
{
    return settings::quotelink_socket.empty() ? defaultfeedsocket() : settings::quotelink_socket;
}

std::vector<std::string> feedprogramarguments()
{
    return {"--socket", quotelinksocketpath(),     "--system", settings::systemfolder,
            "--ticks",  store::tickfilefolder(),   "--config", settings::settingsfolder + "qarnfeed.ini"};
}

bool restartrealtimeserver(const std::string& path)
{
    if (path.empty()) {
        return false;
    }
    std::error_code error;
    const std::filesystem::path program = std::filesystem::absolute(path, error);
    if (error || !feedprogramaccepted(program)) {
        return false;
    }
    feedprocessend();
    for (int attempt = 0; attempt < 3; ++attempt) {
        platform::Process started = platform::Process::start(program, feedprogramarguments(), program.parent_path());
        if (started.started()) {
            // Only a process that started is kept; after three failures the handle stays empty, as
            // feedprocessend left it.
            feedprocesshandle = std::move(started);
            return true;
        }
    }
    return false;
}

void feedprocessend()
{
    feedprocesshandle.terminate();
    // A fresh handle makes a later call find no old child to end.
    feedprocesshandle = platform::Process();
}

}  // namespace qarn::realtime
