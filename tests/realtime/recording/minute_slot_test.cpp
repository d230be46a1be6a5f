/*
 * Checks two lookups against tables of cases: a clock text to its minute slot, and a board item
 * with its value to a colour. The slots come from the text alone, while the colours are read from
 * global settings that the test sets and resets.
 */
#include <gtest/gtest.h>

#include <string>

#include "realtime/board/item_colour.h"
#include "realtime/recording/minute_slot.h"
#include "settings/settings.h"

namespace qarn::realtime {
namespace {

// A slot is a text, and an empty one means the time has none. A skip flag other than 0 gives none
// even for a valid time.
struct SlotCase {
    const char* name;
    const char* time;
    std::int16_t skip;
    const char* slot;
};

// Slot 1 is 09:00 and each minute adds one, so 11:30, 150 minutes later, is 151. Hours after
// midnight count only when raised by 24: 27:15 is 18 * 60 + 15 + 1 = 1096, while 03:15 has no
// slot.
constexpr SlotCase slotcases[] = {
    {"opening", "09:00", 0, "1"},
    {"seconds never count", "09:00:59", 0, "1"},
    {"one-digit hour", "9:01", 0, "2"},
    {"midday break has slots", "11:30", 0, "151"},
    {"close", "15:00", 0, "361"},
    {"evening", "16:30", 0, "451"},
    {"before midnight", "23:59", 0, "900"},
    {"midnight raised", "24:00", 0, "901"},
    {"night raised", "27:15:10", 0, "1096"},
    {"last slot", "32:59", 0, "1440"},
    {"past the last slot", "32:60", 0, ""},
    {"hour 33", "33:00", 0, ""},
    {"pre-opening is slot 1", "08:45", 0, "1"},
    {"8 o'clock", "08:00", 0, "1"},
    {"before 8", "07:59", 0, ""},
    {"night not raised", "03:15", 0, ""},
    {"no colon", "1530", 0, ""},
    {"empty", "", 0, ""},
    {"not a number", "ab:cd", 0, ""},
    {"skip flag", "10:00", -1, ""},
    {"negative minute before the day", "09:-5", 0, ""},
};

TEST(MinuteSlotTest, TimesToSlots)
{
    for (const SlotCase& c : slotcases) {
        EXPECT_EQ(timetominuteslot(c.time, c.skip), c.slot) << c.name;
    }
}

TEST(ItemColourTest, ColoursByItemAndSign)
{
    settings::resetsettings();
    // Each setting gets its own number, so the result shows which one was used.
    settings::chartchar_color = 1;
    settings::chartup_color = 2;
    settings::chartdown_color = 3;
    settings::mnunk225_color = 4;
    settings::dekidakachart_color = 5;
    struct {
        const char* item;
        float value;
        std::int32_t colour;
    } const cases[] = {
        {"前日比", 5, 2},        {"前日比", -5, 3},          {"前日比", 0, 1},
        {"買気配現在率", 0.1f, 2}, {"気配合計比", -0.5f, 3},   {"現在値", -10, 4},
        {"現在値", 10, 4},        {"出来高", 100, 5},         {"始値", -5, 1},
        {"価格ﾃｨｯｸ", 5, 1},       {"前日終値", -1, 1},        {"未知の項目", 5, 1},
    };
    // The change items follow the sign, with the plain colour at 0; the current price and the
    // volume keep their own colour, and unknown items get the plain one.
    for (const auto& c : cases) {
        EXPECT_EQ(realitemcolour(c.item, c.value), c.colour) << c.item << " " << c.value;
    }
    settings::resetsettings();
}

}  // namespace
}  // namespace qarn::realtime
