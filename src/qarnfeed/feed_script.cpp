/*
 * Turns a script file into timed steps, one for each valid line. Lines that cannot be read are
 * collected in badlines while reading goes on, so a script can hold both good steps and
 * complaints, and the caller has to look at badlines.
 */
#include "qarnfeed/feed_script.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/quote_line.h"

namespace qarn::feed {

namespace {

std::optional<ScriptStep> stepof(const std::vector<std::string>& fields)
{
    // The number is the exact field count, with time and command included: a value line has time,
    // command, topic, item and text.
    static const std::map<std::string, std::pair<ScriptStep::Kind, std::size_t>> commands{
        {"value", {ScriptStep::Kind::value, 5}}, {"refuse", {ScriptStep::Kind::refuse, 4}},
        {"stall", {ScriptStep::Kind::stall, 4}}, {"lose", {ScriptStep::Kind::lose, 4}},
        {"quit", {ScriptStep::Kind::quit, 2}}};
    const std::optional<double> at = fields.empty() ? std::nullopt : platform::parseNumber(fields[0]);
    // Short lines get end() here, so fields[1] is not read when it is absent.
    const auto command = fields.size() < 2 ? commands.end() : commands.find(fields[1]);
    if (!at || *at < 0 || command == commands.end() || fields.size() != command->second.second) {
        return std::nullopt;
    }
    ScriptStep step;
    step.at = *at;
    step.kind = command->second.first;
    // A quit step has two fields and leaves topic and item at their defaults.
    if (fields.size() >= 4) {
        step.topic = fields[2];
        step.item = fields[3];
    }
    if (fields.size() == 5) {
        step.text = fields[4];
    }
    return step;
}

}  // namespace

FeedScript feedscriptread(const std::string& path)
{
    FeedScript script;
    const std::optional<std::string> bytes = platform::readFileBytes(path);
    if (!bytes) {
        script.badlines.push_back("no script at " + path);
        return script;
    }
    std::istringstream lines(*bytes);
    std::string line;
    // Comments and blank lines are counted too, so a reported number matches the file.
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const auto fields = platform::quotelinesplit(line);
        const std::optional<ScriptStep> step = fields ? stepof(*fields) : std::nullopt;
        if (!step) {
            script.badlines.push_back("line " + std::to_string(number) + ": " + line);
            continue;
        }
        script.steps.push_back(*step);
    }
    // Steps may be written in any order; those with the same time run in the order written.
    std::stable_sort(script.steps.begin(), script.steps.end(),
                     [](const ScriptStep& a, const ScriptStep& b) { return a.at < b.at; });
    return script;
}

}  // namespace qarn::feed
