#pragma once
// A script of timed steps for trying the quote windows without recorded days: one step a
// line, seconds after the start, a command, and its topic, item and text, apart by tabs
// (escaped as the quote link's lines). Commands: value (the item's new value, pushed to
// its links), refuse (link requests answer 285), stall (they get no answer), lose (the
// links get 295), quit (the server goes away). Blank lines and lines opening with "#"
// are skipped.

#include <string>
#include <vector>

namespace qarn::feed {

struct ScriptStep {
    enum class Kind { value, refuse, stall, lose, quit };
    double at = 0;
    Kind kind = Kind::value;
    std::string topic;
    std::string item;
    std::string text;
};

struct FeedScript {
    std::vector<ScriptStep> steps;      // in time order
    std::vector<std::string> badlines;  // "line 3: …"
};

/// Reads a script (UTF-8); a missing file is a bad line of its own.
FeedScript feedscriptread(const std::string& path);

}  // namespace qarn::feed
