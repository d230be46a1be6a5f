/*
 * Turns one stock's stored records and price into the strings of the results window, without
 * touching any widget. The shownstock function gathers the stock's name, code, table rows, price
 * and figures from the store tables. The row and indicator functions then format the records or
 * values handed to them, and know nothing of which stock is selected. Two item tables drive the
 * grids, so a row's order, number pattern and unit are set in the table and not in the loops.
 * Missing data becomes dashes that keep the unit.
 */
#include "views/account_texts.h"

#include <cstdio>

#include "platform/dates.h"
#include "platform/numbers.h"
#include "store/finance_files.h"
#include "store/price_tables.h"

namespace qarn::views {

namespace {

const std::string space = "　";
// Same layout as periodtext gives, trailing wide space included, so a date cell without a record
// lines up with one that has a date.
const std::string nodate = "----年--月期　";

// Gives year and month only; the day is dropped. A date in March 2005 becomes "2005年03月期" and a
// wide space.
std::string periodtext(platform::DateTime date)
{
    const platform::CalendarDate day = platform::calendarDate(date);
    char text[16];
    std::snprintf(text, sizeof text, "%04d", day.year);
    std::string result = std::string(text) + "年";
    std::snprintf(text, sizeof text, "%02d", day.month);
    return result + text + "月期" + space;
}

// The unit is appended as it stands, so it also carries the trailing wide space and, for the
// handbook cash flows, the brackets.
std::string valuetext(double value, const char* pattern, const std::string& unit)
{
    return platform::formatPattern(value, pattern) + unit;
}

// One row of the results history. The caption and unit are used even when there is no record; the
// pattern only when a value is formatted.
struct accountitem {
    const char* caption;
    int item;  ///< an accountgroup; -1 the dates
    const char* pattern;
    const char* unit;
    bool interimshown;  ///< column 1 shows slot 1; else "---"
};

// Marks the dates row. It is no accountgroup, so it has to be tested before item is cast to one.
constexpr int datesrow = -1;

const std::array<accountitem, 18> accountitems{{
    {"　決算年月日", datesrow, "", "", true},
    {"　売上高", store::accountsales, "#,0", "百万円　", true},
    {"　営業利益", store::accountoperatingprofit, "#,0", "百万円　", true},
    {"　経常利益", store::accountordinaryprofit, "#,0", "百万円　", true},
    {"　当期利益", store::accountnetprofit, "#,0", "百万円　", true},
    {"　一株当たり利益", store::accountearningspershare, "#,0.00", "円　", true},
    {"　一株当たり株主資本", store::accountequitypershare, "#,0.00", "円　", true},
    {"　発行済み株式総数", store::accountsharesissued, "#,0", "千株　", false},
    {"　総資産", store::accounttotalassets, "#,0", "百万円　", true},
    {"　株主資本", store::accountequity, "#,0", "百万円　", true},
    {"　資本金", store::accountcapital, "#,0", "百万円　", true},
    {"　有利子負債", store::accountdebt, "#,0", "百万円　", true},
    {"　繰越損益", store::accountretainedprofit, "#,0", "百万円　", false},
    {"　株主資本比率", store::accountequityratio, "0.0", "％　", true},
    {"　含み損益", store::accountunrealisedgains, "#,0", "百万円　", true},
    {"　ROA(総資産利益率)", store::accountreturnonassets, "0.00", "％　", false},
    {"　ROE(自己資本利益率)", store::accountreturnonequity, "0.00", "％　", false},
    {"　総資産経常利益率", store::accountordinaryprofitratio, "0.00", "％　", false},
}};

// These two items are left out of the consolidated list, which is why it has 16 rows and not 18.
bool nonconsolidatedonly(int item)
{
    return item == store::accountsharesissued || item == store::accountretainedprofit;
}

struct forecastitem {
    const char* caption;
    int group;  ///< -1 the dates
    const char* pattern;
    const char* unit;
};

// The group numbers go straight to store::forecastvalue, so they must keep to its numbering; the
// row order can differ from it.
const std::array<forecastitem, 6> forecastitems{{
    {"　決算年月日", -1, "", ""},
    {"　売上高", 0, "#,0", "百万円　"},
    {"　営業利益", 1, "#,0", "百万円　"},
    {"　経常利益", 2, "#,0", "百万円　"},
    {"　当期利益", 3, "#,0", "百万円　"},
    {"　一株当たり利益", 4, "#,0.00", "円　"},
}};

/// The forecast slot each grid column shows: interim, the company's, next, second-next.
constexpr std::array<int, 4> forecastcolumnslots{1, 4, 2, 3};

// Only a divisor of exactly 0 gives dashes; a negative one, such as a loss per share, gives a
// negative ratio. With dividend 50, divisor 2000 and scale 100 the value is 2.5.
std::string dividedtext(double dividend, double divisor, double scale, const char* pattern, const std::string& unit)
{
    if (divisor == 0) {
        return "---" + unit;
    }
    return valuetext(static_cast<float>(dividend / divisor * scale), pattern, unit);
}

/// The second stock's or chart stock's row of a daily series at the newest loaded day.
float newestclose(const store::BarTable& bars)
{
    // Without a bar for the newest day the price is 0. The dividend yield then shows dashes, while
    // the market value and the lowest purchase amount come out as 0.
    return bars.contains(store::newestdayindex) ? bars[store::newestdayindex].close : 0.0F;
}

/// The real code of a stock chosen by its master row, else the code as held.
std::int32_t realcode(int masterrow, std::int32_t held)
{
    // The range is tested before the table is read. Row 0 or 1, or a row past stockcount, falls
    // back to the held code.
    return masterrow >= 2 && masterrow <= store::stockcount && store::stockmaster.contains(masterrow)
               ? store::stockmaster[masterrow].code
               : held;
}

}  // namespace

const gridrow& accountheadings()
{
    static const gridrow headings{"決算推移", "中間期決算", "１期前決算", "２期前決算", "３期前決算"};
    return headings;
}

std::vector<gridrow> accountrows(const store::accountrecord* record, resultskind kind)
{
    const store::accountbasis basis =
        kind == resultskind::consolidated ? store::accountbasis::consolidated : store::accountbasis::nonconsolidated;
    std::vector<gridrow> rows;
    for (const accountitem& item : accountitems) {
        if (kind == resultskind::consolidated && nonconsolidatedonly(item.item)) {
            continue;
        }
        gridrow row{item.caption};
        for (int column = 1; column <= 4; ++column) {
            std::string& cell = row[static_cast<std::size_t>(column)];
            // The dates come first because datesrow must not reach accountgroupof, and the null
            // test next because the last branch dereferences the record.
            if (item.item == datesrow) {
                cell = record != nullptr ? periodtext(store::accountdate(*record, basis, column)) : nodate;
            } else if (record == nullptr || (column == 1 && !item.interimshown)) {
                cell = std::string("---") + item.unit;
            } else {
                // The same item is stored under a different group for each basis, so the group is
                // resolved here and column then picks the period slot.
                const int group = store::accountgroupof(static_cast<store::accountgroup>(item.item), basis);
                cell = valuetext(store::accountvalue(*record, group, column), item.pattern, item.unit);
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

const gridrow& forecastheadings()
{
    static const gridrow headings{"予想決算推移", "予想中間期決算", "予想会社決算", "予想１期後決算", "予想２期後決算"};
    return headings;
}

std::vector<gridrow> forecastrows(const store::forecastrecord* record)
{
    std::vector<gridrow> rows;
    for (const forecastitem& item : forecastitems) {
        gridrow row{item.caption};
        for (int column = 1; column <= 4; ++column) {
            // Columns count from 1 and the slot table from 0. Column 2 reads entry 1, slot 4, the
            // company's own forecast; column 3 reads slot 2.
            const int slot = forecastcolumnslots[static_cast<std::size_t>(column - 1)];
            std::string& cell = row[static_cast<std::size_t>(column)];
            if (item.group < 0) {
                cell = record != nullptr ? periodtext(store::forecastdate(*record, slot)) : nodate;
            } else {
                cell = record != nullptr ? valuetext(store::forecastvalue(*record, item.group, slot), item.pattern, item.unit)
                                         : std::string("---") + item.unit;
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

const std::array<std::string, 14>& indicatorcaptions()
{
    static const std::array<std::string, 14> captions{
        "時価総額：",         "発行済株式数：",         "配当利回り：",         "一株配当：",
        "株価収益率（ＰＥＲ）：", "一株利益（ＥＰＳ）：",     "純資産倍率（ＰＢＲ）：", "一株株主資本（ＢＰＳ）：",
        "株主資本比率：",       "自己資本利益率（ＲＯＥ）：", "総資産利益率（ＲＯＡ）：", "決算月：",
        "単元株数：",          "最低購入金額："};
    return captions;
}

const std::array<std::string, 5>& formulanotes()
{
    static const std::array<std::string, 5> notes{
        "時価総額　＝　発行済株式数　／　１００００００　＊　株価", "配当利回り　＝　一株配当　／　株価　＊　１００",
        "株価収益率（ＰＥＲ）　＝　株価　／　一株利益（ＥＰＳ）",
        "純資産倍率（ＰＢＲ）　＝　株価　／　一株株主資本（ＢＰＳ）", "最低購入金額　＝　株価　＊　単元株数"};
    return notes;
}

// Text k belongs to caption k of indicatorcaptions, so the two lists must change together. The
// market value is in millions: 20,000,000 shares at 1,500 give 20 * 1,500 = 30,000.
std::array<std::string, 14> indicatortexts(float price, const store::financevalues& finance)
{
    const double shares = finance[0];
    const double dividend = finance[1];
    const double eps = finance[2];
    const double bps = finance[3];
    const double unit = finance[8];
    return {
        valuetext(shares / 1000000 * price, "#,0", "百万円　"),
        valuetext(shares, "#,0", "株　"),
        dividedtext(dividend, price, 100, "0.00", "％　"),
        valuetext(dividend, "#,0.00", "円　"),
        dividedtext(price, eps, 1, "#,0.00", "倍　"),
        valuetext(eps, "#,0.00", "円　"),
        dividedtext(price, bps, 1, "#,0.00", "倍　"),
        valuetext(bps, "#,0.00", "円　"),
        valuetext(finance[4], "0.00", "％　"),
        valuetext(finance[5], "0.00", "％　"),
        valuetext(finance[6], "0.00", "％　"),
        valuetext(finance[7], "#月", space),
        valuetext(unit, "#,0", "株　"),
        valuetext(static_cast<float>(static_cast<double>(price) * unit), "#,0", "円　"),
    };
}

const std::array<std::string, 3>& handbookheadings()
{
    static const std::array<std::string, 3> headings{"【財務】　　　　　　　　　　百万円", "【キャッシュフロー】　　百万円",
                                                     "【株主比率】"};
    return headings;
}

const std::array<std::string, 6>& handbookcaptions1()
{
    static const std::array<std::string, 6> captions{"総資産：", "株主持分：", "株主持分比率：",
                                                     "資本金：", "利益剰余金：", "有利子負債："};
    return captions;
}

const std::array<std::string, 4>& handbookcaptions2()
{
    static const std::array<std::string, 4> captions{"営業ＣＦ：", "投資ＣＦ：", "財務ＣＦ：", "現金同等："};
    return captions;
}

const std::array<std::string, 4>& handbookcaptions3()
{
    static const std::array<std::string, 4> captions{"外国：", "浮動株：", "投信：", "特定株："};
    return captions;
}

handbooktexts handbookfigures(const store::finance2values& values)
{
    handbooktexts texts;
    for (std::size_t k = 0; k < texts.figures.size(); ++k) {
        // Entry 2 is the equity ratio, a percentage with one decimal; the other five are amounts
        // whose unit stands in the heading.
        texts.figures[k] = k == 2 ? valuetext(values[k], "0.0", "％　") : valuetext(values[k], "#,0", space);
    }
    for (std::size_t k = 0; k < texts.cashflows.size(); ++k) {
        // Values 6 to 13 are four pairs, this period then the one before. For k = 1 these are
        // values 8 and 9, and 1200 with 900 reads "1,200（900）".
        texts.cashflows[k] = valuetext(values[6 + 2 * k], "#,0", "（") + valuetext(values[7 + 2 * k], "#,0", "）　");
    }
    for (std::size_t k = 0; k < texts.shareholders.size(); ++k) {
        // Values 14 to 17, the last four of the eighteen.
        texts.shareholders[k] = valuetext(values[14 + k], "0.0", "％　");
    }
    return texts;
}

accountstock shownstock(int pagingfocus)
{
    const bool chartstock = pagingfocus == 1;
    accountstock stock;
    stock.name = chartstock ? store::currentcompanyname : store::secondcompanyname;
    stock.code = chartstock ? store::currentstockcode : store::secondstockcode;
    // The code kept for display can be a placeholder, which would find no results, so the master
    // row supplies the code for these two lookups.
    const std::int32_t real = chartstock ? realcode(store::currentstockindex, store::currentstockcode)
                                         : realcode(store::secondstockindex, store::secondstockcode);
    stock.accountrow = store::accountindex(real);
    stock.forecastrow = store::forecastindex(real);
    const int handbookrow = store::finance2index(stock.code);
    // -999 means no record; the zeros set by the struct then stay, and the table is not indexed.
    if (handbookrow != -999) {
        stock.handbook = store::finance2table[handbookrow].values;
    }
    stock.price = newestclose(chartstock ? store::dailybars : store::secondbars);
    stock.finance = chartstock ? store::currentfinance : store::secondfinance;
    return stock;
}

std::string accountcaption(const accountstock& stock)
{
    return "株ぽるてむ（決算・財務情報：" + stock.name + "[" + std::to_string(stock.code) + "]）";
}

}  // namespace qarn::views
