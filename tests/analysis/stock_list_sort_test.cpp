#include <gtest/gtest.h>

#include <vector>

#include "analysis/analysis_tables.h"
#include "analysis/stock_list_sort.h"

namespace qarn::analysis {
namespace {

using WorkList = platform::Table<store::groupworkentry>;

WorkList listOf(const std::vector<store::groupworkentry>& rows)
{
    WorkList list;
    for (const auto& row : rows) {
        list.push_back(row);
    }
    return list;
}

std::vector<std::int32_t> codesOf(const WorkList& list, int count)
{
    std::vector<std::int32_t> codes;
    for (int i = 1; i <= count; ++i) {
        codes.push_back(list[i].code);
    }
    return codes;
}

class StockListSort : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetanalysistables();
        store::resetsystemtables();
        store::personalworklist = listOf({{9984, 45000}, {1001, 0}, {7203, 45100}});
        store::personalworkheader.count = 3;
    }
    void TearDown() override
    {
        resetanalysistables();
        store::resetsystemtables();
    }
};

TEST_F(StockListSort, SelectedStocksByCodeAndByRegistrationDate)
{
    for (int kind : {0, 3}) {
        worklistkind = kind;
        stocklistsort(0, 0);
        EXPECT_EQ(codesOf(store::personalworklist, 3), (std::vector<std::int32_t>{1001, 7203, 9984}));
        stocklistsort(0, 1);
        EXPECT_EQ(codesOf(store::personalworklist, 3), (std::vector<std::int32_t>{9984, 7203, 1001}));
        // Newest registration first; stocks of the older layout (date 0) last.
        stocklistsort(1, 1);
        EXPECT_EQ(codesOf(store::personalworklist, 3), (std::vector<std::int32_t>{7203, 9984, 1001}));
        EXPECT_EQ(store::personalworklist[1].date, 45100);
        stocklistsort(1, 0);
        EXPECT_EQ(codesOf(store::personalworklist, 3), (std::vector<std::int32_t>{1001, 9984, 7203}));
    }
    EXPECT_EQ(store::personalworklist.size(), 4u);  // the spare row
}

TEST_F(StockListSort, EqualDatesEndAsTheHeapSortLeavesThem)
{
    for (int descending : {0, 1}) {
        store::personalworklist = listOf({{1, 45000}, {2, 45000}, {3, 45000}});
        stocklistsort(1, descending);
        EXPECT_EQ(codesOf(store::personalworklist, 3), (std::vector<std::int32_t>{2, 3, 1})) << descending;
    }
}

TEST_F(StockListSort, ComparisonListAndUnknownArgumentsSortNothing)
{
    worklistkind = 2;
    store::compareworklist = listOf({{9984, 0}, {1001, 0}});
    store::compareworkheader.count = 2;
    stocklistsort(0, 0);
    EXPECT_EQ(codesOf(store::compareworklist, 2), (std::vector<std::int32_t>{9984, 1001}));
    EXPECT_EQ(store::compareworklist.size(), 2u);
    EXPECT_EQ(store::personalworklist.size(), 3u);

    worklistkind = 0;
    stocklistsort(2, 0);
    stocklistsort(0, 2);
    EXPECT_EQ(codesOf(store::personalworklist, 3), (std::vector<std::int32_t>{9984, 1001, 7203}));
    EXPECT_EQ(store::personalworklist.size(), 4u);  // the resize still takes place
}

TEST_F(StockListSort, SerialDisplayListDependsOnWhatIsBeingEdited)
{
    worklistkind = 1;
    store::serialworklist = listOf({{9984, 0}, {1001, 0}});
    store::serialworkheader.count = 2;
    serialeditlist = listOf({{8306, 0}, {4502, 0}});
    serialeditcount = 2;
    stocklistedit = 1;  // a serial display file is being revised
    stocklistsort(0, 0);
    EXPECT_EQ(codesOf(serialeditlist, 2), (std::vector<std::int32_t>{4502, 8306}));
    EXPECT_EQ(codesOf(store::serialworklist, 2), (std::vector<std::int32_t>{9984, 1001}));
    stocklistedit = 0;
    stocklistsort(0, 0);
    EXPECT_EQ(codesOf(store::serialworklist, 2), (std::vector<std::int32_t>{1001, 9984}));
}

TEST_F(StockListSort, ARegisteredListOfOneStockGetsItsSpareRow)
{
    worklistkind = 4;
    registeredlist = listOf({{7203, 45000}});
    registeredcount = 1;
    stocklistsort(0, 1);
    EXPECT_EQ(registeredlist.size(), 2u);
    EXPECT_EQ(registeredlist[1].code, 7203);
}

}  // namespace
}  // namespace qarn::analysis
