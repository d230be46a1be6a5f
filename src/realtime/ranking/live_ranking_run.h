#pragma once
// What the ranking window does with its two tables, apart from its controls: opening a
// minute-file day (its date, its preset period, its received stocks), the designated
// stock's attributes, one ranking run over the received stocks into the pages of grids 0
// to 4, and the registered stocks' values and places for grid 5.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/dates.h"
#include "realtime/ranking/ranking_grid_text.h"
#include "realtime/ranking/ranking_rows.h"

namespace qarn::realtime {

constexpr int rankinggridpages = 5;
inline constexpr std::string_view designateddefaultcode = "1001";

/// The day of a minute day file: the date of the first date slot of its record 1, or
/// nothing when the file is missing or too short. The file is read only, never created.
std::optional<platform::DateTime> rankingdaydate(const std::string& path);

/// Whether the day's period starts preset to 取引開始時刻 .. 現在時刻 (today's day, once this
/// run appended today's trading day) rather than 取引開始時刻 .. 取引終了時刻. Compared by
/// calendar day.
bool rankingdayislive(std::optional<platform::DateTime> filedate, bool dayappended,
                      platform::DateTime neweststored);

/// The day summary of a day file name "qarnt####.dat": the name without its last four
/// characters and ".adm", in the minute folder.
std::string rankingsummarypath(const std::string& dayfile);

/// The designated stock: its code text and the listing type, sector and rank the scope
/// compares with.
struct rankingdesignated {
    std::string code{designateddefaultcode};
    std::int16_t listingtype = 0;
    std::int16_t sector = 0;
    std::int16_t stockrank = 0;
};
/// The stock of a typed code; a text that is not a number, or a code no stock has, gives
/// 1001's attributes and its code text back.
rankingdesignated rankingdesignatedstock(const std::string& text);

/// The window's two tables and what the last runs left in them.
struct rankingtables {
    rankingtable received;
    rankingtable registered;
    int rankedcount = 0;
    std::vector<int> registeredranks;
};

/// One ranking run: values, the sort by item `key` (1 .. 7, 0 for none) in the order,
/// and the lines of grids 0 to 4 (each up to 20 lines; the rest of a grid is blank).
std::array<std::vector<rankinggridline>, rankinggridpages> rankinggridsfill(rankingtables& tables,
                                                                            const rankingchoices& choices,
                                                                            int key, std::int16_t order);

/// The registered stocks valued afresh, placed in the order the last run sorted, and the
/// lines of grid 5 from registered row `scroll` + 1 on.
std::vector<rankinggridline> registeredgridfill(rankingtables& tables, const rankingchoices& choices, int key,
                                                std::int16_t order, int scroll);

}  // namespace qarn::realtime
