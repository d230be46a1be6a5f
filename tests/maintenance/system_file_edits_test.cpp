#include <gtest/gtest.h>

#include <filesystem>

#include "maintenance/system_file_edits.h"
#include "platform/notifier.h"
#include "store/price_tables.h"
#include "store/stock_lists.h"
#include "store/stock_master.h"
#include "store/system_tables.h"
#include "support/master_fixture.h"
#include "support/record_bytes.h"
#include "support/store_builder.h"
#include "support/temp_folder.h"

namespace qarn::maintenance {
namespace {

namespace fs = std::filesystem;

class SystemFileEditsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store::resetsystemtables();
        store::resetpricetables();
    }
    // Stocks 1 to 4; stocks 2, 3 and 4 in the deleted list (2 and 4 flagged).
    void open(int days = 250)
    {
        store.stocks(4).days(days).deleted(2, 5, -1).deleted(3, 12, 0).deleted(4, 1, -1);
        store.open();
    }
    std::string file(const char* name) const { return testing::readBytes(folder / name); }
    // The deleted list as written: the count record, then code, name, counter, flag each.
    std::string deletedbytes(const std::vector<std::array<int, 3>>& entries) const
    {
        testing::RecordBytes bytes;
        bytes.i32(static_cast<std::int32_t>(entries.size())).text("", 16).i16(0).i16(0);
        for (const auto& [stock, counter, flag] : entries) {
            bytes.i32(store.code(stock)).text("銘柄" + std::to_string(stock), 16).i16(static_cast<std::int16_t>(counter))
                .i16(static_cast<std::int16_t>(flag));
        }
        return bytes.str();
    }
    // qarn.sys as it stands with the header record replaced.
    std::string masterwithheader(int first, int last, int days) const
    {
        return testing::masterHeaderBytes(first, last, days).str() + file("qarn.sys").substr(48);
    }
    choiceoutcome choose(systemfile shown, int column, int item)
    {
        state.selectedcolumn = column;
        return choiceapply(state, shown, item, newestdaydate);
    }
    void makereadonly(const char* name) { fs::permissions(folder / name, fs::perms::owner_read); }
    std::string lastmessage() const { return notifier.shown().empty() ? "" : notifier.shown().back().text; }

    testing::TempFolder folder;
    testing::StoreBuilder store{folder};
    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope{notifier};
    formstate state;
    platform::DateTime newestdaydate = 0;
};

TEST_F(SystemFileEditsTest, AFlagChoiceRewritesOnlyThatEntrysFlag)
{
    open();
    state.selectedcode = store.code(3);
    EXPECT_EQ(choose(systemfile::del, 3, 0).refresh, viewrefresh::page);
    EXPECT_EQ(file("qarn.del"), deletedbytes({{2, 5, -1}, {3, 12, -1}, {4, 1, -1}}));
    state.selectedcode = store.code(2);
    const choiceoutcome outcome = choose(systemfile::del, 3, 1);
    EXPECT_FALSE(outcome.hidebox);  // the box stays open for further choices
    EXPECT_EQ(file("qarn.del"), deletedbytes({{2, 5, 0}, {3, 12, -1}, {4, 1, -1}}));
    EXPECT_EQ(store::deletedlist[1].delistcheck2, 0);
    state.selectedcode = 9999;  // no longer in the list: written back unchanged
    choose(systemfile::del, 3, 0);
    EXPECT_EQ(file("qarn.del"), deletedbytes({{2, 5, 0}, {3, 12, -1}, {4, 1, -1}}));
    EXPECT_TRUE(notifier.shown().empty());
}

TEST_F(SystemFileEditsTest, DeleteRemovesTheEntryAfterYesAndClearsItsFlagAfterNo)
{
    open();
    state.selectedcode = store.code(2);
    notifier.queueAnswer(platform::Answer::No);
    EXPECT_TRUE(choose(systemfile::del, 3, 2).hidebox);
    ASSERT_EQ(notifier.shown().size(), 1U);
    const auto& question = notifier.shown().front();
    EXPECT_EQ(question.text, "削除ファイルから銘柄2(1302)を削除しますか？\r\n"
                             "一時売買停止銘柄になっていた場合、[はい]をクリックして下さい。");
    EXPECT_EQ(question.defaultAnswer, platform::Answer::No);
    EXPECT_EQ(question.icon, platform::MessageIcon::Information);
    EXPECT_EQ(file("qarn.del"), deletedbytes({{2, 5, 0}, {3, 12, 0}, {4, 1, -1}}));
    EXPECT_EQ(store::currentstockcode, store.code(2));

    state.selectedcode = store.code(3);
    notifier.queueAnswer(platform::Answer::Yes);
    choose(systemfile::del, 3, 2);
    EXPECT_EQ(file("qarn.del"), deletedbytes({{2, 5, 0}, {4, 1, -1}}));
    EXPECT_EQ(store::deletedcount, 2);
    EXPECT_EQ(store::deletedlist[2].code, store.code(4));
}

TEST_F(SystemFileEditsTest, ChoicesOverOtherTablesChangeNothing)
{
    open();
    const std::string del = file("qarn.del");
    const std::string sys = file("qarn.sys");
    state.selectedcode = store.code(2);
    for (systemfile shown : {systemfile::ind, systemfile::add}) {
        EXPECT_EQ(choose(shown, 3, 0).refresh, viewrefresh::none);
    }
    EXPECT_EQ(choose(systemfile::sys, 3, 0).refresh, viewrefresh::none);  // the last-file cell
    state.kind = formkind::system;
    EXPECT_EQ(choose(systemfile::sys, 4, 10).refresh, viewrefresh::none);  // days used: the user window's
    EXPECT_EQ(file("qarn.del"), del);
    EXPECT_EQ(file("qarn.sys"), sys);
}

