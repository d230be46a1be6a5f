#pragma once
// The quote feed's trace files in the application folder, one per day and kind, appended
// to entry by entry: the relinks with their reasons, the link errors with the link state,
// and (when switched on) each watchdog pass that finds a row's close changing alone. A
// trace that cannot be written is skipped and said once; the feed goes on.

#include <functional>
#include <string>

namespace qarn::realtime {

/// Appends "RssRetryPrint_<yyyymmdd>.txt": the line of dashes, the time and the reason.
void rssretrytrace(const std::string& reason);
/// Notes a failure in the retry trace once for each text: a burst of updates that fail
/// alike leaves one entry, and the feed goes on.
void retrytraceonce(const std::string& text);
/// Runs one step of the recording; a file that fails, a table index outside its table or
/// a number beyond its range ends the step, noted once as the text and the reason.
void runtraced(const std::string& text, const std::function<void()>& step);

/// Appends "DdeErrPrint_<yyyymmdd>.txt": the error, its time and the link state. After
/// error 295 (messages lost) asks whether to end the program; Yes sets feedclosing and
/// runs the shutdown hook.
void ddeerrortrace(const std::string& number, const std::string& description);
/// Appends the row's line to "rss<symbol without / and .>_<yyyymmdd>.txt".
void rowtrace(int row);

/// Closes the quote window and runs the main window's shutdown: installed by the
/// application; nothing when none is.
extern std::function<void()> feedshutdownhook;

/// The question asked after error 295.
std::string lostmessagequestion();

/// Forgets which trace files were found unwritable and which failures were noted.
void feedtracesreset();

}  // namespace qarn::realtime
