/*
 * Fits a line and a correlation to paired moving-average divergences of two stocks. A Pairing
 * picks the daily, weekly or monthly functions, sample() fills the two shared tables with m pairs,
 * and alpha, beta and gamma pass those tables to the fit or the correlation. Whatever fails on the
 * way, be it too few bars, a missing divergence or samples without spread, comes out as dflt. The
 * fit and the correlation read only the tables given to them, so they also work on samples from
 * elsewhere.
 */
#include "indicators/correlation.h"

#include "indicators/averages.h"
#include "indicators/indicator_tables.h"
#include "indicators/series.h"

#include <cmath>
#include <optional>

namespace qarn::indicators {

namespace {

using DivergenceOf = float (*)(int n, int offset, int dflt);

/// The two divergences of one kind of bar and the series whose last bar bounds them.
struct Pairing {
    DivergenceOf second;
    DivergenceOf chart;
    Series (*series)();
};

const Pairing daily{madivergencesecond, madivergencedaily, dailyseries};
const Pairing weekly{madivergencesecondweekly, madivergenceweekly, weeklyseries};
const Pairing monthly{madivergencesecondmonthly, madivergencemonthly, monthlyseries};

/// Fills the sample rows 1 .. m; false when a sample is missing or the bars are too few.
bool sample(const Pairing& pairing, int n, int m, int offset, int dflt)
{
    // Both tables are resized before any check, so a call that fails early does not leave the
    // samples of a previous call behind. A negative m becomes 0 rows, as the cast to an unsigned
    // size would otherwise turn it into a huge count.
    correlationsamplex.reset(m > 0 ? static_cast<std::size_t>(m) : 0);
    correlationsampley.reset(m > 0 ? static_cast<std::size_t>(m) : 0);
    // Offsets count back from the last bar as 0 or negative numbers, so subtracting one raises the
    // need: n = 25, m = 10 and offset -2 ask for 37 bars.
    if (m < 1 || pairing.series().last() < static_cast<long long>(n) + m - offset) {
        return false;
    }
    float missing = static_cast<float>(dflt);
    for (int j = 0; j < m; ++j) {
        float x = pairing.second(n, offset - j, dflt);
        float y = pairing.chart(n, offset - j, dflt);
        // Stored ahead of the missing test, so the pair that ends the sampling can still be read
        // in the tables.
        correlationsamplex[j + 1] = x;
        correlationsampley[j + 1] = y;
        if (x == missing || y == missing) {
            return false;
        }
    }
    return true;
}

// An exponent of 0 gives 1 for every x, 0 included. The fit relies on this to count its pairs and
// to keep the constant term at x = 0.
double power(float x, int exponent) { return std::pow(static_cast<double>(x), exponent); }

/// Adds a term taken in double to a float sum, rounding once.
void accumulate(float& sum, double term) { sum = static_cast<float>(sum + term); }

/// True when the x samples are not all one value: a line through samples of one x has
/// no slope, and rounding seldom leaves its pivot exactly 0.
bool xvaries(const platform::Table<float>& xs)
{
    for (std::size_t j = 2; j <= xs.size(); ++j) {
        if (xs[j] != xs[1]) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Reads ys over the rows of xs, so ys needs at least as many. The pairs (1, 2), (2, 4), (3, 6)
// give the rows 3, 6, 12 and 6, 14, 28. The first pass turns them into 1, 2, 4 and 0, 2, 4, the
// second into 1, 0, 0 and 0, 1, 2: intercept 0, slope 2.
std::optional<fittedline> leastsquaresline(const platform::Table<float>& xs, const platform::Table<float>& ys)
{
    if (!xvaries(xs)) {
        return std::nullopt;
    }
    float matrix[2][3] = {};
    for (std::size_t j = 1; j <= xs.size(); ++j) {
        float x = xs[j];
        float y = ys[j];
        accumulate(matrix[0][0], power(x, 0));
        accumulate(matrix[0][1], power(x, 1));
        accumulate(matrix[1][1], power(x, 2));
        accumulate(matrix[0][2], y * power(x, 0));
        accumulate(matrix[1][2], y * power(x, 1));
    }
    matrix[1][0] = matrix[0][1];
    for (int r = 0; r < 2; ++r) {
        float pivot = matrix[r][r];
        // Tested before the division, so that neither a zero pivot nor an overflowed sum spreads
        // through the row.
        if (pivot == 0 || !std::isfinite(pivot)) {
            return std::nullopt;
        }
        for (int c = r; c < 3; ++c) {
            matrix[r][c] /= pivot;
        }
        int other = 1 - r;
        // Copied first, because the loop below clears the very cell it comes from.
        float factor = matrix[other][r];
        for (int c = r; c < 3; ++c) {
            matrix[other][c] -= matrix[r][c] * factor;
        }
    }
    float c0 = matrix[0][2];
    float c1 = matrix[1][2];
    if (!std::isfinite(c0) || !std::isfinite(c1)) {
        return std::nullopt;
    }
    // The line's value at 0, and its rise from 0 to 1, evaluated as the polynomial.
    auto at0 = static_cast<float>(power(0, 0) * c0 + power(0, 1) * c1);
    // The slope is the difference of two rounded values, so its last digits can differ from c1.
    auto at1 = static_cast<float>(power(1, 0) * c0 + power(1, 1) * c1);
    return fittedline{at0, at1 - at0};
}

std::optional<float> samplecorrelation(const platform::Table<float>& xs, const platform::Table<float>& ys,
                                       CorrelationNumerator numerator)
{
    // Also turns away empty tables, which keeps m above 0 in the divisions below.
    if (!xvaries(xs)) {
        return std::nullopt;
    }
    float sx = 0;
    float sy = 0;
    float sxx = 0;
    float syy = 0;
    float sxy = 0;
    auto m = static_cast<double>(xs.size());
    for (std::size_t j = 1; j <= xs.size(); ++j) {
        float x = xs[j];
        float y = ys[j];
        accumulate(sx, x);
        accumulate(sy, y);
        accumulate(sxx, power(x, 2));
        accumulate(syy, power(y, 2));
        accumulate(sxy, static_cast<double>(x) * y);
    }
    // For x = 1, 2, 3 and y = 2, 4, 6 this is (56 - 48) * (14 - 12) = 16, and top is 28 - 24 = 4,
    // so the result is 4 / 4 = 1.
    double spread = (syy - std::pow(sy, 2) / m) * (sxx - std::pow(sx, 2) / m);
    // Written as a negation so that NaN is refused along with 0 and with a negative product left
    // by rounding; the root below needs a positive value.
    if (!(spread > 0)) {
        return std::nullopt;
    }
    double top = sxy - static_cast<double>(sx) * sy / m;
    if (numerator == CorrelationNumerator::single) {
        // The named floats force a rounding after the product and again after the quotient;
        // merging them into one double expression would change the last digits.
        const float product = sy * sx;
        const float share = product / static_cast<float>(xs.size());
        top = sxy - share;
    }
    return static_cast<float>(top / std::sqrt(spread));
}

namespace {

float alpha(const Pairing& pairing, int n, int m, int offset, int dflt)
{
    if (!sample(pairing, n, m, offset, dflt)) {
        return static_cast<float>(dflt);
    }
    auto line = leastsquaresline(correlationsamplex, correlationsampley);
    return line ? line->intercept : static_cast<float>(dflt);
}

// Samples afresh instead of reusing what alpha left, since any other call may have refilled the
// shared tables in between.
float beta(const Pairing& pairing, int n, int m, int offset, int dflt)
{
    if (!sample(pairing, n, m, offset, dflt)) {
        return static_cast<float>(dflt);
    }
    auto line = leastsquaresline(correlationsamplex, correlationsampley);
    return line ? line->slope : static_cast<float>(dflt);
}

float gamma(const Pairing& pairing, int n, int m, int offset, int dflt)
{
    if (!sample(pairing, n, m, offset, dflt)) {
        return static_cast<float>(dflt);
    }
    auto coefficient = samplecorrelation(correlationsamplex, correlationsampley);
    return coefficient ? *coefficient : static_cast<float>(dflt);
}

}  // namespace

float correlationalphadaily(int n, int m, int offset, int dflt) { return alpha(daily, n, m, offset, dflt); }
float correlationbetadaily(int n, int m, int offset, int dflt) { return beta(daily, n, m, offset, dflt); }
float correlationgammadaily(int n, int m, int offset, int dflt) { return gamma(daily, n, m, offset, dflt); }
float correlationalphaweekly(int n, int m, int offset, int dflt) { return alpha(weekly, n, m, offset, dflt); }
float correlationbetaweekly(int n, int m, int offset, int dflt) { return beta(weekly, n, m, offset, dflt); }
float correlationgammaweekly(int n, int m, int offset, int dflt) { return gamma(weekly, n, m, offset, dflt); }
float correlationalphamonthly(int n, int m, int offset, int dflt) { return alpha(monthly, n, m, offset, dflt); }
float correlationbetamonthly(int n, int m, int offset, int dflt) { return beta(monthly, n, m, offset, dflt); }
float correlationgammamonthly(int n, int m, int offset, int dflt) { return gamma(monthly, n, m, offset, dflt); }

}  // namespace qarn::indicators
