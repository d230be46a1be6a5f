/*
 * Turns a key press or a toolbar request into one numbered command and runs it. A key goes from
 * keycommandlookup through the key table to keycommanddo, while keycommandrun enters at
 * keycommanddo with the number already known. There three sources are tried in a fixed order, and
 * the first that takes the command ends the search: the direct work-list entry, the actions bound
 * at run time, then the actions built in here. The run-time bindings sit in one shared map, so a
 * binding lasts until it is replaced or cleared. The list of names has no say in what runs.
 */
#include "chart/key_commands.h"

#include <algorithm>
#include <map>

#include "chart/chart_state.h"
#include "chart/command_host.h"
#include "chart/display_files.h"
#include "chart/group_stepping.h"
#include "chart/menu_commands.h"
#include "chart/minute_view_options.h"
#include "chart/stock_stepping.h"
#include "chart/work_lists.h"
#include "settings/settings.h"
#include "store/key_captions.h"
#include "store/system_tables.h"

namespace qarn::chart {

namespace {

// keycommandtitle scans this list from the top, so if a code stood in two rows the first would
// name it. A row gives a code no action, and a code without a row still runs when an action is
// bound to it.
const std::vector<keycommandname> names = {
    {1000, "銘柄メニュー表示（証券コード）"},
    {1100, "銘柄メニュー表示（業種）"},
    {1200, "銘柄メニュー表示（社名）"},
    {1300, "銘柄選択（銘柄検索）"},
    {1310, "銘柄選択（連続表示グループ）"},
    {1320, "銘柄選択（比較表示グループ）"},
    {1400, "銘柄選択（選択銘柄）"},
    {1500, "銘柄選択（ランキング銘柄）"},
    {2000, "日足データ表示"},
    {2010, "週足データ表示"},
    {2020, "月足データ表示"},
    {2030, "分足データ表示"},
    {2040, ""},
    {2100, "週足チャート表示（出来高）"},
    {2110, "週足チャート表示（信用残）"},
    {2120, "週足複合チャート"},
    {2200, "月足チャート表示（出来高）"},
    {2210, "月足チャート表示（信用残）"},
    {2220, "月足複合チャート"},
    {2300, "出来高チャート表示"},
    {2400, "ＲＣＩチャート表示"},
    {2500, "移動平均乖離チャート表示"},
    {2600, "ＲＳＩチャート表示"},
    {2700, "ストキャスティクスチャート表示"},
    {2800, "ボリュームレシオチャート表示"},
    {2900, "かぎ足チャート表示"},
    {3000, "一目均衡表チャート表示"},
    {3100, "日経移動平均乖離チャート表示"},
    {3200, "出来高対応チャート表示"},
    {3300, "逆ウオッチチャート表示"},
    {3400, "ボリンジャーバンドチャート表示"},
    {3410, "パラボリックチャート表示"},
    {3420, "ポイント＆フィギュア表示"},
    {3430, "変化率相関チャート表示"},
    {3500, "オリジナルチャート表示"},
    {3510, "オリジナルチャート２表示"},
    {3520, "オリジナルチャート３表示"},
    {3530, "複合チャート表示"},
    {3550, "分足チャート表示（出来高）"},
    {3570, "分足複合チャート表示"},
    {3580, "分足複合チャート２表示"},
    {3590, "分足複合チャート３表示"},
    {3592, "分足複合チャート４表示"},
    {3594, "分足複合チャート５表示"},
    {3600, "第二銘柄日足チャート表示"},
    {3700, "第二銘柄さやチャート表示"},
    {3800, "第二銘柄比率チャート表示"},
    {3900, "第二銘柄さやデータ表示"},
    {5000, "チャート１拡大"},
    {5010, "チャート２拡大"},
    {5100, "チャート１比率（５０％）"},
    {5110, "チャート１比率（６０％）"},
    {5120, "チャート１比率（７０％）"},
    {5200, "株価修正倍率２倍"},
    {5210, "株価修正倍率５倍"},
    {5220, "株価修正倍率１０倍"},
    {5230, "その他の分割倍率"},
    {5240, "自動株式分割修正"},
    {5250, "手動株式分割修正"},
    {5300, "表示日数（６０）"},
    {5310, "表示日数（１２０）"},
    {5320, "表示日数（１８０）"},
    {5330, "表示日数（２４０）"},
    {5340, "表示日数（３００）"},
    {5350, "表示日数変更"},
    {5370, "トレンドライン表示"},
    {5373, "トレンドライン表示延長"},
    {5375, "トレンドライン非表示"},
    {5380, "トレンドライン削除"},
    {5400, "最新日付で表示"},
    {5405, "直前表示銘柄の日付で表示"},
    {5410, "日中＋イブニング表示"},
    {5415, "Ｅデータ有効＋日中のみ表示"},
    {5420, "イブニングのみ表示"},
    {5425, "Ｅデータ無効＋日中のみ表示"},
    {5430, "テクニカル線の延長"},
    {5435, "分足チャートの分足値"},
    {5440, "表示可能な最大数"},
    {5445, "複数日のチャート表示"},
    {5450, "過去分足チャート表示"},
    {5455, "残時間の表示"},
    {5490, "株価目盛りの設定"},
    {5500, "Ｐ＆Ｆ値幅率（１０％）"},
    {5501, "Ｐ＆Ｆ値幅率（１％）"},
    {5502, "Ｐ＆Ｆ値幅率（２％）"},
    {5503, "Ｐ＆Ｆ値幅率（３％）"},
    {5504, "Ｐ＆Ｆ値幅率（４％）"},
    {5505, "Ｐ＆Ｆ値幅率（５％）"},
    {5506, "Ｐ＆Ｆ値幅率（６％）"},
    {5507, "Ｐ＆Ｆ値幅率（７％）"},
    {5508, "Ｐ＆Ｆ値幅率（８％）"},
    {5509, "Ｐ＆Ｆ値幅率（９％）"},
    {5600, "売買シミュレーション表示"},
    {5601, "売買シミュレーション非表示"},
    {6000, "連続銘柄表示"},
    {6010, "比較銘柄表示"},
    {6020, "選択銘柄表示"},
    {6100, "連続銘柄作成"},
    {6110, "比較銘柄作成"},
    {6120, "選択銘柄作成"},
    {6200, "連続銘柄修正"},
    {6210, "比較銘柄修正"},
    {6220, "選択銘柄修正"},
    {6300, "リスト表示"},
    {6310, "リスト非表示"},
    {6400, "自動表示開始"},
    {6410, "自動表示停止"},
    {7000, "左上に表示"},
    {7100, "右上に表示"},
    {7200, "左下に表示"},
    {7300, "右下に表示"},
    {7400, "左に表示"},
    {7500, "右に表示"},
    {7600, "上に表示"},
    {7700, "下に表示"},
    {8000, "印刷"},
    {9000, "キー割り当て"},
    {9050, "２０分遅れ株価データ取得"},
    {9055, "リアル株価データ取得"},
    {9057, "リアル株価ランキング"},
    {9058, "リアル株価スクリーニング"},
    {9060, "手入力株価セット"},
    {9070, "銘柄ノート"},
    {9080, "決算・財務情報"},
    {9100, "株ぽるてむヘルプ"},
    {10000, "前のシミュレーション売買日"},
    {10010, "次のシミュレーション売買日"},
    {20000, "チャートを左に移動"},
    {20010, "チャートを１日だけ左へ移動"},
    {20020, "チャートの先頭へ移動"},
    {20100, "チャートを右に移動"},
    {20110, "チャートを１日だけ右へ移動"},
    {20120, "チャートの最後へ移動"},
    {20200, "前の銘柄を表示"},
    {20300, "次の銘柄を表示"},
    {20400, "連続銘柄の前の銘柄を表示"},
    {20500, "連続銘柄の次の銘柄を表示"},
    {20600, "比較銘柄の前の銘柄を表示"},
    {20700, "比較銘柄の次の銘柄を表示"},
    {20800, "選択銘柄の前の銘柄を表示"},
    {20900, "選択銘柄の次の銘柄を表示"},
    {21000, "他のチャートと一緒に左のチャートを表示"},
    {21100, "他のチャートと一緒に右のチャートを表示"},
    {21200, "チャート１の上下を反転"},
    {21300, "ホームページを表示"},
    {21400, "決算広告を表示"},
    {22000, "日足チャート２"},
    {22100, "さやチャート"},
    {22200, "株価比率チャート"},
    {22300, "さや株価データ"},
};

std::map<int, std::function<void()>>& windowactions()
{
    // Being local to the function, the map is built on the first call, so a binding made while
    // other globals are still being set up finds it ready.
    static std::map<int, std::function<void()>> actions;
    return actions;
}

/// The commands this folder carries out itself.
const std::map<int, std::function<void()>>& ownactions()
{
    // The actions read their state when they run, not when this map is built: 6400 takes the Shift
    // flag as it stands at that moment. In the 5500 group the argument is the code less 5500 (5503
    // passes 3), except that 5500 itself passes 10.
    static const std::map<int, std::function<void()>> actions = {
        {5370, [] { trendlinemenu(1); }},
        {5373, [] { trendlinemenu(2); }},
        {5375, [] { trendlinemenu(3); }},
        {5380, [] { trendlinemenu(4); }},
        {5400, [] { meigaraviewdate(1); }},
        {5405, [] { meigaraviewdate(2); }},
        {5410, [] { eveningview(1); }},
        {5415, [] { eveningview(2); }},
        {5420, [] { eveningview(3); }},
        {5425, [] { eveningview(4); }},
        {5500, [] { pandfnehaba(10); }},
        {5501, [] { pandfnehaba(1); }},
        {5502, [] { pandfnehaba(2); }},
        {5503, [] { pandfnehaba(3); }},
        {5504, [] { pandfnehaba(4); }},
        {5505, [] { pandfnehaba(5); }},
        {5506, [] { pandfnehaba(6); }},
        {5507, [] { pandfnehaba(7); }},
        {5508, [] { pandfnehaba(8); }},
        {5509, [] { pandfnehaba(9); }},
        {5600, [] { simdateview(1); }},
        {5601, [] { simdateview(2); }},
        {6000, [] { displayfilechoose(false); }},
        {6010, [] { displayfilechoose(true); }},
        {6020, [] { personalstep(1); }},
        {6300, [] { commands().sidelistview(true); }},
        {6310, [] { commands().sidelistview(false); }},
        {6400, [] { autodisplaystart(chartstate.grouplists.toolbarshiftdown); }},
        {6410, [] { autodisplaystop(); }},
        {9100, [] { commands().help(chartwindowhelpcontext); }},
        {10000, [] { simulationstep(-1); }},
        {10010, [] { simulationstep(1); }},
        {20400, [] { serialstep(-1); }},
        {20500, [] { serialstep(1); }},
        {20600, [] { comparestep(-1); }},
        {20700, [] { comparestep(1); }},
        {20800, [] { personalstep(-1); }},
        {20900, [] { personalstep(1); }},
        {21000, [] { commands().otherchartspage(37, chartstate.otherchartsheld); }},
        {21100, [] { commands().otherchartspage(39, chartstate.otherchartsheld); }},
        {21200, [] { dailychartflip(); }},
        {21300, [] { companypageopen(); }},
        {21400, [] { resultspageopen(); }},
    };
    return actions;
}

/// 6100, 6110, 6120: with key_adm_make_check 1 the chart stock goes straight into the
/// work list; else the window's list-making menu runs (bound by the window).
bool worklistkey(int command)
{
    if (command != 6100 && command != 6110 && command != 6120) {
        return false;
    }
    // False leaves the command unhandled, so keycommanddo goes on to the action bound for it.
    if (settings::key_adm_make_check == 1) {
        // The tens digit picks the list, counted from 1: 6100 gives 1, 6110 gives 2 and 6120 gives
        // 3.
        worklistadd((command - 6100) / 10 + 1, chartstockrealcode());
        return true;
    }
    return false;
}

int rowcommand(int keycode, int shiftstate)
{
    // The table lookup takes 16-bit values. Virtual-key codes and shift sums up to 7 fit, so the
    // casts lose nothing for real keys.
    return store::keycommandlookup(static_cast<std::int16_t>(keycode), static_cast<std::int16_t>(shiftstate));
}

}  // namespace

const std::vector<keycommandname>& keycommandnames() { return names; }

std::string keycommandtitle(int code)
{
    // No row has code 0, so without this case it would come back as "" like an unknown code.
    if (code == 0) {
        return "（なし）";
    }
    const auto found = std::find_if(names.begin(), names.end(), [code](const auto& n) { return n.code == code; });
    return found == names.end() ? "" : found->name;
}

// A second binding of the same code replaces the first. A code that also has a built-in action can
// be bound here, and this binding then wins because keycommanddo looks here first.
void setkeycommandaction(int code, std::function<void()> action) { windowactions()[code] = std::move(action); }

// The built-in actions live in a separate constant map and stay, so codes overridden by a binding
// fall back to them.
void resetkeycommandactions() { windowactions().clear(); }

bool keycommandlookup(int& keycode, int& shiftstate)
{
    // Code and shift state both 0 is what a consumed key looks like, so a key handled earlier is
    // not run a second time.
    if (store::keycount <= 0 || (keycode == 0 && shiftstate == 0)) {
        return false;
    }
    const int command = rowcommand(keycode, shiftstate);
    keycommanddo(keycode, shiftstate, command);
    // The answer comes from the command, not from the key, because keycommanddo has already set
    // both key arguments to 0 by now.
    return command != 0;
}

void keycommanddo(int& keycode, int& shiftstate, int command)
{
    if (command == 0) {
        return;
    }
    // The key is cleared before the action starts, so it counts as consumed even when the action
    // throws or when no action is found further down.
    keycode = 0;
    shiftstate = 0;
    // This comes before the bound actions so that, with the direct entry switched on, a menu bound
    // to 6100, 6110 or 6120 does not open as well.
    if (worklistkey(command)) {
        return;
    }
    if (const auto found = windowactions().find(command); found != windowactions().end()) {
        // The call goes to the function stored in the map, not to a copy, so an action must leave
        // its own binding in place until it returns.
        found->second();
        return;
    }
    if (const auto found = ownactions().find(command); found != ownactions().end()) {
        found->second();
    }
}

void keycommandrun(int command)
{
    // keycommanddo wants key arguments it can clear; there is no key here, so two throwaway zeros
    // are passed. The key table is not consulted, so this works for a command that has no key.
    int keycode = 0;
    int shiftstate = 0;
    keycommanddo(keycode, shiftstate, command);
}

}  // namespace qarn::chart
