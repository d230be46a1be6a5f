/*
 * Gives the chart stock's code, appends codes to the work list files, and turns a parsed display
 * file into one table of code and date entries. The list is read from its file on each append, so
 * no copy is kept here between calls. Tables and lists are counted from 1.
 */
#include "chart/work_lists.h"

#include <optional>
#include <stdexcept>

#include "chart/chart_state.h"
#include "chart/group_stepping.h"
#include "platform/clock.h"
#include "platform/notifier.h"
#include "store/user_files.h"

namespace qarn::chart {

std::int32_t chartstockrealcode()
{
    // Master entries below index 2 are not used for the lookup; then, or when the index is not in
    // the master, the current code is returned as it stands.
    if (store::stockmaster.contains(store::currentstockindex) && store::currentstockindex >= 2) {
        return store::stockmaster[store::currentstockindex].code;
    }
    return store::currentstockcode;
}

void worklistadd(int kind, std::int32_t code)
{
    if (kind > 3 || kind < 0) {
        return;
    }
    // Kinds 0 and 3 share list 3, here and in the append below.
    const store::worklistfile list = store::worklistfileof(kind == 0 ? 3 : kind);
    for (int i = 1; i <= list.header.count; ++i) {
        if (list.list[i].code == code) {
            return;
        }
    }
    if (list.header.count >= store::worklistcapacity) {
        return;
    }
    // Reached only for a new code and a list with room. The position is reset only when the append
    // succeeds, and for every kind, not just the selected stocks.
    if (store::worklistentryappend(kind == 0 ? 3 : kind, {code, platform::today()})) {
        chartstate.personalposition = 0;
    }
}

std::optional<revisionlist> revisionlistread(const std::string& path, bool compare)
{
    revisionlist revision;
    try {
        std::vector<store::groupworkentry> entries;
        std::vector<std::int32_t> unknown;
        if (compare) {
            // A pair becomes two neighbouring entries, so pair k lands in table places 2k - 1 and
            // 2k: three pairs fill places 1 to 6.
            comparefileread file = comparefileparse(path);
            for (const comparepair& pair : file.pairs) {
                entries.push_back({pair.firstcode, pair.firstdate});
                entries.push_back({pair.secondcode, pair.seconddate});
            }
            revision.title = file.title;
            revision.date = file.date;
            unknown = file.unknowncodes;
        } else {
            serialfileread file = serialfileparse(path);
            for (const seriallistentry& entry : file.entries) {
                entries.push_back({entry.code, entry.date});
            }
            revision.title = file.title;
            revision.date = file.date;
            unknown = file.unknowncodes;
        }
        for (std::int32_t code : unknown) {
            platform::notifier().message(platform::programtitle, "銘柄コード：" + std::to_string(code) + "が見つかりません。",
                                         platform::MessageIcon::Information);
        }
        revision.count = static_cast<int>(entries.size());
        revision.entries.reset(entries.size());
        // The vector counts from 0 and the table from 1, hence the shift by one.
        for (std::size_t i = 0; i < entries.size(); ++i) {
            revision.entries[static_cast<int>(i) + 1] = entries[i];
        }
    } catch (const std::runtime_error&) {
        // A runtime_error from either parser gives up the whole revision, including what was
        // already collected; other kinds of exception pass on to the caller.
        return std::nullopt;
    }
    return revision;
}

}  // namespace qarn::chart
