/*
 * Implements the checked argument access of TermCall: positions count from 1, and sums are formed
 * in a wider type and tested before they are narrowed.
 */
#include "formula/terms/term_words.h"

#include "platform/numbers.h"

#include <cstdint>
#include <string>

namespace qarn::formula {

namespace {

std::size_t slot(const TermArguments& arguments, int i)
{
    // With count 2, argument 2 gives index 1 and argument 3 throws. The last test keeps the index
    // inside the ten-element arrays even if count is larger.
    if (i < 1 || i > arguments.count || i > maxtermarguments) {
        throw TermError("argument " + std::to_string(i) + " missing");
    }
    return static_cast<std::size_t>(i - 1);
}

}  // namespace

void detail::novalue() { throw TermError("the built-in has no value"); }

double TermCall::number(int i) const { return arguments.values[slot(arguments, i)]; }

std::string_view TermCall::text(int i) const { return arguments.texts[slot(arguments, i)]; }

// int16 also comes here for a position out of range, so slot raises the error.
std::int16_t TermCall::roundedint16(int i) const
{
    auto value = platform::toInt16(arguments.values[slot(arguments, i)]);
    if (!value) {
        throw TermError("argument beyond 16 bits");
    }
    return *value;
}

std::int16_t TermCall::offset16(int i) const
{
    std::int32_t sum = offset(i);
    if (sum < INT16_MIN || sum > INT16_MAX) {
        throw TermError("offset beyond 16 bits");
    }
    return static_cast<std::int16_t>(sum);
}

std::int32_t TermCall::seriesrow(int i, int count) const
{
    // The 16-bit test precedes barOffset: argument 1 with count 32767 throws even when barOffset
    // is -1.
    long long row = static_cast<long long>(int16(i)) + count;
    if (row < INT16_MIN || row > INT16_MAX) {
        throw TermError("row beyond 16 bits");
    }
    row += barOffset;
    if (row < INT32_MIN || row > INT32_MAX) {
        throw TermError("row beyond 32 bits");
    }
    return static_cast<std::int32_t>(row);
}

}  // namespace qarn::formula
