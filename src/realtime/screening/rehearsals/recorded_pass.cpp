#include "realtime/screening/rehearsals/recorded_pass.h"

#include <optional>
#include <string>

#include "common/session_time.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "realtime/recording/minute_slot.h"
#include "realtime/recording/replay_ticks.h"
#include "realtime/screening/engine/screening_pass.h"
#include "realtime/screening/orders/order_build.h"
#include "realtime/screening/orders/position_checks.h"
#include "realtime/screening/orders/position_list.h"
#include "realtime/screening/orders/position_quotes.h"
#include "settings/settings.h"
#include "store/minute_tables.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::realtime {
namespace {

/// The stock and moment a run has in hand.
struct recordedmoment {
    std::int32_t code = 0;
    platform::DateTime moment = 0;
};

std::optional<recordedmoment> tickinhand()
{
    const auto& window = screeningwindow;
    if (!replayticktable.contains(window.currenttickrow)) {
        return std::nullopt;
    }
    const replaytick& tick = replayticktable[window.currenttickrow];
    return recordedmoment{tick.code, tick.ticktime};
}

std::optional<recordedmoment> barinhand()
{
    const auto& window = screeningwindow;
    const long long bar = static_cast<long long>(settings::minutefilecount) * settings::barsperday + window.currentbar;
    if (!window.simstockcodes.contains(window.simstockindex) || !store::minutebars.contains(bar)) {
        return std::nullopt;
    }
    return recordedmoment{window.simstockcodes[window.simstockindex], store::minutebars[bar].datetime};
}

/// What sets the two passes apart; everything else they do alike.
struct recordedpassrules {
    std::optional<recordedmoment> (*inhand)();
    std::int16_t stepcodebase;  // the pass's digit of the step codes, × 100
    const char* daywindowend;   // "hh:nn", inclusive
    bool quickbar;              // the day so far from the bar in hand; the minute series stay as loaded
    positionhighlowfunction highlow;
    bool keptonly;              // while a kept-titles run goes, only the kept titles 1 .. 9
    std::int16_t holdingsmode;
};

constexpr recordedpassrules tickfilerun{tickinhand, 300, "15:15", false, positionhighlow, false, 2};
constexpr recordedpassrules quickanalysis{barinhand, 200, "15:30", true, positionhighlowquick, true, 3};

formula::EvaluationContext& context() { return *screeningwindow.context; }

/// Step code of title kind 1 (new order or cancel) or 2 (exit) at step 1, 2 or 3.
void stepcode(const recordedpassrules& rules, int kind, int step, bool hit = false)
{
    auto& window = screeningwindow;
    window.analysisstepcode = static_cast<std::int16_t>(rules.stepcodebase + kind * 10 + step);
    if (hit) {
        window.lasthitstate = window.analysisstepcode;
    }
}

/// Whether the run takes title t into account at all.
bool taken(const recordedpassrules& rules, int t)
{
    const auto& window = screeningwindow;
    if (!rules.keptonly || window.keptanalysisrun != -1) {
        return true;
    }
    return t >= 0 && t < analysistitlecount - 1 && window.keptanalysisflags[static_cast<std::size_t>(t)] == -1;
}

/// The titles other than the new-order and cancel title are evaluated from 08:30 to the
/// end of the day window, and in the evening from 16:00 to 08:59 of the next morning.
bool intimewindow(const recordedpassrules& rules, platform::DateTime moment)
{
    const std::string clock = platform::formatTime(moment).substr(0, 5);
    const std::string evening = common::hourplus24upto8(clock);
    return (clock >= "08:30" && clock <= rules.daywindowend) || (evening >= "16:00" && evening <= "32:59");
}

/// The chart stock the run has loaded, with its previous trading day.
screenstockrecord chartstock(std::int32_t code)
{
    screenstockrecord stock;
    stock.code = code;
    stock.name = store::currentcompanyname;
    stock.stockindex = static_cast<std::int16_t>(store::currentstockindex);
    if (store::dailybars.contains(store::newestdayindex - 1)) {
        const store::dailybar& bar = store::dailybars[store::newestdayindex - 1];
        stock.previousday = {bar.open, bar.high, bar.low, bar.close, bar.volume};
    }
    return stock;
}

bool prepare(screeningpass& pass, const recordedpassrules& rules, const screenstockrecord& stock)
{
    if (!pass.stockprepare(stock, 1, !rules.quickbar)) {
        return false;
    }
    if (rules.quickbar) {
        quicktodaybar(store::masterrowslot(stock.stockindex), context().orders.buysellindex, context().inputs);
    }
    return true;
}

/// Hands an order of the kind on and waits five seconds when a record was built; true when
/// the program accepted it. Events run during the wait, so the pass loads its stock again.
bool ordersend(screeningpass& pass, std::int32_t code, std::int16_t kind, autotradestate& state)
{
    const std::int32_t result = analysisitemdatawrite(code, kind, state);
    if (result != nohandoff) {
        analysiswaitseconds(5);
        pass.eventsletthrough();
    }
    return result == 0;
}

/// The titles before the exit title other than the new-order and cancel title; true when
/// they leave the stock prepared as a new preparation would: none of them hit.
bool othertitles(screeningpass& pass, const recordedpassrules& rules, const screenstockrecord& stock,
                 platform::DateTime moment, int entry, int exit)
{
    auto& window = screeningwindow;
    const autotradestate& state = simulatedtradestate();
    if (!prepare(pass, rules, stock)) {
        return false;
    }
    bool hit = false;
    const bool inwindow = intimewindow(rules, moment);
    for (int t = 0; t <= exit && t < analysistitlecount; ++t) {
        std::int16_t& flag = window.simentryhitflags[static_cast<std::size_t>(t)];
        if (!titleactive(t) || !taken(rules, t) || !inwindow || t == entry + state.entrytitleoffset ||
            t == exit + state.exitstage - 1 || flag != 0 || !pass.titleholds(t)) {
            continue;
        }
        hit = true;  // the hits the stock's results are built from change
        const std::int32_t code = resultpairwithdraw(stock.code, t, moment);
        if (pass.hitrecord(t, stock, code) && code == -stock.code) {
            flag = -1;
        }
    }
    return !hit;
}

/// The new-order or cancel title, the stock prepared again unless it still is.
void neworcancel(screeningpass& pass, const recordedpassrules& rules, const screenstockrecord& stock, int entry,
                 bool prepared)
{
    auto& window = screeningwindow;
    autotradestate& state = simulatedtradestate();
    if (!prepared && !prepare(pass, rules, stock)) {
        return;
    }
    const int t = entry + state.entrytitleoffset;
    if (state.entrytitleoffset > 0 && !window.positiontable.empty()) {
        positiontrackset(window.positiontable[1], rules.highlow);
    }
    if (!titleactive(t) || !taken(rules, t)) {
        return;
    }
    stepcode(rules, 1, 1);
    std::int16_t& flag = window.simentryhitflags[static_cast<std::size_t>(t)];
    if (flag != 0) {
        return;
    }
    stepcode(rules, 1, 2);
    if (!pass.titleholds(t)) {
        return;
    }
    stepcode(rules, 1, 3, true);
    flag = -1;
    if (!pass.hitrecord(t, stock, stock.code)) {
        return;
    }
    const auto& options = settings::realtimesettings;
    if (t == entry) {
        const int cancel = options.AutoDealCancelAnalysis;
        if (ordersend(pass, stock.code, orderkinds::neworder, state) && options.AutoDealMarketOrderKbn_Option == 0 &&
            cancel >= 1) {
            state.entrytitleoffset = static_cast<std::int16_t>(cancel - entry - 1);
        }
    } else if (ordersend(pass, stock.code, orderkinds::cancel, state)) {
        state.entrytitleoffset = 0;
        state.entrycancelled = -1;
    }
}

/// The listed positions of the stock, read again when the file was written since.
void positionsread(const screenstockrecord& stock)
{
    auto& window = screeningwindow;
    const std::optional<positionlistfile> file = positionlistfound();
    if (!file || file->written == window.positionlistfiletime) {
        return;
    }
    window.positiontable.clear();
    window.positionlistfiletime = file->written;
    window.simexitsent = 0;
    for (const common::TextParts& f : positionlistlines(file->path)) {
        const auto field = [&f](long long n) { return f.contains(n) ? f[n] : std::string(); };
        const auto code = platform::parseNumber(field(1));
        if (!code || field(1).size() != 4 || !platform::parseNumber(field(3)) || !platform::parseNumber(field(4)) ||
            *code != stock.code) {
            continue;
        }
        positionrecord position;
        position.stock = stock;
        position.entryprice = static_cast<float>(platform::parseNumber(field(3)).value_or(0));
        if (platform::parseTime(field(5)) && platform::parseDate(field(6))) {
            // A time the slot table does not know enters at the session's first minute.
            const auto slot = platform::parseNumber(timetominuteslot(common::hourplus24upto6(field(5))));
            position.entryslot = static_cast<std::int16_t>(slot.value_or(1));
            position.entrytime = field(5);
            position.entrydate = field(6);
        } else {
            position.entrydate = platform::formatDate(platform::today());
        }
        position.kind = platform::parseNumber(field(7)) ? field(7) : "0";
        window.positiontable.push_back(position);
    }
    window.simpositionkind = window.positiontable.size() == 1
                                 ? static_cast<std::int16_t>(platform::parseNumber(window.positiontable[1].kind).value_or(0))
                                 : 0;
}

/// At or past the close-entry time the run is asked to skip to the session's end instead.
bool closeentryreached(platform::DateTime moment)
{
    closeentryrecord& close = screeningwindow.closeentry;
    const std::string clock = common::hourplus24upto8(platform::formatTime(moment));
    if (close.closeentrytime == "00:00:00" || close.skipped != 0 ||
        clock < common::hourplus24upto8(close.closeentrytime)) {
        return false;
    }
    close.skiprequest = -1;
    return true;
}

void exits(screeningpass& pass, const recordedpassrules& rules, const screenstockrecord& stock,
           platform::DateTime moment, int entry, int exit)
{
    auto& window = screeningwindow;
    const auto& options = settings::realtimesettings;
    for (long long p = 1; p <= static_cast<long long>(window.positiontable.size()); ++p) {
        const positionrecord position = window.positiontable[p];
        const std::int32_t code = position.stock.code;
        // The run trades one stock: every listed position exits through its state, which
        // the step's new-bar reset puts back.
        autotradestate& state = simulatedtradestate();
        if (options.AutoDealOnly1Time_Check == 1 && entry >= 0 && entry < analysistitlecount) {
            window.simentryhitflags[static_cast<std::size_t>(entry)] = -1;
        }
        holdingscheck(code, state, rules.holdingsmode);
        if (!prepare(pass, rules, position.stock)) {
            continue;
        }
        positiontrackset(position, rules.highlow);
        const int t = exit + state.exitstage - 1;
        stepcode(rules, 2, 1);
        if (state.exitstage > window.exitsplitcount || window.simexitsent != 0 || !intimewindow(rules, moment)) {
            continue;
        }
        stepcode(rules, 2, 2);
        // An exit stage past the last title has nothing to evaluate.
        if (t >= analysistitlecount || !taken(rules, t) || !pass.titleholds(t) || !titleactive(t)) {
            continue;
        }
        stepcode(rules, 2, 3, true);
        if (closeentryreached(moment)) {
            continue;
        }
        if (code == stock.code) {
            window.simexithitflags[static_cast<std::size_t>(t)] = -1;
        }
        if (!pass.hitrecord(t, position.stock, code) || !ordersend(pass, code, orderkinds::exit, state)) {
            continue;  // not handed on: a later pass tries again
        }
        window.simexitsent = -1;
        state.entrytitleoffset = 0;
        if (dotenduecheck() == -1) {
            ordersend(pass, code, orderkinds::reverse, state);
        }
        state.exitstage += 1;
    }
}

void recordedpass(const recordedpassrules& rules)
{
    formula::OrderVariables& orders = context().orders;
    orders.newlimitpriceid = 0;
    orders.paylimitpriceid = 0;
    const auto& options = settings::realtimesettings;
    const int entry = options.AutoDealAnalysisTitle_Combo;
    const int exit = options.AutoDealAnalysisTitle2_Combo;
    const std::optional<recordedmoment> inhand = rules.inhand();
    if ((!titleactivewithtext(exit) && !titleactivewithtext(entry)) || !inhand) {
        return;
    }
    screeningpass pass(inhand->moment, passsource::recorded);
    pass.setup();
    const int chartindex = store::currentstockindex;
    const screenstockrecord stock = chartstock(inhand->code);
    bool otheractive = false;
    for (int t = 0; t < exit && t < analysistitlecount && !otheractive; ++t) {
        otheractive = titleactive(t) && taken(rules, t);
    }
    const bool prepared = otheractive && othertitles(pass, rules, stock, inhand->moment, entry, exit);
    neworcancel(pass, rules, stock, entry, prepared);
    positionsread(stock);
    exits(pass, rules, stock, inhand->moment, entry, exit);
    store::currentstockindex = chartindex;
}

void guardedpass(const recordedpassrules& rules)
{
    const screeningpassguard guard;
    if (guard.acquired()) {
        recordedpass(rules);
    }
}

}  // namespace

namespace {

std::optional<platform::DateTime> momentof(const std::optional<recordedmoment>& inhand)
{
    return inhand ? std::optional<platform::DateTime>(inhand->moment) : std::nullopt;
}

}  // namespace

std::optional<platform::DateTime> tickmomentinhand() { return momentof(tickinhand()); }

std::optional<platform::DateTime> barmomentinhand() { return momentof(barinhand()); }

autotradestate& simulatedtradestate()
{
    auto& window = screeningwindow;
    if (window.registeredstocks.empty()) {
        return window.simtradestate;
    }
    if (window.autotradestates.empty()) {
        window.autotradestates.resize(window.registeredstocks.size());
    }
    return window.autotradestates[1];
}

void screeningpasssim() { guardedpass(tickfilerun); }

void screeningpassquick() { guardedpass(quickanalysis); }

}  // namespace qarn::realtime
