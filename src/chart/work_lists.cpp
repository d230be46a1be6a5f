#include "chart/work_lists.h"

#include <optional>
#include <stdexcept>

#include "chart/chart_state.h"
#include "chart/group_stepping.h"
#include "platform/clock.h"
#include "platform/notifier.h"
#include "platform/record_file.h"
#include "settings/settings.h"
#include "store/user_files.h"

namespace qarn::chart {

namespace {

struct worklistref {
    const char* file;
    store::groupworkheader& header;
    platform::Table<store::groupworkentry>& list;
};

worklistref worklistofkind(int kind)
{
    switch (kind) {
    case 1:
        return {"qarn.swk", store::serialworkheader, store::serialworklist};
    case 2:
        return {"qarn.cwk", store::compareworkheader, store::compareworklist};
    default:
        return {"qarn.per", store::personalworkheader, store::personalworklist};
    }
}

}  // namespace

std::int32_t chartstockrealcode()
{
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
    worklistref list = worklistofkind(kind);
    for (int i = 1; i <= list.header.count; ++i) {
        if (list.list[i].code == code) {
            return;
        }
    }
    const int count = list.header.count + 1;
    const store::groupworkentry entry{code, platform::today()};

    platform::RecordFile file(settings::settingsfolder + list.file, store::worklistrecordlength,
                              platform::FileAccess::write);
    platform::Bytes header = file.read(1);
    platform::FieldWriter head(header);
    head.int16(0, static_cast<std::int16_t>(count));
    head.int16(2, 1);
    platform::Bytes row(store::worklistrecordlength, 0);
    platform::FieldWriter out(row);
    out.int32(0, entry.code);
    out.real(4, entry.date);
    file.write(count + 1, row);
    file.write(1, header);

    list.header.count = static_cast<std::int16_t>(count);
    list.header.layoutflag = 1;
    if (!list.list.contains(count)) {
        list.list.resize(static_cast<std::size_t>(count));
    }
    list.list[count] = entry;
    chartstate.personalposition = 0;
}

std::optional<revisionlist> revisionlistread(const std::string& path, bool compare)
{
    revisionlist revision;
    try {
        std::vector<store::groupworkentry> entries;
        std::vector<std::int32_t> unknown;
        if (compare) {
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
        for (std::size_t i = 0; i < entries.size(); ++i) {
            revision.entries[static_cast<int>(i) + 1] = entries[i];
        }
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
    return revision;
}

}  // namespace qarn::chart
