/*
 * Drives the margin tools of the two maintenance windows and compares the files they leave on disk
 * with expectations built byte by byte. A test describes its store, writes its input texts and
 * passes a check to inwindow, which starts the program, opens the window from the menu and runs
 * the check while the window is up. The check clicks buttons and reads the message texts; file
 * comparisons can also follow once the window has closed. The expected bytes usually start from a
 * snapshot of the real file, patched only where the tool may write, so a stray change elsewhere
 * fails too.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <map>

#include "maintenance/maintenance2_form.h"
#include "maintenance/maintenance_form.h"
#include "maintenance/margin_build.h"
#include "platform/encoding.h"
#include "settings/settings.h"
#include "store/system_tables.h"
#include "support/main_window_road.h"
#include "support/record_bytes.h"
#include "support/store_faults.h"

namespace qarn::maintenance {
namespace {

namespace fs = std::filesystem;
using testing::RecordBytes;

// A store of stocks 1001, 1302 and 1303 with eight margin weeks; 1001 gives the weeks'
// trading days.
class MarginTools : public testing::MainWindowRoad {
protected:
    // Only describes the store. A test that needs its files before the window opens must call
    // store.build() itself, as the first update test does for its snapshot.
    void build(int days)
    {
        store.stocks(3).stockcode(1, 1001).days(days).marginweeks(8);
    }
    /// Runs the check in the user maintenance window (or the system one), after prepare
    /// changed the started store.
    template <typename Form = maintenance_Form>
    void inwindow(const std::type_identity_t<std::function<void(Form&)>>& check, const std::function<void()>& prepare = {})
    {
        // The order matters: prepare changes the files of the started store, so it has to come
        // after start() and before the window opens.
        start();
        if (prepare) {
            prepare();
        }
        // Without this flag a window that never opened would skip every expectation inside check
        // and the test would still pass.
        bool seen = false;
        // Registered before choose, because the handler must be in place when the menu entry opens
        // the modal window.
        onnextmodal([&](QWidget& modal) {
            seen = true;
            check(*qobject_cast<Form*>(&modal));
        });
        // The form type picks the menu entry, so the cast in the handler fits the window that
        // opens.
        choose(std::is_same_v<Form, maintenance_Form> ? "user_maintenance(1)" : "system_maintenance(2)");
        EXPECT_TRUE(seen);
    }
    // Writes an input text to credit/data with CRLF line ends in code page 932 and returns its
    // full path. The name matters to the tools: with the same date line, an S file and an X file
    // give weeks seven days apart.
    std::string textfile(const char* name, const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& line : lines) {
            text += line + "\r\n";
        }
        fs::create_directories(home / "credit/data");
        const fs::path path = home / "credit/data" / name;
        testing::writeBytes(path, platform::cp932FromUtf8(text));
        return path.string();
    }
    // Puts the path in the text box first, since the button works on what the box holds. Index 1
    // appends to the CSV files and index 2 updates the store; the export, index 3, needs no path
    // and is clicked directly by its test.
    void run(maintenance_Form& form, const std::string& path, int index)
    {
        form.sinyoumeigaraupdatefile->setText(QString::fromStdString(path));
        const std::string name = "sinyoumeigaraupdatecmd(" + std::to_string(index) + ")";
        form.findChild<QPushButton*>(QString::fromStdString(name))->click();
    }
    // Reads the file anew on each call, so a comparison after a click sees what that click left on
    // disk.
    std::string margins() const { return testing::readBytes(home / "qarns001.dat"); }
    std::string csv(const char* code) const
    {
        return platform::utf8FromCp932(testing::readBytes(home / "credit" / (std::string(code) + ".csv")));
    }
    // Overwrites exactly as many bytes as the new text has, so the length and the later offsets
    // stay valid as long as the range lies inside the string.
    static void patch(std::string& bytes, std::size_t at, const std::string& with) { bytes.replace(at, with.size(), with); }
    /// Offset of week slot p of the stock's record.
    std::size_t entry(int stock, int p) const
    {
        // A record is 1200 bytes, 100 slots of 12, and slot 9 starts 96 bytes into it. The file's
        // first record holds the week dates, so the slot number less one counts the records to
        // skip.
        return static_cast<std::size_t>(store.slot(stock) - 1) * 1200 + static_cast<std::size_t>(p - 1) * 12;
    }
};

TEST_F(MarginTools, TheUpdateStoresTheFirstWeekSkippingBadLinesAndTheSameFileKeepsItsSlot)
{
    // Sixty trading days carry the index past the eight stored weeks, into the March weeks this
    // test adds. The eighth stored week is that of 19 February, so slot 9 is the next free slot
    // and not a count of calendar weeks.
    build(60);
    // Built here so that the snapshot below can be taken before the window opens.
    store.build();
    std::string expected = testing::readBytes(home / "qarns001.dat");
    // Tuesday 12 March less 14 days, the Sunday after: the week of Monday 4 March, slot 9.
    const std::string path = textfile("S20240312.txt", {"20240312", "1302,名,5000,6000", "1303,名,--,8", "1302,xx",
                                                        "9999,無い,1,1", "20240101", "1303,名,7,8.5"});
    // "X": seven days back, the week of Monday 11 March in the next slot.
    const std::string xpath = textfile("X20240312.txt", {"20240312", "1302,名,1,2"});
    // A slot of the date record is an eight-byte date followed by the slot number as a four-byte
    // float, 12 bytes in all; slot 9 is at 8 * 12 = 96.
    patch(expected, 8 * 12, RecordBytes().f64(platform::dateSerial(2024, 3, 4)).f32(9).str());
    // A stock's slot has the same 12 bytes: two float balances and a 32-bit zero.
    patch(expected, entry(2, 9), RecordBytes().f32(5000).f32(6000).i32(0).str());
    patch(expected, entry(3, 9), RecordBytes().f32(7).f32(8.5F).i32(0).str());
    inwindow([&](maintenance_Form& form) {
        run(form, path, 2);
        EXPECT_EQ(margins(), expected);
        // The second run finds the week already stored and writes it to slot 9 again; a new slot
        // 10 would break the comparison.
        run(form, path, 2);
        EXPECT_EQ(margins(), expected);
        // An unknown code is reported on each run but does not stop the update, which still ends
        // with its success message.
        EXPECT_EQ(messagetexts(), (std::vector<std::string>{"銘柄コード：9999が見つかりません。", "信用データを更新しました。",
                                                        "銘柄コード：9999が見つかりません。", "信用データを更新しました。"}));
        // The X file has the same date line as the S file but means the week after it, so it takes
        // slot 10 instead of overwriting slot 9.
        run(form, xpath, 2);
        patch(expected, 9 * 12, RecordBytes().f64(platform::dateSerial(2024, 3, 11)).f32(10).str());
        patch(expected, entry(2, 10), RecordBytes().f32(1).f32(2).i32(0).str());
        EXPECT_EQ(margins(), expected);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("株ぽるてむ（メンテナンス）"));
        form.SSTab1->setCurrentIndex(0);
        look("margin_tab", &form);
        // A code that is not a number fails the file: nothing of it stays.
        const std::string bad = textfile("S20240313.txt", {"20240312", "1302,名,3,3", "x302,名,1,1"});
        // The valid 1302 line comes before the bad one and falls in the week of slot 9. If lines
        // were stored as they were read, slot 9 would now hold 3 and 3.
        run(form, bad, 2);
        EXPECT_EQ(margins(), expected);
        EXPECT_EQ(messagetexts().back(), "信用データ更新ファイルが見つかりません。");
    });
}

// A margin file has room for 100 weeks, so week 101 has to open qarns002.dat. The full file must
// not change, and the header must name the new one.
TEST_F(MarginTools, AWeekOf2030AfterAFullNewestFileStartsTheNextFileAndRaisesTheHeader)
{
    // 100 stored weeks from January 2028 fill qarns001.dat; the index trades into 2030.
    store.stocks(3).stockcode(1, 1001).firstday(platform::dateSerial(2028, 1, 4)).days(540).marginweeks(100);
    // Tuesday 15 January 2030 less 14 days, the Sunday after: the week of Monday 7 January.
    const std::string path = textfile("S20300115.txt", {"20300115", "1302,名,5000,6000"});
    // Taken inside the window, before the click, because the store is built by start() here.
    std::string full;
    inwindow([&](maintenance_Form& form) {
        full = margins();
        run(form, path, 2);
        EXPECT_EQ(messagetexts(), (std::vector<std::string>{"信用データを更新しました。"}));
    });
    // A file the update starts has all 100 slots numbered from the outset, but only slot 1 has a
    // date; the others keep date 0 until their week comes.
    RecordBytes dates;
    for (int p = 1; p <= 100; ++p) {
        dates.f64(p == 1 ? platform::dateSerial(2030, 1, 7) : 0).f32(static_cast<float>(p));
    }
    // One date record and one empty record for each of the three stocks. 1303 has no line in the
    // text, so its record stays zero.
    std::string next = dates.str() + std::string(3 * 1200, '\0');
    patch(next, entry(2, 1), RecordBytes().f32(5000).f32(6000).i32(0).str());
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing thousands of binary bytes.
    EXPECT_TRUE(testing::readBytes(home / "qarns002.dat") == next);
    EXPECT_TRUE(margins() == full);
    // Two 16-bit numbers at offset 12 of the header: the first stays 1, the second rises to 2 with
    // the new newest file.
    EXPECT_EQ(testing::readBytes(home / "qarn.sys").substr(12, 4), RecordBytes().i16(1).i16(2).str());
}

// Three rules meet here. Leading weeks without balances are left out, an empty week in the middle
// repeats the week before it, and weeks at the end that only repeat their predecessor are dropped.
TEST_F(MarginTools, TheExportWritesEachStockFromItsFirstBalanceWithoutTheRepeatedNewestWeek)
{
    build(37);  // eight weeks, each with its margin slot
    // Unpatched balances follow a pattern: stock 2 has 200 + p and 400 + p in slot p, stock 3 has
    // 300 + p and 600 + p. So slot 8 of stock 2, set to 207 and 407, repeats slot 7.
    auto prepare = [&] {
        std::string bytes = testing::readBytes(home / "qarns001.dat");
        patch(bytes, entry(2, 1), RecordBytes().f32(0).f32(0).str());
        // These two sit on either side of the number format's limit: 9999999 is written in full,
        // while 10000000 turns into 1E+07.
        patch(bytes, entry(2, 2), RecordBytes().f32(1e7F).f32(9999999).str());
        patch(bytes, entry(2, 5), RecordBytes().f32(0).f32(0).str());
        patch(bytes, entry(2, 8), RecordBytes().f32(207).f32(407).str());
        // 1303's two newest weeks both repeat the week before them.
        patch(bytes, entry(3, 7), RecordBytes().f32(306).f32(606).str());
        patch(bytes, entry(3, 8), RecordBytes().f32(306).f32(606).str());
        testing::writeBytes(home / "qarns001.dat", bytes);
        fs::create_directories(home / "credit");
        // The old content must be gone afterwards, which shows that the export replaces a CSV file
        // and does not append to it.
        testing::writeBytes(home / "credit/1303.csv", "stale");
    };
    inwindow(
        [&](maintenance_Form& form) {
            form.findChild<QPushButton*>(QStringLiteral("sinyoumeigaraupdatecmd(3)"))->click();
            EXPECT_TRUE(messagetexts().empty());
        },
        prepare);
    std::string weeks;
    // The values of slots 2 to 7. Slot 5 was emptied, so it shows slot 4's 204 and 404 again, and
    // slot 8 is missing as a repeat of slot 7.
    const std::pair<const char*, const char*> values[] = {{"1E+07", "9999999"}, {"203", "403"}, {"204", "404"},
                                                          {"204", "404"}, {"206", "406"}, {"207", "407"}};
    for (int p = 2; p <= 7; ++p) {
        weeks += platform::formatDate(platform::dateSerial(2024, 1, 8) + 7 * (p - 2)) + "," + values[p - 2].first + "," +
                 values[p - 2].second + "\r\n";
    }
    EXPECT_EQ(csv("1302"), "1302,\"銘柄2\"\r\n年月日,売り残,買い残\r\n" + weeks);
    // The first week is dated on the first trading day, Thursday 4 January; from slot 2 on the
    // dates are Mondays, with p = 2 giving 8 January. Slots 7 and 8 both repeat slot 6, so the
    // text ends there.
    std::string repeated = "2024/01/04,301,601\r\n";
    for (int p = 2; p <= 6; ++p) {
        repeated += platform::formatDate(platform::dateSerial(2024, 1, 8) + 7 * (p - 2)) + "," + std::to_string(300 + p) + "," +
                    std::to_string(600 + p) + "\r\n";
    }
    EXPECT_EQ(csv("1303"), "1303,\"銘柄3\"\r\n年月日,売り残,買い残\r\n" + repeated);
}

// Unlike the store update, the append follows each date line of the text. 20240220 less 14 days is
// 6 February and the Monday after the next Sunday is the 12th; 240213, with a two-digit year,
// gives 5 February in the same way for 9999.
TEST_F(MarginTools, TheAppendAddsEveryWeekOfTheFileAndRefusesCodesThatAreNotFourDigits)
{
    build(37);
    const std::string path = textfile("S20240220.txt", {"20240220", "1302,新名,5000,--", "12345,x,1,2", "../x,a,1,2",
                                                        "240213", "9999,無い,1,2", "9999,短い"});
    const std::string noweek = textfile("S20240221.txt", {"1302,名,1,2"});
    inwindow([&](maintenance_Form& form) {
        run(form, path, 1);
        // The append does not look for weeks it already wrote: a second run adds the same row
        // again, while the two heading lines appear once.
        run(form, path, 1);
        const std::string refused = "次の行は銘柄コードが４桁の数字でないため、書き込みませんでした。\r\n12345,x,1,2\r\n../x,a,1,2";
        EXPECT_EQ(messagetexts(), (std::vector<std::string>{refused, "信用ＣＳＶデータを更新しました。", refused,
                                                        "信用ＣＳＶデータを更新しました。"}));
        // With no date line there is no week to write under, so the file is refused and 1302 gets
        // no further row.
        run(form, noweek, 1);
        EXPECT_EQ(messagetexts().back(), "信用データ更新ファイルが見つかりません。");
    });
    // The name comes from the text, not from the store, and "--" is kept as it stands instead of
    // becoming a number.
    EXPECT_EQ(csv("1302"), "1302,\"新名\"\r\n年月日,売り残,買い残\r\n2024/02/12,5000,--\r\n2024/02/12,5000,--\r\n");
    // The store has no stock 9999, yet it gets a CSV file: the append only asks for a four-digit
    // code. The short second 9999 line adds no row.
    EXPECT_EQ(csv("9999"), "9999,\"無い\"\r\n年月日,売り残,買い残\r\n2024/02/05,1,2\r\n2024/02/05,1,2\r\n");
    EXPECT_FALSE(fs::exists(home / "credit/x.csv"));
}

TEST_F(MarginTools, TheConversionUsesTheZeroCodeVariantOnlyOnceRevealedAndReportsAFailureAlone)
{
    build(37);
    inwindow([&](maintenance_Form& form) {
        // Shift with the right button is not enough; the check box appears only when Ctrl is held
        // as well.
        QTest::mouseClick(form.translbl, Qt::RightButton, Qt::ShiftModifier);
        EXPECT_TRUE(form.code00_chk->isHidden());
        QTest::mouseClick(form.translbl, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
        EXPECT_FALSE(form.code00_chk->isHidden());
        form.transcmd->click();  // credit/data/credit.txt is missing
        // ASSERT leaves the lambda here, since back() on an empty list would be undefined
        // behaviour.
        ASSERT_FALSE(messagetexts().empty());
        EXPECT_TRUE(messagetexts().back().starts_with("信用データファイルが見つかりません。"));
        // The button has to be usable again after a failed conversion, or the user could not
        // retry.
        EXPECT_TRUE(form.transcmd->isEnabled());
    });
}

// Fixture for rebuilding all margin files from a date list and the stocks' CSV files. Its build
// hides the inherited build(int), so its tests describe the store themselves.
class MarginRebuild : public MarginTools {
protected:
    static constexpr platform::DateTime firstweek = 43836;  // Monday 2020/01/06
    // Weeks count from 1 like the slots: week(1) is the first Monday, and week(101), 700 days
    // later, is the first week of the second file.
    static platform::DateTime week(int i) { return firstweek + 7 * (i - 1); }
    static std::string weektext(int i) { return platform::formatDate(week(i)); }
    /// The date list: a title line, then weeks 1 to count (week 2 with a two-digit year).
    std::string datelist(int count, const std::string& tail = "")
    {
        std::string text = "日付一覧\r\n";
        for (int i = 1; i <= count; ++i) {
            text += (i == 2 ? weektext(i).substr(2) : weektext(i)) + "\r\n";
        }
        testing::writeBytes(home / "dates.txt", platform::cp932FromUtf8(text + tail));
        return (home / "dates.txt").string();
    }
    // Writes a CSV file in the layout of the export: code and quoted name, the headings, then one
    // row for each week.
    void margincsv(const char* code, const std::vector<std::string>& lines)
    {
        std::string text = std::string(code) + ",\"名前\"\r\n年月日,売り残,買い残\r\n";
        for (const std::string& line : lines) {
            text += line + "\r\n";
        }
        fs::create_directories(home / "credit");
        testing::writeBytes(home / "credit" / (std::string(code) + ".csv"), platform::cp932FromUtf8(text));
    }
    void build(maintenance2_Form& form, const std::string& list)
    {
        form.sysfiletext->setText(QString::fromStdString(list));
        form.findChild<QPushButton*>(QStringLiteral("Command13"))->click();
    }
    /// Every margin file and qarn.sys, by name.
    std::map<std::string, std::string> storefiles() const
    {
        // Comparing two of these maps checks names as well as bytes, so an unfinished regular file
        // left behind under a qarns name counts as a difference. Folders are passed over.
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(home.path())) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file() && (name.starts_with("qarns") || name == "qarn.sys")) {
                files[name] = testing::readBytes(entry.path());
            }
        }
        return files;
    }
};

// The rebuild replaces the eight stored weeks of 2024 with the list's 101 weeks. Stock 1001 lies
// across the boundary: weeks 99 and 100 go to the end of the first file, week 101 to slot 1 of the
// second.
TEST_F(MarginRebuild, TheWeeksFillAcrossTheFileBoundaryAndAStockStopsAtADateTheListLacks)
{
    store.stocks(3).stockcode(1, 1001).days(37).marginweeks(8);
    margincsv("1001", {weektext(99) + ",1.5,2", weektext(100) + ",3,4", weektext(101) + ",1E+07,6"});
    // 2020/01/07 is a Tuesday and not in the list, so reading stops there: week 1 is kept and the
    // valid row of week 3 is not used. The stock is not reported for it; only 1302, which has no
    // CSV file, is.
    margincsv("1303", {weektext(1) + ",7,8", "2020/01/07,9,9", weektext(3) + ",9,9"});
    inwindow<maintenance2_Form>([&](maintenance2_Form& form) {
        build(form, datelist(101));
        EXPECT_EQ(messagetexts(), (std::vector<std::string>{
                                  "次の銘柄は信用ＣＳＶファイルがないか正しくない行があるため、信用残が空のままです。\r\n1302"}));
    });
    RecordBytes first;
    RecordBytes second;
    for (int p = 1; p <= 100; ++p) {
        first.f64(week(p)).f32(static_cast<float>(p));
        // Here the unused slots of the last file have neither date nor number, whereas a file
        // started by the weekly update has its slots numbered ahead.
        second.f64(p == 1 ? week(101) : 0).f32(p == 1 ? 1 : 0);
    }
    std::string one = first.str() + std::string(3 * 1200, '\0');
    std::string two = second.str() + std::string(3 * 1200, '\0');
    patch(one, entry(1, 99), RecordBytes().f32(1.5F).f32(2).str());
    patch(one, entry(1, 100), RecordBytes().f32(3).f32(4).str());
    patch(two, entry(1, 1), RecordBytes().f32(1e7F).f32(6).str());
    patch(one, entry(3, 1), RecordBytes().f32(7).f32(8).str());
    EXPECT_TRUE(testing::readBytes(home / "qarns001.dat") == one);
    EXPECT_TRUE(testing::readBytes(home / "qarns002.dat") == two);
    const std::string header = testing::readBytes(home / "qarn.sys").substr(12, 4);
    EXPECT_EQ(header, RecordBytes().i16(1).i16(2).str());
    // The header in memory must follow the one on disk, or later margin work in this session would
    // still take file 1 for the newest.
    EXPECT_EQ(store::masterheader.newestmarginfile, 2);
}

TEST_F(MarginRebuild, AListEndingInANoteOrAFailedWriteLeavesEveryFileAsItWas)
{
    store.stocks(3).stockcode(1, 1001).days(37).marginweeks(8);
    margincsv("1001", {weektext(1) + ",1,2"});
    inwindow<maintenance2_Form>([&](maintenance2_Form& form) {
        // Taken once the store is started, and used for both refusals below, as neither may change
        // a file.
        const auto before = storefiles();
        build(form, datelist(150, "以上\r\n"));
        EXPECT_TRUE(storefiles() == before);
        EXPECT_NE(messagetexts().back().find("152行目：以上"), std::string::npos) << messagetexts().back();
        // The second file cannot take its place: neither does the first, nor the header.
        fs::create_directories(home / "qarns002.dat.new/blocked");
        // This call writes the list again without the note, so the list itself is valid and only
        // the occupied name of the new second file stops the rebuild. Its 150 weeks need two
        // files, 100 and 50.
        build(form, datelist(150));
        EXPECT_TRUE(storefiles() == before);
        EXPECT_TRUE(messagetexts().back().starts_with("信用データファイルを作成できませんでした。ファイルは元のままです。"));
        EXPECT_EQ(store::masterheader.newestmarginfile, 1);
    });
}

/// The rebuild replaces two margin files and qarn.sys: ended or failing at any of its
/// renames, or at any step of the file layer (each sync of the commit among them), the
/// files are all old (after the next start) or all new.
TEST_F(MarginRebuild, KilledOrFailingAtAnyRenameItLeavesEveryFileOldOrEveryFileNew)
{
    store.stocks(3).stockcode(1, 1001).days(37).marginweeks(8);
    margincsv("1001", {weektext(99) + ",1.5,2", weektext(101) + ",3,4"});
    inwindow<maintenance2_Form>([&](maintenance2_Form&) {
        // Written before the first snapshot, so the list file is the same in the old and the new
        // state of the folder.
        const std::string list = datelist(101);
        testing::writerstates states{home.path(), testing::folderbytes(home.path()), {}, {}};
        // Calls the builder directly instead of clicking the button, so the fault helpers can
        // repeat it and its outcome can be inspected.
        const auto rebuild = [&list] { return marginblocksbuild(list, [](const std::string&, double) {}); };
        // One undisturbed run comes first: the bytes it leaves are the complete new state that the
        // broken runs are compared with.
        ASSERT_EQ(rebuild().failure, "");
        states.after = testing::folderbytes(home.path());
        // The lower bound ensures that faults really struck; a helper that found no step to
        // interrupt would otherwise pass without testing anything.
        EXPECT_GE(testing::killedateverychange(states, rebuild), 5);
        // The folder copied between the kill and the next start: other inodes, the same bytes.
        EXPECT_GE(testing::killedateverychange(states, rebuild, [this] { testing::copiedinplace(home.path()); }), 5);
        // Shared by both lambdas: each failing run overwrites it, and the check after that run
        // reads it. A failure must give a text and say that the old files are back.
        marginbuildoutcome outcome;
        EXPECT_GE(testing::failedateverychange(
                      states, [&] { outcome = rebuild(); },
                      [&outcome](int) {
                          EXPECT_NE(outcome.failure, "");
                          EXPECT_TRUE(outcome.restored);
                      }),
                  5);
        EXPECT_GE(testing::killedateveryfilestepofstore(states, rebuild), 5);
        EXPECT_GE(testing::failedateveryfilestepofstore(states, rebuild), 5);
    });
}

class ListTexts : public MarginTools {
protected:
    std::string text(const fs::path& path) const { return platform::utf8FromCp932(testing::readBytes(path)); }
    // Writes a text straight into the home folder in code page 932 and returns the path to put in
    // a window's box.
    std::string homefile(const char* name, const std::string& content)
    {
        testing::writeBytes(home / name, platform::cp932FromUtf8(content));
        return (home / name).string();
    }
    static void click(QWidget& form, const char* name) { form.findChild<QPushButton*>(QLatin1String(name))->click(); }
};

// Each list is cleaned and sorted by Command22, then Command23 works from both results. Spaces
// inside names go, half and full width, rows are cut or padded to their list's width, and codes
// that occur twice appear once.
TEST_F(ListTexts, TheSortDropsDeletedAndRepeatedCodesAndTheIndexKeepsTheStocksOfBothLists)
{
    // Stock 3 is marked as deleted, which is why the 1303 line is in none of the outputs.
    store.stocks(3).stockcode(1, 1001).days(37).deleted(3, 1, -1);
    const std::string prices = homefile("prices.txt", "H,x\r\n6501,日立 製作所,1,2,3,4,5,6,7,extra\r\nabd,y\r\n"
                                                      "1302,銘柄　二,1,2,3,4,5,6,7\r\n1303,消えた,1\r\n6501,日立 製作所,1,2,3,4,5,6,7\r\n"
                                                      "abc,x\r\n1001,指数,1,2,3,4,5,6,7\r\n");
    const std::string kana = homefile("kana.txt", "K\r\n6501,ﾋﾀﾁ,a,b,c,d,e,f,g\r\n9999,ﾅｲ,a,b,c,d,e,f\r\n"
                                                  "1302,ﾒｲｶﾞﾗ,a,b,c,d,e,f\r\n1001,ｼｽｳ,a,b,c,d,e,f\r\n");
    inwindow<maintenance2_Form>([&](maintenance2_Form& form) {
        form.sysfiletext->setText(QString::fromStdString(prices));
        // The answer is queued before the click because the question comes up during it. Yes
        // treats the text as the price layout of nine columns, No as the reading layout of eight.
        notifier.queueAnswer(platform::Answer::Yes);
        click(form, "Command22");
        form.sysfiletext->setText(QString::fromStdString(kana));
        notifier.queueAnswer(platform::Answer::No);
        click(form, "Command22");
        click(form, "Command23");
    });
    EXPECT_EQ(text(home / "zuvodezu形式ソートデータ.txt"),
              "H\r\n1001,指数,1,2,3,4,5,6,7\r\n1302,銘柄二,1,2,3,4,5,6,7\r\n6501,日立製作所,1,2,3,4,5,6,7\r\nabc,x,,,,,,,\r\n");
    // 1001 and 6501 move ahead of 1302 although 6501 is the higher code; the rest keep their code
    // order.
    const std::string samplefirst =
        "H\r\n1001,指数,1,2,3,4,5,6,7\r\n6501,日立製作所,1,2,3,4,5,6,7\r\n1302,銘柄二,1,2,3,4,5,6,7\r\nabc,x,,,,,,,\r\n";
    EXPECT_EQ(text(home / "サンプル銘柄が先のzuvodezu形式ソートデータ.txt"), samplefirst);
    EXPECT_EQ(text(home / "株価更新用zuvodezu形式ソートデータ.txt"), samplefirst);
    EXPECT_EQ(text(home / "サンプル銘柄が先の５０音順ソートデータ.txt"),
              "K\r\n1001,ｼｽｳ,a,b,c,d,e,f\r\n6501,ﾋﾀﾁ,a,b,c,d,e,f\r\n1302,ﾒｲｶﾞﾗ,a,b,c,d,e,f\r\n9999,ﾅｲ,a,b,c,d,e,f\r\n");
    // 9999 is in the sorted reading list but not in this selection, as the price list lacks it.
    EXPECT_EQ(text(home / "選択５０音順ソートデータ.txt"),
              "K\r\n1001,ｼｽｳ,a,b,c,d,e,f\r\n6501,ﾋﾀﾁ,a,b,c,d,e,f\r\n1302,ﾒｲｶﾞﾗ,a,b,c,d,e,f\r\n");
    EXPECT_FALSE(fs::exists(home / "zuvodezu形式サンプル銘柄ソートデータ.txt"));
    EXPECT_EQ(messagetexts().size(), 2U);  // the two questions of the layout
}

TEST_F(ListTexts, TheUpdateListNamesEachDaysFileAndTheLastLineGoesFromEachListedMarginText)
{
    store.stocks(3).stockcode(1, 1001).days(37);
    // The dates give one file name each, and whatever follows a comma on the line is ignored.
    const std::string dates = homefile("dates.txt", "2024/01/05,x\r\n2024/01/09\r\n");
    // A date line, two listed stocks, a code that is no four-digit number and a stock without a
    // CSV file. The date line is passed over silently; the last two are reported and do not stop
    // the rest.
    const std::string list = homefile("list.txt", "20240105\r\n1302,xx\r\n1303\r\n../ab,c\r\n9999\r\n");
    fs::create_directories(home / "credit");
    testing::writeBytes(home / "credit/1302.csv", "1302,\"a\"\r\nline2\r\nline3\r\n");
    testing::writeBytes(home / "credit/1303.csv", "only\r\n");
    inwindow<maintenance2_Form>([&](maintenance2_Form& form) {
        form.sysfiletext->setText(QString::fromStdString(dates));
        click(form, "Command21");
        const std::string folder = settings::systemfolder + "data/";
        EXPECT_EQ(text(folder + "updatefile.txt"), folder + "K20240105.TXT\r\n" + folder + "K20240109.TXT\r\n");
        form.sysfiletext2->setText(QString::fromStdString(list));
        click(form, "Command25");
        EXPECT_EQ(form.windowTitle(), QStringLiteral("株ぽるてむ（メンテナンス２）"));
        // A saved page without the quote table, or no page at all, leaves the quote text empty.
        fs::create_directories(home / "html");
        for (const std::string& page : {homefile("page.htm", "<html>\n"), (home / "none.htm").string()}) {
            // Old content is put back for each page, so an empty file afterwards must come from
            // that click.
            testing::writeBytes(home / "html/yahoo.txt", "old");
            form.sysfiletext2->setText(QString::fromStdString(page));
            click(form, "Command32");
            EXPECT_EQ(testing::readBytes(home / "html/yahoo.txt"), "");
        }
    });
    EXPECT_EQ(testing::readBytes(home / "credit/1302.csv"), "1302,\"a\"\r\nline2\r\n");
    // The file had a single line, so removing the last one leaves it empty but still there.
    EXPECT_EQ(testing::readBytes(home / "credit/1303.csv"), "");
    EXPECT_EQ(messagetexts(), (std::vector<std::string>{"次の行は銘柄コードが４桁の数字でないため、飛ばしました。\r\n../ab,c",
                                                    "次の銘柄は信用ＣＳＶファイルがないため、飛ばしました。\r\n9999",
                                                    "ファイルが見つかりません。（" + (home / "none.htm").string() + "）"}));
}

// The join follows the first text: 1303 falls out for its "x", 9999 because only the second text
// has it, and 6501, missing from the second, gets twelve zeros after its own six values.
TEST_F(ListTexts, TheHandbookTextsJoinByCodeAndTheColumnMergeGrowsWithEachText)
{
    store.stocks(3).stockcode(1, 1001).days(37);
    const std::string first = homefile("hb1.txt", "コード,名,総資産\r\n1302,a,1,2,3,4,5,6\r\n1303,b,1,2,x,4,5,6\r\n"
                                                  "6501,c,1E7,9999999,0.5,4,5,6\r\n");
    homefile("四季報財務情報２.txt", "1302,a,1,2,3,4,5,6,7,8,9,10,11,12\r\n9999,z,1,2,3,4,5,6,7,8,9,10,11,12\r\n");
    const std::string converted = homefile("conv.txt", "h1\r\n1,2,3,4,5,6,7,8,9,10\r\n1,2,3,4,5,6,7,a\r\n");
    inwindow<maintenance2_Form>([&](maintenance2_Form& form) {
        form.sysfiletext3->setText(QString::fromStdString(first));
        click(form, "Command56");
        form.sysfiletext3->setText(QString::fromStdString(converted));
        click(form, "Command57");
        // The first click copies the text and the second adds its columns from the eighth on: 8,
        // 9, 10 once more. The short row adds "a" and two empty fields, so both rows grow by three
        // columns.
        click(form, "Command57");
        form.sysfiletext3->setText(QString::fromStdString(homefile("conv2.txt", "")));
        // This click has an empty text chosen, and the joined file of the first Command56 click
        // must survive it.
        click(form, "Command56");
    });
    EXPECT_EQ(text(home / "四季報財務情報.txt"),
              "銘柄コード,総資産,株主持分,株主持分比率,資本金,利益剰余金,有利子負債,営業CF,前期営業CF,投資CF,前期投資CF,財務CF,"
              "前期財務CF,現金等,前期現金等,外国,浮動株,投信,特定株\r\n"
              "1302,1,2,3,4,5,6,1,2,3,4,5,6,7,8,9,10,11,12\r\n6501,1E+07,9999999,0.5,4,5,6,0,0,0,0,0,0,0,0,0,0,0,0\r\n");
    EXPECT_EQ(text(settings::minutefolder + "mergeconv.txt"),
              "h1\r\n1,2,3,4,5,6,7,8,9,10,8,9,10\r\n1,2,3,4,5,6,7,a,a,,\r\n");
    EXPECT_EQ(messagetexts(), (std::vector<std::string>{"四季報財務情報２ファイルがありません。"}));
}

}  // namespace
}  // namespace qarn::maintenance
