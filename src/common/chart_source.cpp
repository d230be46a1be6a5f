/*
 * Keeps one process-wide pointer to the installed source: setchartsource swaps it without taking
 * ownership, and currentchartsource hands it out or throws while it is null.
 */
#include "common/chart_source.h"

#include <stdexcept>

namespace qarn::common {

namespace {
const chartsource* installed = nullptr;
}

std::function<long long(platform::DateTime)> chartsource::barpositions(int series) const
{
    // The returned function captures this, so the source must outlive it.
    return [this, series](platform::DateTime date) { return barposition(series, date); };
}

const chartsource* setchartsource(const chartsource* source)
{
    const chartsource* previous = installed;
    installed = source;
    return previous;
}

const chartsource& currentchartsource()
{
    if (installed == nullptr) {
        throw std::logic_error("chart mapping used before a chart source was installed");
    }
    return *installed;
}

}  // namespace qarn::common
