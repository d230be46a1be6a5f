#pragma once
// The trading day the screening tests run on, and hand-built days of one stock for the tests
// of the real-time item values: every minute untraded until a test sets it.

#include "platform/dates.h"
#include "realtime/screening/engine/minute_stock_day.h"

namespace qarn::realtime::testday {

/// The day the screenings run on, and a time of it.
inline const platform::DateTime passday = platform::dateSerial(2026, 12, 16);

inline platform::DateTime at(int hour, int minute, int second = 0)
{
    return passday + platform::timeSerial(hour, minute, second);
}

class DayBuilder {
public:
    DayBuilder& bar(int slot, float open, float high, float low, float close, float volume = 100)
    {
        cells(day.prices, slot) = {open, high, low, close, volume};
        return *this;
    }
    /// An untraded minute that still carries prices (as the live store leaves them).
    DayBuilder& untraded(int slot, float close) { return bar(slot, 0, 0, 0, close, -1); }
    DayBuilder& book(int slot, float ask, float asktotal, float bid, float bidtotal)
    {
        cells(day.book, slot) = {ask, asktotal, bid, bidtotal, 0};
        return *this;
    }
    DayBuilder& quote(int slot, float priceticks, float volumeticks, float ask, float bid)
    {
        cells(day.quotes, slot) = {0, priceticks, volumeticks, ask, bid};
        return *this;
    }
    minutestockday day = emptyminutestockday();

private:
    static std::array<float, 5>& cells(store::minutedayrecord& record, int slot)
    {
        return record[static_cast<std::size_t>(slot - 1)].cells;
    }
};

}  // namespace qarn::realtime::testday
