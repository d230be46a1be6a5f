#pragma once
// The least-squares line and the correlation between the moving-average divergences of
// the second stock (x) and the chart stock (y) at m successive bars ending at the offset:
// alpha the line's intercept, beta its slope, gamma the correlation coefficient. Every
// call leaves its samples in correlationsamplex and correlationsampley (rows 1 .. m, the
// pair at the offset first), also when it gives dflt. Needs n + m bars up to the offset;
// a missing divergence (equal to dflt) gives dflt, as do samples that define no line or
// no correlation. Not rounded.

#include <optional>

#include "platform/table.h"

namespace qarn::indicators {

/// A straight line y = intercept + slope x.
struct fittedline {
    float intercept;
    float slope;
};

/// The least-squares line through the sample pairs (x[j], y[j]), rows 1 .. size, from
/// the normal equations solved by Gauss-Jordan elimination without row exchange, sums
/// kept in 32-bit floats; nothing when the x samples are all one value or the system is
/// singular.
std::optional<fittedline> leastsquaresline(const platform::Table<float>& x, const platform::Table<float>& y);
/// How the numerator of the correlation, sum(xy) - sum(x) sum(y) / n, is worked out: in
/// double precision, or step by step in 32-bit floats as the least-squares fits of the
/// daily, monthly and second-stock closes take it.
enum class CorrelationNumerator { exact, single };

/// Pearson's correlation coefficient of the same pairs (the root and the quotient in
/// double precision); nothing when either side does not vary.
std::optional<float> samplecorrelation(const platform::Table<float>& x, const platform::Table<float>& y,
                                       CorrelationNumerator numerator = CorrelationNumerator::exact);

float correlationalphadaily(int n, int m, int offset, int dflt);
float correlationbetadaily(int n, int m, int offset, int dflt);
float correlationgammadaily(int n, int m, int offset, int dflt);
float correlationalphaweekly(int n, int m, int offset, int dflt);
float correlationbetaweekly(int n, int m, int offset, int dflt);
float correlationgammaweekly(int n, int m, int offset, int dflt);
float correlationalphamonthly(int n, int m, int offset, int dflt);
float correlationbetamonthly(int n, int m, int offset, int dflt);
float correlationgammamonthly(int n, int m, int offset, int dflt);

}  // namespace qarn::indicators
