/*
 * Turns the figures of a verification into report lines and adds them to the ReportText the caller
 * passes. A file's report is built in call order: the heading once, then for a stock its name, the
 * buy block, the sale sections and the closing line, and last the total. Nothing is kept between
 * calls, so the caller supplies the buy cost again for each sale section and does the summing for
 * the totals.
 */
#include "analysis/verification/verify_report.h"

#include <array>
#include <string_view>

namespace qarn::analysis {

namespace {

// One banner of a sale section, looked up by the number of its verifysection value.
struct SectionTitle {
    std::string_view title;
    int leading;  // ideographic spaces before the title
};

// Must stay in the order of the verifysection enumerators, since verifysaleput uses the enumerator
// as the index. A new section needs an entry at the same position here.
constexpr std::array<SectionTitle, 6> sectiontitles = {{{"売り（目標値）", 3},
                                                        {"ロスカット値", 3},
                                                        {"目標値未達成", 3},
                                                        {"売り（最高値）", 3},
                                                        {"売り（最安値）", 3},
                                                        {"売り（現在値）", 3}}};

// The value fields of a sale row: price, commission, tax, proceeds, profit, rate.
constexpr std::array<int, 6> salecolumns = {12, 22, 34, 47, 58, 68};

std::string yen(std::int64_t value) { return std::to_string(value); }

/// The rate of proceeds over a cost in percent, shown to one decimal; "-" for no cost.
std::string returnratetext(platform::Money proceeds, platform::Money cost)
{
    if (cost == 0) {
        return "-";
    }
    // A cost of 100000 and proceeds of 105000 give (1.05 - 1) * 100 = 5; proceeds below the cost
    // give a negative rate.
    const double rate = (platform::moneyToDouble(proceeds) / platform::moneyToDouble(cost) - 1) * 100;
    return reportnumber(reportrate(rate));
}

// The cost is the full buy amount, so profit compares settled sums and not prices: cost 100500 and
// proceeds 98000 show a profit of -2500. The value columns here have to match salecolumns, which
// dashrow fills.
ReportRow salerow(const verifytrade& sale, platform::Money cost)
{
    return ReportRow()
        .at(1, platform::formatDate(sale.date))
        .value(12, reportsingle(sale.price))
        .value(22, yen(sale.commission))
        .value(34, yen(sale.tax))
        .value(47, reportmoney(sale.amount))
        .value(58, reportmoney(sale.amount - cost))
        .value(68, returnratetext(sale.amount, cost));
}

ReportRow dashrow()
{
    ReportRow row;
    row.at(1, "----------");
    for (int column : salecolumns) {
        row.value(column, "-");
    }
    return row;
}

}  // namespace

ReportRow buyheading()
{
    return ReportRow().at(4, "日付").at(16, "株価").at(22, "手数料").at(33, "税金").at(42, "精算額");
}

ReportRow buyrow(const verifytrade& buy)
{
    return ReportRow()
        .at(1, platform::formatDate(buy.date))
        .value(12, reportsingle(buy.price))
        .value(22, yen(buy.commission))
        .value(34, yen(buy.tax))
        .value(47, reportmoney(buy.amount));
}

ReportRow saleheading()
{
    return ReportRow()
        .at(4, "日付")
        .at(16, "株価")
        .at(22, "手数料")
        .at(33, "税金")
        .at(42, "評価額")
        .at(52, "損益")
        .at(58, "損益率");
}

// Has to add exactly verifyheadinglines lines, because the all-files report skips that many at the
// start of later files.
void verifyheadingput(ReportText& report)
{
    report.add(starline());
    report.add(blankbanner());
    report.add(banner("       株式検証結果リスト       "));
    report.add(blankbanner());
    report.add(starline());
}

void verifystockput(ReportText& report, const std::string& code, const std::string& name)
{
    report.add();
    report.add(ReportRow().at(1, "銘柄コード").at(12, "銘柄名"));
    report.add(ReportRow().at(4, code).at(17, name));
}

void verifybuyput(ReportText& report, const verifytrade& buy)
{
    report.add(titlebanner("買い（分析値）", 3));
    report.add(buyheading());
    report.add(buyrow(buy));
}

void verifysaleput(ReportText& report, verifysection section, const std::optional<verifytrade>& sale,
                   platform::Money cost)
{
    const SectionTitle& title = sectiontitles[static_cast<std::size_t>(section)];
    report.add(titlebanner(title.title, title.leading));
    report.add(saleheading());
    // The cost is used only when there is a sale; without one the row is dashes under the same
    // heading.
    report.add(sale ? salerow(*sale, cost) : dashrow());
}

void verifystockend(ReportText& report)
{
    report.add();
    report.add(plusline());
}

void verifytotalput(ReportText& report, bool grand, platform::Money investment, platform::Money proceeds)
{
    report.add();
    report.add(grand ? titlebanner("ＡＬＬ　ＴＯＴＡＬ", 2) : titlebanner("ＴＯＴＡＬ", 4));
    report.add(ReportRow().at(51, "投資額").at(61, "損益").at(67, "損益率"));
    // Investment is zero when no stock reached an exit, and the row then shows dashes.
    if (investment == 0) {
        report.add(ReportRow().value(47, "-").value(58, "-").value(68, "-"));
        return;
    }
    report.add(ReportRow()
                   .value(47, reportmoney(investment))
                   .value(58, reportmoney(proceeds - investment))
                   .value(68, returnratetext(proceeds, investment)));
}

}  // namespace qarn::analysis
