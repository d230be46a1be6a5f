#pragma once
// Starting another program, watching it and ending it; opening an address or document
// with the desktop's default program. Programs are started directly, never through a
// shell, so arguments reach them as they are.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace qarn::platform {

/// A program this process started.
class Process {
public:
    /// Starts the program (found on PATH when the name has no "/") with the arguments, in
    /// the working folder when one is given (this process's own folder never changes).
    static Process start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingFolder = {});

    Process() = default;
    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    /// True when the program was started (it may have ended since).
    bool started() const { return pid_ > 0; }
    /// Why the start failed.
    const std::string& error() const { return error_; }
    pid_t id() const { return pid_; }

    /// Waits until the program ends or the time is up (milliseconds, negative for no
    /// limit). True when it has ended.
    bool waitForExit(int timeoutMilliseconds);
    bool isRunning() { return started() && !waitForExit(0); }
    /// Ends the program: asked to stop, then killed when it has not ended within a second.
    void terminate();

private:
    pid_t pid_ = -1;
    bool ended_ = false;
    std::string error_;
};

/// Opens a web address or a document with the desktop's opener (xdg-open), without
/// waiting for it. False when the opener cannot be started or the target starts with
/// "-" (which the opener would take for an option).
bool openWithDesktop(const std::string& target, const std::filesystem::path& opener = "xdg-open");

}  // namespace qarn::platform
