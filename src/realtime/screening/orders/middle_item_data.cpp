/*
 * Writes the values behind the current condition to text files for the order program after a
 * screening pass. middleitemdatawrite drives two outputs built from the same block: an append
 * every N passes, and a replaced payment file once per hit, followed by a message to the program.
 * The pass counter and the last hit state live in screeningwindow, and the message reuses the
 * shared autoorder record.
 */
#include "realtime/screening/orders/middle_item_data.h"

#include <string>
#include <vector>

#include "formula/condition.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "realtime/feed/trace_append.h"
#include "realtime/orders/order_program.h"
#include "realtime/recording/replay_ticks.h"
#include "realtime/screening/orders/order_build.h"
#include "realtime/screening/screening_state.h"
#include "settings/settings.h"

namespace qarn::realtime {
namespace {

std::string systemtext()
{
    // A number that cannot be read gives "000".
    const double number = platform::parseNumber(settings::realtimesettings.AutoDealMultiSystemId).value_or(0);
    return platform::formatPattern(number, "000");
}

/// The report of every Or part, then the order variables.
std::vector<std::string> middleblock(platform::DateTime reference)
{
    // Has to run before the counts and lines are read, since it makes the report they hold.
    formula::conditionreportmake(*screeningwindow.context);
    const formula::ConditionState& condition = screeningwindow.context->condition;
    std::vector<std::string> lines = {itemdatadashes};
    for (int c = 1; c <= condition.conditiongroupcount; ++c) {
        lines.push_back(platform::formatTime(reference) + "  株価分析番号：" + platform::formatPattern(c, "000") +
                        "　（実行日時：" + platform::formatDateTime(platform::now()) + "）");
        // A part without a report keeps its heading line, so the numbering in the file has no
        // gaps.
        if (!condition.conditionreportcounts.contains(c) || !condition.conditionreportlines.contains(c)) {
            continue;
        }
        const auto& report = condition.conditionreportlines[c];
        for (int n = 1; n <= condition.conditionreportcounts[c] && report.contains(n); ++n) {
            lines.push_back(report[n]);
        }
    }
    lines.emplace_back();
    lines.push_back(itemdatavariablesheading);
    lines.emplace_back();
    lines.push_back(ordervariablesline());
    lines.emplace_back();
    return lines;
}

bool middleblockappend(const std::string& folder)
{
    auto& window = screeningwindow;
    platform::DateTime reference = platform::now();
    std::string prefix = "ANALYSIS_MIDDLE_ITEM_DATA_";
    if (window.recordeddatamode == -1) {
        prefix = "ANALYSIS_MIDDLE_ITEM_DATA_TICKDATA_SIMULATION_";
        // The tick's moment dates the file and is stored in autoorder, where paymentwrite picks it
        // up. If the row is not in the table, the clock's time stands.
        if (replayticktable.contains(window.currenttickrow)) {
            reference = replayticktable[window.currenttickrow].ticktime;
            autoorder.setticktime(reference);
        }
    } else if (window.temporarysimulation == -1 || settings::realtimesettings.AutoDealSimulation_Check == 1) {
        prefix = "ANALYSIS_MIDDLE_ITEM_DATA_SIMULATION_";
    }
    return traceappend(folder + prefix + platform::formatDateCompact(reference) + "_" + systemtext() + ".txt",
                       middleblock(reference));
}

// True when the last recorded state is one of the six hit codes and the present state is 122, 222
// or 322. The caller then stores the present state as the last one; 122 is no hit code, so after
// 113 then 122 this is true once.
bool paymentdue()
{
    const int last = screeningwindow.lasthitstate;
    const int state = screeningwindow.analysisstepcode;
    const bool hit = last == 113 || last == 123 || last == 213 || last == 223 || last == 313 || last == 323;
    return hit && (state == 122 || state == 222 || state == 322);
}

bool paymentwrite(const std::string& folder)
{
    const platform::DateTime reference = screeningwindow.recordeddatamode == -1 ? autoorder.ticktime() : platform::now();
    std::string bytes;
    for (const std::string& line : middleblock(reference)) {
        // Characters that code page 932 lacks are replaced, so one of them does not stop the
        // write.
        bytes += platform::cp932FromUtf8Replacing(line) + "\r\n";
    }
    try {
        platform::replaceFile(folder + "ANALYSIS_PAYMENT_INFORMATION_" + systemtext() + ".txt", bytes);
        return true;
    } catch (const platform::FileError&) {
        return false;
    }
}

}  // namespace

void middleitemdatawrite()
{
    auto& window = screeningwindow;
    // Empty text or a number below 1 turns off both outputs, the payment file included.
    const double n = platform::parseNumber(settings::realtimesettings.RssScrAnalysisOutCountText).value_or(0);
    if (n < 1 || window.middleoutputoff != 0) {
        return;
    }
    const std::string folder = orderprogramfolder();
    if (folder.empty()) {
        return;
    }
    window.middleoutputcounter += 1;
    // With N = 3 the third, sixth and ninth passes write. The counter restarts before the write,
    // so a failed one waits another N passes.
    if (window.middleoutputcounter >= n) {
        window.middleoutputcounter = 0;
        if (!middleblockappend(folder)) {
            return;
        }
    }
    if (!paymentdue()) {
        return;
    }
    // Marks the hit as used before writing, so a failed write is not repeated on the next pass.
    window.lasthitstate = window.analysisstepcode;
    if (!paymentwrite(folder)) {
        return;
    }
    // Only these two fields change; the rest is still the last order.
    autoorder.messageid = ordermessage::middleitemdata;
    autoorder.orderprogramnumber = settings::realtimesettings.AutoDealCompanyId_Combo + 1;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        // Result 2 means the message could not be written, the one case worth another try.
        if (autodealcall(autoorder) != 2) {
            break;
        }
    }
}

}  // namespace qarn::realtime
