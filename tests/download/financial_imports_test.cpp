// The imports of the settlement, forecast and financial files: small text inputs under
// yahoo/ become count-first files compared byte for byte, and every way an import can
// stop keeps the old file and the loaded table.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "download/financial_imports.h"
#include "platform/dates.h"
#include "platform/encoding.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/finance_files.h"
#include "store/system_tables.h"
#include "support/record_bytes.h"
#include "support/temp_folder.h"

namespace qarn::testing {
namespace {

namespace fs = std::filesystem;
using download::financeimportstatus;

// Gives every test its own app and sys folders, empty tables and a recording notifier. The
// settings and store tables are global, so they are reset both before and after a test; without
// that, records loaded by one test would still be counted in the next.
class FinancialImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        store::resetsystemtables();
        fs::create_directories(folder / "app/yahoo");
        fs::create_directories(folder / "sys");
        // Both settings need the trailing slash, because file names are appended to them as plain
        // text; the expected messages below are built as appfolder + "yahoo/ZaimuHtm.txt".
        settings::appfolder = (folder / "app").string() + "/";
        settings::systemfolder = (folder / "sys").string() + "/";
    }
    void TearDown() override
    {
        settings::resetsettings();
        store::resetsystemtables();
    }

    /// Writes the lines (UTF-8 here) as the code page 932 input file under yahoo/.
    void input(const std::string& name, const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& line : lines) {
            text += platform::cp932FromUtf8(line) + "\r\n";
        }
        writeBytes(folder / "app/yahoo" / name, text);
    }
    std::string stored(const char* name) const { return readBytes(folder / "sys" / name); }
    // Builds the first record of a stored file: a 16-bit count, then zeros up to the size of the
    // data records. countrecord(2, 40) is the number 2 in two bytes followed by 38 zero bytes. The
    // length must be at least 2, since the unsigned subtraction would wrap round below that.
    static std::string countrecord(int count, std::size_t length)
    {
        return RecordBytes().i16(static_cast<std::int16_t>(count)).zeros(length - 2);
    }
    // Lays out a record as a 4-byte code and one 4-byte float per value. Nine values give the 40
    // bytes of a qarn.fin record, eighteen give the 76 bytes of a qarn.fi2 record.
    static std::string financebytes(std::int32_t code, std::vector<float> values)
    {
        RecordBytes bytes;
        bytes.i32(code);
        for (float v : values) {
            bytes.f32(v);
        }
        return bytes;
    }
    // Returns the texts shown so far and, on the way, checks the title and icon of each, so a test
    // that calls it also fails on a notice of the wrong kind.
    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : notifier.shown()) {
            EXPECT_EQ(shown.title, "株ぽるてむ");
            EXPECT_EQ(shown.icon, platform::MessageIcon::Warning);
            texts.push_back(shown.text);
        }
        return texts;
    }

    TempFolder folder;
    platform::ScriptedNotifier notifier;
    // Declared after the notifier it is built from: members are destroyed in reverse order, so the
    // scope ends while the notifier still exists.
    platform::NotifierScope scope{notifier};
};

// Builds one qarn.acf record of 172 bytes: the code (4), six dates as doubles (48) and five groups
// of six floats (120). Short date lists and groups are filled up with zeros, but the caller has to
// pass all five groups, even empty ones, or the record comes out too short.
std::string forecastrecord(std::int32_t code, std::vector<double> dates, std::vector<std::vector<float>> groups)
{
    RecordBytes bytes;
    bytes.i32(code);
    dates.resize(6, 0);
    for (double d : dates) {
        bytes.f64(d);
    }
    for (std::vector<float>& group : groups) {
        group.resize(6, 0);
        for (float v : group) {
            bytes.f32(v);
        }
    }
    return bytes;
}

