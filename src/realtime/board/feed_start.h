#pragma once
// The start of acquisition behind the quote window's 実行 button (and the scheduler's
// automatic restarts): the weekend and stored-day checks, the rolls of the minute and
// screening result files, the day append, the feed program's start, this computer's
// place in the LAN relay, the user's confirmation, the refresh that links the board, and
// the notice to the automatic-order program. A Shift+Ctrl right click on the button
// collects the margin data through the feed instead. While either runs the button is
// disabled and the cell handlers record nothing; it is enabled again on every way out.

#include <functional>
#include <string>

#include "platform/dates.h"

namespace qarn::realtime {

/// What the start needs of the quote window.
struct feedstartview {
    /// Enables or disables run_cmd.
    std::function<void(bool)> runenabled;
    /// Asks for the name of computer No.1 (network_Form); empty for no relay.
    std::function<std::string()> askcomputername;
};

/// The preparation question of the session date.
std::string feedstartquestion(platform::DateTime sessiondate);
/// What a manual start says when the settings tab's feed program (empty when none is
/// named) did not start and no quote server answers.
std::string feedprogrammissingmessage(const std::string& program);

/// run_cmd_Click: the start by the user, or a restart while autotimerswitch is set.
void feedstart(const feedstartview& view);
/// run_cmd_MouseDown: with the right button and Shift+Ctrl, the margin data after a
/// question; any other press does nothing.
void margindatastart(const feedstartview& view, int button, int shift);

}  // namespace qarn::realtime
