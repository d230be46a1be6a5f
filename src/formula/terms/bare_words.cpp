#include "formula/terms/bare_words.h"

#include "platform/numbers.h"

#include <array>
#include <unordered_set>

namespace qarn::formula {

namespace {

// The words that may be written bare, by the stage that answers them.
constexpr std::string_view barealiases[] = {
    // The chart stock's master and fundamental values (stage 10).
    "銘柄ランク", "業種コード", "上場コード", "上場種別コード", "時価総額", "発行済株式数", "配当利回り",
    "一株配当", "株価収益率", "一株利益", "純資産倍率", "一株株主資本", "株主資本比率", "株主資本利益率",
    "総資産利益率", "決算月", "売買単位",
    // The second stock's (stage 10).
    "第二銘柄時価総額", "第二銘柄発行済株式数", "第二銘柄配当利回り", "第二銘柄一株配当",
    "第二銘柄株価収益率", "第二銘柄一株利益", "第二銘柄純資産倍率", "第二銘柄一株株主資本",
    "第二銘柄株主資本比率", "第二銘柄株主資本利益率", "第二銘柄総資産利益率", "第二銘柄決算月",
    "第二銘柄売買単位",
    // The simulator's trade and the trading main chart (stage 10).
    "買い値", "売り値", "買い日付", "売り日付", "株価分析シミュレーションモード", "トレードメインチャート分足",
    // The minute data's previous day and pivot (stage 5).
    "分足前日始値", "分足前日高値", "分足前日安値", "分足前日終値", "分足前日出来高", "分足ＰＩＶＯＴ",
    "分足ＨＢＯＰ", "分足ＬＢＯＰ",
    // The position taken in real-time trading (stage 5).
    "分足取得価格", "分足取得時刻", "分足取得日付", "分足取得日時", "分足取得確認", "分足売買後最高値",
    "分足売買前最高値", "分足売買後最高値時安値", "分足売買前最高値時安値", "分足売買後最安値",
    "分足売買前最安値", "分足売買後最安値時高値", "分足売買前最安値時高値",
    // The minute data's clock (stage 6).
    "分足現在日付", "分足現在日時", "分足現在時刻", "分足現在時刻秒", "分足最新更新時刻",
    "分足最新更新時刻秒", "分足最新更新時刻秒２", "分足手動取引時刻", "分足手動取引時刻秒",
    // The real-time screening state (stage 9).
    "分足歩み情報", "分足ランキング順位", "分析仮情報",
    // The order variables (stages 6 and 9).
    "ターゲット価格", "ターゲット価格２", "エントリー倍率", "返済分割数", "指し値価格", "新規指し値ＩＤ",
    "返済指し値ＩＤ", "利益確定幅", "ロスカット幅", "ロスカット率", "動的シミュレーションモード",
    // The economic-indicator day (stage 1).
    "経済指標発表日",
    // Manual trading and order flags (stage 9).
    "分足手動取引エントリー", "分足手動取引イグジット", "分足手動取引キャンセル", "分足ＳＱ売買最終日",
    "分足イブニングスクリーニング停止", "分足注文執行中",
    // The real-time analysis result counts (stages 7, 8 and 9).
    "分足分析結果数１", "分足分析結果数２", "分足分析結果数３", "分足分析結果数４", "分足分析結果数５",
    "分足分析結果数６", "分足分析結果数７", "分足分析結果数８", "分足分析結果数９", "分足分析結果数１０",
    "分足分析結果数Ｘ１", "分足分析結果数Ｘ２", "分足分析結果数Ｘ３", "分足分析結果数Ｘ４",
    "分足分析結果数Ｘ５", "分足分析結果数Ｘ６", "分足分析結果数Ｘ７", "分足分析結果数Ｘ８",
    "分足分析結果数Ｘ９", "分足分析結果数Ｘ１０", "分足分析結果数Ｙ１", "分足分析結果数Ｙ２",
    "分足分析結果数Ｙ３", "分足分析結果数Ｙ４", "分足分析結果数Ｙ５", "分足分析結果数Ｙ６",
    "分足分析結果数Ｙ７", "分足分析結果数Ｙ８", "分足分析結果数Ｙ９", "分足分析結果数Ｙ１０",
    // The analysis values (stage 9).
    "分足値", "分足値Ｘ", "分足値Ｙ",
    // The chart stock's company-handbook figures (stage 10).
    "四季報総資産", "四季報株主持分", "四季報株主持分比率", "四季報資本金", "四季報利益余剰金",
    "四季報有利子負債", "四季報営業ＣＦ", "四季報前期営業ＣＦ", "四季報投資ＣＦ", "四季報前期投資ＣＦ",
    "四季報財務ＣＦ", "四季報前期財務ＣＦ", "四季報現金同等物", "四季報前期現金同等物", "四季報外国",
    "四季報浮動株", "四季報投信", "四季報特定株",
    // The second stock's (stage 10).
    "第二銘柄四季報総資産", "第二銘柄四季報株主持分", "第二銘柄四季報株主持分比率", "第二銘柄四季報資本金",
    "第二銘柄四季報利益余剰金", "第二銘柄四季報有利子負債", "第二銘柄四季報営業ＣＦ",
    "第二銘柄四季報前期営業ＣＦ", "第二銘柄四季報投資ＣＦ", "第二銘柄四季報前期投資ＣＦ",
    "第二銘柄四季報財務ＣＦ", "第二銘柄四季報前期財務ＣＦ", "第二銘柄四季報現金同等物",
    "第二銘柄四季報前期現金同等物", "第二銘柄四季報外国", "第二銘柄四季報浮動株", "第二銘柄四季報投信",
    "第二銘柄四季報特定株",
};
static_assert(std::size(barealiases) == 156);

const std::unordered_set<std::string_view>& aliasset()
{
    static const std::unordered_set<std::string_view> set(std::begin(barealiases), std::end(barealiases));
    return set;
}

constexpr std::string_view dailychange = "前日比";

}  // namespace

bool isbarealias(std::string_view text) { return aliasset().contains(text); }

std::optional<std::string> termrewrite(std::string_view text, std::uint8_t rankingseriesmode)
{
    bool alias = text.find('(') == std::string_view::npos && isbarealias(text);
    bool ranking = rankingseriesmode != 0 && !platform::isNumeric(text);
    if (!alias && !ranking) {
        return std::nullopt;
    }
    std::string rewritten(text);
    if (alias) {
        rewritten += "(0)";
    }
    if (ranking) {
        bool weekly = rankingseriesmode == 1;
        if (rewritten.starts_with(dailychange)) {
            rewritten.replace(0, dailychange.size(), weekly ? "前週比" : "前月比");
        } else {
            rewritten.insert(0, weekly ? "週間" : "月間");
        }
    }
    return rewritten;
}

}  // namespace qarn::formula
