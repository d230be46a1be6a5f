/*
 * Changes the journal held in memory by keeping its row table, row count and last trade number in
 * step. A new trade adds two rows with consecutive numbers, its closing row is later filled in
 * place or split, and a deletion rebuilds the table without it. A caller tests for room before a
 * split and can take a snapshot first, which puts back rows, counters and cash together.
 */
#include "trades/journal_edit.h"

#include <vector>

#include "settings/settings.h"
#include "trades/journal_rows.h"

namespace qarn::trades {

using store::tradejournal;
using store::tradejournalcount;
using store::tradejournallastno;
using store::tradejournalrecord;

namespace {

void rowappend(const tradejournalrecord& row)
{
    // Both counters rise first, since the new row's index is the new count and its number the new
    // last number.
    ++tradejournalcount;
    ++tradejournallastno;
    tradejournal.resize(static_cast<std::size_t>(tradejournalcount));
    tradejournal[tradejournalcount] = row;
    tradejournal[tradejournalcount].tradeno = static_cast<std::int16_t>(tradejournallastno);
}

}  // namespace

bool tradeappend(const TradeEntry& entry)
{
    // Both limits are tested before the first append, so a refusal leaves no opening row without
    // its closing row: at 32,766 rows one place is free and the trade is refused.
    if (tradejournalcount + 2 > journalrowlimit || tradejournallastno + 2 > journalrowlimit) {
        return false;
    }
    tradejournalrecord opening;
    opening.localno = 1;
    opening.tradedate = entry.date;
    opening.stockcode = entry.code;
    opening.taxmethod = settings::taxsettings.capitalgain_tax;
    opening.feetable = store::feetableheader.feetablechoice;
    opening.price = entry.price;
    opening.shares = entry.shares;
    opening.tradekind = static_cast<std::int16_t>(entry.kindindex + 1);
    rowappend(opening);

    tradejournalrecord closing = opening;
    closing.tradedate = openrowdate;
    closing.price = entry.code == optioncode ? entry.price : 0;
    closing.tradekind = static_cast<std::int16_t>(entry.kindindex + 101);
    rowappend(closing);
    return true;
}

void traderowconfirmset(int row, platform::DateTime date, float price, float shares, std::int16_t taxmethod)
{
    tradejournalrecord& record = tradejournal[row];
    record.tradedate = date;
    record.price = price;
    record.shares = shares;
    record.taxmethod = taxmethod;
}

void traderowprovisionalset(int row, float price, float shares)
{
    tradejournalrecord& record = tradejournal[row];
    record.tradedate = provisionalrowdate;
    record.price = price;
    record.shares = shares;
}

// Only rows are counted, since a split adds a row under a trade number already in use.
bool journalrowfree() { return tradejournalcount + 1 <= journalrowlimit; }

void traderowsplit(int row, float remaining)
{
    tradejournalrecord added = tradejournal[row];
    added.tradedate = openrowdate;
    added.price = added.stockcode == optioncode ? added.price : 0;
    added.shares = remaining;
    const int opening = tradepartnerfind(row);
    ++tradejournal[opening].localno;

    tradejournal.resize(static_cast<std::size_t>(tradejournalcount));
    auto& rows = tradejournal.rows();
    // The vector counts from 0 and the table from 1, so begin() + row lies right after the closing
    // row: splitting row 2 creates row 3.
    rows.insert(rows.begin() + row, added);
    ++tradejournalcount;
    // A split of an inner closing row moves the later ones down: number them by place.
    std::int16_t place = 0;
    for (int i = opening + 1; i <= tradejournalcount && tradejournal[i].tradeno == added.tradeno; ++i) {
        tradejournal[i].localno = ++place;
    }
}

int tradedelete(int row)
{
    const int first = tradejournal[row].tradeno;
    const int second = tradejournal[tradepartnerfind(row)].tradeno;
    std::vector<tradejournalrecord> kept;
    bool dropped = false;
    for (int i = 1; i <= tradejournalcount; ++i) {
        tradejournalrecord record = tradejournal[i];
        if (record.tradeno == first || record.tradeno == second) {
            dropped = true;
            continue;
        }
        // Lowering by 2 keeps opening rows odd and closing rows even: once trade 3/4 is gone,
        // trade 5/6 becomes 3/4.
        if (dropped) {
            record.tradeno = static_cast<std::int16_t>(record.tradeno - 2);
        }
        kept.push_back(record);
    }
    tradejournal.rows() = kept;
    tradejournalcount = static_cast<int>(kept.size());
    tradejournallastno -= 2;
    return tradejournalcount;
}

std::optional<std::int32_t> cashafterbooking(std::int64_t amount)
{
    const std::int64_t after = static_cast<std::int64_t>(store::cashbalance) + amount;
    // The amount is tested by itself too: a balance of -1,000,000,000 plus 3,000,000,000 gives a
    // sum that fits, but the amount does not.
    if (amount < INT32_MIN || amount > INT32_MAX || after < INT32_MIN || after > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(after);
}

JournalSnapshot journalsnapshot()
{
    return {tradejournal, tradejournalcount, tradejournallastno, store::cashbalance};
}

void journalrestore(const JournalSnapshot& snapshot)
{
    tradejournal = snapshot.rows;
    tradejournalcount = snapshot.count;
    tradejournallastno = snapshot.lastno;
    store::cashbalance = snapshot.cash;
}

}  // namespace qarn::trades
