/*
 * Sorts the shared account, finance and kana index tables in place and checks the resulting order.
 * Rows count from 1, and a sort covers those up to the table's count variable, so each test fills
 * the table and has the count set before it sorts. Contents are derived from a row's code, which
 * shows whether the whole row moved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/record_sorts.h"
#include "store/system_tables.h"

namespace qarn::store {
namespace {

// The tables are globals, so they are reset on both sides of a test; rows left behind would mix
// with the next test's.
class RecordSorts : public ::testing::Test {
protected:
    void SetUp() override { resetsystemtables(); }
    void TearDown() override { resetsystemtables(); }

    static void addKana(std::int32_t code, const std::string& reading)
    {
        kanaindexrecord row;
        row.code = code;
        row.reading = reading;
        row.name = "name" + std::to_string(code);
        kanaindex.push_back(row);
        kanaindexcount = static_cast<int>(kanaindex.size());
    }
    static std::vector<std::int32_t> kanaCodes()
    {
        std::vector<std::int32_t> codes;
        for (int i = 1; i <= kanaindexcount; ++i) {
            codes.push_back(kanaindex[i].code);
            // A name that does not match its code means that a sort moved only part of a row.
            EXPECT_EQ(kanaindex[i].name, "name" + std::to_string(kanaindex[i].code));
        }
        return codes;
    }
};

TEST_F(RecordSorts, FinancialTablesSortByCodeAsNumbersMovingWholeRows)
{
    for (std::int32_t code : {1001, 999, 7203, 5}) {
        accountrecord row;
        row.code = code;
        row.bytes.assign(868, static_cast<std::uint8_t>(code % 100));
        accounttable.push_back(row);
    }
    accountcount = 3;  // the fourth row lies past the count
    // Code 5 is the smallest and would come first if the sort ignored the count; it must stay in
    // row 4.
    accountsort();
    EXPECT_EQ(accounttable[1].code, 999);
    EXPECT_EQ(accounttable[2].code, 1001);
    EXPECT_EQ(accounttable[3].code, 7203);
    EXPECT_EQ(accounttable[4].code, 5);
    EXPECT_EQ(accounttable[1].bytes.size(), 868u);
    // Each byte holds the code modulo 100, so 99 in the last of the 868 bytes shows the block
    // travelled with code 999.
    EXPECT_EQ(accounttable[1].bytes[867], 99);

    for (std::int32_t code : {9984, 1301}) {
        financetable.push_back(financerecord{code, {static_cast<float>(code)}});
    }
    financecount = 2;
    financesort();
    EXPECT_EQ(financetable[1].code, 1301);
    EXPECT_EQ(financetable[1].values[0], 1301.0f);
}

TEST_F(RecordSorts, KanaIndexGoesToCodeOrderAndBackToReadingOrder)
{
    addKana(7203, "ﾄﾖﾀ  ");
    addKana(1301, "ｷｮｸﾖｳ");
    addKana(6758, "ｶﾞｽ  ");
    addKana(6501, "ｶｲ   ");
    addKana(1332, "ｶ    ");
    kanaindexsortcode();
    EXPECT_EQ(kanaCodes(), (std::vector<std::int32_t>{1301, 1332, 6501, 6758, 7203}));
    kanaindexsortreading();
    // The blank before every kana, the voicing mark after every kana.
    EXPECT_EQ(kanaCodes(), (std::vector<std::int32_t>{1332, 6501, 6758, 1301, 7203}));
    EXPECT_EQ(kanaindex.size(), 6u);  // the spare row
}

}  // namespace
}  // namespace qarn::store
