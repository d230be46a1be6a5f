#pragma once
// The expectations of one term lookup that the word tests share: a value, a failure with
// -999, a failure that left the value as it was (0 in these tests), or the end of the chain
// with the operand untouched.

#include "formula/terms/term_chain.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace qarn::formula::testing {

constexpr double fails = -999.5;       // expected: failed with -999
constexpr double failskeeping = -0.5;  // expected: failed, the value left at 0
constexpr double untouched = -12345;   // expected: the chain ended, value and flag as they were

inline void expectoutcome(const TermOutcome& outcome, double expected, std::string_view term)
{
    if (expected == fails || expected == failskeeping) {
        EXPECT_EQ(outcome.kind, TermOutcome::Kind::Failed) << term;
        EXPECT_EQ(outcome.value, expected == fails ? -999 : 0) << term;
    } else if (expected == untouched) {
        EXPECT_EQ(outcome.kind, TermOutcome::Kind::Untouched) << term;
    } else {
        EXPECT_EQ(outcome.kind, TermOutcome::Kind::Value) << term;
        EXPECT_DOUBLE_EQ(outcome.value, expected) << term;
    }
}

/// A term of the program's chain, looked up at a bar offset, and what it should give.
struct TermCase {
    const char* term;
    double expected;
    std::int32_t barOffset = 0;
};

inline void expectterms(EvaluationContext& context, std::initializer_list<TermCase> cases)
{
    for (const TermCase& c : cases) {
        std::int32_t barOffset = c.barOffset;
        expectoutcome(programtermchain().lookup(c.term, barOffset, context), c.expected, c.term);
    }
}

}  // namespace qarn::formula::testing
