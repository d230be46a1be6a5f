/*
 * Builds daily price lines from the history server by laying downloaded rows over a list of
 * trading days. The Chinese side reads HTML table pages (historyrows, historytablerows) and merges
 * them in chinamerged; the US side reads one CSV text a ticker and merges it in usahistorylines.
 * Both sources are walked newest first while the day lists run oldest first, so each merge works
 * from opposite ends. The day lists in foreignlists must be filled before a merge; usahistoryrun
 * loads its own, the Chinese functions expect theirs ready.
 */
#include "maintenance/foreign_history.h"

#include <algorithm>

#include "common/text_units.h"
#include "download/page_reading.h"
#include "maintenance/text_files.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "settings/settings.h"

namespace qarn::maintenance {

namespace {

// Bounds the page loop should the next-page mark never stop: at 200 rows a step, the last page
// asked for starts at row 19800.
constexpr int historypages = 100;
constexpr std::size_t pagelinelimit = 8000;
// The pieces after a row's date that hold its open, high, low, close and volume.
constexpr std::array<int, 5> valueoffsets = {4, 8, 12, 17, 22};
// One more than the last offset in valueoffsets: a row spans the date's piece and the 22 after it.
constexpr int rowpieces = 23;
const std::string historyheader = "年月日,始値,高値,安値,終値,出来高";

std::optional<platform::DateTime> anydate(std::string_view text)
{
    if (std::optional<platform::DateTime> date = platform::parseDate(text)) {
        return date;
    }
    return download::dashmonthdate(text);
}

/// The date of a page's "x-y-z" read as "z-x-y": "10-May-05" is 2005/05/10.
std::optional<platform::DateTime> rowdate(std::string_view text)
{
    // A text with fewer than three parts gives empty pieces, and anydate decides whether what is
    // left is a date.
    const common::TextParts parts = common::textsplit(text, "-");
    const auto part = [&](long long k) { return parts.contains(k) ? parts[k] : std::string(); };
    return anydate(part(3) + "-" + part(1) + "-" + part(2));
}

download::pageaddress historypage(const std::string& path)
{
    return download::hostpage("worldhistorypage_host", settings::worldhistorypage_host, path);
}

std::string daytext(platform::DateTime day) { return platform::formatDate(day); }

/// The rows of the symbol's table pages from the first day up to today, page by page while
/// each shows its next-page mark.
std::vector<foreignrow> historyrows(const std::string& symbol, platform::DateTime first, bool skipafterrow,
                                    std::vector<std::string>& failed)
{
    std::vector<foreignrow> rows;
    const std::string folder = foreignfolder("chinahtml");
    for (int page = 1; page <= historypages; ++page) {
        // The y value is the number of rows to pass over: 0 for page 1, 200 for page 2, 400 for
        // page 3.
        const std::string path = "/d?" + historyquery(first, platform::today(), symbol) + "&y=" + std::to_string((page - 1) * 200);
        const std::string body =
            pagefetchsaved(historypage(path), folder + "chinacsv" + std::to_string(page) + ".htm", failed);
        foreignhistorypage read = historytablerows(download::listpagelines(body, pagelinelimit), skipafterrow);
        rows.insert(rows.end(), read.rows.begin(), read.rows.end());
        // A page that could not be fetched has no mark either, so it ends the walk; the rows of
        // the pages before it are kept and the failure stands in failed.
        if (!read.next) {
            break;
        }
    }
    return rows;
}

std::string barline(platform::DateTime day, const std::array<double, 5>& bar)
{
    std::string line = daytext(day);
    for (double value : bar) {
        line += "," + platform::formatNumber(value);
    }
    return line;
}

/// The kept rows (newest first) merged over the trading days.
std::vector<std::string> chinamerged(const std::vector<foreignrow>& rows, const std::vector<platform::DateTime>& days,
                                     bool index)
{
    // Every row must be complete, since dates and values are read without a check. With rows for
    // days 3 and 1 and trading days 1 to 4, day 1 gets its row, day 2 repeats day 1, day 3 gets
    // its row and day 4 gets no line.
    std::vector<std::string> lines;
    std::size_t k = rows.size();  // rows[k - 1] is the oldest row not used up
    std::optional<std::array<double, 5>> carried;
    for (platform::DateTime day : days) {
        // Passes over rows dated before this trading day: those on dates the list does not hold,
        // and a second row of a date already used. Without this the walk would stay on such a row
        // and repeat old prices to the end.
        while (k > 0 && day > *rows[k - 1].date) {
            --k;
        }
        // The newest row is used up, so nothing is carried past its date.
        if (k == 0) {
            break;
        }
        const foreignrow& row = rows[k - 1];
        if (day == *row.date) {
            std::array<double, 5> bar{};
            std::transform(row.values.begin(), row.values.end(), bar.begin(), [](const auto& value) { return *value; });
            // The volume is written in thousands. Dividing before the bar is carried keeps an
            // index's repeated volume in the same unit.
            bar[4] /= 1000;
            lines.push_back(barline(day, bar));
            carried = bar;
            if (!index) {
                (*carried)[4] = 0;
            }
            // The row is spent; the next trading day is compared with the next newer one.
            --k;
        } else if (carried) {
            lines.push_back(barline(day, *carried));
        }
    }
    return lines;
}

/// High and low put right when the open or the close lies outside them.
void rowrepair(double& open, double& high, double& low, double& close)
{
    // Also catches a high below the low. Open and close are never changed, only the range around
    // them.
    if (high >= low && open >= low && close >= low && open <= high && close <= high) {
        return;
    }
    // The low goes first, down to the smallest of the four, then the high rises to the largest.
    // Open 10, high 9, low 8, close 12 keeps the low 8 and lifts the high to 12; open 5, high 4,
    // low 6, close 5 becomes low 4 and high 5.
    for (double value : {open, high, close}) {
        if (low > value) {
            low = value;
        }
    }
    for (double value : {open, low, close}) {
        if (high < value) {
            high = value;
        }
    }
}

}  // namespace

std::string historyquery(platform::DateTime first, platform::DateTime last, const std::string& symbol)
{
    // Months count from 0 without padding, while days have two digits: 2005/05/10 to 2005/06/03
    // for ABC gives "a=4&b=10&c=2005&d=5&e=03&f=2005&g=d&s=ABC".
    const auto span = [](char month, char day, char year, platform::DateTime date) {
        const platform::CalendarDate calendar = platform::calendarDate(date);
        return std::string(1, month) + "=" + std::to_string(calendar.month - 1) + "&" + day + "=" +
               platform::formatPattern(calendar.day, "00") + "&" + year + "=" + std::to_string(calendar.year);
    };
    return span('a', 'b', 'c', first) + "&" + span('d', 'e', 'f', last) + "&g=d&s=" + queryvalue(symbol);
}

bool foreignrow::complete() const
{
    // Callers test this before they read the date or a value without a check of their own.
    return date && std::all_of(values.begin(), values.end(), [](const auto& value) { return value.has_value(); });
}

foreignhistorypage historytablerows(const std::vector<std::string>& lines, bool skipafterrow)
{
    foreignhistorypage page;
    for (const std::string& line : lines) {
        const common::TextParts parts = common::textsplit(line, ">");
        // The table is looked for only in lines that begin with the closing form tag; all other
        // lines are passed over.
        if (parts[1] != "</form" && parts[1] != "</FORM") {
            continue;
        }
        for (long long m = 1; m <= static_cast<long long>(parts.size()); ++m) {
            const std::string text = parttext(parts, m);
            // A piece is either a date, which opens a row, or a candidate for the next-page mark.
            // "Next" and "Records" alone make 11 characters, so more than 12 asks for text between
            // them, as in "Next 200 Records". Once seen, the mark stays set for the page.
            if (!anydate(text)) {
                const std::size_t length = common::textlength(text);
                page.next = page.next || (length > 12 && text.starts_with("Next") && text.ends_with("Records"));
                continue;
            }
            foreignrow row;
            // The date is read again in the page's own order of parts; when that fails, the row is
            // kept without a date and is incomplete.
            row.date = rowdate(text);
            for (std::size_t v = 0; v < valueoffsets.size(); ++v) {
                // Offsets beyond the end of the line read as empty text, so a row cut short needs
                // no check here.
                row.values[v] = platform::parseNumber(parttext(parts, m + valueoffsets[v]));
            }
            // The loop's own step adds the last piece, so the scan resumes 23 pieces after the
            // date and no cell of this row can open another. After an incomplete row it moves on
            // by a single piece.
            if (skipafterrow && row.complete()) {
                m += rowpieces - 1;
            }
            page.rows.push_back(row);
        }
    }
    return page;
}

std::string quoteline(const std::string& code, const std::string& kind, const std::string& name,
                      const std::array<double, 5>& values)
{
    std::string line = code + "," + kind + "," + name;
    // One zero is enough to blank the line: a day with prices but volume 0 is written as five
    // zeros. Otherwise 10, 12, 9, 11 and 5000 end the line as ",10,12,9,11,5".
    if (std::find(values.begin(), values.end(), 0.0) != values.end()) {
        return line + ",0,0,0,0,0";
    }
    for (std::size_t v = 0; v < 4; ++v) {
        line += "," + platform::formatNumber(values[v]);
    }
    return line + "," + platform::formatNumber(values[4] / 1000);
}

void chinadayappend(const foreignlists& lists, const std::string& code, const std::string& kind, const std::string& name,
                    const std::string& symbol, std::vector<std::string>& dayfile, std::vector<std::string>& failed)
{
    if (lists.chinadatelist.empty()) {
        return;
    }
    const platform::DateTime day = lists.chinadatelist.back();
    // The query runs from that day up to today, so later days can come back as well; only rows of
    // exactly that day are taken.
    for (const foreignrow& row : historyrows(symbol, day, false, failed)) {
        if (row.complete() && *row.date == day) {
            std::array<double, 5> values{};
            std::transform(row.values.begin(), row.values.end(), values.begin(), [](const auto& value) { return *value; });
            dayfile.push_back(quoteline(code, kind, name, values));
        }
    }
}

foreignoutcome chinacsvmake(const foreignlists& lists, const std::string& code, const std::string& industry,
                            const std::string& name, const std::string& symbol)
{
    foreignoutcome outcome;
    // The code becomes part of the written path, so it is checked before anything is fetched.
    if (!safefilename(code)) {
        outcome.refusednames.push_back(code);
        return outcome;
    }
    if (std::optional<std::string> unset = hostunset({{"worldhistorypage_host", settings::worldhistorypage_host}})) {
        outcome.failure = *unset;
        return outcome;
    }
    // The first trading day starts the query below, so an empty list has to stop here.
    if (lists.chinadatelist.empty()) {
        outcome.failure = "中国株の取引日がありません。（chinahtml/chinagetday.txt）";
        return outcome;
    }
    std::vector<foreignrow> rows;
    for (foreignrow& row : historyrows(symbol, lists.chinadatelist.front(), true, outcome.failedpages)) {
        // Drops rows with an unreadable cell, because chinamerged reads all five values unchecked;
        // such a day then repeats earlier prices.
        if (row.complete()) {
            rows.push_back(std::move(row));
        }
    }
    std::vector<std::string> lines = {code + "," + name, historyheader};
    const std::vector<std::string> merged = chinamerged(rows, lists.chinadatelist, industry == "250");
    lines.insert(lines.end(), merged.begin(), merged.end());
    // The file is written even when pages failed or no row was found; it then holds fewer days, or
    // just the two heading lines.
    if (std::optional<std::string> failure = writelines(settings::appfolder + code + ".csv", lines)) {
        outcome.failure = *failure;
    }
    return outcome;
}

std::vector<std::string> usahistorylines(const std::vector<platform::DateTime>& days,
                                         const std::vector<std::string>& csvlines)
{
    // One slot a trading day, filled from the CSV first and turned into lines in a second pass
    // that runs oldest first.
    std::vector<std::optional<std::array<platform::Money, 5>>> stored(days.size());
    std::size_t j = days.size();  // the search runs from days[j - 1] down
    for (const std::string& line : csvlines) {
        const common::TextParts fields = common::textsplit(line, ",");
        // A heading line has no date in its first field and is dropped with the other unreadable
        // lines.
        const std::optional<platform::DateTime> date = anydate(fields[1]) ? rowdate(fields[1]) : std::nullopt;
        std::array<double, 5> values{};
        bool numbers = date.has_value();
        for (std::size_t v = 0; numbers && v < values.size(); ++v) {
            const std::optional<double> value =
                fields.contains(static_cast<long long>(v) + 2) ? platform::parseNumber(fields[static_cast<long long>(v) + 2])
                                                               : std::nullopt;
            numbers = value.has_value();
            values[v] = value.value_or(0);
        }
        if (!numbers) {
            continue;
        }
        // The range is put right on the parsed numbers, before they are rounded to Money.
        rowrepair(values[0], values[1], values[2], values[3]);
        std::array<platform::Money, 5> money{};
        bool fits = true;
        for (std::size_t v = 0; v < values.size(); ++v) {
            const std::optional<platform::Money> rounded = platform::moneyFromDouble(values[v]);
            // One value that Money cannot hold drops the whole row, since the search below runs
            // only while fits is true.
            fits = fits && rounded.has_value();
            money[v] = rounded.value_or(0);
        }
        // The CSV is taken newest first, so each search starts just below the last match: a hit on
        // the third day (i = 3) sets j to 2. A date that is not in the list leaves j where it was,
        // and the next line searches from the same place.
        for (std::size_t i = j; fits && i >= 1; --i) {
            if (days[i - 1] == *date) {
                stored[i - 1] = money;
                j = i > 1 ? i - 1 : j;
                break;
            }
        }
    }
    std::vector<std::string> lines;
    std::optional<std::array<double, 4>> carried;
    for (std::size_t i = 0; i < days.size(); ++i) {
        std::array<double, 5> bar{};
        // A row whose five values are all zero counts as no row, and the day repeats the last
        // prices.
        const bool priced = stored[i] && std::any_of(stored[i]->begin(), stored[i]->end(), [](auto v) { return v != 0; });
        if (priced) {
            std::transform(stored[i]->begin(), stored[i]->end(), bar.begin(), platform::moneyToDouble);
            // Only the four prices are carried; a repeated day keeps the 0 volume bar starts with.
            // Unlike chinamerged, days after the newest row are filled to the end of the list.
            carried = std::array<double, 4>{bar[0], bar[1], bar[2], bar[3]};
            bar[4] /= 1000;
        } else if (carried) {
            std::copy(carried->begin(), carried->end(), bar.begin());
        }
        if (carried) {
            lines.push_back(barline(days[i], bar));
        }
    }
    return lines;
}

void usacsvmake(const foreignlists& lists, const std::string& ticker, const std::string& name, foreignoutcome& outcome)
{
    if (!safefilename(ticker)) {
        outcome.refusednames.push_back(ticker);
        return;
    }
    const std::string folder = foreignfolder("usahtml");
    // Needs a non-empty day list; usahistoryrun makes sure of it through daylistread.
    const std::string path = "/table.csv?" + historyquery(lists.usadatelist.front(), lists.usadatelist.back(), ticker) +
                             "&y=0&g=d&ignore=.csv";
    // All tickers share this page file, so it holds the last one fetched.
    const std::string body = pagefetchsaved(historypage(path), folder + "usacsv1.htm", outcome.failedpages);
    std::vector<std::string> lines = {ticker + "," + name, historyheader};
    const std::vector<std::string> days = usahistorylines(lists.usadatelist, download::listpagelines(body, pagelinelimit));
    lines.insert(lines.end(), days.begin(), days.end());
    if (std::optional<std::string> failure = writelines(folder + ticker + ".csv", lines)) {
        // Failures of several tickers are joined line by line, and the run goes on with the next
        // ticker.
        outcome.failure += (outcome.failure.empty() ? "" : "\r\n") + *failure;
    }
}

foreignoutcome usahistoryrun(foreignlists& lists, const std::string& listpath, const toolprogress& progress)
{
    foreignoutcome outcome;
    // Cleared first and filled only once both files are read, so a run that stops early leaves no
    // days of an earlier run behind.
    lists.usadatelist.clear();
    if (std::optional<std::string> unset = hostunset({{"worldhistorypage_host", settings::worldhistorypage_host}})) {
        outcome.failure = *unset;
        return outcome;
    }
    std::optional<std::vector<platform::DateTime>> days =
        daylistread(settings::appfolder + "usahtml/usagetday.txt", outcome.failure);
    // The ticker list is read only when the days were, so failure keeps the first reason.
    const std::optional<std::vector<std::string>> list = days ? listfileread(listpath, outcome.failure) : std::nullopt;
    if (!list) {
        return outcome;
    }
    lists.usadatelist = std::move(*days);
    for (std::size_t n = 0; n < list->size(); ++n) {
        const common::TextParts fields = common::textsplit((*list)[n], ",");
        progress(fields[1], 100.0 * static_cast<double>(n + 1) / static_cast<double>(list->size()));
        std::string name = fields.contains(3) ? fields[3] : std::string();
        // A long quoted name is cut to 16 characters between new quotation marks, 18 in all:
        // "abcdefghijklmnopqrst" with its quotes becomes "abcdefghijklmnop". Counting from the
        // second character leaves out the old opening mark.
        if (common::textlength(name) > 18) {
            name = "\"" + common::textmid(name, 2, 16) + "\"";
        }
        usacsvmake(lists, fields[1], name, outcome);
    }
    return outcome;
}

}  // namespace qarn::maintenance
