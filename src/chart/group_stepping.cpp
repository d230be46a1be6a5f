/*
 * Steps the chart through three lists: the serial file, the comparison file of stock pairs and the
 * selected stocks. A position of 0 in chartstate means that the list is not loaded; the next step
 * then reads it, fills the side list and starts at entry 1. Later steps move the 1-based position,
 * wrap at the ends, scroll the side list and open the chart. personalmode takes precedence over
 * comparemode, and the serial list is used when neither is set. Timer ticks and side-list clicks
 * work on the same positions, so a tick goes on from the row last clicked.
 */
#include "chart/group_stepping.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "chart/command_host.h"
#include "chart/markers.h"
#include "common/text_split.h"
#include "indicators/date_mapping.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "settings/settings.h"
#include "store/daily_loader.h"
#include "store/price_tables.h"
#include "store/stock_list_text.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::chart {

namespace {

using platform::Answer;
using platform::MessageIcon;

using platform::programtitle;

void inform(const std::string& text) { platform::notifier().message(programtitle, text, MessageIcon::Information); }

/// The newest trading day: the date of the newest day of the loaded daily series (every
/// stock's series carries the trading days' dates); 0 before any stock is loaded.
platform::DateTime newesttradingday()
{
    return store::dailybars.contains(store::newestdayindex) ? store::dailybars[store::newestdayindex].date : 0;
}

bool askend(const std::string& text)
{
    return platform::notifier().ask(programtitle, text, MessageIcon::Warning, platform::QuestionButtons::YesNo,
                                    Answer::No) == Answer::Yes;
}

grouplistsrecord& lists() { return chartstate.grouplists; }

std::int32_t codeof(const std::string& field)
{
    return platform::toInt32(*platform::parseNumber(field)).value_or(0);
}

std::optional<platform::DateTime> dateof(const std::string& field) { return platform::parseDate(field); }

/// The lines of a group file as UTF-8; throws when the file is missing or unreadable.
std::vector<std::string> groupfilelines(const std::string& path)
{
    std::optional<std::vector<std::string>> lines = store::stocklistfilelines(path);
    if (!lines) {
        // groupstep catches this and asks the user whether to end or to choose another file.
        throw std::runtime_error("group file missing: " + path);
    }
    return std::move(*lines);
}

/// Keeps a title or date line's text; true when the line was one of them.
bool headerline(const store::stocklistline& line, std::string& grouptitle, std::string& groupdate)
{
    // If a file has several title or date lines, the last one wins.
    if (line.kind == store::stocklistlinekind::title) {
        grouptitle = line.text;
        return true;
    }
    if (line.kind == store::stocklistlinekind::date) {
        groupdate = line.text;
        return true;
    }
    return false;
}

bool knowncode(std::int32_t code, std::vector<std::int32_t>& unknown)
{
    // stockmasterrow answers -999 for a code it does not know. Such codes are collected here and
    // reported together once the file has been read.
    if (store::stockmasterrow(code) != -999) {
        return true;
    }
    unknown.push_back(code);
    return false;
}

/// Reports the unknown codes of a file read, once for each version of the file: the
/// automatic display reads a failing file again at every tick.
void reportunknown(const std::string& path, const std::vector<std::int32_t>& unknown)
{
    if (unknown.empty()) {
        return;
    }
    // The key is the path followed by the codes, such as "path,1234,5678". A change in the unknown
    // codes therefore brings the messages back, and as only the last key is kept, so does reading
    // another file with unknown codes in between.
    std::string key = path;
    for (std::int32_t code : unknown) {
        key += "," + std::to_string(code);
    }
    if (key == lists().reportedfile) {
        return;
    }
    lists().reportedfile = key;
    for (std::int32_t code : unknown) {
        inform("銘柄コード：" + std::to_string(code) + "が見つかりません。");
    }
}

// ---- The side list ------------------------------------------------------------------

sidelistrow sidelistrowof(std::int32_t code, platform::DateTime date)
{
    sidelistrow row;
    row.code = std::to_string(code);
    row.date = platform::formatShownDate(date);
    row.codecolour = static_cast<platform::Color>(settings::mnutentou_color);
    row.textcolour = static_cast<platform::Color>(settings::mnuchar_color);
    const int master = store::stockmasterrow(code);
    // An unknown code still gets a row, with code, date and the default colours but no name.
    if (master == -999) {
        return row;
    }
    const store::stockmasterrecord& stock = store::stockmaster[master];
    row.name = store::shortname(stock.companyname);
    if (stock.listingcode == 1) {
        row.codecolour = static_cast<platform::Color>(settings::mnutousyou1_color);
    } else if (stock.listingcode == 2) {
        row.codecolour = static_cast<platform::Color>(settings::mnutousyou2_color);
    }
    if (stock.listingtype == 4) {
        row.textcolour = static_cast<platform::Color>(settings::mnutaisyaku_color);
    } else if (stock.listingtype == 5) {
        row.textcolour = static_cast<platform::Color>(settings::mnunk225_color);
    }
    return row;
}

void sidelistfill(std::vector<sidelistrow> rows, int smallchange)
{
    // The size is read before the rows are moved away in the last statement.
    lists().sidelistmaximum = static_cast<int>(rows.size());
    lists().sidelistsmallchange = smallchange;
    lists().sidelisttop = 0;
    lists().sidelistrows = std::move(rows);
}

/// Scrolls the current row to the bottom of the page and highlights the entry's rows.
void sidelistshow(int row, int rowsperentry)
{
    const int page = settings::meigaralistshow_number;
    // row is the 1-based entry, while the side list's rows count from 0. With a page of 20, entry
    // 25 of a list with one row per entry gives top 5 and selects row 24; entry 3 of a pair list
    // gives top 0 and selects rows 4 and 5.
    const int last = row * rowsperentry;
    lists().sidelisttop = last < page ? 0 : last - page;
    lists().selectionfirst = last - rowsperentry;
    lists().selectionlast = last - 1;
    commands().sidelistchanged();
}

// ---- End rules ----------------------------------------------------------------------

int steppedposition(int position, int count, int step)
{
    // A refresh stays on its entry and never wraps.
    if (step == refreshstep) {
        return position;
    }
    // Positions run from 1 to count. Stepping forward from the last entry restarts from 0 and so
    // gives 1; stepping back from the first restarts from count + 1 and so gives count. With 8
    // entries, 8 leads to 1 and 1 leads to 8.
    if (step == 1 && position >= count) {
        inform("銘柄コードを最後までサーチしました。");
        position = 0;
        lists().sidelisttop = 0;
    } else if (step == -1 && position <= 1) {
        inform("銘柄コードを先頭までサーチしました。");
        position = count + 1;
    }
    return position + step;
}

/// The question when a group file is unset or unreadable: true when the user ends the
/// step, false after the serial display window was shown (the step then starts again).
bool groupfilequestion(const std::string& text)
{
    if (askend(text)) {
        return true;
    }
    // The window may change the file setting, which is why groupstep reads that setting again in
    // its next round.
    commands().serialdisplayshow();
    return false;
}

void stopautodisplayifrunning()
{
    if (commands().autodisplayrunning()) {
        autodisplaystop();
    }
}

/// What serialstockstep and comparestockstep share: the file questions and the retry.
/// read() returns false when the file held no entry (the step then ends).
void groupstep(bool compare, const std::function<bool()>& read, const std::function<void(bool)>& walk)
{
    const std::string name = compare ? "比較表示" : "連続表示";
    // Repeats until an entry has been walked to, the file proves to hold none, or the user chooses
    // to end. The setting is looked up in each round, so a file chosen in the serial display
    // window is used at once.
    for (;;) {
        const std::string& file = compare ? settings::comp_file : settings::serial_file;
        if (file.empty()) {
            stopautodisplayifrunning();
            if (groupfilequestion(name + "ファイルが指定されていません。\n" + name + "を終了しますか？")) {
                return;
            }
            continue;
        }
        try {
            if (!read()) {
                return;
            }
        } catch (const std::exception&) {
            // Stops the ticks before the question is put. Only the timer is switched off here; the
            // direction of the automatic display stays as it is.
            commands().autodisplaytimer(false, autodisplayinterval());
            if (groupfilequestion(name + "ファイルが見つかりません。\n" + name + "を終了しますか？")) {
                return;
            }
            continue;
        }
        // Stands outside the try block, so that a failure while opening the chart is not reported
        // as a missing file.
        walk(true);
        return;
    }
}

}  // namespace

