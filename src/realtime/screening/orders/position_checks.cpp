/*
 * Answers the questions the trading passes ask around an order, from the order settings, the
 * window's tables and the text files in the order program's folder. Some answers are returned,
 * while the fill confirmation and the orders-in-progress flag are left in the evaluation context's
 * inputs. A fill is confirmed in two calls of holdingscheck, mode 1 before the order and mode 11
 * after it, which must be given the same state because the earlier quantity is kept there.
 */
#include "realtime/screening/orders/position_checks.h"

#include <array>
#include <string>

#include "common/session_time.h"
#include "common/text_split.h"
#include "formula/minute/minute_accessors.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "realtime/feed/real_list.h"
#include "realtime/screening/engine/screening_pass.h"
#include "realtime/screening/orders/order_build.h"
#include "settings/settings.h"
#include "store/screening_files.h"

namespace qarn::realtime {
namespace {

formula::EvaluationContext& context() { return *screeningwindow.context; }

// The combo box counts from 0 and the file names from 1.
std::string brokernumber() { return std::to_string(settings::realtimesettings.AutoDealCompanyId_Combo + 1); }

/// The holdings file's name for the new order's trade kind and account; "" without a kind.
std::string holdingsname()
{
    const auto& options = settings::realtimesettings;
    const bool general = options.AutoDealAccountCd_Option == 0;
    const std::string account = general ? "一般口座_持ち株情報_" : "特定口座_持ち株情報_";
    std::string prefix;
    switch (options.AutoDealTradeType_Option) {
    case 0: prefix = account + "現物"; break;
    case 1: prefix = account + "信用買い"; break;
    case 2: prefix = account + "信用売り"; break;
    case 3: prefix = "先物口座_持ち株情報_先物買い"; break;
    case 4: prefix = "先物口座_持ち株情報_先物売り"; break;
    default: return {};
    }
    // Account option 0, trade kind 1 and the first broker give 一般口座_持ち株情報_信用買い_証券会社_1.txt. The
    // futures names leave the account out.
    return prefix + "_証券会社_" + brokernumber() + ".txt";
}

/// The file of the program's folder read whole, as text; nothing when it is not there.
std::optional<std::string> programfileread(const std::string& name)
{
    const std::string folder = orderprogramfolder();
    if (folder.empty() || name.empty()) {
        return std::nullopt;
    }
    const auto bytes = platform::readFileBytes(folder + name);
    if (!bytes) {
        return std::nullopt;
    }
    return platform::utf8FromCp932Replacing(*bytes);
}

// A stock may be listed in several rows, so their quantities are added: 100 and 200 make 300.
float heldsum(const std::string& text, std::int32_t code)
{
    float sum = 0;
    for (std::string line : common::textsplit(text, "\n")) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const common::TextParts fields = common::textsplit(line, ",");
        if (fields.size() < 4) {
            continue;
        }
        const auto stock = platform::parseNumber(fields[1]);
        const auto quantity = platform::parseNumber(fields[4]);
        if (stock && quantity && *stock == code) {
            sum += static_cast<float>(*quantity);
        }
    }
    return sum;
}

/// The position's side from the new order's trade kind: 1 buying, -1 selling, 0 none.
int newside()
{
    switch (settings::realtimesettings.AutoDealTradeType_Option) {
    case 0: case 1: case 3: return 1;
    case 2: case 4: return -1;
    default: return 0;
    }
}

}  // namespace

void holdingscheck(std::int32_t code, autotradestate& state, std::int16_t mode)
{
    const auto& options = settings::realtimesettings;
    float& confirmed = context().inputs.acquisitiontrack.confirmed;
    // In these cases the order counts as filled without a look at the files, and heldquantity is
    // left alone.
    if ((mode != 1 && mode != 11) || options.AutoDealSimulation_Check == 1 || options.AutoDealMarketOrderKbn_Option == 1) {
        confirmed = 1;
        return;
    }
    confirmed = 0;
    const auto text = programfileread(holdingsname());
    // A file that cannot be read confirms the fill, so its absence does not hold the order up. In
    // mode 1 it also records 0 as the quantity held.
    if (!text) {
        confirmed = 1;
    }
    const float held = text ? heldsum(*text, code) : 0;
    if (mode == 1) {
        state.heldquantity = held;
    } else if (state.heldquantity < held) {
        confirmed = 1;
    }
}

