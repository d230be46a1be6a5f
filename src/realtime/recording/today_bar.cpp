#include "realtime/recording/today_bar.h"

#include "common/session_time.h"
#include "download/quote_stores.h"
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

void todaybarstore(int dataslot, const std::string& open, const std::string& high, const std::string& low,
                   const std::string& close, const std::string& volume, const std::string& /*askprice*/,
                   const std::string& bidprice)
{
    if (const auto bar = singles<5>({&open, &high, &low, &close, &volume})) {
        const auto& v = *bar;
        download::todayentrystore(dataslot, {v[0], v[1], v[2], v[3], v[4] / 1000.0f});
    } else if (const auto bid = singles<1>({&bidprice}); bid && clockhour() == 8) {
        const float b = (*bid)[0];
        download::todayentrystore(dataslot, {b, b, b, b, -1});
    }
}

void todaybarstorerelay(int dataslot, float open, float high, float low, float last, float volume,
                        float /*askprice*/, float bidprice)
{
    const std::string shifted = common::hourplus24upto6(platform::formatTime(platform::now()));
    const int hour = std::stoi(shifted.substr(0, shifted.find(':')));
    if (hour >= 9) {
        download::todayentrystore(dataslot, {open, high, low, last, volume / 1000.0f});
    } else if (hour == 8) {
        download::todayentrystore(dataslot, {bidprice, bidprice, bidprice, bidprice, -1});
    }
}

std::array<std::string, 5> todaybarread(int dataslot)
{
    std::array<std::string, 5> texts = {"0", "0", "0", "0", "0"};
    const int days = store::masterheader.daysinlastblock;
    platform::RecordFile file(store::dailyblockpath(store::masterheader.lastblockfile), store::dailyblockrecordlength,
                              platform::FileAccess::read);
    if (dataslot < 1 || days < 1 || days > store::daysperblock || file.recordCount() < dataslot) {
        return texts;
    }
    const store::dailyslot day =
        store::decodeDailySlot(platform::FieldReader(file.read(dataslot)), static_cast<std::size_t>(days - 1) * 20);
    texts = {platform::formatSingle(day.open), platform::formatSingle(day.high), platform::formatSingle(day.low),
             platform::formatSingle(day.close), platform::formatSingle(day.volume * 1000)};
    return texts;
}

}  // namespace qarn::realtime
