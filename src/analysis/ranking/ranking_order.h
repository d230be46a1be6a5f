#pragma once
// Handing out the ranks of a ranking file (each active item among all rows and within
// each market) and keeping earlier results as generations qarnm000.rnk, qarnm001.rnk, ...
// with the newest at number 0.

#include <functional>
#include <string>

namespace qarn::analysis {

/// The status controls of the window a ranking step runs in; unset ones show nothing.
struct rankingview {
    std::function<void(const std::string&)> caption;
    std::function<void(const std::string&)> label;
    std::function<void(int)> progress;  // 0 to 100
    std::function<void(bool)> progressshown;
    std::function<void()> yield;  // lets pending window events run
};

/// Hands the text to a status control, when it is set.
void showstatus(const std::function<void(const std::string&)>& control, const std::string& text);

/// Fills the market sets and work sets from rankingrows entries 1 to
/// rankingworkheader.rowcount by each master entry's listing code (1, 2, any other).
void rankingsetsfill();

/// Ranks every active item of rankingworkheader in each market (全市場, プライム,
/// スタンダード, グロース) by a descending sort of the work set, storing position j as the
/// rank in rankingrows at the row's rownumber. Equal values take the heap sort's order,
/// each item's sort starting from the order the previous item's left.
void rankassign(const rankingview& view);

/// Sizes the ranking rows, the market sets and the work sets to the stock master, empty.
void rankingrowsreset();

/// Ranks rankingrows 1 to currentrankingheader.rowcount, held in master order, as
/// rankorderset does, without reading or writing a file; leaves them in code order and the
/// last row's stock as the chart stock.
void rankrowsheld(const rankingview& view);

/// Reads qarn.rnk, assigns its ranks and replaces it with the ranked rows; leaves
/// rankingrows ranked and ordered by ranksortkey and ranksortarray, and the last row's
/// stock as the chart stock.
void rankorderset(const rankingview& view);

/// Lists the generations that exist from 0 on (at most rankmaxfilecount): rankfiledates,
/// lastrankfilenumber and rankfilechoice.
void rankgenerationslist();

/// Start-up: loads qarn.rnk, lists the generations and, when there is none, copies an
/// existing qarn.rnk into qarnm000.rnk (listed undated, as the last generation 0).
void rankingfilesprepare();

/// Shifts the generations up by one (unless generation 0 holds qarn.rnk's date or no
/// date, which is then overwritten), copies qarn.rnk into qarnm000.rnk, lists the
/// generations and reads qarn.rnk's header into currentrankingheader.
void rankfilerotate();

}  // namespace qarn::analysis
