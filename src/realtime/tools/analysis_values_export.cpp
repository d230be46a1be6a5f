#include "realtime/tools/analysis_values_export.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "common/number_helpers.h"
#include "common/text_split.h"
#include "formula/prepare.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "realtime/screening/engine/screening_inputs.h"
#include "realtime/tools/report_file.h"
#include "store/chart_stock_kept.h"
#include "store/daily_loader.h"
#include "store/stock_list_text.h"
#include "store/stock_lookup.h"

namespace qarn::realtime {

namespace {

struct instrument {
    std::int32_t code;
    const char* name;
    int base;   // the row number before the instrument's first item
    bool full;  // items 1 to 54, else 1 to 10
};

constexpr instrument instruments[] = {
    {1001, "日経平均", 100, true},
    {1002, "TOPIX", 200, true},
    {1005, "日経２２５先物ミニ", 300, true},
    {1006, "日経２２５先物", 400, true},
    {1007, "TOPIX先物", 500, true},
    {1009, "マザーズ先物", 600, true},
    {1020, "日経平均ＶＩ", 800, false},
    {1061, "ドル", 820, false},
    {1062, "ユーロ", 840, false},
    {1051, "ダウ指数", 900, false},
    {1052, "ナスダック", 920, false},
    {1053, "Ｓ＆Ｐ５００", 940, false},
    {1054, "ＶＩＸ指数", 960, false},
    {1072, "ＣＭＥ日経先物Ｙ", 980, false},
};

struct valueitem {
    const char* formula;
    const char* suffix;  // of the caption, after the instrument's name
};

constexpr valueitem valueitems[] = {
    {"始値(-1)", "の始値（昨日）"},  // 1
    {"高値(-1)", "の高値（昨日）"},  // 2
    {"安値(-1)", "の安値（昨日）"},  // 3
    {"終値(-1)", "の終値（昨日）"},  // 4
    {"出来高(-1)", "の出来高（昨日）"},  // 5
    {"始値(-2)", "の始値（一昨日）"},  // 6
    {"高値(-2)", "の高値（一昨日）"},  // 7
    {"安値(-2)", "の安値（一昨日）"},  // 8
    {"終値(-2)", "の終値（一昨日）"},  // 9
    {"出来高(-2)", "の出来高（一昨日）"},  // 10
    {"移動平均(5,-1)", "の５日移動平均"},  // 11
    {"移動平均(25,-1)", "の２５日移動平均"},  // 12
    {"移動平均(75,-1)", "の７５日移動平均"},  // 13
    {"移動平均(100,-1)", "の１００日移動平均"},  // 14
    {"移動平均(200,-1)", "の２００日移動平均"},  // 15
    {"移動平均乖離率(5,-1)", "の５日移動平均乖離率"},  // 16
    {"移動平均乖離率(25,-1)", "の２５日移動平均乖離率"},  // 17
    {"移動平均乖離率(75,-1)", "の７５日移動平均乖離率"},  // 18
    {"移動平均乖離率(100,-1)", "の１００日移動平均乖離率"},  // 19
    {"移動平均乖離率(200,-1)", "の２００日移動平均乖離率"},  // 20
    {"ＲＣＩ(14,-1)", "の１４日ＲＣＩ"},  // 21
    {"ＲＣＩ(32,-1)", "の３２日ＲＣＩ"},  // 22
    {"ＲＳＩ(14,-1)", "の１４日ＲＳＩ"},  // 23
    {"ＲＳＩ(32,-1)", "の３２日ＲＳＩ"},  // 24
    {"ＭＡＣＤ(9,25,-1)", "のＭＡＣＤ"},  // 25
    {"{ ＭＡＣＤ(9,25,-1) + ＭＡＣＤ(9,25,-2) + ＭＡＣＤ(9,25,-3) + ＭＡＣＤ(9,25,-4) + ＭＡＣＤ(9,25,-5) + ＭＡＣＤ(9,25,-6) + ＭＡＣＤ(9,25,-7) + ＭＡＣＤ(9,25,-8) + ＭＡＣＤ(9,25,-9) } / 9", "のＭＡＣＤシグナル"},  // 26
    {"ＶＲ(5,-1)", "の５日ＶＲ（ボリュームレシオ）"},  // 27
    {"ＶＲ(25,-1)", "の２５日ＶＲ（ボリュームレシオ）"},  // 28
    {"ＶＲ(75,-1)", "の７５日ＶＲ（ボリュームレシオ）"},  // 29
    {"基準値(26,-1)", "の基準値（一目均衡表）"},  // 30
    {"転換値(9,-1)", "の転換値（一目均衡表）"},  // 31
    {"先行スパン１(26,9,26,-1)", "の先行スパン１（一目均衡表）"},  // 32
    {"先行スパン２(52,26,-1)", "の先行スパン２（一目均衡表）"},  // 33
    {"遅行スパン(26,-1)", "の遅行スパン（一目均衡表）"},  // 34
    {"チャネルモード(4,-1)", "のチャネルモード"},  // 35
    {"ボリンジャーバンド(100,3,-1)", "のボリンジャーバンド＋３σ（１００日）"},  // 36
    {"ボリンジャーバンド(100,2,-1)", "のボリンジャーバンド＋２σ（１００日）"},  // 37
    {"ボリンジャーバンド(100,1,-1)", "のボリンジャーバンド＋１σ（１００日）"},  // 38
    {"ボリンジャーバンド(100,-1,-1)", "のボリンジャーバンド－１σ（１００日）"},  // 39
    {"ボリンジャーバンド(100,-2,-1)", "のボリンジャーバンド－２σ（１００日）"},  // 40
    {"ボリンジャーバンド(100,-3,-1)", "のボリンジャーバンド－３σ（１００日）"},  // 41
    {"ＰＤＩ(14,-1)", "のＰＤＩ（１４日）"},  // 42
    {"ＭＤＩ(14,-1)", "のＭＤＩ（１４日）"},  // 43
    {"ＡＤＸ(14,14,-1)", "のＡＤＸ（１４日）"},  // 44
    {"株価上昇日数(25,-1,1) / 25 * 100", "の陽線率"},  // 45
    {"株価上昇日数(25,-1,0) / 25 * 100", "の前日終値陽線率"},  // 46
    {"株価上昇日数(12,-1) / { 株価上昇日数(12,-1) + 株価下降日数(12,-1) } * 100", "のサイコロジカルライン"},  // 47
    {"2 * { 高値(-1) + 安値(-1) + 終値(-1) } / 3 - 2 * 安値(-1) + 高値(-1)", "のＨＢＯＰ"},  // 48
    {"{ 高値(-1) + 安値(-1) + 終値(-1) } / 3 + { 高値(-1) - 安値(-1) }", "のレジスタンス２"},  // 49
    {"2 * { 高値(-1) + 安値(-1) + 終値(-1) } / 3 - 安値(-1)", "のレジスタンス１"},  // 50
    {"{ 高値(-1) + 安値(-1) + 終値(-1) } / 3", "のピボット"},  // 51
    {"2 * { 高値(-1) + 安値(-1) + 終値(-1) } / 3 - 高値(-1)", "のサポート１"},  // 52
    {"{ 高値(-1) + 安値(-1) + 終値(-1) } / 3 - { 高値(-1) - 安値(-1) }", "のサポート２"},  // 53
    {"2 * { 高値(-1) + 安値(-1) + 終値(-1) } / 3 - 2 * 高値(-1) + 安値(-1)", "のＬＢＯＰ"},  // 54
};

constexpr int fullitemcount = 54;
constexpr int shortitemcount = 10;
static_assert(std::size(valueitems) == fullitemcount);

int itemcount(const instrument& market) { return market.full ? fullitemcount : shortitemcount; }

/// A user row: its number, caption and formula (code page 932, as read) and its stock.
struct userrow {
    std::int16_t number = 0;
    std::string caption;
    std::string formula;
    std::int32_t code = 0;
};

/// A line of the file as it stood, and the row it holds when it has a row's shape.
struct storedline {
    std::string bytes;
    std::optional<userrow> row;
};

/// A row's shape: a row number within 16 bits, a value (not kept), a caption, a formula
/// and a stock code within 32 bits; fields after the fifth are dropped.
std::optional<userrow> userrowread(const common::TextParts& fields)
{
    if (fields.size() < 5 || fields[4].empty()) {
        return std::nullopt;
    }
    const std::optional<double> number = platform::parseNumber(fields[1]);
    const std::optional<double> code = platform::parseNumber(fields[5]);
    const std::optional<std::int16_t> row = number ? platform::toInt16(*number) : std::nullopt;
    const std::optional<std::int32_t> stock = code ? platform::toInt32(*code) : std::nullopt;
    if (!row || !stock) {
        return std::nullopt;
    }
    return userrow{*row, fields[3], fields[4], *stock};
}

std::string instrumentcaption(const instrument& market, int k)
{
    return platform::cp932FromUtf8(std::string(market.name) + valueitems[k - 1].suffix);
}

/// A line the instrument block writes: three fields, an instrument's row number and that
/// row's caption. Such lines give way to the block written anew.
bool instrumentline(const common::TextParts& fields)
{
    if (fields.size() != 3) {
        return false;
    }
    const std::optional<double> number = platform::parseNumber(fields[1]);
    if (!number) {
        return false;
    }
    for (const instrument& market : instruments) {
        const double k = *number - market.base;
        if (k >= 1 && k <= itemcount(market) && k == static_cast<int>(k) &&
            fields[3] == instrumentcaption(market, static_cast<int>(k))) {
            return true;
        }
    }
    return false;
}

std::vector<storedline> storedlinesread(const std::string& bytes)
{
    std::vector<storedline> lines;
    for (std::string& line : common::textlines(bytes)) {
        const common::TextParts fields = common::textsplit(line, ",");
        if (instrumentline(fields)) {
            continue;
        }
        std::optional<userrow> row = userrowread(fields);
        lines.push_back({std::move(line), std::move(row)});
    }
    return lines;
}

/// Makes stocks the chart stock with their daily series loaded as of today. A code the
/// master lacks loads nothing; the codes missed are told together at the end of the run.
class stockloader {
public:
    bool load(std::int32_t code)
    {
        if (store::stockmasterrow(code) == -999) {
            if (std::find(missing_.begin(), missing_.end(), code) == missing_.end()) {
                missing_.push_back(code);
            }
            return false;
        }
        store::dailypriceload(store::currentstockselect(code), platform::today());
        return true;
    }

