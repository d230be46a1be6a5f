/*
 * Keeps a bounded list of recently shown stock codes in slots 1 to historycount and moves it to
 * and from a fixed-size record. Loading replaces the list, adding reorders it and calls the
 * registered listener, and historyentries turns it round for the menus. Slots past historycount
 * may hold old codes and must not be read.
 */
#include "app/history.h"

#include <algorithm>
#include <stdexcept>

#include "platform/files.h"
#include "platform/record_file.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::app {

platform::Table<std::int32_t> historycodes(historyslots);
int historycount = 0;

namespace {

// There is one listener; setting another replaces it.
std::function<void()> historychanged;

std::string historyfile(const std::string& systemfolder) { return systemfolder + "qarn.mem"; }

/// The capacity the rest of the history relies on: at least one entry, at most 255.
int usablelimit(int limit) { return std::clamp(limit, 1, historyslots); }

}  // namespace

void historyload(const std::string& systemfolder, int limit)
{
    // Cleared before the read, so a missing file leaves an empty history and not the previous one.
    historycodes.reset(historyslots);
    historycount = 0;
    const auto bytes = platform::readFileBytes(historyfile(systemfolder));
    if (!bytes) {
        return;
    }
    // A file shorter than the record is filled up with zeros, which keeps the field reads below
    // within bounds.
    platform::Bytes record(historyrecordlength, 0);
    std::copy_n(bytes->begin(), std::min(bytes->size(), historyrecordlength), record.begin());
    const platform::FieldReader fields(record);
    const int stored = std::clamp<int>(fields.int16(0), 0, historyslots);
    for (int i = 1; i <= stored; ++i) {
        // Slot 1 lies at offset 6 and slot 255 at 1022, so its four bytes end exactly at 1026.
        historycodes[i] = fields.int32(2 + 4 * static_cast<std::size_t>(i));
    }
    historycount = stored;
    const int keep = usablelimit(limit);
    if (historycount > keep) {
        // Drops the oldest codes. With 5 stored and 3 to keep, excess is 2 and slots 3 to 5 move
        // to 1 to 3.
        const int excess = historycount - keep;
        for (int i = 1; i <= keep; ++i) {
            historycodes[i] = historycodes[i + excess];
        }
        historycount = keep;
    }
}

void historysave(const std::string& systemfolder)
{
    if (systemfolder.empty()) {
        return;
    }
    // The record replaces the file's first 1026 bytes; anything after it stays.
    const std::string path = historyfile(systemfolder);
    std::string bytes = platform::readFileBytes(path).value_or(std::string());
    // Only ever lengthens the content: a short or missing file grows to 1026 bytes, and a longer
    // one keeps its tail.
    bytes.resize(std::max(bytes.size(), historyrecordlength), '\0');
    // Starts out zeroed, so slots past historycount are written as 0 and no dropped codes reach
    // the file.
    platform::Bytes record(historyrecordlength, 0);
    platform::FieldWriter fields(record);
    fields.int16(0, static_cast<std::int16_t>(historycount));
    for (int i = 1; i <= historycount; ++i) {
        fields.int32(2 + 4 * static_cast<std::size_t>(i), historycodes[i]);
    }
    std::copy(record.begin(), record.end(), bytes.begin());
    platform::replaceFile(path, bytes);
}

void historyadd(std::int32_t code, int limit)
{
    const int n = usablelimit(limit);
    int found = 0;
    for (int i = 1; i <= historycount && found == 0; ++i) {
        if (historycodes[i] == code) {
            found = i;
        }
    }
    // A known code moves to the end and the count stays: adding 10 to 10, 20, 30 gives 20, 30, 10.
    if (found != 0) {
        for (int i = found; i < historycount; ++i) {
            historycodes[i] = historycodes[i + 1];
        }
        historycodes[historycount] = code;
    } else if (historycount < n) {
        ++historycount;
        historycodes[historycount] = code;
    } else {
        historycount = n;
        // A history that is exactly full loses its oldest code: with a limit of 3, adding 40 to
        // 10, 20, 30 gives 20, 30, 40.
        for (int i = 1; i < n; ++i) {
            historycodes[i] = historycodes[i + 1];
        }
        historycodes[n] = code;
    }
    historymenusrefresh();
}

void sethistorychanged(std::function<void()> refresh) { historychanged = std::move(refresh); }

void historymenusrefresh()
{
    // Calling an empty std::function would throw, and codes can be added before a listener is set.
    if (historychanged) {
        historychanged();
    }
}

std::vector<picking::HistoryEntry> historyentries()
{
    std::vector<picking::HistoryEntry> entries(static_cast<std::size_t>(historycount));
    for (int i = 1; i <= historycount; ++i) {
        store::stocklookup(historycodes[i]);
        // Filled from the back, so slot 1, the oldest, lands last. The caption must be built right
        // after its lookup, because the name and code are read from globals that the next lookup
        // may overwrite.
        entries[static_cast<std::size_t>(historycount - i)] = {
            historycodes[i], store::lookupcompanyname + "（" + std::to_string(store::lookupstockcode) + "）"};
    }
    return entries;
}

void resethistory()
{
    historycodes.reset(historyslots);
    historycount = 0;
    historychanged = nullptr;
}

}  // namespace qarn::app
