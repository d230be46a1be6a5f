#include "formula/terms/trade_words.h"

#include <array>

namespace qarn::formula {

namespace {

double replaymode(TermCall& call) { return call.context.inputs.replayclockon ? 1 : 0; }

// リアルタイム分析項目値(n): entry n of 1 to 1000; any other n fails, leaving the value.
double realtimeitemvalue(TermCall& call)
{
    const int n = call.int16(1);
    const auto& values = call.context.inputs.realtimeitemvalues;
    call.ok = n >= 1 && n <= static_cast<int>(values.size());
    return *call.ok ? values[static_cast<std::size_t>(n - 1)] : 0;
}

// One argument each, never read; a trade value of 0 (none set yet) fails.
constexpr std::array<TermWord, 7> words = {{
    {"買い値", {1}, &inputfield<&FormulaInputs::lastbuyprice>, OkRule::zerofails, -1, nobars},
    {"売り値", {1}, &inputfield<&FormulaInputs::lastsellprice>, OkRule::zerofails, -1, nobars},
    {"買い日付", {1}, &inputfield<&FormulaInputs::lastbuydate>, OkRule::zerofails, -1, nobars},
    {"売り日付", {1}, &inputfield<&FormulaInputs::lastselldate>, OkRule::zerofails, -1, nobars},
    {"株価分析シミュレーションモード", {1}, &replaymode, OkRule::always, -1, nobars},
    {"トレードメインチャート分足", {1}, &inputfield<&FormulaInputs::trademainchartminutes>, OkRule::always, -1, nobars},
    {"リアルタイム分析項目値", {1}, &realtimeitemvalue, OkRule::custom, -1, nobars},
}};

}  // namespace

std::span<const TermWord> tradewordtable() { return words; }

}  // namespace qarn::formula
