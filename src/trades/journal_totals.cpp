/*
 * Recomputes the window's totals by walking every journal row once and adding its charges to
 * running sums. Buy rows add their full cost; sell rows add their net proceeds, kept apart for
 * closed positions and for the trade on show. Under declared taxation each sale's own tax is
 * worked out for the trade on show but left out of the overall sums, and one tax on the net gain
 * is taken after the walk. The results of the walk therefore have to be complete before any total
 * is formed.
 */
#include "trades/journal_totals.h"

#include <vector>

#include "settings/settings.h"
#include "trades/journal_rows.h"
#include "trades/trade_money.h"
#include "trades/trade_state.h"

namespace qarn::trades {

using platform::moneyToDouble;
using store::tradejournal;
using store::tradejournalcount;
using store::tradejournalrecord;

namespace {

// The first row of every trade number, so that each row's partner is found in one step;
// the same rows tradepartnerfind finds by walking the journal.
class PartnerIndex {
public:
    PartnerIndex()
    {
        // Walking backwards lets an earlier row overwrite a later one, so the first row of each
        // number remains. Rows count from 1, which leaves 0 free to mean that no row has the
        // number.
        for (int i = tradejournalcount; i >= 1; --i) {
            const int tradeno = tradejournal[i].tradeno;
            if (tradeno >= 1) {
                if (static_cast<std::size_t>(tradeno) >= first_.size()) {
                    first_.resize(static_cast<std::size_t>(tradeno) + 1, 0);
                }
                first_[static_cast<std::size_t>(tradeno)] = i;
            }
        }
    }

    int partner(int row) const
    {
        const int tradeno = tradejournal[row].tradeno;
        const int target = tradeno % 2 != 0 ? tradeno + 1 : tradeno - 1;
        const bool known = target >= 1 && static_cast<std::size_t>(target) < first_.size() &&
                           first_[static_cast<std::size_t>(target)] != 0;
        // A missing partner gives the same count + 1 as tradepartnerfind, so both searches can be
        // used alike.
        return known ? first_[static_cast<std::size_t>(target)] : tradejournalcount + 1;
    }

private:
    std::vector<int> first_;
};

bool declaredtaxation(const tradejournalrecord& row)
{
    return (tradetimesettings == 1 ? row.taxmethod : settings::taxsettings.capitalgain_tax) == 1;
}

std::int16_t& brokerof(tradejournalrecord& row)
{
    return tradetimesettings == 1 ? row.feetable : store::feetableheader.feetablechoice;
}

// A row's shares as money: an index option counts 1,000 units a contract.
Money sharesmoney(const tradejournalrecord& row)
{
    return row.stockcode == optioncode ? money(static_cast<double>(row.shares) * 1000) : money(row.shares);
}

std::int32_t wholeshares(const tradejournalrecord& row)
{
    return static_cast<std::int32_t>(wholeyen(moneyToDouble(sharesmoney(row))));
}

// The amount of a row at a price, with its commission, its consumption tax and, for an
// index option, its option tax.
struct RowCharges {
    Money amount = 0;
    std::int64_t commission = 0;
    std::int64_t consumption = 0;
    // Holds the amount times the percentage rate, not yet divided by 100; the callers divide it,
    // one flooring and the other rounding.
    std::int64_t option = 0;
};

RowCharges rowcharges(tradejournalrecord& row, Money price)
{
    RowCharges charges;
    charges.amount = moneyproduct(price, sharesmoney(row));
    if (row.stockcode == optioncode) {
        charges.commission = optioncommission(wholeyen(moneyToDouble(charges.amount)));
        charges.option = moneyproduct(charges.amount, money(settings::taxsettings.optiontorihiki_zeiritu));
    } else {
        charges.commission = tradecommission(charges.amount, brokerof(row));
    }
    charges.consumption = pct(charges.commission, settings::taxsettings.syouhi_zeiritu);
    return charges;
}

// The option tax is floored, and none when the price is written with a decimal point.
std::int64_t optiontaxdue(const RowCharges& charges, Money price)
{
    if (charges.option == 0) {
        return 0;
    }
    const bool decimal = platform::formatNumber(moneyToDouble(price)).find('.') != std::string::npos;
    return decimal ? 0 : percentfloor(charges.option);
}

Money totalcost(const RowCharges& charges, std::int64_t optiontax)
{
    return charges.amount + moneyofyen(charges.commission) + moneyofyen(charges.consumption) + moneyofyen(optiontax);
}

// What the opening row cost in all (its option tax rounded, not floored), spread over
// the given shares.
std::int64_t proratedcost(tradejournalrecord& opening, float shares)
{
    const RowCharges charges = rowcharges(opening, money(opening.price));
    const std::int64_t optiontax = wholeyen(moneyToDouble(charges.option) / 100);
    // The result is rounded once, after the multiplication: a stock purchase of 1,000 shares that
    // cost 1,001,050 in all gives 300,315 for 300 shares.
    return wholeyen(moneyToDouble(totalcost(charges, optiontax)) / moneyToDouble(sharesmoney(opening)) * shares);
}

class TotalsWalk {
public:
    // The partner is looked up through index_, which works only because index_ is declared before
    // shownpartner_ and so is built first. The shown row is kept as a reference into the journal,
    // so the table must not be resized during the walk.
    explicit TotalsWalk(int row) : row_(row), shown_(tradejournal[row]), shownpartner_(index_.partner(row)) {}

