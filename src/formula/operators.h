#pragma once
// Applying one operator of the formula language, plain or depth-coded, to two numbers.

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qarn::formula {

enum class Operation : std::uint8_t {
    Function,       // "?": the left value names a function (1 Abs ... 11 Tan) or a bound
    Power,          // "^"
    Multiply,       // "*"
    Divide,         // "/"
    IntegerDivide,  // "\"
    Remainder,      // MOD
    Add,            // "+"
    Subtract,       // "-"
    Unknown,        // one or three characters, but no operator: gives -999 yet counts as applied
    Malformed,      // any other length: fails
};

/// An operator text read once: what it does and at which brace depth (0 plain, 1 to 3 coded).
struct OperatorCode {
    Operation operation = Operation::Malformed;
    int depth = 0;
};

OperatorCode classifyOperator(std::string_view text);

/// The bound left by a Ｍａｘ(n) or Ｍｉｎ(n) term: n × 1000 + 0.1 (maximum) or + 0.2
/// (minimum), sign in front for a negative n, as a fixed-point number of ten-thousandths.
/// It travels with its operand's value, so every "?" uses the bound of its own left operand.
using FunctionMarker = std::optional<std::int64_t>;

/// applyOperation for every operation but "*", "/", "+" and "-".
bool applyOtherOperation(Operation operation, double left, double right, const FunctionMarker& leftMarker,
                         double& result);

/// Applies the operation into result; false when it fails: a divisor of 0 (or one that
/// rounds to 0 for "\" and MOD), an operand outside the 32-bit range where one is
/// rounded, a function outside its domain, an overflow, or a "?" whose left value is no
/// function number and whose left operand carries no valid bound. A flag and a number
/// rather than an optional, and the four common ones written here, so that a formula's
/// reduction keeps its values in registers: an optional is put together in memory and
/// read back at once, a stall at every operator.
inline bool applyOperation(Operation operation, double left, double right, const FunctionMarker& leftMarker,
                           double& result)
{
    double value = 0;
    switch (operation) {
    case Operation::Multiply: value = left * right; break;
    case Operation::Divide:
        if (right == 0) {
            return false;
        }
        value = left / right;
        break;
    case Operation::Add: value = left + right; break;
    case Operation::Subtract: value = left - right; break;
    default: return applyOtherOperation(operation, left, right, leftMarker, result);
    }
    if (!std::isfinite(value)) {
        return false;
    }
    result = value;
    return true;
}

/// Applies the operator text: -999 with ok false on failure; -999 with ok true for a text of
/// one or three characters that is no operator.
double formulaoperatorapply(double left, std::string_view op, double right, bool& ok,
                            FunctionMarker leftMarker = std::nullopt);

}  // namespace qarn::formula
