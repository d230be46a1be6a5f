/*
 * Checks the saved lists of screening items against the exact bytes of their file. Each test loads
 * the lists, then registers, changes, chooses, deletes or closes, and compares the file, the
 * settings and the window's texts with what that step should leave. The chosen list lives in
 * global settings and window state, so the fixture resets both before and after, and points the
 * system folder at a temporary one. Questions to the user are answered by a scripted notifier,
 * whose answers must be queued before the call that asks.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/notifier.h"
#include "realtime/screening/screening_state.h"
#include "realtime/screening/window/screening_item_lists.h"
#include "settings/settings.h"
#include "support/record_bytes.h"
#include "support/temp_folder.h"

namespace qarn::realtime {
namespace {

using platform::Answer;

// One list as a test states it. The key and the seven items together are the eight values of
// RealScreening, the key first.
struct listfields {
    std::int16_t key;
    std::array<std::int16_t, 7> items;
    std::string name;
    std::int16_t order;
    std::int16_t ranks;
};

// The header is as long as a record: 2 + 2 + 68 = 72 bytes.
std::string listheader(std::int16_t count, std::int16_t current)
{
    testing::RecordBytes b;
    b.i16(count).i16(current).zeros(68);
    return b.str();
}

// A record takes 2 + 7 * 2 + 50 + 3 * 2 = 72 bytes, so a header and one record make the 144 bytes
// checked below. The name fills a field of fixed width whatever its length.
std::string record(const listfields& list)
{
    testing::RecordBytes b;
    b.i16(list.key);
    for (std::int16_t item : list.items) {
        b.i16(item);
    }
    b.text(list.name, 50).i16(list.order).i16(list.ranks).i16(0);
    return b.str();
}

const listfields standardlist{0, {3, 4, 5, 6, 7, 8, 10}, "標準スクリーニング結果表示項目リスト", 0, 0};

class ScreeningItemListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        screeningwindowreset();
        settings::systemfolder = temp.path().string() + "/";
        auto& chosen = settings::realtimesettings;
        chosen.RealScreening = {0, 3, 4, 5, 6, 7, 8, 10};
        chosen.RealScreeningSelectList = standardlist.name;
    }
    void TearDown() override
    {
        settings::resetsettings();
        screeningwindowreset();
    }

    std::string bytes() const { return testing::readBytes(path); }
    std::vector<std::string> shownnames() const
    {
        std::vector<std::string> names;
        for (const itemlist& list : screeningitemlistsheld()) {
            names.push_back(itemlistshownname(list));
        }
        return names;
    }
    /// The items chosen in the boxes, the ranking order and limit, then 登録 with `name`.
    void entry(int p, const std::string& name, std::array<std::int16_t, 8> items, std::int16_t order, int ranks)
    {
        // The entry reads the items, order and limit from the globals, so they are set first. A p
        // of -1 registers a new list; any other names the list to change, counted from 0.
        settings::realtimesettings.RealScreening = items;
        screeningwindow.rankingorder = order;
        screeningwindow.ranklimittext = std::to_string(ranks);
        notify.queueAnswer(Answer::Yes);
        screeningitemlistentry(p, name, notify);
    }
    std::string lastshown() const { return notify.shown().empty() ? "" : notify.shown().back().text; }

    testing::TempFolder temp;
    std::filesystem::path path = temp / "qarn.ssl";
    platform::ScriptedNotifier notify;
};

TEST_F(ScreeningItemListsTest, RegisterChangeAndDeleteRewriteTheFile)
{
    // No file exists yet, so loading creates one that holds the standard list alone.
    screeningitemlistsload(notify);
    EXPECT_EQ(bytes(), listheader(1, 0) + record(standardlist));
    EXPECT_EQ(bytes().size(), 144u);
    EXPECT_EQ(screeningwindow.displayitemtexts[0], "現在値");
    EXPECT_EQ(screeningwindow.displayitemtexts[3], "出来高ﾃｨｯｸ");
    EXPECT_EQ(screeningwindow.displayitemtexts[6], "価格変動率");

    const listfields volumes{2, {4, 3, 9, 33, 0, 1, 2}, "出来高 重視", 1, 12};
    entry(-1, volumes.name, {2, 4, 3, 9, 33, 0, 1, 2}, 1, 12);
    EXPECT_EQ(lastshown(), "新規に作成するリアル株価スクリーニング項目リストの名称を\r\n「出来高 重視」として登録しますか？");
    EXPECT_EQ(bytes(), listheader(2, 1) + record(standardlist) + record(volumes));
    EXPECT_EQ(settings::realtimesettings.RealScreeningSelectListNo, 1);
    // The shown name drops the space that the stored name keeps.
    EXPECT_EQ(shownnames(), (std::vector<std::string>{"標準スクリーニング結果表示項目リスト", "出来高重視"}));

    const listfields quotes{6, {15, 16, 17, 18, 19, 20, 21}, "気配", 0, 0};
    entry(-1, quotes.name, {6, 15, 16, 17, 18, 19, 20, 21}, 0, 0);
    // Answering No leaves the two registered lists and the standard one, three in all.
    notify.queueAnswer(Answer::No);
    screeningitemlistentry(-1, "取りやめ", notify);
    EXPECT_EQ(screeningitemlistsheld().size(), 3u);

    // Changing list 2 stores the name as the selection shows it, then deleting it at once
    // leaves lists 1 and 3 as they were and the old last record in place.
    screeningitemlistchoose(1, notify);
    // The chosen name comes back as stored, padded to the field's width: 出来高 重視 takes 11 bytes in
    // CP932, so 39 spaces fill the 50.
    EXPECT_EQ(settings::realtimesettings.RealScreeningSelectList, "出来高 重視" + std::string(39, ' '));
    EXPECT_EQ(screeningwindow.rankingorder, 1);
    EXPECT_EQ(screeningwindow.ranklimittext, "12");
    const listfields changed{0, {4, 3, 9, 33, 0, 1, 5}, "出来高重視", 0, 30};
    entry(1, "出来高重視", {0, 4, 3, 9, 33, 0, 1, 5}, 0, 30);
    EXPECT_EQ(lastshown(), "リアル株価スクリーニング項目リスト名称\r\n「出来高重視」の内容を変更しますか？");
    EXPECT_EQ(bytes(), listheader(3, 1) + record(standardlist) + record(changed) + record(quotes));
    screeningitemlistdelete(1, notify);
    // Deleting moves the last record up into the gap but does not shorten the file, so the 気配
    // record stands twice while the header counts two lists. The first list becomes the chosen one
    // and its items return to the settings.
    EXPECT_EQ(bytes(), listheader(2, 0) + record(standardlist) + record(quotes) + record(quotes));
    EXPECT_EQ(settings::realtimesettings.RealScreeningSelectListNo, 0);
    EXPECT_EQ(settings::realtimesettings.RealScreening, (std::array<std::int16_t, 8>{0, 3, 4, 5, 6, 7, 8, 10}));

    screeningitemlistdelete(-1, notify);
    EXPECT_EQ(lastshown(), "既存のリストでないため（作成途中のリストのため）、リアル株価スクリーニング項目選択リストから削除できません。");
    screeningitemlistdelete(0, notify);
    EXPECT_EQ(shownnames(), (std::vector<std::string>{"気配"}));
    screeningitemlistdelete(0, notify);
    EXPECT_EQ(lastshown(), "最後のリストのため、リアル株価スクリーニング項目選択リストから削除できません。");
    EXPECT_EQ(bytes().substr(0, 72), listheader(1, 0));
    // A leftover answer would mean that one of the questions was never asked.
    EXPECT_EQ(notify.unusedAnswers(), 0u);
}

TEST_F(ScreeningItemListsTest, AStoredListNumberNamingNoListTakesTheFirstAndCloseWritesRecordOne)
{
    const listfields quotes{1, {15, 16, 17, 18, 19, 20, 21}, "気配", 3, 5};
    // The word after the two counts fills header bytes the lists do not use, which shows whether a
    // rewrite preserves them.
    testing::RecordBytes kept;
    kept.i16(2).i16(1).raw("keep").zeros(64);
    testing::writeBytes(path, kept.str() + record(standardlist) + record(quotes));
    settings::realtimesettings.RealScreeningSelectListNo = 7;
    screeningitemlistsload(notify);
    // Only numbers 0 and 1 name a list here, so 7 falls back to 0.
    EXPECT_EQ(settings::realtimesettings.RealScreeningSelectListNo, 0);
    EXPECT_EQ(screeningwindow.displayitemtexts[0], "現在値");

    settings::realtimesettings.RealScreeningSelectListNo = 1;
    screeningitemlistsload(notify);
    EXPECT_EQ(screeningwindow.displayitemtexts[0], "売気配数量");
    EXPECT_EQ(screeningwindow.rankingorder, 1);  // any order but 0 is descending
    EXPECT_EQ(settings::realtimesettings.RealScreening[0], 1);
    screeningitemlistsclose(notify);
    testing::RecordBytes closed;
    closed.i16(2).i16(1).raw("keep").zeros(64);
    // The expected bytes equal those written at the start: the stored order of list 2 stays 3
    // although the window holds it as 1.
    EXPECT_EQ(bytes(), closed.str() + record(standardlist) + record(quotes));
    EXPECT_TRUE(notify.shown().empty());
}

TEST_F(ScreeningItemListsTest, AFileThatCannotBeReadOrWrittenIsToldAndTheListsStay)
{
    screeningitemlistsload(notify);
    std::filesystem::remove(path);
    // A directory in the file's place makes both reading and writing fail, whatever rights the
    // test runs with.
    std::filesystem::create_directory(path);  // neither readable nor replaceable as a file
    entry(-1, "新しい", {0, 1, 2, 3, 4, 5, 6, 7}, 0, 0);
    // The first message is the question whether to register, the second the warning that the file
    // failed. The new list is then not held, and the selection stays at 0.
    ASSERT_EQ(notify.shown().size(), 2u);
    EXPECT_EQ(lastshown().rfind("リアル株価スクリーニング項目リストファイル（" + path.string() + "）を読み書きできませんでした。", 0), 0u);
    EXPECT_EQ(notify.shown().back().icon, platform::MessageIcon::Warning);
    EXPECT_EQ(shownnames(), (std::vector<std::string>{"標準スクリーニング結果表示項目リスト"}));
    EXPECT_EQ(settings::realtimesettings.RealScreeningSelectListNo, 0);
    screeningitemlistsload(notify);
    EXPECT_EQ(notify.shown().size(), 3u);
    EXPECT_EQ(shownnames(), (std::vector<std::string>{"標準スクリーニング結果表示項目リスト"}));
}

}  // namespace
}  // namespace qarn::realtime
