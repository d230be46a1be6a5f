#pragma once
// The record that puts an order's files back. Before an order changes the orders file and
// its holdings files, what they held is written beside the orders file
// ("qarnorders.txt.undo", replaced whole): the orders file's length and each holdings
// file's bytes, or that it was missing. The order's last step
// removes it. A call that was cut short (a kill, a power cut) leaves it, and the next call
// puts every file back from it before anything else, so an order stands in all its files
// or in none. A record cut short itself is put back by the next call the same way, any
// number of times.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qarn::orderstandin {

/// What the files of an order held before it.
struct orderundo {
    struct heldfile {
        std::string path;
        std::optional<std::string> before;  // nothing: the file was missing
    };
    std::string orders;             // the orders file
    std::int64_t orderslength = 0;  // its length
    std::vector<heldfile> holdings;
};

/// The undo record of the orders file at the path.
std::string undopath(const std::string& orderspath);

/// Writes the record whole and flushed: false when it could not be, nothing changed.
bool undowrite(const std::string& path, const orderundo& undo);

/// Puts back the files of a record left at the path, then removes it and the temporary
/// files of replacements that were cut short; true when none is left (none was, or every
/// file was put back), false when a file could not be (the record then stays).
bool undoleft(const std::string& path);

/// Ends the order: removes the record, so that its changes stand. False when it stays.
bool undoend(const std::string& path);

/// Removes the temporary files beside the file that its replacements cut short by a kill left.
void lefttemporariesremove(const std::filesystem::path& file);

}  // namespace qarn::orderstandin
