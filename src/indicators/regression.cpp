/*
 * Fits a straight line to a window of closes, or correlates the closes with their position, for
 * four bar series. Each exported function pairs a series with its own x and y tables, refills
 * those tables from the window, and only then runs the calculation on them. The tables are shared
 * state that outlives the call, so the latest call on a series decides what they hold. A window
 * that cannot be filled never reaches the calculation.
 */
#include "indicators/regression.h"

#include "indicators/correlation.h"
#include "indicators/indicator_tables.h"
#include "indicators/series.h"

namespace qarn::indicators {

namespace {

/// A series with its fit arrays and the way its correlation takes the numerator (the
/// weekly fit in double precision, the others in 32-bit floats).
struct FitSeries {
    // Held as a function, so the series is fetched anew each time a window is filled.
    Series (*series)();
    // References to the shared tables, not copies: filling a window through them changes what
    // other readers of the tables see.
    platform::Table<float>& x;
    platform::Table<float>& y;
    CorrelationNumerator numerator;
};

FitSeries dailyfit() { return {dailyseries, regressionxdaily, regressionydaily, CorrelationNumerator::single}; }
FitSeries weeklyfit() { return {weeklyseries, weeklyregressionx, weeklyregressiony, CorrelationNumerator::exact}; }
FitSeries monthlyfit() { return {monthlyseries, regressionxmonthly, regressionymonthly, CorrelationNumerator::single}; }
FitSeries secondfit() { return {secondseries, regressionxsecond, regressionysecond, CorrelationNumerator::single}; }

/// Fills the window's rows from the newest bar back; false at the first bar without data
/// (its y holds dflt, the rows below it stay 0) or when the window leaves the series.
bool fillwindow(const FitSeries& fit, int n, int offset, int dflt)
{
    // A negative n becomes 0 rows here; converted directly to the unsigned size it would ask for a
    // huge table.
    const auto rows = static_cast<std::size_t>(n > 0 ? n : 0);
    // The reset comes before the range checks, so a rejected window also clears the rows of the
    // call before it.
    fit.x.reset(rows);
    fit.y.reset(rows);
    const Series bars = fit.series();
    const long long newest = static_cast<long long>(bars.last()) + offset;
    if (n < 1 || !bars.contains(newest) || !bars.contains(newest - n + 1)) {
        return false;
    }
    const auto missing = static_cast<float>(dflt);
    for (int i = 0; i < n; ++i) {
        // The newest bar goes to row n and the oldest to row 1, so x grows with time and rising
        // closes give a positive slope.
        const int k = n - i;
        const store::dailybar& bar = bars[newest - i];
        fit.x[k] = static_cast<float>(k);
        fit.y[k] = bar.empty() ? missing : bar.close;
        // The row is stored before this test, so the failing bar stays visible. With n of 4 and no
        // data in the bar before the newest, row 4 is complete, row 3 holds x 3 and y dflt, and
        // rows 2 and 1 stay 0.
        if (fit.y[k] == missing) {
            return false;
        }
    }
    return true;
}

// Empty for two reasons the callers treat alike: the window could not be filled, or
// leastsquaresline found no line.
std::optional<fittedline> fittedlinefor(const FitSeries& fit, int n, int offset, int dflt)
{
    if (!fillwindow(fit, n, offset, dflt)) {
        return std::nullopt;
    }
    return leastsquaresline(fit.x, fit.y);
}

float intercept(const FitSeries& fit, int n, int offset, int dflt)
{
    const auto fitted = fittedlinefor(fit, n, offset, dflt);
    return fitted ? fitted->intercept : static_cast<float>(dflt);
}

float slope(const FitSeries& fit, int n, int offset, int dflt)
{
    const auto fitted = fittedlinefor(fit, n, offset, dflt);
    return fitted ? fitted->slope : static_cast<float>(dflt);
}

// Needs no fitted line: it works from the filled tables directly and passes on the numerator
// precision chosen for the series.
float correlation(const FitSeries& fit, int n, int offset, int dflt)
{
    if (!fillwindow(fit, n, offset, dflt)) {
        return static_cast<float>(dflt);
    }
    const auto coefficient = samplecorrelation(fit.x, fit.y, fit.numerator);
    return coefficient ? *coefficient : static_cast<float>(dflt);
}

}  // namespace

// Intercept and slope each refill the tables and fit again. An intercept over 20 bars followed by
// a slope over 10 leaves the 10-bar window in the daily tables.
float regressioninterceptdaily(int n, int offset, int dflt) { return intercept(dailyfit(), n, offset, dflt); }
float regressionslopedaily(int n, int offset, int dflt) { return slope(dailyfit(), n, offset, dflt); }
float regressioncorrelationdaily(int n, int offset, int dflt) { return correlation(dailyfit(), n, offset, dflt); }
float regressioninterceptweekly(int n, int offset, int dflt) { return intercept(weeklyfit(), n, offset, dflt); }
float regressionslopeweekly(int n, int offset, int dflt) { return slope(weeklyfit(), n, offset, dflt); }
float regressioncorrelationweekly(int n, int offset, int dflt) { return correlation(weeklyfit(), n, offset, dflt); }
float regressioninterceptmonthly(int n, int offset, int dflt) { return intercept(monthlyfit(), n, offset, dflt); }
float regressionslopemonthly(int n, int offset, int dflt) { return slope(monthlyfit(), n, offset, dflt); }
float regressioncorrelationmonthly(int n, int offset, int dflt) { return correlation(monthlyfit(), n, offset, dflt); }
float regressioninterceptsecond(int n, int offset, int dflt) { return intercept(secondfit(), n, offset, dflt); }
float regressionslopesecond(int n, int offset, int dflt) { return slope(secondfit(), n, offset, dflt); }
float regressioncorrelationsecond(int n, int offset, int dflt) { return correlation(secondfit(), n, offset, dflt); }

}  // namespace qarn::indicators
