/*
 * Converts the trade journal between its record file and the tradejournal table. Loading takes the
 * header first, then decodes each row and refreshes its name and latest price through the stock
 * lookup and the daily bars, which moves the chart stock as a side effect. Saving builds the whole
 * file in memory, adds the old file's surplus rows and replaces the file in one go.
 */
#include "store/trade_journal.h"

#include <optional>

#include "platform/clock.h"
#include "platform/file_texts.h"
#include "platform/files.h"
#include "settings/settings.h"
#include "store/daily_loader.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"

namespace qarn::store {

// The offsets are packed without alignment gaps, as the date at 42 shows, and have to match
// encodeTradeJournalRecord one for one.
tradejournalrecord decodeTradeJournalRecord(std::span<const std::uint8_t> bytes)
{
    FieldReader in(bytes);
    tradejournalrecord row;
    row.tradeno = in.int16(0);
    row.localno = in.int16(2);
    row.tradedate = in.real(4);
    row.stockcode = in.int32(12);
    row.stockname = in.text(16, 16);
    row.price = in.single(32);
    row.shares = in.single(36);
    row.tradekind = in.int16(40);
    row.latestdate = in.real(42);
    row.latestclose = in.single(50);
    row.taxmethod = in.int16(54);
    row.feetable = in.int16(56);
    return row;
}

Bytes encodeTradeJournalRecord(const tradejournalrecord& row)
{
    // The fields end at byte 58 of 68; the zero fill defines the last ten bytes.
    Bytes bytes(tradejournalrecordlength, 0);
    FieldWriter out(bytes);
    out.int16(0, row.tradeno);
    out.int16(2, row.localno);
    out.real(4, row.tradedate);
    out.int32(12, row.stockcode);
    out.text(16, 16, row.stockname);
    out.single(32, row.price);
    out.single(36, row.shares);
    out.int16(40, row.tradekind);
    out.real(42, row.latestdate);
    out.single(50, row.latestclose);
    out.int16(54, row.taxmethod);
    out.int16(56, row.feetable);
    return bytes;
}

namespace {

Bytes encodeHeader()
{
    Bytes bytes(tradejournalrecordlength, 0);
    FieldWriter out(bytes);
    out.int16(0, static_cast<std::int16_t>(tradejournalcount));
    out.int16(2, static_cast<std::int16_t>(tradejournallastno));
    out.int32(4, cashbalance);
    return bytes;
}

}  // namespace

void tradejournalload()
{
    RecordFile file(settings::meisai_file, tradejournalrecordlength, FileAccess::read);
    Bytes header = file.read(1);
    FieldReader in(header);
    int count = in.int16(0);
    tradejournallastno = in.int16(2);
    cashbalance = in.int32(4);
    // A negative stored count is taken as an empty journal.
    tradejournalcount = std::max(count, 0);
    if (tradejournalcount == 0) {
        return;
    }
    tradejournal.reset(static_cast<std::size_t>(tradejournalcount));
    bool previousrefreshed = false;
    for (int i = 1; i <= tradejournalcount; ++i) {
        tradejournalrecord& row = tradejournal[i];
        row = decodeTradeJournalRecord(file.read(i + 1));
        // Needs a successful lookup before it: after a code that was not found, the next row of
        // the same code is looked up again.
        if (i > 1 && previousrefreshed && row.stockcode == tradejournal[i - 1].stockcode) {
            row.stockname = tradejournal[i - 1].stockname;
            row.latestdate = tradejournal[i - 1].latestdate;
            row.latestclose = tradejournal[i - 1].latestclose;
            continue;
        }
        int slot = currentstockselect(row.stockcode);
        previousrefreshed = slot != -999;
        // A code without a stock keeps the name, date and close stored in the file.
        if (!previousrefreshed) {
            continue;
        }
        // Must follow currentstockselect, which supplies the slot and sets currentstockindex for
        // the name below.
        dailypriceloadbare(slot, platform::today());
        row.stockname = shortname(stockmaster[currentstockindex].companyname);
        row.latestdate = dailybars[newestdayindex].date;
        row.latestclose = dailybars[newestdayindex].close;
    }
}

void tradejournalsave()
{
    Bytes content = encodeHeader();
    for (int i = 1; i <= tradejournalcount; ++i) {
        Bytes row = encodeTradeJournalRecord(tradejournal[i]);
        content.insert(content.end(), row.begin(), row.end());
    }
    // The rows behind the count come from the file; a journal that is there but cannot be
    // read is not taken for an empty one, which would drop them.
    std::optional<std::string> old = platform::readFileBytesOrEmpty(settings::meisai_file);
    if (!old) {
        throw FileError(platform::unreadtext(settings::meisai_file));
    }
    // With two rows the content is 3 x 68 = 204 bytes; from an old file of 340 bytes the last 136,
    // rows 3 and 4, are carried over.
    if (old->size() > content.size()) {
        content.insert(content.end(), old->begin() + static_cast<std::ptrdiff_t>(content.size()), old->end());
    }
    replaceFile(settings::meisai_file, content);
}

}  // namespace qarn::store
