#pragma once
// A run that lets window events through while it works (a screening, a download, a
// maintenance pass: every caller of yieldToEvents that loops) holds a RunHold for as long as
// it works, naming the window it belongs to; a single pass of events takes a hold for its own
// length (heldpass). While it holds:
// - that window stays open: its close box, its 終了 and Esc are refused, and the windows'
//   side greys the buttons that would close it, so the user sees why;
// - the main window's 終了 says which run works and the program goes on; a close asked by a
//   signal waits for the run's end (whenrunsend);
// - a run started from the events a yield lets through is refused with a message that
//   names the one at work: every run works on tables and files the others use too (the
//   chart stock's series, the store), and it would run in the middle of the other. A run
//   that the working run starts itself (the import a download ends with) holds inside it.
//
//     void update_Form::runcommand()
//     {
//         const platform::RunHold run(this, "株価更新");
//         if (run.refused()) {
//             return;
//         }
//         ...  // yields to events; its window cannot be closed under it
//     }
//
// A yield while no run holds is told to unheldyield (notifier.h), and a test program stops
// there: a loop that forgets its hold is found by the first test that walks it. The runs that
// hold, and what the windows ask of them, are kept in held_runs.h, which the notifier asks.

#include <source_location>
#include <string>
#include <string_view>

#include "platform/held_runs.h"
#include "platform/notifier.h"

namespace qarn::platform {

class RunHold {
public:
    /// Holds the run `what` ("株価分析", as the user knows it) of the window `owner`. A run
    /// started from a yield's events while another works is refused: `notify` says which
    /// run works, and refused() is true. Without a notifier (a run a timer starts, which
    /// comes again) the run is refused silently whenever another works.
    RunHold(const QWidget* owner, std::string what, Notifier* notify = &notifier(),
            RunClose close = RunClose::refused);
    ~RunHold();
    RunHold(const RunHold&) = delete;
    RunHold& operator=(const RunHold&) = delete;

    bool refused() const { return refused_; }
    /// Lets pending window events through, as the run that holds.
    void yieldToEvents(std::source_location where = std::source_location::current()) const
    {
        notifier().yieldToEvents(where);
    }

private:
    bool refused_ = false;
};

/// One pass of pending events for the window `owner` (a repaint before a long step), held as
/// the run `what` for the pass's own length: the window stays and no run starts from it.
/// Inside the events another run's yield passes it is left out: that pass paints already.
void heldpass(const QWidget* owner, std::string what, std::source_location where = std::source_location::current());

/// What the main window's 終了 says while the run works.
std::string runworkingclosetext(std::string_view what);
/// What a run started while another works is told.
std::string runworkingstarttext(std::string_view working, std::string_view refused);

}  // namespace qarn::platform
