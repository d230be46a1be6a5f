/*
 * Composes the daily chart's captions, colours and status readout from the current stock and the
 * settings, and records them in chartstate.dailycaptions without drawing them. The small functions
 * each build one text or colour, and dailycaptionswrite assembles them. The stock has to be
 * selected in the store first, since values are read at the time of the call.
 */
#include "chart/daily_captions.h"

#include "chart/chart_frame.h"
#include "chart/chart_state.h"
#include "chart/status_readout.h"
#include "platform/dates.h"
#include "settings/settings.h"
#include "store/system_tables.h"

namespace qarn::chart {

namespace {

constexpr int minutechartkind = 35;

bool showssecondstock(int kind) { return kind == 910 || kind == 920 || kind == 930 || kind == 940; }

std::string listname()
{
    // Personal mode takes precedence, so comparemode only matters when it is off.
    if (chartstate.personalmode) {
        return "選択銘柄リスト";
    }
    return chartstate.comparemode ? "比較表示リスト" : "連続表示リスト";
}

}  // namespace

std::string chartstocknames()
{
    std::string names = store::currentcompanyname + "(" + std::to_string(store::currentstockcode) + ")";
    // For a pair the result reads like "A(1111)－B(2222)"; other kinds stop after the first stock.
    if (showssecondstock(settings::charttype)) {
        names += "－" + store::secondcompanyname + "(" + std::to_string(store::secondstockcode) + ")";
    }
    return names;
}

std::string windowcaption()
{
    std::string caption = "チャート銘柄：" + chartstocknames();
    if (!chartstate.logonusername.empty()) {
        caption = "ユーザ情報：" + chartstate.logonusername + "　" + caption;
    }
    return caption;
}

std::string marketsectionname(int listingcode)
{
    switch (listingcode) {
    case 1: return "プライム";
    case 2: return "スタンダード";
    // Every code other than 1 and 2, including 0, lands here; marketsectioncolour groups codes the
    // same way, and the two must stay in step.
    default: return "グロース";
    }
}

std::int32_t marketsectioncolour(int listingcode)
{
    switch (listingcode) {
    case 1: return settings::mnutousyou1_color;
    case 2: return settings::mnutousyou2_color;
    default: return settings::mnutentou_color;
    }
}

captionlabel marketsectioncaption(int listingcode)
{
    // A leading full-width blank pads the four-character names; the six-character name of code 2
    // goes without.
    return {(listingcode == 2 ? "" : "　") + marketsectionname(listingcode),
            colourof(marketsectioncolour(listingcode))};
}

std::int32_t stocknamecolour() { return stocknamecolourof(store::currentstockindex); }

std::int32_t stocknamecolourof(int index)
{
    // An index absent from the stock master counts as type 0 and so gets the default colour.
    const int type = store::stockmaster.contains(index) ? store::stockmaster[index].listingtype : 0;
    switch (type) {
    case 4: return settings::mnutaisyaku_color;
    case 5: return settings::mnunk225_color;
    default: return settings::mnuchar_color;
    }
}

std::string stocknameandcode()
{
    return store::currentcompanyname + "（" + std::to_string(store::currentstockcode) + "）";
}

std::string secondnameandcode()
{
    return store::secondcompanyname + "（" + std::to_string(store::secondstockcode) + "）";
}

void dailycaptionswrite()
{
    dailycaptionsrecord& captions = chartstate.dailycaptions;
    const int listing = store::currentlistingcode;
    captions.windowcaption = windowcaption();
    // Labels 0, 2 and 4 change only their text and keep their colour, while 1 and 3 are replaced
    // whole.
    captions.labels[0].text = listname();
    captions.labels[1] = marketsectioncaption(listing);
    captions.labels[2].text = "【日足チャート】";
    captions.labels[3] = {stocknameandcode(), colourof(stocknamecolour())};
    captions.labels[4].text.clear();
}

std::string daterangelabel(const store::dailybar& first, const store::dailybar& last)
{
    return shortdatelabel(first.date) + "-" + shortdatelabel(last.date);
}

void dailydatapanelwrite(const store::dailybar& last, const store::dailybar& previous)
{
    dailycaptionsrecord& captions = chartstate.dailycaptions;
    // Cleared before the test so that the early return leaves it false; it becomes true only once
    // the panels are written.
    captions.statuswritten = false;
    if (settings::charttype == minutechartkind && chartstate.lowerpanefull) {
        return;  // the minute chart's readout keeps the status bar
    }
    readoutpanelswrite(last, readoutchange(changerule::roundeddifference, last, &previous));
    captions.statuswritten = true;
}

}  // namespace qarn::chart
