#pragma once
// The changes the journal window makes to the trade journal in memory: a new trade, a
// closing row confirmed (in full or provisionally) or split after a partial confirmation,
// a trade deleted with the later trades renumbered. The window writes the journal and
// reads it back after each of them.
//
// They keep the journal's shape: trade numbers run from 1 to tradejournallastno without
// gaps, a trade's rows are contiguous (the opening row, then its closing rows whose
// localno is their place 1..n), and the opening row's localno is n.

#include <cstdint>
#include <optional>

#include "platform/dates.h"
#include "platform/table.h"
#include "store/system_tables.h"

namespace qarn::trades {

/// The journal file holds its row count and trade numbers in 16 bits.
inline constexpr int journalrowlimit = 32767;

inline constexpr const char* journalfullmessage = "取引明細の件数が上限（32767件）に達しているため、登録できません。";
inline constexpr const char* amounttoolargemessage = "金額が大きすぎるため、登録できません。";

/// What the "新規取引" frame holds.
struct TradeEntry {
    platform::DateTime date = 0;
    std::int32_t code = 0;
    float price = 0;
    float shares = 0;
    /// The item of "買い（現物）", "買い（信用）", "売り（信用）": 0, 1, 2.
    int kindindex = 0;
};

/// Appends the trade's opening row and its first open closing row, with the tax method
/// and fee table in force. False, and nothing changed, when the rows or the trade numbers
/// would pass journalrowlimit.
bool tradeappend(const TradeEntry& entry);

/// The closing row takes its trade date, price, shares and tax method.
void traderowconfirmset(int row, platform::DateTime date, float price, float shares, std::int16_t taxmethod);
/// The closing row is provisionally confirmed with its price and shares.
void traderowprovisionalset(int row, float price, float shares);

/// True when one more row still fits the journal.
bool journalrowfree();
/// Inserts after the closing row a new open closing row for the remaining shares (an
/// index option's carries the row's price), renumbers the trade's later closing rows and
/// raises the opening row's localno. The row must fit (journalrowfree).
void traderowsplit(int row, float remaining);

/// Drops the trade the row belongs to and lowers the later trades' numbers by 2; the
/// rows keep the rest of their fields. Returns the rows left.
int tradedelete(int row);

/// The cash balance after booking an amount (a settlement paid: negative), when the
/// amount and the balance fit the journal file's 32-bit field.
std::optional<std::int32_t> cashafterbooking(std::int64_t amount);

/// The journal in memory, kept to put back a change that cannot be stored.
struct JournalSnapshot {
    platform::Table<store::tradejournalrecord> rows;
    int count = 0;
    int lastno = 0;
    std::int32_t cash = 0;
};
JournalSnapshot journalsnapshot();
void journalrestore(const JournalSnapshot& snapshot);

}  // namespace qarn::trades
