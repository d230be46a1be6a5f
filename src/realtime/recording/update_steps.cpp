#include "realtime/recording/update_steps.h"

#include <algorithm>
#include <string>

#include "common/session_time.h"
#include "download/quote_stores.h"
#include "download/waiting_bars.h"
#include "platform/clock.h"
#include "realtime/recording/update_intent.h"
#include "store/daily_blocks.h"
#include "store/realtime_work.h"

namespace qarn::realtime {

namespace {

/// The stocks' tick runs written to qarn.rtw from their table entries, in one write from
/// the first stock's record to the last (the records between as the file holds them). The
/// file holds what the table held before the runs changed, which is what a write that
/// fails half-way puts back.
void tickrunswrite(std::span<const tickrunchange> runs, fileopening how)
{
    const lockedptr file = lockedfor(store::realtimeworkpath(), store::realtimeworkrecordlength, how);
    const auto [first, last] = std::ranges::minmax(runs, {}, &tickrunchange::dataslot);
    platform::Bytes standing = runs.size() == 1
                                   ? platform::Bytes(store::realtimeworkrecordlength)
                                   : (*file)->readRecords(first.dataslot, last.dataslot - first.dataslot + 1);
    platform::Bytes records = standing;
    for (const tickrunchange& run : runs) {
        const auto at = static_cast<std::ptrdiff_t>((run.dataslot - first.dataslot) * store::realtimeworkrecordlength);
        store::realtimeworkrecord entry = store::realtimeworktable[run.dataslot];
        std::ranges::copy(store::encoderealtimeworkrecord(entry), records.begin() + at);
        entry.tickrun = run.before;
        std::ranges::copy(store::encoderealtimeworkrecord(entry), standing.begin() + at);
    }
    (*file)->write(first.dataslot, records, standing);
}

/// The runs written back as they were; false when they cannot be.
bool tickrunsputback(std::span<const tickrunchange> runs, fileopening how)
{
    for (const tickrunchange& run : runs) {
        store::realtimeworktable[run.dataslot].tickrun = run.before;
    }
    try {
        tickrunswrite(runs, how);
        return true;
    } catch (const platform::FileError&) {
        return false;
    }
}

/// The files cut back to their lengths before the lines, the last first; false when one
/// cannot be.
bool linesunappend(std::span<const tickfileline> lines, std::span<const intendedline> intended)
{
    bool putback = true;
    for (std::size_t i = lines.size(); i-- > 0;) {
        putback = tickfileunappend(lines[i].path, intended[i]) && putback;
    }
    return putback;
}

template <typename T>
std::span<const T> oneornone(const std::optional<T>& value)
{
    return value ? std::span(&*value, 1) : std::span<const T>();
}

}  // namespace

todaybarwrites::todaybarwrites(std::span<const todaybarentry> bars, fileopening how, updateintent& update)
{
    if (bars.empty()) {
        return;
    }
    const platform::DateTime today = common::sessiondatebefore0600(platform::now());
    if (const std::optional<download::heldday> held = download::importheldday()) {
        waitforimport(bars, *held, today, how, update);
        return;
    }
    if (!download::lastdaycounted()) {
        return;
    }
    const std::string path = download::lastblockpath();
    file_ = lockedfor(path, store::dailyblockrecordlength, how);
    for (const todaybarentry& bar : bars) {
        const std::optional<std::size_t> at = download::lastdayentry(*file_->get(), bar.dataslot, today);
        if (!at) {
            continue;
        }
        entry e{bar.dataslot, *at, download::dailyslotbytes(bar.day), {}};
        e.standing.resize(e.bytes.size());
        (*file_)->readPart(bar.dataslot, *at, e.standing);
        update.recordwrite(path, store::dailyblockrecordlength, bar.dataslot, *at, e.bytes);
        entries_.push_back(std::move(e));
    }
}

void todaybarwrites::waitforimport(std::span<const todaybarentry> bars, const download::heldday& held,
                                   platform::DateTime today, fileopening how, updateintent& update)
{
    const std::string path = download::waitingbarspath();
    file_ = lockedfor(path, download::waitingbarrecordlength, how);
    for (const todaybarentry& bar : bars) {
        if (bar.dataslot < 1) {
            continue;  // no stock's record, as in the block file
        }
        entry e{bar.dataslot, 0, download::waitingbarbytes(held, today, bar.day), {}};
        e.standing.resize(e.bytes.size());
        (*file_)->readPart(bar.dataslot, 0, e.standing);
        update.recordwrite(path, download::waitingbarrecordlength, bar.dataslot, 0, e.bytes);
        entries_.push_back(std::move(e));
    }
}

void todaybarwrites::write()
{
    for (const entry& e : entries_) {
        // A waiting bar's record is written whole: it may lie past the end of its file.
        written_.push_back(e.bytes.size() == (*file_)->recordLength()
                               ? (*file_)->write(e.dataslot, e.bytes, e.standing)
                               : (*file_)->writePart(e.dataslot, e.at, e.bytes, e.standing));
    }
}

bool todaybarwrites::putback()
{
    try {
        for (auto w = written_.rbegin(); w != written_.rend(); ++w) {
            (*file_)->putBack(*w);
        }
        return true;
    } catch (const platform::FileError&) {
        return false;
    }
}

void writewhole(std::span<stockminutefiles* const> files, std::span<const tickfileline> lines,
                std::span<const tickrunchange> runs, std::span<const todaybarentry> bars, fileopening how)
{
    updateintent update;
    std::vector<intendedline> intended;
    intended.reserve(lines.size());
    for (const tickfileline& line : lines) {
        intended.push_back(tickfileintend(update, line));
    }
    for (const stockminutefiles* stock : files) {
        stock->intend(update);
    }
    for (const tickrunchange& run : runs) {
        update.recordwrite(store::realtimeworkpath(), store::realtimeworkrecordlength, run.dataslot, 0,
                           store::encoderealtimeworkrecord(store::realtimeworktable[run.dataslot]));
    }
    todaybarwrites todaybars(bars, how, update);
    update.begin();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (const platform::WriteResult appended = tickfileappend(lines[i], intended[i]); !appended) {
            // the failed line too where its file was open: a disk that filled up may have
            // taken part of it (a file the line was to make is gone again already)
            update.abandon(linesunappend(lines.first(intended[i].file != nullptr ? i + 1 : i), intended));
            throw platform::FileError(appended.reason());  // noted once with the append's reason
        }
    }
    std::size_t written = 0;
    bool runswritten = false;
    try {
        for (; written < files.size(); ++written) {
            files[written]->write();
        }
        if (!runs.empty()) {
            tickrunswrite(runs, how);
            runswritten = true;
        }
        todaybars.write();
        update.end();
    } catch (const platform::FileError&) {
        bool putback = todaybars.putback() && (written == files.size() || files[written]->putback());
        for (std::size_t i = written; i-- > 0;) {
            putback = files[i]->undo() && putback;
        }
        if (runswritten) {
            putback = tickrunsputback(runs, how) && putback;
        }
        update.abandon(linesunappend(lines, intended) && putback);
        throw;
    }
}

void writewhole(stockminutefiles& files, std::span<const tickfileline> lines, const std::optional<tickrunchange>& run,
                const std::optional<todaybarentry>& bar)
{
    stockminutefiles* const stock = &files;
    writewhole(std::span(&stock, 1), lines, oneornone(run), oneornone(bar), files.how());
}

void writeback(stockminutefiles& files, int dataslot, float runbefore, std::span<const tickfileline> lines,
               const std::optional<todaybarentry>& bar)
{
    try {
        writewhole(files, lines, tickrunchange{dataslot, runbefore}, bar);
    } catch (...) {
        store::realtimeworktable[dataslot].tickrun = runbefore;
        throw;
    }
}

}  // namespace qarn::realtime
