#pragma once
// The texts of the financial results window: the results history grid, the forecast grid,
// the financial indicators and the handbook figures of one stock, made from its records
// (or from none) and its price. The window only places them.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "store/system_tables.h"

namespace qarn::views {

/// The choice of the results-kind list: "単独決算" (0) or "連結決算" (1).
enum class resultskind { nonconsolidated = 0, consolidated = 1 };

/// A grid row: the caption, then the texts of columns 1 to 4.
using gridrow = std::array<std::string, 5>;

/// Row 0 of the results history grid.
const gridrow& accountheadings();
/// Item rows 1 to 18 (non-consolidated) or 1 to 16 (consolidated); without a record the
/// captions with "---" cells.
std::vector<gridrow> accountrows(const store::accountrecord* record, resultskind kind);

/// Row 0 of the forecast grid.
const gridrow& forecastheadings();
/// Item rows 1 to 6: columns show the interim, the company's, the next and the
/// second-next forecast.
std::vector<gridrow> forecastrows(const store::forecastrecord* record);

/// The captions of the fourteen indicators and the five formula notes.
const std::array<std::string, 14>& indicatorcaptions();
const std::array<std::string, 5>& formulanotes();
/// The fourteen indicator texts from the price and the stock's financial values (shares
/// issued, dividend, EPS, BPS, equity ratio, ROE, ROA, settlement month, trading unit).
std::array<std::string, 14> indicatortexts(float price, const store::financevalues& finance);

/// The handbook block: the three headings, then each group's captions.
const std::array<std::string, 3>& handbookheadings();
const std::array<std::string, 6>& handbookcaptions1();
const std::array<std::string, 4>& handbookcaptions2();
const std::array<std::string, 4>& handbookcaptions3();
struct handbooktexts {
    std::array<std::string, 6> figures;     ///< 【財務】
    std::array<std::string, 4> cashflows;   ///< 【キャッシュフロー】, this period（the one before）
    std::array<std::string, 4> shareholders;  ///< 【株主比率】
};
/// The texts of the eighteen handbook values (all zero for a stock without a record).
handbooktexts handbookfigures(const store::finance2values& values);

/// The stock the window shows and what it reads of it.
struct accountstock {
    std::string name;
    std::int32_t code = 0;  ///< as shown: the placeholder in blind mode
    int accountrow = -999;
    int forecastrow = -999;
    float price = 0;
    store::financevalues finance{};
    store::finance2values handbook{};  ///< zeros when the stock has no handbook record
};
/// The chart stock for pagingfocus 1, the second stock otherwise. The results and
/// forecast rows are looked up afresh by the stock's real code (a table reloaded since
/// the stock was chosen may hold other rows); the handbook row by the code as shown.
accountstock shownstock(int pagingfocus);

/// "株ぽるてむ（決算・財務情報：name[code]）".
std::string accountcaption(const accountstock& stock);

}  // namespace qarn::views