std::string datedserialpath(const std::string& path, platform::DateTime newestday)
{
    const std::string last = common::textafterlast(path, "/");
    // Only these two exact file names act as a pattern; other paths come back unchanged. The
    // directory part is kept, and the new name starts with a small k in both cases.
    if (last != "kyyyymmdd.txt" && last != "Kyyyymmdd.txt") {
        return path;
    }
    return path.substr(0, path.size() - last.size()) + "k" + platform::formatDateCompact(newestday) + ".txt";
}

int entrydayaddition()
{
    if (settings::entrydayplus_check != 1) {
        return 0;
    }
    // Three quarters of the shown bars, with halves going to the even number: 60 bars give 45, 50
    // give 38 (from 37.5) and 30 give 22 (from 22.5).
    return static_cast<int>(platform::roundHalfEven(settings::barsshown * 0.75));
}

platform::DateTime listopendate(platform::DateTime entrydate, const std::string& groupdate)
{
    platform::DateTime date = platform::today();
    // The order of precedence is today when shownow_check is set, then the entry's own date, then
    // the group's date, then today again. The addition applies to the two listed dates and not to
    // today. With an addition of 45, an entry dated 10 January opens at 24 February, whatever the
    // group's date says.
    if (settings::shownow_check != 0) {
        return date;
    }
    const int addition = entrydayaddition();
    if (!groupdate.empty()) {
        if (std::optional<platform::DateTime> given = dateof(groupdate)) {
            date = *given + addition;
        }
    }
    if (entrydate != 0) {
        date = entrydate + addition;
    }
    return date;
}

