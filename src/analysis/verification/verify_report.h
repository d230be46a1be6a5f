#pragma once
// The verification reports: the report of one result file (a heading block, one block a
// stock, the file total) and the all-files report of a date-list run (the heading block,
// every file's blocks and totals, the grand total). The lines are laid out by the report
// writer; each report is written afresh.

#include <cstdint>
#include <optional>
#include <string>

#include "analysis/report_writer.h"
#include "platform/dates.h"
#include "platform/numbers.h"

namespace qarn::analysis {

/// One side of a trade as the report shows it: its date and price, the commission, the
/// tax and the cost of a purchase or the proceeds of a sale.
struct verifytrade {
    platform::DateTime date = 0;
    float price = 0;
    std::int64_t commission = 0;
    std::int64_t tax = 0;
    platform::Money amount = 0;
};

enum class verifysection { target, losscut, noexit, highest, lowest, newest };

/// Lines in the heading block (star line, blank banner, title, blank banner, star line).
inline constexpr std::size_t verifyheadinglines = 5;

/// The column line over a buy row: 日付, 株価, 手数料, 税金, 精算額.
ReportRow buyheading();
/// The row of a purchase: date, price, commission, tax and cost (or a sale's proceeds).
ReportRow buyrow(const verifytrade& buy);
/// The column line over a sale row: 日付, 株価, 手数料, 税金, 評価額, 損益, 損益率.
ReportRow saleheading();

void verifyheadingput(ReportText& report);
/// An empty line, the stock heading and the code and name as the result file has them.
void verifystockput(ReportText& report, const std::string& code, const std::string& name);
/// The buy banner, its heading and the buy row.
void verifybuyput(ReportText& report, const verifytrade& buy);
/// A sale section: its banner, the sale heading, and the sale's row against the buy cost
/// (profit and profit rate), or the row of dashes without a sale.
void verifysaleput(ReportText& report, verifysection section, const std::optional<verifytrade>& sale,
                   platform::Money cost);
/// An empty line and the line of "+".
void verifystockend(ReportText& report);
/// An empty line, the TOTAL (or ALL TOTAL) banner, the total heading and the total row;
/// dashes when nothing was invested.
void verifytotalput(ReportText& report, bool grand, platform::Money investment, platform::Money proceeds);

}  // namespace qarn::analysis
