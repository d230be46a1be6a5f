#pragma once
// The analysis day of the titles marked 分析保持: their analyses keep their date and time
// over days, for conditions that use the previous day. Before the real-time screening of a
// day the day is written to the analysis-day file and analysed unattended by the quick
// analysis; the hits of held titles are carried from one day into the next.
//
// A file that cannot be written leaves the hit table and the day's result file as they
// were, so the two always agree. The unattended record shows no message; a run that
// carries the hits over at each day it walks is stopped by the failure, which names the file.

#include <functional>
#include <set>
#include <string>

#include "platform/files.h"

namespace qarn::realtime {

/// The analysis-day file of this system, deleted at each opening of the screening window.
std::string analysisdaypath();

/// Title t (0 .. 9) is marked 分析保持; title 10 never is.
bool titleheld(int t);

/// Keeps of the day's hits, per registered stock, the two newest of each held title and
/// drops every other hit: in the hit table and in the result file of day number n, which
/// is cut to its ten headers and the kept rows (written through a temporary file). With
/// Lasting::bycaller the new file reaches the disk when the caller syncs it and its
/// folder (a run that rewrites the file at every stock does so once, at its end). Throws
/// std::runtime_error naming the file and what to do when it cannot be rewritten: the hit
/// table and the file stay as they were.
void heldhitcarryover(int daynumber, platform::Lasting lasting = platform::Lasting::now);
/// Flushes the result files of the day numbers to disk with their folder, as a run that
/// rewrote them with Lasting::bycaller does at its end, every one even after a failure.
/// Throws std::runtime_error naming the first that failed ("ファイルに書き込めません。（…）"):
/// the files stay as they are, as do the hits written into them.
void resultfilessync(const std::set<int>& daynumbers);

/// What the record starts beyond itself: the quick analysis as an automatic run, and the
/// reload of the shown day.
struct analysisdayrecordhooks {
    std::function<void()> quickanalysis;
    std::function<void()> showndayreload;
};

/// With a held title screened, no hit of the shown day yet and today's trading day counted
/// in this run: writes the analysis day (before 09:00 the trading day before the newest)
/// to the analysis-day file, marks the automatic run and starts the quick analysis, then,
/// still before 09:00, carries the held hits over into the current trading day.
void analysisdayrecord(const analysisdayrecordhooks& hooks);

}  // namespace qarn::realtime
