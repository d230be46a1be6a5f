#include "indicators/regression.h"

#include "indicators/correlation.h"
#include "indicators/indicator_tables.h"
#include "indicators/series.h"

namespace qarn::indicators {

namespace {

/// Fills the window's rows from the newest week back; false at the first week without
/// data (its y holds dflt, the rows below it stay 0) or when the window leaves the series.
bool fillweeklywindow(int n, int offset, int dflt)
{
    const auto rows = static_cast<std::size_t>(n > 0 ? n : 0);
    weeklyregressionx.reset(rows);
    weeklyregressiony.reset(rows);
    const Series weeks = weeklyseries();
    const long long newest = static_cast<long long>(weeks.last()) + offset;
    if (n < 1 || !weeks.contains(newest) || !weeks.contains(newest - n + 1)) {
        return false;
    }
    const auto missing = static_cast<float>(dflt);
    for (int i = 0; i < n; ++i) {
        const int k = n - i;
        const store::dailybar& week = weeks[newest - i];
        weeklyregressionx[k] = static_cast<float>(k);
        weeklyregressiony[k] = week.empty() ? missing : week.close;
        if (weeklyregressiony[k] == missing) {
            return false;
        }
    }
    return true;
}

std::optional<fittedline> weeklyline(int n, int offset, int dflt)
{
    if (!fillweeklywindow(n, offset, dflt)) {
        return std::nullopt;
    }
    return leastsquaresline(weeklyregressionx, weeklyregressiony);
}

}  // namespace

float regressioninterceptweekly(int n, int offset, int dflt)
{
    const auto line = weeklyline(n, offset, dflt);
    return line ? line->intercept : static_cast<float>(dflt);
}

float regressionslopeweekly(int n, int offset, int dflt)
{
    const auto line = weeklyline(n, offset, dflt);
    return line ? line->slope : static_cast<float>(dflt);
}

float regressioncorrelationweekly(int n, int offset, int dflt)
{
    if (!fillweeklywindow(n, offset, dflt)) {
        return static_cast<float>(dflt);
    }
    const auto coefficient = samplecorrelation(weeklyregressionx, weeklyregressiony);
    return coefficient ? *coefficient : static_cast<float>(dflt);
}

}  // namespace qarn::indicators
