/*
 * Holds one walk open while the same day file is changed step after step, and after each step
 * compares what the walk returns with a separate readminuteprices of the same day and slot. The
 * cases build on one another: each starts from the file its predecessor left, so their order is
 * part of the test. Fixed closes and times are checked beside the comparison, since two reads that
 * are wrong alike would still agree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "realtime/screening/engine/minute_prices_walk.h"
#include "settings/settings.h"
#include "store/minute_files.h"
#include "support/minute_fixture.h"
#include "support/temp_folder.h"

namespace qarn::realtime {
namespace {

using testing::slotat;

const platform::DateTime walkday1 = platform::dateSerial(2024, 1, 11);

std::vector<float> closes(const store::minutedayrecord& record)
{
    std::vector<float> values;
    for (const store::minuteslot& slot : record) {
        values.push_back(slot.cells[store::datclose]);
    }
    return values;
}

// Each read of a walk gives the day file as it is at that moment, however it changed since
// the read before: the walk's kept decoding never shows what the file held earlier.
TEST(MinutePricesWalk, EachReadGivesTheDayFileAsItIsAtThatMoment)
{
    testing::TempFolder folder;
    testing::MinuteDayFiles minutes(folder, 4);
    minutes.date(1, walkday1);
    minutes.trade(1, 3, slotat(9, 0), 500, 100);
    minutes.write();
    const auto replaced = [&] {
        // The file written aside and renamed over the one the walk has open.
        testing::TempFolder other;
        testing::MinuteDayFiles aside(other, 4);
        aside.date(1, walkday1 + 4);
        aside.trade(1, 3, slotat(9, 1), 520, 100);
        aside.write();
        const std::string path = store::minutefilepath(minutes.folder(), 1, ".dat");
        // Copied beside the target first, so that the rename stays within one folder and puts a
        // different file under the old name instead of rewriting the old one's bytes.
        std::filesystem::copy_file(store::minutefilepath(aside.folder(), 1, ".dat"), path + ".new");
        std::filesystem::rename(path + ".new", path);
        // The reads that follow must look in the walked folder, not in that of the second fixture,
        // which is gone when this lambda returns.
        settings::minutefolder = minutes.folder();
    };
    struct Case {
        const char* name;
        std::function<void()> change;
        int dataslot;
        float close0901;  // the stock's close at 09:01 after the change
        const char* firsttime;
    } cases[] = {
        {"as written", [] {}, 3, 0, "2024/01/11 09:00:00"},
        {"a minute written in place",
         [&] {
             minutes.trade(1, 3, slotat(9, 1), 510, 200);
             minutes.write();
         },
         3, 510, "2024/01/11 09:00:00"},
        {"the date record written in place", [&] { minutes.date(1, walkday1 + 1); minutes.write(); }, 3, 510,
         "2024/01/12 09:00:00"},
        {"another stock", [] {}, 2, 0, "2024/01/12 09:00:00"},
        {"the file replaced by another", replaced, 3, 520, "2024/01/15 09:00:00"},
        {"the file gone", [&] { std::filesystem::remove(store::minutefilepath(minutes.folder(), 1, ".dat")); },
         3, 0, nullptr},
        {"the file back, longer",
         [&] {
             // Made with 6 where the first file was made with 4, and read at slot 5, so a size
             // remembered from the first file would not do.
             testing::MinuteDayFiles longer(folder, 6);
             longer.date(1, walkday1);
             longer.trade(1, 5, slotat(9, 1), 530, 100);
             longer.write();
         },
         5, 530, "2024/01/11 09:00:00"},
    };
    // Lives across the whole loop; made inside it, a case would start without the decoding kept
    // from the one before.
    const minutepriceswalk walk;
    for (const Case& c : cases) {
        c.change();
        const minutestockday* walked = walkminuteprices(1, c.dataslot);
        // With the file gone the walk still gives a day, with no slot times and a 09:01 close of
        // 0, not a null pointer.
        ASSERT_TRUE(walked != nullptr) << c.name;
        const minutestockday alone = readminuteprices(1, c.dataslot);
        EXPECT_EQ(closes(walked->prices), closes(alone.prices)) << c.name;
        EXPECT_EQ(walked->slottimes, alone.slottimes) << c.name;
        EXPECT_EQ(walked->prices[static_cast<std::size_t>(slotat(9, 1) - 1)].cells[store::datclose], c.close0901)
            << c.name;
        if (c.firsttime != nullptr) {
            ASSERT_FALSE(walked->slottimes.empty()) << c.name;
            EXPECT_EQ(platform::formatDateTime(walked->slottimes.front()), c.firsttime) << c.name;
        } else {
            EXPECT_TRUE(walked->slottimes.empty()) << c.name;
        }
    }
}

}  // namespace
}  // namespace qarn::realtime
