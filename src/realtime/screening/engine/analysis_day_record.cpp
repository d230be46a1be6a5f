#include "realtime/screening/engine/analysis_day_record.h"

#include <array>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/session_time.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "realtime/screening/engine/screening_pass.h"
#include "realtime/screening/screening_state.h"
#include "settings/settings.h"
#include "store/daily_loader.h"
#include "store/price_tables.h"
#include "store/screening_files.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::realtime {
namespace {

constexpr std::size_t headerbytes = store::screeningresultrecordlength * store::screeningheadercount;

bool anytitleheld()
{
    for (int t = 0; t < analysistitlecount; ++t) {
        if (titleheld(t)) {
            return true;
        }
    }
    return false;
}

/// The rows to keep, in the order they are collected: per registered stock, from the
/// newest hit back, at most two of each held title.
std::vector<screeningresultrow> keptrows()
{
    const auto& window = screeningwindow;
    std::vector<screeningresultrow> kept;
    for (long long s = 1; s <= static_cast<long long>(window.registeredstocks.size()); ++s) {
        const std::int32_t code = window.registeredstocks[s].code;
        std::array<int, analysistitlecount> allowance{};
        int left = 0;
        for (int t = 0; t < analysistitlecount; ++t) {
            allowance[static_cast<std::size_t>(t)] = titleheld(t) ? 2 : 0;
            left += allowance[static_cast<std::size_t>(t)];
        }
        for (long long r = window.screeningresultcount(); r >= 1 && left > 0; --r) {
            const screeningresultrow& row = window.screeningresulttable[r];
            if (row.code != code || row.titleindex < 0 || row.titleindex >= analysistitlecount) {
                continue;
            }
            int& rest = allowance[static_cast<std::size_t>(row.titleindex)];
            if (rest > 0) {
                kept.push_back(row);
                --rest;
                --left;
            }
        }
    }
    return kept;
}

/// Replaces the result file with its ten headers (zero records where it had none) and the
/// rows; false when it cannot be read or written. A missing file stays missing when there
/// is no row to write.
bool resultfilerewrite(const std::string& path, const std::vector<screeningresultrow>& rows,
                       platform::Lasting lasting)
{
    const std::optional<std::string> old = platform::readFileBytesOrEmpty(path);
    if (!old) {
        return false;
    }
    if (rows.empty() && old->size() <= headerbytes) {
        return true;  // nothing but headers (or nothing at all) to keep
    }
    if (rows.empty()) {
        // The headers alone: the file cut after them in place, as a run does at every
        // stock of every day, without a replacement and its rename.
        return static_cast<bool>(platform::cutFile(path, static_cast<std::int64_t>(headerbytes), lasting));
    }
    std::string bytes = old->substr(0, headerbytes);
    bytes.resize(headerbytes, '\0');
    for (const screeningresultrow& row : rows) {
        const platform::Bytes record = store::encodescreeningresultrecord(resultrecordof(row));
        bytes.append(record.begin(), record.end());
    }
    return static_cast<bool>(platform::writeFileAtomically(path, bytes, lasting));
}

/// The present time counted so that 00:00 to 02:59 follow the evening: true from 03:00:00
/// to 08:59:59, before the trading day begins.
bool beforetradingday()
{
    return common::hourplus24upto2(platform::formatTime(platform::now())) < "09:00:00";
}

bool heldtitlescreened()
{
    for (int t = 0; t < analysistitlecount; ++t) {
        if (screeningwindow.titles[static_cast<std::size_t>(t)].checkvalue == 1 && titleheld(t)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool titleheld(int t)
{
    return t >= 0 && t < analysistitlecount - 1 && screeningwindow.keptanalysisflags[static_cast<std::size_t>(t)] == -1;
}

void heldhitcarryover(int daynumber, platform::Lasting lasting)
{
    auto& window = screeningwindow;
    std::vector<screeningresultrow> kept;
    if (window.screeningresultcount() > 0 && anytitleheld()) {
        kept = keptrows();
    }
    // The rows are taken in reverse: each stock's rows come out oldest first.
    std::vector<screeningresultrow> rows(kept.rbegin(), kept.rend());
    const std::string path = store::screeningfilepath(daynumber);
    if (!resultfilerewrite(path, rows, lasting)) {
        throw std::runtime_error("スクリーニング結果ファイルを書き換えられません。（" + path +
                                 "）\r\nディスクの空きとファイルの書き込み権限を確かめてから、もう一度実行してください。");
    }
    window.screeningresulttable.clear();
    for (const screeningresultrow& row : rows) {
        window.screeningresulttable.push_back(row);
    }
}

void resultfilessync(const std::set<int>& daynumbers)
{
    std::vector<std::string> paths;
    for (const int n : daynumbers) {
        paths.push_back(store::screeningfilepath(n));
    }
    if (!paths.empty()) {
        paths.push_back(std::filesystem::path(paths.front()).parent_path().string());
    }
    std::optional<std::string> unsynced;
    for (const std::string& path : paths) {
        if (!platform::syncPath(path) && !unsynced) {
            unsynced = path;
        }
    }
    if (unsynced) {
        throw std::runtime_error("ファイルに書き込めません。（" + *unsynced + "）");
    }
}

void analysisdayrecord(const analysisdayrecordhooks& hooks)
{
    if (!heldtitlescreened() || screeningwindow.screeningresultcount() != 0 || store::tradingdayappended != -1) {
        return;
    }
    store::dailypriceload(store::masterrowslot(store::currentstockindex), platform::today());
    const int index = beforetradingday() ? store::newestdayindex - 1 : store::newestdayindex;
    if (store::dailybars.contains(index)) {
        // A file that cannot be written leaves the run to the newest day, as a missing one does.
        (void)platform::writeFileAtomically(analysisdaypath(), platform::formatDate(store::dailybars[index].date) + "\r\n");
    }
    screeningwindow.keptanalysisrun = -1;
    if (hooks.quickanalysis) {
        hooks.quickanalysis();
    }
    if (beforetradingday()) {
        try {
            heldhitcarryover(settings::minutefilecount);
        } catch (const std::runtime_error&) {
            // unattended: the hit table and the file stay as they were, together
        }
    }
    if (hooks.showndayreload) {
        hooks.showndayreload();
    }
}

std::string analysisdaypath()
{
    const std::string& id = settings::realtimesettings.AutoDealMultiSystemId;
    const bool numeric = platform::parseNumber(id).has_value();
    return settings::systemfolder + (numeric ? "rss_analysis_day_" + id + ".txt" : "rss_analysis_day.txt");
}

}  // namespace qarn::realtime
