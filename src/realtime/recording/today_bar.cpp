/*
 * Builds today's price and volume entry of a stock from a row's texts or from relayed numbers, and
 * reads the last day of the newest block file back as texts. The builders only return the entry
 * and leave storing it to the caller. Volume is divided by 1000 going in and multiplied by 1000
 * coming out, so 1500 shares are held as 1.5.
 */
#include "realtime/recording/today_bar.h"

#include "common/session_time.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "realtime/recording/tick_files.h"
#include "store/daily_blocks.h"
#include "store/system_tables.h"

namespace qarn::realtime {

namespace {

int clockhour() { return platform::timeOfDay(platform::now()).hour; }

}  // namespace

std::optional<todaybarentry> todaybarof(int dataslot, const std::string& open, const std::string& high,
                                        const std::string& low, const std::string& close, const std::string& volume,
                                        const std::string& bidprice)
{
    // A complete bar wins at any hour; the bid is looked at only when one of the five texts fails.
    if (const auto bar = singles<5>({&open, &high, &low, &close, &volume})) {
        const auto& v = *bar;
        return todaybarentry{dataslot, {v[0], v[1], v[2], v[3], v[4] / 1000.0f}};
    }
    if (const auto bid = singles<1>({&bidprice}); bid && clockhour() == 8) {
        const float b = (*bid)[0];
        return todaybarentry{dataslot, {b, b, b, b, -1}};
    }
    return std::nullopt;
}

std::optional<todaybarentry> todaybarofrelay(int dataslot, float open, float high, float low, float last, float volume,
                                             float bidprice)
{
    // The hours 0 to 6 count on as 24 to 30: 02:30 gives 26 and takes the bar, while 7 stays 7 and
    // gives no entry.
    const std::string shifted = common::hourplus24upto6(platform::formatTime(platform::now()));
    const int hour = std::stoi(shifted.substr(0, shifted.find(':')));
    if (hour >= 9) {
        return todaybarentry{dataslot, {open, high, low, last, volume / 1000.0f}};
    }
    if (hour == 8) {
        return todaybarentry{dataslot, {bidprice, bidprice, bidprice, bidprice, -1}};
    }
    return std::nullopt;
}

std::array<std::string, 5> todaybarread(int dataslot)
{
    std::array<std::string, 5> texts = {"0", "0", "0", "0", "0"};
    const int days = store::masterheader.daysinlastblock;
    platform::RecordFile file(store::dailyblockpath(store::masterheader.lastblockfile), store::dailyblockrecordlength,
                              platform::FileAccess::read);
    // Must come before the read: with no day in the block, days - 1 would wrap to a huge offset.
    if (dataslot < 1 || days < 1 || days > store::daysperblock || file.recordCount() < dataslot) {
        return texts;
    }
    // A day takes 20 bytes of the stock's record, so the third day starts at byte 40.
    const store::dailyslot day =
        store::decodeDailySlot(platform::FieldReader(file.read(dataslot)), static_cast<std::size_t>(days - 1) * 20);
    texts = {platform::formatSingle(day.open), platform::formatSingle(day.high), platform::formatSingle(day.low),
             platform::formatSingle(day.close), platform::formatSingle(day.volume * 1000)};
    return texts;
}

}  // namespace qarn::realtime
