#include "order_undo.h"

#include <unistd.h>

#include <cstdio>
#include <system_error>

#include "platform/files.h"

namespace qarn::orderstandin {
namespace {

// The record: this first line, then an entry for the orders file and one for each holdings
// file, each "<tag> <bytes of the path> <bytes kept, or ->\n", the path, the bytes kept, "\n".
// The orders file keeps its length as decimal text.
constexpr std::string_view undohead = "qarnorder undo 1\n";

void entryput(std::string& text, char tag, const std::string& path, const std::optional<std::string>& kept)
{
    text += tag;
    text += " " + std::to_string(path.size()) + " " + (kept ? std::to_string(kept->size()) : "-") + "\n";
    text += path + kept.value_or("") + "\n";
}

std::string encoded(const orderundo& undo)
{
    std::string text(undohead);
    entryput(text, 'o', undo.orders, std::to_string(undo.orderslength));
    for (const orderundo::heldfile& file : undo.holdings) {
        entryput(text, 'h', file.path, file.before);
    }
    return text;
}

struct entry {
    char tag = 0;
    std::string path;
    std::optional<std::string> kept;
};

/// The entry at the offset, moving past it; nothing when the text holds no whole entry there.
std::optional<entry> entryget(const std::string& text, std::size_t& at)
{
    const std::size_t end = text.find('\n', at);
    if (end == std::string::npos) {
        return std::nullopt;
    }
    const std::string line = text.substr(at, end - at);
    entry found;
    unsigned long long pathsize = 0;
    char kept[24] = "";
    if (std::sscanf(line.c_str(), "%c %llu %23s", &found.tag, &pathsize, kept) != 3) {
        return std::nullopt;
    }
    const bool missing = std::string_view(kept) == "-";
    const unsigned long long keptsize = missing ? 0 : std::strtoull(kept, nullptr, 10);
    at = end + 1;
    if (pathsize > text.size() - at || keptsize > text.size() - at - pathsize ||
        text.size() - at - pathsize - keptsize < 1 || text[at + pathsize + keptsize] != '\n') {
        return std::nullopt;
    }
    found.path = text.substr(at, pathsize);
    if (!missing) {
        found.kept = text.substr(at + pathsize, keptsize);
    }
    at += pathsize + keptsize + 1;
    return found;
}

std::optional<orderundo> decoded(const std::string& text)
{
    if (!text.starts_with(undohead)) {
        return std::nullopt;
    }
    orderundo undo;
    std::size_t at = undohead.size();
    const std::optional<entry> orders = entryget(text, at);
    if (!orders || orders->tag != 'o' || !orders->kept) {
        return std::nullopt;
    }
    undo.orders = orders->path;
    undo.orderslength = std::strtoll(orders->kept->c_str(), nullptr, 10);
    while (at < text.size()) {
        const std::optional<entry> held = entryget(text, at);
        if (!held || held->tag != 'h') {
            return std::nullopt;
        }
        undo.holdings.push_back({held->path, held->kept});
    }
    return undo;
}

std::filesystem::path folderof(const std::filesystem::path& file)
{
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

/// Removes the file when it is there (its folder may be missing too), the removal flushed to disk.
bool removed(const std::filesystem::path& path)
{
    std::error_code failed;
    if (std::filesystem::remove(path, failed)) {
        return static_cast<bool>(platform::syncPath(folderof(path)));
    }
    return !std::filesystem::exists(path, failed) && !failed;
}

/// Puts a holdings file back as it was.
bool putback(const orderundo::heldfile& file)
{
    if (!file.before) {
        return removed(file.path);
    }
    const std::optional<std::string> now = platform::readFileBytesOrEmpty(file.path);
    return now == file.before || platform::writePrivateFileAtomically(file.path, *file.before);
}

/// Cuts the orders file back to its length before the order.
bool ordersputback(const orderundo& undo)
{
    std::error_code failed;
    const auto length = std::filesystem::file_size(undo.orders, failed);
    return failed || static_cast<std::int64_t>(length) <= undo.orderslength ||
           platform::cutFile(undo.orders, undo.orderslength, platform::Lasting::now);
}

}  // namespace

std::string undopath(const std::string& orderspath) { return orderspath + ".undo"; }

bool undowrite(const std::string& path, const orderundo& undo)
{
    return static_cast<bool>(platform::writePrivateFileAtomically(path, encoded(undo)));
}

bool undoleft(const std::string& path)
{
    lefttemporariesremove(path);
    const std::optional<std::string> text = platform::readFileBytesOrEmpty(path);
    if (!text) {
        return false;
    }
    if (text->empty() && !std::filesystem::exists(path)) {
        return true;
    }
    const std::optional<orderundo> undo = decoded(*text);
    if (!undo) {
        return false;
    }
    for (const orderundo::heldfile& file : undo->holdings) {
        if (!putback(file)) {
            return false;
        }
        lefttemporariesremove(file.path);
    }
    return ordersputback(*undo) && undoend(path);
}

bool undoend(const std::string& path)
{
    if (::unlink(path.c_str()) != 0) {
        return false;
    }
    // The record is gone and the order stands; a failed flush can only let a power cut bring
    // the record back, which then puts the files back as before the order.
    (void)platform::syncPath(folderof(path));
    return true;
}

void lefttemporariesremove(const std::filesystem::path& file)
{
    const std::string name = file.filename().string();
    std::error_code failed;
    for (std::filesystem::directory_iterator found(folderof(file), failed), end; !failed && found != end;
         found.increment(failed)) {
        // A replacement's temporary file carries the name of the file it replaces.
        const std::string entry = found->path().filename().string();
        if (platform::isReplacementTemporary(entry) && entry.find(name) != std::string::npos) {
            platform::removeLeftTemporary(found->path());
        }
    }
}

}  // namespace qarn::orderstandin
