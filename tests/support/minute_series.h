#pragma once
// The minute series held in memory, for the tests of what reads them: the settings of a
// small minute store, every time slot of the loaded days dated and untraded, bars set by
// day and clock time, then packed by the store's own builder under a fixed clock.

#include <cstdint>
#include <initializer_list>

#include "platform/clock.h"
#include "platform/dates.h"
#include "settings/settings.h"
#include "store/minute_bar_index.h"
#include "store/minute_files.h"
#include "store/minute_tables.h"
#include "store/system_tables.h"

namespace qarn::testing {

/// Stock 1301 at master row 2 and data slot `dataslot`, the chart stock, with one split of
/// `ratio` whose rights end on `rightsdate`.
inline void splitstock(int dataslot, float ratio, platform::DateTime rightsdate)
{
    store::stockmaster.reset(2);
    store::stockmaster[2].code = 1301;
    store::stockmaster[2].dataslot = dataslot;
    store::currentstockindex = 2;
    store::splitlistrow row;
    row.code = 1301;
    row.splits.push_back({ratio, rightsdate});
    store::splitlist.reset(0);
    store::splitlist.push_back(row);
    store::splitcount = 1;
}

/// Settings of a minute store: three day files, all shown, 5-minute bars in every series.
inline void minutesettings(int files = 3, int shown = 3, int minutes = 5)
{
    settings::resetsettings();
    settings::minutefilecount = static_cast<std::int16_t>(files);
    settings::DaytimeFileViewcount = static_cast<std::int16_t>(shown);
    settings::minutesperbar = settings::minutesperbarx = settings::minutesperbary =
        static_cast<std::int16_t>(minutes);
    settings::barsperday = settings::barsperdayx = settings::barsperdayy = 1440 / minutes;
    settings::daily_hige_check = 1;
    settings::bunkatsu_auto_check = 1;
    store::resetminutetables();
}

/// Prices and volume of one bar; volume -1 leaves the slot untraded.
struct BarPrices {
    float open;
    float high;
    float low;
    float close;
    float volume = 100;
};

/// Days 1 .. files of the four series, day 1 dated firstday and each next day the calendar
/// day after; the clock stands at 20:00 of the last day unless a test moves it.
class MinuteSeriesFixture {
public:
    static constexpr platform::DateTime defaultfirstday = 46370;  // 2026-12-14

    explicit MinuteSeriesFixture(int files = 3, int minutes = 5,
                                 platform::DateTime firstday = defaultfirstday)
        : files_(files), minutes_(minutes), firstday_(firstday),
          clock_(firstday + files - 1 + platform::timeSerial(20, 0, 0))
    {
        minutesettings(files, files, minutes);
        for (store::MinuteSeries series : allseries) {
            clear(series);
        }
    }
    ~MinuteSeriesFixture()
    {
        settings::resetsettings();
        store::resetminutetables();
    }
    MinuteSeriesFixture(const MinuteSeriesFixture&) = delete;
    MinuteSeriesFixture& operator=(const MinuteSeriesFixture&) = delete;

    static constexpr store::MinuteSeries allseries[] = {
        store::MinuteSeries::base, store::MinuteSeries::second, store::MinuteSeries::x,
        store::MinuteSeries::y};

    int perday() const { return 1440 / minutes_; }
    /// The end slot of a series, from which offsets count.
    std::int32_t endslot() const { return files_ * perday(); }
    /// The slot of the bar that covers h:m of trading day d (hours 0 to 8: the night after).
    std::int32_t slot(int day, int hour, int minute) const
    {
        return (day - 1) * perday() + (store::minuteslotofclock(hour, minute) - 1) / minutes_ + 1;
    }
    /// The offset of that slot, as a chart evaluating its bar passes it.
    std::int32_t offset(int day, int hour, int minute) const
    {
        return slot(day, hour, minute) - endslot();
    }
    platform::DateTime day(int d) const { return firstday_ + d - 1; }

    store::minutebar& bar(store::MinuteSeries series, int day, int hour, int minute)
    {
        return store::minuteseriesrefs(series).bars[slot(day, hour, minute)];
    }

    /// Bars in consecutive slots from h:m of day d on.
    void bars(store::MinuteSeries series, int day, int hour, int minute,
              std::initializer_list<BarPrices> prices)
    {
        std::int32_t s = slot(day, hour, minute);
        for (const BarPrices& p : prices) {
            store::minutebar& b = store::minuteseriesrefs(series).bars[s++];
            b.open = p.open;
            b.high = p.high;
            b.low = p.low;
            b.close = p.close;
            b.volume = p.volume;
        }
    }
    /// Bars of one price each (open = high = low = close) in consecutive slots.
    void closes(store::MinuteSeries series, int day, int hour, int minute,
                std::initializer_list<float> prices, float volume = 100)
    {
        std::int32_t s = slot(day, hour, minute);
        for (float p : prices) {
            store::minutebar& b = store::minuteseriesrefs(series).bars[s++];
            b.open = b.high = b.low = b.close = p;
            b.volume = volume;
        }
    }
    /// Traded bars in every slot from h1:m1 up to h2:m2 of day d; the price of each bar is
    /// price(position in the run from 0).
    template <typename Price>
    void session(store::MinuteSeries series, int day, int h1, int m1, int h2, int m2, Price price,
                 float volume = 100)
    {
        int k = 0;
        for (std::int32_t s = slot(day, h1, m1); s <= slot(day, h2, m2); ++s, ++k) {
            store::minutebar& b = store::minuteseriesrefs(series).bars[s];
            b.open = b.high = b.low = b.close = static_cast<float>(price(k));
            b.volume = volume;
        }
    }

    /// Packs the series under the fixture's clock; returns the packed count.
    std::int32_t build(store::MinuteSeries series = store::MinuteSeries::base)
    {
        return store::barindexbuild(series);
    }
    void setclock(platform::DateTime now) { clock_.set(now); }

private:
    void clear(store::MinuteSeries series)
    {
        store::MinuteBarTable& table = store::minuteseriesrefs(series).bars;
        table.reset(static_cast<std::size_t>(endslot()));
        for (int d = 1; d <= files_; ++d) {
            for (int k = 1; k <= perday(); ++k) {
                store::minutebar& b = table[(d - 1) * perday() + k];
                b.datetime = store::minuteslottime(day(d), (k - 1) * minutes_ + 1);
                b.volume = -1;
            }
        }
    }

    int files_;
    int minutes_;
    platform::DateTime firstday_;
    platform::FixedClock clock_;
};

}  // namespace qarn::testing
