#pragma once
// What evaluations met that the user should hear of: the words no stage of the term lookup
// knows and the warnings of the terms (a date a series does not reach, a stored ranking file
// refused). An evaluation context collects them; a chart draw or a run tells them once, at
// its end, in one message.

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace qarn::formula {

class EvaluationFindings {
public:
    /// An operand whose word no stage knows: its text, as the formula has it.
    void unknownword(std::string_view operand);
    /// A term's warning, as the message box of the term would have shown it.
    void warning(std::string_view text);
    /// Takes over what another collection holds, after what this one holds; clears it.
    void take(EvaluationFindings& other);

    bool empty() const { return lines_.empty(); }
    void clear();
    /// The message: a line per finding, in the order met, each once; beyond the first ten
    /// the number of the others.
    std::string text() const;

private:
    void add(std::string line);

    std::vector<std::string> lines_;
    std::unordered_set<std::string> seen_;
};

/// Shows the findings, when there are any, in one message box (warning icon, the program's
/// title) and clears them.
void tellfindings(EvaluationFindings& findings);

/// The findings of one window's draws: told when they differ from those told last, so that a
/// chart drawn again and again (stepping through stocks, the live minute) says a thing once.
class FindingsTeller {
public:
    void tell(EvaluationFindings& findings);

private:
    std::string lasttold_;
};

}  // namespace qarn::formula
