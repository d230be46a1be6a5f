/*
 * Locates and starts the separate download program, and afterwards reloads the tables and daily
 * prices that depend on its data. The two halves are separate calls: downloadprogramrun hands back
 * the process without waiting, so the caller must see it end before calling downloadreload.
 */
#include "app/download_program.h"

#include <filesystem>
#include <system_error>

#include "app/neighbours.h"
#include "platform/clock.h"
#include "settings/settings.h"
#include "store/kana_index.h"
#include "store/stock_lists.h"
#include "store/stock_lookup.h"
#include "store/stock_master.h"
#include "store/system_tables.h"

namespace qarn::app {

namespace fs = std::filesystem;

std::string downloadprogrampath() { return downloadprogramfolder() + downloadprogramname; }

platform::Process downloadprogramrun(int argument)
{
    const fs::path program = downloadprogrampath();
    std::error_code error;
    if (!fs::is_regular_file(program, error)) {
        return {};
    }
    // The program expects its own folder as the current folder.
    const fs::path previous = fs::current_path(error);
    // The current folder belongs to the whole process, so relative paths used elsewhere resolve
    // against the program's folder until it is put back below.
    fs::current_path(program.parent_path(), error);
    platform::Process process;
    for (int attempt = 0; attempt < 3 && !process.started(); ++attempt) {
        process = platform::Process::start(program, {"/" + std::to_string(argument)});
    }
    // Empty when the current folder could not be read; there is then nothing to go back to.
    if (!previous.empty()) {
        fs::current_path(previous, error);
    }
    return process;
}

void downloadreload()
{
    registryload(27);
    const std::string& system = settings::systemfolder;
    store::deletedlistload(system);
    // If qarn.sys or qarn.ind is missing, its load is skipped and the reload goes on with the next
    // step.
    if (fs::exists(system + "qarn.sys")) {
        store::stockmasterload(system, settings::deleteshow_check);
    }
    if (fs::exists(system + "qarn.ind")) {
        store::kanaindexload(system, 0, settings::deleteshow_check);
    }
    store::addedlistload(system);
    if (store::stockcount <= 1) {
        return;
    }
    const int chartslot = store::currentstockselect(1001);
    // A slot of -999 means the stock was not selected, so no prices are loaded for it. The chart
    // stock and the second stock are handled independently.
    if (chartslot != -999) {
        dailypriceload(chartslot, platform::today());
    }
    const int secondslot = store::secondstockselect(1001);
    if (secondslot != -999) {
        dailypriceloadsecond(secondslot, platform::today());
    }
}

}  // namespace qarn::app