    JournalTotals run(std::int64_t shownamount)
    {
        for (int b = 1; b <= tradejournalcount; ++b) {
            rowadd(b);
        }
        const tradejournalrecord& partner = tradejournal[shownpartner_];
        JournalTotals totals;
        // Equal share counts mean the trade closes in one piece, so its whole proceeds and cost
        // are compared. Otherwise only the shown part counts: a sale netting 990,000 for 1,000
        // shares, with 400 bought back for 380,000, gives 396,000 - 380,000 = 16,000.
        if (shown_.shares == partner.shares) {
            totals.valuationgain = proceeds_ - cost_;
        } else if (!buyrowkind(shown_.tradekind)) {
            totals.valuationgain = shownamount - proratedcost_;
        } else {
            totals.valuationgain =
                wholeyen(static_cast<double>(partnernet_) / partner.shares * shown_.shares) - shownamount;
        }
        // A zero cost would make the rate a division by zero, so both figures stay empty.
        if (cost_ != 0) {
            totals.tradegain = proceeds_ - cost_;
            totals.gainrate = gainrate(proceeds_, cost_);
        }
        const std::int64_t gaintaxdue = gaintax(gain_);
        // Open positions bear only the tax they add to that on closed ones: net proceeds of
        // 900,000, of which 600,000 closed, with taxes of 30,000 and 20,000, leave 300,000 -
        // 10,000 = 290,000.
        totals.openvalue = net_ - closednet_ - (gaintaxdue - gaintax(closedgain_));
        totals.totalgain = net_ - buycost_ - gaintaxdue;
        totals.totalcommission = commission_;
        totals.totaltax = tax_ + gaintaxdue;
        return totals;
    }

private:
    bool inshowntrade(const tradejournalrecord& row) const
    {
        // The shown row is a closing row, so its number less 1 is its opening row; an opening row
        // here would match the trade before it.
        return row.tradeno == shown_.tradeno || row.tradeno == shown_.tradeno - 1;
    }

    void rowadd(int b)
    {
        tradejournalrecord& row = tradejournal[b];
        // A row not traded yet is valued at its stock's newest close.
        const bool ownprice = row.tradedate != openrowdate || row.stockcode == optioncode;
        const Money price = money(ownprice ? row.price : row.latestclose);
        const RowCharges charges = rowcharges(row, price);
        commission_ += charges.commission;
        tax_ += charges.consumption;
        const std::int64_t optiontax = optiontaxdue(charges, price);
        if (buyrowkind(row.tradekind)) {
            tax_ += optiontax;
            const std::int64_t cost = wholeyen(moneyToDouble(totalcost(charges, optiontax)));
            buycost_ += cost;
            if (inshowntrade(row)) {
                cost_ += cost;
            }
            return;
        }
        selladd(b, row, price, charges, optiontax);
    }

