/*
 * Checks two separate parts: the file of ranking item lists and the clock of the ranking runs. The
 * list file is a header record with the count and the list last shown, then one record per list,
 * each 66 bytes long. The expected bytes are built here field by field, so a changed layout shows
 * even if reading and writing still agree with each other. A list file is loaded before it is
 * changed, and load takes the list to start with when the file has none. The timer functions take
 * plain numbers and need no file.
 */
#include <gtest/gtest.h>

#include "platform/encoding.h"
#include "platform/files.h"
#include "realtime/ranking/ranking_item_lists.h"
#include "realtime/ranking/ranking_timer.h"
#include "support/folder_snapshot.h"
#include "support/record_bytes.h"
#include "support/temp_folder.h"

namespace qarn::realtime {
namespace {

testing::RecordBytes headerrecord(std::int16_t count, std::int16_t lastshown)
{
    testing::RecordBytes b;
    b.i16(count).i16(lastshown).zeros(62);
    return b;
}

testing::RecordBytes listrecord(const rankitemlist& list)
{
    testing::RecordBytes b;
    b.i16(list.key);
    for (std::int16_t item : list.items) {
        b.i16(item);
    }
    b.text(list.name, 50);
    return b;
}

const rankitemlist standard{0, {3, 4, 5, 6, 7, 8, 10}, "標準ランキング項目リスト"};
const rankitemlist volumes{1, {4, 3, 5, 6, 33, -1, 0}, "出来高 重視"};
const rankitemlist quotes{6, {15, 16, 17, 18, 19, 20, 21}, "気配"};

class RankingListsTest : public ::testing::Test {
protected:
    std::string bytes() const { return testing::readBytes(path); }
    testing::TempFolder temp;
    std::filesystem::path path = temp / "qarn.rsl";
};

TEST_F(RankingListsTest, AFileWithoutListsIsMadeFromTheSettings)
{
    rankitemlistfile lists(path);
    ASSERT_TRUE(lists.load(standard));
    EXPECT_EQ(bytes(), headerrecord(1, 0).str() + listrecord(standard).str());
    ASSERT_EQ(lists.lists().size(), 1u);
    EXPECT_EQ(lists.lists()[0].name, standard.name);
    // A header that counts no lists makes the record behind it void: quotes is discarded, and the
    // file starts again with the standard list and last shown back at 0.
    testing::writeBytes(path, headerrecord(0, 3).str() + listrecord(quotes).str());
    ASSERT_TRUE(lists.load(standard));
    EXPECT_EQ(bytes(), headerrecord(1, 0).str() + listrecord(standard).str());
}

TEST_F(RankingListsTest, AddChangeAndDeleteRewriteTheirRecords)
{
    rankitemlistfile lists(path);
    ASSERT_TRUE(lists.load(standard));
    ASSERT_TRUE(lists.add(volumes));
    EXPECT_EQ(bytes(), headerrecord(2, 1).str() + listrecord(standard).str() + listrecord(volumes).str());
    EXPECT_EQ(rankitemlistshownname(lists.lists()[1]), "出来高重視");
    ASSERT_TRUE(lists.add(quotes));
    rankitemlist changed = volumes;
    changed.name = rankitemlistshownname(volumes);
    changed.items[5] = 9;
    ASSERT_TRUE(lists.change(1, changed));
    // Changing a list also makes it the one last shown, so the header holds 1 here.
    EXPECT_EQ(bytes(), headerrecord(3, 1).str() + listrecord(standard).str() + listrecord(changed).str() +
                           listrecord(quotes).str());
    ASSERT_TRUE(lists.remove(0));
    // Removing list 0 moves the later records up but does not shorten the file, so the old third
    // record remains as a second copy of quotes. The count of 2 in the header keeps it from being
    // read, as the next load shows.
    EXPECT_EQ(bytes(), headerrecord(2, 0).str() + listrecord(changed).str() + listrecord(quotes).str() +
                           listrecord(quotes).str());
    ASSERT_TRUE(lists.load(standard));
    ASSERT_EQ(lists.lists().size(), 2u);
    EXPECT_EQ(lists.lists()[1].name, "気配");
    ASSERT_TRUE(lists.add(standard));
    ASSERT_TRUE(lists.remove(2));
    EXPECT_EQ(lists.header().lastshown, 1);
    EXPECT_EQ(bytes().size(), 4 * rankitemlistrecordlength);
    lists.show(0);
    ASSERT_TRUE(lists.save());
    EXPECT_EQ(bytes().substr(0, 66), headerrecord(2, 0).str());
}

TEST_F(RankingListsTest, DamagedValuesReadAsNoneAndLongNamesAreCut)
{
    testing::RecordBytes damaged;
    damaged.i16(9).i16(40).i16(-3).i16(33).i16(0).i16(1).i16(2).i16(3).text("壊れた", 50);
    testing::writeBytes(path, headerrecord(1, 5).str() + damaged.str());
    rankitemlistfile lists(path);
    ASSERT_TRUE(lists.load(standard));
    EXPECT_EQ(lists.header().lastshown, 0);
    // Key 9 and the items 40 and -3 are out of range and read as -1, while 33 and 0 are kept. Last
    // shown 5 with a single list falls back to 0.
    EXPECT_EQ(lists.lists()[0].key, -1);
    EXPECT_EQ(lists.lists()[0].items, (std::array<std::int16_t, 7>{-1, -1, 33, 0, 1, 2, 3}));
    rankitemlist longname = quotes;
    longname.name = std::string(25, 'x') + "気配気配気配気配気配気配気配";  // 25 + 28 bytes
    ASSERT_TRUE(lists.add(longname));
    // The name lies behind two records, the key and seven items (66 * 2 + 2 + 14). Of its 53 bytes
    // 50 would fit, but byte 50 is the first half of a two-byte character, so the cut falls at 25
    // + 24 = 49 and a blank fills the field.
    EXPECT_EQ(bytes().substr(66 * 2 + 16), std::string(25, 'x') + platform::cp932FromUtf8("気配気配気配気配気配気配") + " ");
}

// Each rewrite of the file killed before each step of its replacement, or failing at it:
// the file is always the one before or the one after, a failure before the rename leaves
// it as before and is reported, and the next load reads it whole.
TEST_F(RankingListsTest, ARewriteStoppedAtAnyStepLeavesTheFileBeforeOrAfter)
{
    const struct {
        const char* name;
        std::function<platform::WriteResult(rankitemlistfile&)> write;
    } writers[] = {
        {"add", [](rankitemlistfile& lists) { return lists.add(quotes); }},
        {"change", [](rankitemlistfile& lists) { return lists.change(1, quotes); }},
        {"remove", [](rankitemlistfile& lists) { return lists.remove(0); }},
        {"save", [](rankitemlistfile& lists) { lists.show(1); return lists.save(); }},
    };
    constexpr platform::ReplaceStep steps[] = {platform::ReplaceStep::create, platform::ReplaceStep::fill,
                                               platform::ReplaceStep::sync, platform::ReplaceStep::rename,
                                               platform::ReplaceStep::folderSync};
    const std::string before = headerrecord(2, 0).str() + listrecord(standard).str() + listrecord(volumes).str();
    for (const auto& writer : writers) {
        testing::writeBytes(path, before);
        rankitemlistfile whole(path);
        ASSERT_TRUE(whole.load(standard));
        // An undisturbed run gives the file to compare with. Every writer changes some byte, save
        // by moving last shown from 0 to 1, so before and after can be told apart.
        ASSERT_TRUE(writer.write(whole));
        const std::string after = bytes();
        for (const platform::ReplaceStep step : steps) {
            SCOPED_TRACE(std::string(writer.name) + " at step " + std::to_string(static_cast<int>(step)));
            for (const bool kill : {true, false}) {
                testing::writeBytes(path, before);
                rankitemlistfile lists(path);
                ASSERT_TRUE(lists.load(standard));
                // The hook is global and holds references to step and kill, so it is cleared
                // before the next load. The checks up to there are EXPECT, since a failing ASSERT
                // would return with the hook still set.
                platform::replacestepfault = [&](platform::ReplaceStep at) {
                    if (at == step && kill) {
                        testing::killself();
                    }
                    return at == step;
                };
                if (kill) {
                    EXPECT_TRUE(testing::killedinchild([&] { (void)writer.write(lists); }));
                } else {
                    EXPECT_FALSE(writer.write(lists));
                }
                platform::replacestepfault = nullptr;
                const std::string now = bytes();
                EXPECT_TRUE(now == before || now == after);
                // The comparison leans on the order of the enum, with folderSync after rename. At
                // folderSync the rename is already done, so a reported failure can still leave the
                // new file.
                if (step < platform::ReplaceStep::folderSync) {
                    EXPECT_EQ(now, before);
                }
                rankitemlistfile next(path);
                ASSERT_TRUE(next.load(standard));
                EXPECT_EQ(next.lists().size(), now == before ? 2u : whole.lists().size());
            }
        }
    }
}

TEST(RankingTimerTest, RunsFallOnMultiplesOfTheIntervalPastEachHour)
{
    const struct {
        int interval;
        int runsperhour;
        int lastrun;  // seconds past the hour
    } cases[] = {{5, 720, 3595}, {35, 103, 3570}, {55, 66, 3575}, {60, 60, 3540}, {0, 0, -1}};
    // Counting starts again at each full hour. An interval of 35 runs at 0, 35 .. 3570 (102 * 35),
    // which is 103 runs, and then at 7200 after a gap of 30 seconds, although 7200 is no multiple
    // of 35.
    for (const auto& c : cases) {
        int runs = 0;
        int last = -1;
        for (int s = 3600; s < 7200; ++s) {  // 01:00:00 to 01:59:59 at night
            if (rankingtickdue(s, c.interval)) {
                ++runs;
                last = s - 3600;
            }
        }
        EXPECT_EQ(runs, c.runsperhour) << c.interval;
        EXPECT_EQ(last, c.lastrun) << c.interval;
        EXPECT_EQ(rankingtickdue(7200, c.interval), c.interval != 0) << c.interval;
    }
    EXPECT_TRUE(rankingtickdue(5400, 5));  // 01:30:00
    EXPECT_FALSE(rankingtickdue(5400 + 35 + 30, 35));
}

TEST(RankingTimerTest, StoredIntervalsAndTheLineKeeping)
{
    const int stored[][3] = {{5, 5, 1}, {0, 0, 0}, {60, 60, 12}, {7, 7, 1}, {-5, 5, 1}, {61, 5, 1}, {1000, 5, 1}};
    // Stored values outside 0 .. 60 become 5. A 7 is kept as it is and shares entry 1 with 5, as
    // entries go in steps of five up to 12 for 60.
    for (const auto& s : stored) {
        EXPECT_EQ(rankinginterval(s[0]), s[1]) << s[0];
        EXPECT_EQ(rankingintervalentry(rankinginterval(s[0])), s[2]) << s[0];
    }
    EXPECT_TRUE(rankingkeepslines(60, 5));
    EXPECT_FALSE(rankingkeepslines(60, 1));
    EXPECT_TRUE(rankingkeepslines(55, 1));
}

}  // namespace
}  // namespace qarn::realtime
