/*
 * Fetches past prices and margin balances from one of two web sources into work files, one file
 * per trading day and one per margin week. A prepare call comes first: it walks the reference
 * stock's pages to find the days and weeks the store lacks, creates their files and records the
 * dates in newtradingdays and newmarginweeks. The fetches for single stocks then walk the same
 * kind of pages and append a line per date, and historyfilesfinish clears up or moves the results.
 * Row readers hide the difference between the sources' page layouts, so one walk serves both.
 */
#include "download/web_history.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include "common/text_split.h"
#include "common/text_units.h"
#include "download/download_tables.h"
#include "download/history_pages.h"
#include "download/new_stocks.h"
#include "download/price_file.h"
#include "store/store_journal.h"
#include "download/web_pages.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "platform/record_file.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/code_list.h"
#include "store/daily_loader.h"
#include "store/price_tables.h"
#include "store/stock_lists.h"
#include "store/stock_lookup.h"
#include "store/stock_master.h"

namespace qarn::download {

namespace fs = std::filesystem;

// The date as yyyymmdd that rankingdateread took from the ranking page, or today's date when the
// page has none.
std::string rankingdate;

namespace {

enum class source { first, second };

// The stock whose history decides which days and weeks are new for the whole download.
constexpr std::int32_t referencestock = 6501;
// The step of the page offset in both sources' addresses: page 0 asks for offset 0, page 2 for
// offset 100.
constexpr int rowsperpage = 50;

/// The code as the source's price pages name it.
std::string pricesymbol(source from, std::int32_t code)
{
    if (from == source::first) {
        return historysymbol(code);
    }
    switch (code) {
    case 1001: return "100000018";
    case 1002: return "KSISU1000";
    case 1004: return "INDEX0000";
    default: return std::to_string(code);
    }
}

using pagekind = historytable;

/// The URL of page p of a history walk over historyrange. The first source's reference
/// walk starts on today's month and day of the start year (fromtoday).
pageaddress historyurl(source from, pagekind kind, const std::string& symbol, int page, bool fromtoday = false)
{
    // The shared range is copied before its start is changed, so that a reference walk leaves
    // historyrange as it is for the stocks fetched after it. With today 15 June, the copy starts
    // on 15 June of the start year.
    const historyrangetexts& r = historyrange;
    std::string offset = std::to_string(page * rowsperpage);
    if (from == source::first) {
        historyrangetexts range = r;
        if (fromtoday) {
            range.startmonth = r.endmonth;
            range.startday = r.endday;
        }
        return historytableaddress(kind, symbol, page, range);
    }
    std::string path = kind == pagekind::prices ? "/MnStock/mn_slast.html?" : "/MnStock/mn_smargin.html?";
    return hostpage("historypage2_host", settings::historypage2_host,
                    path + "qt=" + symbol + "&sy=" + r.startyear + "&sm=" + r.startmonth + "&sd=" + r.startday +
                        "&ey=" + r.endyear + "&em=" + r.endmonth + "&ed=" + r.endday + "&k=d&st=" + offset);
}

using rowreader = std::function<std::optional<historyrow>(const historypage&, int)>;

// The two sources put a cell's text at different depths: piece 3 is what follows the second ">" of
// a row, piece 2 what follows the first.
std::string firstcell(const historypage& page, int i) { return rowpiece(page.row(i), 3); }
std::string secondcell(const historypage& page, int i) { return rowpiece(page.row(i), 2); }

/// A number cell divided by 1000, as written.
std::optional<std::string> thousands(std::string_view cell)
{
    // A cell that is no number gives nothing rather than "0", which lets completerow drop the row.
    std::optional<double> value = numbervalue(cell);
    return value ? std::optional(thousandstext(*value)) : std::nullopt;
}

/// The volume written for an index code: "0", or by the newdays rule for 1001 and 1002 on a
/// new trading day that day's index volume.
std::string indexvolume(std::int32_t code, platform::DateTime date, indexvolumerule rule)
{
    // Works only after prepare has filled newtradingdays and indexvolumesfetch the volumes. A new
    // day without a fetched volume falls through to "0", so a missing volume does not cost the
    // price row.
    if (rule == indexvolumerule::newdays && (code == 1001 || code == 1002)) {
        for (int j = 1; j <= static_cast<int>(newtradingdays.size()); ++j) {
            if (newtradingdays[j] == date && indexvolumes.contains(j)) {
                return platform::formatNumber(indexvolumes[j]);
            }
        }
    }
    return "0";
}

// One missing value rejects the whole row. The walks rely on this: they try each page row as a
// possible date row, and headings or half-filled entries drop out here.
std::optional<historyrow> completerow(platform::DateTime date, std::vector<std::optional<std::string>> values)
{
    historyrow row{date, {}};
    for (std::optional<std::string>& value : values) {
        if (!value) {
            return std::nullopt;
        }
        row.values.push_back(std::move(*value));
    }
    return row;
}

/// A price row of the first source: date row i, open, high, low in rows i+1 to i+3, the
/// close in row i+4 (the cell after its third ">", else unless closefourthonly the usual
/// cell), the volume in row i+5.
rowreader firstpricerows(std::int32_t code, bool closefourthonly, indexvolumerule rule = indexvolumerule::newdays)
{
    return [code, closefourthonly, rule](const historypage& page, int i) -> std::optional<historyrow> {
        std::optional<platform::DateTime> date = celldate(firstcell(page, i));
        if (!date) {
            return std::nullopt;
        }
        // A close inside one more tag stands a piece deeper than the other prices, so that place
        // is tried first. The reference walk sets closefourthonly and accepts no other place.
        std::optional<std::string> close = numbertext(rowpiece(page.row(i + 4), 4));
        if (!close && !closefourthonly) {
            close = numbertext(firstcell(page, i + 4));
        }
        // For an index code the page's own volume cell is not read at all.
        std::optional<std::string> volume =
            isindexcode(code) ? std::optional(indexvolume(code, *date, rule)) : thousands(firstcell(page, i + 5));
        return completerow(*date, {numbertext(firstcell(page, i + 1)), numbertext(firstcell(page, i + 2)),
                                   numbertext(firstcell(page, i + 3)), close, volume});
    };
}

/// A price row of the second source: at least five rows after date row i, which hold the
/// close, open, high, low and volume.
rowreader secondpricerows(std::int32_t code)
{
    return [code](const historypage& page, int i) -> std::optional<historyrow> {
        std::optional<platform::DateTime> date = celldate(secondcell(page, i));
        // Checked before the cells are read, so a date in the last five rows of a page gives no
        // price row.
        if (!date || i + 5 > page.count()) {
            return std::nullopt;
        }
        std::optional<std::string> volume;
        // An index code needs a volume row with more than one piece even though its content is not
        // used; otherwise volume stays empty and completerow drops the row.
        if (!isindexcode(code)) {
            volume = thousands(secondcell(page, i + 5));
        } else if (rowpiececount(page.row(i + 5)) > 1) {
            volume = indexvolume(code, *date, indexvolumerule::newdays);
        }
        // The page lists close, open, high, low; the result is put in the order open, high, low,
        // close, volume that firstpricerows gives, so callers need not know the source.
        return completerow(*date, {numbertext(secondcell(page, i + 2)), numbertext(secondcell(page, i + 3)),
                                   numbertext(secondcell(page, i + 4)), numbertext(secondcell(page, i + 1)),
                                   volume});
    };
}

/// A margin row: date row i, the first and second balance in rows i+1 and i+2; the second
/// source needs both rows on the page.
rowreader marginrows(source from)
{
    return [from](const historypage& page, int i) -> std::optional<historyrow> {
        // Both sources show the balances in the same order, so the cell depth is the one
        // difference in reading them.
        auto cell = from == source::first ? firstcell : secondcell;
        std::optional<platform::DateTime> date = celldate(cell(page, i));
        if (!date || (from == source::second && i + 2 > page.count())) {
            return std::nullopt;
        }
        return completerow(*date, {thousands(cell(page, i + 1)), thousands(cell(page, i + 2))});
    };
}

struct walkresult {
    historyoutcome outcome;
    std::vector<historyrow> rows;  // newest first, each date once
};

/// Walks pages 0 to lastpage, newest rows first, keeping each complete row. The walk ends
/// at a row not later than stop, at a date it has kept already (a source that ignores the
/// offset repeats its first page), after a page when it has kept nothing at all, and after
/// page 1 when that page added nothing. A page that fails its three requests fails the walk.
walkresult historywalk(int lastpage, const std::function<pageaddress(int)>& url, const rowreader& read,
                       platform::DateTime stop)
{
    // With stop on the 10th and rows of the 12th, 11th, 10th and 9th, the 12th and 11th are kept
    // and the walk returns at the 10th. This relies on pages that run from new to old: a newer row
    // after an older one than stop would not be seen.
    walkresult walk;
    std::set<platform::DateTime> kept;
    std::size_t afterfirstpage = 0;
    for (int p = 0; p <= lastpage; ++p) {
        fetchedpage fetched = historypagefetch(url(p));
        if (!fetched.ok) {
            walk.outcome = {false, fetched.failure};
            // Rows of earlier pages are dropped, so a caller cannot take half a history for a
            // whole one.
            walk.rows.clear();
            return walk;
        }
        for (int i = 1; i <= fetched.page.count(); ++i) {
            // The index moves by one row and not by one entry; the rows between two dates are
            // tried as well and give nothing.
            std::optional<historyrow> row = read(fetched.page, i);
            if (!row) {
                continue;
            }
            // insert reports false for a date already kept, so the same test also ends the walk on
            // a repeated page.
            if (row->date <= stop || !kept.insert(row->date).second) {
                return walk;
            }
            walk.rows.push_back(std::move(*row));
        }
        if (walk.rows.empty() || (p == 1 && walk.rows.size() == afterfirstpage)) {
            return walk;
        }
        // The count after page 0 is what page 1 is measured against, to notice a second page that
        // brought no complete row.
        if (p == 0) {
            afterfirstpage = walk.rows.size();
        }
    }
    return walk;
}

/// The date of the chart stock's loaded bar at the index, the day the walks compare with.
std::optional<platform::DateTime> loadedbardate(int index)
{
    // The index counts from 1, so the 0 that prepare leaves in marginreferenceday until it
    // succeeds gives nothing here, and the caller reports that no data is loaded.
    if (index < 1 || !store::dailybars.contains(index)) {
        return std::nullopt;
    }
    return store::dailybars[index].date;
}

historyoutcome notloaded()
{
    return {false, "株価データが読み込まれていません。"};
}

/// The number of years the walk covers, when the range has been set.
std::optional<int> rangeyears()
{
    // Gives nothing for empty texts or an end before the start. From 1983 to 2025 it gives 42, and
    // a range within one year gives 0, which still lets a walk read page 0.
    std::optional<double> start = platform::parseNumber(historyrange.startyear);
    std::optional<double> end = platform::parseNumber(historyrange.endyear);
    if (!start || !end || *end < *start) {
        return std::nullopt;
    }
    return static_cast<int>(*end - *start);
}

historyoutcome notprepared()
{
    return {false, "取得する期間が決まっていません。"};
}

std::string dayfilepath(platform::DateTime date) { return workfilepath("K" + platform::formatDateCompact(date) + ".txt"); }

/// A name goes into a comma-separated line as it is, so it may hold no comma and no line
/// break; it must be writable in code page 932.
std::optional<std::string> linename(const std::string& name)
{
    // A comma would shift the fields after the name and a line break would split the line, so such
    // a name is refused before any page is requested.
    if (name.find_first_of(",\r\n") != std::string::npos) {
        return std::nullopt;
    }
    try {
        platform::cp932FromUtf8(name);
    } catch (const platform::EncodingError&) {
        return std::nullopt;
    }
    return name;
}

historyoutcome badname(const std::string& name)
{
    return {false, "銘柄名をファイルに書けません。（" + name + "）"};
}

/// Appends each line to its file, all or none: a failure puts every file back.
historyoutcome appendlines(const std::vector<std::pair<std::string, std::string>>& lines)
{
    // The journal is what makes several appends one change. The UTF-8 lines are converted to code
    // page 932 and ended with CR LF as they are handed to it.
    const store::journalrun run = store::journaled("qarnweb.jnl", [&lines](store::storejournal& journal) {
        for (const auto& [path, line] : lines) {
            journal.append(path, platform::cp932FromUtf8(line) + "\r\n");
        }
    });
    return run.failure ? historyoutcome{false, *run.failure} : historyoutcome{};
}

/// Writes every file anew with its date line, all or none.
historyoutcome createdatedfiles(const std::vector<std::pair<std::string, platform::DateTime>>& files)
{
    // A file left from an earlier download is replaced, so lines fetched for it before do not mix
    // with the new ones.
    const store::journalrun run = store::journaled("qarnweb.jnl", [&files](store::storejournal& journal) {
        for (const auto& [path, date] : files) {
            journal.replace(path, platform::formatDateCompact(date) + "\r\n");
        }
    });
    return run.failure ? historyoutcome{false, *run.failure} : historyoutcome{};
}

historyoutcome pricedownload(source from, std::int32_t code, std::int16_t listingcode, const std::string& name,
                             std::int16_t nozerolines)
{
    // The range and the loaded bars are needed before the walk: the range gives the number of
    // pages, the newest loaded bar the date to stop at. Both come from prepare, or from what the
    // caller loaded since.
    std::optional<int> years = rangeyears();
    if (!years) {
        return notprepared();
    }
    std::optional<platform::DateTime> newest = loadedbardate(store::newestdayindex);
    if (!newest) {
        return notloaded();
    }
    if (!linename(name)) {
        return badname(name);
    }
    std::string symbol = pricesymbol(from, code);
    // The stock walk passes false, so a close in the usual cell is accepted too, unlike in the
    // reference walk.
    rowreader read = from == source::first ? firstpricerows(code, false) : secondpricerows(code);
    // Six pages of 50 rows make 300 rows a year, more than a year has trading days. The walk
    // normally ends much earlier, at the newest loaded day.
    walkresult walk = historywalk(
        *years * 6, [&](int p) { return historyurl(from, pagekind::prices, symbol, p); }, read, *newest);
    if (!walk.outcome.ok) {
        return walk.outcome;
    }
    std::string head = std::to_string(code) + "," + std::to_string(listingcode) + "," + name + ",";
    std::vector<std::pair<std::string, std::string>> lines;
    std::set<platform::DateTime> written;
    for (const historyrow& row : walk.rows) {
        std::string line = head;
        for (const std::string& value : row.values) {
            // The last value is recognised by its address, not by its content, since two values of
            // a row may be equal; it gets no comma.
            line += value + (&value == &row.values.back() ? "" : ",");
        }
        lines.emplace_back(dayfilepath(row.date), line);
        written.insert(row.date);
    }
    // Days without a row get a line of zeros, so that the stock appears in the day's file. This is
    // skipped when the walk gave at least as many rows as there are new days, when the caller
    // forbids it, or when deletedcodecheck gives -1. With three new days and rows for two, the
    // third day gets the head and "0,0,0,0,0".
    bool zerolines = walk.rows.size() < newtradingdays.size() && nozerolines == 0 && store::deletedcodecheck(code) != -1;
    for (int j = 1; zerolines && j <= static_cast<int>(newtradingdays.size()); ++j) {
        if (!written.count(newtradingdays[j])) {
            lines.emplace_back(dayfilepath(newtradingdays[j]), head + "0,0,0,0,0");
        }
    }
    // The stock's lines go in together, so a failure leaves no day file holding this stock while
    // another lacks it.
    return appendlines(lines);
}

historyoutcome margindownload(source from, std::int32_t code, const std::string& name)
{
    std::optional<int> years = rangeyears();
    if (!years) {
        return notprepared();
    }
    // marginreferenceday is a day index into the loaded bars, so it is meaningful only while bars
    // with the same day numbering are loaded.
    std::optional<platform::DateTime> reference = loadedbardate(marginreferenceday);
    if (!reference) {
        return notloaded();
    }
    if (!linename(name)) {
        return badname(name);
    }
    std::string symbol = std::to_string(code);
    // Two pages of 50 rows a year hold 100 weekly rows, enough for the 52 or 53 weeks of a year.
    walkresult walk = historywalk(
        *years * 2, [&](int p) { return historyurl(from, pagekind::margins, symbol, p); }, marginrows(from),
        *reference);
    if (!walk.outcome.ok) {
        return walk.outcome;
    }
    std::vector<std::pair<std::string, std::string>> lines;
    for (const historyrow& row : walk.rows) {
        // The two balances are in the page's order. marginrows has already divided them by 1000,
        // and completerow ensures that both are there.
        lines.emplace_back(marginfilepath(row.date),
                           std::to_string(code) + "," + name + "," + row.values[0] + "," + row.values[1]);
    }
    return appendlines(lines);
}

void historyrangeset()
{
    // The compact date is cut by position: "20240615" gives the end year "2024", month "06" and
    // day "15". The leading zeros stay, as in the fixed start texts.
    std::string today = platform::formatDateCompact(platform::today());
    historyrange = {"1983", "01", "01", today.substr(0, 4), today.substr(4, 2), today.substr(6, 2)};
}

/// The day index from which the reference stock's margin weeks count as new: the week
/// after (first source) or two weeks after (second source) its newest week whose balances
/// differ from the week before; newestdayindex when none differs.
int marginreferencechoose(source from)
{
    // Both limits are needed, since the week count and the stored margin bars may differ in length
    // and the loop reads marginbars at k.
    const int newestweek = std::min(store::weeklycount, static_cast<int>(store::marginbars.size()));
    for (int k = newestweek; k >= 2; --k) {
        const store::marginbar& week = store::marginbars[k];
        const store::marginbar& before = store::marginbars[k - 1];
        // Equal balances in two successive weeks are taken to mean that the later week brought no
        // new figures, so the search goes on to older weeks.
        if (week.sellbalance == before.sellbalance && week.buybalance == before.buybalance) {
            continue;
        }
        // With 10 weeks and the last change in week 8, the first source takes week 9 and the
        // second week 10. With the change in week 10, the first source is held at week 10, while
        // the second leaves the loop and uses the newest day.
        int target = k + (from == source::first ? 1 : 2);
        if (target > newestweek) {
            if (from == source::second) {
                break;
            }
            target = newestweek;
        }
        int day = store::dailydateindex(store::weeklybars[target].date);
        // A week whose date has no daily bar falls back to the newest day.
        return day == -999 ? store::newestdayindex : day;
    }
    return store::newestdayindex;
}

historyoutcome prepare(source from)
{
    // The range is set and the earlier lists are emptied before anything can fail. After a failed
    // prepare there are thus no new days or weeks, and later calls do not work on those of an
    // earlier download.
    historyrangeset();
    newtradingdays.clear();
    indexvolumes.clear();
    newmarginweeks.clear();
    marginreferenceday = 0;
    // The reference stock is loaded first, as of today, so that the newest day compared
    // with is the store's newest day and not the day the chart happens to end on.
    if (store::stocklookup(referencestock) == -999) {
        return {false, "銘柄コード：" + std::to_string(referencestock) + "が見つかりません。"};
    }
    store::dailypriceload(store::currentstockselect(referencestock), platform::today());
    std::optional<platform::DateTime> newest = loadedbardate(store::newestdayindex);
    if (!newest) {
        return notloaded();
    }
    const int years = *rangeyears();
    const std::string symbol = std::to_string(referencestock);
    // The reference stock's own row reader is strict about the close, because each row it returns
    // creates a day file for the whole download.
    rowreader days = from == source::first ? firstpricerows(referencestock, true) : secondpricerows(referencestock);
    walkresult daywalk = historywalk(
        years * 6, [&](int p) { return historyurl(from, pagekind::prices, symbol, p, from == source::first); }, days,
        *newest);
    if (!daywalk.outcome.ok) {
        return daywalk.outcome;
    }
    // Chosen from the stored margin weeks, not from the pages; its date then stops the margin
    // walk, so weeks up to and including that date are not fetched again.
    int reference = marginreferencechoose(from);
    std::optional<platform::DateTime> referencedate = loadedbardate(reference);
    if (!referencedate) {
        return notloaded();
    }
    walkresult weekwalk = historywalk(
        years * 2, [&](int p) { return historyurl(from, pagekind::margins, symbol, p, from == source::first); },
        marginrows(from), *referencedate);
    if (!weekwalk.outcome.ok) {
        return weekwalk.outcome;
    }
    // Day and week files are created in one journal run, so there is no state in which the days
    // are ready and the weeks are not.
    std::vector<std::pair<std::string, platform::DateTime>> files;
    for (const historyrow& row : daywalk.rows) {
        files.emplace_back(dayfilepath(row.date), row.date);
    }
    for (const historyrow& row : weekwalk.rows) {
        files.emplace_back(marginfilepath(row.date), row.date);
    }
    historyoutcome created = createdatedfiles(files);
    if (!created.ok) {
        return created;
    }
    // The dates are made known only now that their files exist. The walk gives the newest row
    // first, so index 1 is the newest day, and the same holds for the weeks.
    for (const historyrow& row : daywalk.rows) {
        newtradingdays.push_back(row.date);
    }
    // Sized to the new days but left without values, so indexvolume writes "0" until
    // indexvolumesfetch has run.
    indexvolumes.reset(newtradingdays.size());
    marginreferenceday = reference;
    for (const historyrow& row : weekwalk.rows) {
        newmarginweeks.push_back(row.date);
    }
    return {};
}

/// The lines of a margin-balance file whose first field is a four-character number, as
/// they stand.
std::string fourdigitlines(const std::string& bytes)
{
    std::string kept;
    historypage lines(bytes);
    for (int i = 1; i <= lines.count(); ++i) {
        std::string_view line = lines.row(i);
        // Without a comma find gives npos and the whole line is taken. The date line "20240614"
        // thus has eight characters and is dropped, while "6501,..." is kept.
        std::string_view code = line.substr(0, line.find(','));
        if (code.size() == 4 && platform::isNumeric(code)) {
            kept.append(line).append("\r\n");
        }
    }
    return kept;
}

/// credit/data/Z<yyyymmdd>.txt for a week's margin-balance file, dated on the trading day
/// two days after the week's date (the newest day when that is earlier).
historyoutcome zfilewrite(platform::DateTime week, const std::string& marginfile, const std::string& folder)
{
    int near = store::dailydateindexnear(week);
    if (near == -999) {
        return {false, "日付：" + platform::formatDate(week) + "が見つかりません。"};
    }
    // With the week at day index 100 and the newest day at 101, min(101, 102) gives day 101. The
    // cap keeps the index within the loaded days.
    std::optional<platform::DateTime> day = loadedbardate(std::min(store::newestdayindex, near + 2));
    std::optional<std::string> bytes = platform::readFileBytes(marginfile);
    if (!day) {
        return notloaded();
    }
    if (!bytes) {
        return {false, "ファイルが読めません。（" + marginfile + "）"};
    }
    // The same day goes into the file name and the first line; the week file's own date line was
    // dropped by fourdigitlines.
    std::string path = folder + "Z" + platform::formatDateCompact(*day) + ".txt";
    platform::WriteResult written = platform::writeFileAtomically(path, platform::formatDateCompact(*day) + "\r\n" + fourdigitlines(*bytes));
    if (!written) {
        return {false, written.reason()};
    }
    return {};
}

/// The complete rows of a page in page order.
std::vector<historyrow> pagerowsread(const historypage& page, const rowreader& read)
{
    // Unlike historywalk this has no stop date and does not look for repeated dates, so the caller
    // gets each complete row of the page.
    std::vector<historyrow> rows;
    for (int i = 1; i <= page.count(); ++i) {
        if (std::optional<historyrow> row = read(page, i)) {
            rows.push_back(std::move(*row));
        }
    }
    return rows;
}

}  // namespace

std::string historysymbol(std::int32_t code)
{
    switch (code) {
    case 1001: return "998407";
    case 1002: return "998405";
    case 1004: return "23337";
    // Two codes share one symbol here and in the next pair, so their pages are the same and the
    // symbol cannot be turned back into a code.
    case 1005:
    case 1006: return "5040469";
    case 1007:
    case 1008: return "5040468";
    case 1009: return "5041009";
    case 1061: return "usdjpy=x";
    case 1062: return "eurjpy=x";
    default: return std::to_string(code);
    }
}

pageaddress historytableaddress(historytable table, const std::string& symbol, int page,
                                const historyrangetexts& range)
{
    // The start goes into c, a and b and the end into f, d and e, as year, month and day. The
    // offset y counts rows, so page 3 asks for 150.
    const historyrangetexts& r = range;
    std::string path = table == historytable::prices ? "/t?" : "/bt?";
    return hostpage("historypage_host", settings::historypage_host,
                    path + "c=" + r.startyear + "&a=" + r.startmonth + "&b=" + r.startday + "&f=" + r.endyear +
                        "&d=" + r.endmonth + "&e=" + r.endday + "&g=d&s=" + symbol +
                        "&y=" + std::to_string(page * rowsperpage) + "&z=");
}

std::vector<historyrow> historypricerows(const historypage& page, std::int32_t code, indexvolumerule rule)
{
    // The rule is left to the caller: under newdays the codes 1001 and 1002 get the volumes
    // fetched for new days, otherwise index codes get "0".
    return pagerowsread(page, firstpricerows(code, false, rule));
}

std::vector<historyrow> historymarginrows(const historypage& page)
{
    return pagerowsread(page, marginrows(source::first));
}

std::string marginfilepath(platform::DateTime week)
{
    return workfilepath("S" + platform::formatDateCompact(week) + ".txt");
}

historyoutcome marginfilemove(platform::DateTime week, const std::string& prefix)
{
    std::error_code error;
    const std::string credit = settings::appfolder + "credit/data/";
    fs::create_directories(credit, error);
    const std::string target = credit + prefix + platform::formatDateCompact(week) + ".txt";
    const std::string marginfile = marginfilepath(week);
    // The old target is removed before the source is looked for. A week without a margin file
    // therefore ends as a success with no target left from an earlier download.
    fs::remove(target, error);
    if (!fs::exists(marginfile, error)) {
        return {};
    }
    // The rename sets error afresh, so what the earlier calls left in it, such as a failed
    // directory creation, is not taken for its result.
    fs::rename(marginfile, target, error);
    if (error) {
        return {false, "ファイルを移せません。（" + marginfile + "）" + error.message()};
    }
    return {};
}

historyoutcome historydaysprepare() { return prepare(source::first); }
historyoutcome historydaysprepare2() { return prepare(source::second); }

historyoutcome pricehistoryfetch(std::int32_t code, std::int16_t listingcode, const std::string& name,
                                 std::int16_t nozerolines)
{
    return pricedownload(source::first, code, listingcode, name, nozerolines);
}

historyoutcome pricehistoryfetch2(std::int32_t code, std::int16_t listingcode, const std::string& name,
                                  std::int16_t nozerolines)
{
    return pricedownload(source::second, code, listingcode, name, nozerolines);
}

historyoutcome marginhistoryfetch(std::int32_t code, const std::string& name)
{
    return margindownload(source::first, code, name);
}

historyoutcome marginhistoryfetch2(std::int32_t code, const std::string& name)
{
    return margindownload(source::second, code, name);
}

historyoutcome indexvolumesfetch()
{
    fetchedpage fetched = historypagefetch(
        hostpage("indexquotepage_host", settings::indexquotepage_host, "/cgi-bin/quote/q?c=1001&r=3m&h=2m"));
    if (!fetched.ok) {
        return {false, fetched.failure};
    }
    // Follows the list prepare built, so this must run after it and before the index codes' prices
    // are fetched, which read the volumes.
    indexvolumes.resize(newtradingdays.size());
    const historypage& page = fetched.page;
    for (int i = 1; i <= page.count(); ++i) {
        if (rowpiececount(page.row(i)) < 3) {
            continue;
        }
        // A row without a date in its third piece leaves date empty, and the loop below then does
        // not run.
        std::optional<platform::DateTime> date = leadingdate(textpart(page.row(i), ">", 3));
        for (int j = 1; date && j <= static_cast<int>(newtradingdays.size()); ++j) {
            // The volume stands nine rows below the date. If the page ends sooner or that row has
            // too few pieces, the day keeps no volume and is later written as "0".
            if (newtradingdays[j] != *date || i + 9 > page.count() || rowpiececount(page.row(i + 9)) < 3) {
                continue;
            }
            if (std::optional<double> volume = numbervalue(rowpiece(page.row(i + 9), 3))) {
                // The page's number is stored ten times as large: 123456 becomes 1234560. The day
                // is then settled, so the search ends.
                indexvolumes[j] = *volume * 10;
                break;
            }
        }
    }
    return {};
}

historyoutcome historyfilesfinish(const std::string& prefix, bool keepmarginfiles)
{
    std::error_code error;
    // The day files are work files, so a failure to delete one is not reported.
    for (int j = 1; j <= static_cast<int>(newtradingdays.size()); ++j) {
        fs::remove(dayfilepath(newtradingdays[j]), error);
    }
    // Must come before the weeks are handled, because zfilewrite caps its day at this index.
    store::newestdayindex = store::headerdaycount(store::masterheader);
    historyoutcome outcome;
    // Keeps the first failure and lets the loop go on, so one week that cannot be written does not
    // hold back the others.
    auto note = [&outcome](historyoutcome step) {
        if (!step.ok && outcome.ok) {
            outcome = step;
        }
    };
    std::string credit = settings::appfolder + "credit/data/";
    fs::create_directories(credit, error);
    // Runs from the last index to the first, which is from the oldest week to the newest.
    for (int w = static_cast<int>(newmarginweeks.size()); w >= 1; --w) {
        platform::DateTime week = newmarginweeks[w];
        std::string marginfile = marginfilepath(week);
        if (!keepmarginfiles) {
            fs::remove(credit + prefix + platform::formatDateCompact(week) + ".txt", error);
            fs::remove(marginfile, error);
            continue;
        }
        // The Z file is made from the margin file, so it must be written before marginfilemove
        // takes that file away.
        if (prefix == "X" && fs::exists(marginfile, error)) {
            note(zfilewrite(week, marginfile, credit));
        }
        note(marginfilemove(week, prefix));
    }
    workfilesremove(
        {"yahoodayx.txt", "yahooday.txt", "yahoonewmeigarax.txt", "yahoonewmeigara.txt", "meigarabunkatsu.txt"});
    return outcome;
}

historyoutcome rankingdatefetch()
{
    std::string path = workfilepath("yahoodate.htm");
    // The old page is deleted before the request, so a failed fetch leaves no earlier page behind
    // to be read as the current one.
    workfilesremove({"yahoodate.htm"});
    std::error_code error;
    fs::create_directories(settings::appfolder + "yahoo", error);
    std::string failure;
    std::optional<std::string> body = pagerequest(hostpage("rankingpage_host", settings::rankingpage_host, "/ranking/"), 1, failure);
    if (!body) {
        return {false, failure};
    }
    platform::WriteResult written = platform::writeFileAtomically(path, *body);
    if (!written) {
        return {false, written.reason()};
    }
    // This reports a missing or unreadable file by throwing importfailure, not through the
    // returned outcome, so callers have both to handle.
    rankingdateread(path);
    return {};
}

void rankingdateread(const std::string& path)
{
    if (!platform::fileExists(path)) {
        throw importfailure(errfilenotfound, "ファイルが見つかりません。（" + path + "）");
    }
    std::optional<std::string> bytes = platform::readFileBytes(path);
    if (!bytes) {
        throw importfailure(errfileaccess, "ファイルが読めません。（" + path + "）");
    }
    historypage page(*bytes);
    for (int i = 1; i <= page.count(); ++i) {
        // The first row that begins with a date decides. "2024/06/14" is cut at 0, 5 and 8 into
        // "20240614", whatever the separators are.
        if (leadingdate(page.row(i))) {
            std::string_view head = page.row(i);
            rankingdate = std::string(head.substr(0, 4)) + std::string(head.substr(5, 2)) + std::string(head.substr(8, 2));
            return;
        }
    }
    rankingdate = platform::formatDateCompact(platform::today());
}

bool isindexcode(std::int32_t code)
{
    // Codes listed here never take their volume from the price page. 1003 is not among them and is
    // read like a stock.
    return code == 1001 || code == 1002 || (code >= 1004 && code <= 1009) || code == 1020 ||
           (code >= 1051 && code <= 1054) || code == 1061 || code == 1062 || (code >= 1071 && code <= 1073);
}

// Changes the master in memory line by line and writes it once at the end. Lines that are not
// about a stock, or whose code the master does not know, are passed over silently; known stocks
// with bad fields go into refusedlines and the rest continue.
void codelistmasterupdate(const std::string& path, const std::function<void(const std::string&, double)>& progress)
{
    std::vector<std::string> lines = readtextlines(path);
    for (int n = 1; n <= static_cast<int>(lines.size()); ++n) {
        const std::string& line = lines[static_cast<std::size_t>(n - 1)];
        if (!platform::isNumeric(common::textleft(line, 4)) || store::codelistheaderline(line)) {
            continue;
        }
        const store::codelistfields f = store::codelistlineread(line);
        platform::notifier().yieldToEvents();
        if (progress) {
            progress(f.field[1], 100.0 * n / static_cast<double>(lines.size()));
        }
        // The first test looked at the start of the line, this one at the parsed field, which must
        // be exactly four characters. It also makes the dereference of parseNumber below valid.
        if (common::textlength(f.field[1]) != 4 || !platform::isNumeric(f.field[1])) {
            continue;
        }
        int row = store::stockmasterrow(static_cast<std::int32_t>(*platform::parseNumber(f.field[1])));
        if (row == -999) {
            continue;
        }
        auto refuse = [&] { refusedlines.push_back(path + " " + std::to_string(n) + "行目：" + line); };
        if (f.count < 8) {
            refuse();
            continue;
        }
        try {
            // The fields go into a copy that is stored only after the last conversion. A field
            // that throws importfailure thus leaves the stock as it was, not half updated.
            store::stockmasterrecord updated = store::stockmaster[row];
            updated.listingcode = int16value(f.field[2], n, line);
            updated.companyname = mastername(f.field[3]);
            updated.sectorcode = int16value(f.field[6], n, line);
            updated.listingtype = int16value(f.field[7], n, line);
            updated.stockrank = int16value(f.field[8], n, line);
            store::stockmaster[row] = updated;
        } catch (const importfailure&) {
            refuse();
        }
    }
    std::string master = settings::systemfolder + "qarn.sys";
    auto written = platform::writeFileAtomically(master, store::stockmasterfilebytes());
    if (!written) {
        // Reloading drops the changes made in memory, so memory and file agree again before the
        // failure is thrown.
        store::stockmasterload(settings::systemfolder, settings::deleteshow_check);  // the master as it stands
        throw importfailure(errfileaccess, "ファイルに書き込めません。（" + master + "）");
    }
    // After a good write the master is loaded back as well, so memory holds what the file holds
    // under the current deleteshow_check setting.
    store::stockmasterload(settings::systemfolder, settings::deleteshow_check);
}

}  // namespace qarn::download
