#include "realtime/screening/orders/position_quotes.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "common/session_time.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "realtime/screening/engine/item_accessors.h"
#include "realtime/screening/engine/minute_prices_walk.h"
#include "realtime/screening/engine/minute_stock_day.h"
#include "realtime/screening/screening_state.h"
#include "settings/settings.h"
#include "store/stock_lookup.h"

namespace qarn::realtime {

namespace {

constexpr int dayslots = store::minuteslotsperday;

/// The day file in hand: the simulated day's over recorded data, else the chosen one.
int dayinhand()
{
    return screeningwindow.recordeddatamode == -1 ? settings::minutefilecount : dayfilechoicenumber().value_or(0);
}

/// The last slot of the day in hand in the quick analysis: that of the bar in hand.
int quickdayend()
{
    return settings::minutesperbar * screeningwindow.currentbar + dayslots;
}

struct positionfile {
    int number = 0;
    minutestockday day;
    /// The session date of the file's slot 1; nothing when the file has no slot times.
    std::optional<platform::DateTime> session;
};

/// The stock's price rows of the files from the day in hand down to 1, newest first.
std::vector<positionfile> positionfiles(int dayinhand, int dataslot)
{
    std::vector<positionfile> files;
    for (int f = dayinhand; f >= 1; --f) {
        positionfile file{f, readminuteprices(f, dataslot), std::nullopt};
        if (!file.day.slottimes.empty()) {
            file.session = common::sessiondatebefore6(file.day.slottimes.front());
        }
        files.push_back(std::move(file));
    }
    return files;
}

struct extremes {
    float high = 0;
    float lowathigh = 0;
    float low = 0;
    float highatlow = 0;
};

extremes windowextremes(const minutestockday& day, int start, int end, std::int16_t buysellindex)
{
    const itemscan scan = screeningscan(day, start, end, buysellindex);
    return {realitemhigh(scan), realitemlowathigh(scan), realitemlow(scan), realitemhighatlow(scan)};
}

/// The highs and lows over the files (newest first) down to the entry day's file `entryday`
/// (0: older than every file); the day in hand ends at `dayinhandend`.
void positionextremes(const std::vector<positionfile>& files, int entryday, int dayinhandend, int entryslot,
                      std::int16_t buysellindex, formula::AcquisitionTrack& track)
{
    track.highafter = 0;
    track.lowafter = itemnotfound;
    const int dayinhand = files.empty() ? 0 : files.front().number;
    const int entry = entryslot + buysellindex;
    bool beforeset = false;
    for (const positionfile& file : files) {
        if (file.number < entryday) {
            break;
        }
        const int end = file.number == dayinhand ? dayinhandend : dayslots;
        const int start = file.number == entryday ? entry : 1;
        if (file.number == entryday) {
            const extremes before = windowextremes(file.day, 1, std::max(entry - 1, 1), buysellindex);
            track.highbefore = before.high;
            track.lowathighbefore = before.lowathigh;
            track.lowbefore = before.low;
            track.highatlowbefore = before.highatlow;
            beforeset = true;
        }
        const extremes after = windowextremes(file.day, start, end, buysellindex);
        if (dayinhand == entryday) {
            track.highafter = after.high;
            track.lowathighafter = after.lowathigh;
            track.lowafter = after.low;
            track.highatlowafter = after.highatlow;
            continue;
        }
        // Older days replace an extreme only when beyond it, so on a tie the newer day's
        // companion value stays.
        if (after.high > track.highafter) {
            track.highafter = after.high;
            track.lowathighafter = after.lowathigh;
        }
        if (after.low < track.lowafter) {
            track.lowafter = after.low;
            track.highatlowafter = after.highatlow;
        }
    }
    if (!beforeset) {
        track.highbefore = track.lowathighbefore = track.lowbefore = track.highatlowbefore = 0;
    }
}

platform::DateTime entrysession(const formula::AcquisitionTrack& track)
{
    return common::sessiondatebefore6(static_cast<double>(track.date) + static_cast<double>(track.time));
}

}  // namespace

void positionhighlow(int dataslot, int entryslot, std::int16_t buysellindex, formula::AcquisitionTrack& track)
{
    const auto files = positionfiles(dayinhand(), dataslot);
    const platform::DateTime entry = entrysession(track);
    int entryday = 0;
    for (const positionfile& file : files) {
        if (file.session == entry) {
            entryday = file.number;  // the lowest file of the entry's date
        }
    }
    positionextremes(files, entryday, dayslots, entryslot, buysellindex, track);
}

void positionhighlowquick(int dataslot, int entryslot, std::int16_t buysellindex, formula::AcquisitionTrack& track)
{
    const auto files = positionfiles(dayinhand(), dataslot);
    const platform::DateTime entry = entrysession(track);
    int entryday = 0;
    for (const positionfile& file : files) {
        if (file.session && *file.session <= entry) {
            entryday = file.number;
            break;
        }
    }
    positionextremes(files, entryday, quickdayend(), entryslot, buysellindex, track);
}

void quicktodaybar(int dataslot, std::int16_t buysellindex, formula::FormulaInputs& inputs)
{
    std::optional<minutestockday> read;
    const minutestockday* walked = walkminuteprices(dayinhand(), dataslot);
    const minutestockday& day = walked != nullptr ? *walked : read.emplace(readminuteprices(dayinhand(), dataslot));
    const itemscan scan = screeningscan(day, 1, quickdayend(), buysellindex);
    inputs.intradayopen = realitemopen(scan);
    inputs.intradayhigh = realitemhigh(scan);
    inputs.intradaylow = realitemlow(scan);
    inputs.intradayclose = realitemcurrent(scan, 0);
}

void stockquotesread(int dataslot, float previousclose)
{
    auto& window = screeningwindow;
    const minutestockday day = readminutestockday(dayfilechoicestem(), dataslot);
    const itemscan scan = screeningscan(day, 1, dayslots);
    window.quotelastprice = realitemcurrent(scan, 0);
    window.quotebestask = realitemaskprice(scan);
    window.quotebestbid = realitembidprice(scan);
    const auto number = dayfilechoicenumber();
    if (!number || *number <= 1 || window.quotelastprice != 0) {
        return;
    }
    const minutestockday before = readminuteprices(*number - 1, dataslot);
    window.quotelastprice = realitemcurrent(screeningscan(before, 1, dayslots), previousclose);
    if (window.quotebestask == 0) {
        window.quotebestask = window.quotelastprice;
    }
    if (window.quotebestbid == 0) {
        window.quotebestbid = window.quotelastprice;
    }
}

namespace {

constexpr std::int16_t atopening = 2;  // 寄り付き
constexpr std::int16_t atclosing = 3;  // 引け
constexpr std::int16_t marketorder = 1;  // 成行

/// The time of a date-time text ("yyyy/mm/dd hh:nn:ss", a date or a time alone), when the
/// text is one.
std::optional<platform::DateTime> texttime(const std::string& text)
{
    const auto blank = text.find(' ');
    if (blank == std::string::npos) {
        if (platform::parseDate(text)) {
            return 0.0;
        }
        return platform::parseTime(text);
    }
    if (!platform::parseDate(text.substr(0, blank))) {
        return std::nullopt;
    }
    return platform::parseTime(text.substr(blank + 1));
}

/// The auction price an opening or closing market order entered at `entered` trades at,
/// with the clock text (in the same hour form) from which it stands; nothing when the
/// entry time falls in no auction.
struct auctionprice {
    float price = 0;
    std::string clockfrom;
    bool nightform = false;  // hours up to 8 raised by 24, else up to 6
};

std::optional<auctionprice> auctionfor(std::int16_t condition, const std::string& entered, int receivedindex)
{
    const auto& window = screeningwindow;
    const auto& received = window.receivedstocks;
    const int slot = received.contains(receivedindex) ? store::masterrowslot(received[receivedindex].stockindex) : -999;
    const auto dayitem = [&](int start, int end, bool current) {
        const minutestockday day = readminutestockday(dayfilechoicestem(), slot);
        const itemscan scan = screeningscan(day, start, end);
        return current ? realitemcurrent(scan, 0) : realitemopen(scan);
    };
    const std::string upto6 = common::hourplus24upto6(entered);
    const std::string upto8 = common::hourplus24upto8(entered);
    if (condition == atopening) {
        if (upto6 >= "08:00:00" && upto6 < "09:00:00") {
            return auctionprice{dayitem(1, 376, false), "09:00:00", false};  // 09:00 to 15:15
        }
        if (upto8 >= "16:15:00" && upto8 < "16:30:00") {
            return auctionprice{dayitem(451, dayslots, false), "16:30:00", true};  // 16:30 to 08:59
        }
        return std::nullopt;
    }
    if (upto8 >= "15:10:00" && upto8 < "15:15:00") {
        return auctionprice{dayitem(1, 436, true), "16:15:00", true};
    }
    if (upto8 >= "23:25:00" && upto8 < "32:59:59") {
        const float close = received.contains(receivedindex) ? received[receivedindex].previousday.close : 0;
        return auctionprice{close, "08:00:00", true};
    }
    return std::nullopt;
}

}  // namespace

float entrypriceadjust(int receivedindex, const std::string& pricetext, const std::string& datetimetext)
{
    const float recorded = platform::toSingle(platform::parseNumber(pricetext).value_or(0)).value_or(0);
    const auto& options = settings::realtimesettings;
    const std::int16_t condition = options.AutoDealExecCondCd_Combo;
    const auto entered = texttime(datetimetext);
    if ((condition != atopening && condition != atclosing) || options.AutoDealMarketOrderKbn_Option != marketorder ||
        !entered) {
        return recorded;
    }
    const auto auction = auctionfor(condition, platform::formatTime(*entered), receivedindex);
    if (!auction) {
        return recorded;
    }
    const std::string clock = platform::formatTime(platform::now());
    const std::string clockform = auction->nightform ? common::hourplus24upto8(clock) : common::hourplus24upto6(clock);
    if (auction->price != 0 && clockform >= auction->clockfrom) {
        return auction->price;
    }
    screeningwindow.positionlistfiletime = 0;
    return recorded;
}

}  // namespace qarn::realtime
