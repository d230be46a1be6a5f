/*
 * Applies one operator of the formula language to two numbers in two stages: the text is
 * classified into an operation and a depth, then the operation is carried out. Inside the file a
 * failed operation is an empty optional, which becomes a false return and, at the text-based entry
 * point, -999 with ok false. The depth plays no part in the arithmetic, so a coded operator
 * computes the same as its plain form.
 */
#include "formula/operators.h"

#include "common/number_helpers.h"
#include "common/text_units.h"
#include "platform/numbers.h"

#include <cmath>
#include <cstdlib>

namespace qarn::formula {

namespace {

constexpr double noValue = -999;

OperatorCode classifyOneCharacter(char c)
{
    struct Entry {
        char symbol;
        Operation operation;
        int depth;
    };
    // One row per operation, with the plain symbol at depth 0 and its three codes after it: 'K' is
    // a multiplication at depth 1. The match is case-sensitive, so 'k' is Unknown.
    static constexpr Entry table[] = {
        {'?', Operation::Function, 0},      {'P', Operation::Function, 1},
        {'Q', Operation::Function, 2},      {'R', Operation::Function, 3},
        {'^', Operation::Power, 0},         {'B', Operation::Power, 1},
        {'C', Operation::Power, 2},         {'D', Operation::Power, 3},
        {'*', Operation::Multiply, 0},      {'K', Operation::Multiply, 1},
        {'L', Operation::Multiply, 2},      {'N', Operation::Multiply, 3},
        {'/', Operation::Divide, 0},        {'W', Operation::Divide, 1},
        {'X', Operation::Divide, 2},        {'Y', Operation::Divide, 3},
        {'\\', Operation::IntegerDivide, 0}, {'E', Operation::IntegerDivide, 1},
        {'F', Operation::IntegerDivide, 2}, {'G', Operation::IntegerDivide, 3},
        {'+', Operation::Add, 0},           {'T', Operation::Add, 1},
        {'U', Operation::Add, 2},           {'V', Operation::Add, 3},
        {'-', Operation::Subtract, 0},      {'H', Operation::Subtract, 1},
        {'I', Operation::Subtract, 2},      {'J', Operation::Subtract, 3},
    };
    for (const Entry& entry : table) {
        if (entry.symbol == c) {
            return {entry.operation, entry.depth};
        }
    }
    return {Operation::Unknown, 0};
}

OperatorCode classifyThreeCharacters(std::string_view text)
{
    if (text == "MOD" || text == "Mod" || text == "mod") {
        return {Operation::Remainder, 0};
    }
    // For the coded forms the place of the lower-case letter does not matter by itself; the exact
    // spelling gives the depth, and a spelling such as "MoD" is Unknown.
    if (text == "mOD") {
        return {Operation::Remainder, 1};
    }
    if (text == "mOd") {
        return {Operation::Remainder, 2};
    }
    if (text == "moD") {
        return {Operation::Remainder, 3};
    }
    return {Operation::Unknown, 0};
}

// Turns an overflow or a NaN into a failure, so neither can travel on through the rest of a
// formula.
std::optional<double> finite(double value)
{
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// The function that a code 1 to 11 names, applied to x.
std::optional<double> applyFunction(int code, double x)
{
    switch (code) {
    case 1: return std::fabs(x);
    case 2: return std::atan(x);
    case 3: return finite(std::cos(x));
    case 4: return finite(std::exp(x));
    case 5: return platform::fix(x);
    case 6: return platform::intFloor(x);
    // The domain tests here and for the square root also turn away a NaN, because comparisons with
    // it are false.
    case 7: return x > 0 ? finite(std::log(x)) : std::nullopt;
    case 8: return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0);
    case 9: return finite(std::sin(x));
    case 10: return x >= 0 ? std::optional<double>(std::sqrt(x)) : std::nullopt;
    case 11: return finite(std::tan(x));
    default: return std::nullopt;
    }
}

// "?" with a left value that is no function number: the bound of a Ｍａｘ/Ｍｉｎ term.
std::optional<double> applyBound(FunctionMarker marker, double right)
{
    if (!marker) {
        return std::nullopt;
    }
    // Maximum with n = -5 is kept as -5000.1, that is -50001000 ten-thousandths. Taking the
    // absolute value first makes the remainder 1000 for either sign, which selects the maximum,
    // and the bound below becomes -5000 / 1000 = -5 with its sign intact.
    std::int64_t fraction = std::llabs(*marker) % platform::moneyScale;
    double bound = platform::roundHalfEven(platform::moneyToDouble(*marker)) / 1000;
    if (fraction == 1000) {
        return common::maximumdouble(bound, right);
    }
    if (fraction == 2000) {
        return common::minimumdouble(bound, right);
    }
    return std::nullopt;
}

std::optional<double> applyFunctionOperator(double left, double right, FunctionMarker marker)
{
    // A whole left value from 1 to 11 is taken as a function number even if a bound came with it;
    // 2.5 or 12 goes on to the bound. The range test comes before the cast, so the conversion to
    // int cannot overflow.
    if (left >= 1 && left <= 11 && left == std::floor(left)) {
        return applyFunction(static_cast<int>(left), right);
    }
    return applyBound(marker, right);
}

// "\" and MOD work on both operands rounded to 32-bit integers.
std::optional<double> applyIntegerOperation(Operation operation, double left, double right)
{
    auto a = platform::toInt32(left);
    auto b = platform::toInt32(right);
    // The zero test has to follow the rounding: a divisor of 0.4 is not 0 as a double but becomes
    // 0 here, and an integer division by it would be undefined.
    if (!a || !b || *b == 0) {
        return std::nullopt;
    }
    // Widened to 64 bits because -2147483648 divided by -1 overflows 32 bits, for the quotient and
    // the remainder alike.
    std::int64_t dividend = *a;
    std::int64_t divisor = *b;
    if (operation == Operation::Remainder) {
        // The remainder takes the sign of the dividend, so -7 MOD 3 gives -1.
        return static_cast<double>(dividend % divisor);
    }
    std::int64_t quotient = dividend / divisor;
    if (quotient > INT32_MAX) {  // -2147483648 \ -1 does not fit
        return std::nullopt;
    }
    return static_cast<double>(quotient);
}

}  // namespace

OperatorCode classifyOperator(std::string_view text)
{
    switch (common::textlength(text)) {
    // A single character that takes several bytes is Unknown, not Malformed, and so still counts
    // as applied.
    case 1: return text.size() == 1 ? classifyOneCharacter(text[0]) : OperatorCode{Operation::Unknown, 0};
    case 3: return classifyThreeCharacters(text);
    default: return {Operation::Malformed, 0};
    }
}

bool applyOtherOperation(Operation operation, double left, double right, const FunctionMarker& leftMarker,
                         double& result)
{
    std::optional<double> value;
    switch (operation) {
    case Operation::Function: value = applyFunctionOperator(left, right, leftMarker); break;
    // A negative base with a fractional exponent gives NaN and 0 to a negative power gives
    // infinity; both fail here.
    case Operation::Power: value = finite(std::pow(left, right)); break;
    case Operation::IntegerDivide:
        if (right != 0) {
            value = applyIntegerOperation(operation, left, right);
        }
        break;
    case Operation::Remainder: value = applyIntegerOperation(operation, left, right); break;
    case Operation::Multiply:
    case Operation::Divide:
    case Operation::Add:
    case Operation::Subtract:  // applyOperation's own
    case Operation::Unknown:
    case Operation::Malformed: break;
    }
    if (!value) {
        return false;
    }
    // The result is written on success only, so after a failure the caller's variable keeps its
    // earlier content.
    result = *value;
    return true;
}

double formulaoperatorapply(double left, std::string_view op, double right, bool& ok,
                            FunctionMarker leftMarker)
{
    OperatorCode code = classifyOperator(op);
    // This value matters only for the early return below; for a real operator it is replaced by
    // the outcome of the operation.
    ok = code.operation == Operation::Unknown;
    if (code.operation == Operation::Unknown || code.operation == Operation::Malformed) {
        return noValue;
    }
    double result = noValue;
    ok = applyOperation(code.operation, left, right, leftMarker, result);
    // Callers must look at ok, not at the number: 1 - 1000 is also -999, with ok true.
    return ok ? result : noValue;
}

}  // namespace qarn::formula
