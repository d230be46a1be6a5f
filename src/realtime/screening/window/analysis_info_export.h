#pragma once
// The report of the screening conditions set to run: for each active title with a shown
// condition, a rule, its item name and its condition laid out one clause per line. Only
// the newest report is kept in the settings folder, named after the first exported
// title's item name and the moment it was written.

#include <string>

#include "platform/dates.h"
#include "platform/files.h"
#include "platform/notifier.h"

namespace qarn::realtime {

/// The report's text.
std::string analysisinfotext();
/// The report's file name for the item name and the moment, with characters a file name
/// cannot hold replaced.
std::string analysisinfoname(const std::string& itemname, platform::DateTime moment);
/// Deletes the earlier reports and writes the new one whole.
platform::WriteResult analysisinfoexport();
/// A double click on analysis_Frame: the report is written when the user agrees.
void analysis_Frame_DblClick(platform::Notifier& ask);
/// At the window's close: the report is written without a question.
void analysisinfocloseexport(platform::Notifier& notify);

}  // namespace qarn::realtime
