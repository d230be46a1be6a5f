#include <gtest/gtest.h>

#include "maintenance/system_file_view.h"
#include "settings/settings.h"
#include "store/kana_index.h"
#include "store/price_tables.h"
#include "store/stock_lists.h"
#include "store/system_tables.h"
#include "support/store_builder.h"
#include "support/temp_folder.h"

namespace qarn::maintenance {
namespace {

using Rows = std::vector<std::vector<std::string>>;

class SystemFileViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store::resetsystemtables();
        store::resetpricetables();
    }
    // Stocks 1 to n (stock s named 銘柄s), the kana index of all of them, and the lists.
    void open(int stocks)
    {
        store.stocks(stocks).days(250).kanaindex();
        store.open();
        store::kanaindexload(0);
        store::addedlistload();
    }
    std::vector<std::string> stockrow(int s) const
    {
        return {std::to_string(store.code(s)), std::to_string(store.slot(s)), s == 1 ? "9" : "1", "0", "10", "0",
                "銘柄" + std::to_string(s)};
    }

    testing::TempFolder folder;
    testing::StoreBuilder store{folder};
};

TEST_F(SystemFileViewTest, OnlyTheFourNamesInTheirOwnCaseAreSystemFiles)
{
    EXPECT_EQ(systemfileof("/data/sys/qarn.sys"), systemfile::sys);
    EXPECT_EQ(systemfileof("/elsewhere/qarn.del"), systemfile::del);
    EXPECT_EQ(systemfileof("qarn.add"), systemfile::add);
    EXPECT_EQ(systemfileof("/a/qarn.ind"), systemfile::ind);
    for (const char* path : {"/data/QARN.SYS", "/data/Qarn.del", "/data/qarn.sys.old", "/data/", "/data/qarn.dat"}) {
        EXPECT_FALSE(systemfileof(path)) << path;
    }
    EXPECT_EQ(notsystemfilemessage("/data/QARN.SYS"), "QARN.SYSはシステムファイルではありません。");
}

TEST_F(SystemFileViewTest, StockMasterPagesShowTheHeaderOnEveryPage)
{
    open(10);  // stockcount 11: positions 1 to 4
    EXPECT_EQ(lastposition(systemfile::sys), 4);
    const std::vector<std::string> header{"1", "1", "1", "3", "50", "1", "1"};
    const Rows first = gridtexts(systemfile::sys, 1);
    EXPECT_EQ(first[0][2], "先頭ﾌｧｲﾙ");
    EXPECT_EQ(first[1][6], "銘柄名");
    EXPECT_EQ(first[2], header);
    for (int r = 3; r <= 9; ++r) {
        EXPECT_EQ(first[static_cast<std::size_t>(r)], stockrow(r - 2)) << "row " << r;  // record r - 1
    }
    const Rows last = gridtexts(systemfile::sys, 4);
    EXPECT_EQ(last[2], header);
    EXPECT_EQ(last[3], stockrow(4));
    EXPECT_EQ(last[9], stockrow(10));
}

TEST_F(SystemFileViewTest, ShortTablesShowEmptyRowsAndCannotScroll)
{
    store.deleted(2, 3, -1).deleted(4, 12, 0).deleted(3, 1, 0);
    open(5);
    const Rows del = gridtexts(systemfile::del, 1);
    EXPECT_EQ(del[2], (std::vector<std::string>{"3", "", "", ""}));
    EXPECT_EQ(del[3], (std::vector<std::string>{"1302", "銘柄2", "3", "True"}));
    EXPECT_EQ(del[4], (std::vector<std::string>{"1304", "銘柄4", "12", "False"}));
    EXPECT_EQ(del[5][0], "1303");
    for (int r = 6; r <= 9; ++r) {
        EXPECT_EQ(del[static_cast<std::size_t>(r)], std::vector<std::string>(4)) << "row " << r;
    }
    const Rows ind = gridtexts(systemfile::ind, 1);
    EXPECT_EQ(ind[0], (std::vector<std::string>{"登記社名", "銘柄名（読み）", "銘柄ｺｰﾄﾞ", "ｶﾚﾝﾄﾚｺｰﾄﾞ"}));
    EXPECT_EQ(ind[1], (std::vector<std::string>{"会社1", "ｶｲｼｬ", "1001", "2"}));
    EXPECT_EQ(ind[5][2], "1305");
    EXPECT_EQ(ind[6], std::vector<std::string>(4));
    const Rows add = gridtexts(systemfile::add, 1);
    EXPECT_EQ(add[2], (std::vector<std::string>{"0", ""}));
    EXPECT_EQ(add[3], std::vector<std::string>(2));
    for (systemfile file : {systemfile::del, systemfile::ind, systemfile::add}) {
        EXPECT_EQ(lastposition(file), 1);
        EXPECT_EQ(clampedposition(file, 5), 1);
    }
}

