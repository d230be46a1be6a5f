/*
 * Checks two steps of editing a condition: bringing a date that is too early up to the first
 * trading day, and writing a condition file back while recording its title and path. Both leave
 * their results in globals, so the fixture resets the shared tables and transfer state around each
 * test. Messages go to a scripted notifier, where a test can see whether there were any.
 */
#include <gtest/gtest.h>

#include "analysis/editor/condition_editing.h"
#include "analysis/editor/expression_transfer.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/price_tables.h"
#include "store/system_tables.h"
#include "support/store_builder.h"
#include "support/temp_folder.h"

namespace qarn::analysis {
namespace {

class ConditionEditingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        store::resetsystemtables();
        store::resetpricetables();
        resetexpressiontransfer();
    }
    void TearDown() override
    {
        store::resetsystemtables();
        store::resetpricetables();
        resetexpressiontransfer();
    }

    testing::TempFolder folder;
    platform::ScriptedNotifier notes;
    // Declared after notes because it refers to it, and so it is destroyed first.
    platform::NotifierScope scope{notes};
};

TEST_F(ConditionEditingTest, ADateBeforeTheFirstDayBecomesTheFirstDay)
{
    for (bool with6501 : {true, false}) {
        SCOPED_TRACE(with6501);
        testing::TempFolder data;
        testing::StoreBuilder built(data);
        built.stocks(3).days(150);
        if (with6501) {
            built.stockcode(3, 6501);
        }
        built.open();
        // Cleared first, so that a 4 afterwards can only come from the calls below. Rows start at
        // 2, which puts the third stock, renamed to 6501, in row 4.
        store::currentstockindex = 0;
        const platform::DateTime saturday = platform::dateSerial(2024, 3, 2);
        // Only the first date changes. A Saturday without trading and a day far past the newest
        // one both come back as asked.
        const std::pair<platform::DateTime, platform::DateTime> cases[] = {
            {built.date(1) - 30, built.date(1)},
            {built.date(1), built.date(1)},
            {saturday, saturday},
            {built.date(150) + 100, built.date(150) + 100},
        };
        for (const auto& [asked, shown] : cases) {
            EXPECT_EQ(conditiondateshown(asked), shown);
        }
        // With 6501 it is the chart stock with its bars; without it nothing is loaded.
        EXPECT_EQ(store::currentstockindex, with6501 ? 4 : 0);
        EXPECT_TRUE(notes.shown().empty());
    }
}

TEST_F(ConditionEditingTest, WritingBackSetsTheTitleAndPath)
{
    const ConditionFields fields{"題", folder.path().string() + "/", "2024/05/10", "全銘柄", "a", "", "", false, 0};
    const std::string path = (folder / "c.txt").string();
    // An empty path, a missing folder and a path that is itself a folder all fail, and the title
    // must still be empty afterwards: it is set only once the file has been written.
    EXPECT_FALSE(conditionfilewriteback("", fields));
    EXPECT_FALSE(conditionfilewriteback((folder / "missing/c.txt").string(), fields));
    EXPECT_FALSE(conditionfilewriteback(folder.path().string(), fields));
    EXPECT_TRUE(conditiontitle.empty());
    ASSERT_TRUE(conditionfilewriteback(path, fields));
    EXPECT_EQ(conditiontitle, "題");
    EXPECT_EQ(conditionfileresult, path);
    EXPECT_EQ(conditionfileread(path).fields.title, "題");
}

}  // namespace
}  // namespace qarn::analysis
