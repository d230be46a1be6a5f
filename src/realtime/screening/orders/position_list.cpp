/*
 * Locates and reads the order program's position list, and links a listed position to its trading
 * state and to the acquisition values of the evaluation context. positionlistfound gives the path
 * and write time, by which a rewritten file can be told from one already read, and
 * positionlistlines then cuts that file into fields. The other functions work on the tables of
 * screeningwindow, whose context must be set before positiontrackset is called.
 */
#include "realtime/screening/orders/position_list.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "realtime/screening/orders/order_build.h"
#include "settings/settings.h"
#include "store/stock_lookup.h"

namespace qarn::realtime {
namespace {

double textnumber(const std::string& text) { return platform::parseNumber(text).value_or(0); }

}  // namespace

std::string positionlistpath()
{
    const std::string folder = orderprogramfolder();
    if (folder.empty()) {
        return {};
    }
    const double system = textnumber(settings::realtimesettings.AutoDealMultiSystemId);
    // A system number of 7 adds "_007"; an empty text, 0 or one that is not a number adds nothing.
    return folder + screeningwindow.positionlistname +
           (system != 0 ? "_" + platform::formatPattern(system, "000") : std::string()) + ".txt";
}

std::optional<platform::DateTime> filewrittentime(const std::string& path)
{
    // With the error code a missing file ends in nothing instead of an exception.
    std::error_code error;
    const auto modified = std::filesystem::last_write_time(path, error);
    if (error) {
        return std::nullopt;
    }
    // The file clock may count from another epoch than the system clock, so the time is converted
    // before it becomes a time_t.
    const auto moment = std::chrono::file_clock::to_sys(modified);
    const auto second = std::chrono::floor<std::chrono::seconds>(moment);
    const std::time_t seconds = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(second));
    std::tm local{};
    localtime_r(&seconds, &local);
    // The fraction of the second as well: an order program that fills at once rewrites the
    // file within the second the screening last read it.
    const std::chrono::duration<double, std::ratio<86400>> fraction = moment - second;
    return platform::dateSerial(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           platform::timeSerial(local.tm_hour, local.tm_min, local.tm_sec) + fraction.count();
}

std::optional<positionlistfile> positionlistfound()
{
    const std::string path = positionlistpath();
    const auto written = path.empty() ? std::nullopt : filewrittentime(path);
    if (!written) {
        // Emptied so that positions of a vanished list do not linger; ordersinprogresscheck then
        // reports none in progress too.
        screeningwindow.positiontable.clear();
        return std::nullopt;
    }
    return positionlistfile{path, *written};
}

std::vector<common::TextParts> positionlistlines(const std::string& path)
{
    std::vector<common::TextParts> lines;
    const std::string text = platform::utf8FromCp932Replacing(platform::readFileBytes(path).value_or(""));
    for (std::string line : common::textsplit(text, "\n")) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(common::textsplit(line, ","));
    }
    return lines;
}

long long firstrowwithcode(const platform::Table<screenstockrecord>& stocks, std::int32_t code)
{
    // Rows count from 1, which leaves 0 free to mean not found. If a code is listed twice, the
    // first row wins.
    for (long long j = 1; j <= static_cast<long long>(stocks.size()); ++j) {
        if (stocks[j].code == code) {
            return j;
        }
    }
    return 0;
}

autotradestate& positionstate(std::int32_t code)
{
    auto& window = screeningwindow;
    const long long k = firstrowwithcode(window.registeredstocks, code);
    // Row k of autotradestates belongs to row k of registeredstocks, so a shorter state table is
    // grown before k is used.
    if (k != 0 && window.autotradestates.size() < window.registeredstocks.size()) {
        window.autotradestates.resize(window.registeredstocks.size());
    }
    return k != 0 ? window.autotradestates[k] : window.positionstates[code];
}

void positiontrackset(const positionrecord& position, positionhighlowfunction highlow)
{
    formula::EvaluationContext& context = *screeningwindow.context;
    formula::AcquisitionTrack& track = context.inputs.acquisitiontrack;
    track.price = position.entryprice;
    const auto part = [](const std::string& text, std::size_t from, std::size_t count) {
        // A text too short for the part gives 0, where substr could throw. The cuts skip the
        // separators: "09:05:30" gives 9, 5 and 30, and "09:05" gives 0 seconds.
        return static_cast<int>(text.size() >= from + count ? textnumber(text.substr(from, count)) : 0);
    };
    track.time = static_cast<float>(platform::timeSerial(part(position.entrytime, 0, 2), part(position.entrytime, 3, 2),
                                                         part(position.entrytime, 6, 2)));
    track.date = static_cast<float>(platform::dateSerial(part(position.entrydate, 0, 4), part(position.entrydate, 5, 2),
                                                         part(position.entrydate, 8, 2)));
    // Called last, so that the track handed over already holds this position's price, time and
    // date.
    highlow(store::masterrowslot(position.stock.stockindex), position.entryslot, context.orders.buysellindex, track);
}

}  // namespace qarn::realtime
