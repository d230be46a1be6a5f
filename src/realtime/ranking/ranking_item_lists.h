#pragma once
// The ranking's named item lists, kept in qarn.rsl in the settings folder: 66-byte records,
// record 1 the list count and the list shown last, list n in record n + 1 (its key item,
// its seven item codes and its name). Records after the last list are kept but not read.
// Every change replaces the whole file through a temporary file, so that the file is
// always the one before or the one after.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "realtime/ranking/ranking_rows.h"

namespace qarn::realtime {

constexpr std::size_t rankitemlistrecordlength = 66;
constexpr std::size_t rankitemlistnamebytes = 50;

struct rankitemlist {
    std::int16_t key = 0;  // position 0 .. 6 among the seven items, -1 none
    std::array<std::int16_t, rankingitemcount> items{};  // item codes 0 .. 33, -1 none
    std::string name;  // as stored, without its padding
};

struct rankitemlistheader {
    std::int16_t count = 0;
    std::int16_t lastshown = 0;  // 0-based position of the list shown last
};

/// The lists of one qarn.rsl as read; writes go back to the same file.
class rankitemlistfile {
public:
    explicit rankitemlistfile(std::filesystem::path path);

    /// Reads the file. A missing file, or one holding no list, is made anew with `seed` as
    /// its one list. Item codes outside 0 .. 33 and key positions outside -1 .. 6 read as
    /// none, a list shown last outside the lists as the first.
    platform::WriteResult load(const rankitemlist& seed);

    const rankitemlistheader& header() const { return header_; }
    const std::vector<rankitemlist>& lists() const { return lists_; }

    /// Appends the list and makes it the one shown last.
    platform::WriteResult add(const rankitemlist& list);
    /// Rewrites list p (0-based) and makes it the one shown last.
    platform::WriteResult change(int p, const rankitemlist& list);
    /// Takes out list p (0-based; at least two lists): the lists after it move one record
    /// up, the file keeps its length, and the list before it (or the first) is shown last.
    platform::WriteResult remove(int p);
    /// Remembers p as the list shown last (written by save).
    void show(int p) { header_.lastshown = static_cast<std::int16_t>(p); }
    /// Writes record 1 from the window's copy.
    platform::WriteResult save();

private:
    platform::WriteResult write();
    void putlist(int n, const rankitemlist& list);

    std::filesystem::path path_;
    std::string bytes_;  // the file as last read or written
    rankitemlistheader header_;
    std::vector<rankitemlist> lists_;
};

/// The name of a list as the list selection shows it: every blank removed.
std::string rankitemlistshownname(const rankitemlist& list);

}  // namespace qarn::realtime
