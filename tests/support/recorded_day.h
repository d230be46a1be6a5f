#pragma once
// A recorded trading day for the tests of the real-time screening: the stock master of the
// second stock 1001 and three stocks 1301 to 1303 (rows and data slots 2 to 5), three
// minute-bar day files dated the two trading days before the day and the day itself, and
// the day's tick files of the three stocks (trades with their quotes from 09:00 to 15:00,
// a few a minute, each stock in a rhythm of its own). The ticks go into the newest day file
// the way the recorded ticks are replayed: converted, loaded, and each stored through
// minutetickstore with the fake clock standing at its time, up to the moment a test
// chooses; a pass at that moment then sees the day as the live recording left it. The
// runs over recorded data replay the same tick files.
//
//     testing::TempFolder temp;
//     testing::RecordedDay day(temp);
//     day.storeuntil(day.at(10, 0));     // the clock now stands at 10:00:00
//     realtime::screeningpassall();

#include <cstdint>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/dates.h"
#include "realtime/recording/replay_ticks.h"
#include "support/temp_folder.h"

namespace qarn::testing {

class RecordedDay {
public:
    static constexpr int stockcount = 3;
    static constexpr std::int32_t firstcode = 1301;  // 1301, 1302, 1303
    static constexpr int firstrow = 3;               // 1301's master row and data slot
    static constexpr std::int32_t secondcode = 1001;

    /// The folders of the settings in the temporary folder, the master, the day files and
    /// the tick files; nothing stored yet, the clock at 08:59:00 of the day.
    explicit RecordedDay(const TempFolder& folder);
    ~RecordedDay();
    RecordedDay(const RecordedDay&) = delete;
    RecordedDay& operator=(const RecordedDay&) = delete;

    platform::DateTime day() const { return day_; }
    platform::DateTime at(int hour, int minute, int second = 0) const;

    /// The day's ticks of every stock, in time order (equal times stock by stock).
    const std::vector<realtime::replaytick>& ticks() const { return ticks_; }

    /// Stores the ticks not yet stored up to the moment, the clock at each tick's time,
    /// and leaves the clock at the moment.
    void storeuntil(platform::DateTime moment);

    platform::FixedClock& clock() { return clock_; }

private:
    void writetickfiles() const;
    void loadticks();

    platform::DateTime day_;
    platform::FixedClock clock_;
    std::vector<realtime::replaytick> ticks_;
    std::size_t stored_ = 0;
};

}  // namespace qarn::testing
