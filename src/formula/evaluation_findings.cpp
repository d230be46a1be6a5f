/*
 * Collects findings as distinct lines in the order they were met, and shows them in one message
 * box. Every line enters through add, which keeps the vector (order) and the set (duplicates) in
 * step. FindingsTeller wraps tellfindings and holds back a message equal to the last one told.
 */
#include "formula/evaluation_findings.h"

#include "platform/notifier.h"

#include <algorithm>

namespace qarn::formula {

namespace {

// A run over the market may meet a warning per stock; the message names the first ones.
constexpr std::size_t shownfindings = 10;

}  // namespace

void EvaluationFindings::unknownword(std::string_view operand)
{
    add("分析式の語「" + std::string(operand) + "」が見つかりません。");
}

void EvaluationFindings::warning(std::string_view text) { add(std::string(text)); }

void EvaluationFindings::add(std::string line)
{
    // The set decides whether a line is new, so it gets a copy and the vector then takes the
    // original.
    if (seen_.insert(line).second) {
        lines_.push_back(std::move(line));
    }
}

void EvaluationFindings::take(EvaluationFindings& other)
{
    if (other.empty()) {
        return;  // the common case, once per evaluation of a chart's line
    }
    for (std::string& line : other.lines_) {
        add(std::move(line));
    }
    // The loop leaves moved-from strings behind, and the other set would still refuse the same
    // lines later.
    other.clear();
}

void EvaluationFindings::clear()
{
    lines_.clear();
    seen_.clear();
}

std::string EvaluationFindings::text() const
{
    std::string text;
    const std::size_t shown = std::min(lines_.size(), shownfindings);
    for (std::size_t i = 0; i < shown; ++i) {
        text += (i == 0 ? "" : "\r\n") + lines_[i];
    }
    // With 12 findings, ten are listed and the last line counts 2 more.
    if (lines_.size() > shown) {
        text += "\r\nほか" + std::to_string(lines_.size() - shown) + "件";
    }
    return text;
}

void tellfindings(EvaluationFindings& findings)
{
    if (findings.empty()) {
        return;
    }
    platform::notifier().message(platform::programtitle, findings.text(), platform::MessageIcon::Warning);
    findings.clear();
}

void FindingsTeller::tell(EvaluationFindings& findings)
{
    if (findings.empty()) {
        return;
    }
    std::string text = findings.text();
    if (text == lasttold_) {
        // Cleared even though nothing is shown, so that repeated findings don't pile up for the
        // next draw.
        findings.clear();
        return;
    }
    lasttold_ = std::move(text);
    tellfindings(findings);
}

}  // namespace qarn::formula
