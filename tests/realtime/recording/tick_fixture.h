/*
 * Puts the global settings, feed state, tick state and system tables into a known starting state
 * for a test, and restores them afterwards. A test moves the clock with at(), builds an update
 * from that time with traded() or quotesonly(), and hands it to the recording through write() or
 * evening(). It then reads back the minute cells or the tick file's text and compares them with
 * the expected header and lines. The clock has to be moved first, because traded() takes its
 * minute slot from the current time.
 */
#pragma once
// The tick recording over a small board: a stock, the Nikkei 225 futures, the market
// index and the terminal's dollar row, each with a data slot in two minute-bar day files
// (yesterday's and today's) and in qarn.rtw, the tick files beside them, and a
// fixed clock that the tests move through the trading day.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/instance_marker.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/encoding.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/recording/evening_ticks.h"
#include "realtime/recording/minute_slot.h"
#include "realtime/recording/tick_state.h"
#include "realtime/recording/tick_writer.h"
#include "settings/settings.h"
#include "store/minute_files.h"
#include "store/realtime_work.h"
#include "store/system_tables.h"
#include "support/minute_fixture.h"
#include "support/temp_folder.h"

namespace qarn::testing {

// Board rows (0-based) and their data slots.
inline constexpr int stockrow = 0;
inline constexpr int futuresrow = 1;
inline constexpr int indexrow = 2;
inline constexpr int dollarrow = 3;
// Each slot is its row plus 2, so a row number passed where a slot is meant reaches a different
// record.
inline constexpr int stockslot = 2;
inline constexpr int futuresslot = 3;
inline constexpr int indexslot = 4;
inline constexpr int dollarslot = 5;
inline constexpr int yesterdayfile = 1;
inline constexpr int todayfile = 2;

// A derived fixture that overrides SetUp calls this one first, since the resets here would wipe
// settings made earlier.
class TickFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        realtime::feedstatereset();
        realtime::tickstatereset();
        store::resetsystemtables();
        std::filesystem::create_directories(temp / "app");
        std::filesystem::create_directories(temp / "price");
        settings::appfolder = (temp / "app").string() + "/";
        settings::minutefolder = minutes.folder();
        settings::systemfolder = minutes.folder();
        settings::pricefolder = (temp / "price").string() + "/";
        common::ownsappfolder = true;
        // Day files are numbered from 1, so the newest file's number is also the count.
        settings::minutefilecount = todayfile;
        settings::realtimesettings.RealPutTickDataSwitch = 1;
        settings::realtimesettings.TickersymbolUSDJPY = "USDJPY_";
        // Six records, as many as the minute files are made with, so slots 2 to 5 fit.
        store::realtimeworktable.reset(6);
        row(stockrow, "7203", "\"トヨタ\"", "7203.T", stockslot);
        row(futuresrow, "1006", "\"日経225先物\"", "N225.FUT01.OS", futuresslot);
        row(indexrow, "1001", "\"日経平均\"", "N225", indexslot);
        row(dollarrow, "1061", "\"米ドル\"", "USDJPY_", dollarslot);
        realtime::quoterowcount = 4;
        minutes.date(yesterdayfile, platform::dateSerial(2026, 12, 17));
        minutes.date(todayfile, platform::dateSerial(2026, 12, 18));
        minutes.write();
    }
    void TearDown() override
    {
        realtime::feedstatereset();
        realtime::tickstatereset();
        store::resetsystemtables();
        settings::resetsettings();
        common::ownsappfolder = false;
    }

    static void row(int index, const std::string& code, const std::string& name, const std::string& symbol, int slot)
    {
        // The board rows here are 0-based but quoterows is filled from 1: row 0 goes to element 1.
        realtime::quoterow& r = realtime::quoterows[index + 1];
        r.rowcode = code;
        r.rowname = name;
        r.rowsymbol = symbol;
        r.rowslot = static_cast<std::int16_t>(slot);
        // With a unit of 100, a quoted quantity of 250 becomes 2.5 units.
        r.rowunit = 100;
    }

    /// The clock at "hh:nn:ss" of 2026/12/18, or of the next morning for hours below 9
    /// when `nextmorning`.
    void at(const std::string& time, bool nextmorning = false)
    {
        // The flag alone picks the date; the hour is not looked at.
        const platform::DateTime day = platform::dateSerial(2026, 12, nextmorning ? 19 : 18);
        clock.set(day + *platform::parseTime(time));
    }

    /// A traded update at the clock's time with the quotes 1, 2, 3, 4 (units), ask 0 and bid
    /// 0 unless given.
    realtime::tickupdate traded(const std::string& open, const std::string& high, const std::string& low,
                                const std::string& last, const std::string& volume, const std::string& bid = "0")
    {
        realtime::tickupdate u;
        u.open = open;
        u.high = high;
        u.low = low;
        u.last = last;
        u.volume = volume;
        // Hours before 9 count on from the day before, so 02:00:00 is passed as 26:00:00.
        u.slot = realtime::timetominuteslot(hourplus(platform::formatTime(platform::now())));
        u.pricecount = "1";
        u.tickcount = "1";
        u.askquantity = "1";
        u.asktotal = "3";
        u.bidquantity = "2";
        u.bidtotal = "4";
        u.askprice = "0";
        u.bidprice = bid;
        return u;
    }
    realtime::tickupdate quotesonly(const std::string& bid)
    {
        realtime::tickupdate u = traded("", "", "", "", "", bid);
        // Replaces the slot taken from the clock: 08:59 would be passed as 32:59, while quotes
        // before the opening belong to the first minute.
        u.slot = "1";
        return u;
    }
    static std::string hourplus(const std::string& time)
    {
        // Reads exactly two digits, so the hour needs its leading zero.
        const int hour = std::stoi(time.substr(0, 2));
        return hour < 9 ? std::to_string(hour + 24) + time.substr(2) : time;
    }

    void write(int row, const realtime::tickupdate& u)
    {
        realtime::tickcsvwrite(row, realtime::quoterows[row + 1].rowslot, u);
    }

    /// An evening update of the row at the clock's time, the dispatch's bookkeeping after it.
    void evening(int row, const std::string& last, const std::string& volume)
    {
        const std::optional<realtime::tickfileline> line =
            realtime::eveningtick(row, last, volume, "1", "3", "2", "4", "0", "13990.5");
        // Set after eveningtick has run with the earlier volume and before the save, which is not
        // handed the volume itself. The save takes the 1-based row, eveningtick the 0-based one.
        realtime::quoterows[row + 1].eveningvolume = std::stof(volume);
        realtime::eveningvolumesave(row + 1, line);
    }

    // The slot number s starts at 1. The cells are open, high, low, last and volume in thousands,
    // so a volume of 18000 reads as 18.
    std::array<float, 5> slot(int file, int dataslot, int s, std::string_view extension = ".dat") const
    {
        return store::readminutestock(store::minutefilepath(minutes.folder(), file, extension), dataslot,
                                      extension == ".dat")
            .slots[static_cast<std::size_t>(s - 1)]
            .cells;
    }
    std::string tickfile(const std::string& stem, const std::string& code) const
    {
        // Decoded from code page 932 so that the text compares with the UTF-8 literals of the
        // tests.
        return platform::utf8FromCp932(readBytes(temp / (stem + code + ".csv")));
    }
    static std::string header(const std::string& code, const std::string& name)
    {
        // The name is inserted as given, so the caller passes it with its quotation marks.
        return code + "," + name +
               "\r\n日付,時刻,約定値,約定数量（千株）,売り気配値,買い気配値,売り気配数量（売買単位）,"
               "買い気配数量（売買単位）,売り気配総数量（売買単位）,買い気配総数量（売買単位）\r\n";
    }
    // The quote-tick file has eight columns: those of header() without the traded price and
    // volume.
    static std::string quoteheader(const std::string& code, const std::string& name)
    {
        return code + "," + name +
               "\r\n日付,時刻,売り気配値,買い気配値,売り気配数量（売買単位）,買い気配数量（売買単位）,"
               "売り気配総数量（売買単位）,買い気配総数量（売買単位）\r\n";
    }

    // Declared before minutes, which is built from it and so must be destroyed first.
    TempFolder temp;
    MinuteDayFiles minutes{temp, 6};
    platform::FixedClock clock{platform::dateSerial(2026, 12, 18) + platform::timeSerial(9, 0, 0)};
};

}  // namespace qarn::testing
