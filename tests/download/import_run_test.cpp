/*
 * Runs whole price imports, and single layout converters, against a store that the ImportTest
 * fixture builds on disk, and compares files, messages and global state afterwards. A test adjusts
 * the builder, calls open(), writes an input file and then calls run(), which passes the path on
 * through globals in download. A converter reads the file named by importfilepath, writes
 * app/qarndata.txt and points importfilepath at it. Refused imports are judged by comparing
 * storefiles() from before and after, so the snapshot has to be taken after open() and before the
 * run.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "download/converters.h"
#include "download/price_file.h"
#include "download/price_update_run.h"
#include "store/store_journal.h"
#include "import_fixture.h"

namespace qarn::testing {
namespace {

using download::importfilepath;

class ImportRun : public ImportTest {
protected:
    // The store is only described here. Each test calls open() itself, so that it can still change
    // the builder first, as the delisting test does with emptyday().
    void SetUp() override
    {
        ImportTest::SetUp();
        builder.stocks(3).days(120).marginweeks(10);
    }
    download::runresult run(const std::string& path, const std::string& layout = "Zuvodezu形式")
    {
        // Both globals get the same path at the start. A converter later redirects importfilepath
        // to its own output, while chosenfilepath is a separate variable that is set here for
        // every run.
        importfilepath = path;
        download::chosenfilepath = path;
        download::updateoptions options;
        options.layout = layout;
        return download::priceupdaterun(options, newest);
    }
    // The report is written in CP932. Converting it to UTF-8 lets the tests compare it with plain
    // literals.
    std::string report() const { return platform::utf8FromCp932(readBytes(folder / "app" / "qarnuerr.txt")); }
};

TEST_F(ImportRun, AMissingFileFailsAtStepTenWithTheReport)
{
    open();
    std::string path = builder.folder() + "files/none.txt";
    download::runresult result = run(path);
    EXPECT_TRUE(result.failed);
    // The whole report is compared, so the order of the lines, the full-width colons and the CR LF
    // after each line, the last included, are all fixed by this test. Step 10 and error 53 belong
    // to the missing file, and its path appears twice: in the error text and as the price file.
    EXPECT_EQ(report(), "株ぽるてむエラーＮＯ：10\r\n"
                        "エラー番号：53\r\n"
                        "エラー文字列：ファイルが見つかりません。（" + path + "）\r\n"
                        "株価更新用ファイル：" + path + "\r\n"
                        "削除銘柄管理ファイル：" + builder.folder() + "qarn.del\r\n"
                        "取引明細ファイル：" + settings::meisai_file + "\r\n"
                        "ランダム形式ディレクトリ：" + builder.folder() + "\r\n"
                        "リアルタイムランダム形式ディレクトリ：" + builder.folder() + "minute/\r\n");
    ASSERT_EQ(notes.shown().size(), 1U);
    EXPECT_EQ(notes.shown()[0].title, "株ぽるてむ（株価更新中のエラー）");
    EXPECT_EQ(notes.shown()[0].text, "株価更新用ファイルが見つかりません。\r\n株価更新中のエラー情報が" +
                                         builder.folder() + "app/qarnuerr.txtに出力されています。");
}

TEST_F(ImportRun, ANewDayIsImportedCountedForDelistingAndKeptUnderItsDate)
{
    // Day 120 is the last stored day. Stock 3, code 1303, is empty there and has no row in the new
    // file either, which is what puts it on the deleted list below.
    builder.emptyday(3, 120);
    open();
    std::string day = compact(platform::today());
    std::string path = pricefile("YahooHtm.txt", {day, "1001,9,\"銘柄1\",1,1,1,1,1", "1302,1,\"銘柄2\",2,2,2,2,2"});
    // Read before the run, because a successful import with default options removes the file from
    // its original place.
    std::string content = readBytes(path);
    download::runresult result = run(path);
    EXPECT_FALSE(result.failed);
    EXPECT_FALSE(std::filesystem::exists(folder / "app" / "qarnuerr.txt"));
    EXPECT_EQ(newest, platform::today());
    // Stops the test on a wrong count before the entry is read. The list counts from 1, so its
    // first entry is deletedlist[1].
    ASSERT_EQ(store::deletedcount, 1);
    EXPECT_EQ(store::deletedlist[1].code, 1303);
    EXPECT_FALSE(std::filesystem::exists(path));
    // The imported file lives on as two identical copies named after its day, for example
    // K20240620.txt: one in the data folder and one beside the original.
    EXPECT_EQ(readBytes(folder / "data" / ("K" + day + ".txt")), content);
    EXPECT_EQ(readBytes(folder / "files" / ("K" + day + ".txt")), content);
    EXPECT_EQ(notes.beeps(), 1);
}

TEST_F(ImportRun, AConversionStoppedAtABadLineImportsNothingAndTheReportNamesTheLine)
{
    open();
    auto before = storefiles();
    // Two good lines come before the bad one, whose code 130 has only three digits. The converter
    // has therefore accepted rows already when it stops, and the test shows that neither the store
    // nor qarndata.txt receives them.
    std::string path = pricefile("mujin.csv", {"2024/06/20,1302,x,1302銘柄,1,2,0.5,1.5,12345",
                                               "2024/06/20,1303,x,1303銘柄,1,2,0.5,1.5,100",
                                               "2024/06/20,130,x,0130銘柄,1,2,0.5,1.5,100"});
    download::runresult result = run(path, "無尽蔵形式");
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(result.step, 10);
    EXPECT_NE(report().find("エラー文字列：株価フォーマットが違います。（3行目：2024/06/20,130,x,0130銘柄"),
              std::string::npos);
    EXPECT_EQ(storefiles(), before);
    EXPECT_FALSE(std::filesystem::exists(folder / "app" / "qarndata.txt"));
    // Two messages are expected. The first is the plain format message, without the line number;
    // the number and the text of the line are found in the report.
    ASSERT_EQ(notes.shown().size(), 2U);
    EXPECT_EQ(notes.shown()[0].text, "株価フォーマットが違います。");
}

TEST_F(ImportRun, AMujinzouFileIsConvertedWithMasterMarketsAndSectorsThenImported)
{
    open();
    std::string path = pricefile("mujin.csv", {"2024/06/20,1302,x,1302銘　柄,1,2,0.5,1.5,12345",
                                               "2024/06/20,1777,x,1777新 規,3,4,2,3,1500"});
    importfilepath = path;
    // Called directly rather than through run(), so the converted text can be examined before an
    // import uses it.
    download::mujinzouconvert();
    EXPECT_EQ(importfilepath, builder.folder() + "app/qarndata.txt");
    EXPECT_EQ(platform::utf8FromCp932(readBytes(importfilepath)),
              "20240620\r\n1302,1,\"銘柄\",1,2,0.5,1.5,12.345,10\r\n1777,3,\"新規\",3,4,2,3,1.5,10\r\n");
}

// One row of the converter table: the lines of an input file and the complete text expected in
// app/qarndata.txt, written here as UTF-8.
struct Conversion {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    void (*convert)();
    std::vector<std::string> input;
    std::string output;
};

class Converters : public ImportRun, public ::testing::WithParamInterface<Conversion> {};

TEST_P(Converters, WriteTheSystemLayout)
{
    open();
    // The converters take no argument; this global is how they learn which file to read.
    importfilepath = pricefile("input.txt", GetParam().input);
    GetParam().convert();
    EXPECT_EQ(platform::utf8FromCp932(readBytes(folder / "app" / "qarndata.txt")), GetParam().output);
}

// Rows are dropped as well as rewritten. In kc20, market 11 becomes 1 and 09 becomes 3, the row
// with 03 disappears, and a price of x becomes 0. In daiwa, code 13020 is cut to 1302 and 10010 to
// 1001, while 10020 is left out. In kabugetty, a volume of 0 also clears the close, so 1,2,3,4,0
// becomes 1,2,3,0,0. In vemuro, the short heading row and codes 1319 and 1001 are skipped, and a
// volume of abc becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Layouts, Converters,
    ::testing::Values(
        Conversion{"kc20", download::kc20convert,
                   {"2024/06/20,1302,11,\"銘 柄2\",1,2,x,4,5,z", "2024/06/20,1303,03,\"消える\",1,2,3,4,5,z",
                    "2024/06/20,1304,09,\"三部\",1,2,3,4,5,z"},
                   "20240620\r\n1302,1,\"銘柄2\",1,2,0,4,5\r\n1304,3,\"三部\",1,2,3,4,5\r\n"},
        Conversion{"daiwa", download::daiwaconvert,
                   {"20240620", "a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s",
                    "01,01,5,銘 柄,13020,1,2,3,4,x,x,12345,x,x,x,x,x,x,x",
                    "99,99,88,指数,10010,1,2,3,4,x,x,x,x,x,x,x,x,x,x",
                    "99,99,88,他指数,10020,1,2,3,4,x,x,1,x,x,x,x,x,x,x"},
                   "20240620\r\n1302,1,\"銘柄\",1,2,3,4,12.345,50\r\n1001,1,\"指数\",1,2,3,4,0,10\r\n"},
        Conversion{"kabugetty", download::kabugettyconvert,
                   {"header", "DATE:  20240620,x", "1302,銘柄,x,x,1,2,3,4,0", "1001,指数,x,x,1,2,3,4,0",
                    "1303,銘柄3,x,x,1,2,3,4,2500", "12345,skip"},
                   "20240620\r\n1302,1,\"銘柄\",1,2,3,0,0\r\n"
                   "1303,1,\"銘柄3\",1,2,3,4,2.5\r\n"},
        Conversion{"vemuro", download::kabukajouhouconvert,
                   {"2024/06/20,日付", "2024/06/20,1302,\"heading\"", "2024/06/20,1302,\"銘　柄 2\",1,2,x,4,12345",
                    "2024/06/20,1777,\"新規\",3,4,2,3,abc", "2024/06/20,1319,\"除外\",1,1,1,1,1",
                    "2024/06/20,1001,\"指数\",1,1,1,1,1", "2024/06/20,1303,\"銘柄3\",5,6,4,5.5,500"},
                   "20240620\r\n1302,1,\"銘柄2\",1,2,0,4,12.345\r\n1777,3,\"新規\",3,4,2,3,0\r\n"
                   "1303,1,\"銘柄3\",5,6,4,5.5,0.5\r\n"}),
    [](const ::testing::TestParamInfo<Conversion>& info) { return info.param.name; });

// Supplies the four files that make up one day in this layout. They share the date in their names
// and differ in the first letter, so the converter finds the other three from the chosen C file.
class KyasConversion : public ImportRun {
protected:
    /// Writes the chosen file C240620.txt and its three companions; returns the chosen path.
    std::string kyasset(const std::vector<std::string>& g)
    {
        // Index 101 is converted to code 1001, and 102 is left out. The first line is a heading,
        // whereas the G and E files start with data at once.
        pricefile("Y240620.txt", {"指数,始,高,安,終,出来,市場,名", "101,10,11,9,10.5,100,90,\"日経 平均\"",
                                  "102,1,1,1,1,1,90,\"他\""});
        pricefile("G240620.txt", g);
        pricefile("E240620.txt", {"1501,1,2,3,4,5,80,\"エマ\"", "1502,1,2,3,4,5,12,\"二部\""});
        // The market number decides what is kept, and it depends on the file. From the C file, 11
        // becomes 1, 12 becomes 2 and 90 becomes 1, while 19 is dropped. From the G file 19 is
        // kept as 3 and 11 is dropped; from the E file 80 is kept as 3 and 12 is dropped.
        return pricefile("C240620.txt", {"code,open,high,low,close,volume,market,name",
                                         "1302,1,2,3,4,5000,11,\"銘 柄2\"", "1303,1,2,x,4,5,12,\"二部\"",
                                         "1304,1,2,3,4,5,90,\"九十\"", "1305,1,2,3,4,5,19,\"消える\""});
    }
};

TEST_F(KyasConversion, TheFourFilesOfADayBecomeOneInTheirOrder)
{
    open();
    importfilepath = kyasset({"1401,1,2,3,4,5,19,\"ジャス\"", "1402,1,2,3,4,5,11,\"一部\""});
    download::kyasconvert();
    EXPECT_EQ(importfilepath, builder.folder() + "app/qarndata.txt");
    // The output follows the order C, Y, G, E, which is why index 1001 stands after stock 1304.
    // Volume is copied without division here: 5000 stays 5000.
    EXPECT_EQ(platform::utf8FromCp932(readBytes(importfilepath)),
              "20240620\r\n1302,1,\"銘柄2\",1,2,3,4,5000\r\n1303,2,\"二部\",1,2,0,4,5\r\n"
              "1304,1,\"九十\",1,2,3,4,5\r\n1001,1,\"日経平均\",10,11,9,10.5,100\r\n"
              "1401,3,\"ジャス\",1,2,3,4,5\r\n1501,3,\"エマ\",1,2,3,4,5\r\n");
}

TEST_F(KyasConversion, AMissingCompanionOrAShortLineFailsBeforeAnythingIsWritten)
{
    open();
    // The single G line has seven fields because its name is missing. The C and Y files are good,
    // so the failure comes from a later file of the set.
    std::string chosen = kyasset({"1401,1,2,3,4,5,19"});
    importfilepath = chosen;
    try {
        download::kyasconvert();
        FAIL() << "a line of seven fields was converted";
    } catch (const download::importfailure& failure) {
        EXPECT_EQ(failure.what(), std::string("株価フォーマットが違います。（1行目：1401,1,2,3,4,5,19）"));
    }
    ASSERT_EQ(notes.shown().size(), 1U);
    // The short G line is still in place, yet the next call must report the missing file, so the
    // search for companions comes ahead of the complaint about that line.
    std::filesystem::remove(folder / "files" / "E240620.txt");
    try {
        download::kyasconvert();
        FAIL() << "a missing companion was passed over";
    } catch (const download::importfailure& failure) {
        EXPECT_EQ(failure.number(), download::errfilenotfound);
    }
    // After both failures the path still names the chosen file, so a later attempt starts from the
    // right input.
    EXPECT_EQ(importfilepath, chosen);
    EXPECT_FALSE(std::filesystem::exists(folder / "app" / "qarndata.txt"));
}

TEST_F(ImportRun, AnImportWhileAnotherHoldsTheStoreIsRefusedAndChangesNothing)
{
    open();
    auto before = storefiles();
    std::string path = pricefile("day.txt", {compact(platform::today()), "1302,1,\"銘柄2\",2,2,2,2,2"});
    // Held until the end of the test, so the run below meets a lock that is already taken, even
    // though both are in the same process.
    store::storelock other;
    ASSERT_TRUE(other.held());
    download::runresult result = run(path);
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(storefiles(), before);
    ASSERT_EQ(notes.shown().size(), 1U);
    EXPECT_EQ(notes.shown()[0].text, "ほかの株価更新が実行中です。終わってから株価更新してください。");
}

// Uses real processes, since the lock and the files are what two running programs share. One copy
// alone produces the reference result, and then pairs of copies must reach exactly the same bytes.
TEST_F(ImportRun, TwoImportsStartedTogetherStoreTheDayOnce)
{
    open();
    importfilepath = pricefile("day.txt", {compact(platform::today()), "1001,9,\"銘柄1\",1,1,1,1,1",
                                           "1302,1,\"銘柄2\",2,2,2,2,2"});
    download::updateoptions options;
    // The same day.txt serves every start below and is never written again, so the runs have to
    // leave it where it is.
    options.keepfile = false;
    // Copies of the program, each forked from the store as it is before, started at once.
    auto startcopies = [&](int count) {
        // The pipe is a starting gate. Each child closes its write end and blocks in read(), which
        // returns only once every write end is closed. That happens after the parent has forked
        // all copies and closed its own end, so no child begins early.
        int go[2];
        // Inside a lambda this leaves only the lambda, not the test.
        ASSERT_EQ(::pipe(go), 0);
        std::vector<pid_t> copies;
        for (int copy = 0; copy < count; ++copy) {
            // A child inherits the store tables and newest as the parent holds them. The parent
            // never imports anything itself, so its memory remains at the old state and every
            // round starts alike.
            pid_t child = ::fork();
            if (child == 0) {
                char signal = 0;
                ::close(go[1]);
                (void)::read(go[0], &signal, 1);
                // Changes to newest and to the tables die with the child, which leaves through
                // _exit() and so skips the fixture's cleanup. Only the files carry a result back.
                download::priceupdaterun(options, newest);
                ::_exit(0);
            }
            copies.push_back(child);
        }
        ::close(go[0]);
        ::close(go[1]);
        for (pid_t child : copies) {
            int status = 0;
            ::waitpid(child, &status, 0);
        }
    };
    auto before = storefiles();
    // A single copy shows what one import stores. The check that this differs from the old state
    // keeps the rounds below from passing when nothing is imported at all.
    startcopies(1);
    auto after = storefiles();
    ASSERT_NE(after, before);
    for (int round = 0; round < 5; ++round) {
        // Puts the old bytes back, so the files again match the parent's unchanged memory before
        // the next pair starts.
        for (const auto& [name, bytes] : before) {
            writeBytes(folder / name, bytes);
        }
        startcopies(2);
        EXPECT_EQ(storefiles(), after) << "round " << round;
    }
}

TEST_F(ImportRun, AFailingStepAfterTheDayIsStoredIsReportedAsItsOwnAndTheDayStands)
{
    open();
    // The hook throws in a step that runs after the prices are stored. It is a global, so it is
    // reset right after the run; otherwise it would throw in later imports too.
    download::updatestephooks.tradejournalload = [] { throw std::runtime_error("read-only trade journal"); };
    std::string path = pricefile("day.txt", {compact(platform::today()), "1302,1,\"銘柄2\",2,2,2,2,2"});
    download::runresult result = run(path);
    download::updatestephooks = {};
    // A late failure does not count as a failed import: the flag stays false and newest moves to
    // today, while the report gives step 50 and the message says that the prices were updated.
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(newest, platform::today());
    EXPECT_NE(report().find("株ぽるてむエラーＮＯ：50\r\n"), std::string::npos);
    ASSERT_EQ(notes.shown().size(), 1U);
    EXPECT_EQ(notes.shown()[0].text, "株価データは更新しましたが、その後の処理でエラーが発生しました。\r\n"
                                     "株価更新中のエラー情報が" + builder.folder() + "app/qarnuerr.txtに出力されています。");
}

TEST_F(ImportRun, GarbageIsRefusedNamingTheLineAndTheStoreStaysAsItWas)
{
    open();
    auto before = storefiles();
    std::string day = compact(platform::today());
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::string refused;  // what the report says
    };
    const Case cases[] = {
        {"only a date line", {day}, "株価のデータがありません。"},
        {"a date after today", {"20991231", "1302,1,\"銘柄2\",2,2,2,2,2"}, "（1行目：20991231）"},
        {"code 0", {day, "0,1,\"零\",2,2,2,2,2"}, "（2行目：0,1,"},
        {"a negative code", {day, "-1302,1,\"負\",2,2,2,2,2"}, "（2行目：-1302,"},
        {"a code beyond 9999", {day, "2000000000,1,\"大\",2,2,2,2,2"}, "（2行目：2000000000,"},
        {"a code with a fraction", {day, "1302.6,1,\"端\",2,2,2,2,2"}, "（2行目：1302.6,"},
        {"a negative price", {day, "1302,1,\"銘柄2\",-2,2,2,2,2"}, "（2行目：1302,1,\"銘柄2\",-2"},
        {"a high below the low", {day, "1302,1,\"銘柄2\",2,1,3,2,2"}, "（2行目：1302,1,\"銘柄2\",2,1,3"},
        {"a value beyond the field", {day, "1302,1,\"銘柄2\",2,2,2,2,1e30"}, "（2行目：1302,1,\"銘柄2\",2,2,2,2,1e30"},
        {"a good line then a bad one", {day, "1303,1,\"銘柄3\",2,2,2,2,2", "1302,1,\"銘柄2\",2,2,2,2,-5"}, "（3行目："},
    };
    // All cases share one open store and one snapshot, so each case also depends on the refusals
    // before it having changed nothing.
    for (const Case& c : cases) {
        platform::DateTime newestbefore = newest;
        download::runresult result = run(pricefile("bad.txt", c.lines));
        EXPECT_TRUE(result.failed) << c.name;
        EXPECT_NE(report().find(c.refused), std::string::npos) << c.name << "\n" << report();
        EXPECT_EQ(storefiles(), before) << c.name;
        EXPECT_EQ(newest, newestbefore) << c.name;
    }
}

}  // namespace
}  // namespace qarn::testing