serialfileread serialfileparse(const std::string& path)
{
    serialfileread read;
    for (const std::string& text : groupfilelines(path)) {
        const store::stocklistline line = store::stocklistlineread(text);
        // The order of the tests matters: headerline stores titles and dates, and only a stock
        // line may reach knowncode, which would otherwise record a meaningless code as unknown.
        if (headerline(line, read.title, read.date) || line.kind != store::stocklistlinekind::stock ||
            !knowncode(line.code, read.unknowncodes)) {
            continue;
        }
        seriallistentry entry;
        entry.code = line.code;
        // Field 4 decides whether the entry is dated at all: without a date there, later fields
        // are ignored. Of the fields after it, those that hold no date are skipped, and at most
        // 100 further dates are kept.
        if (std::optional<platform::DateTime> date = line.dateat(4)) {
            entry.date = *date;
            for (int f = 5; f <= line.fieldcount && entry.moredates.size() < 100; ++f) {
                if (std::optional<platform::DateTime> more = line.dateat(f)) {
                    entry.moredates.push_back(*more);
                }
            }
        }
        read.entries.push_back(std::move(entry));
    }
    return read;
}

comparefileread comparefileparse(const std::string& path)
{
    comparefileread read;
    for (const std::string& text : groupfilelines(path)) {
        const store::stocklistline line = store::stocklistlineread(text);
        // A pair line needs at least four fields and a second code in field 3; other stock lines
        // are passed over without a message.
        if (headerline(line, read.title, read.date) || line.kind != store::stocklistlinekind::stock ||
            line.fieldcount < 4 || !line.hascode(3)) {
            continue;
        }
        comparepair pair{line.code, line.codeat(3), 0, 0};
        // Both codes are looked up before the pair is dropped, so that a line with two unknown
        // codes reports both.
        const bool firstknown = knowncode(pair.firstcode, read.unknowncodes);
        if (!knowncode(pair.secondcode, read.unknowncodes) || !firstknown) {
            continue;
        }
        std::optional<platform::DateTime> d1 = line.dateat(5);
        std::optional<platform::DateTime> d2 = line.dateat(6);
        // The dates count only together: if one is missing or unreadable, both stay 0 and
        // listopendate falls back to the list's date or today.
        if (d1 && d2) {
            pair.firstdate = *d1;
            pair.seconddate = *d2;
        }
        read.pairs.push_back(pair);
    }
    return read;
}

