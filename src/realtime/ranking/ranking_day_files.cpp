/*
 * Holds one day's price, book and quote files open and reads a stock's record from each at the
 * same slot. A day counts only when all three records can be read in full.
 */
#include "realtime/ranking/ranking_day_files.h"

#include "settings/settings.h"
#include "store/minute_files.h"

namespace qarn::realtime {

namespace {

platform::RecordFile openday(const std::string& stem, const char* extension)
{
    // The parts are joined as they stand, so minutefolder must already end with its separator.
    return {settings::minutefolder + stem + extension, store::minuterecordlength, platform::FileAccess::read};
}

bool readrecord(const platform::RecordFile& file, int dataslot, store::minutedayrecord& slots)
{
    platform::Bytes record(store::minuterecordlength, 0);
    if (!file.readWhole(dataslot, record)) {
        return false;
    }
    slots = store::decodeminutedayrecord(record);
    return true;
}

}  // namespace

rankingdayfiles::rankingdayfiles(const std::string& stem)
    : prices_(openday(stem, ".dat")), book_(openday(stem, ".da1")), quotes_(openday(stem, ".da2"))
{
}

std::optional<minutestockday> rankingdayfiles::read(int dataslot) const
{
    minutestockday day;
    // The slot test comes first, so no file is touched for a slot below 1.
    if (dataslot < 1 || !readrecord(prices_, dataslot, day.prices) || !readrecord(book_, dataslot, day.book) ||
        !readrecord(quotes_, dataslot, day.quotes)) {
        return std::nullopt;
    }
    return day;
}

}  // namespace qarn::realtime
