/*
 * Turns a one-line formula into the editor's multi-line text and back. The word steps split the
 * text at a word and join the parts again with one spelling and a line break, while the comment
 * step works on double quotes; formulalayout chains the steps that a use needs. Flattening removes
 * just the line breaks, so respelled words and added blanks stay in the stored formula.
 */
#include "analysis/editor/formula_layout.h"

#include <cstddef>
#include <vector>

#include "common/text_split.h"
#include "formula/splitters.h"

namespace qarn::analysis {

namespace {

constexpr std::string_view linebreak = "\r\n";

// The parts, each through the step, joined by the word (and a line break) between them.
template <typename Step>
std::string joinparts(const std::vector<std::string>& parts, std::string_view word, Step step)
{
    std::string laid;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        laid += step(parts[i]);
        if (i + 1 < parts.size()) {
            laid += word;
            laid += linebreak;
        }
    }
    return laid;
}

std::string andstep(std::string_view text)
{
    return joinparts(formula::formulaandsplit(text), "And ",
                     [](const std::string& part) { return common::blankcollapse(part); });
}

}  // namespace

// Or is split first and And within each part: 'a AND b or c' gives 'a AND b' and 'c', and the
// first of these then gives a and b.
std::string orandstep(std::string_view text)
{
    return joinparts(formula::formulaorsplit(text), "Or ", andstep);
}

std::string notstep(std::string_view text)
{
    return joinparts(formula::formulanotsplit(text), "Not ",
                     [](const std::string& part) { return orandstep(part); });
}

std::string commentstep(std::string_view text)
{
    const common::TextParts parts = common::textsplit(text, "\"");
    const int count = static_cast<int>(parts.size());
    std::string laid;
    for (int i = 1; i <= count; ++i) {
        laid += parts[i];
        // Parts count from 1, so the even ones lie inside quotes. For x"note"y the parts are x,
        // note and y: part 1 gets the opening quote, part 2 the closing quote and the break, part
        // 3 nothing.
        if (i % 2 == 0) {
            laid += '"';  // the end of a comment ends its line
            laid += linebreak;
        } else if (i < count) {
            laid += '"';
        }
    }
    return laid;
}

std::string endifstep(std::string_view text)
{
    return joinparts(formula::formulaendifsplit(text), "EndIf ",
                     [](const std::string& part) { return common::blankcollapse(part); });
}

std::string formulalayout(int exprmode, std::string_view stored)
{
    // Nested steps run from the inside out, so the EndIf step sees text that already has line
    // breaks. The blank added for uses 0, 5 and 10 comes even after an empty formula, so their
    // laid-out text is never empty.
    switch (exprmode) {
    case 0: return commentstep(orandstep(stored)) + " ";
    case 1: return commentstep(stored);
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
    case 8:
    case 9: return endifstep(commentstep(stored));
    case 5: return endifstep(commentstep(notstep(stored))) + " ";
    case 10: return endifstep(commentstep(orandstep(stored))) + " ";
    default: return std::string(stored);
    }
}

std::string formulaflatten(std::string_view boxtext)
{
    return common::charremove(common::charremove(boxtext, "\r"), "\n");
}

}  // namespace qarn::analysis
