#pragma once
// One web download run: the day's quotes of every stock fetched from one of the two web
// sources into yahoo/YahooHtm.txt, the futures and foreign lines added, the monthly company
// data refreshed on the first run of a month, and the file handed to the price-update
// window, which imports it. Every step is a procedure of its own file; this one keeps their
// order and what decides each, and ends the run at a step that fails.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/dates.h"

namespace qarn::download {

/// Shows the price-update window modally in the automatic mode updateautomode holds (10
/// the US indices, 2 the import of YahooHtm.txt). The web download window sets it.
extern std::function<void()> updatewindowshow;

struct webdownloadresult {
    bool completed = false;      ///< false when a step failed and ended the run
    bool imported = false;       ///< the price file was handed to the import
    std::string readout;         ///< obtained / expected and the market date, for meigaracodelbl
    bool notnewer = false;       ///< the market date is not later than the newest day stored before
};

/// One run from the source (1 the first, 2 the second). update hands the price file to the
/// import at the end; a reserved run (reservationactive) keeps a dated copy of it.
webdownloadresult webdownloadrun(std::int16_t source, bool update);
/// The messages that end a run, once the window shows its readout and takes commands
/// again: the pages that could not be fetched, and that the newest prices may be missing.
void webdownloadendmessages(const webdownloadresult& result);

/// The window's captions of the source: idle, and while a run goes.
std::string idlecaption(std::int16_t source);
std::string runcaption(std::int16_t source);
/// Label3 before any run.
std::string idlestatus(std::int16_t source);

/// True when a run with the newest stored day on that date, today being today, is the
/// first of a new month (its day of the month is greater than today's).
bool monthchangedue(platform::DateTime neweststored, platform::DateTime today);

/// The stocks expected in the price file, and how many of them are missing.
int expectedlinecount();
int missinglinecount();

}  // namespace qarn::download
