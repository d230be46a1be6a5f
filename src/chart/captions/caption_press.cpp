#include "chart/captions/caption_press.h"

#include <optional>

#include "chart/captions/formula_legends.h"
#include "chart/captions/indicator_legends.h"
#include "chart/captions/price_legends.h"
#include "chart/captions/ranking_lines.h"
#include "chart/chart_redraw.h"
#include "chart/chart_state.h"
#include "chart/chart_window.h"
#include "chart/composite_lines.h"
#include "chart/minute_view_options.h"
#include "chart/priceband_panel.h"
#include "chart/stock_stepping.h"
#include "common/number_helpers.h"
#include "indicators/date_mapping.h"
#include "picking/picking_state.h"
#include "platform/dates.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/minute_tables.h"
#include "store/price_tables.h"
#include "store/system_tables.h"

namespace qarn::chart {

namespace {

using platform::Answer;
using platform::MessageIcon;
using platform::QuestionButtons;

captionhost defaulthost;
captionhost* installed = &defaulthost;

using platform::programtitle;

/// Yes/No with No as the default: true on Yes.
bool askedyes(const std::string& text, MessageIcon icon)
{
    return platform::notifier().ask(programtitle, text, icon, QuestionButtons::YesNo, Answer::No) == Answer::Yes;
}

/// Sets the line flags from the lines and shows the pop-up when a line has text.
void legendpopup(int label, int x, int y, const legendlines& lines)
{
    for (std::size_t k = 0; k < lines.size(); ++k) {
        chartstate.captionpress.legendlineflag[k] = lines[k].shown ? 1 : 0;
    }
    if (legendhastext(lines)) {
        captionwindow().legendshow(label, x, y, lines);
    }
}

bool secondstockcharttype() { return settings::charttype >= 910 && settings::charttype <= 940 && settings::charttype % 10 == 0; }

/// Shift opens the note, Ctrl the financial results of the stock that pagingfocus names;
/// any other state the ranking pop-up.
void marketcaptionpress(int focus, int shift, int x, int y)
{
    if (shift == shiftkey || shift == ctrlkey) {
        chartstate.pagingfocus = focus;
        shift == shiftkey ? captionwindow().notewindow() : captionwindow().accountwindow();
        return;
    }
    rankingcaption(focus == 1 ? 1 : 2, x, y);
}

// ---- The lower pane's branches --------------------------------------------------------------

/// The previous-day line flag of minute composite charts 1 to 5 (charts 4 to 8); nullptr
/// for the other composite charts, which draw no previous day.
std::int16_t* previousdayflag(int chart)
{
    switch (chart) {
    case 4: return &settings::complex_dailychart_yesterdayline_erase;
    case 5: return &settings::complex_dailychart2_yesterdayline_erase;
    case 6: return &settings::complex_dailychart3_yesterdayline_erase;
    case 7: return &settings::complex_dailychart4_yesterdayline_erase;
    case 8: return &settings::complex_dailychart5_yesterdayline_erase;
    default: return nullptr;
    }
}

/// Yes, No or Cancel (the default) with the information icon.
Answer askedthreeway(const std::string& text)
{
    return platform::notifier().ask(programtitle, text, MessageIcon::Information, QuestionButtons::YesNoCancel,
                                    Answer::Cancel);
}

/// The minute composite charts' second question after a cancelled hiding question: whether
/// the previous day's line is drawn. False when that too is cancelled.
bool previousdayanswered(std::int16_t& previousday)
{
    const Answer answer = askedthreeway(
        "前日線を表示しますか？\r\nはい　：前日線を表示。\r\nいいえ：前日線を非表示。\r\nキャンセル　：なにもしない。");
    if (answer == Answer::Cancel) {
        return false;
    }
    previousday = answer == Answer::Yes ? 0 : -1;
    return true;
}

/// The composite chart's Shift (next line), Shift+Alt (the hiding question) or legend. On
/// the minute composite charts No shows the previous day's line again too, and Cancel asks
/// about that line.
legendlines compositepress(int chart, int shift)
{
    std::int16_t& selected = *compositechartof(chart).selected;
    if (shift == shiftkey) {
        selected = compositenext(chart, 1);
        chartstate.captionpress.compositeretitlepending = true;
        return {};
    }
    if (shift != shiftkey + altkey) {
        return compositelegend(chart);
    }
    selected = compositenext(chart, 0);
    const Answer answer = askedthreeway(
        "複合チャート線（" + chartstate.compositenames.at(static_cast<std::size_t>(chart - 1)) +
        "）を非表示にしますか？\r\nはい　　　　：非表示にする。\r\nいいえ　　　：全てを表示する。\r\n"
        "キャンセル　：なにもしない。");
    std::int16_t* previousday = previousdayflag(chart);
    if (answer == Answer::Cancel) {
        if (previousday == nullptr || !previousdayanswered(*previousday)) {
            return {};
        }
    } else {
        compositelineshow(chart, answer == Answer::Yes ? 0 : 1);
        selected = compositenext(chart, 1);
        if (answer == Answer::No && previousday != nullptr) {
            *previousday = 0;
        }
    }
    chartstate.captionpress.compositeretitlepending = true;
    Label7_MouseUp();
    return {};
}

/// The weekly (20) or monthly (30) chart: Shift draws the price-band panel of the shown
/// bars beside the pane until the release.
legendlines periodpress(int kind, int subkind, int shift)
{
    if (subkind == 3) {
        return compositepress(kind == 20 ? 2 : 3, shift);
    }
    if (shift != shiftkey) {
        return periodlegend(kind, subkind);
    }
    chartstate.captionpress.sidepanelpending = true;
    platform::Canvas& panel = chartwindow().lowerpanes().bandpanel;
    if (kind == 20) {
        pricebandvolumeweekly(panel, store::weeklydisplayendindex);
    } else {
        pricebandvolumemonthly(panel, store::monthlydisplayendindex);
    }
    return {};
}

/// Whether only the morning and afternoon sessions are shown; the minute series are
/// loaded again keeping the shown day.
void tradinghoursquestion()
{
    eveningview(askedyes("前場、後場のみ表示しますか？\r\nはい　：前場、後場のみ表示。\r\nいいえ：前場、後場、夕場を表示。",
                         MessageIcon::Warning)
                    ? 4
                    : 1);
}

/// The minute charts and the minute price table answer Ctrl with the trading-hours
/// question and Alt with the minute-value entry; any other sum does nothing here.
legendlines minutesharedpress(int shift, const minuteprompter& ask)
{
    if (shift == ctrlkey) {
        tradinghoursquestion();
    } else if (shift == altkey) {
        minutebarlengthsask(ask.inputbox);
    }
    return {};
}

/// The sub-kind's multi-day view while the button is held; the release draws the chart
/// again. Nothing for a sub-kind whose view is not installed.
void multidayheld()
{
    const auto& views = minutecaptions().multidayviews;
    const auto view = views.find(settings::chartsubtype);
    if (view == views.end() || !view->second) {
        return;
    }
    chartstate.captionpress.minuteredrawpending = true;
    view->second(chartwindow().lowerpanes().chart, store::minutedisplayday);
}

/// The minute chart's price-band panel of the shown day until the release.
void minutebandpanel()
{
    if (!minutecaptions().pricebandpanel) {
        return;
    }
    chartstate.captionpress.sidepanelpending = true;
    minutecaptions().pricebandpanel(chartwindow().lowerpanes().bandpanel, store::minutedisplayday);
}

/// Kind 35 by the exact modifier sum. The minute composite charts (3 to 7) step and hide
/// their lines; the minute chart (any other sub-kind) answers Shift with its price-band
/// panel and Shift+Alt with its legend. Any sum not named gives the legend.
legendlines minutechartpress(int shift, const minuteprompter& ask)
{
    const int composite = showncompositechart();
    switch (shift) {
    case shiftkey:
        if (composite != 0) {
            return compositepress(composite, shift);
        }
        minutebandpanel();
        return {};
    case shiftkey + altkey: return composite != 0 ? compositepress(composite, shift) : minutelegend();
    case shiftkey + ctrlkey: multidayheld(); return {};
    case ctrlkey:
    case altkey: return minutesharedpress(shift, ask);
    default: return composite != 0 ? compositelegend(composite) : minutelegend();
    }
}

legendlines secondstockpress(int kind, int shift)
{
    if (kind != 910 || shift != shiftkey) {
        return secondstocklegend(kind);
    }
    chartstate.captionpress.sidepanelpending = true;
    pricebandvolumesecond(chartwindow().lowerpanes().bandpanel, store::displayendindex);
    return {};
}

legendlines lowerpress(int shift, const minuteprompter& ask)
{
    const int kind = settings::charttype;
    const int subkind = settings::chartsubtype;
    if (kind == 10) {
        return settings::pricetablechoice == 4 ? minutesharedpress(shift, ask) : legendlines{};
    }
    if (kind == 20 || kind == 30) {
        return periodpress(kind, subkind, shift);
    }
    if (kind == 35) {
        return minutechartpress(shift, ask);
    }
    if (kind >= 40 && kind <= 180) {
        return indicatorlegend(kind);
    }
    if (kind == 810 || kind == 820 || kind == 830) {
        return formulalegend(kind);
    }
    if (kind == 840) {
        return compositepress(1, shift);
    }
    if (secondstockcharttype()) {
        return secondstockpress(kind, shift);
    }
    return {};
}

/// The minute chart (sub-kind 1) or a minute composite chart (3 to 7) on its shown day.
void minuteredraw()
{
    const int subkind = settings::chartsubtype;
    if (subkind == 1 || (subkind >= 3 && subkind <= 7)) {
        lowerkinddraw(35, subkind, store::minutedisplayday);
    }
}

// ---- The daily chart's caption -------------------------------------------------------------

void fillquestion()
{
    settings::boxfillstyle_check = askedyes(
                                       "ローソク足の陽線をぬりつぶして表示しますか？\nはい　：ぬりつぶして表示。\n"
                                       "いいえ：ぬりつぶさないで表示。",
                                       MessageIcon::Warning)
                                       ? 1
                                       : 0;
    chartredraw();
}

/// The temporary display-days unit: a number that rounds (halves to even) to 2 to 100.
void displaydaysentry()
{
    const std::optional<std::string> answer = platform::notifier().inputBox(
        programtitle, "一時的に表示する画面表示日数の最小値を数字で指定してください。", std::to_string(chartstate.dayunit));
    const std::optional<double> number = answer ? platform::parseNumber(*answer) : std::nullopt;
    const double unit = number ? platform::roundHalfEven(*number) : 0;
    if (unit < 2 || unit > 100) {
        if (answer && !answer->empty()) {  // an empty answer or キャンセル asks for nothing
            platform::notifier().message(programtitle, common::numberrefused("表示日数", 2, 100), MessageIcon::Warning);
        }
        return;
    }
    captionwindow().displaydays(static_cast<int>(unit));
}

}  // namespace

minutecaptionhooks& minutecaptions()
{
    static minutecaptionhooks hooks;
    return hooks;
}

captionhost* setcaptionhost(captionhost* host)
{
    captionhost* before = installed == &defaulthost ? nullptr : installed;
    installed = host != nullptr ? host : &defaulthost;
    return before;
}

captionhost& captionwindow() { return *installed; }

void captionrelease() { captionwindow().legendunload(); }

void Label0_MouseDown(int button, int /*shift*/, int x, int y)
{
    chartstate.captionpress.legendlineflag.fill(0);
    if (button == rightbutton) {
        captionwindow().menupopup(captionmenu::modefileselect);
        return;
    }
    if (button != leftbutton) {
        return;
    }
    const grouplistsrecord& lists = chartstate.grouplists;
    const bool personal = chartstate.personalmode;
    const bool compare = !personal && chartstate.comparemode;
    const std::string& listtitle = personal ? lists.personaltitle : compare ? lists.comparetitle : lists.serialtitle;
    const std::string& listdate = personal ? lists.personaldate : compare ? lists.comparedate : lists.serialdate;
    legendlines lines;
    lines[0] = {listtitle.empty() ? "" : " " + listtitle, !listtitle.empty(), settings::mnutousyou1_color};
    lines[1] = {listdate.empty() ? "" : " " + listdate, !listdate.empty(), settings::mnutousyou2_color};
    legendpopup(0, x, y, lines);
}

void Label1_MouseDown(int button, int shift, int x, int y)
{
    if (button == leftbutton) {
        marketcaptionpress(1, shift, x, y);
    }
}

void Label6_MouseDown(int button, int shift, int x, int y)
{
    if (button == leftbutton && secondstockcharttype()) {
        marketcaptionpress(0, shift, x, y);
    }
}

void rankingcaption(int choice, int x, int y)
{
    chartstate.captionpress.legendlineflag.fill(0);
    const rankingreader& read = rankingsource();
    if (!read) {
        return;
    }
    const bool chartstock = choice == 1;
    const std::optional<rankingplace> place = read(chartstock ? store::currentstockcode : store::secondstockcode);
    if (!place) {
        return;  // nothing of a ranking that could not be loaded, nor of one loaded before
    }
    legendpopup(chartstock ? 1 : 6, x, y,
                rankinglines(*place, chartstock ? store::currentlistingcode : store::secondlistingcode));
}

void Label2_MouseDown(int button, int shift, int x, int y)
{
    if (button == leftbutton) {
        if (shift == shiftkey) {
            pricebandvolumedaily(chartwindow().upperpanes().bandpanel, store::displayendindex);
        } else if (shift == ctrlkey) {
            fillquestion();
        } else {
            chartstate.captionpress.legendlineflag.fill(0);
            legendpopup(2, x, y, dailylegend());
        }
    } else if (button == rightbutton) {
        if (shift == shiftkey) {
            chartstate.pricebandshown = !chartstate.pricebandshown;
            chartredraw();
        } else if (shift == shiftkey + ctrlkey) {
            displaydaysentry();
        }
    }
}

void Label2_MouseUp()
{
    captionwindow().legendunload();
    if (!chartstate.pricebandshown) {
        chartstate.pricebandpanelshown = false;
    }
}

void Label2_DblClick() { chartstate.fibonaccimode = !chartstate.fibonaccimode; }

void Label3_MouseDown(int button, int shift)
{
    if (button != leftbutton && button != rightbutton) {
        return;
    }
    const int direction = button == leftbutton ? -1 : 1;
    switch (shift) {
    case shiftkey + ctrlkey:
        personalstep(direction);
        break;
    case shiftkey:
        serialstep(direction);
        break;
    case ctrlkey:
        comparestep(direction);
        break;
    default:
        normalstep(direction, picking::nextstockmode);
        break;
    }
}

int calendarjumptarget(int button, int i)
{
    if (i < 1 || i > store::newestdayindex || store::dailybars[i].empty()) {
        return 0;
    }
    const int shown = settings::barsshown;
    if (button == leftbutton) {
        return std::max(i, shown);
    }
    return i + shown - 1 < store::newestdayindex ? i + shown - 1 : store::newestdayindex;
}

void Label5_MouseDown(int button, int /*shift*/)
{
    if (button != leftbutton && button != rightbutton) {
        return;
    }
    picking::pickeddate.clear();
    const std::optional<platform::DateTime> picked = platform::parseDate(captionwindow().calendarpick());
    if (!picked) {
        return;
    }
    const int target = calendarjumptarget(button, indicators::viewendfordatedaily(*picked));
    if (target == 0) {
        return;
    }
    displayendmove(target);
}

void Label7_MouseDown(int button, int shift, int x, int y, const minuteprompter& ask)
{
    chartstate.captionpress = {};
    if (button == rightbutton) {
        captionwindow().menupopup(captionmenu::chartselect);
        return;
    }
    if (button == leftbutton) {
        legendpopup(7, x, y, lowerpress(shift, ask));
    }
}

void Label7_MouseUp()
{
    captionwindow().legendunload();
    chartstate.lowerbandpanelshown = false;
    const captionpressrecord& press = chartstate.captionpress;
    if (press.sidepanelpending) {
        chartstate.lowerbandpanelshare = 1;
    } else if (press.minuteredrawpending) {
        minuteredraw();
    }
    const int chart = showncompositechart();
    if (press.compositeretitlepending && chart != 0) {
        chartredraw();
        compositeretitle(chart);
    }
}

void Label12_MouseDown(int button, int shift)
{
    if (!secondstockcharttype()) {
        return;
    }
    if (button == rightbutton) {
        captionwindow().menupopup(captionmenu::secondchartselect);
        return;
    }
    if (shift == shiftkey && settings::charttype == 910) {
        chartstate.secondchartstays = askedyes(
            "チャート１移動時、チャート２を連動して移動しないようにしますか？\nはい　：チャート１移動時、チャート２を移動しない。\n"
            "いいえ：チャート１移動時、チャート２を移動する。",
            MessageIcon::Information);
    }
}

void compositeretitle(int chart)
{
    const compositechart& composite = compositechartof(chart);
    captionhost& host = captionwindow();
    const std::string current = host.menucaption(composite.menu, composite.menuindex);
    host.setmenucaption(composite.menu, composite.menuindex, compositemenucaption(chart, current));
}

}  // namespace qarn::chart
