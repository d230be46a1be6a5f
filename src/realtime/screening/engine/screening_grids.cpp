/*
 * Fills the pages of the result grids and answers the scroll bars, the mouse and the ranking
 * controls. Rows come from the shared screeningwindow tables, pass through gridlinefill and land
 * in screeningview.pages, after which an optional callback learns which grid changed. The
 * registered stocks go through three stages, reading values, sorting and writing lines, and a
 * caller enters at the stage its data has reached. Presses act on the texts of the written page,
 * not on the tables.
 */
#include "realtime/screening/engine/screening_grids.h"

#include <algorithm>
#include <functional>

#include "chart/chart_window.h"
#include "common/session_time.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "realtime/orders/order_window_opener.h"
#include "realtime/screening/engine/item_values.h"
#include "realtime/screening/engine/row_rank.h"
#include "realtime/screening/engine/screening_view.h"
#include "settings/settings.h"

namespace qarn::realtime {

namespace {

constexpr int leftbutton = 1;
constexpr int rightbutton = 2;
constexpr int firstdatarow = 2;
constexpr int shiftandctrl = 3;

std::int16_t buysellindex() { return screeningwindow.context->orders.buysellindex; }

void pagewritten(int grid)
{
    // The callback may be unset; the page is then still updated in memory.
    if (screeningview.gridwritten) {
        screeningview.gridwritten(grid);
    }
}

void pageclear(int grid)
{
    screeningview.pages[static_cast<std::size_t>(grid)].lines.fill(gridline{});
    pagewritten(grid);
}

/// Writes rows first + 1 .. first + 20 of `count` into the grid's lines, the rest cleared.
void pagefill(int grid, std::size_t count, const std::function<gridline(std::size_t)>& lineof)
{
    auto& page = screeningview.pages[static_cast<std::size_t>(grid)];
    const std::int32_t position = screeningview.scrollpositions[static_cast<std::size_t>(grid)];
    const auto first = static_cast<std::size_t>(std::max(position, 0));
    for (std::size_t i = 0; i < page.lines.size(); ++i) {
        page.lines[i] = first + i < count ? lineof(first + i) : gridline{};
    }
    pagewritten(grid);
}

// Finds the time by code, because the times run parallel to registeredstocks and not to the sorted
// copy. The first row with the code wins; an unknown code gives an empty text.
std::string lasttradetimeof(std::int32_t code)
{
    const auto& window = screeningwindow;
    for (long long k = 1; k <= window.registeredcount(); ++k) {
        if (window.registeredstocks[k].code == code) {
            return window.lasttradetimes[k];
        }
    }
    return "";
}

}  // namespace

void showselect()
{
    for (auto& page : screeningview.pages) {
        page.headings = {"時刻", "ｺｰﾄﾞ", "銘　柄　名"};
        for (int k = 0; k < displayitemcount; ++k) {
            page.headings[static_cast<std::size_t>(3 + k)] = screeningwindow.displayitemtexts[static_cast<std::size_t>(k)];
        }
    }
    showresult(0, analysistitlecount - 1);
    showentry();
}

void showresult(int first, int last)
{
    auto& window = screeningwindow;
    // Clamping keeps a title fill off the registered grid; a range left empty by it writes
    // nothing.
    first = std::max(first, 0);
    last = std::min(last, analysistitlecount - 1);
    if (window.screeningresulttable.empty()) {
        for (int grid = first; grid <= last; ++grid) {
            pageclear(grid);
        }
        return;
    }
    // One call serves the whole range and must come before the lines read hit.itemvalues.
    realitemvalues(buysellindex());
    for (int grid = first; grid <= last; ++grid) {
        std::vector<const screeningresultrow*> hits;
        for (const screeningresultrow& row : window.screeningresulttable) {
            if (row.titleindex == grid) {
                hits.push_back(&row);
            }
        }
        pagefill(grid, hits.size(), [&](std::size_t i) {
            const screeningresultrow& hit = *hits[i];
            return gridlinefill(platform::formatTime(hit.hittime), hit.code, hit.name, hit.stockindex, hit.itemvalues,
                                window.displayitemtexts);
        });
    }
}

void showentry()
{
    auto& window = screeningwindow;
    if (window.registeredstocks.empty()) {
        pageclear(registeredgrid);
        return;
    }
    screeningrowvalues(buysellindex());
    showentryread();
}

void showentryread()
{
    const auto& window = screeningwindow;
    if (!window.registeredstocks.empty() && screeningview.sorteddisplay) {
        // The setting is passed one higher than it is stored, so a stored 0 sorts by 1.
        screeningrowsort(settings::realtimesettings.RealScreening[0] + 1, window.rankingorder);
    }
    showentryrows();
}

void showentryrows()
{
    auto& window = screeningwindow;
    if (window.registeredstocks.empty()) {
        pageclear(registeredgrid);
        return;
    }
    const bool sorted = screeningview.sorteddisplay;
    const auto& rows = sorted ? window.registeredcopy.rows() : window.registeredstocks.rows();
    // The sorted copy may differ in length from the live table, so the shorter of the two bounds
    // the page.
    const std::size_t count = std::min(rows.size(), window.registeredstocks.size());
    pagefill(registeredgrid, count, [&](std::size_t i) {
        const screenstockrecord& row = rows[i];
        // Unsorted, row i and time i belong together; in the sorted copy that pairing is lost.
        const std::string time = sorted ? lasttradetimeof(row.code) : window.lasttradetimes.rows()[i];
        return gridlinefill(registeredtimetext(time), row.code, row.name, row.stockindex, row.itemvalues,
                            window.displayitemtexts);
    });
}

void VScroll1_Change(int grid, std::int32_t value)
{
    if (grid < 0 || grid > registeredgrid) {
        return;
    }
    const std::int32_t maximum = screeningwindow.scrollmaxima[static_cast<std::size_t>(grid)];
    // Stored before the refill, which reads the position back. With a maximum of 12, a value of 40
    // becomes 12 and a negative one 0.
    screeningview.scrollpositions[static_cast<std::size_t>(grid)] = std::clamp(value, 0, maximum);
    if (grid == registeredgrid) {
        showentry();
    } else {
        showresult(grid, grid);
    }
}

std::string registeredtimetext(const std::string& time)
{
    // Both sides pass through the same hour shift before they are compared as text; the time
    // returned is the unshifted one.
    const std::string limit = common::hourplus24upto8("08:59") + ":59";
    return common::hourplus24upto8(time) > limit ? "08:59:59" : time;
}

void ranksearch_Option_Click(int index)
{
    screeningwindow.rankingorder = index == 0 ? 0 : 1;
}

std::string Rank_Text_LostFocus(const std::string& text)
{
    const auto number = platform::parseNumber(text);
    const auto ranks = number ? platform::toInt16(*number) : std::nullopt;
    if (ranks) {
        // Stored as plain digits; a 0 here lifts the rank limit in the registered-stock pass.
        screeningwindow.ranklimittext = std::to_string(*ranks);
    }
    return screeningwindow.ranklimittext;
}

void Rank_LabelE_MouseUp(int button, int shift, platform::Notifier& ask)
{
    // The sum must match exactly: with Alt held as well it is 7 and the click is ignored.
    if (button != rightbutton || shift != shiftandctrl) {
        return;
    }
    const platform::Answer answer = ask.ask(platform::programtitle, "登録銘柄を並び替え順に表示しますか？",
                                            platform::MessageIcon::Information, platform::QuestionButtons::YesNo,
                                            platform::Answer::Yes);
    // Any answer but Yes turns the sorted display off. Nothing is redrawn here; the flag takes
    // effect at the next fill of the grid.
    screeningview.sorteddisplay = answer == platform::Answer::Yes;
    screeningview.ranklabelcaption = screeningview.sorteddisplay ? "ソート後ランキング：" : "実行ランキング順位：";
}

gridpressaction MSFlexGrid1_MouseDown(int grid, int row, int button, int shift)
{
    if (button != leftbutton || grid < 0 || grid > registeredgrid || row < firstdatarow ||
        row >= firstdatarow + screeninggridrows) {
        return gridpressaction::none;
    }
    const std::string& text =
        screeningview.pages[static_cast<std::size_t>(grid)].lines[static_cast<std::size_t>(row - firstdatarow)].texts[1];
    const auto number = platform::parseNumber(text);
    const auto code = number ? platform::toInt32(*number) : std::nullopt;
    if (!code) {
        return gridpressaction::none;
    }
    // The order window has first claim on the press; the chart opens only when dealorderopen
    // reports false.
    if (dealorderopen(*code, shift)) {
        return gridpressaction::order;
    }
    const platform::Hourglass busy;
    chart::chartopendate(*code, platform::today());
    return gridpressaction::chart;
}

}  // namespace qarn::realtime
