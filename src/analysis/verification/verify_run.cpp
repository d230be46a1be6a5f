/*
 * Simulates buying the stocks of a screening result list and selling them later, and writes the
 * outcome as reports. verifyrun takes one list or walks a date list, and resultfileverify handles
 * one file through a FileVerification object. That object must first select the calendar stock,
 * then fix the result day and its offset, and only then verify stocks, because the later steps
 * count bars from that offset. The bars come from shared tables in store that hold one stock at a
 * time, so loading the next stock replaces them. Sums for the whole run gather in verifyrunstate.
 */
#include "analysis/verification/verify_run.h"

#include <cmath>
#include <filesystem>
#include <vector>

#include "analysis/screening/screening_driver.h"
#include "analysis/statistics/text_fields.h"
#include "analysis/verification/verify_report.h"
#include "common/text_split.h"
#include "common/text_units.h"
#include "indicators/extremes.h"
#include "indicators/series.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "store/daily_loader.h"
#include "store/market_pass.h"
#include "store/price_tables.h"
#include "store/stock_list_text.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"
#include "trades/trade_money.h"

namespace qarn::analysis {

namespace {

using platform::Money;

constexpr std::string_view filefailure = "株価検証用ファイルが見つかりません。";
// Marks a missing value in two roles: a slot when the stock lookup fails, and a price when a
// search over the period finds nothing.
constexpr int nobar = -999;

void warnuser(std::string_view text)
{
    platform::notifier().message(platform::programtitle, text, platform::MessageIcon::Warning);
}

/// The part of the file name before its first ".".
std::string basenameof(const std::string& path)
{
    // A name such as k20050315.old.txt gives k20050315; without a dot, find returns npos and
    // substr keeps the whole name.
    const std::string name = common::textafterlast(path, "/");
    return name.substr(0, name.find('.'));
}

std::optional<int> digits(std::string_view text)
{
    // Signs, spaces and decimal points are refused too, so stoi cannot fail on the format. The
    // callers pass at most four characters, which keeps the number within int.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    return std::stoi(std::string(text));
}

/// The rate box's text as an absolute rate in percent.
std::optional<double> rateof(const std::string& text)
{
    const std::optional<double> rate = platform::parseNumber(text);
    return rate ? std::optional<double>(std::fabs(*rate)) : std::nullopt;
}

/// The verification of one result list over its follow-up period: the trading days after
/// the result day up to the newest day, -offset of them.
class FileVerification {
public:
    // Only references are stored, so the state, the rates and the view must outlive this object.
    FileVerification(verifyrunstate& state, const verifyrates& rates, VerifyView& view)
        : state_(state), rates_(rates), view_(view)
    {
    }

    /// Moves the result date onto the calendar's trading day on or before it; false, after
    /// its message, when the date is after the newest day or is the newest day.
    bool calendarset(platform::DateTime date)
    {
        // Needs slot_ from calendarselect. The size is tested before the newest bar is read, as an
        // empty table has none.
        store::dailypriceloadbare(slot_, platform::today());
        if (store::dailybars.size() == 0 || store::dailybars[store::newestdayindex].date < date) {
            warnuser("株価検証用の日付が正しくありません。");
            return false;
        }
        const int index = store::datesearchdaily(date);
        // Zero or negative: with the newest bar at index 500 and the result day at 495 the offset
        // is -5, which means five follow-up days.
        offset_ = index - store::newestdayindex;
        if (offset_ == 0) {
            warnuser("検証日付が当日のため株価検証ができません。");
            return false;
        }
        // The bar's own date, which is earlier than the requested one when that was not a trading
        // day. It is kept in a member because the calendar's bars are replaced when the first
        // stock is loaded.
        resultday_ = store::dailybars[index].date;
        return true;
    }

    /// False when the calendar stock is not in the master (after the lookup's message).
    bool calendarselect()
    {
        slot_ = store::currentstockselect(verifycalendarcode);
        return slot_ != nobar;
    }

    /// The stock lines of the list, each verified; false on the first that fails.
    bool stocksverify(const std::vector<std::string>& lines)
    {
        // Offset -5 gives a lookback of 6: the result day and the five days after it.
        store::MarketPass pass(platform::today(), store::Lookback{.daily = 1 - offset_});
        for (const std::string& text : lines) {
            const store::stocklistline line = store::stocklistlineread(text);
            // Lines of other kinds are passed over. A stock that fails ends the list at once, so
            // the file total below is not written.
            if (line.kind == store::stocklistlinekind::stock && !stockverify(line, pass)) {
                return false;
            }
        }
        verifytotalput(report_, false, investment_, proceeds_);
        return true;
    }