// ---- Serial group -------------------------------------------------------------------

void serialstockstep(int step)
{
    // Fixed before read may turn step into 1. A refresh that has to load the file first therefore
    // moves to entry 1 but still does not open the chart.
    const bool refresh = step == refreshstep;
    // Shares step with walk by reference; groupstep runs read first, so a change made here decides
    // where walk goes.
    auto read = [&step] {
        grouplistsrecord& gl = lists();
        gl.lastdisplayedfile = settings::serial_file;
        // A loaded list is kept even if the file setting has changed. Whoever wants the file read
        // again must set the position to 0.
        if (chartstate.serialposition != 0) {
            return true;
        }
        // A freshly read list starts at its first entry, even when the call was for a step back.
        step = 1;
        gl.serialtitle.clear();
        gl.serialdate.clear();
        const std::string path = datedserialpath(settings::serial_file, newesttradingday());
        serialfileread file = serialfileparse(path);
        gl.serialtitle = file.title;
        gl.serialdate = file.date;
        reportunknown(path, file.unknowncodes);
        if (file.entries.empty()) {
            // Every tick of the automatic display would read the file again.
            stopautodisplayifrunning();
            inform("銘柄コードが見つかりません。");
            return false;
        }
        chartstate.personalmode = false;
        gl.serialcount = static_cast<int>(file.entries.size());
        chartstate.seriallist.reset(file.entries.size());
        std::vector<sidelistrow> rows;
        for (std::size_t i = 0; i < file.entries.size(); ++i) {
            rows.push_back(sidelistrowof(file.entries[i].code, file.entries[i].date));
            // The list counts from 1 and the file's entries from 0. The entry is moved only after
            // its row has been built from it.
            chartstate.seriallist[static_cast<int>(i) + 1] = std::move(file.entries[i]);
        }
        sidelistfill(std::move(rows), 1);
        return true;
    };
    auto walk = [&step, refresh](bool) {
        grouplistsrecord& gl = lists();
        // A reference into chartstate, so the new position is kept for the next step, click or
        // tick.
        int& position = chartstate.serialposition;
        position = steppedposition(position, gl.serialcount, step);
        sidelistshow(position, 1);
        const seriallistentry& entry = chartstate.seriallist[position];
        const platform::DateTime date = listopendate(entry.date, gl.serialdate);
        // The entry's own date, without the addition that the opening date may carry, and 0 when
        // it has none. dailyrow hands it to the renderer as the marked date, so it is set before
        // the chart is opened.
        chartstate.listentrydate = entry.date;
        if (!refresh) {
            commands().chartopendate(entry.code, date);
        }
    };
    groupstep(false, read, walk);
}

// ---- Comparison group ---------------------------------------------------------------

bool comparepairopen(const comparepair& pair)
{
    // Both codes are checked before the first selection, so that a pair with an unknown code
    // leaves the current stocks, series and dates as they were.
    if (store::stockmasterrow(pair.firstcode) == -999 || store::stockmasterrow(pair.secondcode) == -999) {
        // currentstockselect's own message for the first code; nothing changes.
        if (store::stockmasterrow(pair.firstcode) == -999) {
            inform("銘柄コード：" + std::to_string(pair.firstcode) + "が見つかりません。");
        }
        return false;
    }
    const int firstslot = store::currentstockselect(pair.firstcode);
    const int secondslot = store::secondstockselect(pair.secondcode);
    chartstate.listentrydate = pair.firstdate;
    lists().secondlistentrydate = pair.seconddate;

    // Both stocks are loaded up to today; the entry dates only decide where the view ends.
    const platform::DateTime today = platform::today();
    store::dailypriceload(firstslot, today);
    commands().minuteseriesload(firstslot);
    simulationsignalload(pair.firstcode);
    const int firstend =
        store::displayendchoose(indicators::viewendfordatedaily(listopendate(pair.firstdate, lists().comparedate)));
    store::dailypriceloadsecond(secondslot, today);
    commands().secondminuteseriesload(secondslot);
    const int secondend =
        store::displayendchoose(indicators::viewendfordatedaily(listopendate(pair.seconddate, lists().comparedate)));
    // One end index serves both charts, and the later of the two wins: ends of 480 and 455 show
    // both stocks up to 480.
    store::displayendindex = std::max(firstend, secondend);
    commands().pairdraw();
    return true;
}

