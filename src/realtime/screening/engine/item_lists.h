#pragma once
// Named item lists of the real-time windows: seven item codes, a key item among them and a
// name, kept in one file of fixed records. Record 1 holds the list count and the list shown
// last, list n lies in record n + 1; records after the last list are kept but not read, and
// the unused bytes of record 1 go back as they were read. The ranking's lists (qarn.rsl in
// the settings folder, 66-byte records) and the screening window's (qarn.ssl in the system
// folder, 72-byte records that add the ranking order and the number of ranks) differ only in
// the data of their itemlistkind. Every change replaces the whole file through a temporary
// file, so that the file is always the one before or the one after; a change that cannot be
// written leaves the lists in memory as they were.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace qarn::realtime {

constexpr std::size_t itemlistnamebytes = 50;
constexpr int itemlistitemcount = 7;

/// What tells one list file from the other: its name, its folder, its record and the word
/// its messages name it by.
struct itemlistkind {
    std::string_view filename;
    bool insystemfolder;  // else the settings folder
    std::size_t recordlength;
    bool rankfields;  // the ranking order, the number of ranks and a reserved field at 66
    std::string_view word;  // "スクリーニング" in "リアル株価スクリーニング項目リスト"
};

inline constexpr itemlistkind rankingitemlists{"qarn.rsl", false, 66, false, "ランキング"};
inline constexpr itemlistkind screeningitemlists{"qarn.ssl", true, 72, true, "スクリーニング"};

struct itemlist {
    std::int16_t key = 0;  // position 0 .. 6 among the seven items, -1 none
    std::array<std::int16_t, itemlistitemcount> items{};  // item codes 0 .. 33, -1 none
    std::string name;  // as stored, without its padding
    std::int16_t order = 0;  // 0 ascending, any other value descending (rank fields only)
    std::int16_t ranks = 0;  // 0 no limit (rank fields only)
    std::int16_t reserved = 0;
};

struct itemlistheader {
    std::int16_t count = 0;
    std::int16_t lastshown = 0;  // 0-based position of the list shown last
};

/// The lists of one file as read; writes go back to the same file.
class itemlistfile {
public:
    itemlistfile(std::filesystem::path path, const itemlistkind& kind);

    /// Reads the file. A missing file, or one holding no list, is made anew with `seed` as
    /// its one list. Item codes outside 0 .. 33 and key positions outside -1 .. 6 read as
    /// none, a list shown last outside the lists as the first. A file that cannot be read,
    /// or a new one that cannot be written, leaves the lists as they were.
    platform::WriteResult load(const itemlist& seed);

    const std::filesystem::path& path() const { return path_; }
    const itemlistheader& header() const { return current_.header; }
    const std::vector<itemlist>& lists() const { return current_.lists; }

    /// Appends the list and makes it the one shown last.
    platform::WriteResult add(const itemlist& list);
    /// Rewrites list p (0-based) and makes it the one shown last.
    platform::WriteResult change(int p, const itemlist& list);
    /// Takes out list p (0-based; at least two lists): the lists after it move one record
    /// up, the file keeps its length, and the list before it (or the first) is shown last.
    platform::WriteResult remove(int p);
    /// Remembers p as the list shown last (written by save); a p naming no list means the first.
    void show(int p);
    /// Writes record 1 from the window's copy.
    platform::WriteResult save();

private:
    struct state {
        std::string bytes;  // the file as last read or written
        itemlistheader header;
        std::vector<itemlist> lists;
    };

    /// Writes `next` and takes it as the state on success only.
    platform::WriteResult write(state next);
    void putlist(state& to, int n, const itemlist& list) const;

    std::filesystem::path path_;
    const itemlistkind& kind_;
    state current_;
};

/// The file of that kind in its folder.
std::filesystem::path itemlistpath(const itemlistkind& kind);

/// The name of a list as the list selection shows it: every blank removed.
std::string itemlistshownname(const itemlist& list);

/// The window's questions and refusals about its lists (a line break inside the questions).
std::string itemlistaddquestion(const itemlistkind& kind, std::string_view name);
std::string itemlistchangequestion(const itemlistkind& kind, std::string_view name);
std::string itemlistlastrefusal(const itemlistkind& kind);
std::string itemlistunregisteredrefusal(const itemlistkind& kind);
/// The warning when the file cannot be read or written, with the reason.
std::string itemlistfailure(const itemlistkind& kind, std::string_view reason);

}  // namespace qarn::realtime
