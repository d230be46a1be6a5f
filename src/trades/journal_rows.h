#pragma once
// One row of the trade journal as the journal window shows it: which frame takes it, the
// texts of its boxes, its commission and taxes, its settlement amount (buy frame) or its
// valuation at the newest close (sell frame), and which buttons can be pressed; and the
// walks between a trade's rows and between trades.
//
// A trade is an opening row with an odd trade number followed directly by its closing
// rows, which carry the next even number. Kinds 1 "買い（現物）", 2 "買い（信用）" and 3
// "売り（信用）" open a trade; 101, 102 and 103 close them. A closing row's date is 0
// while it is open and -1 while it is provisionally confirmed. Code 1001 is an index
// option.

#include <cstdint>
#include <string>

#include "store/system_tables.h"

namespace qarn::trades {

inline constexpr std::int32_t optioncode = 1001;
/// A closing row not closed yet, and one provisionally confirmed.
inline constexpr platform::DateTime openrowdate = 0;
inline constexpr platform::DateTime provisionalrowdate = -1;

/// Kinds 1, 2 and 103 are shown in the buy frame, every other kind in the sell frame.
bool buyrowkind(std::int16_t tradekind);
bool openingrow(const store::tradejournalrecord& row);
/// A row with a trade date (neither open nor provisional).
bool executedrow(const store::tradejournalrecord& row);

/// For an opening row its first closing row, for a closing row its opening row;
/// tradejournalcount + 1 when the journal has no such row.
int tradepartnerfind(int row);
/// The first row of the trade step trades away (from a closing row, that trade's first
/// closing row); tradejournalcount + 1 when there is none.
int tradegroupstep(int row, int step);

/// How the date, price and shares boxes of a frame are shown: locked on a cyan ground
/// (an opening or confirmed row), open on the window's ground, or open on magenta (a
/// provisionally confirmed row).
enum class EntryBoxes { locked, open, provisional };

struct TradeRowView {
    bool buyframe = true;
    bool opening = true;
    std::string date;
    std::string name;
    std::string code;
    std::string price;
    std::string shares;
    std::int64_t commission = 0;
    std::int64_t consumptiontax = 0;
    /// Buy frame: the option tax (shown for index options only); sell frame: the
    /// transaction tax.
    std::int64_t transactiontax = 0;
    bool transactiontaxshown = false;
    /// Sell frame only; hidden for index options.
    std::int64_t transfertax = 0;
    bool transfertaxshown = false;
    /// Buy frame "精算額：", sell frame "評価額：".
    std::int64_t amount = 0;
    EntryBoxes entry = EntryBoxes::locked;
    bool previousrow = false;  // "＜"
    bool nextrow = false;      // "＞"
    bool confirm = false;      // "確定"
    bool previoustrade = false;  // "前銘柄"
    bool nexttrade = false;      // "次銘柄"
};

/// The view of row (1 to tradejournalcount). An open closing row is valued at its
/// stock's newest close (an index option at its own price). Computing the commission may
/// turn a fee table 0 of the row or of feetablechoice into 1.
TradeRowView traderowview(int row);

}  // namespace qarn::trades
