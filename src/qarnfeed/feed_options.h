#pragma once
// What qarnfeed is told: on its command line, and in the settings file its --config
// names (section [qarnfeed]: day, speed, script, usdjpy, eurjpy, dowfutures); the
// command line holds over the file.

#include <optional>
#include <string>

#include "platform/dates.h"
#include "qarnfeed/topic_codes.h"

namespace qarn::feed {

struct FeedOptions {
    std::string socket;        // default: the program's private runtime folder
    std::string systemfolder;  // qarn.sys and qarn.fin; default: the application folder
    std::string tickfolder;    // default: tick/ below the application folder
    std::optional<platform::DateTime> day;  // default: the newest recorded day
    double speed = 1;          // 1: along today's clock; else from the day's first line, that many times faster
    std::string script;        // a script instead of a recorded day
    TerminalTickers tickers;
    bool help = false;
};

/// The options, or nothing with the reason.
std::optional<FeedOptions> feedoptionsparse(int argc, char** argv, std::string& error);
/// The text of --help.
std::string feedusage();

}  // namespace qarn::feed
