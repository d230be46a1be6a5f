#pragma once
// The runs that hold (run_hold.h) and the events their yields pass, in one place below the
// notifier: its yield asks here whether a run holds, and nothing here talks to the user.

#include <functional>
#include <optional>
#include <string>

// The window a run belongs to, kept by its address alone (see run_hold.h).
class QWidget;

namespace qarn::platform {

/// How the run's window takes a close while the run works.
enum class RunClose {
    refused,   // the run cannot be cut: the window stays open until it ends
    bywindow,  // the window takes its close itself: the run stops at its next yield, or
               // the window closes once the run has ended
};

/// Takes the run `what` of the window `owner` up as holding, after the runs that hold
/// already; RunHold does, once it has not refused the run.
void holdbegin(const QWidget* owner, std::string what, RunClose close);
/// Ends the run taken up last; once none holds, calls what waits for that (whenrunsend).
void holdend();
/// True while the events a working run's yield passes are handled.
bool yieldpassing();

/// Marks the handling of the events a yield lets through, for as long as it lives: the
/// notifiers that pass events on hold one around them.
class PassingEvents {
public:
    PassingEvents();
    ~PassingEvents();
    PassingEvents(const PassingEvents&) = delete;
    PassingEvents& operator=(const PassingEvents&) = delete;
};

/// True while a run holds.
bool runheld();
/// The name of the run at work (the first of runs inside each other), or nothing.
std::optional<std::string> runworking();
/// True while a run of the window works.
bool runworkingin(const QWidget* owner);
/// True while a run of the window works that the window's close may not cut.
bool runrefusescloseof(const QWidget* owner);

/// The windows' side: told with the owner of every run and how its window takes a close when
/// the run begins (true) and ends (false). One watcher; an empty function removes it.
void runwatcherset(std::function<void(const QWidget* owner, RunClose close, bool working)> watcher);

/// Calls `then` once no run works: at once when none does, else when the last ends (from
/// its hold's end, so `then` should post what it does to the event loop).
void whenrunsend(std::function<void()> then);

}  // namespace qarn::platform