    ReportText& report() { return report_; }

private:
    bool stockverify(const store::stocklistline& line, store::MarketPass& pass)
    {
        // The label is set before yielding so that the window can repaint with the new code.
        view_.stocklabel(line.field(1));
        platform::notifier().yieldToEvents();
        const int slot = store::currentstockselect(line.code);
        if (slot == nobar) {
            return false;
        }
        // The bars, the share unit and the fee choice read below belong to the selected stock, so
        // they are read only after the selection and this load.
        pass.load(slot);
        shares_ = store::currentfinanceunit();
        broker_ = store::feetableheader.feetablechoice;
        // The offset was counted on the calendar stock but is applied to this stock's bars, so the
        // two must have their bars on the same days. A day without a price still holds a place as
        // an empty bar.
        const store::dailybar resultbar = store::dailybars[store::newestdayindex + offset_];
        const float buyprice = resultbar.close;
        verifytrade buy{resultday_, buyprice};
        trades::buycostcalc(buyprice, shares_, buy.commission, buy.tax, buy.amount, broker_);
        verifystockput(report_, line.field(1), line.field(2));
        verifybuyput(report_, buy);
        // The rates are read only after the buy block has been added, so an unreadable rate ends
        // the file with that block as the last thing in its report.
        const std::optional<double> target = rateof(rates_.target);
        const std::optional<double> losscut = rateof(rates_.losscut);
        const std::optional<verifyprices> prices =
            target && losscut ? verifypricescalc(buyprice, *target, *losscut) : std::nullopt;
        if (!prices) {
            return false;
        }
        // A stock without a price on the result day is not bought: it shows no sale.
        const bool bought = !resultbar.empty();
        exitput(*prices, buy.amount, bought);
        // Counts the follow-up days only, so the high and low of the result day itself stay out of
        // the search.
        const int period = -offset_;
        const indicators::Series series = indicators::dailyseries();
        const indicators::ExtremeBar highest = indicators::extremebar(
            series, indicators::ExtremeField::high, indicators::ExtremeKind::maximum, period, 0, nobar);
        const indicators::ExtremeBar lowest = indicators::extremebar(
            series, indicators::ExtremeField::low, indicators::ExtremeKind::minimum, period, 0, nobar);
        const store::dailybar& newest = store::dailybars[store::newestdayindex];
        verifysaleput(report_, verifysection::highest, extremesale(highest, bought), buy.amount);
        verifysaleput(report_, verifysection::lowest, extremesale(lowest, bought), buy.amount);
        verifysaleput(report_, verifysection::newest,
                      bought ? std::optional<verifytrade>(sale(newest.close, newest.date)) : std::nullopt, buy.amount);
        verifystockend(report_);
        return true;
    }

    /// The first close of the follow-up period past either price, booked into the sums.
    void exitput(const verifyprices& prices, Money cost, bool bought)
    {
        // Filled in by the breakout search. Starting close at nobar sends a stock that was not
        // bought down the same path as one that passed neither price.
        platform::DateTime date = 0;
        float close = nobar;
        if (bought) {
            indicators::bandbreakoutdaily(prices.target, prices.losscut, date, close, -offset_, 0, nobar);
        }
        if (close == nobar) {
            verifysaleput(report_, verifysection::noexit, std::nullopt, cost);
            return;
        }
        const verifytrade exit = sale(close, date);
        // Cost and proceeds are booked together and only for an exit, so stocks without one do not
        // enter the totals. The file's sums and the run's sums take the same amounts.
        investment_ += cost;
        proceeds_ += exit.amount;
        state_.allverifyinvestment += cost;
        state_.allverifyproceeds += exit.amount;
        // The search reports one close without saying which price it passed. Bought at 1000 with
        // both rates at 10, the prices are 1140 and 930: a close of 1150 is above the exact target
        // and goes under target, 920 goes under losscut.
        verifysaleput(report_, close > prices.exacttarget ? verifysection::target : verifysection::losscut, exit, cost);
    }

    /// A sale at a period's extreme; none when the period has no price.
    std::optional<verifytrade> extremesale(const indicators::ExtremeBar& extreme, bool bought)
    {
        if (!bought || extreme.value == nobar) {
            return std::nullopt;
        }
        return sale(extreme.value, extreme.bar.date);
    }

    verifytrade sale(float price, platform::DateTime date)
    {
        // Relies on the shares_ and broker_ that stockverify set for the current stock. The call
        // fills in the commission, tax and amount; the withholding value is required by it but not
        // used here.
        verifytrade trade{date, price};
        std::int16_t withholding = 0;
        trades::saleproceedstransfertax(price, shares_, trade.commission, trade.tax, trade.amount, broker_,
                                        withholding);
        return trade;
    }

