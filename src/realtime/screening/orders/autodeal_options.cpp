/*
 * Runs the logic behind the automatic-order controls: click handlers derive from the settings
 * which controls are enabled and which captions show, and focus handlers check typed text before
 * it is stored. Settings live in the shared realtime record and display state in autodealview, so
 * a handler reads its setting after the control or the group load has written it. Set-up loads the
 * settings first and then replays the handlers, the broker choice among them, which probes the
 * order program and switches the whole order list on or off. Exit quantities also go on to the
 * screening window as exit steps.
 */
#include "realtime/screening/orders/autodeal_options.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/text_split.h"
#include "platform/numbers.h"
#include "realtime/orders/order_program.h"
#include "realtime/screening/engine/second_stock_boxes.h"
#include "realtime/screening/orders/autodeal_captions.h"
#include "realtime/screening/screening_state.h"
#include "settings/registry_groups.h"
#include "settings/settings.h"

namespace qarn::realtime {

namespace {

settings::realtimesettingsrecord& options() { return settings::realtimesettings; }

/// The controls of the order list, each with the size of its control array.
const std::vector<std::pair<const char*, int>> ordercontrols = {
    {"autodealanalysistitle_Combo", 1},  {"autodealmarketCd_Option", 5},      {"autodealtradeType_Option", 5},
    {"autodealmgnMaturityCd_Option", 2}, {"autodealexecCondCd_Combo", 1},     {"autodealaccountCd_Option", 2},
    {"autodealorderValue_Text", 1},      {"autodealmarketOrderKbn_Option", 2}, {"autodealmarketOrderPrice_Combo", 1},
    {"autoDealAnalysis_Check", 1},       {"autoDealOnly1Time_Check", 1},      {"ManualDealEntryCommand", 1},
    {"ManualDealExitCommand", 1},        {"autodealanalysistitle2_Combo", 1}, {"autodealmarketCd2_Option", 5},
    {"autodealtradeType2_Option", 7},    {"autodealexecCondCd2_Combo", 1},    {"autodealaccountCd2_Option", 2},
    {"autodealorderValue2_Text", 1},     {"autodealOderDay2_Combo", 1},       {"autodealmarketOrderKbn2_Option", 2},
    {"autodealmarketOrderPrice2_Combo", 1}, {"autodealPositionList2_Combo", 1}, {"autoDealDoten_Check", 1},
    {"rss_update_Text", 1},              {"rss_update_Command", 1},           {"autodealMultisystemId", 1},
    {"autodealDotensystemId", 1},        {"autoDealLosscut_Check", 1},        {"AbbreviatedanAlysisCommand", 1},
    {"Effective_analysis_time_Option", 5}, {"auto_stop_Check", 1},           {"auto_stop_Text", 1},
    {"evening_stop_check", 1},
};

/// The enabling rule of controls 0 .. count - 1 of an array (a single control: count 1).
void ruleset(const char* control, int count, bool enabled)
{
    // Only the entries named here change; a rule set for another index of the same array stays.
    for (int i = 0; i < count; ++i) {
        autodealview.ruleenabled[{control, i}] = enabled;
    }
}

void ruleset(const controlid& control, bool enabled) { autodealview.ruleenabled[control] = enabled; }

// Kinds 0 to 2 use an account and only 1 and 2 a margin maturity, so kinds 3 and 4 switch both
// off. A kind outside 0 to 4 leaves the earlier rules and the limit price text as they were.
void neworderrules()
{
    const std::int16_t kind = options().AutoDealTradeType_Option;
    if (kind >= 0 && kind <= 4) {
        const bool margin = kind == 1 || kind == 2;
        const bool account = kind <= 2;
        ruleset("autodealmgnMaturityCd_Option", 2, margin);
        ruleset({"Frame8", 0}, margin);
        ruleset("autodealaccountCd_Option", 2, account);
        ruleset({"Frame10", 0}, account);
        autodealview.limitpricetext = limitpriceleft(limitpricedefault());
    }
    const std::int16_t price = options().AutoDealMarketOrderKbn_Option;
    if (price == 0) {
        ruleset("autodealmarketOrderPrice_Combo", 1, true);
    } else if (price == 1) {
        ruleset("autodealmarketOrderPrice_Combo", 1, false);
        // The W mode belongs to a limit price, so a market order clears it. The caption function
        // reads the setting, hence the clearing comes first; the call then restores the plain
        // caption and hides the W list.
        options().AutoDealWLimitOption = 0;
        wlimitcaptionshow(false);
    }
}

/// The exit account the holdings file names: 一般 for the 一般口座 files (0 .. 2), else 特定.
std::int16_t holdingsaccount() { return options().AutoDeallPositionList2_Combo <= 2 ? 0 : 1; }

void exitorderrules()
{
    auto& o = options();
    const std::int16_t kind = o.AutoDealTradeType2_Option;
    // Account controls and execution condition are switched together with their frames, so a frame
    // does not stay enabled around disabled controls.
    const auto exitframe = [](bool account, bool condition) {
        ruleset("autodealaccountCd2_Option", 2, account);
        ruleset({"Frame10", 1}, account);
        ruleset({"Frame9", 1}, condition);
        ruleset("autodealexecCondCd2_Combo", 1, condition);
    };
    if (kind == 0 || kind == 1 || kind == 2) {
        // Kind 0 takes a typed quantity and no order day; kinds 1 and 2 take the order day and no
        // typed quantity.
        ruleset("autodealorderValue2_Text", 1, kind == 0);
        ruleset("autodealOderDay2_Combo", 1, kind != 0);
        exitframe(false, true);
        // The account controls are disabled for these kinds, so the account follows the holdings
        // file: choice 1 gives 0, choice 4 gives 1. This overwrites a stored account each time the
        // rules run.
        o.AutoDealAccountCd2_Option = holdingsaccount();
    } else if (kind == 3 || kind == 4) {
        ruleset("autodealorderValue2_Text", 1, false);
        ruleset("autodealOderDay2_Combo", 1, true);
        exitframe(true, false);
    } else if (kind == 5 || kind == 6) {
        ruleset("autodealOderDay2_Combo", 1, true);
        exitframe(false, true);
    }
    const std::int16_t price = o.AutoDealMarketOrderKbn2_Option;
    if (price == 0) {
        ruleset("autodealmarketOrderPrice2_Combo", 1, true);
    } else if (price == 1) {
        ruleset("autodealmarketOrderPrice2_Combo", 1, false);
        o.AutoDealWLimitOption2 = 0;
        wlimitcaptionshow(true);
    }
}

bool inorderlist(const controlid& control)
{
    const auto& list = autodealcontrollist();
    return std::find(list.begin(), list.end(), control) != list.end();
}

/// The question before an order of `units` of 10 or more: true when the user keeps it.
bool largequantityconfirmed(double units, platform::Notifier& notify)
{
    // The example in the question assumes 1000 shares a unit: 12 units read as 12000 shares.
    const std::string text = "ここで指定する数量は株数ではなく口数を指定します。\r\n単位株数が1000株の場合、" +
                             platform::formatNumber(units * 1000) +
                             "株を売買要求します。\r\nこの数量で売買要求してもよいですか？";
    // Any answer other than Yes counts as a refusal, upon which the callers fall back to a
    // quantity of "1".
    return notify.ask(platform::programtitle, text, platform::MessageIcon::Information,
                      platform::QuestionButtons::YesNo, platform::Answer::Yes) == platform::Answer::Yes;
}

/// A whole number of units from 1 up, as an order record can carry it.
bool wholeunits(double value) { return value >= 1 && value == std::floor(value) && platform::toInt32(value); }

void warn(platform::Notifier& notify, const std::string& text)
{
    notify.message(platform::programtitle, text, platform::MessageIcon::Warning);
}

/// A system number box left: "0" for a text that is not a number, and with the message
/// for a number outside 0 .. 999; otherwise the text as typed.
std::string systemnumberchecked(const std::string& text, const char* rangemessage, platform::Notifier& notify)
{
    const auto value = platform::parseNumber(text);
    if (!value) {
        return "0";
    }
    if (*value < 0 || *value > 999) {
        warn(notify, rangemessage);
        return "0";
    }
    return text;
}

}  // namespace

const std::vector<controlid>& autodealcontrollist()
{
    // Built once, on the first call, by expanding each array into its indices: a size of 5 gives 0
    // to 4. A control added to the window follows the order program's readiness only if it is in
    // that table.
    static const std::vector<controlid> list = [] {
        std::vector<controlid> made;
        for (const auto& [name, count] : ordercontrols) {
            for (int i = 0; i < count; ++i) {
                made.emplace_back(name, i);
            }
        }
        return made;
    }();
    return list;
}

bool autodealenabled(const controlid& control)
{
    // Both conditions have to hold for a control of the order list, while a control outside it,
    // such as Frame8, follows its rule alone. A control without a rule counts as enabled.
    const auto rule = autodealview.ruleenabled.find(control);
    const bool byrule = rule == autodealview.ruleenabled.end() || rule->second;
    return byrule && (autodealview.controlsenabled || !inorderlist(control));
}

void pricelevellistsfill()
{
    for (auto& list : autodealview.pricelists) {
        for (int index = 0; index < pricelevelcount; ++index) {
            // The list runs from the highest ask down to the lowest bid: index 0 is level 15,
            // index 15 is level 0 and index 30 is level -15. Stored choices are indices into this
            // order, so changing it would change what they mean.
            const int level = 15 - index;
            const std::string text = level > 0   ? "売り気配値" + std::to_string(level)
                                     : level == 0 ? std::string("現在値")
                                                  : "買い気配値" + std::to_string(-level);
            list[static_cast<std::size_t>(index)] = {text, level};
        }
    }
}

void autodealoptionsetup(platform::Notifier& notify)
{
    for (std::size_t k = 0; k < autodealview.titleentries.size(); ++k) {
        autodealview.titleentries[k] = common::blankremove(screeningwindow.titles[k].caption);
    }
    // The load has to come before the handlers, which all work from the stored settings.
    settings::registrygroupload(24);
    // Loading a list or an option clicks it: the handlers run in the order of the group's keys.
    autodealtradeType_Option_Click();
    autodealmarketOrderKbn_Option_Click();
    autodealmarketOrderPrice_Combo_Click();
    autodealtradeType2_Option_Click();
    autodealmarketOrderKbn2_Option_Click();
    autodealPositionList2_Combo_Click();
    AutodealCompanyId_Combo_Click(notify);
    // Set after the load, so the simulation check starts on whatever value was stored.
    options().AutoDealSimulation_Check = 1;
    autodealoptionenable();
    // Comes after the handlers because a market price kind may have cleared a W mode that these
    // captions tell.
    hiddensettingcaptionsshow();
}

void autodealoptionenable()
{
    neworderrules();
    exitorderrules();
}

// Only the common switch changes. The rules keep being updated meanwhile, so enabling again brings
// back the state they give at that time.
void autodealcontrolsdisable() { autodealview.controlsenabled = false; }
void autodealcontrolsenable() { autodealview.controlsenabled = true; }

// The result depends on trade kind, price kind and chosen level, so the click handlers of all
// three end here. The levels come from the first price list; until pricelevellistsfill has run
// they are all 0 and no stop caption appears.
void stopordercaption()
{
    const auto& o = options();
    const std::int16_t chosen = o.AutoDeallMarketOrderPrice_Combo;
    captionlook look{"価格", captioncolour::normal};
    if (o.AutoDealMarketOrderKbn_Option == 0 && chosen >= 0 && chosen < pricelevelcount) {
        const int level = autodealview.pricelists[0][static_cast<std::size_t>(chosen)].level;
        // A stop order is kind 3 at an ask level or kind 4 at a bid level. Index 5 is level 10, a
        // stop for kind 3 but not for kind 4; index 20 is level -5, the reverse. Level 0 is a stop
        // for neither.
        const bool stop = (o.AutoDealTradeType_Option == 3 && level > 0) || (o.AutoDealTradeType_Option == 4 && level < 0);
        if (stop) {
            const std::int16_t after = o.AutoDealReverseLimitOperationId;
            look = {after == 1   ? "逆指し値：ターゲット価格で指し値"
                    : after == 2 ? "逆指し値：現在価格で指し値"
                                 : "逆指し値：成り行き",
                    captioncolour::blue};
        }
    }
    // Written in the plain case too, so that a stop caption from an earlier choice disappears.
    autodealview.captions[{"Frame5", 0}] = look;
}

void AutodealCompanyId_Combo_Click(platform::Notifier& notify)
{
    // Cleared before the test, so both failing paths leave the program marked as not ready; -1
    // marks it ready.
    orderprogramready = 0;
    if (!orderprogramavailable()) {
        autodealcontrolsdisable();
        return;
    }
    autoorder.messageid = ordermessage::probe;
    // The combo counts from 0 and the order program from 1: the third broker, choice 2, is program
    // 3.
    autoorder.orderprogramnumber = options().AutoDealCompanyId_Combo + 1;
    if (autodealcall(autoorder) == 0) {
        orderprogramready = -1;
        autodealcontrolsenable();
        return;
    }
    autodealcontrolsdisable();
    notify.message("株ぽるてむ（株ぽるおーとチェック）",
                   "「株ぽるおーと」の準備ができていないため、自動売買ができません。\r\n"
                   "自動売買するためには「株ぽるおーと」を起動＆ログイン後、\r\n"
                   "リアルタイム株価スクリーニングを行う必要があります。",
                   platform::MessageIcon::Warning);
}

void autodealtradeType_Option_Click()
{
    autodealoptionenable();
    stopordercaption();
}

void autodealmarketOrderKbn_Option_Click()
{
    autodealoptionenable();
    stopordercaption();
}

void autodealtradeType2_Option_Click() { autodealoptionenable(); }
void autodealmarketOrderKbn2_Option_Click() { autodealoptionenable(); }
void autodealPositionList2_Combo_Click()
{
    const std::int16_t chosen = options().AutoDeallPositionList2_Combo;
    // A choice outside the list keeps the earlier file name and file time; the rules still run
    // below.
    if (chosen >= 0 && chosen < static_cast<std::int16_t>(holdingsfilenames.size())) {
        screeningwindow.positionlistname = holdingsfilenames[static_cast<std::size_t>(chosen)];
        screeningwindow.positionlistfiletime = 0;  // read the file chosen at the next pass
    }
    // Needed after a change of file, since exit kinds 0 to 2 take their account from it.
    autodealoptionenable();
}
void autodealmarketOrderPrice_Combo_Click() { stopordercaption(); }

std::string autodealorderValue_Text_LostFocus(const std::string& text, platform::Notifier& notify)
{
    std::string& stored = options().AutoDealOrderValue_Text;
    const auto value = platform::parseNumber(text);
    // Text that is no number becomes "1", while a number that is not a whole unit count, such as 0
    // or 2.5, leaves the stored quantity alone. Returning the stored text lets the box show what
    // was kept.
    if (!value) {
        stored = "1";
    } else if (wholeunits(*value)) {
        stored = *value >= 10 && !largequantityconfirmed(*value, notify) ? "1" : text;
    }
    return stored;
}

std::string autodealorderValue2_Text_LostFocus(const std::string& text, platform::Notifier& notify)
{
    auto& o = options();
    common::TextParts parts = common::textsplit(text, ",");
    const int count = static_cast<int>(parts.size());
    // All parts are checked before anything is stored or asked: "2,1.5" returns the old text
    // without a question. A part that is no number passes here and becomes "1" below.
    for (int k = 1; k <= count; ++k) {
        const auto value = platform::parseNumber(parts[k]);
        if (value && !wholeunits(*value)) {
            return o.AutoDealOrderValue2_Text;
        }
    }
    std::string rewritten;
    double sum = 0;
    for (int k = 1; k <= count; ++k) {
        const auto value = platform::parseNumber(parts[k]);
        // Each part of 10 or more is asked about separately, and a refusal changes that part only.
        if (!value || (*value >= 10 && !largequantityconfirmed(*value, notify))) {
            parts[k] = "1";
        }
        sum += platform::parseNumber(parts[k]).value_or(0);
        rewritten += (k > 1 ? "," : "") + parts[k];
    }
    o.AutoDealOrderValue2_Text = rewritten;
    // The exit parts have to add up to the new-order quantity. With 5 stored there, "2,3" is kept;
    // "2,x" becomes "2,1", adds up to 3 and is replaced by "5", a single exit step.
    if (sum != platform::parseNumber(o.AutoDealOrderValue_Text).value_or(0)) {
        warn(notify, "新規売買数と返済売買数が異なります。");
        o.AutoDealOrderValue2_Text = o.AutoDealOrderValue_Text;
    }
    // Reads the stored text, so it has to follow the last change to it.
    exitsplitlistload();
    return o.AutoDealOrderValue2_Text;
}

std::string autodealDotensystemId_LostFocus(const std::string& text, platform::Notifier& notify)
{
    options().AutoDealDotenSystemId =
        systemnumberchecked(text, "ドテンシステム番号は０～９９９までが指定可能です。", notify);
    return options().AutoDealDotenSystemId;
}

std::string autodealMultisystemId_LostFocus(const std::string& text, platform::Notifier& notify)
{
    std::string kept = systemnumberchecked(text, "マルチシステム番号は０～９９９までが指定可能です。", notify);
    const double value = platform::parseNumber(kept).value_or(0);
    // A system number of 1 or more needs the once-check. This handler keeps that rule when the
    // number changes, autoDealOnly1Time_Check_LostFocus when the check does.
    if (value >= 1 && options().AutoDealOnly1Time_Check == 0) {
        warn(notify, "マルチシステム番号を指定するためには\r\n"
                     "新規注文した建て玉が返済されるまでその銘柄の新規注文を抑止する必要があります。");
        kept = "0";
    }
    options().AutoDealMultiSystemId = kept;
    return kept;
}

void autoDealOnly1Time_Check_LostFocus(platform::Notifier& notify)
{
    auto& o = options();
    // The check itself stays off as the user left it; it is the number that gives way.
    if (o.AutoDealOnly1Time_Check == 0 && platform::parseNumber(o.AutoDealMultiSystemId).value_or(0) != 0) {
        warn(notify, "「新規注文した建て玉が返済されるまでその銘柄の新規注文を抑止」しない指定のため、\r\n"
                     "マルチシステム番号は指定できません。マルチシステム番号をゼロに変更します。");
        o.AutoDealMultiSystemId = "0";
    }
}

void exitsplitlistload()
{
    auto& window = screeningwindow;
    const common::TextParts parts = common::textsplit(settings::realtimesettings.AutoDealOrderValue2_Text, ",");
    const int count = static_cast<int>(parts.size());
    // One element more than there are parts, because steps count from 1: "100,200" puts 100 at 1
    // and 200 at 2, with a step count of 2.
    window.exitsplitlist.reset(static_cast<std::size_t>(count) + 1);
    for (int k = 1; k <= count; ++k) {
        const auto value = platform::parseNumber(parts[k]);
        // A part that is no number or does not fit 32 bits becomes 0, but still counts as a step.
        window.exitsplitlist[k] = value ? platform::toInt32(*value).value_or(0) : 0;
    }
    // A stage reached under the old list would point at a different quantity in the new one, so
    // every stock starts over at step 1.
    for (autotradestate& state : window.autotradestates) {
        state.exitstage = 1;
    }
    window.exitsplitcount = static_cast<std::int16_t>(count);
    // The formula side has its own copy of the step count, which has to change together with the
    // window's. The window's context must be set before this call.
    window.context->orders.divisionnumber = static_cast<std::int16_t>(count);
}

}  // namespace qarn::realtime
