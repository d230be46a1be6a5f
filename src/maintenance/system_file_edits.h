#pragma once
// What a choice in the viewer's choice box changes: the deleted flag of a qarn.del entry or
// its removal, and the first block file or the days used in the qarn.sys header; and the
// deleted list's counter reset. Each edit writes its file whole through a temporary file;
// a failed write is reported and leaves the file and the table in memory as they were.

#include <functional>
#include <string>

#include "maintenance/form_state.h"
#include "maintenance/system_file_view.h"
#include "platform/dates.h"

namespace qarn::maintenance {

/// How the viewer shows the result: not again, the page at the scroll position (clamped
/// to the table's new end), or laid out anew from the first page.
enum class viewrefresh { none, page, whole };

struct choiceoutcome {
    viewrefresh refresh = viewrefresh::none;
    bool hidebox = false;
};

/// A choice of the item (from 0) while the viewer shows the file. newestdaydate follows a
/// change of the days used.
choiceoutcome choiceapply(formstate& state, systemfile file, int item, platform::DateTime& newestdaydate);

/// The header's first block file set to the number of the text. A text that is not a
/// whole number from 1 to the last block file, which would leave no day readable, is
/// refused with a message; a number that leaves fewer than four files is still written.
void firstblockfiletext(const std::string& text);

/// Sets the flag (-1 or 0) of the deleted-list entry of the code.
void delfilechange(std::int32_t code, std::int16_t flag);

/// The counter reset: every deleted-list entry's delete counter set to 1; progress gets
/// the share done in percent.
void qarndelcount1(const std::function<void(double)>& progress);

}  // namespace qarn::maintenance
