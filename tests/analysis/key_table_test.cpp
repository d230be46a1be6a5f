/*
 * Checks that keytableprepare brings a loaded key table to 122 rows, depending on the row count
 * found in qarn.key. No file or a count of 0 gives the defaults, 100 and 116 rows are extended,
 * and other counts stay as read. The expected file is rebuilt independently by keyof and keyfile
 * and compared byte by byte with what is on disk afterwards. The remaining tests cover the command
 * list, whose positions are stored in the bindings, and the names of keys.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "analysis/chartdialogs/key_table.h"
#include "settings/settings.h"
#include "store/key_captions.h"
#include "store/system_tables.h"
#include "store/user_files.h"
#include "support/record_bytes.h"
#include "support/temp_folder.h"

namespace qarn::analysis {
namespace {

using testing::RecordBytes;

// The position is the index in keycommandlist and the code is the command found there. Both are
// stored, so they must agree: code 1000 stands at position 1.
struct binding {
    std::int16_t position;
    std::int16_t code;
};

// The 33 default bindings by key-table row, with their command-list positions.
const std::map<int, binding> defaults = {
    {1, {124, 9100}},  {2, {13, 2100}},   {3, {16, 2200}},   {4, {38, 3550}},   {103, {127, 20000}},
    {104, {130, 20100}}, {13, {9, 2000}}, {14, {10, 2010}},  {15, {11, 2020}},  {16, {12, 2030}},
    {107, {141, 21000}}, {108, {142, 21100}}, {26, {14, 2110}}, {27, {17, 2210}}, {50, {19, 2300}},
    {39, {20, 2400}},  {41, {21, 2500}},  {54, {22, 2600}},  {55, {23, 2700}},  {58, {24, 2800}},
    {47, {25, 2900}},  {45, {26, 3000}},  {46, {27, 3100}},  {37, {28, 3200}},  {43, {29, 3300}},
    {38, {30, 3400}},  {52, {31, 3410}},  {42, {32, 3420}},  {60, {33, 3430}},  {51, {34, 3500}},
    {53, {35, 3510}},  {56, {36, 3520}},  {57, {37, 3530}},
};

// Shift state and virtual-key code of each row, spelled out block by block.
std::pair<std::int16_t, std::int16_t> keyof(int row)
{
    // Rows 1 to 36 are F1 to F12, twelve rows for each of the shift states 0, 1 and 2. Row 15
    // gives 14 / 12 = 1 and 112 + 2 = 114, so F3 with shift state 1.
    if (row <= 36) {
        return {static_cast<std::int16_t>((row - 1) / 12), static_cast<std::int16_t>(112 + (row - 1) % 12)};
    }
    // Rows 37 to 62 are the letters with Ctrl: row 42 gives 65 + 5 = 70, the letter F.
    if (row <= 62) {
        return {2, static_cast<std::int16_t>(65 + row - 37)};
    }
    if (row <= 74) {
        return {3, static_cast<std::int16_t>(112 + row - 63)};
    }
    if (row <= 100) {
        return {3, static_cast<std::int16_t>(65 + row - 75)};
    }
    // Rows 101 to 116 are the arrows, four for each shift state, in the order up, down, left,
    // right. Row 107 gives 6 / 4 = 1 and index 2, so the left arrow with shift state 1.
    if (row <= 116) {
        constexpr std::int16_t arrows[] = {38, 40, 37, 39};
        return {static_cast<std::int16_t>((row - 101) / 4), arrows[(row - 101) % 4]};
    }
    // PageUp, PageDown, Home, End, Space and BackSpace, without shift. The array ends at row 122,
    // so a larger row must not be asked for.
    constexpr std::int16_t others[] = {33, 34, 36, 35, 32, 8};
    return {0, others[row - 117]};
}

// Builds the whole file: a 16-byte header starting with the row count, then 16 bytes for each row.
// Rows not in the map are written unbound. With withkeys false the key fields are zero, which
// shows whether the preparation fills them in or leaves them.
std::string keyfile(int count, const std::map<int, binding>& rows, bool withkeys = true)
{
    RecordBytes bytes;
    bytes.i16(static_cast<std::int16_t>(count)).zeros(14);
    for (int row = 1; row <= count; ++row) {
        const auto [shift, code] = withkeys ? keyof(row) : std::pair<std::int16_t, std::int16_t>{0, 0};
        const auto found = rows.find(row);
        const binding bound = found == rows.end() ? binding{0, 0} : found->second;
        bytes.i16(shift).i16(code).i16(bound.position).i16(bound.code).zeros(8);
    }
    return bytes.str();
}

class KeyTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset has to come first, as it would otherwise undo the folder set below. The folder
        // ends in a slash.
        settings::resetsettings();
        store::resetsystemtables();
        settings::settingsfolder = folder.path().string() + "/";
    }
    void TearDown() override
    {
        store::resetsystemtables();
        settings::resetsettings();
    }

    std::string keypath() const { return (folder / "qarn.key").string(); }

    /// Loads the file as start-up does and prepares the table; returns the file afterwards.
    std::string prepared()
    {
        store::keytableload();
        keytableprepare();
        return testing::readBytes(keypath());
    }

    testing::TempFolder folder;
};

TEST_F(KeyTable, NoFileOrAnEmptyTableGivesTheDefaults)
{
    EXPECT_EQ(prepared(), keyfile(122, defaults));
    EXPECT_EQ(store::keycount, 122);

    testing::writeBytes(keypath(), keyfile(0, {}));
    EXPECT_EQ(prepared(), keyfile(122, defaults));
    // The lookup takes the key code first and the shift state second. F with Ctrl is row 42 and
    // has a default, while F1 with Ctrl is row 25 and has none, so it gives 0.
    EXPECT_EQ(store::keycommandlookup(70, 2), 3420);  // Ctrl+F, not Ctrl+F1
    EXPECT_EQ(store::keycommandlookup(112, 2), 0);
}

TEST_F(KeyTable, HundredRowTableKeepsItsBindingsAndGetsTheArrowDefaults)
{
    // The older table may carry other key fields; rows beyond it were never read.
    const std::map<int, binding> stored = {{3, {1, 1000}}, {50, {94, 6000}}, {100, {119, 9000}}};
    testing::writeBytes(keypath(), keyfile(100, stored, false));
    // Row 110 lies beyond the 100 rows in the file, so the load does not overwrite it. It must
    // still come out unbound.
    store::keytable[110] = {2, 38, 5, 1310};  // left in memory by an earlier table

    std::map<int, binding> expected = stored;
    // Only these four arrow rows get their defaults. The other rows keep what the file said, so
    // row 1 stays unbound although it has a default.
    for (int row : {103, 104, 107, 108}) {
        expected[row] = defaults.at(row);
    }
    EXPECT_EQ(prepared(), keyfile(122, expected));
}

TEST_F(KeyTable, HundredSixteenRowTableKeepsEveryBindingAndLeavesTheNewKeysUnbound)
{
    // Row 1 is unbound and rows 103 and 116 carry bindings of their own. With 116 rows the arrows
    // are already part of the table, so no default may replace them.
    const std::map<int, binding> stored = {{1, {0, 0}}, {103, {94, 6000}}, {116, {130, 20100}}};
    testing::writeBytes(keypath(), keyfile(116, stored, false));
    store::keytable[120] = {0, 32, 1, 1000};

    EXPECT_EQ(prepared(), keyfile(122, stored));
}

TEST_F(KeyTable, OtherCountsAreLeftAsRead)
{
    for (const int count : {122, 50}) {
        // The key fields are written as zero, so equal bytes afterwards prove that they were not
        // filled in either.
        const std::string file = keyfile(count, {{2, {99, 7777}}}, false);
        testing::writeBytes(keypath(), file);
        EXPECT_EQ(prepared(), file);
        EXPECT_EQ(store::keycount, count);
        EXPECT_EQ(store::keytable[2].commandcode, 7777);
    }
}

TEST_F(KeyTable, CommandListInTheDialogsOrder)
{
    const auto& list = keycommandlist();
    ASSERT_EQ(list.size(), 150u);
    const std::map<int, std::pair<int, std::string>> samples = {
        {0, {0, "（なし）"}},          {1, {1000, "銘柄メニュー表示（証券コード）"}},
        {81, {5490, "株価目盛りの設定"}}, {91, {5500, "Ｐ＆Ｆ値幅率（１０％）"}},
        {119, {9000, "キー割り当て"}},  {121, {9050, "２０分遅れ株価データ取得"}},
        {149, {22300, "さや株価データ"}},
    };
    for (const auto& [position, entry] : samples) {
        EXPECT_EQ(list[position].code, entry.first) << position;
        EXPECT_EQ(list[position].name, entry.second) << position;
    }
    for (std::size_t p = 0; p < list.size(); ++p) {
        EXPECT_FALSE(list[p].name.empty()) << list[p].code;
        // Each code must lead back to its own index, so no code may occur twice in the list.
        EXPECT_EQ(keycommandposition(list[p].code), static_cast<int>(p));
    }
    // An unknown code gives 0, which is also the position of the entry for no command.
    EXPECT_EQ(keycommandposition(2040), 0);
    EXPECT_EQ(keycommandposition(12345), 0);
}

TEST_F(KeyTable, KeyNamesToVirtualKeyCodes)
{
    // Names must match exactly, including case. Combinations, F13 and an empty name give 0, which
    // serves as "no such key".
    const std::pair<const char*, int> cases[] = {
        {"F1", 112}, {"F12", 123}, {"A", 65}, {"Z", 90}, {"←", 37}, {"↑", 38}, {"→", 39},
        {"↓", 40}, {"PageUp", 33}, {"PageDown", 34}, {"End", 35}, {"Home", 36},
        {"Space", 32}, {"BackSpace", 8}, {"F13", 0}, {"a", 0}, {"Ctrl+A", 0}, {"", 0}, {"pageup", 0},
    };
    for (const auto& [name, code] : cases) {
        EXPECT_EQ(store::keynametocode(name), code) << name;
    }
}

}  // namespace
}  // namespace qarn::analysis