    /// One message naming every code the master lacked, in the order they were met.
    void missingtell() const
    {
        if (missing_.empty()) {
            return;
        }
        std::string codes;
        for (const std::int32_t code : missing_) {
            codes += (codes.empty() ? "" : "、") + std::to_string(code);
        }
        platform::notifier().message(platform::programtitle, "銘柄コード：" + codes + "が見つかりません。",
                                     platform::MessageIcon::Information);
    }

private:
    std::vector<std::int32_t> missing_;
};

/// Values formulas over the chart stock's loaded daily series and writes their lines.
class valuewriter {
public:
    valuewriter()
    {
        for (const valueitem& item : valueitems) {
            items_.push_back(formula::prepareformula(item.formula, context_));
        }
    }

    /// One line for each of the instrument's items that has a value; number runs from the
    /// instrument's base to the row of its last item.
    void analysisvalueswrite(std::string& file, int& number, const instrument& market)
    {
        for (int k = 1; k <= itemcount(market); ++k) {
            ++number;
            if (const std::optional<std::string> value = valuetext(items_[static_cast<std::size_t>(k - 1)])) {
                file += std::to_string(number) + "," + *value + "," + instrumentcaption(market, k) + "\r\n";
            }
        }
    }

    /// The row with its fresh value; false, writing nothing, when it has none.
    bool analysisvaluerowwrite(std::string& file, const userrow& row)
    {
        const formula::PreparedFormula prepared =
            formula::prepareformula(platform::utf8FromCp932Lenient(row.formula), context_);
        const std::optional<std::string> value = valuetext(prepared);
        if (!value) {
            return false;
        }
        file += std::to_string(row.number) + "," + *value + "," + row.caption + "," + row.formula + "," +
                std::to_string(row.code) + "\r\n";
        return true;
    }

private:
    /// The value at the newest loaded day, rounded to the decimals its size calls for.
    std::optional<std::string> valuetext(const formula::PreparedFormula& prepared)
    {
        context_.ok = true;
        std::int32_t offset = 0;
        const double value = formula::evaluateprepared(prepared, offset, context_);
        context_.warning.clear();
        const std::optional<platform::Money> money = context_.ok ? platform::moneyFromDouble(value) : std::nullopt;
        if (!money) {
            return std::nullopt;
        }
        try {
            return platform::formatNumber(platform::moneyToDouble(common::priceround(*money, 0)));
        } catch (const std::overflow_error&) {
            return std::nullopt;
        }
    }