// Each input line carries four blocks of a date and five values. For 2000 the blocks land in
// periods 4, 2, 3 and 1 in that order, so the block beginning 2008/09/30,100 becomes period 1. The
// file stores the values by item, not by block, which is why the first group reads 100, 200, 300,
// 400.
TEST_F(FinancialImport, ForecastsSortedByCodeWithUnreadableFieldsAsEmptyPeriods)
{
    input("予想決算情報.txt",
          {"銘柄コード,会社予想",
           "",
           "2000,2009/03/31,400,40,41,42,4.5,2009/03/31,200,20,21,22,2.5,2010/03/31,300,30,31,32,3.5,"
           "2008/09/30,100,10,11,12,1.25",
           "ABCD,2009/03/31,1,1,1,1,1,2009/03/31,1,1,1,1,1,2009/03/31,1,1,1,1,1,2009/03/31,1,1,1,1,1",
           "1000,,---,x,,,,2009/13/01,5"});
    // The argument 5 does not pad this file: heading, blank line and the code ABCD are passed over
    // and the count is 2.
    const download::financeimportresult result = download::forecastdataimport(5);
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(result.records, 2);
    EXPECT_TRUE(notifier.shown().empty());

    const double y2000 = platform::dateSerial(2000, 1, 1);
    const std::string expected =
        countrecord(2, 172) +
        forecastrecord(1000, {y2000, y2000, y2000, y2000}, {{0, 5, 0, 0}, {}, {}, {}, {}}) +
        forecastrecord(2000,
                       {platform::dateSerial(2008, 9, 30), platform::dateSerial(2009, 3, 31),
                        platform::dateSerial(2010, 3, 31), platform::dateSerial(2009, 3, 31)},
                       {{100, 200, 300, 400}, {10, 20, 30, 40}, {11, 21, 31, 41}, {12, 22, 32, 42}, {1.25, 2.5, 3.5, 4.5}});
    EXPECT_EQ(stored("qarn.acf"), expected);

    ASSERT_EQ(store::forecastcount, 2);
    EXPECT_EQ(store::forecasttable[1].code, 1000);
    EXPECT_EQ(store::forecastdate(store::forecasttable[2], 4), platform::dateSerial(2009, 3, 31));
    // Groups count from 0 and periods from 1 here: group 4, period 1 is the 1.25 that opens the
    // last group, where group 3 would give 12.
    EXPECT_EQ(store::forecastvalue(store::forecasttable[2], 4, 1), 1.25F);
    // Loading again from disk shows that the written file can be read back and that code 2000 is
    // found at position 2.
    store::forecastload();
    EXPECT_EQ(store::forecastindex(2000), 2);
}

// An input with only its heading and one with no bytes at all are both successes: the file is
// written with just its count record and no warning appears.
TEST_F(FinancialImport, EmptyInputsGiveACountOfZero)
{
    input("予想決算情報.txt", {"銘柄コード"});
    input("ZaimuHtm.txt", {});
    EXPECT_TRUE(download::forecastdataimport(1).ok());
    EXPECT_TRUE(download::financedataimport(0).ok());
    EXPECT_EQ(stored("qarn.acf"), countrecord(0, 172));
    EXPECT_EQ(stored("qarn.fin"), countrecord(0, 40));
    EXPECT_TRUE(notifier.shown().empty());
}

/// A settlement line whose fields hold their own numbers, with year-and-month periods.
std::string accountline(const std::string& code)
{
    // Fields are numbered from 1, with the code as field 1 and the name as field 2. As a rule
    // field f holds the number f, so a value found in the stored record tells which field it came
    // from; the exceptions are the dates and the negative fraction in field 90.
    std::string line = code + ",見本商事";
    for (int f = 3; f <= 118; ++f) {
        std::string text = std::to_string(f);
        if (f == 3 || f == 51) {
            text = "2008/03";
        } else if (f == 4 || f == 52) {
            text = "2007/3";
        } else if (f == 5 || f == 53) {
            text = "2000/01";
        } else if (f == 93 || f == 94) {
            text = "2008/09/30";
        } else if (f == 90) {
            text = "-1.5";
        }
        line += "," + text;
    }
    return line;
}

