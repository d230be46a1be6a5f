/*
 * Turns one journal row into the texts, charges and button states of its frame, and finds related
 * rows by trade number. The price and shares are first written as box texts, then read back to
 * compute the amount, the commission and the taxes, so the figures agree with what is shown. When
 * tradetimesettings is 1 the row's own fee table and tax method apply, otherwise the ones now in
 * force.
 */
#include "trades/journal_rows.h"

#include "common/text_split.h"
#include "platform/dates.h"
#include "settings/settings.h"
#include "trades/trade_money.h"
#include "trades/trade_state.h"

namespace qarn::trades {

using store::tradejournal;
using store::tradejournalcount;
using store::tradejournalrecord;

// A short sale (3) opens by selling, so its closing row 103 is the purchase; a long trade is the
// other way round.
bool buyrowkind(std::int16_t tradekind) { return tradekind == 1 || tradekind == 2 || tradekind == 103; }

bool openingrow(const tradejournalrecord& row) { return row.tradeno % 2 != 0; }

bool executedrow(const tradejournalrecord& row)
{
    return row.tradedate != openrowdate && row.tradedate != provisionalrowdate;
}

namespace {

// Several closing rows can share a number; scanning from row 1 gives the one placed first.
int firstrownumbered(int tradeno)
{
    for (int i = 1; i <= tradejournalcount; ++i) {
        if (tradejournal[i].tradeno == tradeno) {
            return i;
        }
    }
    return tradejournalcount + 1;
}

// A box's text read as whole yen (halves to even); the boxes read back hold the numbers
// just written.
std::int64_t whole(const std::string& text) { return wholeyen(platform::parseNumber(text).value_or(0)); }

// The trade amount of whole yen a unit times whole units.
std::int64_t wholeproduct(std::int64_t a, std::int64_t b)
{
    std::int64_t product = 0;
    // An overflowing product is thrown as MoneyOverflow, so a wrapped amount never reaches the
    // commission or the taxes.
    if (__builtin_mul_overflow(a, b, &product)) {
        throw MoneyOverflow();
    }
    return product;
}

// The option tax of an index option: none when its price is written with a decimal point.
std::int64_t optiontax(const std::string& pricetext, std::int64_t amount)
{
    if (common::textsplit(pricetext, ".").size() > 1) {
        return 0;
    }
    return pct(amount, settings::taxsettings.optiontorihiki_zeiritu);
}

// The transfer tax of a sell-frame row of a stock: the tax on the gain under declared
// taxation, else the income tax on the gain of a margin trade or the tax on the sale amount.
std::int64_t transfertax(int row, const TradeRowView& view, std::int64_t amount)
{
    tradejournalrecord& sold = tradejournal[row];
    const tradejournalrecord& partner = tradejournal[tradepartnerfind(row)];
    const bool margin = sold.tradekind == 102 || sold.tradekind == 3;
    // The partner of a short sale not yet bought back has price 0; its newest close stands in, or
    // the whole sale price would count as gain.
    const float buyprice = margin && partner.price == 0 ? partner.latestclose : partner.price;
    const float sellprice = static_cast<float>(platform::parseNumber(view.price).value_or(0));
    const auto shares = static_cast<std::int32_t>(whole(view.shares));
    // The broker is held by reference because the commission calculation may turn table 0 into 1,
    // and that change has to reach the record or the header.
    std::int16_t& broker = tradetimesettings == 1 ? sold.feetable : store::feetableheader.feetablechoice;
    std::int16_t method = tradetimesettings == 1 ? sold.taxmethod : settings::taxsettings.capitalgain_tax;
    if (method == 1) {
        return tradegaintax(buyprice, sellprice, shares, broker, method);
    }
    if (margin) {
        return tradegainincometax(buyprice, sellprice, shares, broker, method);
    }
    return pct(amount, settings::taxsettings.jyouto_zeiritu);
}

void entryboxesshow(int index, TradeRowView& view)
{
    const tradejournalrecord& row = tradejournal[index];
    if (openingrow(row)) {
        view.price = platform::formatSingle(row.price);
        return;
    }
    const tradejournalrecord& opening = tradejournal[tradepartnerfind(index)];
    view.previousrow = row.localno != 1;
    // The opening row's localno is the number of closing rows, so with 3 of them only the row
    // whose localno is 3 has no next row.
    view.nextrow = row.localno != opening.localno;
    if (executedrow(row)) {
        view.price = platform::formatSingle(row.price);
        return;
    }
    // A row still to be confirmed gets the newest date in place of its own, which is only the
    // marker 0 or -1.
    view.confirm = true;
    view.date = platform::formatDate(row.latestdate);
    // An option's newest close is the index level, not its premium.
    view.price = platform::formatSingle(row.stockcode == optioncode ? row.price : row.latestclose);
    view.entry = row.tradedate == openrowdate ? EntryBoxes::open : EntryBoxes::provisional;
}

}  // namespace

int tradepartnerfind(int row)
{
    const int tradeno = tradejournal[row].tradeno;
    return firstrownumbered(tradeno % 2 != 0 ? tradeno + 1 : tradeno - 1);
}

int tradegroupstep(int row, int step)
{
    // A trade takes two numbers, so a step of 2 keeps the parity: from closing number 4, one step
    // back is 2.
    int target = tradejournal[row].tradeno + 2 * step;
    if (target < 1) {
        target = 1;
    } else if (target > tradejournalcount) {
        target = tradejournalcount;
    }
    return firstrownumbered(target);
}

TradeRowView traderowview(int row)
{
    tradejournalrecord& record = tradejournal[row];
    TradeRowView view;
    view.buyframe = buyrowkind(record.tradekind);
    view.opening = openingrow(record);
    view.date = platform::formatDate(record.tradedate);
    view.name = record.stockname;
    view.code = std::to_string(record.stockcode);
    entryboxesshow(row, view);
    view.shares = platform::formatSingle(record.shares);

    const bool option = record.stockcode == optioncode;
    // An option's price is multiplied by 1000 before rounding, so its decimals count: 12.5 with 2
    // contracts gives 12,500 x 2 = 25,000. A stock's price is rounded first.
    const std::int64_t amount = option ? wholeproduct(wholeyen(platform::parseNumber(view.price).value_or(0) * 1000),
                                                      whole(view.shares))
                                       : wholeproduct(whole(view.shares), whole(view.price));
    std::int16_t& broker = tradetimesettings == 1 ? record.feetable : store::feetableheader.feetablechoice;
    view.commission = option ? optioncommission(amount) : tradecommission(moneyofyen(amount), broker);
    view.consumptiontax = pct(view.commission, settings::taxsettings.syouhi_zeiritu);
    const std::int64_t costs = view.commission + view.consumptiontax;
    if (view.buyframe) {
        view.transactiontaxshown = option;
        view.transactiontax = option ? optiontax(view.price, amount) : 0;
        view.amount = amount + costs + view.transactiontax;
    } else {
        view.transactiontaxshown = true;
        view.transactiontax = option ? optiontax(view.price, amount) : pct(amount, settings::taxsettings.torihiki_zeiritu);
        view.transfertaxshown = !option;
        view.transfertax = option ? 0 : transfertax(row, view, amount);
        view.amount = amount - costs - view.transactiontax - view.transfertax;
    }
    // Both numbers of a trade give the same answer: with last number 4, numbers 1 and 2 have only
    // a next trade, 3 and 4 only a previous one.
    view.previoustrade = record.tradeno - 1 > 1;
    view.nexttrade = record.tradeno + 1 < store::tradejournallastno;
    return view;
}

}  // namespace qarn::trades
