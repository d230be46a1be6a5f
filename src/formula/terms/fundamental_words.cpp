#include "formula/terms/fundamental_words.h"

#include "platform/dates.h"
#include "store/finance_files.h"
#include "store/price_tables.h"
#include "store/system_tables.h"

#include <array>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

namespace qarn::formula {

namespace {

using store::accountbasis;

enum class Holder : std::uint8_t { chart, second };

// The fields of financevalues.
enum FinanceItem : int {
    sharesissued = 0,
    dividendpershare,
    earningspershare,
    equitypershare,
    equityratio,
    returnonequity,
    returnonassets,
    settlementmonth,
    tradingunit,
};

const store::financevalues& financeof(Holder h)
{
    return h == Holder::chart ? store::currentfinance : store::secondfinance;
}

// One of the seven values a financial record holds. A stock without a record holds zeros
// in their place: a term reading one fails, or a screening for small values would pick
// every such stock.
template <Holder H>
double recordedvalue(int item)
{
    const bool found = H == Holder::chart ? store::currentfinancefound : store::secondfinancefound;
    if (!found) {
        throw TermError("the stock has no financial record");
    }
    return financeof(H)[static_cast<std::size_t>(item)];
}

// The close of a day: the argument plus the newest day (in 16 bits) plus the bar offset;
// the second stock's bars share the chart stock's day axis.
template <Holder H>
double dayclose(const TermCall& call)
{
    const std::int32_t row = call.seriesrow(1, store::newestdayindex);
    const store::BarTable& bars = H == Holder::chart ? store::dailybars : store::secondbars;
    if (row < 1 || row > store::newestdayindex || !bars.contains(row)) {
        throw TermError("a day outside the series");
    }
    return bars[row].close;
}

double quotient(double dividend, double divisor)
{
    if (divisor == 0) {
        throw TermError("a division by zero");
    }
    return dividend / divisor;
}

const store::stockmasterrecord& chartmasterrow()
{
    if (store::currentstockindex < 2 || !store::stockmaster.contains(store::currentstockindex)) {
        throw TermError("no chart stock");
    }
    return store::stockmaster[store::currentstockindex];
}

double stockrank(TermCall&) { return store::currentstockrank; }
double sectorcode(TermCall&) { return chartmasterrow().sectorcode; }
double listingcode(TermCall&) { return chartmasterrow().listingcode; }
double listingtype(TermCall&) { return chartmasterrow().listingtype; }

template <Holder H, int Item>
double financevalue(TermCall&)
{
    return recordedvalue<H>(Item);
}

template <Holder H>
double marketvalue(TermCall& call)
{
    return dayclose<H>(call) * (recordedvalue<H>(sharesissued) / 1000000.0);
}

template <Holder H>
double dividendyield(TermCall& call)
{
    return quotient(recordedvalue<H>(dividendpershare), dayclose<H>(call)) * 100;
}

template <Holder H>
double priceearnings(TermCall& call)
{
    return quotient(dayclose<H>(call), recordedvalue<H>(earningspershare));
}

template <Holder H>
double pricetobook(TermCall& call)
{
    return quotient(dayclose<H>(call), recordedvalue<H>(equitypershare));
}

// The two defaults of a stock without a record stay values.
template <Holder H>
double month(TermCall& call)
{
    const double value = financeof(H)[settlementmonth];
    call.ok = value >= 1 && value <= 12;
    return value;
}

template <Holder H>
double unit(TermCall&)
{
    return financeof(H)[tradingunit];
}

template <Holder H, int Figure>
double handbookfigure(TermCall&)
{
    return (H == Holder::chart ? store::currentfinance2 : store::secondfinance2)[Figure];
}

// A period's date must lie after 2000-01-01: a period never filled holds 0.
bool perioddated(platform::DateTime date) { return date > platform::dateSerial(2000, 1, 1); }

// Period k of a settlement word: the argument's absolute value, 0 to 5, as record slot k + 1.
int settlementslot(const TermCall& call)
{
    const int period = std::abs(static_cast<int>(call.int16(1)));
    if (period > 5) {
        throw TermError("a settlement period outside 0 to 5");
    }
    return period + 1;
}

const store::accountrecord* accountrowof(Holder h)
{
    const int row = h == Holder::chart ? store::currentaccountrow : store::secondaccountrow;
    return row == -999 ? nullptr : &store::accounttable[row];
}

// A settlement value (Group from 0) or, with Group -1, the basis's date itself. Without a
// row, or for a period not dated, the term fails with its value left as it was.
template <Holder H, accountbasis Basis, int Group>
double settlement(TermCall& call)
{
    const int slot = settlementslot(call);
    const store::accountrecord* record = accountrowof(H);
    const platform::DateTime date = record ? store::accountdate(*record, Basis, slot) : 0;
    if (record == nullptr || !perioddated(date)) {
        call.ok = false;
        return 0;
    }
    call.ok = true;
    return Group < 0 ? date : store::accountvalue(*record, Group, slot);
}

// A forecast value (Group from 0) or, with Group -1, the forecast date: the period as
// written, 0 to 5.
template <int Group>
double forecast(TermCall& call)
{
    const int period = call.int16(1);
    if (period < 0 || period > 5) {
        throw TermError("a forecast period outside 0 to 5");
    }
    if (store::currentforecastrow == -999) {
        call.ok = false;
        return 0;
    }
    const store::forecastrecord& record = store::forecasttable[store::currentforecastrow];
    const platform::DateTime date = store::forecastdate(record, period + 1);
    if (!perioddated(date)) {
        call.ok = false;
        return 0;
    }
    call.ok = true;
    return Group < 0 ? date : store::forecastvalue(record, Group, period + 1);
}

// A word of the tables: its chart-stock handler and, where it has one, its second-stock
// handler ("第二銘柄" in front). Every spelling reads what its word reads: the four over a
// day's close that one daily bar (the second stock's bar for the second-stock form, on the
// same day axis), the others no bars.
struct Fundamental {
    std::string_view word;
    TermHandler chart;
    TermHandler second;
    OkRule ok;
    TermReach reach = nobars;
};

constexpr TermReach closeofday = onebar(TermReach::Series::daily);

template <int Item>
constexpr Fundamental financeword(std::string_view word)
{
    return {word, &financevalue<Holder::chart, Item>, &financevalue<Holder::second, Item>, OkRule::always};
}

template <accountbasis Basis, int Group>
constexpr Fundamental settlementword(std::string_view word)
{
    return {word, &settlement<Holder::chart, Basis, Group>, &settlement<Holder::second, Basis, Group>,
            OkRule::custom};
}

// Both words of an item that has a consolidated and a non-consolidated block.
template <store::accountgroup Item>
constexpr std::array<Fundamental, 2> settlementpair(std::string_view single, std::string_view consolidated)
{
    return {settlementword<accountbasis::nonconsolidated, Item + 1>(single),
            settlementword<accountbasis::consolidated, Item>(consolidated)};
}

template <int Figure>
constexpr Fundamental handbookword(std::string_view word)
{
    return {word, &handbookfigure<Holder::chart, Figure>, &handbookfigure<Holder::second, Figure>, OkRule::always};
}

constexpr std::array<Fundamental, 17> valuewords = {{
    {"銘柄ランク", &stockrank, nullptr, OkRule::zerofails},
    {"業種コード", &sectorcode, nullptr, OkRule::zerofails},
    {"上場コード", &listingcode, nullptr, OkRule::zerofails},
    {"上場種別コード", &listingtype, nullptr, OkRule::zerofails},
    {"時価総額", &marketvalue<Holder::chart>, &marketvalue<Holder::second>, OkRule::always, closeofday},
    financeword<sharesissued>("発行済株式数"),
    {"配当利回り", &dividendyield<Holder::chart>, &dividendyield<Holder::second>, OkRule::always, closeofday},
    financeword<dividendpershare>("一株配当"),
    {"株価収益率", &priceearnings<Holder::chart>, &priceearnings<Holder::second>, OkRule::always, closeofday},
    financeword<earningspershare>("一株利益"),
    {"純資産倍率", &pricetobook<Holder::chart>, &pricetobook<Holder::second>, OkRule::always, closeofday},
    financeword<equitypershare>("一株株主資本"),
    financeword<equityratio>("株主資本比率"),
    financeword<returnonequity>("株主資本利益率"),
    financeword<returnonassets>("総資産利益率"),
    {"決算月", &month<Holder::chart>, &month<Holder::second>, OkRule::custom},
    {"売買単位", &unit<Holder::chart>, &unit<Holder::second>, OkRule::zerofails},
}};

std::vector<Fundamental> settlementwords()
{
    using namespace store;
    std::vector<Fundamental> words = {
        {"単独決算年月日", &settlement<Holder::chart, accountbasis::nonconsolidated, -1>, nullptr, OkRule::custom},
        {"連結決算年月日", &settlement<Holder::chart, accountbasis::consolidated, -1>, nullptr, OkRule::custom},
        settlementword<accountbasis::nonconsolidated, accountsharesissued>("単独発行済み株式数"),
        settlementword<accountbasis::nonconsolidated, accountretainedprofit>("単独繰越損益"),
    };
    const auto add = [&](const std::array<Fundamental, 2>& pair) { words.insert(words.end(), pair.begin(), pair.end()); };
    add(settlementpair<accountsales>("単独売上高", "連結売上高"));
    add(settlementpair<accountoperatingprofit>("単独営業利益", "連結営業利益"));
    add(settlementpair<accountordinaryprofit>("単独経常利益", "連結経常利益"));
    add(settlementpair<accountnetprofit>("単独当期利益", "連結当期利益"));
    add(settlementpair<accountearningspershare>("単独1株当たり利益", "連結1株当たり利益"));
    add(settlementpair<accountequitypershare>("単独1株当たり株主資本", "連結1株当たり株主資本"));
    add(settlementpair<accounttotalassets>("単独総資産", "連結総資産"));
    add(settlementpair<accountequity>("単独株主資本", "連結株主資本"));
    add(settlementpair<accountcapital>("単独資本金", "連結資本金"));
    add(settlementpair<accountdebt>("単独有利子負債", "連結有利子負債"));
    add(settlementpair<accountequityratio>("単独株主資本比率", "連結株主資本比率"));
    add(settlementpair<accountunrealisedgains>("単独含み損益", "連結含み損益"));
    add(settlementpair<accountreturnonassets>("単独総資産利益率", "連結総資産利益率"));
    add(settlementpair<accountreturnonequity>("単独自己資本利益率", "連結自己資本利益率"));
    add(settlementpair<accountordinaryprofitratio>("単独総資産経常利益率", "連結総資産経常利益率"));
    return words;
}

constexpr std::array<Fundamental, 6> forecastwords = {{
    {"予想決算年月日", &forecast<-1>, nullptr, OkRule::custom},
    {"予想売上高", &forecast<0>, nullptr, OkRule::custom},
    {"予想営業利益", &forecast<1>, nullptr, OkRule::custom},
    {"予想経常利益", &forecast<2>, nullptr, OkRule::custom},
    {"予想当期利益", &forecast<3>, nullptr, OkRule::custom},
    {"予想1株当たり利益", &forecast<4>, nullptr, OkRule::custom},
}};

constexpr std::array<Fundamental, 18> handbookwords = {{
    handbookword<0>("四季報総資産"),         handbookword<1>("四季報株主持分"),
    handbookword<2>("四季報株主持分比率"),   handbookword<3>("四季報資本金"),
    handbookword<4>("四季報利益余剰金"),     handbookword<5>("四季報有利子負債"),
    handbookword<6>("四季報営業ＣＦ"),       handbookword<7>("四季報前期営業ＣＦ"),
    handbookword<8>("四季報投資ＣＦ"),       handbookword<9>("四季報前期投資ＣＦ"),
    handbookword<10>("四季報財務ＣＦ"),      handbookword<11>("四季報前期財務ＣＦ"),
    handbookword<12>("四季報現金同等物"),    handbookword<13>("四季報前期現金同等物"),
    handbookword<14>("四季報外国"),          handbookword<15>("四季報浮動株"),
    handbookword<16>("四季報投信"),          handbookword<17>("四季報特定株"),
}};

// Every spelling as a row: the chart-stock words plain and with "週間" and "月間" in front,
// then the second-stock words. The spellings are kept here, since the rows only view them.
std::vector<TermWord> spelledrows()
{
    static std::deque<std::string> spellings;
    std::vector<Fundamental> all(valuewords.begin(), valuewords.end());
    const std::vector<Fundamental> settlements = settlementwords();
    all.insert(all.end(), settlements.begin(), settlements.end());
    all.insert(all.end(), forecastwords.begin(), forecastwords.end());
    all.insert(all.end(), handbookwords.begin(), handbookwords.end());

    std::vector<TermWord> rows;
    const auto row = [&](std::string text, TermHandler handler, const Fundamental& word, bool second = false) {
        spellings.push_back(std::move(text));
        rows.push_back(TermWord{spellings.back(), {1}, handler, word.ok, -1, second ? alsosecond(word.reach) : word.reach});
    };
    for (std::string_view prefix : {"", "週間", "月間"}) {
        for (const Fundamental& word : all) {
            row(std::string(prefix) + std::string(word.word), word.chart, word);
        }
    }
    for (const Fundamental& word : all) {
        if (word.second != nullptr) {
            row("第二銘柄" + std::string(word.word), word.second, word, true);
        }
    }
    return rows;
}

}  // namespace

std::span<const TermWord> fundamentalwordtable()
{
    static const std::vector<TermWord> rows = spelledrows();
    return rows;
}

}  // namespace qarn::formula