void ordersinprogresscheck()
{
    std::int16_t& inprogress = context().inputs.orderinprogress;
    // Cleared first, so that each early return below, and a missing file, reads as no orders in
    // progress.
    inprogress = 0;
    if (screeningwindow.positiontable.empty()) {
        return;
    }
    static const std::array<std::string, 4> names = {"楽天証券_注文執行中情報.txt", "松井証券_注文執行中情報.txt",
                                                     "野村ネット_注文執行中情報.txt",
                                                     "カブドットコム証券_注文執行中情報.txt"};
    const int broker = settings::realtimesettings.AutoDealCompanyId_Combo;
    const std::string& name = names[broker >= 1 && broker <= 3 ? static_cast<std::size_t>(broker) : 0];
    const std::string folder = orderprogramfolder();
    if (folder.empty()) {
        return;
    }
    const auto bytes = platform::readFileBytes(folder + name);
    if (bytes && bytes->size() > 10) {
        inprogress = 1;
    }
}

std::int32_t resultpairwithdraw(std::int32_t code, int t, platform::DateTime hittime)
{
    auto& window = screeningwindow;
    const int a = window.invalidresulttitlea;
    const int b = window.invalidresulttitleb;
    if (a == 0 || b == 0 || window.invalidresultminutes == 0) {
        return code;
    }
    // The window's title numbers count from 1, with 0 for none, and t counts from 0. With a 3 and
    // b 5, t 2 is paired with 4 and t 4 with 2; other titles are stored unchanged.
    const int paired = t == a - 1 ? b - 1 : t == b - 1 ? a - 1 : -1;
    if (paired < 0) {
        return code;
    }
    auto& rows = window.screeningresulttable;
    // Runs from the newest row back, and the first match decides: if it is too old, no earlier one
    // is tried. A withdrawn row has a negative code and so is not matched a second time.
    for (long long r = static_cast<long long>(rows.size()); r >= 1; --r) {
        screeningresultrow& row = rows[r];
        if (row.code != code || row.titleindex != paired) {
            continue;
        }
        // Times are in days, hence the 1440 minutes. With an interval of 10, a hit at 9:00 is
        // withdrawn by one at 9:09 but not by one at 9:11.
        if (hittime >= row.hittime + window.invalidresultminutes / 1440.0) {
            return code;
        }
        row.code = -row.code;
        // The same r addresses the row in the table and in the file, so the two must keep the same
        // row order.
        store::screeningrowwrite(store::newestscreeningfilepath(), r, resultrecordof(row));
        return -code;
    }
    return code;
}

std::int16_t dotenduecheck()
{
    const auto& options = settings::realtimesettings;
    if (options.AutoDealDoten_Check != 1) {
        return 0;
    }
    const std::string limit = options.AutoDealDotenLimitTime.empty() ? "14:30:00" : options.AutoDealDotenLimitTime;
    const platform::DateTime now = platform::now();
    if (common::timeofdayplus1before6(now) > common::timeofdayplus1before6(platform::parseTime(limit).value_or(0))) {
        return 0;
    }
    const auto found = formula::closepriceminute(context(), store::MinuteSeries::base, 0, -999);
    if (!found || found->close == -999) {
        return 0;
    }
    const float entry = context().inputs.acquisitiontrack.price;
    const int side = newside();
    // The entry price must already be in the acquisition track, where positiontrackset puts it.
    // Bought at 1000, a close of 1000 or 990 gives -1 and 1001 gives 0; a sold position is judged
    // the other way round.
    return (side == 1 && found->close <= entry) || (side == -1 && found->close >= entry) ? -1 : 0;
}

void analysiswaitseconds(float seconds) { waitseconds(seconds); }

}  // namespace qarn::realtime
