#pragma once
// Short commands of the chart window's menus and toolbar: trend-line display, the
// point-and-figure box size, the simulation marks and the stepping through the simulated
// trades, the flip of the daily chart, the company pages, and the toolbar's share toggles.

#include <cstdint>
#include <string>

namespace qarn::chart {

/// トレンドライン: 1 表示, 2 表示延長, 3 非表示, 4 削除 (which also empties the chart stock's
/// daily and minute trend lines and writes them); then the redraw.
void trendlinemenu(int item);
/// ポイント＆フィギュア: box size 1 to 10 percent; then the redraw.
void pandfnehaba(int item);
/// 売買シミュレーション: 1 表示, 2 非表示; then the redraw.
void simdateview(int item);
/// The previous (-1) or next (1) simulated trade: two entries a trade, clamped to the kept
/// dates; the daily chart then ends at the trade's date (plus the list-date addition).
void simulationstep(int direction);
/// Turns the daily chart upside down or back and redraws it.
void dailychartflip();

/// The address of the company results page: ir_http_addr with "targetcode" replaced by
/// the code (text after a second marker dropped), or the code appended without a marker.
std::string resultspageaddress(const std::string& addresstemplate, std::int32_t code);
/// The search page of command 21400 for the code, at the host [Bus] searchpage_host:
/// the service's top page for the index and market codes, else
/// "search.asp?link_cause=1&search_type=1&kcode=" and the code.
std::string resultssearchaddress(std::int32_t code);
/// The chart stock's company page from 企業url.txt; only http and https addresses are
/// opened, anything else is reported as missing.
void companypageopen();
/// Key 21400: the results search page of the chart stock, when searchpage_host is a web
/// address; a message otherwise.
void resultspageopen();

/// Toolbar buttons 17 and 18: enlarge the upper (1) or lower (2) pane, or restore the
/// split chosen last when that pane already fills the window. Returns the view_full or
/// view_ratio item to run: {menu 1 view_full / 2 view_ratio, item}.
struct viewchoice {
    int menu;
    int item;
    bool operator==(const viewchoice&) const = default;
};
viewchoice panetoggle(int pane, float share, float lastshare);

}  // namespace qarn::chart
