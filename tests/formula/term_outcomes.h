#pragma once
// The expectations of one term lookup that the word tests share: a value, a failure with
// -999, or a failure that left the value as it was (0 in these tests).

#include "formula/terms/term_chain.h"

#include <gtest/gtest.h>

#include <string_view>

namespace qarn::formula::testing {

constexpr double fails = -999.5;       // expected: failed with -999
constexpr double failskeeping = -0.5;  // expected: failed, the value left at 0

inline void expectoutcome(const TermOutcome& outcome, double expected, std::string_view term)
{
    if (expected == fails || expected == failskeeping) {
        EXPECT_EQ(outcome.kind, TermOutcome::Kind::Failed) << term;
        EXPECT_EQ(outcome.value, expected == fails ? -999 : 0) << term;
    } else {
        EXPECT_EQ(outcome.kind, TermOutcome::Kind::Value) << term;
        EXPECT_DOUBLE_EQ(outcome.value, expected) << term;
    }
}

}  // namespace qarn::formula::testing
