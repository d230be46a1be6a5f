#pragma once
// The chart window's work lists (qarn.swk serial, qarn.cwk comparison, qarn.per selected
// stocks, in the settings folder) and the reading of a display file for its revision.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/dates.h"
#include "platform/table.h"
#include "store/system_tables.h"

namespace qarn::chart {

/// The chart stock's code as the stock master holds it. In blind mode the shown code is
/// 10000; lookups and the files always take this one.
std::int32_t chartstockrealcode();

/// Appends the code with today's date to the work list of the kind (1 serial, 2
/// comparison, 0 or 3 selected stocks) unless it is there; kinds above 3 do nothing.
/// The file gets the new header in record 1 and the entry in its record; a full list
/// (32,767 entries) takes nothing; the selected-stock walk starts afresh at its next step.
void worklistadd(int kind, std::int32_t code);

/// A display file read for revision: its entries (a pair gives two), title and date text.
struct revisionlist {
    platform::Table<store::groupworkentry> entries;
    int count = 0;
    std::string title;
    std::string date;
};
/// Reads the serial (compare false) or comparison display file for revision; codes the
/// stock master lacks are reported and their lines skipped. Nothing when the file cannot
/// be read.
std::optional<revisionlist> revisionlistread(const std::string& path, bool compare);

}  // namespace qarn::chart
