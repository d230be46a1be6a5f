#pragma once
// The totals of the trade journal window and the gain figures of the trade on show,
// recomputed from every row each time a closing row is shown: the value and the gain of
// the open positions at the newest prices, all commissions and all taxes, with the
// capital-gains tax on the net gain under declared taxation. All sums are 64-bit.

#include <cstdint>
#include <optional>

namespace qarn::trades {

struct JournalTotals {
    std::int64_t openvalue = 0;        // "全評価額："
    std::int64_t totalgain = 0;        // "全評価損益："
    std::int64_t totalcommission = 0;  // "全手数料："
    std::int64_t totaltax = 0;         // "全税金："
    std::int64_t valuationgain = 0;    // "評価損益："
    /// "銘柄損益：" and "損益率："; nothing (the boxes keep their text) when the trade on
    /// show cost nothing.
    std::optional<std::int64_t> tradegain;
    std::optional<double> gainrate;
};

/// The gain of proceeds against a cost in percent, rounded to one decimal (halves up,
/// then the fraction dropped toward zero): 1,123,400 against 1,000,000 is 12.3.
double gainrate(std::int64_t proceeds, std::int64_t cost);

/// The totals when row is a closing row, nothing for an opening row. shownamount is the
/// row's amount as shown: its valuation ("評価額：") in the sell frame, its settlement
/// ("精算額：") in the buy frame. A closing row that closes part of its trade shows as
/// valuation gain its amount against the opening row's cost pro-rated to its shares; a
/// buy-back of part of a short sale, the sale's net proceeds pro-rated to its shares less
/// its settlement.
std::optional<JournalTotals> journaltotals(int row, std::int64_t shownamount);

}  // namespace qarn::trades