void comparestockstep(int step)
{
    const bool refresh = step == refreshstep;
    auto read = [&step] {
        grouplistsrecord& gl = lists();
        gl.lastdisplayedfile = settings::comp_file;
        if (chartstate.compareposition != 0) {
            return true;
        }
        step = 1;
        gl.comparetitle.clear();
        gl.comparedate.clear();
        comparefileread file = comparefileparse(settings::comp_file);
        gl.comparetitle = file.title;
        gl.comparedate = file.date;
        reportunknown(settings::comp_file, file.unknowncodes);
        if (file.pairs.empty()) {
            stopautodisplayifrunning();
            inform("銘柄コードが見つかりません。\n選択した比較ファイルに誤りがあります。");
            // Without a usable pair the comparison is left altogether. With both modes off and the
            // serial position at 0, the next currentliststep reads the serial file from its start.
            chartstate.personalmode = false;
            chartstate.comparemode = false;
            chartstate.serialposition = 0;
            return false;
        }
        chartstate.personalmode = false;
        gl.comparecount = static_cast<int>(file.pairs.size());
        gl.comparelist.reset(file.pairs.size());
        std::vector<sidelistrow> rows;
        for (std::size_t i = 0; i < file.pairs.size(); ++i) {
            const comparepair& pair = file.pairs[i];
            // Two rows per pair, first stock above second. sidelistshow and sidelistclick compute
            // with this layout, and the scroll step of 2 keeps pairs together.
            rows.push_back(sidelistrowof(pair.firstcode, pair.firstdate));
            rows.push_back(sidelistrowof(pair.secondcode, pair.seconddate));
            gl.comparelist[static_cast<int>(i) + 1] = pair;
        }
        sidelistfill(std::move(rows), 2);
        return true;
    };
    auto walk = [&step, refresh](bool) {
        grouplistsrecord& gl = lists();
        int& position = chartstate.compareposition;
        position = steppedposition(position, gl.comparecount, step);
        sidelistshow(position, 2);
        const comparepair& pair = gl.comparelist[position];
        // A refresh renews only the two entry dates; stocks, series and view end stay as they are.
        if (refresh) {
            chartstate.listentrydate = pair.firstdate;
            gl.secondlistentrydate = pair.seconddate;
            return;
        }
        comparepairopen(pair);
    };
    groupstep(true, read, walk);
}

// ---- Selected stocks ----------------------------------------------------------------

void personalstockstep(int step)
{
    grouplistsrecord& gl = lists();
    const int count = store::personalworkheader.count;
    if (count <= 0) {
        platform::notifier().message(programtitle, "選択銘柄が指定されていません。", MessageIcon::Warning);
        stopautodisplayifrunning();
        return;
    }
    const bool refresh = step == refreshstep;
    // The rows are built only when the position is 0, while the count is read at each call. A
    // changed selection needs the position set to 0 for the side list to follow it.
    if (chartstate.personalposition == 0) {
        step = 1;
        gl.personaltitle = "選択銘柄";
        gl.personaldate = platform::formatDate(platform::today());
        std::vector<sidelistrow> rows;
        for (int i = 1; i <= count; ++i) {
            rows.push_back(sidelistrowof(store::personalworklist[i].code, store::personalworklist[i].date));
        }
        sidelistfill(std::move(rows), 1);
    }
    // Set after the test for an empty selection, so that a call without selected stocks does not
    // change the mode.
    chartstate.personalmode = true;
    int& position = chartstate.personalposition;
    position = steppedposition(position, count, step);
    sidelistshow(position, 1);

    const store::groupworkentry& entry = store::personalworklist[position];
    chartstate.listentrydate = entry.date;
    const platform::DateTime date = listopendate(entry.date, gl.personaldate);
    const int slot = store::currentstockselect(entry.code);
    // By now the position and the highlight have already moved, so the next step goes on past this
    // entry.
    if (slot == -999) {
        return;
    }
    // Runs for a refresh as well: the series and the view end are renewed, and only the opening of
    // the chart is left out.
    store::dailypriceload(slot, date);
    store::displayendindex = store::displayendchoose(indicators::viewendfordatedaily(date));
    if (!refresh) {
        commands().chartopendate(entry.code, date);
    }
}

