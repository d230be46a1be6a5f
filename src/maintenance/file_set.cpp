#include "maintenance/file_set.h"

#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include "platform/files.h"

namespace qarn::maintenance {

namespace fs = std::filesystem;

std::string newfilename(const std::string& target)
{
    return target + ".new";
}

namespace {

std::string putinplace(const std::vector<std::string>& targets)
{
    for (const std::string& target : targets) {
        if (const platform::WriteResult synced = platform::syncPath(newfilename(target)); !synced) {
            return synced.reason();
        }
    }
    std::vector<std::pair<std::string, std::string>> moved;  // from, to: undone in reverse
    std::error_code error;
    for (const std::string& target : targets) {
        if (fs::exists(target)) {
            fs::rename(target, target + ".old", error);
            if (error) {
                break;
            }
            moved.emplace_back(target, target + ".old");
        }
        fs::rename(newfilename(target), target, error);
        if (error) {
            break;
        }
        moved.emplace_back(newfilename(target), target);
    }
    if (error) {
        for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
            std::error_code ignored;
            fs::rename(it->second, it->first, ignored);
        }
        return error.message();
    }
    std::set<fs::path> folders;
    for (const std::string& target : targets) {
        std::error_code ignored;
        fs::remove(target + ".old", ignored);
        folders.insert(fs::path(target).parent_path());
    }
    for (const fs::path& folder : folders) {
        (void)platform::syncPath(folder);
    }
    return {};
}

}  // namespace

std::string filesetreplace(const std::vector<std::string>& targets)
{
    const std::string failure = putinplace(targets);
    for (const std::string& target : targets) {
        std::error_code ignored;
        fs::remove(newfilename(target), ignored);
    }
    return failure;
}

}  // namespace qarn::maintenance
