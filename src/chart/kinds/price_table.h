#pragma once
// The price tables of the lower pane (chart kind 10): one page of daily, weekly or monthly
// bars with seven price columns and three formula columns of the user's, written as a page
// description that the chart window applies to its grid.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formula/context.h"
#include "platform/canvas.h"
#include "store/minute_tables.h"
#include "store/price_tables.h"

namespace qarn::chart {

/// A formula column: its header and its formula text, as the settings hold them.
struct formulacolumn {
    std::string title;
    std::string formula;
};

/// What sets one table of the family apart from the others: the rows it lists (the bars
/// of a daily, weekly or monthly series, or the minute slots of the shown days), its
/// titles and its formula columns, which follow the fixed columns up to the tenth.
struct pricetablemember {
    const store::BarTable* bars = nullptr;            ///< the bars listed, row r bar r
    const store::MinuteBarTable* slots = nullptr;     ///< or the minute slots, row p slot skipped + p
    int skipped = 0;           ///< the slots of the kept days not shown
    int count = 0;             ///< the rows of the series: 1 to count
    std::string title;         ///< Label7
    std::vector<std::string> headers;  ///< the fixed columns' headers, the date column first
    int choice = 0;            ///< left in pricetablechoice
    int volumedigits = 0;      ///< priceround's digit argument for the volume
    std::vector<formulacolumn> formulas;
    bool printkeepsblank = false;  ///< in print too the last column's number ends in a blank
    double printdatewidth = 1;     ///< the printed date column's width in tenths of the grid
};

/// The daily, weekly and monthly members as the store and the settings stand now.
pricetablemember dailytablemember();
pricetablemember weeklytablemember();
pricetablemember monthlytablemember();
/// The slots of the kept minute days before the first shown one: position p of the
/// minute tables is slot minuteskippedslots() + p.
int minuteskippedslots();
/// The minute members: table 1 (choice 4) with prices, change and volume and the settings'
/// formula pairs 1 to 3, table 2 (choice 5) with pairs 4 to 12.
pricetablemember minutetablemember();
pricetablemember minutetable2member();

/// The evaluation context the price tables evaluate their formula columns in.
formula::EvaluationContext& pricetablecontext();

/// The formula columns' values for the bars first to last (by column, then bar from
/// first): each formula prepared once and evaluated per bar at the offset bar - count.
/// Empty where the formula text is empty, its evaluation failed or the bar lies outside
/// 1 to count.
std::vector<std::vector<std::optional<double>>> formulacolumnvalues(std::span<const formulacolumn> columns,
                                                                    int first, int last, int count);

/// A number as the tables show it: rounded by priceround with the digit argument and
/// written without trailing zeros; empty when it lies beyond the money range.
std::string tablenumber(double value, int digits);

/// A formula value as the spread table shows it: three decimals, halves up.
std::string spreadnumber(double value);

/// The number of grid rows with the header row: 10 with the upper pane shown, else 28.
int pricetablerows();

/// Fills the page of the member's table whose bottom row is the bar at end: captions,
/// the page description and charttype / pricetablechoice. Rows without a bar stay empty.
void pricetablefill(const pricetablemember& member, int end);

/// Prints the same page into the lower band of the printed page: title, ruled grid, header
/// row and one row a bar, the third formula column without the screen's blank.
void pricetableprint(platform::Canvas& page, const pricetablemember& member, int end);

/// The spread table's four formula columns as the settings stand now.
std::array<formulacolumn, 4> spreadformulas();

/// Fills the page of the spread table (kind 940) whose bottom row is the day at end: the
/// chart stock's and the second stock's closes as whole numbers, their spread and four
/// formula columns.
void spreadtablefill(int end);

/// Prints the spread table's page ending at the day end into the lower band of the printed
/// page: the second stock's section, the title and both names on one line, the ruled grid
/// with the two-unit close columns, the names in full and the fourth formula column
/// without the screen's blank.
void spreadtableprint(platform::Canvas& page, int end);

}  // namespace qarn::chart