TEST_F(SystemFileViewTest, PositionsAreClampedToTheLastPageOfEachTable)
{
    for (int s = 2; s <= 10; ++s) {
        store.deleted(s, 1, 0);
    }
    store.added(2).added(3);
    open(12);  // 12 index entries, 9 deleted, 2 added, stockcount 13
    struct Case {
        systemfile file;
        int last;
        int usermaximum;
        int systemmaximum;  // before the first scroll
        int systemscrolled;
    } cases[] = {
        {systemfile::sys, 6, 6, 13, 6},
        {systemfile::ind, 4, 4, 12, 5},
        {systemfile::del, 3, 3, 3, 3},
        {systemfile::add, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.file));
        EXPECT_EQ(lastposition(c.file), c.last);
        EXPECT_EQ(clampedposition(c.file, 99), c.last);
        EXPECT_EQ(clampedposition(c.file, 0), 1);
        EXPECT_EQ(rangemaximum(formkind::user, c.file, false), c.usermaximum);
        EXPECT_EQ(rangemaximum(formkind::user, c.file, true), c.usermaximum);
        EXPECT_EQ(rangemaximum(formkind::system, c.file, false), c.systemmaximum);
        EXPECT_EQ(rangemaximum(formkind::system, c.file, true), c.systemscrolled);
    }
    EXPECT_EQ(gridtexts(systemfile::ind, 4)[9][2], "1312");  // the last nine entries end the last page
    EXPECT_EQ(gridtexts(systemfile::del, 3)[9][0], "1310");
}

TEST_F(SystemFileViewTest, ClicksOfferTheChoiceBoxOnlyOverEditableCells)
{
    store.deleted(2, 1, -1).deleted(3, 1, 0);
    open(4);  // last block file 3, 50 days used
    struct Case {
        const char* name;
        formkind kind;
        systemfile file;
        cellpress press;
        int items;  // 0: no box
        int selected;
        std::string firstitem;
    } cases[] = {
        {"first file (user)", formkind::user, systemfile::sys, {1, 2, 2, "1", "1"}, 3, 0, "1     "},
        {"first file (system)", formkind::system, systemfile::sys, {1, 2, 2, "1", "1"}, 3, 0, "     1"},
        {"damaged first file", formkind::system, systemfile::sys, {1, 2, 2, "0", "1"}, 3, -1, "     1"},
        {"first file past the last", formkind::user, systemfile::sys, {1, 2, 2, "7", "1"}, 3, -1, "1     "},
        {"days used (user)", formkind::user, systemfile::sys, {1, 2, 4, "50", "1"}, 100, 49, "1     "},
        {"days used (system)", formkind::system, systemfile::sys, {1, 2, 4, "50", "1"}, 0, 0, ""},
        {"last file", formkind::user, systemfile::sys, {1, 2, 3, "3", "1"}, 0, 0, ""},
        {"first margin file", formkind::user, systemfile::sys, {1, 2, 5, "1", "1"}, 0, 0, ""},
        {"stock row", formkind::user, systemfile::sys, {1, 4, 2, "1", "1303"}, 0, 0, ""},
        {"right button", formkind::user, systemfile::sys, {2, 2, 2, "1", "1"}, 0, 0, ""},
        {"flag True", formkind::user, systemfile::del, {1, 3, 3, "True", "1302"}, 3, 0, "     True"},
        {"flag False (system)", formkind::system, systemfile::del, {1, 4, 3, "False", "1303"}, 3, 1, "     True"},
        {"flag Delete (user)", formkind::user, systemfile::del, {1, 4, 3, "Delete", "1303"}, 3, 2, "     True"},
        {"flag Delete (system)", formkind::system, systemfile::del, {1, 4, 3, "Delete", "1303"}, 0, 0, ""},
        {"flag heading", formkind::user, systemfile::del, {1, 1, 3, "削除銘柄", ""}, 0, 0, ""},
        {"name cell", formkind::user, systemfile::del, {1, 3, 1, "銘柄2", "1302"}, 0, 0, ""},
        {"kana index", formkind::user, systemfile::ind, {1, 1, 2, "1001", "会社1"}, 0, 0, ""},
        {"added list", formkind::system, systemfile::add, {1, 3, 0, "1302", "1302"}, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        formstate state;
        state.kind = c.kind;
        state.selectedcode = 77;
        const gridclick click = gridmousedown(state, c.file, c.press);
        EXPECT_FALSE(click.message);
        ASSERT_EQ(click.box.has_value(), c.items != 0);
        const bool flagcell = c.file == systemfile::del && c.items != 0;
        EXPECT_EQ(state.selectedcode, flagcell ? std::stoi(c.press.rowcode) : 0);
        if (c.press.button == leftbutton) {
            EXPECT_EQ(state.selectedcolumn, c.press.column);
        }
        if (click.box) {
            EXPECT_EQ(static_cast<int>(click.box->items.size()), c.items);
            EXPECT_EQ(click.box->selected, c.selected);
            EXPECT_EQ(click.box->items.front(), c.firstitem);
            EXPECT_DOUBLE_EQ(click.box->top, c.press.row / 10.0);
        }
    }
}

TEST_F(SystemFileViewTest, TheMarginCellOfTheUserWindowTellsWhereTheNewestMarginDataStands)
{
    open(3);
    formstate state;
    const gridclick click = gridmousedown(state, systemfile::sys, {1, 2, 6, "1", "1"});
    ASSERT_TRUE(click.message);
    EXPECT_FALSE(click.box);
    EXPECT_EQ(*click.message, "信用ファイル番号 1 の最終レコード番号は -999 です。\r\n最新日付は " +
                                  platform::formatDate(store::marginlastdate) + " です。");
    state.kind = formkind::system;
    EXPECT_FALSE(gridmousedown(state, systemfile::sys, {1, 2, 6, "1", "1"}).message);
}

}  // namespace
}  // namespace qarn::maintenance