    formula::EvaluationContext context_;
    std::vector<formula::PreparedFormula> items_;
};

}  // namespace

std::optional<std::string> analysisvaluesexport(const std::function<void()>& yield)
{
    const std::string path = itemvaluespath();
    const std::optional<std::string> bytes = platform::readFileBytesOrEmpty(path);
    if (!bytes) {
        return store::unreadablefilemessage(path);
    }
    const std::vector<storedline> lines = storedlinesread(*bytes);
    const store::chartstockkept kept;
    stockloader loader;
    valuewriter writer;
    std::string file;
    for (const instrument& market : instruments) {
        yield();
        int number = market.base;
        if (loader.load(market.code)) {
            writer.analysisvalueswrite(file, number, market);
        }
    }
    std::optional<std::int32_t> loadedcode;
    bool loaded = false;
    for (const storedline& line : lines) {
        if (line.row) {
            yield();
            if (line.row->code != loadedcode) {
                loadedcode = line.row->code;
                loaded = loader.load(line.row->code);
            }
            if (loaded && writer.analysisvaluerowwrite(file, *line.row)) {
                continue;
            }
        }
        file += line.bytes + "\r\n";
    }
    const std::optional<std::string> failure = reportreplace(path, file);
    loader.missingtell();
    return failure;
}

}  // namespace qarn::realtime
