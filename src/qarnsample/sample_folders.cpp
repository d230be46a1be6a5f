#include "qarnsample/sample_folders.h"

#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace qarn::sample {
namespace {

namespace fs = std::filesystem;

/// The path without the trailing "/" of the application folder, so that "a/file/" is
/// looked at as the file it names rather than failing as a folder.
fs::path withouttrailingslash(const fs::path& folder)
{
    return folder.has_relative_path() && folder.filename().empty() ? folder.parent_path() : folder;
}

bool writablefolder(const fs::path& folder)
{
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

/// What stands at the path: nothing (the path or a folder above it is missing), a link to
/// nothing, a folder, something else, or what could not be looked at.
enum class standing { missing, danglinglink, folder, other, unknown };

standing standingat(const fs::path& path)
{
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? standing::missing : standing::unknown;
    }
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? standing::danglinglink : standing::unknown;
    }
    return S_ISDIR(target.st_mode) ? standing::folder : standing::other;
}

/// Why a folder that is not there yet cannot be made: the first thing above it that is
/// there must be a folder the sample can write into.
std::optional<std::string> unmadereason(const fs::path& folder)
{
    fs::path above = folder;
    standing found = standing::missing;
    while (found == standing::missing) {
        fs::path parent = above.parent_path();
        if (parent.empty()) {
            parent = ".";
        }
        if (parent == above) {
            return "その上に何もありません。";
        }
        above = parent;
        found = standingat(above);
    }
    const std::string named = "（" + above.string() + "）";
    if (found == standing::danglinglink) {
        return "その上の" + named + "は行き先のないリンクです。";
    }
    if (found == standing::other) {
        return "その上の" + named + "はフォルダではなくファイルです。";
    }
    if (found == standing::unknown) {
        return "その上の" + named + "を調べられません。";
    }
    return writablefolder(above) ? std::nullopt : std::optional("その上のフォルダ" + named + "に書き込めません。");
}

/// The refusal: the folder and why, what more there is to say, and what to choose instead.
std::string refusal(const fs::path& folder, const std::string& why, const std::string& detail = "",
                    const std::string& choice = "書き込める")
{
    return "フォルダ（" + folder.string() + "）" + why + "、何も書かずに終わります。" + detail + "\nQARN_HOME と XDG_CONFIG_HOME で" +
           choice + "フォルダを選ぶか、scripts/run --sample を使ってください。";
}

std::optional<std::string> folderrefusal(const fs::path& folder)
{
    const fs::path path = withouttrailingslash(folder);
    switch (standingat(path)) {
    case standing::missing:
        if (const std::optional<std::string> reason = unmadereason(path)) {
            return refusal(folder, "を作れないため", *reason);
        }
        return std::nullopt;
    case standing::danglinglink:
        return refusal(folder, "が行き先のないリンクのため");
    case standing::other:
        return refusal(folder, "の場所にファイルがあるため");
    case standing::unknown:
        return refusal(folder, "を調べられないため");
    case standing::folder:
        break;
    }
    std::error_code error;
    if (!fs::is_empty(path, error) || error) {
        return refusal(folder, "が空ではないため",
                       "見本のインストールは、そこにある株価や設定を書き換えないよう、空のフォルダかまだないフォルダにだけ作ります。",
                       "空の");
    }
    if (!writablefolder(path)) {
        return refusal(folder, "に書き込めないため");
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> samplefoldersrefusal(const std::vector<fs::path>& folders)
{
    for (const fs::path& folder : folders) {
        if (std::optional<std::string> refused = folderrefusal(folder)) {
            return refused;
        }
    }
    return std::nullopt;
}

}  // namespace qarn::sample
