#include "chart/kinds/price_table.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "chart/chart_frame.h"
#include "chart/chart_state.h"
#include "chart/daily_captions.h"
#include "chart/lower_frame.h"
#include "common/number_helpers.h"
#include "formula/formula_text.h"
#include "formula/prepare.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/system_tables.h"

namespace qarn::chart {

namespace {

constexpr int columncount = 10;

bool within(const store::BarTable& bars, int count, int bar) { return bar >= 1 && bar <= count && bars.contains(bar); }

/// The change of the close against the previous bar: 0 at bar 1 and after a bar without data.
double closechange(const store::BarTable& bars, int count, int bar)
{
    if (!within(bars, count, bar - 1) || bars[bar - 1].empty()) {
        return 0;
    }
    return static_cast<double>(bars[bar].close - bars[bar - 1].close);
}

using rowvalues = std::vector<std::optional<double>>;

std::vector<std::string> barcells(const pricetablemember& member, int bar, const rowvalues& formulas)
{
    const store::dailybar& row = (*member.bars)[bar];
    std::vector<std::string> cells{platform::formatDate(row.date),
                                   tablenumber(row.open, 3),
                                   tablenumber(row.high, 3),
                                   tablenumber(row.low, 3),
                                   tablenumber(row.close, 3),
                                   tablenumber(closechange(*member.bars, member.count, bar), 3),
                                   row.empty() ? "0" : tablenumber(row.volume, member.volumedigits)};
    for (const std::optional<double>& value : formulas) {
        cells.push_back(value ? tablenumber(*value, 3) : std::string());
    }
    return cells;
}

/// The minute slot at a position of the shown days; none outside them.
const store::minutebar* slotat(const pricetablemember& member, int position)
{
    const long long slot = static_cast<long long>(member.skipped) + position;
    if (position < 1 || position > member.count || !member.slots->contains(slot)) {
        return nullptr;
    }
    return &(*member.slots)[slot];
}

bool traded(const store::minutebar& slot) { return slot.volume != -1; }

/// A traded slot's close against the nearest earlier traded slot of the shown days (the
/// 32-bit closes' difference); empty when none trades back to position 1.
std::string slotchange(const pricetablemember& member, int position)
{
    const float close = slotat(member, position)->close;
    for (int earlier = position - 1; earlier >= 1; --earlier) {
        const store::minutebar* slot = slotat(member, earlier);
        if (slot != nullptr && traded(*slot)) {
            const float change = close - slot->close;
            return tablenumber(change, 3);
        }
    }
    return {};
}

/// "yymmdd hh:nn".
std::string slotdatetime(platform::DateTime datetime)
{
    return platform::formatDateCompact(datetime).substr(2) + " " + platform::formatTime(datetime).substr(0, 5);
}

/// The cells of a minute slot: its date-time always; for a traded slot the prices, the
/// change and the volume where the table has those columns, and the formula values (two
/// decimals from 1000 up, else three). The change at position 1 is 0 on screen and empty
/// in print, traded or not.
std::vector<std::string> slotcells(const pricetablemember& member, int position, const rowvalues& formulas,
                                   bool print)
{
    const store::minutebar& slot = *slotat(member, position);
    const bool trade = traded(slot);
    std::vector<std::string> cells{slotdatetime(slot.datetime)};
    if (member.headers.size() > 1) {  // fixed columns after the date-time: prices, change, volume
        for (const float price : {slot.open, slot.high, slot.low, slot.close}) {
            cells.push_back(trade ? tablenumber(price, 3) : std::string());
        }
        cells.push_back(position == 1 ? (print ? "" : "0") : trade ? slotchange(member, position) : std::string());
        cells.push_back(trade ? tablenumber(slot.volume, member.volumedigits) : std::string());
    }
    for (const std::optional<double>& value : formulas) {
        cells.push_back(trade && value ? tablenumber(*value, *value >= 1000 ? 3 : 4) : std::string());
    }
    return cells;
}

/// The texts of the page's rows, the oldest first; a row without a bar or slot is empty.
std::vector<std::vector<std::string>> pagerows(const pricetablemember& member, int end, int rows, bool print)
{
    const int first = end - rows + 2;
    const auto values = formulacolumnvalues(member.formulas, first, end, member.count);
    std::vector<std::vector<std::string>> texts(static_cast<std::size_t>(rows - 1));
    for (int row = first; row <= end; ++row) {
        const auto index = static_cast<std::size_t>(row - first);
        rowvalues formulas;
        for (const auto& column : values) {
            formulas.push_back(column[index]);
        }
        if (member.slots != nullptr) {
            if (slotat(member, row) != nullptr) {
                texts[index] = slotcells(member, row, formulas, print);
            }
        } else if (within(*member.bars, member.count, row)) {
            texts[index] = barcells(member, row, formulas);
        }
    }
    return texts;
}

std::vector<std::string> headers(const pricetablemember& member)
{
    std::vector<std::string> titles = member.headers;
    for (const formulacolumn& column : member.formulas) {
        titles.push_back(column.title);
    }
    return titles;
}

/// The last column's number followed by the blank that sets it off from the grid's edge.
void lastcolumnblank(std::vector<std::string>& cells)
{
    if (!cells.empty() && !cells.back().empty()) {
        cells.back() += ' ';
    }
}

/// Characters of a UTF-8 text.
double characters(std::string_view text)
{
    return static_cast<double>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

int rounded(double value) { return static_cast<int>(platform::roundHalfEven(value)); }

/// Row heights and column widths of a page; the widths in tenths of the grid's width, the
/// date column centred and the others right-aligned.
void pagegeometry(pricetablepagerecord& page, int rows, const std::vector<double>& tenths)
{
    const double width = chartstate.pricetablewidth;
    const double height = chartstate.pricetableheight;
    const double rowheight = settings::mainchartshare != 0.0F ? height / rows - height / 500 : height / rows;
    page.rowheights.assign(static_cast<std::size_t>(rows), rounded(rowheight));
    page.columnwidths.clear();
    for (double share : tenths) {
        page.columnwidths.push_back(rounded(width / 10 * share));
    }
    page.alignments.assign(tenths.size(), captionalignment::right);
    page.alignments[0] = captionalignment::centre;
}

/// A close as the spread table shows it: the nearest whole number, halves to even; none
/// beyond a 32-bit integer.
std::optional<std::int64_t> wholeclose(float close)
{
    const double whole = platform::roundHalfEven(close);
    if (!(whole >= INT32_MIN && whole <= INT32_MAX)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(whole);
}

std::string wholetext(std::optional<std::int64_t> value) { return value ? std::to_string(*value) : std::string(); }

/// The first eight characters of a name.
std::string eightcharacters(const std::string& name) { return name.substr(0, formula::byteOffsetOfCharacter(name, 9)); }

/// The texts of the spread table's days first to last, the oldest first: date, the two
/// closes, the spread and the four formula values; a row without a day is empty.
std::vector<std::vector<std::string>> spreadrows(int first, int last)
{
    const int count = store::newestdayindex;
    const std::array<formulacolumn, 4> formulas = spreadformulas();
    const auto values = formulacolumnvalues(formulas, first, last, count);
    std::vector<std::vector<std::string>> rows(last >= first ? static_cast<std::size_t>(last - first + 1) : 0);
    for (int day = first; day <= last; ++day) {
        if (day < 1 || day > count || !store::dailybars.contains(day)) {
            continue;
        }
        const store::dailybar& own = store::dailybars[day];
        const bool second = store::secondbars.contains(day) && !store::secondbars[day].empty();
        const auto ownclose = own.empty() ? std::nullopt : wholeclose(own.close);
        const auto secondclose = second ? wholeclose(store::secondbars[day].close) : std::nullopt;
        const auto index = static_cast<std::size_t>(day - first);
        std::vector<std::string>& cells = rows[index];
        cells = {platform::formatDate(own.date), wholetext(ownclose), wholetext(secondclose), ""};
        if (ownclose && secondclose) {
            cells[3] = std::to_string(*ownclose - *secondclose);
        }
        for (std::size_t c = 0; c < formulas.size(); ++c) {
            cells.push_back(values[c][index] ? spreadnumber(*values[c][index]) : std::string());
        }
    }
    return rows;
}

/// Where a printed header stands: units of the grid's column width W/10.2 from the left
/// rule, then cells widths of "あ"; a centred header stands n/2 widths further left for a
/// text of n characters.
struct headerplace {
    double units;
    double cells;
    bool centred;
};

/// A printed table below its title: the vertical rules (in W/10.2), the headers with their
/// places, the anchors of the value columns 1 on (in W/10.1) and the rows' texts.
struct printedtable {
    std::vector<double> rules;
    std::vector<std::string> headers;
    std::vector<headerplace> places;
    std::vector<double> anchors;
    std::vector<std::vector<std::string>> rows;
};

/// The measures taken when a table print raises its font for the title: the width a and
/// height h of "あ" and the text colour to put back at the end.
struct tabletitlefont {
    double a = 0;
    double h = 0;
    platform::Color saved = 0;
};

tabletitlefont raisetitlefont(platform::Canvas& page)
{
    page.setFontSize(page.fontSize() + 4);
    return {platform::roundHalfEven(page.textWidth("あ")), platform::roundHalfEven(page.textHeight("あ")),
            page.foreColor()};
}

/// Prints the ruled grid, the header row and the rows under a title printed at the raised
/// font, then lowers the font again and puts the saved text colour back. In portrait the
/// header row and the rows are printed at two thirds of the raised font.
void printtablegrid(platform::Canvas& page, const lowerprintband& band, tabletitlefont font, const printedtable& table)
{
    const double W = page.width();
    const bool portrait = W < page.height();
    const double column = W / 10.2;
    const double top = band.lower + band.gap;
    const int rows = static_cast<int>(table.rows.size()) + 1;
    double a = font.a;
    double h = font.h;

    const platform::Color line = printcolourof(settings::chartline_color, chartstate.printincolour);
    const double gridtop = top + 2 * h;
    for (int k = 0; k <= rows; ++k) {
        page.line(0, gridtop + 1.2 * k * h, 10 * column, gridtop + 1.2 * k * h, line);
    }
    for (double j : table.rules) {
        page.line(j * column, gridtop, j * column, gridtop + 1.2 * rows * h, line);
    }

    page.setForeColor(printcolourof(settings::chartfixchar_color, chartstate.printincolour));
    if (portrait) {
        page.setFontSize(page.fontSize() / 1.5);
        a = platform::roundHalfEven(page.textWidth("あ"));
    }
    for (std::size_t j = 0; j < table.headers.size(); ++j) {
        const headerplace& place = table.places[j];
        const std::string& title = table.headers[j];
        page.setCurrentX(place.units * column + (place.cells - (place.centred ? characters(title) / 2 : 0)) * a);
        page.setCurrentY(top + 2.1 * h);
        page.print(title);
    }

    if (portrait) {
        h = platform::roundHalfEven(4 * page.textHeight("あ"));
    }
    const platform::Color textcolour = printcolourof(settings::chartchar_color, chartstate.printincolour);
    for (const std::vector<std::string>& row : table.rows) {
        page.setForeColor(textcolour);
        page.setCurrentY(page.currentY() + 0.2 * h);
        if (row.empty()) {
            page.setCurrentY(page.currentY() + page.textHeight());  // no bar: an empty line
            continue;
        }
        page.setCurrentX(0.3 * a);
        page.print(row[0], false);
        for (std::size_t j = 1; j < row.size(); ++j) {
            const std::string& text = row[j];
            page.setCurrentX(table.anchors[j - 1] * W / 10.1 + (10 - characters(text)) * a / 2);
            page.print(text, j == row.size() - 1);
        }
    }

    if (portrait) {
        page.setFontSize(page.fontSize() * 1.5);
    }
    page.setFontSize(page.fontSize() - 4);
    page.setForeColor(font.saved);
}

}  // namespace

namespace {

std::vector<std::string> periodheaders(const char* change)
{
    return {"年月日", "始値", "高値", "安値", "終値", change, "出来高"};
}

pricetablemember minutemember(const char* title, std::vector<std::string> fixed, int choice,
                              std::vector<formulacolumn> formulas, bool printkeepsblank)
{
    return {nullptr, &store::minutebars, minuteskippedslots(), store::minuteviewslots, title, std::move(fixed), choice, 4,
            std::move(formulas), printkeepsblank, 1.1};
}

}  // namespace

int minuteskippedslots()
{
    const int kept = settings::minutefilecount;
    const int shown = settings::DaytimeFileViewcount;
    return shown < kept ? (kept - shown) * settings::barsperday : 0;
}

pricetablemember dailytablemember()
{
    using namespace settings;
    return {&store::dailybars, nullptr, 0, store::newestdayindex, "【株価データ（日足）】", periodheaders("前日比"), 1, 4,
            {{daykoumoku1, dayanalysis1}, {daykoumoku2, dayanalysis2}, {daykoumoku3, dayanalysis3}}};
}

pricetablemember weeklytablemember()
{
    using namespace settings;
    return {&store::weeklybars, nullptr, 0, store::weeklycount, "【株価データ（週足）】", periodheaders("前週比"), 2, 3,
            {{weekkoumoku1, weekanalysis1}, {weekkoumoku2, weekanalysis2}, {weekkoumoku3, weekanalysis3}}};
}

pricetablemember monthlytablemember()
{
    using namespace settings;
    return {&store::monthlybars, nullptr, 0, store::monthlycount, "【株価データ（月足）】", periodheaders("前月比"), 3, 2,
            {{monthkoumoku1, monthanalysis1}, {monthkoumoku2, monthanalysis2}, {monthkoumoku3, monthanalysis3}}};
}

pricetablemember minutetablemember()
{
    using namespace settings;
    return minutemember("【株価データ（分足）】", {"日時", "始値", "高値", "安値", "終値", "前分比", "出来高"}, 4,
                        {{timekoumoku1, timeanalysis1}, {timekoumoku2, timeanalysis2}, {timekoumoku3, timeanalysis3}},
                        false);
}

pricetablemember minutetable2member()
{
    using namespace settings;
    return minutemember("【株価データ（分足２）】", {"日時"}, 5,
                        {{timekoumoku4, timeanalysis4},
                         {timekoumoku5, timeanalysis5},
                         {timekoumoku6, timeanalysis6},
                         {timekoumoku7, timeanalysis7},
                         {timekoumoku8, timeanalysis8},
                         {timekoumoku9, timeanalysis9},
                         {timekoumoku10, timeanalysis10},
                         {timekoumoku11, timeanalysis11},
                         {timekoumoku12, timeanalysis12}},
                        true);
}

formula::EvaluationContext& pricetablecontext()
{
    static formula::EvaluationContext context;
    return context;
}

std::vector<std::vector<std::optional<double>>> formulacolumnvalues(std::span<const formulacolumn> columns,
                                                                    int first, int last, int count)
{
    formula::EvaluationContext& context = pricetablecontext();
    const std::size_t bars = last >= first ? static_cast<std::size_t>(last - first + 1) : 0;
    std::vector<std::vector<std::optional<double>>> values(columns.size(),
                                                           std::vector<std::optional<double>>(bars));
    std::vector<std::optional<formula::PreparedFormula>> prepared(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (!columns[c].formula.empty()) {
            prepared[c] = formula::prepareformula(columns[c].formula, context);
        }
    }
    // From the bottom row up, as the page is evaluated on screen and in print alike.
    for (int bar = last; bar >= first; --bar) {
        if (bar < 1 || bar > count) {
            continue;
        }
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (!prepared[c]) {
                continue;
            }
            std::int32_t offset = bar - count;
            const double value = formula::evaluateprepared(*prepared[c], offset, context);
            if (context.ok) {
                values[c][static_cast<std::size_t>(bar - first)] = value;
            }
        }
    }
    chartstate.drawfindings.take(context.findings);
    return values;
}

std::string tablenumber(double value, int digits)
{
    const std::optional<platform::Money> money = platform::moneyFromDouble(value);
    if (!money) {
        return {};
    }
    try {
        return platform::formatNumber(platform::moneyToDouble(common::priceround(*money, digits)));
    } catch (const std::overflow_error&) {
        return {};
    }
}

std::string spreadnumber(double value)
{
    return platform::formatNumber(std::floor((value * 10000 + 5) * 0.1) * 0.001);
}

int pricetablerows() { return settings::mainchartshare != 0.0F ? 10 : 28; }

void pricetablefill(const pricetablemember& member, int end)
{
    const int rows = pricetablerows();

    lowercaptionsrecord& captions = chartstate.lowercaptions;
    captions.written = true;
    captions.paneshown = false;
    captions.windowcaption = windowcaption();
    captions.label(7) = {member.title, std::nullopt};
    for (int number : {6, 8, 10, 11, 12}) {
        captions.label(number) = {};
    }
    settings::charttype = 10;
    settings::pricetablechoice = static_cast<std::int16_t>(member.choice);

    pricetablepagerecord& page = chartstate.pricetablepage;
    page = {};
    page.written = true;
    page.pagestep = rows - 1;
    page.maximum = member.count;
    pagegeometry(page, rows, {1.2, 0.977, 0.977, 0.977, 0.977, 0.977, 0.977, 0.977, 0.977, 0.977});
    page.cells = {headers(member)};
    for (std::vector<std::string>& texts : pagerows(member, end, rows, false)) {
        if (texts.empty()) {
            texts.resize(columncount);
        }
        lastcolumnblank(texts);
        page.cells.push_back(std::move(texts));
    }
}

void pricetableprint(platform::Canvas& page, const pricetablemember& member, int end)
{
    const lowerprintband band = lowerprintpage(page);
    page.setCurrentX(band.unit);
    page.setCurrentY(band.lower + band.gap);
    const tabletitlefont font = raisetitlefont(page);
    page.setForeColor(printcolourof(settings::chartchar_color, chartstate.printincolour));
    page.print(member.title);

    // The fixed headers stand 1.5 or 2 widths of "あ" into their column, the formula
    // titles are centred 3 widths in.
    std::vector<headerplace> places;
    const std::size_t fixed = member.headers.size();
    for (std::size_t k = 0; k < fixed + member.formulas.size(); ++k) {
        const auto column = static_cast<double>(k);
        places.push_back(k >= fixed ? headerplace{column, 3, true}
                                    : headerplace{column, k >= 1 && k <= 4 ? 2 : 1.5, false});
    }
    std::vector<std::vector<std::string>> rows = pagerows(member, end, pricetablerows(), true);
    if (member.printkeepsblank) {
        std::for_each(rows.begin(), rows.end(), lastcolumnblank);
    }
    printtablegrid(page, band, font,
                   {{0, member.printdatewidth, 2, 3, 4, 5, 6, 7, 8, 9, 10}, headers(member), places,
                    {1, 2, 3, 4, 5, 6, 7, 8, 9}, std::move(rows)});
}

std::array<formulacolumn, 4> spreadformulas()
{
    using namespace settings;
    return {{{marginkoumoku1, marginanalysis1},
             {marginkoumoku2, marginanalysis2},
             {marginkoumoku3, marginanalysis3},
             {marginkoumoku4, marginanalysis4}}};
}

void spreadtablefill(int end)
{
    const int rows = pricetablerows();
    const int count = store::newestdayindex;
    settings::charttype = 940;
    settings::pricetablechoice = 1;

    lowercaptionsrecord& captions = chartstate.lowercaptions;
    captions.written = true;
    captions.paneshown = false;
    captions.windowcaption = windowcaption();
    captions.label(6) = marketsectioncaption(store::secondlistingcode);
    captions.label(7) = {"【さや株価データ】", std::nullopt};
    const platform::Color names = colourof(stocknamecolourof(store::secondstockindex));
    captions.label(8) = {store::currentcompanyname, names};
    captions.label(11) = {"　" + store::secondcompanyname, names};
    captions.label8alignment = captionalignment::left;
    captions.label(10) = {};
    captions.label(12) = {};

    pricetablepagerecord& page = chartstate.pricetablepage;
    page = {};
    page.written = true;
    page.pagestep = rows - 1;
    page.maximum = count;
    pagegeometry(page, rows, {1.2, 1.6, 1.6, 1.12, 1.12, 1.12, 1.12, 1.12});
    const std::array<formulacolumn, 4> formulas = spreadformulas();
    page.cells = {{"年月日", eightcharacters(store::currentcompanyname), eightcharacters(store::secondcompanyname),
                   "さや", formulas[0].title, formulas[1].title, formulas[2].title, formulas[3].title}};

    for (std::vector<std::string>& cells : spreadrows(end - rows + 2, end)) {
        if (cells.empty()) {
            cells.resize(page.cells.front().size());
        }
        lastcolumnblank(cells);
        page.cells.push_back(std::move(cells));
    }
}

void spreadtableprint(platform::Canvas& page, int end)
{
    const lowerprintband band = lowerprintpage(page);
    const double W = page.width();
    const double top = band.lower + band.gap;
    const bool colour = chartstate.printincolour;
    const int listing = store::secondlistingcode;

    page.setForeColor(printcolourof(marketsectioncolour(listing), colour));
    page.setCurrentX(-4 * band.unit);
    page.setCurrentY(top);
    page.print(marketsectionname(listing));

    page.setForeColor(printcolourof(settings::chartchar_color, colour));
    page.setCurrentX(band.unit);
    page.setCurrentY(top);
    const tabletitlefont font = raisetitlefont(page);
    page.print("【さや株価データ】");

    // Both names in the second stock's name colour, meeting at the page's middle: the
    // chart stock's ends eight characters of 21 twips a point left of it.
    page.setForeColor(printcolourof(stocknamecolourof(store::secondstockindex), colour));
    page.setCurrentX(W / 2 - 168 * page.fontSize());
    page.setCurrentY(top);
    page.print(store::currentcompanyname);
    page.setCurrentX(W / 2);
    page.setCurrentY(top);
    page.print("　　" + store::secondcompanyname);

    const std::array<formulacolumn, 4> formulas = spreadformulas();
    printtablegrid(page, band, font,
                   {{0, 1, 3, 5, 6, 7, 8, 9, 10},
                    {"年月日", store::currentcompanyname, store::secondcompanyname, "さや", formulas[0].title,
                     formulas[1].title, formulas[2].title, formulas[3].title},
                    {{0, 1.5, false}, {1, 6, true}, {3, 6, true}, {5, 2, false}, {6, 3, true}, {7, 3, true},
                     {8, 3, true}, {9, 3, true}},
                    {2, 4, 5, 6, 7, 8, 9},
                    spreadrows(end - pricetablerows() + 2, end)});
}

}  // namespace qarn::chart
