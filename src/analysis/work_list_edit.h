#pragma once
// Adding, deleting and re-dating the stocks of the list the stock-list window works on:
// the selected stocks (qarn.per), the serial and comparison lists being built (qarn.swk,
// qarn.cwk), the display files being revised and the stocks registered for the real-time
// windows. The file-backed lists are written at once; the others live in memory only.

#include <cstdint>
#include <string>

#include "platform/dates.h"
#include "platform/table.h"
#include "store/system_tables.h"

namespace qarn::analysis {

/// The list chosen by worklistkind and stocklistedit; entries is null for other kinds.
struct currentworklist {
    platform::Table<store::groupworkentry>* entries = nullptr;
    int count = 0;
    /// The work-list file behind the list (1 qarn.swk, 2 qarn.cwk, 3 qarn.per), 0 for none.
    int file = 0;
};
currentworklist worklistcurrent();

/// Appends the code dated today, or dated bulkdate in a bulk add from an analysis file.
/// A code the list holds is not added again: outside a bulk add the user is told, by the
/// name cut before its first half-width blank. A full list (32,767 entries) is refused
/// with a message. True when the list changed.
bool stockentryadd(std::int32_t code, const std::string& name, bool bulk, platform::DateTime bulkdate);
/// Removes every entry of the code; a file-backed list is written anew.
void stockentrydelete(std::int32_t code);
/// Gives the code's last entry the date; a file-backed list is written anew.
void stockentrydatechange(std::int32_t code, platform::DateTime date);

}  // namespace qarn::analysis
