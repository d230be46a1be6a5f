#include "analysis/editor/item_rows.h"

// Each row: the items that share their parameters, in catalogue order; per parameter its
// caption and the range its field keeps. The last parameter is as a rule an offset back in
// days, weeks, months or minute bars, kept at 0 or below; the leading spans bound it by
// their lead field instead.

namespace qarn::analysis {

namespace {

const char* const dayoffset = "何日前(前日のとき－１を指定）";
const char* const weekoffset = "何週前(前週のとき－１を指定）";
const char* const monthoffset = "何月前(前月のとき－１を指定）";
const char* const baroffset = "何分足前(前分足のとき－１を指定）";

}  // namespace

// The daily price and indicator items: periods in days, the last field the day offset.
std::vector<ItemRow> dailyitems()
{
    return {
        {{"始値", "高値", "安値", "終値", "前日比", "出来高", "ＳＡＲ"}, {{dayoffset, atmost(0)}}},
        {{"始値合計", "高値合計", "安値合計", "終値合計", "出来高合計"}, {{"{N}する日数", between(1, 500)}, {dayoffset, atmost(0)}}},
        {{"移動平均"}, {{"移動平均日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"移動平均乖離率"}, {{"移動平均乖離日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"最高値", "終値最高値", "最高値経過日数"}, {{"最高値チェック期間", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"最高値出来高"}, {{"最高値出来高チェック期間", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"最安値", "終値最安値", "最安値経過日数"}, {{"最安値チェック期間", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"最安値出来高"}, {{"最安値出来高チェック期間", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"出来高最大値"}, {{"最大値チェック期間", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"出来高最小値"}, {{"最小値チェック期間", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"出来高合計最大値"}, {{"出来高合計する日数", between(5, 500)}, {"最大値チェック期間", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"出来高合計最小値"}, {{"出来高合計する日数", between(5, 500)}, {"最小値チェック期間", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"ＲＣＩ（順位相関指数）"}, {{"ＲＣＩ日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"ＲＳＩ（相対力指数）"}, {{"ＲＳＩ日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"ＶＲ（ボリュームレシオ）"}, {{"ＶＲ日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"％Ｋ（ストキャスティクス）"}, {{"％Ｋ日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"％Ｄ（ストキャスティクス）"}, {{"％Ｋ日数", between(5, 500)}, {"％Ｄ日数", between(3, 500)}, {dayoffset, atmost(0)}}},
        {{"かぎ足値"},
         {{"かぎ足日数", between(5, 500)}, {"かぎ足率", between(1, 100)}, {"転換点(直前の転換点は－１を指定）", atmost(0)},
          {dayoffset, atmost(0)}}},
        {{"かぎ足転換数"}, {{"かぎ足日数", between(5, 500)}, {"かぎ足率", between(1, 100)}, {dayoffset, atmost(0)}}},
        {{"基準値（一目均衡表）"}, {{"基準日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"転換値（一目均衡表）"}, {{"転換日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"先行スパン１（一目均衡表）"},
         {{"基準日数", between(5, 500)}, {"転換日数", between(5, 500)}, {"先行日数", between(5, 500)}, {dayoffset, atmostfield(3)}}},
        {{"先行スパン２（一目均衡表）"}, {{"先行スパン２日数", between(5, 500)}, {"先行日数", between(5, 500)}, {dayoffset, atmostfield(2)}}},
        {{"遅行スパン（一目均衡表）"}, {{"遅行日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"出来高比率"}, {{"出来高比率日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"出来高比率合計"}, {{"出来高比率日数", between(5, 500)}, {"出来高比率合計する日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"株価上昇日出来高合計", "株価下降日出来高合計", "株価上昇日上昇幅合計", "株価下降日下降幅合計"},
         {{"{N}する日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"株価上昇日数", "株価下降日数"}, {{"{N}を求める日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"ボリンジャーバンド"}, {{"移動平均日数", between(5, 500)}, {"移動平均からの偏差（－３～３を指定）", between(-3, 3)}, {dayoffset, atmost(0)}}},
        {{"ＭＡＣＤ"}, {{"ＥＭＡ１日数", between(5, 500)}, {"ＥＭＡ２日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"ＰＤＩ"}, {{"ＰＤＩ日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"ＭＤＩ"}, {{"ＭＤＩ日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"ＡＤＸ"}, {{"ＡＤＸ期間日数", between(5, 500)}, {"ＰＤＩ，ＭＤＩ日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"α値", "β値", "γ値"},
         {{"移動平均日数（５～５００）", between(5, 500)}, {"サンプル日数（５～２００）", between(5, 200)}, {dayoffset, atmost(0)}}},
        {{"強エネルギー", "弱エネルギー", "強人気", "弱人気", "プラスエネルギー", "マイナスエネルギー"},
         {{"{N}を合計する日数", between(1, 500)}, {dayoffset, atmost(0)}}},
        {{"チャネルモード"}, {{"チャネルモードを判定する日数", between(1, 500)}, {dayoffset, atmost(0)}}},
    };
}

// The weekly items: periods in weeks, the last field the week offset.
std::vector<ItemRow> weeklyitems()
{
    return {
        {{"週間始値", "週間高値", "週間安値", "週間終値", "前週比", "週間出来高", "週間売り残", "週間買い残", "週間ＳＡＲ", "週中平均株価"},
         {{weekoffset, atmost(0)}}},
        {{"週間始値合計", "週間高値合計", "週間安値合計", "週間終値合計", "週間出来高合計"}, {{"{N}する週数", between(1, 100)}, {weekoffset, atmost(0)}}},
        {{"週間移動平均"}, {{"移動平均週数", between(2, 100)}, {weekoffset, atmost(0)}}},
        {{"週間移動平均乖離率"}, {{"移動平均乖離週数", between(2, 100)}, {weekoffset, atmost(0)}}},
        {{"週間最高値", "週間終値最高値", "週間最高値経過週数"}, {{"最高値チェック期間", between(2, 100)}, {weekoffset, atmost(0)}}},
        {{"週間最高値出来高"}, {{"最高値出来高チェック期間", between(2, 100)}, {weekoffset, atmost(0)}}},
        {{"週間最安値", "週間終値最安値", "週間最安値経過週数"}, {{"最安値チェック期間", between(2, 100)}, {weekoffset, atmost(0)}}},
        {{"週間最安値出来高"}, {{"最安値出来高チェック期間", between(2, 100)}, {weekoffset, atmost(0)}}},
        {{"週間出来高最大値", "週間売り残最大値"}, {{"最大値チェック期間", between(2, 100)}, {weekoffset, atmost(0)}}},
        {{"週間出来高最小値"}, {{"最小値チェック期間", between(2, 100)}, {weekoffset, atmost(0)}}},
        {{"週間出来高合計最大値"}, {{"出来高合計する週数", between(2, 100)}, {"最大値チェック期間", between(2, 100)}, {weekoffset, atmost(0)}}},
        {{"週間出来高合計最小値"}, {{"出来高合計する週数", between(2, 100)}, {"最小値チェック期間", between(2, 100)}, {weekoffset, atmost(0)}}},
        {{"週間ＲＣＩ（順位相関指数）"}, {{"ＲＣＩ週数", between(2, 100)}, {weekoffset, atmost(0)}}},
        {{"週間ＲＳＩ（相対力指数）"}, {{"ＲＳＩ週数", between(2, 100)}, {weekoffset, atmost(0)}}},
        {{"週間ＶＲ（ボリュームレシオ）"}, {{"ＶＲ週数", between(2, 100)}, {weekoffset, atmost(0)}}},
        {{"週間％Ｋ（ストキャスティクス）"}, {{"％Ｋ週数", between(2, 100)}, {weekoffset, atmost(0)}}},
        {{"週間％Ｄ（ストキャスティクス）"}, {{"％Ｋ週数", between(2, 100)}, {"％Ｄ週数", between(2, 100)}, {weekoffset, atmost(0)}}},
        {{"週間かぎ足値"},
         {{"かぎ足週数", between(2, 100)}, {"かぎ足率", between(1, 100)}, {"転換点(直前の転換点は－１を指定）", atmost(0)},
          {weekoffset, atmost(0)}}},
        {{"週間かぎ足転換数"}, {{"かぎ足週数", between(2, 100)}, {"かぎ足率", between(1, 100)}, {weekoffset, atmost(0)}}},
        {{"週間基準値（一目均衡表）"}, {{"基準週数", between(2, 100)}, {weekoffset, atmost(0)}}},
        {{"週間転換値（一目均衡表）"}, {{"転換週数", between(2, 100)}, {weekoffset, atmost(0)}}},
        {{"週間先行スパン１（一目均衡表）"},
         {{"基準週数", between(2, 100)}, {"転換週数", between(2, 100)}, {"先行週数", between(2, 100)},
          {weekoffset, atmostfield(3)}}},
        {{"週間先行スパン２（一目均衡表）"}, {{"先行スパン２週数", between(2, 100)}, {"先行週数", between(2, 100)}, {weekoffset, atmostfield(2)}}},
        {{"週間遅行スパン（一目均衡表）"}, {{"遅行週数", between(2, 100)}, {weekoffset, atmost(0)}}},
        {{"週間出来高比率"}, {{"出来高比率週数", between(2, 100)}, {weekoffset, atmost(0)}}},
        {{"週間出来高比率合計"}, {{"出来高比率週数", between(2, 100)}, {"出来高比率合計する週数", between(2, 100)}, {weekoffset, atmost(0)}}},
        {{"週間株価上昇週出来高合計", "週間株価下降週出来高合計", "週間株価上昇週上昇幅合計", "週間株価下降週下降幅合計"},
         {{"{N}する週数", between(2, 100)}, {weekoffset, atmost(0)}}},
        {{"週間株価上昇週数", "週間株価下降週数"}, {{"{N}を求める週数", between(2, 100)}, {weekoffset, atmost(0)}}},
        {{"週間ボリンジャーバンド"},
         {{"移動平均週数", between(2, 100)}, {"移動平均からの偏差（－３～３を指定）", between(-3, 3)}, {weekoffset, atmost(0)}}},
        {{"週間ＭＡＣＤ"}, {{"ＥＭＡ１週数", between(2, 100)}, {"ＥＭＡ２週数", between(2, 100)}, {weekoffset, atmost(0)}}},
        {{"週間ＰＤＩ"}, {{"ＰＤＩ週数", between(2, 100)}, {weekoffset, atmost(0)}}},
        {{"週間ＭＤＩ"}, {{"ＭＤＩ週数", between(2, 100)}, {weekoffset, atmost(0)}}},
        {{"週間ＡＤＸ"}, {{"ＡＤＸ期間週数", between(2, 100)}, {"ＰＤＩ，ＭＤＩ週数", between(2, 100)}, {weekoffset, atmost(0)}}},
        {{"週間α値", "週間β値", "週間γ値"},
         {{"移動平均週数（２～１００）", between(2, 100)}, {"サンプル週数（５～２００）", between(5, 200)}, {weekoffset, atmost(0)}}},
        {{"週間強エネルギー", "週間弱エネルギー", "週間強人気", "週間弱人気", "週間プラスエネルギー", "週間マイナスエネルギー"},
         {{"{N}を合計する週数", between(1, 100)}, {weekoffset, atmost(0)}}},
        {{"週間チャネルモード"}, {{"{N}を判定する週数", between(1, 100)}, {weekoffset, atmost(0)}}},
    };
}

// The monthly items: periods in months, the last field the month offset.
std::vector<ItemRow> monthlyitems()
{
    return {
        {{"月間始値", "月間高値", "月間安値", "月間終値", "前月比", "月間出来高", "月間売り残", "月間買い残", "月間ＳＡＲ", "月中平均株価"},
         {{monthoffset, atmost(0)}}},
        {{"月間始値合計", "月間高値合計", "月間安値合計", "月間終値合計", "月間出来高合計"}, {{"{N}する月数", between(1, 100)}, {monthoffset, atmost(0)}}},
        {{"月間移動平均"}, {{"移動平均月数", between(2, 100)}, {monthoffset, atmost(0)}}},
        {{"月間移動平均乖離率"}, {{"移動平均乖離月数", between(2, 100)}, {monthoffset, atmost(0)}}},
        {{"月間最高値", "月間終値最高値", "月間最高値経過月数"}, {{"最高値チェック期間", between(2, 100)}, {monthoffset, atmost(0)}}},
        {{"月間最高値出来高", "月間終値最高値出来高"}, {{"最高値出来高チェック期間", between(2, 100)}, {monthoffset, atmost(0)}}},
        {{"月間最安値", "月間終値最安値", "月間最安値経過月数"}, {{"最安値チェック期間", between(2, 100)}, {monthoffset, atmost(0)}}},
        {{"月間最安値出来高"}, {{"最安値出来高チェック期間", between(2, 100)}, {monthoffset, atmost(0)}}},
        {{"月間出来高最大値"}, {{"最大値チェック期間", between(2, 100)}, {monthoffset, atmost(0)}}},
        {{"月間出来高最小値"}, {{"最小値チェック期間", between(2, 100)}, {monthoffset, atmost(0)}}},
        {{"月間出来高合計最大値"}, {{"出来高合計する月数", between(2, 100)}, {"最大値チェック期間", between(2, 100)}, {monthoffset, atmost(0)}}},
        {{"月間出来高合計最小値"}, {{"出来高合計する月数", between(2, 100)}, {"最小値チェック期間", between(2, 100)}, {monthoffset, atmost(0)}}},
        {{"月間ＲＣＩ（順位相関指数）"}, {{"ＲＣＩ月数", between(2, 100)}, {monthoffset, atmost(0)}}},
        {{"月間ＲＳＩ（相対力指数）"}, {{"ＲＳＩ月数", between(2, 100)}, {monthoffset, atmost(0)}}},
        {{"月間ＶＲ（ボリュームレシオ）"}, {{"ＶＲ月数", between(2, 100)}, {monthoffset, atmost(0)}}},
        {{"月間％Ｋ（ストキャスティクス）"}, {{"％Ｋ月数", between(2, 100)}, {monthoffset, atmost(0)}}},
        {{"月間％Ｄ（ストキャスティクス）"}, {{"％Ｋ月数", between(2, 100)}, {"％Ｄ月数", between(2, 100)}, {monthoffset, atmost(0)}}},
        {{"月間かぎ足値"},
         {{"かぎ足月数", between(2, 100)}, {"かぎ足率", between(1, 100)}, {"転換点(直前の転換点は－１を指定）", atmost(0)},
          {monthoffset, atmost(0)}}},
        {{"月間かぎ足転換数"}, {{"かぎ足月数", between(2, 100)}, {"かぎ足率", between(1, 100)}, {monthoffset, atmost(0)}}},
        {{"月間基準値（一目均衡表）"}, {{"基準月数", between(2, 100)}, {monthoffset, atmost(0)}}},
        {{"月間転換値（一目均衡表）"}, {{"転換月数", between(2, 100)}, {monthoffset, atmost(0)}}},
        {{"月間先行スパン１（一目均衡表）"},
         {{"基準月数", between(2, 100)}, {"転換月数", between(2, 100)}, {"先行月数", between(2, 100)},
          {monthoffset, atmostfield(3)}}},
        {{"月間先行スパン２（一目均衡表）"},
         {{"先行スパン２月数", between(2, 100)}, {"先行月数", between(2, 100)}, {monthoffset, atmostfield(2)}}},
        {{"月間遅行スパン（一目均衡表）"}, {{"遅行月数", between(2, 100)}, {monthoffset, atmost(0)}}},
        {{"月間出来高比率"}, {{"出来高比率月数", between(2, 100)}, {monthoffset, atmost(0)}}},
        {{"月間出来高比率合計"}, {{"出来高比率月数", between(2, 100)}, {"出来高比率合計する月数", between(2, 100)}, {monthoffset, atmost(0)}}},
        {{"月間株価上昇月出来高合計", "月間株価下降月出来高合計", "月間株価上昇月上昇幅合計", "月間株価下降月下降幅合計"},
         {{"{N}する月数", between(2, 100)}, {monthoffset, atmost(0)}}},
        {{"月間株価上昇月数", "月間株価下降月数"}, {{"{N}を求める月数", between(2, 100)}, {monthoffset, atmost(0)}}},
        {{"月間ボリンジャーバンド"},
         {{"移動平均月数", between(2, 100)}, {"移動平均からの偏差（－３～３を指定）", between(-3, 3)}, {monthoffset, atmost(0)}}},
        {{"月間ＭＡＣＤ"}, {{"ＥＭＡ１月数", between(2, 100)}, {"ＥＭＡ２月数", between(2, 100)}, {monthoffset, atmost(0)}}},
        {{"月間ＰＤＩ"}, {{"ＰＤＩ月数", between(2, 100)}, {monthoffset, atmost(0)}}},
        {{"月間ＭＤＩ"}, {{"ＭＤＩ月数", between(2, 100)}, {monthoffset, atmost(0)}}},
        {{"月間ＡＤＸ"}, {{"ＡＤＸ期間月数", between(2, 100)}, {"ＰＤＩ，ＭＤＩ月数", between(2, 100)}, {monthoffset, atmost(0)}}},
        {{"月間α値", "月間β値", "月間γ値"},
         {{"移動平均月数（２～１００）", between(2, 100)}, {"サンプル月数（５～２００）", between(5, 200)}, {monthoffset, atmost(0)}}},
        {{"月間強エネルギー", "月間弱エネルギー", "月間強人気", "月間弱人気", "月間プラスエネルギー", "月間マイナスエネルギー"},
         {{"{N}を合計する月数", between(1, 100)}, {monthoffset, atmost(0)}}},
        {{"月間チャネルモード"}, {{"{N}を判定する月数", between(1, 100)}, {monthoffset, atmost(0)}}},
    };
}

// The minute indicator items: periods in minute bars, the last field the bar offset.
std::vector<ItemRow> minuteindicatoritems()
{
    return {
        {{"分足始値", "分足高値", "分足安値", "分足終値", "分足前分足比", "分足出来高", "分足ＳＡＲ"}, {{baroffset, atmost(0)}}},
        {{"分足始値合計", "分足高値合計", "分足安値合計", "分足終値合計", "分足出来高合計"}, {{"{W}する分足数", between(1, 100)}, {baroffset, atmost(0)}}},
        {{"分足移動平均"}, {{"移動平均分足数", between(2, 100)}, {baroffset, atmost(0)}}},
        {{"分足移動平均乖離率"}, {{"移動平均乖離分足数", between(2, 100)}, {baroffset, atmost(0)}}},
        {{"分足最高値", "分足終値最高値", "分足最高値経過分足数"}, {{"最高値チェック期間", between(2, 100)}, {baroffset, atmost(0)}}},
        {{"分足最高値出来高"}, {{"最高値出来高チェック期間", between(2, 100)}, {baroffset, atmost(0)}}},
        {{"分足最安値"}, {{"最安値チェック期間", between(2, 200)}, {baroffset, atmost(0)}}},
        {{"分足最安値出来高"}, {{"最安値出来高チェック期間", between(2, 100)}, {baroffset, atmost(0)}}},
        {{"分足終値最安値", "分足最安値経過分足数"}, {{"最安値チェック期間", between(2, 100)}, {baroffset, atmost(0)}}},
        {{"分足出来高最大値"}, {{"最大値チェック期間", between(2, 100)}, {baroffset, atmost(0)}}},
        {{"分足出来高最小値"}, {{"最小値チェック期間", between(2, 100)}, {baroffset, atmost(0)}}},
        {{"分足出来高合計最大値"}, {{"出来高合計する分足数", between(2, 100)}, {"最大値チェック期間", between(2, 100)}, {baroffset, atmost(0)}}},
        {{"分足出来高合計最小値"}, {{"出来高合計する分足数", between(2, 100)}, {"最小値チェック期間", between(2, 100)}, {baroffset, atmost(0)}}},
        {{"分足ＲＣＩ（順位相関指数）"}, {{"ＲＣＩ分足数", between(2, 100)}, {baroffset, atmost(0)}}},
        {{"分足ＲＳＩ（相対力指数）"}, {{"ＲＳＩ分足数", between(2, 100)}, {baroffset, atmost(0)}}},
        {{"分足ＶＲ（ボリュームレシオ）"}, {{"ＶＲ分足数", between(2, 100)}, {baroffset, atmost(0)}}},
        {{"分足％Ｋ（ストキャスティクス）"}, {{"％Ｋ分足数", between(2, 100)}, {baroffset, atmost(0)}}},
        {{"分足％Ｄ（ストキャスティクス）"}, {{"％Ｋ分足数", between(2, 100)}, {"％Ｄ分足数", between(2, 100)}, {baroffset, atmost(0)}}},
        {{"分足％Ｄ最大値（ストキャスティクス）"},
         {{"％Ｋ分足数", between(2, 100)}, {"％Ｄ分足数", between(2, 100)}, {"最大値チェック期間", between(1, 100)},
          {baroffset, atmost(0)}}},
        {{"分足％Ｄ最小値（ストキャスティクス）"},
         {{"％Ｋ分足数", between(2, 100)}, {"％Ｄ分足数", between(2, 100)}, {"最小値チェック期間", between(1, 100)},
          {baroffset, atmost(0)}}},
        {{"分足かぎ足値"},
         {{"かぎ足分足数", between(2, 100)}, {"かぎ足率", between(1, 100)}, {"転換点(直前の転換点は－１を指定）", atmost(0)},
          {baroffset, atmost(0)}}},
        {{"分足かぎ足転換数"}, {{"かぎ足分足数", between(2, 100)}, {"かぎ足率", between(1, 100)}, {baroffset, atmost(0)}}},
        {{"分足基準値（一目均衡表）"}, {{"基準分足数", between(2, 100)}, {baroffset, atmost(0)}}},
        {{"分足転換値（一目均衡表）"}, {{"転換分足数", between(2, 100)}, {baroffset, atmost(0)}}},
        {{"分足先行スパン１（一目均衡表）"},
         {{"基準分足数", between(2, 100)}, {"転換分足数", between(5, 500)}, {"先行分足数", between(2, 100)},
          {baroffset, atmostfield(3)}}},
        {{"分足先行スパン２（一目均衡表）"},
         {{"先行スパン２分足数", between(2, 100)}, {"先行分足数", between(5, 500)}, {baroffset, atmostfield(2)}}},
        {{"分足遅行スパン（一目均衡表）"}, {{"遅行分足数", between(2, 100)}, {baroffset, atmost(0)}}},
        {{"分足出来高比率"}, {{"出来高比率分足数", between(2, 100)}, {baroffset, atmost(0)}}},
        {{"分足出来高比率合計"}, {{"出来高比率分足数", between(2, 100)}, {"出来高比率合計する分足数", between(2, 100)}, {baroffset, atmost(0)}}},
        {{"分足株価上昇分足出来高合計", "分足株価下降分足出来高合計", "分足株価上昇分足上昇幅合計", "分足株価下降分足下降幅合計"},
         {{"{W}する分足数", between(2, 100)}, {baroffset, atmost(0)}}},
        {{"分足株価上昇分足数", "分足株価下降分足数"}, {{"{W}を求める分足数", between(2, 100)}, {baroffset, atmost(0)}}},
        {{"分足ボリンジャーバンド"},
         {{"移動平均分足数", between(2, 100)}, {"移動平均からの偏差（－３～３を指定）", between(-3, 3)}, {baroffset, atmost(0)}}},
        {{"分足ＭＡＣＤ"}, {{"ＥＭＡ１分足数", between(2, 100)}, {"ＥＭＡ２分足数", between(2, 100)}, {baroffset, atmost(0)}}},
        {{"分足ＰＤＩ"}, {{"ＰＤＩ分足数", between(2, 100)}, {baroffset, atmost(0)}}},
        {{"分足ＭＤＩ"}, {{"ＭＤＩ分足数", between(2, 100)}, {baroffset, atmost(0)}}},
        {{"分足ＡＤＸ"}, {{"ＡＤＸ期間分足数", between(2, 100)}, {"ＰＤＩ，ＭＤＩ分足数", between(2, 100)}, {baroffset, atmost(0)}}},
        {{"分足α値", "分足β値"},
         {{"移動平均分足数（５～５００）", between(5, 500)}, {"サンプル分足数（５～２００）", between(5, 200)}, {baroffset, atmost(0)}}},
        {{"分足γ値"},
         {{"移動平均分足数（５～５００）", zeroorbetween(5, 500)}, {"サンプル分足数（５～２００）", between(5, 200)}, {baroffset, atmost(0)}}},
        {{"分足強エネルギー", "分足弱エネルギー", "分足強人気", "分足弱人気", "分足プラスエネルギー", "分足マイナスエネルギー"},
         {{"{W}を合計する分足数", between(1, 100)}, {baroffset, atmost(0)}}},
        {{"分足チャネルモード", "分足チャネルモード連続足数"}, {{"チャネルモードを判定する分足数", between(1, 100)}, {baroffset, atmost(0)}}},
    };
}

// The intraday and real-time minute items.
std::vector<ItemRow> intradayitems()
{
    return {
        {{"分足価格ティック", "分足出来高ティック", "分足最良売り気配数", "分足最良売り気配合計数", "分足最良買い気配数", "分足最良買い気配合計数", "分足最良売り気配値", "分足最良買い気配値",
          "分足日付", "分足日時", "分足ＶＷＡＰ値", "分足ＥＶＷＡＰ値", "分足ＶＷＡＰ乖離率", "分足ＥＶＷＡＰ乖離率"},
         {{baroffset, atmost(0)}}},
        {{"分足前日始値", "分足前日高値", "分足前日安値", "分足前日終値", "分足前日出来高", "分足ＰＩＶＯＴ", "分足ＨＢＯＰ", "分足ＬＢＯＰ", "分足取得価格", "分足取得時刻",
          "分足取得日付", "分足取得日時", "分足取得確認", "分足売買前最高値", "分足売買前最高値時安値", "分足売買前最安値", "分足売買前最安値時高値", "分足売買後最高値",
          "分足売買後最高値時安値", "分足売買後最安値", "分足売買後最安値時高値", "分足現在日付", "分足現在日時", "分足現在時刻", "分足現在時刻秒", "分足最新更新時刻", "分足最新更新時刻秒",
          "分足最新更新時刻秒２", "分足分析結果数１", "分足分析結果数２", "分足分析結果数３", "分足分析結果数４", "分足分析結果数５", "分足分析結果数６", "分足分析結果数７", "分足分析結果数８",
          "分足分析結果数９", "分足分析結果数１０", "分足歩み情報", "分足手動取引エントリー", "分足手動取引イグジット", "分足手動取引キャンセル", "分足ＳＱ売買最終日",
          "分足イブニングスクリーニング停止"},
         {}},
        {{"分足時刻"}, {{"09:00から何分後かを指定（08:59は－１）", atmost(1261)}}},
        {{"分足レンジ高値", "分足レンジ安値"}, {{"市場開始から何分間のレンジ", between(1, 1261)}, {dayoffset, atmost(0)}}},
        {{"分足時刻始値", "分足時刻終値", "分足時刻高値", "分足時刻高値時安値", "分足時刻安値", "分足時刻安値時高値", "分足時刻出来高最大値", "分足時刻出来高最小値", "分足時刻出来高最大時始値",
          "分足時刻出来高最大時高値", "分足時刻出来高最大時安値", "分足時刻出来高最大時終値"},
         {{"開始時刻を9:00から何分後かの値で指定", between(0, 1261)}, {"終了時刻を9:00から何分後かの値で指定", between(0, 1261)},
          {dayoffset, atmost(0)}}},
        {{"分足ＶＷＡＰＵＰ率", "分足ＥＶＷＡＰＵＰ率"}, {{"ＶＷＡＰＵＰ分足数（５～８０）", between(5, 80)}, {baroffset, atmost(0)}}},
        {{"分足時刻出来高比率合計最大値", "分足時刻出来高比率合計最小値"},
         {{"開始時刻を9:00から何分後かの値で指定", between(0, 1261)}, {"終了時刻を9:00から何分後かの値で指定", between(0, 1261)},
          {"出来高比率分足数", between(2, 100)}, {"出来高比率合計する分足数", between(2, 100)}}, ItemRule::timetextinlastfieldonly},
        {{"分足分析結果１", "分足分析結果２", "分足分析結果３", "分足分析結果４", "分足分析結果５", "分足分析結果６", "分足分析結果７", "分足分析結果８", "分足分析結果１０"},
         {{"分析結果項目番号(７以下:０以下は分析時刻）", atmost(7)}}},
        {{"分足分析結果９"}, {{"分析結果項目番号(７以下:０は分析時刻）", atmost(7)}}},
        {{"分足ＭＰＶＡ値", "分足ＥＭＰＶＡ値"}, {{"移動平均からの偏差（－３～３を指定）", between(-3, 3)}, {baroffset, atmost(0)}}},
    };
}

// The stock's information, the second stock's, its codes and the 四季報 figures: no parameters.
std::vector<ItemRow> stockinformationitems()
{
    return {
        {{"時価総額", "発行済株式数", "配当利回り", "一株配当", "株主資本比率", "決算月", "売買単位", "第二銘柄時価総額", "第二銘柄発行済株式数", "第二銘柄配当利回り",
          "第二銘柄一株配当", "第二銘柄株主資本比率", "第二銘柄決算月", "第二銘柄売買単位", "銘柄ランク", "業種コード", "上場コード", "上場種別コード", "四季報総資産", "四季報株主持分",
          "四季報株主持分比率", "四季報資本金", "四季報利益余剰金", "四季報有利子負債", "四季報営業ＣＦ", "四季報前期営業ＣＦ", "四季報投資ＣＦ", "四季報前期投資ＣＦ", "四季報財務ＣＦ",
          "四季報前期財務ＣＦ", "四季報現金同等物", "四季報前期現金同等物", "四季報外国", "四季報浮動株", "四季報投信", "四季報特定株"},
         {}},
        {{"株価収益率（ＰＥＲ）"}, {}},
        {{"一株利益（ＥＰＳ）"}, {}},
        {{"純資産倍率（ＰＢＲ）"}, {}},
        {{"一株株主資本（ＢＰＳ）"}, {}},
        {{"株主資本利益率（ＲＯＥ）"}, {}},
        {{"総資産利益率（ＲＯＡ）"}, {}},
        {{"第二銘柄株価収益率（ＰＥＲ）"}, {}},
        {{"第二銘柄一株利益（ＥＰＳ）"}, {}},
        {{"第二銘柄純資産倍率（ＰＢＲ）"}, {}},
        {{"第二銘柄一株株主資本（ＢＰＳ）"}, {}},
        {{"第二銘柄株主資本利益率（ＲＯＥ）"}, {}},
        {{"第二銘柄総資産利益率（ＲＯＡ）"}, {}},
    };
}

// The financial results: one field, the fiscal period.
std::vector<ItemRow> financialresultitems()
{
    return {
        {{"単独売上高", "単独営業利益", "単独経常利益", "単独当期利益", "単独1株当たり利益", "単独1株当たり株主資本", "単独発行済み株式数", "単独総資産", "単独株主資本", "単独資本金",
          "単独有利子負債", "単独繰越損益", "単独株主資本比率", "単独含み損益", "単独総資産利益率", "単独自己資本利益率", "単独総資産経常利益率", "連結売上高", "連結営業利益",
          "連結経常利益", "連結当期利益", "連結1株当たり利益", "連結1株当たり株主資本", "連結総資産", "連結株主資本", "連結資本金", "連結有利子負債", "連結株主資本比率", "連結含み損益",
          "連結総資産利益率", "連結自己資本利益率", "連結総資産経常利益率", "第二銘柄単独売上高", "第二銘柄単独営業利益", "第二銘柄単独経常利益", "第二銘柄単独当期利益",
          "第二銘柄単独1株当たり利益", "第二銘柄単独1株当たり株主資本", "第二銘柄単独発行済み株式数", "第二銘柄単独総資産", "第二銘柄単独株主資本", "第二銘柄単独資本金", "第二銘柄単独有利子負債",
          "第二銘柄単独繰越損益", "第二銘柄単独株主資本比率", "第二銘柄単独含み損益", "第二銘柄単独総資産利益率", "第二銘柄単独自己資本利益率", "第二銘柄単独総資産経常利益率", "第二銘柄連結売上高",
          "第二銘柄連結営業利益", "第二銘柄連結経常利益", "第二銘柄連結当期利益", "第二銘柄連結1株当たり利益", "第二銘柄連結1株当たり株主資本", "第二銘柄連結総資産", "第二銘柄連結株主資本",
          "第二銘柄連結資本金", "第二銘柄連結有利子負債", "第二銘柄連結株主資本比率", "第二銘柄連結含み損益", "第二銘柄連結総資産利益率", "第二銘柄連結自己資本利益率", "第二銘柄連結総資産経常利益率"},
         {{"決算期(0:中間 -1:前期 -2:2期前 -3:3期前)", between(-3, 0)}}},
        {{"予想売上高", "予想営業利益", "予想経常利益", "予想当期利益", "予想1株当たり利益"}, {{"決算期(0:中間 1:1期後 2:2期後 3:会社)", between(0, 3)}}},
        {{"予想1株当たり株主資本"}, {{"", anyvalue()}}, ItemRule::confirmonly},
    };
}

// The second stock's daily price and indicator items.
std::vector<ItemRow> secondstockitems()
{
    return {
        {{"第二銘柄始値", "第二銘柄高値", "第二銘柄安値", "第二銘柄終値", "第二銘柄前日比", "第二銘柄出来高", "第二銘柄ＳＡＲ"}, {{dayoffset, atmost(0)}}},
        {{"第二銘柄始値合計", "第二銘柄高値合計", "第二銘柄安値合計", "第二銘柄終値合計"}, {{"{N}する日数", between(1, 500)}, {dayoffset, atmost(0)}}},
        {{"第二銘柄出来高合計"}, {{"出来高合計する日数", between(1, 500)}, {dayoffset, atmost(0)}}},
        {{"第二銘柄移動平均"}, {{"移動平均日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"第二銘柄移動平均乖離率"}, {{"移動平均乖離日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"第二銘柄最高値", "第二銘柄終値最高値", "第二銘柄最高値経過日数"}, {{"最高値チェック期間", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"第二銘柄最高値出来高"}, {{"最高値出来高チェック期間", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"第二銘柄最安値", "第二銘柄終値最安値", "第二銘柄最安値経過日数"}, {{"最安値チェック期間", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"第二銘柄最安値出来高"}, {{"最安値出来高チェック期間", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"第二銘柄出来高最大値"}, {{"最大値チェック期間", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"第二銘柄出来高最小値"}, {{"最小値チェック期間", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"第二銘柄出来高合計最大値"}, {{"出来高合計する日数", between(5, 500)}, {"最大値チェック期間", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"第二銘柄出来高合計最小値"}, {{"出来高合計する日数", between(5, 500)}, {"最小値チェック期間", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"第二銘柄ＲＣＩ（順位相関指数）"}, {{"ＲＣＩ日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"第二銘柄ＲＳＩ（相対力指数）"}, {{"ＲＳＩ日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"第二銘柄ＶＲ（ボリュームレシオ）"}, {{"ＶＲ日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"第二銘柄％Ｋ（ストキャスティクス）"}, {{"％Ｋ日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"第二銘柄％Ｄ（ストキャスティクス）"}, {{"％Ｋ日数", between(5, 500)}, {"％Ｄ日数", between(3, 500)}, {dayoffset, atmost(0)}}},
        {{"第二銘柄かぎ足値"},
         {{"かぎ足日数", between(5, 500)}, {"かぎ足率", between(1, 100)}, {"転換点(直前の転換点は－１を指定）", atmost(0)},
          {dayoffset, atmost(0)}}},
        {{"第二銘柄かぎ足転換数"}, {{"かぎ足日数", between(5, 500)}, {"かぎ足率", between(1, 100)}, {dayoffset, atmost(0)}}},
        {{"第二銘柄基準値（一目均衡表）"}, {{"基準日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"第二銘柄転換値（一目均衡表）"}, {{"転換日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"第二銘柄先行スパン１（一目均衡表）"},
         {{"基準日数", between(5, 500)}, {"転換日数", between(5, 500)}, {"先行日数", between(5, 500)}, {dayoffset, atmostfield(3)}}},
        {{"第二銘柄先行スパン２（一目均衡表）"},
         {{"先行スパン２日数", between(5, 500)}, {"先行日数", between(5, 500)}, {dayoffset, atmostfield(2)}}},
        {{"第二銘柄遅行スパン（一目均衡表）"}, {{"遅行日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"第二銘柄出来高比率"}, {{"出来高比率日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"第二銘柄出来高比率合計"}, {{"出来高比率日数", between(5, 500)}, {"出来高比率合計する日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"第二銘柄株価上昇日出来高合計"}, {{"株価上昇日出来高合計する日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"第二銘柄株価下降日出来高合計"}, {{"株価下降日出来高合計する日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"第二銘柄株価上昇日上昇幅合計"}, {{"株価上昇日上昇幅合計する日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"第二銘柄株価下降日下降幅合計"}, {{"株価下降日下降幅合計する日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"第二銘柄株価上昇日数"}, {{"株価上昇日数を求める日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"第二銘柄株価下降日数"}, {{"株価下降日数を求める日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"第二銘柄ボリンジャーバンド"},
         {{"移動平均日数", between(5, 500)}, {"移動平均からの偏差（－３～３を指定）", between(-3, 3)}, {dayoffset, atmost(0)}}},
        {{"第二銘柄ＭＡＣＤ"}, {{"ＥＭＡ１日数", between(5, 500)}, {"ＥＭＡ２日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"第二銘柄ＰＤＩ"}, {{"ＰＤＩ日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"第二銘柄ＭＤＩ"}, {{"ＭＤＩ日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"第二銘柄ＡＤＸ"}, {{"ＡＤＸ期間日数", between(5, 500)}, {"ＰＤＩ，ＭＤＩ日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"第二銘柄強エネルギー", "第二銘柄弱エネルギー", "第二銘柄強人気", "第二銘柄弱人気", "第二銘柄プラスエネルギー", "第二銘柄マイナスエネルギー"},
         {{"{N}を合計する日数", between(1, 500)}, {dayoffset, atmost(0)}}},
        {{"第二銘柄チャネルモード"}, {{"第二銘柄チャネルモードを判定する日数", between(1, 500)}, {dayoffset, atmost(0)}}},
    };
}

// The spread, ranking, simulated trade, date and foreign order items.
std::vector<ItemRow> spreadtradeanddateitems()
{
    return {
        {{"さや", "日付", "外資系売り注文数", "外資系買い注文数"}, {{dayoffset, atmost(0)}}},
        {{"さや最大値", "さや最小値"}, {{"{N}チェック期間", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"さや平均"}, {{"さや平均日数", between(5, 500)}, {dayoffset, atmost(0)}}},
        {{"さや標準偏差"}, {{"さや平均日数", between(5, 500)}, {"さや平均からの偏差（－３～３を指定）", between(-3, 3)}, {dayoffset, atmost(0)}}},
        {{"ランキング順位"},
         {{"ランキング項目番号（１～７）", between(1, 7)}, {"検索市場（０：全市場，１：市場別）", between(0, 1)}, {"ソート順（０：昇順，１：降順）", between(0, 1)},
          {dayoffset, atmost(0)}}},
        {{"買い値", "売り値", "買い日付", "売り日付", "株価分析シミュレーションモード"}, {}},
        {{"年月日"}, {{"1:年,2:月,3:日,4:曜日,5:営業日", between(1, 5)}, {dayoffset, anyvalue()}}},
    };
}
const std::vector<ItemFamily>& itemfamilies()
{
    static const std::vector<ItemFamily> families{
        {"daily", dailyitems()},
        {"weekly", weeklyitems()},
        {"monthly", monthlyitems()},
        {"minute", minuteindicatoritems()},
        {"intraday", intradayitems()},
        {"information", stockinformationitems()},
        {"financial", financialresultitems()},
        {"secondstock", secondstockitems()},
        {"spreadtradedate", spreadtradeanddateitems()},
    };
    return families;
}

}  // namespace qarn::analysis
