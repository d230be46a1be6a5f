#include "chart/kinds/price_table.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "chart/chart_state.h"
#include "chart/chart_frame.h"
#include "chart/daily_captions.h"
#include "chart/kinds/lower_frame.h"
#include "common/number_helpers.h"
#include "formula/formula_text.h"
#include "formula/prepare.h"
#include "store/system_tables.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "settings/settings.h"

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

std::vector<std::string> barcells(const pricetablemember& member, int bar,
                                  const std::array<std::optional<double>, 3>& formulas)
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

/// The texts of the page's bars, the oldest first; a row without a bar is empty.
std::vector<std::vector<std::string>> pagerows(const pricetablemember& member, int end, int rows)
{
    const int first = end - rows + 2;
    const auto values = formulacolumnvalues(member.formulas, first, end, member.count);
    std::vector<std::vector<std::string>> texts(static_cast<std::size_t>(rows - 1));
    for (int bar = first; bar <= end; ++bar) {
        if (within(*member.bars, member.count, bar)) {
            const auto index = static_cast<std::size_t>(bar - first);
            texts[index] = barcells(member, bar, {values[0][index], values[1][index], values[2][index]});
        }
    }
    return texts;
}

std::vector<std::string> headers(const pricetablemember& member)
{
    return {"年月日", "始値", "高値", "安値", "終値", member.changeheader, "出来高",
            member.formulas[0].title, member.formulas[1].title, member.formulas[2].title};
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

}  // namespace

pricetablemember dailytablemember()
{
    using namespace settings;
    return {&store::dailybars, store::newestdayindex, "【株価データ（日足）】", "前日比", 1, 4,
            {{{daykoumoku1, dayanalysis1}, {daykoumoku2, dayanalysis2}, {daykoumoku3, dayanalysis3}}}};
}

pricetablemember weeklytablemember()
{
    using namespace settings;
    return {&store::weeklybars, store::weeklycount, "【株価データ（週足）】", "前週比", 2, 3,
            {{{weekkoumoku1, weekanalysis1}, {weekkoumoku2, weekanalysis2}, {weekkoumoku3, weekanalysis3}}}};
}

pricetablemember monthlytablemember()
{
    using namespace settings;
    return {&store::monthlybars, store::monthlycount, "【株価データ（月足）】", "前月比", 3, 2,
            {{{monthkoumoku1, monthanalysis1}, {monthkoumoku2, monthanalysis2}, {monthkoumoku3, monthanalysis3}}}};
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
    for (std::vector<std::string>& texts : pagerows(member, end, rows)) {
        if (texts.empty()) {
            texts.resize(columncount);
        } else if (!texts[9].empty()) {
            texts[9] += ' ';  // the screen's third formula column ends in a blank
        }
        page.cells.push_back(std::move(texts));
    }
}

void pricetableprint(platform::Canvas& page, const pricetablemember& member, int end)
{
    const int rows = pricetablerows();
    const lowerprintband band = lowerprintpage(page);
    const double W = page.width();
    const bool portrait = W < page.height();
    const double column = W / 10.2;
    const double top = band.lower + band.gap;

    page.setCurrentX(band.unit);
    page.setCurrentY(top);
    page.setFontSize(page.fontSize() + 4);
    double a = platform::roundHalfEven(page.textWidth("あ"));
    double h = platform::roundHalfEven(page.textHeight("あ"));
    const platform::Color saved = page.foreColor();
    const platform::Color textcolour = printcolourof(settings::chartchar_color, chartstate.printincolour);
    page.setForeColor(textcolour);
    page.print(member.title);

    const platform::Color line = printcolourof(settings::chartline_color, chartstate.printincolour);
    const double gridtop = top + 2 * h;
    for (int k = 0; k <= rows; ++k) {
        page.line(0, gridtop + 1.2 * k * h, 10 * column, gridtop + 1.2 * k * h, line);
    }
    for (int j = 0; j <= 10; ++j) {
        page.line(j * column, gridtop, j * column, gridtop + 1.2 * rows * h, line);
    }

    page.setForeColor(printcolourof(settings::chartfixchar_color, chartstate.printincolour));
    if (portrait) {
        page.setFontSize(page.fontSize() / 1.5);
        a = platform::roundHalfEven(page.textWidth("あ"));
    }
    const std::vector<std::string> titles = headers(member);
    for (int j = 0; j < columncount; ++j) {
        const std::string& title = titles[static_cast<std::size_t>(j)];
        const double x = j == 0   ? 1.5 * a
                         : j <= 4 ? j * column + 2 * a
                         : j <= 6 ? j * column + 1.5 * a
                                  : j * column + (3 - characters(title) / 2) * a;
        page.setCurrentX(x);
        page.setCurrentY(top + 2.1 * h);
        page.print(title);
    }

    const std::vector<std::vector<std::string>> texts = pagerows(member, end, rows);
    if (portrait) {
        h = platform::roundHalfEven(4 * page.textHeight("あ"));
    }
    for (const std::vector<std::string>& row : texts) {
        page.setForeColor(textcolour);
        page.setCurrentY(page.currentY() + 0.2 * h);
        if (row.empty()) {
            page.setCurrentY(page.currentY() + page.textHeight());  // no bar: an empty line
            continue;
        }
        page.setCurrentX(0.3 * a);
        page.print(row[0], false);
        for (int j = 1; j < columncount; ++j) {
            const std::string& text = row[static_cast<std::size_t>(j)];
            page.setCurrentX(j * W / 10.1 + (10 - characters(text)) * a / 2);
            page.print(text, j == columncount - 1);
        }
    }

    if (portrait) {
        page.setFontSize(page.fontSize() * 1.5);
    }
    page.setFontSize(page.fontSize() - 4);
    page.setForeColor(saved);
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
    const int listing = store::secondlistingcode;
    const std::string section = marketsectionname(listing);
    captions.label(6) = {listing == 2 ? section : "　" + section, colourof(marketsectioncolour(listing))};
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

    const int first = end - rows + 2;
    const auto values = formulacolumnvalues(formulas, first, end, count);
    for (int day = first; day <= end; ++day) {
        std::vector<std::string> cells(8);
        if (day >= 1 && day <= count && store::dailybars.contains(day)) {
            const store::dailybar& own = store::dailybars[day];
            const bool second = store::secondbars.contains(day) && !store::secondbars[day].empty();
            const auto ownclose = own.empty() ? std::nullopt : wholeclose(own.close);
            const auto secondclose = second ? wholeclose(store::secondbars[day].close) : std::nullopt;
            cells[0] = platform::formatDate(own.date);
            cells[1] = wholetext(ownclose);
            cells[2] = wholetext(secondclose);
            if (ownclose && secondclose) {
                cells[3] = std::to_string(*ownclose - *secondclose);
            }
            const auto index = static_cast<std::size_t>(day - first);
            for (std::size_t c = 0; c < formulas.size(); ++c) {
                if (values[c][index]) {
                    cells[4 + c] = spreadnumber(*values[c][index]);
                }
            }
            if (!cells[7].empty()) {
                cells[7] += ' ';
            }
        }
        page.cells.push_back(std::move(cells));
    }
}

}  // namespace qarn::chart