TEST_F(SystemFileEditsTest, TheCounterResetSetsEveryCounterToOne)
{
    open();
    std::vector<double> shares;
    qarndelcount1([&](double done) { shares.push_back(done); });
    EXPECT_EQ(file("qarn.del"), deletedbytes({{2, 1, -1}, {3, 1, 0}, {4, 1, -1}}));
    EXPECT_EQ(shares.size(), 3U);
    EXPECT_DOUBLE_EQ(shares.back(), 100);
}

TEST_F(SystemFileEditsTest, TheCounterResetOfAnEmptyListWritesNothing)
{
    store.stocks(2).days(20);
    store.open();
    const fs::file_time_type written = fs::last_write_time(folder / "qarn.del");
    qarndelcount1([](double) { FAIL() << "no entry to count"; });
    EXPECT_EQ(file("qarn.del"), "");
    EXPECT_EQ(fs::last_write_time(folder / "qarn.del"), written);
}

TEST_F(SystemFileEditsTest, TheFirstFileMovesByEachWindowsRule)
{
    store.marginweeks(3);
    open(1950);  // block files 1 to 20, 50 days in the last
    struct Case {
        formkind kind;
        int item;
        int first;  // 0: refused
        const char* refusal;
    } cases[] = {
        {formkind::user, 10, 0, "データファイルは１０ファイル以上必要です。"},
        {formkind::user, 9, 10, ""},
        {formkind::system, 17, 0, "データファイルは４ファイル以上必要です。"},
        {formkind::system, 16, 17, ""},
        {formkind::system, 19, 0, "データファイルは４ファイル以上必要です。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        state.kind = c.kind;
        const std::string before = file("qarn.sys");
        const int first = store::masterheader.firstblockfile;
        const choiceoutcome outcome = choose(systemfile::sys, 2, c.item);
        if (c.first == 0) {
            EXPECT_EQ(outcome.refresh, viewrefresh::none);
            EXPECT_EQ(lastmessage(), c.refusal);
            EXPECT_EQ(file("qarn.sys"), before);
            EXPECT_EQ(store::masterheader.firstblockfile, first);
        } else {
            EXPECT_EQ(outcome.refresh, viewrefresh::whole);
            EXPECT_EQ(file("qarn.sys"), masterwithheader(c.first, 20, 50));
            EXPECT_EQ(store::masterheader.firstblockfile, c.first);
        }
    }
}

TEST_F(SystemFileEditsTest, TheUserWindowMovesNoFirstFileWithoutEveryMarginFile)
{
    open(1950);
    const std::string before = file("qarn.sys");
    choose(systemfile::sys, 2, 0);
    EXPECT_EQ(lastmessage(), "信用データ（ＱＡＲＮＳｘｘｘ）は全てなければ先頭ファイルを変更できません。");
    EXPECT_EQ(file("qarn.sys"), before);
}

TEST_F(SystemFileEditsTest, DaysUsedReloadTheMarketIndexAndTheNewestDate)
{
    open();  // block files 1 to 3, 50 days used
    const choiceoutcome outcome = choose(systemfile::sys, 4, 36);
    EXPECT_EQ(outcome.refresh, viewrefresh::whole);
    EXPECT_EQ(file("qarn.sys"), masterwithheader(1, 3, 37));
    EXPECT_EQ(store::newestdayindex, 237);
    EXPECT_EQ(store::currentstockcode, 1001);
    EXPECT_EQ(store::secondstockcode, 1001);
    EXPECT_EQ(newestdaydate, store.date(237));
}

TEST_F(SystemFileEditsTest, AFailedWriteLeavesEveryFileAndTableAsItWas)
{
    store.marginweeks(3);
    open(1950);
    const std::string del = file("qarn.del");
    const std::string sys = file("qarn.sys");
    makereadonly("qarn.del");
    makereadonly("qarn.sys");
    struct Case {
        const char* name;
        systemfile shown;
        int column;
        int item;
        std::optional<platform::Answer> answer;
    } cases[] = {
        {"flag", systemfile::del, 3, 1, std::nullopt},
        {"removal", systemfile::del, 3, 2, platform::Answer::Yes},
        {"first file", systemfile::sys, 2, 4, std::nullopt},
        {"days used", systemfile::sys, 4, 10, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.answer) {
            notifier.queueAnswer(*c.answer);
        }
        state.selectedcode = store.code(2);
        choose(c.shown, c.column, c.item);
        const std::string written = c.shown == systemfile::del ? "qarn.del" : "qarn.sys";
        EXPECT_EQ(lastmessage(), "システムファイル（" + store.folder() + written + "）に書き込めませんでした。");
        EXPECT_EQ(notifier.shown().back().icon, platform::MessageIcon::Error);
        EXPECT_EQ(file("qarn.del"), del);
        EXPECT_EQ(file("qarn.sys"), sys);
        EXPECT_EQ(store::deletedcount, 3);
        EXPECT_EQ(store::deletedlist[1].delistcheck2, -1);
        EXPECT_EQ(store::masterheader.firstblockfile, 1);
        EXPECT_EQ(store::masterheader.daysinlastblock, 50);
    }
    qarndelcount1([](double) {});
    EXPECT_EQ(file("qarn.del"), del);
    EXPECT_EQ(store::deletedlist[2].delistcheck1, 12);
}

}  // namespace
}  // namespace qarn::maintenance
