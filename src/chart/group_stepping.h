#pragma once
// Stepping through the serial group (one stock a line of a group file), the comparison
// group (two stocks a line, shown as chart stock and second stock) and the selected stocks
// (qarn.per in memory), with the side list that shows the list being stepped and the
// automatic display that steps on a timer. The lists and the side list live in
// chartstate.grouplists; the window is reached through commands().

#include <cstdint>
#include <string>
#include <vector>

#include "chart/chart_state.h"
#include "platform/dates.h"

namespace qarn::chart {

/// The step argument that refreshes the side list without opening a stock.
inline constexpr int refreshstep = -999;

/// The file a serial group path stands for: a last part of exactly "kyyyymmdd.txt" or
/// "Kyyyymmdd.txt" names "k" + the newest day as yyyymmdd + ".txt" in the same folder.
std::string datedserialpath(const std::string& path, platform::DateTime newestday);

/// The days added to a list date: barsshown x 0.75, halves to even, when
/// entrydayplus_check is 1; else 0.
int entrydayaddition();
/// The date a list entry opens at: today; with shownow_check 0 the group's date text plus
/// the addition, and the entry's own date plus the addition when it has one.
platform::DateTime listopendate(platform::DateTime entrydate, const std::string& groupdate);

/// A serial group file read: its entries, title and date text, and the codes of entry
/// lines that the stock master does not know.
struct serialfileread {
    std::vector<seriallistentry> entries;
    std::string title;
    std::string date;
    std::vector<std::int32_t> unknowncodes;
};
/// A comparison group file read likewise.
struct comparefileread {
    std::vector<comparepair> pairs;
    std::string title;
    std::string date;
    std::vector<std::int32_t> unknowncodes;
};
/// Reads a group file (code page 932); throws std::runtime_error when it cannot be read.
serialfileread serialfileparse(const std::string& path);
comparefileread comparefileparse(const std::string& path);

/// One step: 1 next, -1 previous, refreshstep only reads and shows the list.
void serialstockstep(int step);
void comparestockstep(int step);
void personalstockstep(int step);

/// Makes the pair the chart stock and the second stock, loads both as of today and draws
/// them at the later of their dates' display ends. Both codes are looked up first: when
/// either is missing from the stock master nothing changes and false comes back.
bool comparepairopen(const comparepair& pair);

/// The automatic display: its timer interval in milliseconds (adminimovetimer seconds, 10
/// milliseconds for 0), start (backward when Shift was down on the toolbar), stop, tick.
int autodisplayinterval();
void autodisplaystart(bool backward);
void autodisplaystop();
void autodisplaytick();

/// A left click on row r (from 0) of the side list: makes it the current entry and opens
/// its stock (a pair in comparison mode) at the row's date; an empty row only takes the
/// highlight away.
void sidelistclick(int row);

/// The stepping of the list the side list shows (selected stocks, comparison or serial).
void currentliststep(int step);

}  // namespace qarn::chart
