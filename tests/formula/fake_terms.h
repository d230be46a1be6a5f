#pragma once
// A term lookup for tests: fixed values by term text, the function words of the engine,
// and a record of every term looked up.

#include "formula/context.h"
#include "formula/terms.h"

#include <map>
#include <string>
#include <vector>

namespace qarn::formula::testing {

class FakeTerms final : public TermResolver {
public:
    std::map<std::string, TermOutcome> terms;
    std::vector<std::string> looked;

    FakeTerms& set(const std::string& term, double value)
    {
        terms[term] = TermOutcome::of(value);
        return *this;
    }
    FakeTerms& fail(const std::string& term)
    {
        terms[term] = TermOutcome::failed();
        return *this;
    }

    TermOutcome lookup(std::string_view term, std::int32_t& barOffset,
                       EvaluationContext&) override
    {
        looked.emplace_back(term);
        if (term == "足位置(0)") {  // the bar offset the formula is evaluated for
            return TermOutcome::of(barOffset);
        }
        if (term == "終値(tcurrentday)") {
            barOffset = 0;
            return TermOutcome::of(500);
        }
        if (auto found = terms.find(std::string(term)); found != terms.end()) {
            return found->second;
        }
        return functionwordterm(term).value_or(TermOutcome::untouched());
    }
};

}  // namespace qarn::formula::testing
