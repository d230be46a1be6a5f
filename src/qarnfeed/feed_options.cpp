/*
 * Builds the program's options in three layers: defaults, then the settings file, then the command
 * line, each overwriting the one before. The command line is first collected into a map without
 * judging its keys, because --config may stand anywhere in it and the file has to be applied
 * earlier. Both sources pass through take, so a value is checked by the same rules wherever it
 * comes from. The first bad value ends the parse with a reason in error.
 */
#include "qarnfeed/feed_options.h"

#include <map>

#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "realtime/feed/feed_program.h"

namespace qarn::feed {

namespace {

// File names are appended to the folder directly, so it must end in a slash. An empty folder stays
// empty, as a slash alone would mean the root.
std::string folderpath(std::string folder)
{
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

/// Takes one setting; false with the reason when its value is not valid.
bool take(FeedOptions& options, const std::string& key, const std::string& value, std::string& error)
{
    // The settings file is not asked for socket, system or ticks, so these three come from the
    // command line alone.
    if (key == "socket") {
        options.socket = value;
    } else if (key == "system") {
        options.systemfolder = folderpath(value);
    } else if (key == "ticks") {
        options.tickfolder = folderpath(value);
    } else if (key == "script") {
        options.script = value;
    } else if (key == "day") {
        options.day = platform::parseDate(value);
        if (!options.day) {
            error = "not a date (yyyy/mm/dd): " + value;
            return false;
        }
    } else if (key == "speed") {
        const std::optional<double> speed = platform::parseNumber(value);
        if (!speed || *speed <= 0) {
            error = "the speed must be a number above 0: " + value;
            return false;
        }
        options.speed = *speed;
    } else if (key == "usdjpy") {
        options.tickers.usdjpy = value;
    } else if (key == "eurjpy") {
        options.tickers.eurjpy = value;
    } else if (key == "dowfutures") {
        options.tickers.dowfutures = value;
    } else {
        // Reached from the command line alone, since the keys read from the settings file all have
        // a branch above.
        error = "unknown option --" + key;
        return false;
    }
    return true;
}

}  // namespace

std::string feedusage()
{
    return "Usage: qarnfeed [options]\n"
           "Serves the quote link from recorded days of tick files, or plays a script.\n"
           "\n"
           "  --socket PATH     the socket to listen on (default: qarnfeed.sock in the\n"
           "                    private runtime folder qarn-feed)\n"
           "  --system FOLDER   the folder of qarn.sys and qarn.fin (default: $QARN_HOME)\n"
           "  --ticks FOLDER    the folder of the tick files (default: $QARN_HOME/tick/)\n"
           "  --config FILE     a settings file; its section [qarnfeed] may hold day, speed,\n"
           "                    script, usdjpy, eurjpy and dowfutures (the command line wins)\n"
           "  --day yyyy/mm/dd  the recorded day to replay (default: the newest)\n"
           "  --speed N         1 follows today's clock (default); any other speed starts at\n"
           "                    the day's first line and runs N times as fast\n"
           "  --script FILE     plays a script of timed values, refusals, stalls and lost\n"
           "                    messages instead of a recorded day\n"
           "  --usdjpy T, --eurjpy T, --dowfutures T\n"
           "                    the trading terminal's tickers (USDJPY_, EURJPY_, DJ30)\n"
           "  --help            this text\n"
           "\n"
           "It ends cleanly on SIGTERM or SIGINT.\n";
}

std::optional<FeedOptions> feedoptionsparse(int argc, char** argv, std::string& error)
{
    // Keyed by the name without its dashes; an option given twice keeps its last value.
    std::map<std::string, std::string> given;
    std::string config;
    bool help = false;
    for (int a = 1; a < argc; ++a) {
        const std::string word = argv[a];
        if (word == "--help" || word == "-h") {
            // Parsing goes on after the help flag, so a faulty option beside it still gives an
            // error.
            help = true;
            continue;
        }
        // Every option but help takes the next word as its value, even one that begins with
        // dashes. A closing "--day" lacks its value, while a word such as "day" is unexpected.
        if (word.rfind("--", 0) != 0 || a + 1 >= argc) {
            error = word.rfind("--", 0) == 0 ? "a value is missing after " + word : "unexpected argument " + word;
            return std::nullopt;
        }
        (word == "--config" ? config : given[word.substr(2)]) = argv[++a];
    }
    FeedOptions options;
    options.help = help;
    options.socket = realtime::defaultfeedsocket();
    options.systemfolder = platform::applicationFolder();
    // Derived before any option is applied, so --system alone does not move the tick folder. The
    // default folder must already end in a slash here.
    options.tickfolder = options.systemfolder + "tick/";
    if (!config.empty()) {
        for (const char* key : {"day", "speed", "script", "usdjpy", "eurjpy", "dowfutures"}) {
            // A key left empty in the file counts as not given and keeps the default.
            if (auto value = platform::readProfileString(config, "qarnfeed", key); value && !value->empty()) {
                if (!take(options, key, *value, error)) {
                    // The file's path goes in front to tell its errors from those of the command
                    // line.
                    error = config + ": " + error;
                    return std::nullopt;
                }
            }
        }
    }
    // The map runs in key order, not in the order typed: with a bad --speed before a bad --day,
    // the day is reported.
    for (const auto& [key, value] : given) {
        if (!take(options, key, value, error)) {
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace qarn::feed
