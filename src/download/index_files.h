#pragma once
// The pseudo-stocks the day's price file does not carry (code 1020, the US indices, the
// exchange rates, the CME futures) and the foreign investors' orders: their text files in
// the system folder copied into the daily block files, and the two window commands that
// fetch fresh files first.

#include <functional>
#include <string>

namespace qarn::download {

/// The ten pseudo-stock codes the store imports bring in, in their order.
extern const char* const indexcodes[10];

/// Appends empty stock records to every daily block file (numbers 1 to the last) that
/// holds fewer records than the stock master has rows.
void blockfilespad();
/// Copies the day rows of systemfolder + <code>Data.txt into the stock's records of the
/// last three block files, on matching dates. Does nothing for an empty code, a missing
/// file or a code the stock master lacks.
void indexdatafileimport(const std::string& code);
/// Copies the rows of ForeignCapitalOrder.txt into the order fields of the date slots of
/// the last two block files, then rebuilds the trading-date table.
void foreignorderimport();
/// indexdatafileimport for every code of indexcodes, in order.
void indexcodesimport();

/// The page imports that fetch the indicator files, each with the window mode (2 = through
/// the price-update window): the procedures of index_pages.h and foreign_orders.h unless a
/// test installs others; a step without a procedure is passed over.
struct indicatorpages {
    std::function<void(int)> usindexupdate;
    std::function<void(int)> fxrateupdate;
    std::function<void(int)> cmefuturesupdate;
    std::function<void(int)> foreignorderdownload;
};
extern indicatorpages indicatorfetchers;

/// The window's US-index command: fetch the four US index files and import them. Pages that
/// could not be fetched are shown in one warning at the end.
void usindexfetchimport();
/// The window's command for every foreign indicator: fetch all files and import them.
void foreignindicatorsfetchimport();

/// The run button's caption and enabled state, driven by the two commands.
struct runbuttonview {
    std::function<void(const std::string&)> caption;
    std::function<void(bool)> enabled;
    std::function<void()> hidedatebox;
};
extern runbuttonview runbutton;

}  // namespace qarn::download
