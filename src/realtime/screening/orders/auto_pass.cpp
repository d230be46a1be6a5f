#include "realtime/screening/orders/auto_pass.h"

#include <optional>
#include <string>

#include "common/session_time.h"
#include "common/text_split.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "realtime/recording/minute_slot.h"
#include "realtime/screening/engine/row_rank.h"
#include "realtime/screening/engine/screening_pass.h"
#include "realtime/screening/orders/order_build.h"
#include "realtime/screening/orders/position_checks.h"
#include "realtime/screening/orders/position_list.h"
#include "realtime/screening/orders/position_quotes.h"
#include "settings/settings.h"
#include "store/daily_loader.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::realtime {

std::function<void()> screeningshutdownhook;

namespace {

formula::EvaluationContext& context() { return *screeningwindow.context; }

double textnumber(const std::string& text) { return platform::parseNumber(text).value_or(0); }

/// Adds the interval to the stop counter and ends the program once it passes 600 seconds.
bool stopcount()
{
    auto& window = screeningwindow;
    window.stopcounter += window.screeninginterval;
    if (window.stopcounter > 600) {
        if (screeningshutdownhook) {
            screeningshutdownhook();
        }
        return true;
    }
    return false;
}

/// The automatic stop when no position was written this session day and the stop time
/// has passed; true when the program ends.
bool stopbytime()
{
    const auto& options = settings::realtimesettings;
    const auto& window = screeningwindow;
    if (options.AutoDealQarnStopTime == "00:00:00" || options.AutoDealQarnStopCheck != 1 || options.AutoDealDoten_Check == 1) {
        return false;
    }
    if (const auto written = filewrittentime(positionlistpath())) {
        if (common::sessiondatebefore6(platform::now()) <= common::sessiondatebefore6(*written)) {
            return false;
        }
    }
    const common::TextParts parts = common::textsplit(options.AutoDealQarnStopTime, ",");
    const bool evening = parts.size() > 1 && platform::formatTime(window.passtime) > "15:30:00";
    const platform::DateTime stop = platform::parseTime(parts[evening ? 2 : 1]).value_or(0);
    if (common::timeofdayplus1before6(stop) < common::timeofdayplus1before6(window.passtime)) {
        return stopcount();
    }
    return false;
}

bool rankedin(long long k)
{
    const std::int32_t limit = ranklimit();
    const auto& ranks = screeningwindow.rankposition;
    return limit == 0 || (ranks.contains(k) && limit >= ranks[k]);
}

float rankof(long long k)
{
    const auto& ranks = screeningwindow.rankposition;
    return ranks.contains(k) ? static_cast<float>(ranks[k]) : 0;
}

/// Loads registered stock k for its titles when the rank limit takes it.
bool registeredprepare(screeningpass& pass, long long k, bool single)
{
    return rankedin(k) && pass.stockprepare(screeningwindow.registeredstocks[k], rankof(k), !single);
}

/// Ordinary hits of the registered stocks' titles up to the exit title.
void othertitles(screeningpass& pass, int entry, int exit, bool single)
{
    auto& window = screeningwindow;
    for (long long k = 1; k <= window.registeredcount(); ++k) {
        if (!registeredprepare(pass, k, single)) {
            continue;
        }
        const screenstockrecord stock = window.registeredstocks[k];
        const autotradestate& state = window.autotradestates[k];
        for (int t = 0; t <= exit && t < analysistitlecount; ++t) {
            std::int16_t& mark = window.listhitmarks[k][static_cast<std::size_t>(t)];
            if (!titleactive(t) || t == entry + state.entrytitleoffset || t == exit + state.exitstage - 1 || mark != 0 ||
                !pass.titleholds(t)) {
                continue;
            }
            const std::int32_t code = resultpairwithdraw(stock.code, t, window.passtime);
            if (pass.hitrecord(t, stock, code) && code == -stock.code) {
                mark = -1;
            }
        }
    }
}

const positionrecord* listedposition(std::int32_t code)
{
    for (const positionrecord& position : screeningwindow.positiontable) {
        if (position.stock.code == code) {
            return &position;
        }
    }
    return nullptr;
}

bool waitingorderhour()
{
    const std::string clock = common::hourplus24upto6(platform::formatTime(platform::now()));
    return (clock >= "08:00:00" && clock < "09:00:00") || (clock >= "16:00:00" && clock < "16:30:00");
}

/// The new-order and cancel titles of the registered stocks.
void neworders(screeningpass& pass, int entry, bool single)
{
    auto& window = screeningwindow;
    const int cancel = settings::realtimesettings.AutoDealCancelAnalysis;
    for (long long k = 1; k <= window.registeredcount(); ++k) {
        if (!registeredprepare(pass, k, single)) {
            continue;
        }
        const screenstockrecord stock = window.registeredstocks[k];
        autotradestate& state = window.autotradestates[k];
        const int t = entry + state.entrytitleoffset;
        if (state.entrytitleoffset > 0) {
            if (const positionrecord* position = listedposition(stock.code)) {
                positiontrackset(*position, positionhighlow);
            }
        }
        if (!titleactive(t)) {
            continue;
        }
        window.analysisstepcode = 111;
        std::int16_t& mark = window.listhitmarks[k][static_cast<std::size_t>(t)];
        if (mark != 0) {
            continue;
        }
        window.analysisstepcode = 112;
        if (!pass.titleholds(t)) {
            continue;
        }
        window.analysisstepcode = window.lasthitstate = 113;
        mark = -1;
        window.activitycountdown = 86400;
        stockquotesread(store::masterrowslot(stock.stockindex), stock.previousday.close);
        if (!pass.hitrecord(t, stock, stock.code)) {
            continue;
        }
        if (t == entry) {
            holdingscheck(stock.code, state, 1);
            std::int16_t kind = orderkinds::neworder;
            const bool sent = analysisitemdatawrite(stock.code, kind, state) == 0;
            const bool limit = settings::realtimesettings.AutoDealMarketOrderKbn_Option == 0;
            if (sent && cancel >= 1 && (limit || waitingorderhour())) {
                state.entrytitleoffset = static_cast<std::int16_t>(cancel - entry - 1);
            }
        } else {
            std::int16_t kind = orderkinds::cancel;
            const bool sent = analysisitemdatawrite(stock.code, kind, state) == 0;
            analysiswaitseconds(5);
            if (sent) {
                state.entrytitleoffset = 0;
                state.entrycancelled = -1;
                window.activitycountdown = 0;
            }
        }
    }
}

/// The day's opening price of the stock as the daily bars loaded for today hold it.
std::optional<float> openingprice(std::int32_t code, platform::DateTime date)
{
    const int slot = store::currentstockselect(code);
    if (slot == -999) {
        return std::nullopt;
    }
    store::dailypriceload(slot, platform::today());
    const int index = store::datesearchdailyexact(date);
    return index >= 1 && store::dailybars.contains(index) ? std::optional(store::dailybars[index].open) : std::nullopt;
}

void positionlineread(const common::TextParts& f)
{
    auto& window = screeningwindow;
    const auto field = [&f](long long n) { return f.contains(n) ? f[n] : std::string(); };
    if (!platform::parseNumber(field(1)) || field(1).size() != 4 || !platform::parseNumber(field(3)) ||
        !platform::parseNumber(field(4))) {
        return;
    }
    const std::int32_t code = static_cast<std::int32_t>(textnumber(field(1)));
    const long long row = firstrowwithcode(window.receivedstocks, code);
    if (row == 0) {
        return;
    }
    positionrecord position;
    position.stock = window.receivedstocks[row];
    position.entryprice = entrypriceadjust(static_cast<int>(row), field(3), field(5));
    const std::string slot = timetominuteslot(common::hourplus24upto6(field(5)));
    const auto date = platform::parseDate(field(6));
    if (platform::parseTime(field(5)) && date && platform::parseNumber(slot)) {
        position.entryslot = static_cast<std::int16_t>(textnumber(slot));
        position.entrytime = field(5);
        position.entrydate = field(6);
        if (field(5).rfind("08", 0) == 0 && field(8) == "0") {
            if (const auto open = openingprice(code, *date)) {
                position.entryprice = *open;
            }
            const std::string clock = platform::formatTime(platform::now()).substr(0, 5);
            if (clock >= "08:00" && clock <= "09:02") {
                window.positionlistreload = -1;
            }
        }
    } else {
        position.entryslot = 1;
        position.entrytime = "09:00:00";
        position.entrydate = platform::formatDate(platform::today());
    }
    position.kind = platform::parseNumber(field(7)) ? field(7) : "0";
    window.positiontable.push_back(position);
}

void positionlistread()
{
    auto& window = screeningwindow;
    const std::optional<positionlistfile> file = positionlistfound();
    if (!file || (file->written == window.positionlistfiletime && window.positionlistreload == 0)) {
        return;
    }
    window.positionlistreload = 0;
    window.exitsent = 0;
    window.positionlistfiletime = file->written;
    window.positiontable.clear();
    for (const common::TextParts& fields : positionlistlines(file->path)) {
        positionlineread(fields);
    }
    const auto count = window.positiontable.size();
    window.simpositionkind = count == 1 ? static_cast<std::int16_t>(textnumber(window.positiontable[1].kind)) : 0;
    if (count >= 1 && window.activitycountdown == 0) {
        window.activitycountdown = 86400;
    }
}

bool exitallowed(const autotradestate& state, std::int32_t code)
{
    const auto& window = screeningwindow;
    const int e = settings::realtimesettings.AutoDealExecCondCd2_Combo;
    const std::string start = code >= 1005 && code <= 1009 ? "08:45" : "09:00";
    const std::string clock = platform::formatTime(window.passtime).substr(0, 5);
    const std::string morning = common::hourplus24upto6(clock);
    const std::string evening = common::hourplus24upto8(clock);
    return !(morning >= "08:00" && morning < start && e != 2) && !(evening > "15:15" && evening < "16:30" && e != 2) &&
           state.exitstage <= window.exitsplitcount && state.closeorderset == 0 && window.exitsent == 0;
}

/// The exit titles of the listed positions.
void exits(screeningpass& pass, int entry, int exit, bool single)
{
    auto& window = screeningwindow;
    const auto& options = settings::realtimesettings;
    for (long long p = 1; p <= static_cast<long long>(window.positiontable.size()); ++p) {
        const positionrecord position = window.positiontable[p];
        const std::int32_t code = position.stock.code;
        const long long k = firstrowwithcode(window.registeredstocks, code);
        autotradestate& state = positionstate(code);
        if (k != 0 && options.AutoDealOnly1Time_Check == 1 && titleactive(entry)) {
            window.listhitmarks[k][static_cast<std::size_t>(entry)] = -1;
        }
        holdingscheck(code, state, 11);
        float rank = 0;
        if (k != 0) {
            const int key = options.RealScreening[0] + 1;
            const float value = key >= 0 && key <= 7 ? window.registeredstocks[k].itemvalues[static_cast<std::size_t>(key)] : 0;
            rank = static_cast<float>(screeningrowrankfind(key, window.rankingorder, value));
        }
        if (!pass.stockprepare(position.stock, rank, !(single && k == 1))) {
            continue;
        }
        positiontrackset(position, positionhighlow);
        const int t = exit + state.exitstage - 1;
        window.analysisstepcode = 121;
        if (!exitallowed(state, code)) {
            continue;
        }
        window.analysisstepcode = 122;
        if (!(t < analysistitlecount && pass.titleholds(t) && titleactive(t) && window.exitpauseflag == 0)) {
            continue;
        }
        window.analysisstepcode = window.lasthitstate = 123;
        state.exithitflags[static_cast<std::size_t>(t)] = -1;
        for (long long r = 1; r <= window.registeredcount(); ++r) {
            if (window.registeredstocks[r].code == code) {
                window.autotradestates[r].exithitflags[static_cast<std::size_t>(t)] = -1;
            }
        }
        stockquotesread(store::masterrowslot(position.stock.stockindex), position.stock.previousday.close);
        if (!pass.hitrecord(t, position.stock, code)) {
            continue;
        }
        std::int16_t kind = orderkinds::exit;
        if (analysisitemdatawrite(code, kind, state) != 0) {
            continue;  // not received: a later pass tries again
        }
        window.exitsent = -1;
        state.entrytitleoffset = 0;
        if (dotenduecheck() == -1) {
            kind = orderkinds::reverse;
            analysisitemdatawrite(code, kind, state);
        }
        state.exitstage += 1;
        if (state.exitstage > window.exitsplitcount) {
            window.activitycountdown = 0;
        } else {
            state.closeorderset = 0;
        }
    }
}

void autopass()
{
    auto& window = screeningwindow;
    const auto& options = settings::realtimesettings;
    formula::OrderVariables& orders = context().orders;
    orders.newlimitpriceid = 0;
    orders.paylimitpriceid = 0;
    if (stopbytime() || (orders.rodezozureva == 1 && stopcount())) {
        return;
    }
    screeningpass pass(window.passtime);
    const int entry = options.AutoDealAnalysisTitle_Combo;
    const int exit = options.AutoDealAnalysisTitle2_Combo;
    if (!titleactivewithtext(exit) && !titleactivewithtext(entry)) {
        return;
    }
    if (window.listhitmarks.size() < window.registeredstocks.size()) {
        window.listhitmarks.resize(window.registeredstocks.size());
    }
    if (window.autotradestates.size() < window.registeredstocks.size()) {
        window.autotradestates.resize(window.registeredstocks.size());
    }
    const int chartstock = store::currentstockindex;
    pass.setup();
    const bool single = window.registeredcount() == 1;
    if (single) {
        pass.stockprepare(window.registeredstocks[1], rankof(1));
    }
    pass.headerswrite();
    pass.commongatecheck();
    int firstother = -1;
    for (int t = 0; t < exit && t < analysistitlecount && firstother < 0; ++t) {
        firstother = titleactive(t) ? t : -1;
    }
    const bool commonon = options.RssAnalysis_CommonAnalysis != 0;
    if (firstother >= 0 && window.commongate == -1 && !(commonon && firstother == analysistitlecount - 1)) {
        othertitles(pass, entry, exit, single);
    }
    if (window.commongate == -1) {
        neworders(pass, entry, single);
    }
    positionlistread();
    ordersinprogresscheck();
    exits(pass, entry, exit, single);
    store::currentstockindex = chartstock;
    screeningpass::finish();
}

}  // namespace

void screeningpassauto()
{
    const screeningpassguard guard;
    if (guard.acquired()) {
        autopass();
    }
}

}  // namespace qarn::realtime
