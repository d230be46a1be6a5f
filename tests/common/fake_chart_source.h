#pragma once
// A chart source over plain vectors, and prices in yen, for the tests of the mappings and the trend-line
// clipping. Installs itself for its lifetime and clears the common tables on both ends.

#include <array>
#include <vector>

#include "common/chart_source.h"
#include "common/common_tables.h"
#include "platform/dates.h"
#include "platform/numbers.h"

namespace qarn::common {

inline platform::Money yen(double value) { return *platform::moneyFromDouble(value); }
/// The price the mappings give where a point maps to none.
inline const platform::Money none = -999 * platform::moneyScale;

class FakeChartSource : public chartsource {
public:
    static constexpr platform::DateTime firstday = 40000;  // 2009-07-06

    FakeChartSource()
    {
        resetcommontables();
        previous_ = setchartsource(this);
    }
    ~FakeChartSource() override
    {
        setchartsource(previous_);
        resetcommontables();
    }
    FakeChartSource(const FakeChartSource&) = delete;
    FakeChartSource& operator=(const FakeChartSource&) = delete;

    /// count bars on consecutive days from firstday, the last one shown.
    void setbars(int series, int count)
    {
        bars_[series].clear();
        for (int i = 0; i < count; ++i) {
            bars_[series].push_back({firstday + i, false});
        }
        lastshown_[series] = count;
    }
    /// loadeddays minute days of slots, day d dated firstday + d - 1, slot 1 at 09:00.
    void setminutedays(int loadeddays, int minutesperbar)
    {
        state.minutesperbar = minutesperbar;
        const int perday = 1440 / minutesperbar;
        minutes_.clear();
        for (int day = 0; day < loadeddays; ++day) {
            for (int slot = 0; slot < perday; ++slot) {
                minutes_.push_back({slotdate(day + 1, slot * minutesperbar), false});
            }
        }
    }
    static platform::DateTime slotdate(int day, int minutesafter9)
    {
        return firstday + day - 1 + (9 * 60 + minutesafter9) / 1440.0;
    }
    static platform::DateTime dayof(long long index) { return firstday + index - 1; }

    chartbar& barat(int series, long long index)
    {
        return series == seriesminute ? minutes_.at(index - 1) : bars_[series].at(index - 1);
    }
    void setlastshown(int series, int index) { lastshown_[series] = index; }

    chartview state;

    chartview view() const override { return state; }
    int barcount(int series) const override { return static_cast<int>(bars_[series].size()); }
    int lastshownbar(int series) const override { return lastshown_[series]; }
    chartbar bar(int series, long long index) const override
    {
        const auto& table = series == seriesminute ? minutes_ : bars_[series];
        if (index < 1 || index > static_cast<long long>(table.size())) {
            return {};
        }
        return table[index - 1];
    }
    /// The day with that date; for the minute chart the slot at or before the time.
    long long barposition(int series, platform::DateTime date) const override
    {
        const auto& table = series == seriesminute ? minutes_ : bars_[series];
        long long found = -999;
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (table[i].date == date || (series == seriesminute && table[i].date < date)) {
                found = static_cast<long long>(i) + 1;
            }
        }
        return found;
    }

private:
    const chartsource* previous_ = nullptr;
    std::array<std::vector<chartbar>, 4> bars_;
    std::array<int, 4> lastshown_{};
    std::vector<chartbar> minutes_;
};

}  // namespace qarn::common
