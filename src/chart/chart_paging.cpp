// Paging and stepping: moving what the chart window shows along the time axis. With the
// upper pane active the daily window moves and the lower pane follows; with the lower pane
// active the lower chart's own series moves. A move that is not possible does nothing.
// Every read of a series goes through hasdata, so no position outside the loaded bars is
// ever read.

#include <algorithm>

#include "chart/chart_redraw.h"
#include "chart/chart_state.h"
#include "chart/chart_window.h"
#include "settings/settings.h"
#include "store/minute_tables.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"

namespace qarn::chart {

namespace {

enum class move { pageback, stepback, pageforward, stepforward };

bool backward(move how) { return how == move::pageback || how == move::stepback; }
bool page(move how) { return how == move::pageback || how == move::pageforward; }

/// True when the bar lies within the first count bars of the series and has data.
bool hasdata(const store::BarTable& bars, int index, int count)
{
    return index >= 1 && index <= count && bars.contains(index) && !bars[index].empty();
}

bool dailydata(int index) { return hasdata(store::dailybars, index, store::newestdayindex); }
bool seconddata(int index) { return hasdata(store::secondbars, index, store::newestdayindex); }

bool dailysecondstockkind(int code) { return code == 910 || code == 920 || code == 930; }

bool dailybasedkind(int code)
{
    return (code >= 40 && code <= 180 && code % 10 == 0) || code == 810 || code == 820 || code == 830 ||
           code == 840 || dailysecondstockkind(code);
}

/// Puts a setting back when the move ends, whichever way it ends.
class keptsetting {
public:
    explicit keptsetting(std::int16_t& setting) : setting_(setting), kept_(setting) {}
    ~keptsetting() { setting_ = kept_; }
    keptsetting(const keptsetting&) = delete;
    keptsetting& operator=(const keptsetting&) = delete;

private:
    std::int16_t& setting_;
    std::int16_t kept_;
};

/// The new daily end of a move, or 0 when the move stops: back moves stop at barsshown
/// and when the data test fails, forward moves at the newest bar.
int dailymoveend(move how, bool widedatatest)
{
    const int end = store::displayendindex;
    const int step = page(how) ? settings::usabledivisor<int>(settings::moveday) : 1;
    const int shown = settings::barsshown;
    if (backward(how)) {
        if (end <= shown) {
            return 0;
        }
        const auto tested = [&](bool (*data)(int)) {
            return data(end - step) || (widedatatest && data(end - shown)) || data(1);
        };
        if (!tested(dailydata)) {
            return 0;
        }
        if (dailysecondstockkind(settings::charttype) && !tested(seconddata)) {
            return 0;
        }
        return std::max(end - step, shown);
    }
    if (end >= store::newestdayindex) {
        return 0;
    }
    return std::min(end + step, store::newestdayindex);
}

/// Moves the daily window to the new end and redraws both panes (upper pane active).
void movedailywindow(int newend, bool putback)
{
    store::displayendindex = newend;
    dailychartredraw();
    if (lowerpanehidden()) {
        return;
    }
    lowerpanedispatch(putback);
}

void upperpanemove(move how)
{
    const int newend = dailymoveend(how, true);
    if (newend != 0) {
        movedailywindow(newend, backward(how));
    }
}

/// The daily end for a weekly or monthly bar: the day with its date; the daily end stays
/// when the day is not among the daily bars.
void dailyendforperiodbar(const store::dailybar& bar)
{
    const int day = store::dailydateindex(bar.date);
    if (day != -999) {
        store::displayendindex = day;
    }
}

struct periodseries {
    const store::BarTable& bars;
    int count;
    int& end;
    int code;
    bool monthly;
};

periodseries weeklyseries()
{
    return {store::weeklybars, store::weeklycount, store::weeklydisplayendindex, 20, false};
}

periodseries monthlyseries()
{
    return {store::monthlybars, store::monthlycount, store::monthlydisplayendindex, 30, true};
}

void perioddraw(const periodseries& series)
{
    lowerkinddraw(series.code, settings::chartsubtype, series.end);
}

void periodmove(move how, const periodseries& series)
{
    const int count = series.count;
    int& end = series.end;
    if (!backward(how)) {
        if (end >= count) {
            return;
        }
        end = std::min(end + (page(how) ? settings::usabledivisor<int>(settings::moveday) : 1), count);
        if (page(how)) {
            dailyendforperiodbar(series.bars[end]);
            dailychartredraw();
        }
        perioddraw(series);
        return;
    }

    // Fewer bars than barsshown: the chart shows a count lowered in steps of 10 and the
    // step shrinks with it, for this move only.
    keptsetting keptshown(settings::barsshown);
    keptsetting keptstep(settings::moveday);
    int shown = settings::barsshown;
    int step = page(how) ? settings::usabledivisor<int>(settings::moveday) : 1;
    while (shown > count) {
        shown -= 10;
        step = std::min(step, shown);
    }
    if (page(how) && series.monthly && shown <= 0) {
        shown = 10;
        step = 10;
    }
    settings::barsshown = static_cast<std::int16_t>(shown);
    if (page(how)) {
        settings::moveday = static_cast<std::int16_t>(step);
    }
    if (step <= 0 || end <= shown) {
        return;
    }
    if (!hasdata(series.bars, end - step, count) && !hasdata(series.bars, 1, count)) {
        return;
    }
    end = std::clamp(std::max(end - step, shown), 1, count);
    if (page(how)) {
        dailyendforperiodbar(series.bars[end]);
        dailychartredraw();
    }
    perioddraw(series);
}

void minutemove(move how)
{
    if (page(how)) {
        int& day = store::minutedisplayday;
        const int files = settings::minutefilecount;
        if (backward(how)) {
            if (day <= 1) {
                return;
            }
            const int oldest = chartstate.minutemultiday
                                   ? files - settings::DaytimeFileViewcount + chartstate.minutemultidaydays
                                   : files - settings::DaytimeFileViewcount + 1;
            day = std::max(day - 1, oldest);
        } else {
            if (day >= files) {
                return;
            }
            day = std::min(day + 1, files);
        }
        dailychartredraw();
    }
    if (chartkindknown(35, settings::chartsubtype)) {
        lowerkinddraw(35, settings::chartsubtype, store::minutedisplayday);
    }
}

void lowerpanemove(move how)
{
    if (lowerpanehidden()) {
        return;
    }
    const int code = settings::charttype;
    if (dailybasedkind(code)) {
        const int newend = dailymoveend(how, false);
        if (newend == 0) {
            return;
        }
        store::displayendindex = newend;
        if (code == 910) {
            chartstate.seconddisplayendindex = newend;
        }
        dailychartredraw();
        lowerkinddraw(code, settings::chartsubtype, store::displayendindex);
    } else if (code == 20) {
        periodmove(how, weeklyseries());
    } else if (code == 30) {
        periodmove(how, monthlyseries());
    } else if (code == 35) {
        minutemove(how);
    }
}

void pagingmove(move how)
{
    if (chartstate.pagingfocus == 1) {
        upperpanemove(how);
    } else {
        lowerpanemove(how);
    }
}

}  // namespace

void chartpageback() { pagingmove(move::pageback); }
void chartstepback() { pagingmove(move::stepback); }
void chartpageforward() { pagingmove(move::pageforward); }
void chartstepforward() { pagingmove(move::stepforward); }

void chartlatestbar()
{
    if (chartstate.pagingfocus != 1 || store::displayendindex == store::newestdayindex) {
        return;
    }
    movedailywindow(store::newestdayindex, false);
}

void chartfirstpage()
{
    if (chartstate.pagingfocus != 1 || store::newestdayindex < 1) {
        return;
    }
    const int shown = settings::barsshown;
    const int newest = store::newestdayindex;
    int first = std::clamp(shown, 1, newest);
    while (first < newest && !dailydata(first)) {
        ++first;
    }
    const int newend = first == shown ? shown : std::min(first + shown - 1, newest);
    if (newend == store::displayendindex) {
        return;
    }
    movedailywindow(newend, false);
}

void mnu_leftchart_Click() { chartpageback(); }
void mnu_rightchart_Click() { chartpageforward(); }

}  // namespace qarn::chart
