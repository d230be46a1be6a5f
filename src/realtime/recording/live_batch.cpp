#include "realtime/recording/live_batch.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/notifier.h"
#include "realtime/recording/recording_files.h"
#include "realtime/recording/update_steps.h"
#include "store/realtime_work.h"

namespace qarn::realtime {

namespace {

/// The live updates of one batch not yet written: each stock's records as they change, its
/// tick run as qarn.rtw holds it, and each tick file's lines; the minute files stay locked
/// meanwhile (lockskept).
struct livebatch {
    struct stock {
        int dataslot = 0;
        float runbefore = 0;
        std::unique_ptr<stockminutefiles> files;
    };
    std::vector<stock> stocks;
    std::map<std::pair<int, int>, std::size_t> stockat;  // (file number, data slot) -> stock
    std::vector<tickfileline> lines;
    std::map<std::string, std::size_t> lineat;  // tick file -> its lines
    std::map<int, todaybarentry> bars;          // data slot -> the stock's last bar
};

bool liveopen = false;    // a batch of live updates is being taken
bool livefailed = false;  // an update of the delivery could not be taken into its batch
std::unique_ptr<livebatch> live;

/// The batch's stocks' tick runs in the table as before it.
void tickrunsback(const livebatch& batch)
{
    for (const livebatch::stock& s : batch.stocks) {
        store::realtimeworktable[s.dataslot].tickrun = s.runbefore;
    }
}

/// An update of the delivery cannot be taken into the batch: the batch is let go, its
/// stocks as before it, and the delivery's later updates are left out with it, so that
/// the delivery is recorded whole or not at all.
void livebatchfail()
{
    const std::map<std::string, lockedptr> locks = std::exchange(lockskept(fileopening::batched), {});
    if (live) {
        tickrunsback(*live);
        live.reset();
    }
    livefailed = true;
}

/// Writes the pending batch of live updates whole and lets it go, whatever the write comes
/// to; a failure leaves every stock of it as before the batch, its tick runs too.
void livebatchwrite()
{
    const std::map<std::string, lockedptr> locks = std::exchange(lockskept(fileopening::batched), {});  // released at the end
    if (!live) {
        return;
    }
    const std::unique_ptr<livebatch> batch = std::move(live);
    std::vector<stockminutefiles*> files;
    std::vector<tickrunchange> runs;
    for (const livebatch::stock& s : batch->stocks) {
        files.push_back(s.files.get());
        runs.push_back({s.dataslot, s.runbefore});
    }
    std::vector<todaybarentry> bars;
    for (const auto& [dataslot, bar] : batch->bars) {
        bars.push_back(bar);
    }
    try {
        writewhole(files, batch->lines, runs, bars, fileopening::kept);
    } catch (...) {
        tickrunsback(*batch);
        throw;
    }
}

/// The tick line after the batch's earlier lines of its file.
void liveline(const tickfileline& line)
{
    const auto [at, added] = live->lineat.try_emplace(line.path, live->lines.size());
    if (added) {
        live->lines.push_back(line);
        return;
    }
    std::string& lines = live->lines[at->second].line;
    if (!line.line.empty()) {
        lines = lines.empty() ? line.line : lines + "\r\n" + line.line;
    }
}

}  // namespace

bool livebatchopen() { return liveopen; }

bool livebatchfailed() { return livefailed; }

stockminutefiles& livebatchfiles(int filenumber, int dataslot, int slot)
{
    if (live) {
        const auto found = live->stockat.find({filenumber, dataslot});
        if (found != live->stockat.end()) {
            stockminutefiles& held = *live->stocks[found->second].files;
            if (held.reaches(slot)) {
                return held;
            }
            liveupdateswrite();
        }
    }
    std::unique_ptr<stockminutefiles> files;
    try {
        files = std::make_unique<stockminutefiles>(filenumber, dataslot, slot, fileopening::batched);
    } catch (const platform::FileError&) {
        livebatchfail();
        throw;
    }
    if (!live) {
        live = std::make_unique<livebatch>();
    }
    live->stockat[{filenumber, dataslot}] = live->stocks.size();
    live->stocks.push_back({dataslot, store::realtimeworktable[dataslot].tickrun, std::move(files)});
    return *live->stocks.back().files;
}

void livebatchadd(std::span<const tickfileline> lines, const std::optional<todaybarentry>& bar)
{
    for (const tickfileline& line : lines) {
        liveline(line);
    }
    if (bar) {
        live->bars.insert_or_assign(bar->dataslot, *bar);
    }
}

void liveupdatesbatched(const std::function<void()>& run)
{
    if (liveopen) {
        run();
        return;
    }
    liveopen = true;
    tickfilesbatchwriter(liveupdateswrite);
    const auto close = [] {
        liveopen = false;
        livefailed = false;
        tickfilesbatchwriter(nullptr);
        liveupdateswrite();
    };
    try {
        run();
    } catch (...) {
        close();
        throw;
    }
    close();
}

void liveupdateswrite()
{
    try {
        livebatchwrite();
    } catch (const platform::FileError& error) {
        recordingfilesclose();
        notetickfailure(platform::usertext(error));
    }
}

}  // namespace qarn::realtime