// ---- Automatic display ----------------------------------------------------------------

int autodisplayinterval()
{
    // A setting of 3 gives 3000, and 0 gives 10 instead of an interval of nothing.
    return settings::adminimovetimer == 0 ? 10 : settings::adminimovetimer * 1000;
}

void autodisplaystart(bool backward)
{
    // Stored before the timer starts, because autodisplaytick takes its direction from it.
    lists().autodisplaybackward = backward;
    commands().autodisplaytimer(true, autodisplayinterval());
    commands().toolbarbutton(21, true);
}

void autodisplaystop()
{
    lists().autodisplaybackward = false;
    commands().autodisplaytimer(false, autodisplayinterval());
    commands().toolbarbutton(21, false);
}

void currentliststep(int step)
{
    // Tested first, because comparemode can still be set while the selected stocks are shown.
    if (chartstate.personalmode) {
        personalstockstep(step);
    } else if (chartstate.comparemode) {
        comparestockstep(step);
    } else {
        serialstockstep(step);
    }
}

void sidelistclick(int row)
{
    grouplistsrecord& gl = lists();
    // A click outside the rows only clears the highlight; the list position and the chart stay.
    if (row < 0 || row >= static_cast<int>(gl.sidelistrows.size())) {
        gl.selectionfirst = gl.selectionlast = -1;
        commands().sidelistchanged();
        return;
    }
    const bool pairs = chartstate.comparemode && !chartstate.personalmode;
    if (chartstate.personalmode) {
        chartstate.personalposition = row + 1;
    } else if (pairs) {
        // Both rows of a pair lead to the same 1-based position: rows 4 and 5 give 3, and the line
        // for first below turns 3 back into row 4, so the whole pair is highlighted whichever half
        // was clicked.
        chartstate.compareposition = (row + 2) / 2;
    } else {
        chartstate.serialposition = row + 1;
    }
    const int first = pairs ? 2 * chartstate.compareposition - 2 : row;
    gl.selectionfirst = first;
    gl.selectionlast = pairs ? first + 1 : first;
    commands().sidelistchanged();

    const sidelistrow& clicked = gl.sidelistrows[static_cast<std::size_t>(row)];
    // Read back from the text shown in the row, with 0 when that is no date. For a pair,
    // comparepairopen replaces it with the first stock's date, even if the second row was clicked.
    chartstate.listentrydate = dateof(clicked.date).value_or(0);
    if (pairs) {
        commands().pairmenuchecks();
        comparepairopen(gl.comparelist[chartstate.compareposition]);
        return;
    }
    // The fallback date has to come from the list on show, as listopendate uses it for entries
    // without a date of their own.
    const std::string& listdate = chartstate.personalmode ? gl.personaldate : gl.serialdate;
    const std::int32_t code = codeof(clicked.code);
    commands().chartopendate(code, listopendate(chartstate.listentrydate, listdate));
}

void autodisplaytick()
{
    platform::Hourglass busy;
    // At the end of a list the step wraps, so the automatic display goes round until it is
    // stopped.
    currentliststep(lists().autodisplaybackward ? -1 : 1);
}

}  // namespace qarn::chart
