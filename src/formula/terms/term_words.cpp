#include "formula/terms/term_words.h"

#include "platform/numbers.h"

#include <string>

namespace qarn::formula {

namespace {

std::size_t slot(const TermArguments& arguments, int i)
{
    if (i < 1 || i > arguments.count || i > maxtermarguments) {
        throw TermError("argument " + std::to_string(i) + " missing");
    }
    return static_cast<std::size_t>(i - 1);
}

}  // namespace

double TermCall::number(int i) const { return arguments.values[slot(arguments, i)]; }

std::string_view TermCall::text(int i) const { return arguments.texts[slot(arguments, i)]; }

std::int16_t TermCall::int16(int i) const
{
    auto value = platform::toInt16(number(i));
    if (!value) {
        throw TermError("argument beyond 16 bits");
    }
    return *value;
}

std::int32_t TermCall::offset(int i) const
{
    auto value = platform::toInt32(static_cast<double>(int16(i)) + barOffset);
    if (!value) {
        throw TermError("offset beyond 32 bits");
    }
    return *value;
}

std::int16_t TermCall::offset16(int i) const
{
    auto value = platform::toInt16(static_cast<double>(offset(i)));
    if (!value) {
        throw TermError("offset beyond 16 bits");
    }
    return *value;
}

}  // namespace qarn::formula
