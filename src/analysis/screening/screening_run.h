#pragma once
// One screening: a condition file tested over the whole market, one stock or the stocks of
// a list file as of one analysis day. The hits go to the day's numbered result list
// (result_files.h) and to the condition's work list, which keeps every stock found over
// many runs with the dates it was found on. Each stock tested becomes the chart stock; the
// last one stays so.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/condition_file.h"
#include "analysis/screening/result_files.h"

namespace qarn::analysis {

/// Where a run shows its progress: the window's caption, Label1 (the code under test),
/// Label3 (the analysis day) and ProgressBar1 (0 to 100).
class ScreeningView {
public:
    virtual ~ScreeningView() = default;
    virtual void caption(const std::string& text) = 0;
    virtual void stocklabel(const std::string& text) = 0;
    virtual void daylabel(const std::string& text) = 0;
    virtual void progress(float value) = 0;
};

struct screeningresult {
    /// The condition file as read; a fault means nothing was run or written.
    ConditionRead read;
    /// False when the file did not set up a run (a fault, fewer than five lines, a date or
    /// second-stock code that does not read, no trading day stored).
    bool ran = false;
    /// Why the run was refused before it wrote anything (a work list that cannot be written
    /// where the file places it), as the message names it; empty otherwise.
    std::string refusal;
    int hits = 0;
    /// The lines of the work list the run kept (workresultpath) below its title and date;
    /// none when it kept none.
    std::vector<std::string> worklist;
};

/// The files a run replaced without flushing them to disk, for its caller to flush at once.
using UnflushedFiles = std::vector<std::string>;

/// Runs the condition file of slot 1 to 7 for the date text (empty: the file's own date).
/// Its result files are flushed to disk before it returns, or, given unflushed, added
/// there for the caller to flush (flushwritten).
/// Sets workresultpath to the work list's path when the file names one and the run keeps
/// it, else empties it. Reads hitdaytable, slotresultfiles and slotchecked for the words
/// that refer to earlier slots' hits, and checkanalysisdayfile and datefilerun.
screeningresult screeningrun(const std::string& conditionpath, const std::string& datetext, int slot,
                             ScreeningView& view, UnflushedFiles* unflushed = nullptr);

/// The dates a work list holds for one stock, given as each of its lines' fields 4 onwards in
/// file order, as day indexes on the day axis (the trading days from the first block file
/// on, ascending): entry 1 the line's last date, at most ten; a later line of the stock
/// fills again from entry 1. -32767 where no date is listed; -999 for a date that is not a
/// trading day, with its warning once per run.
std::array<std::int16_t, 10> resultdatesload(const std::vector<std::vector<std::string>>& lines,
                                             const std::vector<platform::DateTime>& axis, DateWarnings& warned);

/// Sets workresultpath from the file's result location: the location when it ends in a
/// file name, "" when it ends in a folder; unchanged when the file cannot be read that far.
void resultplaceread(const std::string& conditionpath);

}  // namespace qarn::analysis