    verifyrunstate& state_;
    const verifyrates& rates_;
    VerifyView& view_;
    ReportText report_;
    int slot_ = nobar;
    // Bars from the newest day back to the result day, as a negative number once calendarset has
    // succeeded.
    int offset_ = 0;
    platform::DateTime resultday_ = 0;
    std::int32_t shares_ = 0;
    std::int16_t broker_ = 0;
    // Sums of this file alone; those of the whole run are in state_.
    Money investment_ = 0;
    Money proceeds_ = 0;
};

}  // namespace

std::optional<platform::DateTime> resultfiledate(std::string_view basename)
{
    // The length picks the layout: k20050315 has nine characters and a four-digit year, k050315
    // has seven and a two-digit one.
    const bool fourdigits = common::textlength(basename) >= 9;
    std::optional<int> year = digits(common::textmid(basename, 2, fourdigits ? 4 : 2));
    const std::optional<int> month = digits(common::textmid(basename, fourdigits ? 6 : 4, 2));
    const std::optional<int> day = digits(common::textmid(basename, fourdigits ? 8 : 6, 2));
    if (!year || !month || !day) {
        return std::nullopt;
    }
    // A year of 05 becomes 2005 and 29 becomes 2029, while 30 becomes 1930.
    if (!fourdigits) {
        *year += *year < 30 ? 2000 : 1900;
    }
    // The month is checked first, so daysInMonth is called only with 1 to 12. This also turns down
    // days such as 30 February.
    if (*year < 100 || *month < 1 || *month > 12 || *day < 1 || *day > platform::daysInMonth(*year, *month)) {
        return std::nullopt;
    }
    return platform::dateSerial(*year, *month, *day);
}

std::optional<verifyprices> verifypricescalc(float buyprice, double targetrate, double losscutrate)
{
    // The constants are single-precision values; the rest is double precision.
    const double target = buyprice * (targetrate / 100 + 1 + static_cast<double>(0.04F));
    // With a buy price of 1000 and a loss-cut rate of 10 this is 1000 * (1 - 0.1 + 0.03), about
    // 930; the target at rate 10 is about 1140.
    const double losscut = buyprice * (1 - losscutrate / 100 + static_cast<double>(0.03F));
    const std::optional<std::int32_t> targetyen = platform::toInt32(target);
    const std::optional<std::int32_t> losscutyen = platform::toInt32(losscut);
    if (!targetyen || !losscutyen) {
        return std::nullopt;
    }
    return verifyprices{*targetyen, *losscutyen, static_cast<float>(target)};
}

bool resultfileverify(const std::string& path, bool showfailure, verifyrunstate& state, const verifyrates& rates,
                      VerifyView& view)
{
    // Common end for failures. In a date-list run showfailure is false and this stays silent,
    // although the warnings of calendarset appear in both kinds of run.
    const auto failed = [&] {
        if (showfailure) {
            warnuser(filefailure);
        }
        return false;
    };
    const std::optional<std::vector<std::string>> lines = inputfilelines(path);
    if (!lines) {
        return failed();
    }
    const std::string base = basenameof(path);
    const std::string reportpath = folderof(path) + base + ".ver";
    std::error_code error;
    // Done before the date is checked, so a file that fails early leaves no report of an earlier
    // run behind. The error_code form does not throw, and a missing old report is no problem.
    std::filesystem::remove(reportpath, error);
    const std::optional<platform::DateTime> date = resultfiledate(base);
    FileVerification file(state, rates, view);
    if (!date || !file.calendarselect()) {
        return failed();
    }
    // The user has already been told why, so this ends without a second message and without
    // writing a report.
    if (!file.calendarset(*date)) {
        return true;
    }
    verifyheadingput(file.report());
    const bool verified = file.stocksverify(*lines);
    // Appended even when a stock failed, so the all-files report includes the blocks finished up
    // to that point.
    if (state.verifyfilecount >= 1) {
        // The first file that reports opens the all-files report with its heading.
        state.allverify.append(file.report(), state.allverify.empty() ? 0 : verifyheadinglines);
    }
    // The write stands first in the condition so that it takes place even if verified is false.
    if (!file.report().write(reportpath).ok() || !verified) {
        return failed();
    }
    return true;
}

bool verifyrun(const std::string& path, const verifyrates& rates, VerifyView& view)
{
    // The contents are not used here; this only makes sure the file can be read before any old
    // report is deleted.
    if (!platform::readFileBytes(path)) {
        warnuser(filefailure);
        return false;
    }
    verifyrunstate state;
    if (basenameof(path) != "verifyday") {
        resultfileverify(path, true, state, rates, view);
    } else {
        const std::string folder = folderof(path);
        const std::string allpath = folder + "allverify.ver";
        std::error_code error;
        std::filesystem::remove(allpath, error);
        for (const std::string& line : inputfilelines(path).value_or(std::vector<std::string>{})) {
            // Raised before the call, so the first file already counts as part of a list run.
            ++state.verifyfilecount;
            // A line starting 2005/03/15 gives k20050315.txt: characters 1-4, 6-7 and 9-10 are
            // taken and the separators between them can be anything.
            const std::string name = "k" + common::textmid(line, 1, 4) + common::textmid(line, 6, 2) +
                                     common::textmid(line, 9, 2) + ".txt";
            // The result is not used, so a list that fails does not stop those after it.
            resultfileverify(folder + name, false, state, rates, view);
        }
        // Comes after the loop because the sums are complete only then.
        verifytotalput(state.allverify, true, state.allverifyinvestment, state.allverifyproceeds);
        if (!state.allverify.write(allpath).ok()) {
            warnuser(filefailure);
            return false;
        }
    }
    return true;
}

}  // namespace qarn::analysis
