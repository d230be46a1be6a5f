/*
 * Fills the shared autoorder record from the settings window, the script's order variables and the
 * position, logs it and hands it to the order program. analysisitemdatawrite is the way in: it
 * decides the price, the message id and the reference price, lets exitfill or entryfill complete
 * the record, appends the item data block and then calls handoff. Most changes to the position and
 * the manual requests are collected in afterhandoff and made only when the program accepted the
 * order. The record keeps its values between orders, so a field that is not set carries over from
 * the one before.
 */
#include "realtime/screening/orders/order_build.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/session_time.h"
#include "formula/condition.h"
#include "formula/minute/minute_accessors.h"
#include "platform/clock.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "realtime/feed/trace_append.h"
#include "realtime/recording/replay_ticks.h"
#include "realtime/screening/orders/order_reference.h"
#include "settings/settings.h"

namespace qarn::realtime {

const std::string itemdatadashes(71, '-');
const std::string itemdatavariablesheading = "++++++++++++++++++       特殊動的可変パラメタ       +++++++++++++++++++";

namespace {

// Each warning is shown once and then held back, because orders are built pass after pass.
// orderbuildreset clears both flags, and an accepted order clears the second.
bool foldermissingsaid = false;
bool handofffailuresaid = false;


formula::EvaluationContext& context() { return *screeningwindow.context; }

double textnumber(const std::string& text) { return platform::parseNumber(text).value_or(0); }

/// The item data of a price list's position: 15 (the 15th best ask) down to -15.
std::int32_t priceitemdata(std::int16_t position) { return position >= 0 && position <= 30 ? 15 - position : 0; }

// A price split into two parts of the same sign: the trigger in thousands and the id below a
// thousand. They are joined again as trigger * 1000 + id, so 3 and 5 make 3005, and -2 and -3 make
// -2003.
struct pricechoice {
    std::int32_t trigger = 0;
    std::int32_t id = 0;
    std::optional<std::int16_t> marketflag;  // set by 999 and -999
    bool fullpayment = false;                // an exit's 999
};

/// The trigger and price id that a script's price variable, or the window's lists, give.
pricechoice pricechoose(std::int32_t v, std::int16_t list, std::int16_t wlist, std::int16_t wmode)
{
    pricechoice c;
    const std::int32_t listed = priceitemdata(list);
    // 999 and -999 are not prices: they force the market flag to 1 or 0, and the price itself
    // comes from the window's list. Only 999 also asks for full payment.
    if (v == 999 || v == -999) {
        c.marketflag = static_cast<std::int16_t>(v == 999 ? 1 : 0);
        c.fullpayment = v == 999;
        c.id = listed;
    } else if (v == 0) {
        c.id = listed;
        // The trigger takes its size from the second list and its sign from the id, so that the
        // two can be joined: list position 20 gives id -5, second position 12 gives 3, and the
        // trigger becomes -3.
        if (wmode != 0) {
            c.trigger = std::abs(priceitemdata(wlist));
            c.trigger = c.id < 0 ? -c.trigger : c.trigger;
        }
    } else if (v >= 1000 && v <= 50000) {
        c.trigger = v / 1000;
        c.id = v % 1000;
    } else if (v >= -50000 && v <= -1000) {
        c.trigger = -(std::abs(v) / 1000);
        c.id = -(std::abs(v) % 1000);
    } else {
        // What is left is taken as a plain id without a trigger, such as 5 or -12.
        c.id = v;
    }
    return c;
}

/// Over recorded data the replay row's moment, else the clock's.
platform::DateTime referencemoment()
{
    const auto& window = screeningwindow;
    // Testing contains first keeps the lookup from adding an empty row for a tick that is not in
    // the table.
    if (window.recordeddatamode == -1 && replayticktable.contains(window.currenttickrow)) {
        return replayticktable[window.currenttickrow].ticktime;
    }
    return platform::now();
}

/// The time of day of a moment counted so that night hours sort after the evening.
platform::DateTime sessionclock(platform::DateTime moment) { return common::timeofdayplus1before6(moment); }

// Text that is no time counts as midnight, so callers that must tell the two apart parse it
// themselves first.
platform::DateTime sessionclock(const std::string& text)
{
    return common::timeofdayplus1before6(platform::parseTime(text).value_or(0));
}

// Sums the split quantities of both end stages and all between. With stages of 2, 1 and 2, from 2
// to 3 gives 3. A stage missing from the list adds nothing, and from above to gives 0.
std::int32_t stagequantities(int from, int to)
{
    std::int32_t sum = 0;
    for (int k = from; k <= to; ++k) {
        if (screeningwindow.exitsplitlist.contains(k)) {
            sum += screeningwindow.exitsplitlist[k];
        }
    }
    return sum;
}

std::int32_t systemnumber(bool reverse)
{
    // A reverse order runs under a system number of its own; unreadable text gives 0.
    const auto& options = settings::realtimesettings;
    return static_cast<std::int32_t>(textnumber(reverse ? options.AutoDealDotenSystemId : options.AutoDealMultiSystemId));
}

// A negative option means nothing is chosen in the window; the field then keeps the value it
// already has in the record.
template <typename Field>
void keepunlessnone(Field& field, std::int16_t option)
{
    if (option >= 0) {
        field = option;
    }
}

/// What a sent order changes afterwards: made only when the program accepted it.
struct afterhandoff {
    // Empty for entries and cancels, so that the position's stage is left as it is; 0 would
    // overwrite it.
    std::optional<std::int16_t> exitstage;
    // Set when the exit was given the closing execution condition.
    bool closeorder = false;
    // Set when the exit covers all the remaining stages; it brings the activity countdown to 0.
    bool activityended = false;
    bool clearmanualexit = false;
    bool clearmanualentry = false;
    bool clearmanualcancel = false;
};

// Completes the record for an exit. The units come from the split stages: either the current stage
// alone or everything from it to the last. The stage is worked out on a local copy, and the
// position changes only after an accepted hand-over.
void exitfill(autotradestate& position, const pricechoice& exitprice, platform::DateTime reference,
              afterhandoff& after)
{
    auto& window = screeningwindow;
    auto& options = settings::realtimesettings;
    formula::OrderVariables& orders = context().orders;
    formula::FormulaInputs& inputs = context().inputs;
    keepunlessnone(autoorder.marketcode, options.AutoDealMarketCd2_Option);
    if (options.AutoDealTradeType2_Option >= 0) {
        autoorder.tradekind = 1 + options.AutoDealTradeType2_Option;
    }
    keepunlessnone(autoorder.execcondition, options.AutoDealExecCondCd2_Combo);
    keepunlessnone(autoorder.accountcode, options.AutoDealAccountCd2_Option);
    keepunlessnone(autoorder.orderclass, options.AutoDealMarketOrderKbn2_Option);
    // The script may change the number of stages, but not beyond the order value: a value of 3 can
    // be split into 3 stages, not into 4.
    if (orders.divisionnumber >= 1 && orders.divisionnumber != window.exitsplitcount &&
        textnumber(options.AutoDealOrderValue_Text) >= orders.divisionnumber) {
        window.exitsplitcount = orders.divisionnumber;
    }
    const std::int32_t scale = orders.entrymagnification * window.quantitymultiplier;
    const bool manualfull = inputs.manualexitrequest == 1 && window.manualbulkexitflag == 1;
    std::int16_t stage = position.exitstage;
    // Relies on closeentrytime having been set for this reference by the caller. In the night
    // session that time is 05:55, which sorts after the evening, so 23:00 is not yet past it.
    const bool pastcloseentry = sessionclock(reference) >= sessionclock(window.closeentry.closeentrytime);
    // Three causes send everything still held: a loss cut when the price has no trigger, full
    // payment asked for by the script, and a manual exit with the bulk flag. With stages of 2, 1
    // and 2, current stage 2 and scale 100, the units are (1 + 2) * 100 = 300.
    if ((losscutcheck() == -1 && exitprice.trigger == 0) || orders.fullpayment == 1 || manualfull) {
        after.clearmanualexit = true;
        after.activityended = true;
        autoorder.units = stagequantities(stage, window.exitsplitcount) * scale;
        stage = window.exitsplitcount;
        autoorder.orderclass = 1;
    } else {
        after.clearmanualexit = inputs.manualexitrequest == 1;
        // A market exit past the close entry time also takes all the remaining stages instead of
        // one.
        if (autoorder.orderclass == 1 && pastcloseentry) {
            autoorder.units = stagequantities(stage, window.exitsplitcount) * scale;
            stage = window.exitsplitcount;
            after.activityended = true;
        } else {
            autoorder.units = stagequantities(stage, stage) * scale;
        }
    }
    after.exitstage = stage;
    autoorder.positiondates = options.AutoDeallOderDay2_Combo;
    // The simulation setting saved when the new or reverse order was built comes back with the
    // last stage. The message id has been chosen by then and does not change.
    if (stage >= window.exitsplitcount) {
        options.AutoDealSimulation_Check = window.savedsimulationcheck;
    }
    // Past the close entry time a market exit good for today or this week (0 or 1) is turned into
    // one at the close (3). Other conditions chosen in the window are kept.
    if (autoorder.orderclass == 1 && pastcloseentry &&
        (options.AutoDealExecCondCd2_Combo == 0 || options.AutoDealExecCondCd2_Combo == 1)) {
        autoorder.execcondition = 3;
    }
    // Read after the change above, so it covers a closing condition that was chosen as well as one
    // that was forced.
    after.closeorder = autoorder.execcondition == 3;
    autoorder.limitpriceid = exitprice.trigger * 1000 + exitprice.id;
    if (options.AutoDealMarketOrderKbn2_Option == 0 && options.AutoDealWLimitOption2 != 0) {
        autoorder.orderclass = options.AutoDealWLimitOption2;
    }
}

// Maps the window's option to the record's trade kind. Margin buy and sell are 2 and 3, futures
// buy and sell 6 and 7, and a reverse takes the opposite side: option 3 gives 6 when opening and 7
// when reversing. Without a valid option the record's kind stays. It can also overwrite the
// message id, so it must run after that has been chosen.
std::int32_t newtradekind(std::int16_t option, bool reverse)
{
    static constexpr std::array<std::int32_t, 5> opening = {0, 2, 3, 6, 7};
    static constexpr std::array<std::int32_t, 5> reversed = {3, 3, 2, 7, 6};
    if (option < 0 || option > 4) {
        return autoorder.tradekind;
    }
    if (reverse && option == 0) {
        autoorder.messageid = ordermessage::probe;  // a cash position has no reverse leg
    }
    return (reverse ? reversed : opening)[static_cast<std::size_t>(option)];
}

// Completes the record for a new order, a reverse and a cancel alike; a cancel differs only in
// bringing back the saved simulation setting. Later steps overwrite earlier ones, so the order of
// the assignments to orderclass, execcondition and limitpriceid matters.
void entryfill(bool reverse, bool cancel, std::int16_t marketflag, const pricechoice& newprice,
               platform::DateTime reference, afterhandoff& after)
{
    auto& window = screeningwindow;
    auto& options = settings::realtimesettings;
    formula::OrderVariables& orders = context().orders;
    // Full payment makes exitfill send all the stages at once. An entry clears it, even when an
    // exit price of 999 has set it moments before, so that the new position can leave in stages.
    orders.fullpayment = 0;
    after.clearmanualentry = true;
    keepunlessnone(autoorder.marketcode, options.AutoDealMarketCd_Option);
    autoorder.tradekind = newtradekind(options.AutoDealTradeType_Option, reverse);
    keepunlessnone(autoorder.marginterm, options.AutoDealMgnMaturityCd_Option);
    keepunlessnone(autoorder.execcondition, options.AutoDealExecCondCd_Combo);
    keepunlessnone(autoorder.accountcode, options.AutoDealAccountCd_Option);
    if (orders.divisionnumber > 0 && textnumber(options.AutoDealOrderValue_Text) >= orders.divisionnumber) {
        window.exitsplitcount = orders.divisionnumber;
    }
    // An entry buys or sells all the stages together: stages of 2, 1 and 2 with magnification 2
    // and multiplier 100 give 5 * 2 * 100 = 1000.
    autoorder.units = stagequantities(1, window.exitsplitcount) * orders.entrymagnification * window.quantitymultiplier;
    autoorder.positiondates = 1;
    if (cancel) {
        options.AutoDealSimulation_Check = window.savedsimulationcheck;
    }
    autoorder.orderclass = marketflag;
    const std::string& morning = options.AutoDealMorningCloseEntryTime;
    // "00:00:00" switches the morning rule off. The text is parsed here because sessionclock would
    // take an unreadable one for midnight.
    if (autoorder.orderclass == 1 && platform::parseTime(morning) && morning != "00:00:00") {
        const platform::DateTime t = sessionclock(reference);
        // With a morning time of 10:55, a market entry at 10:57 is sent for the close, while one
        // at 11:00 keeps its own condition.
        if (t >= sessionclock(morning) && t < sessionclock(std::string("11:00:00"))) {
            autoorder.execcondition = 3;
        }
    }
    const std::int32_t limit = newprice.trigger * 1000 + newprice.id;
    // A reverse trades on the other side of the book, so the sign is turned: 3005 becomes -3005.
    // Trigger and id turn together because they are already joined.
    if (reverse) {
        autoorder.limitpriceid = -limit;
        if (options.AutoDealDotenMarketOrderKbn == 1) {
            autoorder.orderclass = 1;
        }
    } else {
        autoorder.limitpriceid = limit;
    }
    // For a futures limit order the operation after the limit is coded into the id as 100 or 200:
    // a buy at 5 becomes 105 or 205, a sell at -5 becomes -105 or -205. This replaces the limit
    // set above, trigger included. The largest result is 215, so it does not reach the thousands
    // that hold a trigger.
    if (options.AutoDealMarketOrderKbn_Option == 0) {
        const std::int32_t d = priceitemdata(options.AutoDeallMarketOrderPrice_Combo);
        const int kind = options.AutoDealTradeType_Option;
        const std::int16_t afterstop = options.AutoDealReverseLimitOperationId;
        const int step = afterstop == 1 ? 100 : afterstop == 2 ? 200 : 0;
        if (step != 0 && kind == 3 && d > 0) {
            autoorder.limitpriceid = d + step;
        } else if (step != 0 && kind == 4 && d < 0) {
            autoorder.limitpriceid = d - step;
        }
        if (options.AutoDealWLimitOption != 0) {
            autoorder.orderclass = options.AutoDealWLimitOption;
        }
    }
}

std::string plain(std::int64_t value) { return std::to_string(value); }

std::string itemdatapath(bool reverse, const std::string& folder, platform::DateTime reference)
{
    const auto& window = screeningwindow;
    std::string prefix = "ANALYSIS_ITEM_DATA_";
    // Recorded data goes before simulation, so a replay gets its own file even with the simulation
    // setting on. The day in the name is then that of the replayed tick.
    if (window.recordeddatamode == -1) {
        prefix = "ANALYSIS_ITEM_DATA_TICKDATA_SIMULATION_";
    } else if (settings::realtimesettings.AutoDealSimulation_Check == 1 || window.temporarysimulation == -1) {
        prefix = "ANALYSIS_ITEM_DATA_SIMULATION_";
    }
    const platform::DateTime day = window.recordeddatamode == -1 ? reference : platform::now();
    return folder + prefix + platform::formatDateCompact(day) + "_" +
           platform::formatPattern(systemnumber(reverse), "000") + ".txt";
}

std::string blocklabel(std::int16_t kind, bool cancel)
{
    // Tested first, because the kind of a cancel has already been changed to a new order by the
    // time the label is made.
    if (cancel) {
        return "  取消要求";
    }
    return kind == orderkinds::reverse ? "  ドデン売買" : kind == orderkinds::exit ? "  返済売買" : "  新規売買";
}

void itemdatablockwrite(const std::string& path, std::int16_t kind, bool cancel, platform::DateTime reference)
{
    // Makes the report that the lines below copy, so it comes before them. Only the condition
    // group behind this order is written, not every group.
    formula::conditionreportmake(context());
    const formula::EvaluationContext& ctx = context();
    const formula::ConditionState& condition = ctx.condition;
    std::vector<std::string> lines = {itemdatadashes,
                                      platform::formatTime(reference) + blocklabel(kind, cancel) + "  株価分析番号：" +
                                          platform::formatPattern(condition.conditiongroupnumber, "000") +
                                          "　（実行日時：" + platform::formatDateTime(platform::now()) + "）"};
    const int group = condition.conditiongroupnumber;
    if (condition.conditionreportcounts.contains(group) && condition.conditionreportlines.contains(group)) {
        const auto& report = condition.conditionreportlines[group];
        // Stops at the stated count or at the first missing line, whichever comes first.
        for (int n = 1; n <= condition.conditionreportcounts[group] && report.contains(n); ++n) {
            lines.push_back(report[n]);
        }
    }
    lines.push_back(itemdatavariablesheading);
    lines.emplace_back();
    lines.push_back(ordervariablesline());
    lines.emplace_back();
    traceappend(path, lines);
}

/// Hands the record over, three tries while the program could not write it.
std::int32_t handoff()
{
    std::int32_t result = 0;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        const platform::DateTime moment = ordermoment();
        // The order itself is traced only when the trace is switched on; its result is traced
        // after each attempt regardless.
        if (screeningwindow.mailslottraceon == -1) {
            ordertraceappend(moment, {ordertraceline(autoorder, moment)});
        }
        result = autodealcall(autoorder);
        ordertraceappend(moment, {orderresultline(result)});
        // Only result 2, a failed write, is tried again; success and the other failures end the
        // loop at once.
        if (result != 2) {
            break;
        }
    }
    return result;
}

// Called only after result 0. When the hand-over fails, the stage and the manual requests stay as
// they were, so a later pass can still act on them.
void afterhandoffapply(const afterhandoff& after, autotradestate& position)
{
    auto& window = screeningwindow;
    formula::FormulaInputs& inputs = context().inputs;
    if (after.exitstage) {
        position.exitstage = *after.exitstage;
    }
    if (after.closeorder) {
        position.closeorderset = -1;
    }
    if (after.activityended) {
        window.activitycountdown = 0;
    }
    if (after.clearmanualexit) {
        inputs.manualexitrequest = 0;
        // The bulk flag belongs to the request just served; left at 1 it would outlive it.
        window.manualbulkexitflag = 0;
    }
    if (after.clearmanualentry) {
        inputs.manualentryrequest = 0;
    }
    if (after.clearmanualcancel) {
        inputs.manualcancelrequest = 0;
    }
}

// Reports the first failure of a run and stays silent until an order goes through, which makes the
// next failure speak again.
void handofffailuresay(std::int32_t result)
{
    if (result == 0) {
        handofffailuresaid = false;
        return;
    }
    if (!handofffailuresaid) {
        handofffailuresaid = true;
        platform::notifier().message(platform::programtitle,
                                     "注文情報を「株ぽるおーと」に通知できませんでした。（" + orderresultline(result) + "）",
                                     platform::MessageIcon::Warning);
    }
}

}  // namespace

