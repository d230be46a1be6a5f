#pragma once
// The screening window's run over its seven condition slots: the hit-day file set up from
// every slot's existing work list, then each checked slot once, or once per day of a date
// list (day by day over all slots, or slot by slot over all days), each day's run loading
// as many block files as a run of today, ending at the file that holds the day. The stock
// master header's block numbers are put back on every way out.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis_tables.h"
#include "analysis/screening/screening_run.h"
#include "indicators/series.h"
#include "platform/dates.h"
#include "store/system_tables.h"

namespace qarn::analysis {

/// Puts the header's first and last block-file numbers and the days used back as they
/// were when it was made.
class HeaderRestore {
public:
    HeaderRestore() : saved_(store::masterheader) {}
    ~HeaderRestore() { restore(); }
    HeaderRestore(const HeaderRestore&) = delete;
    HeaderRestore& operator=(const HeaderRestore&) = delete;
    void restore() const;
    const store::stockmasterheader& saved() const { return saved_; }

private:
    store::stockmasterheader saved_;
};

/// The first and the last trading day of each daily block file 1 to the last one, from
/// days loaded from block file 1 (day index (j - 1) x 100 + 1 opens file j).
struct blockdays {
    platform::DateTime first = 0;
    platform::DateTime last = 0;
};
std::vector<blockdays> blockdaytable(const indicators::Series& days, int lastfile, int daysinlast);

/// The first block file for a day: as many files as firstfile leaves up to the last,
/// ending at the file that holds the day (at least file 1); nothing when no file holds it.
std::optional<int> blockwindow(platform::DateTime day, const std::vector<blockdays>& table, int firstfile);

/// The stored first file when it leaves at least four block files, else the largest that
/// does (1 at the least).
int usablefirstfile(int stored, int lastfile);

/// What the window hands the run: each slot's path and check (at [n]), Check1 and the
/// answer of the date-list set-up.
struct screeningslots_t {
    std::array<std::string, screeningslots + 1> paths;
    std::array<bool, screeningslots + 1> checked{};
    bool datefile = false;  // 別ファイル日付で分析
    bool daybyday = false;  // analysisdaybyday
};

/// Runs the slots; messages for what cannot run. The chart stock's series as loaded give
/// the run-start counts.
void screeningslotsrun(const screeningslots_t& slots, ScreeningView& view);

/// The folder part of a path, up to and including its last "/" ("" without one).
std::string folderof(const std::string& path);

/// The message of a condition file that did not run: why it was refused, or what could not
/// be read.
std::string conditionunreadable(const std::string& path, const screeningresult& result);

}  // namespace qarn::analysis
