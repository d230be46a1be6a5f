#include <gtest/gtest.h>

#include <string>

#include "minutechart/sound_markers.h"
#include "platform/dates.h"
#include "support/temp_folder.h"

namespace qarn::minutechart::testing {
namespace {

using platform::DateTime;
using platform::timeSerial;

class SoundMarkers : public ::testing::Test {
protected:
    static constexpr DateTime day = 46370;  // 2026-12-14

    void files(const std::string& format, const std::string& results)
    {
        qarn::testing::writeBytes(folder / soundformatfilename, format);
        qarn::testing::writeBytes(folder / ("20261214" + std::string(soundresultfilesuffix)), results);
    }
    soundresultmarks load(int minutes = 5) const
    {
        return soundresultmarksload(folder.path().string() + "/", day, minutes);
    }

    qarn::testing::TempFolder folder;
};

TEST_F(SoundMarkers, NamesInTurnMarkMinusAndPlusOnTheBarOfTheTime)
{
    files("時刻,名前,見出し\r\n1,3,A,B,C\r\n",
          "09:07:45,1301,A\r\n"
          "09:12:00,1301,B\r\n"
          "10:00:10,1301,C\r\n"
          "10:01:00,1301,B\r\n"  // the 10:00 bar keeps its first mark
          "10:30:00,1301, A\r\n" // a blank before the name: no match
          "10:35:00,1301\r\n");  // a short line: no name field, no match
    const soundresultmarks marks = load();
    EXPECT_EQ(marks.count(), 3);
    EXPECT_EQ(marks.markof(day + timeSerial(9, 5, 0)), -1);
    EXPECT_EQ(marks.markof(day + timeSerial(9, 10, 0)), 1);
    EXPECT_EQ(marks.markof(day + timeSerial(10, 0, 0)), -1);
    EXPECT_EQ(marks.markof(day + timeSerial(10, 30, 0)), 0);
    EXPECT_EQ(marks.markof(day + timeSerial(9, 7, 0)), 0);
    EXPECT_EQ(load(1).markof(day + timeSerial(9, 7, 0)), -1) << "1-minute bars";
}

TEST_F(SoundMarkers, TheLastFormatLineHoldsAndAShortLineKeepsNoEarlierField)
{
    files("1,2,X\r\n3,1,A\r\n",
          "A,x,09:30:00\r\n"
          "X,09:40:00\r\n"     // names X only under the first format line
          "A,x\r\n");          // no time column: the previous line's time is not kept
    const soundresultmarks marks = load();
    EXPECT_EQ(marks.count(), 1);
    EXPECT_EQ(marks.markof(day + timeSerial(9, 30, 0)), -1);
}

TEST_F(SoundMarkers, NightResultsLieOnTheNextCalendarDay)
{
    files("1,2,A\r\n",
          "00:30:10,A\r\n"
          "05:59:59,A\r\n"
          "06:00:00,A\r\n"   // 06:00 is the file's own day
          "25:10:00,A\r\n"   // past 23: 01:10 of the next day
          "48:00:00,A\r\n"   // no clock time at all
          "0930,A\r\n"       // a time without ":"
          "ab:10,A\r\n");
    const soundresultmarks marks = load();
    EXPECT_EQ(marks.markof(day + 1 + timeSerial(0, 30, 0)), -1);
    EXPECT_EQ(marks.markof(day + 1 + timeSerial(5, 55, 0)), -1);
    EXPECT_EQ(marks.markof(day + timeSerial(6, 0, 0)), -1);
    EXPECT_EQ(marks.markof(day + 1 + timeSerial(1, 10, 0)), -1);
    EXPECT_EQ(marks.count(), 4);
}

TEST_F(SoundMarkers, ManyMarkersAndMissingFilesAndColumnsOutsideTheLine)
{
    std::string results;
    for (int minute = 0; minute < 1440 * 2; ++minute) {  // more than a thousand lines
        const int clock = minute % 1440;
        results += std::to_string(clock / 60) + ":" + std::to_string(clock % 60) + ":00,A\r\n";
    }
    files("1,2,A\r\n", results);
    EXPECT_EQ(load(1).count(), 1440);

    files("0,2,A\r\n9,2,A\r\n", "10:00:00,A\r\n");
    EXPECT_TRUE(load().empty()) << "a time column beyond every line";
    files("1,2\r\n", "10:00:00,A\r\n");
    EXPECT_TRUE(load().empty()) << "no names";

    std::filesystem::remove(folder / soundformatfilename);
    EXPECT_TRUE(load().empty());
}

}  // namespace
}  // namespace qarn::minutechart::testing