// Gives the folder with a closing slash, so that callers can append a file name directly, or an
// empty string when none is set. Whether the folder exists is not checked.
std::string orderprogramfolder()
{
    std::string folder = settings::DadiVudeAppPath;
    if (folder.empty()) {
        if (!foldermissingsaid) {
            foldermissingsaid = true;
            platform::notifier().message(platform::programtitle, orderprogramfolderunset,
                                         platform::MessageIcon::Warning);
        }
        return {};
    }
    if (folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

platform::DateTime ordermoment() { return referencemoment(); }

std::string ordervariablesline()
{
    const formula::OrderVariables& o = context().orders;
    return "新規指し値ＩＤ：" + plain(o.newlimitpriceid) + "　,　返済指し値ＩＤ：" + plain(o.paylimitpriceid) +
           "　,　エントリー倍率：" + plain(o.entrymagnification) + "　,　返済分割数：" + plain(o.divisionnumber) +
           "　,　株ぽるてむ自動停止：" + plain(o.rodezozureva) + "　,　一括返済：" + plain(o.fullpayment) +
           "　,　分析状態：" + plain(screeningwindow.analysisstepcode) + "　,　動的シミュレーションモード：" +
           plain(o.qarnautodealsimulation);
}

std::string ordertraceline(const orderrecord& r, platform::DateTime moment)
{
    const auto pair = [](const std::string& label, const std::string& value) { return "," + label + value; };
    // analysissystemnumber is taken apart again: 2005 is shown as analysis number 2 and system
    // number 005.
    return "日付：" + platform::formatDate(moment) + " " + platform::formatTime(moment) +
           pair("メッセージＩＤ：", plain(r.messageid)) +
           pair("マルチシステム番号：", platform::formatPattern(r.analysissystemnumber % 1000, "000")) +
           pair("分析番号：", plain(r.analysissystemnumber / 1000)) + pair("銘柄コード：", plain(r.stockcode)) +
           pair("オーダー種別：", plain(r.ordertype)) + pair("取引種別：", plain(r.tradekind)) +
           pair("市場コード：", plain(r.marketcode)) + pair("信用区分：", plain(r.marginterm)) +
           pair("売買建玉：", plain(r.positiondates)) + pair("口数：", plain(r.units)) +
           pair("指し値ID：", plain(r.limitpriceid)) + pair("執行条件：", plain(r.execcondition)) +
           pair("オーダー区分：", plain(r.orderclass)) + pair("口座区分：", plain(r.accountcode)) +
           pair("ＴＩＣＫ時刻：", platform::formatDateTime(r.ticktime())) +
           pair("ＴＩＣＫ現在値：", platform::formatSingle(r.tickpriceasfloat())) +
           pair("株ぽるおーと番号：", plain(r.orderprogramnumber));
}

std::string orderresultline(std::int32_t result)
{
    static const std::array<std::string, 4> texts = {"正常", "ファイルのハンドルは求まらなかった", "書き込みできなかった",
                                                     "ハンドルのクローズが失敗した"};
    // Codes outside 0 to 3 get a common text, which also keeps the index within the array.
    return "MailslotAutoDealSendDataDll情報：" +
           (result >= 0 && result <= 3 ? texts[static_cast<std::size_t>(result)] : std::string("その他エラー"));
}

void ordertraceappend(platform::DateTime moment, const std::vector<std::string>& lines)
{
    // The file's day comes from the moment given, so replayed orders are traced under the replayed
    // day.
    traceappend(settings::systemfolder + "MailslotTrace_" + platform::formatDateCompact(moment) + ".txt", lines);
}

// Gives -1 when the latest minute close has reached or passed the acquisition price on the losing
// side, else 0. Switched off, without a close, or with no trade kind chosen, it gives 0.
std::int16_t losscutcheck()
{
    const auto& options = settings::realtimesettings;
    if (options.AutoDealLosscut_Check != 1) {
        return 0;
    }
    const auto found = formula::closepriceminute(context(), store::MinuteSeries::base, 0, -999);
    if (!found || found->close == -999) {
        return 0;
    }
    const float close = found->close;
    const float entry = context().inputs.acquisitiontrack.price;
    switch (options.AutoDealTradeType_Option) {
    // Buys lose when the price falls, sells when it rises. Equality counts: bought at 1000, a
    // close of 1000 already gives -1.
    case 0: case 1: case 3: return close <= entry ? -1 : 0;
    case 2: case 4: return close >= entry ? -1 : 0;
    default: return 0;
    }
}

// Builds and hands over one order, and returns the program's result or nohandoff when nothing was
// attempted. kind is changed for the caller too: a cancel comes back as a new order.
std::int32_t analysisitemdatawrite(std::int32_t code, std::int16_t& kind, autotradestate& position)
{
    auto& window = screeningwindow;
    auto& options = settings::realtimesettings;
    formula::OrderVariables& orders = context().orders;
    // A magnification below 1 would give no units, so no order is built.
    if (orderprogramready != -1 || orders.entrymagnification < 1) {
        return nohandoff;
    }
    const std::string folder = orderprogramfolder();
    if (folder.empty()) {
        return nohandoff;
    }
    const bool cancel = kind == orderkinds::cancel;
    // From here on a cancel takes the path of a new order; only the local flag still tells them
    // apart.
    if (cancel) {
        kind = orderkinds::neworder;
    }
    const bool reverse = kind == orderkinds::reverse;
    const platform::DateTime reference = referencemoment();
    const std::string clock = platform::formatTime(reference);
    // Comparing times as text holds only while formatTime gives two-digit hours. From 09:00 until
    // before 16:00 the close entry is 15:10, otherwise 05:55 of the night session.
    window.closeentry.closeentrytime = clock >= "09:00:00" && clock < "16:00:00" ? "15:10:00" : "05:55:00";

    const pricechoice newprice = pricechoose(orders.newlimitpriceid, options.AutoDeallMarketOrderPrice_Combo,
                                             options.AutoDeallMarketOrderPricew_Combo, options.AutoDealWLimitOption);
    // A script's 999 or -999 goes before the window's choice.
    const std::int16_t marketflag = newprice.marketflag.value_or(options.AutoDealMarketOrderKbn_Option == 0 ? 0 : 1);
    const pricechoice exitprice = pricechoose(orders.paylimitpriceid, options.AutoDeallMarketOrderPrice2_Combo,
                                              options.AutoDeallMarketOrderPrice2w_Combo, options.AutoDealWLimitOption2);
    if (exitprice.fullpayment) {
        orders.fullpayment = 1;
    }

    // Must come before the script's simulation mode is applied below; otherwise the 1 it writes
    // would be saved as the user's setting and brought back after the position ends.
    if ((kind == orderkinds::neworder && !cancel) || reverse) {
        window.savedsimulationcheck = options.AutoDealSimulation_Check;
    }
    if (orders.qarnautodealsimulation == 1) {
        options.AutoDealSimulation_Check = 1;
    }
    const bool simulated = window.temporarysimulation == -1 || window.simpositionkind != 0 ||
                           options.AutoDealSimulation_Check == 1;
    autoorder.messageid = !simulated ? ordermessage::real
                          : window.simpositionkind == 2 ? ordermessage::simulatedkind2
                                                        : ordermessage::simulated;
    autoorder.orderprogramnumber = options.AutoDealCompanyId_Combo + 1;
    // Condition group and system number share one field: group 2 with system 5 gives 2005.
    autoorder.analysissystemnumber = context().condition.conditiongroupnumber * 1000 + systemnumber(reverse);
    // Recorded data overrides the choice above, so a replay is not sent under the id of a real
    // order.
    if (window.recordeddatamode == -1) {
        autoorder.messageid = ordermessage::recorded;
    }
    // The trigger travels in limitpriceid alone; the price is the id's ticks away.
    orderreferenceprice(code, static_cast<orderkind>(kind), marketflag, newprice.id, exitprice.id);
    autoorder.stockcode = code;
    // A reverse has no order type of its own: it goes as 0, and the opposite side is carried by
    // the trade kind.
    autoorder.ordertype = reverse ? 0 : kind;
    afterhandoff after;
    if (cancel) {
        autoorder.ordertype = 2;
        after.clearmanualcancel = true;
    }
    if (kind == orderkinds::exit) {
        exitfill(position, exitprice, reference, after);
    } else {
        entryfill(reverse, cancel, marketflag, newprice, reference, after);
    }
    // The block is appended before the hand-over, so that it comes first for a program that looks
    // it up on receiving the message.
    itemdatablockwrite(itemdatapath(reverse, folder, reference), kind, cancel, reference);
    const std::int32_t result = handoff();
    handofffailuresay(result);
    if (result == 0) {
        afterhandoffapply(after, position);
    }
    return result;
}

// Lets both warnings be shown again.
void orderbuildreset()
{
    foldermissingsaid = false;
    handofffailuresaid = false;
}

}  // namespace qarn::realtime