float singleat(const std::string& bytes, std::size_t offset)
{
    float value = 0;
    // Copied rather than read through a cast pointer, since bytes at an arbitrary offset need not
    // be aligned for the type. The caller must leave at least four bytes after the offset.
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

double realat(const std::string& bytes, std::size_t offset)
{
    double value = 0;
    std::memcpy(&value, bytes.data() + offset, 8);
    return value;
}

// Two lines are read although four are announced, so two all-zero records are stored as well.
// Their code 0 sorts ahead of 1301 and 9999, which puts the real stocks in records 3 and 4.
TEST_F(FinancialImport, SettlementsFillTheirFieldsAndPadToTheAnnouncedCount)
{
    input("AccountHtm.txt", {"銘柄コード,銘柄名", accountline("9999"), accountline("1301")});
    const download::financeimportresult result = download::accountdataimport(4);
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(result.records, 4) << "the announced count, not the lines read";

    const std::string file = stored("qarn.acc");
    // One count record and four data records of 868 bytes each.
    ASSERT_EQ(file.size(), 5U * 868);
    EXPECT_EQ(file.substr(0, 868), countrecord(4, 868));
    EXPECT_EQ(file.substr(868, 2 * 868), std::string(2 * 868, '\0')) << "the unfilled records sort first";
    const std::string record = file.substr(3 * 868, 868);
    EXPECT_EQ(record.substr(0, 4), RecordBytes().i32(1301).str());
    EXPECT_EQ(file.substr(4 * 868, 4), RecordBytes().i32(9999).str());

    struct Date { std::size_t offset; double expected; };
    // A period given as year and month becomes the first day of that month: "2008/03" is stored as
    // 2008/03/01, and "2007/3" with its one-digit month is read the same way. Offsets 36 and 44
    // are date slots that stay 0.
    for (Date d : {Date{4, platform::dateSerial(2008, 9, 30)}, {12, platform::dateSerial(2008, 3, 1)},
                   {20, platform::dateSerial(2007, 3, 1)}, {28, platform::dateSerial(2000, 1, 1)}, {36, 0}, {44, 0},
                   {52, platform::dateSerial(2008, 9, 30)}, {60, platform::dateSerial(2008, 3, 1)}}) {
        EXPECT_EQ(realat(record, d.offset), d.expected) << d.offset;
    }
    // Offsets and source fields as the record layout lays them down.
    struct Value { std::size_t offset; float expected; };
    // Read each pair as offset and source field, for example offset 100 takes field 96. An
    // expected 0 marks a slot that stays unfilled, and -1.5 at offset 824 shows that field 90
    // keeps its sign and fraction.
    for (Value v : {Value{100, 96}, {104, 54}, {108, 55}, {112, 56}, {116, 0}, {120, 0}, {124, 95}, {128, 6},
                    {148, 98}, {172, 97}, {316, 103}, {388, 0}, {392, 24}, {400, 26}, {412, 108}, {604, 0}, {608, 39},
                    {628, 118}, {632, 84}, {652, 117}, {676, 116}, {700, 115}, {704, 45}, {724, 0}, {748, 0},
                    {776, 0}, {800, 0}, {820, 0}, {824, -1.5}, {832, 92}, {844, 0}, {848, 48}, {856, 50}}) {
        EXPECT_EQ(singleat(record, v.offset), v.expected) << v.offset;
    }
    // Ties the accessor to the layout checked above: period 2 of this group is the float at offset
    // 128, which came from field 6.
    EXPECT_EQ(store::accountvalue(store::accounttable[3], store::accountgroupof(store::accountsales,
                                                                               store::accountbasis::nonconsolidated), 2), 6);
    store::accountload();
    EXPECT_EQ(store::accountcount, 4);
    EXPECT_EQ(store::accountindex(9999), 4);
}

// The announced count is a lower limit for settlements and no upper limit in either import: one is
// announced, three settlement lines are stored, and then two financial ones.
TEST_F(FinancialImport, MoreLinesThanAnnouncedGrowTheTable)
{
    input("AccountHtm.txt", {accountline("1301"), accountline("1332"), accountline("1301")});
    ASSERT_TRUE(download::accountdataimport(1).ok());
    EXPECT_EQ(store::accountcount, 3) << "duplicates kept";
    EXPECT_EQ(stored("qarn.acc").size(), 4U * 868);

    // Fields after the tenth are ignored, so the second line is accepted and stored like the
    // first.
    input("ZaimuHtm.txt", {"3000,1,2,3,4,5,6,7,3,100", "1000,1,2,3,4,5,6,7,12,1000,extra,fields"});
    ASSERT_TRUE(download::financedataimport(1).ok());
    EXPECT_EQ(stored("qarn.fin"), countrecord(2, 40) + financebytes(1000, {1, 2, 3, 4, 5, 6, 7, 12, 1000}) +
                                      financebytes(3000, {1, 2, 3, 4, 5, 6, 7, 3, 100}));
}

// Four lines are announced and three stored, so this import does not pad. Both records for 7203
// survive the sort, behind 1301.
TEST_F(FinancialImport, HandbookSkipsItsHeadingAndKeepsDuplicates)
{
    std::vector<float> values;
    std::string fields;
    for (int f = 2; f <= 19; ++f) {
        // Multiples of 1.5 in this range have exact float values, so the numbers can go through
        // text and still match byte for byte.
        values.push_back(static_cast<float>(f) * 1.5F);
        fields += "," + platform::formatNumber(f * 1.5);
    }
    input("四季報財務情報.txt", {"銘柄コード,総資産,株主持分,株主持分比率,資本金,利益剰余金,有利子負債,営業CF,前期営業CF,投資CF,"
                                 "前期投資CF,財務CF,前期財務CF,現金等,前期現金等,外国,浮動株,投信,特定株",
                                 "7203" + fields, "1301" + fields, "7203" + fields});
    ASSERT_TRUE(download::handbookfinanceimport(4).ok());
    EXPECT_EQ(stored("qarn.fi2"), countrecord(3, 76) + financebytes(1301, values) + financebytes(7203, values) +
                                      financebytes(7203, values));
    EXPECT_TRUE(notifier.shown().empty());
}

// One unreadable line gives up the whole import. The good line before it, 4000, must reach neither
// the file nor the table, both of which still hold the two records stored first.
TEST_F(FinancialImport, ABadLineStopsTheImportAndKeepsTheOldFileAndTable)
{
    input("ZaimuHtm.txt", {"3000,1,2,3,4,5,6,7,3,100", "1000,1,2,3,4,5,6,7,12,1000"});
    ASSERT_TRUE(download::financedataimport(2).ok());
    const std::string before = stored("qarn.fin");

    // The four ways a line fails here: an empty value, a text, too few fields, and 1e99, which is
    // a valid number but beyond the range of a float.
    for (const std::string bad : {"2000,1,2,,4,5,6,7,3,100", "2000,1,2,---,4,5,6,7,3,100", "2000,1,2,3", "2000,1e99,2,3,4,5,6,7,3,100"}) {
        // A fresh recorder for each case, so that the count of one message below refers to this
        // import alone.
        notifier = platform::ScriptedNotifier();
        input("ZaimuHtm.txt", {"4000,1,2,3,4,5,6,7,3,100", bad, "5000,1,2,3,4,5,6,7,3,100"});
        const download::financeimportresult result = download::financedataimport(3);
        EXPECT_EQ(result.status, financeimportstatus::badline) << bad;
        // Lines are counted from 1, and the same number appears in the message shown to the user.
        EXPECT_EQ(result.line, 2);
        EXPECT_EQ(stored("qarn.fin"), before) << bad;
        ASSERT_EQ(store::financecount, 2);
        EXPECT_EQ(store::financetable[2].code, 3000);
        ASSERT_EQ(messages().size(), 1U);
        EXPECT_EQ(messages()[0], "財務情報のフォーマットが変更されています。\n財務情報の更新を中止します。\n（" +
                                     settings::appfolder + "yahoo/ZaimuHtm.txt　2行目）");
    }

    // A settlement value that does not convert stops that import the same way.
    input("AccountHtm.txt", {accountline("1301")});
    ASSERT_TRUE(download::accountdataimport(1).ok());
    const std::string accounts = stored("qarn.acc");
    std::string damaged = accountline("1332");
    // Only field 54 reads ",54,", so exactly one value is spoilt and the number of fields stays
    // the same. The line before it is good, so a partial import would be noticed.
    damaged.replace(damaged.find(",54,"), 4, ",5x,");
    input("AccountHtm.txt", {accountline("1333"), damaged});
    EXPECT_EQ(download::accountdataimport(2).status, financeimportstatus::badline);
    EXPECT_EQ(stored("qarn.acc"), accounts);
    EXPECT_EQ(store::accountcount, 1);
    EXPECT_EQ(store::accounttable[1].code, 1301);
}

TEST_F(FinancialImport, AShorterFileLeavesTheOldTailRecordsUntouched)
{
    input("ZaimuHtm.txt", {"3000,1,2,3,4,5,6,7,3,100", "1000,1,2,3,4,5,6,7,12,1000", "2000,9,9,9,9,9,9,9,9,9"});
    ASSERT_TRUE(download::financedataimport(3).ok());
    const std::string before = stored("qarn.fin");
    input("ZaimuHtm.txt", {"4000,4,4,4,4,4,4,4,4,4"});
    ASSERT_TRUE(download::financedataimport(1).ok());
    // The file is overwritten from its start and not cut. The count and 4000 replace the first two
    // 40-byte records, and from byte 80 on the old records of 2000 and 3000 remain.
    EXPECT_EQ(stored("qarn.fin"),
              countrecord(1, 40) + financebytes(4000, {4, 4, 4, 4, 4, 4, 4, 4, 4}) + before.substr(2 * 40));
    store::financeload();
    EXPECT_EQ(store::financecount, 1);
    // -999 is the answer for a code not found. Record 2 still holds 2000 on disk, but the count of
    // 1 keeps the loader from reaching it.
    EXPECT_EQ(store::financeindex(2000), -999) << "the tail is never read";
}

TEST_F(FinancialImport, AMissingInputOrAFailedWriteKeepsWhatWasStored)
{
    input("ZaimuHtm.txt", {"3000,1,2,3,4,5,6,7,3,100"});
    ASSERT_TRUE(download::financedataimport(1).ok());
    const std::string before = stored("qarn.fin");

    fs::remove(folder / "app/yahoo/ZaimuHtm.txt");
    download::financeimportresult result = download::financedataimport(1);
    EXPECT_EQ(result.status, financeimportstatus::missinginput);
    EXPECT_EQ(result.message, "ファイル：" + settings::appfolder + "yahoo/ZaimuHtm.txt" +
                                  "が見つかりません。\n財務情報の更新を中止します。");
    // Comparing with a list of one checks both the text and that it was shown only once.
    EXPECT_EQ(messages(), std::vector<std::string>{result.message}) << "told once";

    input("ZaimuHtm.txt", {"5000,1,2,3,4,5,6,7,3,100", "6000,1,2,3,4,5,6,7,3,100"});
    // Read-only permission makes the write fail after the input has been read successfully. This
    // needs a user who is bound by permission bits; root on a POSIX system is not.
    fs::permissions(folder / "sys/qarn.fin", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    result = download::financedataimport(2);
    EXPECT_EQ(result.status, financeimportstatus::notwritten);
    fs::permissions(folder / "sys/qarn.fin", fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(stored("qarn.fin"), before);
    ASSERT_EQ(store::financecount, 1);
    // The new records must not be left in memory when they could not be stored, or table and file
    // would disagree.
    EXPECT_EQ(store::financetable[1].code, 3000) << "the table as it was";
    // One notice for the missing input and one for the failed write.
    EXPECT_EQ(notifier.shown().size(), 2U);
}

}  // namespace
}  // namespace qarn::testing