    void selladd(int b, tradejournalrecord& row, Money price, const RowCharges& charges, std::int64_t optiontax)
    {
        const bool option = row.stockcode == optioncode;
        const bool declared = declaredtaxation(row);
        tradejournalrecord& partner = tradejournal[index_.partner(b)];
        const float sellprice = static_cast<float>(moneyToDouble(price));
        std::int16_t& broker = tradetimesettings == 1 ? partner.feetable : store::feetableheader.feetablechoice;
        std::int16_t method = tradetimesettings == 1 ? row.taxmethod : settings::taxsettings.capitalgain_tax;
        // An option takes no part in the gain calculation, so its count is left at 0 and not used.
        const std::int32_t shares = option ? 0 : wholeshares(row);

        const std::int64_t transaction =
            option ? optiontax : percentfloor(moneyproduct(charges.amount, money(settings::taxsettings.torihiki_zeiritu)));
        std::int64_t transfer = 0;
        Money gain = 0;
        const bool margin = row.tradekind == 102 || row.tradekind == 3;
        const float buyprice = margin && partner.price == 0 ? partner.latestclose : partner.price;
        if (!option) {
            if (declared) {
                gain = tradegainmoney(buyprice, sellprice, shares, broker, method);
                transfer = gaintaxofmoney(gain);
                // Gains are summed before taxing, so a loss on one sale reduces the gain of
                // another.
                gain_ += wholeyen(moneyToDouble(gain));
            } else if (margin) {
                transfer = tradegainincometax(buyprice, sellprice, shares, broker, method);
            } else {
                transfer = percentfloor(moneyproduct(charges.amount, money(settings::taxsettings.jyouto_zeiritu)));
            }
        }
        const std::int64_t net =
            wholeyen(moneyToDouble(charges.amount - moneyofyen(charges.commission) - moneyofyen(charges.consumption) -
                                   moneyofyen(transaction) - moneyofyen(transfer)));
        // A short sale has its trade date from the start, so it counts as closed only when its
        // buy-back is executed. Provisionally confirmed rows still count as open.
        const bool closed = row.tradekind == 3 ? executedrow(partner) : executedrow(row);
        if (closed) {
            closednet_ += net + (declared ? transfer : 0);
            if (declared && !option) {
                // The same gain, unless it was taken against the newest close of a margin
                // trade's unpriced partner.
                closedgain_ += buyprice == partner.price ? wholeyen(moneyToDouble(gain))
                                        : tradegain(partner.price, sellprice, shares, broker, method);
            }
        }
        // The declared tax is charged on the net gain at the end, not per sale.
        tax_ += transaction + (declared ? 0 : transfer);
        // The sale's own declared tax is put back: a net of 950,000 after 10,000 tax adds 960,000
        // here, but 950,000 to the proceeds of the trade on show.
        net_ += net + (declared ? transfer : 0);
        if (inshowntrade(row)) {
            proceeds_ += net;
        }
        // Reached only when the row on show is a buy-back, since a purchase as partner has already
        // returned from rowadd.
        if (b == shownpartner_) {
            partnernet_ = net;
        }
        if (b == row_ && row.shares != partner.shares) {
            proratedcost_ = proratedcost(partner, row.shares);
        }
    }

    PartnerIndex index_;
    int row_;
    const tradejournalrecord& shown_;
    int shownpartner_;
    std::int64_t commission_ = 0;
    std::int64_t tax_ = 0;
    std::int64_t buycost_ = 0;
    std::int64_t net_ = 0;
    std::int64_t closednet_ = 0;
    std::int64_t gain_ = 0;
    std::int64_t closedgain_ = 0;
    std::int64_t proceeds_ = 0;
    std::int64_t cost_ = 0;
    std::int64_t proratedcost_ = 0;
    std::int64_t partnernet_ = 0;
};

}  // namespace

double gainrate(std::int64_t proceeds, std::int64_t cost)
{
    // 1,123,400 against 1,000,000 gives 12.34, then 123.4 + 0.5 = 123.9, cut to 123 and shown as
    // 12.3. A loss of 1.26 gives -12.6 + 0.5 = -12.1, cut to -12, so -1.2. The cost must not be 0.
    const double gain = (static_cast<double>(proceeds) / static_cast<double>(cost) - 1) * 100;
    return platform::fix(gain * 10 + 0.5) / 10;
}

std::optional<JournalTotals> journaltotals(int row, std::int64_t shownamount)
{
    if (openingrow(tradejournal[row])) {
        return std::nullopt;
    }
    // Each call builds a new walk, so the sums start from zero and the partner index matches the
    // journal as it now stands.
    return TotalsWalk(row).run(shownamount);
}

}  // namespace qarn::trades
