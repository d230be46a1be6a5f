/*
 * Resolves which stock list is being edited and adds, removes or re-dates its entries. Each
 * operation takes a snapshot from worklistcurrent: a pointer to the table, its count at that
 * moment and a file number. The file number decides the way out: non-zero goes through the store's
 * append or replace functions, 0 changes the table in memory and then its separate counter.
 * Entries run from 1 to the count, and slots past the count hold nothing valid.
 */
#include "analysis/work_list_edit.h"

#include "analysis/analysis_tables.h"
#include "chart/chart_state.h"
#include "common/text_split.h"
#include "platform/clock.h"
#include "platform/notifier.h"
#include "store/user_files.h"

namespace qarn::analysis {

namespace {

using WorkList = platform::Table<store::groupworkentry>;

/// The count of a list that lives in memory only.
void memorycountset(const currentworklist& list, int count)
{
    // The snapshot holds only a copy of the count, so the real counter is found by comparing the
    // table's address. A new in-memory list needs its own branch here, or its count would land in
    // registeredcount.
    if (list.entries == &serialeditlist) {
        serialeditcount = count;
    } else if (list.entries == &compareeditlist) {
        compareeditcount = count;
    } else {
        registeredcount = count;
    }
}

void selectedchanged(const currentworklist& list)
{
    // File 3 stands behind kinds 0 and 3 alike, so both raise the flag.
    if (list.file == 3) {
        stocklistchanged = true;
    }
}

/// Makes entries 1..count the list; a file-backed list is written whole first, so a failed
/// write (reported) leaves the list as it was.
void worklistreplace(const currentworklist& list, WorkList entries, int count)
{
    if (list.file != 0) {
        store::worklistentriesreplace(list.file, std::move(entries), count);
        return;
    }
    *list.entries = std::move(entries);
    memorycountset(list, count);
}

/// The list a delete or date change works on; the selected stocks count as changed even
/// when they are empty.
currentworklist rewrittenlist()
{
    const currentworklist list = worklistcurrent();
    selectedchanged(list);
    return list;
}

}  // namespace

currentworklist worklistcurrent()
{
    // stocklistedit matters only for kinds 1 and 2, where 0 picks the file-backed list and other
    // values the one being built in memory.
    switch (worklistkind) {
    case 0:
    case 3: return {&store::personalworklist, store::personalworkheader.count, 3};
    case 1:
        return stocklistedit == 0 ? currentworklist{&store::serialworklist, store::serialworkheader.count, 1}
                                  : currentworklist{&serialeditlist, serialeditcount, 0};
    case 2:
        return stocklistedit == 0 ? currentworklist{&store::compareworklist, store::compareworkheader.count, 2}
                                  : currentworklist{&compareeditlist, compareeditcount, 0};
    case 4: return {&registeredlist, registeredcount, 0};
    // The empty result has a null table and a count of 0. Delete and date change stop at the zero
    // count, while an add has to test the pointer.
    default: return {};
    }
}

bool stockentryadd(std::int32_t code, const std::string& name, bool bulk, platform::DateTime bulkdate)
{
    const currentworklist list = worklistcurrent();
    if (list.entries == nullptr) {
        return false;
    }
    // The duplicate test comes before the capacity test, so a code already held in a full list is
    // reported as registered, not as one too many. In a bulk add the duplicate is skipped
    // silently, but the full-list message still appears.
    for (int i = 1; i <= list.count; ++i) {
        if ((*list.entries)[i].code == code) {
            if (!bulk) {
                platform::notifier().message(platform::programtitle,
                                             "銘柄名：" + common::textbeforeblank(name) + "（" + std::to_string(code) + "）" +
                                                 "は登録済みです。",
                                             platform::MessageIcon::Information);
            }
            return false;
        }
    }
    if (list.count >= store::worklistcapacity) {
        platform::notifier().message(platform::programtitle,
                                     "登録できる銘柄は" + std::to_string(store::worklistcapacity) + "銘柄までです。",
                                     platform::MessageIcon::Warning);
        return false;
    }
    const int count = list.count + 1;
    const store::groupworkentry entry{code, bulk ? bulkdate : platform::today()};
    if (list.file != 0) {
        // A failed append ends here, before the chart position is reset or the selected stocks are
        // marked as changed.
        if (!store::worklistentryappend(list.file, entry)) {
            return false;
        }
    } else {
        // The table can be longer than its count. After a delete takes three entries down to one
        // it still has three slots, so the next add reuses slot 2 without a resize.
        if (!list.entries->contains(count)) {
            list.entries->resize(static_cast<std::size_t>(count));
        }
        (*list.entries)[count] = entry;
        memorycountset(list, count);
    }
    if (worklistkind != 4) {
        chart::chartstate.personalposition = 0;
    }
    selectedchanged(list);
    return true;
}

void stockentrydelete(std::int32_t code)
{
    const currentworklist list = rewrittenlist();
    if (list.count == 0) {
        return;
    }
    WorkList kept(static_cast<std::size_t>(list.count));
    int count = 0;
    for (int i = 1; i <= list.count; ++i) {
        // Copies the survivors in order. Deleting 1301 from 1301, 7203, 1301 leaves 7203 in slot 1
        // and a count of 1; the two spare slots stay unused.
        if ((*list.entries)[i].code != code) {
            kept[++count] = (*list.entries)[i];
        }
    }
    worklistreplace(list, std::move(kept), count);
}

void stockentrydatechange(std::int32_t code, platform::DateTime date)
{
    const currentworklist list = rewrittenlist();
    if (list.count == 0) {
        return;
    }
    // Works on a copy, so that a file-backed list is not altered in memory before its write. A
    // code that is not found still leads to a rewrite with the same entries.
    WorkList changed = *list.entries;
    for (int i = list.count; i >= 1; --i) {
        if (changed[i].code == code) {
            changed[i].date = date;
            break;
        }
    }
    worklistreplace(list, std::move(changed), list.count);
}

}  // namespace qarn::analysis
