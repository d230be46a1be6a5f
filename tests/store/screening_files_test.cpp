/*
 * Exercises the day files of screening hits: ten headers of 116 bytes, 1160 in all, followed by
 * one 116-byte record per hit. Expected contents are put together field by field and compared with
 * the bytes on disk, so layout, padding and leftovers all count. Global settings give the folder
 * and the number of files, here 3, of which the highest number is the newest. A roll moves the
 * files one number down, drops file 1 and starts a new file 3. Rows count from 1 and can be
 * rewritten in place, while headers can be replaced only until the first hit is stored.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string_view>

#include "platform/dates.h"
#include "platform/record_file.h"
#include "settings/settings.h"
#include "store/minute_loader.h"
#include "store/screening_files.h"
#include "support/record_bytes.h"
#include "support/store_faults.h"
#include "support/temp_folder.h"

namespace qarn::store {
namespace {

namespace fs = std::filesystem;
using platform::dateSerial;
using platform::timeSerial;
using testing::readBytes;
using testing::bytesString;
using testing::RecordBytes;
using testing::writeBytes;

// Dates are day numbers with the time as a fraction, so day - 1 is the day before and adding a
// timeSerial gives a moment within the day.
const platform::DateTime day = dateSerial(2026, 12, 18);

constexpr std::array<std::string_view, 10> widenumbers = {"１", "２", "３", "４", "５",
                                                          "６", "７", "８", "９", "１０"};

// One header as it must lie on disk: 20 bytes of item, 80 of title, 8 of date and 8 zero bytes
// make 116. It is built without the store's encoder, so that an error there cannot hide in the
// expected bytes.
std::string headerbytes(std::string_view item, std::string_view title, platform::DateTime date)
{
    RecordBytes header;
    header.text(item, 20).text(title, 80).f64(date).zeros(8);
    return header.str();
}

std::string placeholders(platform::DateTime date)
{
    std::string bytes;
    for (std::string_view number : widenumbers) {
        bytes += headerbytes("分析項目" + std::string(number), "分析タイトル" + std::string(number), date);
    }
    return bytes;
}

// Title numbers count from 0 and header names from 1, so title 4 belongs to the fifth header. The
// time is the same for all hits; only code and title tell the rows apart.
screeningresultrecord hit(std::int32_t code, std::int16_t title)
{
    screeningresultrecord row;
    row.code = code;
    row.name = "銘柄";
    row.titlenumber = title;
    row.hittime = day + timeSerial(9, 5, 0);
    row.previousclose = 500;
    row.previousvolume = -1;
    return row;
}

// The settings are globals and are reset after each test too, so that no later test is pointed at
// a temporary folder that is gone. The folder settings need their trailing slash because file
// names are appended to them as plain text.
class ScreeningFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        fs::create_directories(temp / "user");
        fs::create_directories(temp / "system");
        settings::settingsfolder = (temp / "user").string() + "/";
        settings::systemfolder = (temp / "system").string() + "/";
        settings::minutefilecount = 3;
    }
    void TearDown() override { settings::resetsettings(); }

    /// Files 1 .. 3 of three days, file n dated day - 3 + n with n hits.
    void threedays() const
    {
        // File 1 is dated day - 2 and holds code 1001, file 2 is dated day - 1 with 2001 and 2002,
        // and file 3 is dated day with 3001 to 3003. No two files are alike, so a file moved to
        // the wrong number shows up.
        for (int n = 1; n <= 3; ++n) {
            writeBytes(screeningfilepath(n), placeholders(day - 3 + n));
            for (int r = 1; r <= n; ++r) {
                screeningrowappend(screeningfilepath(n), hit(1000 * n + r, 0));
            }
        }
    }

    testing::TempFolder temp;
};

TEST_F(ScreeningFilesTest, HeaderAndHitRecordsByteForByte)
{
    EXPECT_EQ(bytesString(encodescreeningresultheader(screeningplaceholderheader(10, day))),
              headerbytes("分析項目１０", "分析タイトル１０", day));
    EXPECT_EQ(screeningfilepath(2), settings::settingsfolder + "qarnt0002.scr");

    screeningresultrecord row;
    row.code = -7203;  // a withdrawn hit
    // Without its half-width and full-width blanks the name has ten characters of two bytes each
    // in the file. The field takes 16 bytes, so the first eight remain, and decoding gives back
    // that shortened name.
    row.name = "トヨタ 自動車　株式会社";
    row.titlenumber = 9;
    row.hittime = day + timeSerial(10, 15, 30);
    row.previousopen = 2500.5f;
    row.previoushigh = 2600;
    row.previouslow = 2400;
    row.previousclose = 2550;
    row.previousvolume = -1;
    RecordBytes expected;
    expected.i32(-7203).text("トヨタ自動車株式", 16).i16(9).f64(row.hittime);  // the date unaligned at 22
    // Five floats follow the 30 bytes before them, the volume of -1 among them, and 66 zero bytes
    // fill the record up to 116, the length of a header.
    expected.f32(2500.5f).f32(2600).f32(2400).f32(2550).f32(-1).zeros(66);
    const platform::Bytes bytes = encodescreeningresultrecord(row);
    ASSERT_EQ(bytesString(bytes), expected.str());

    const screeningresultrecord back = decodescreeningresultrecord(bytes);
    EXPECT_EQ(back.code, -7203);
    EXPECT_EQ(back.name, "トヨタ自動車株式");
    EXPECT_EQ(back.titlenumber, 9);
    EXPECT_EQ(back.hittime, row.hittime);
    EXPECT_EQ(back.previousopen, 2500.5f);
    EXPECT_EQ(back.previousvolume, -1);
}

TEST_F(ScreeningFilesTest, InitLeavesExactlyTheTenHeadersWithBlanksRemoved)
{
    screeninganalyses items;
    screeninganalyses titles;
    for (std::size_t k = 0; k < 10; ++k) {
        items[k] = "項目 " + std::to_string(k + 1);
        titles[k] = "分析タイトル" + std::string(widenumbers[k]);
    }
    titles[0] = "寄付 から　上昇";
    const std::string path = screeningfilepath(3);
    // The file starts out with another date and two hits, so the comparison below fails if init
    // only overwrites the headers and leaves the old rows behind them.
    writeBytes(path, placeholders(day - 1));
    screeningrowappend(path, hit(1301, 0));
    screeningrowappend(path, hit(1332, 4));

    screeningfileinit(path, day, items, titles);
    std::string expected;
    for (std::size_t k = 0; k < 10; ++k) {
        // The blank between 項目 and the number is gone from every item; of the titles only the
        // first contained blanks.
        expected += headerbytes("項目" + std::to_string(k + 1), k == 0 ? "寄付から上昇" : titles[k], day);
    }
    EXPECT_EQ(readBytes(path), expected);
    EXPECT_EQ(screeningrowcount(path), 0);
    EXPECT_EQ(screeningfileread(path).headers[0].title, "寄付から上昇");
}

TEST_F(ScreeningFilesTest, HeaderWriteOnlyWhileTheNewestFileHasNoHits)
{
    const std::string path = newestscreeningfilepath();
    EXPECT_EQ(screeningrowcount(path), 0);  // missing
    screeningfileroll(day);
    EXPECT_EQ(fs::file_size(path), 1160u);
    EXPECT_EQ(screeningrowcount(path), 0);

    // The same item and title go into all ten slots, so reading slot 9 shows that the last header
    // was written as well.
    screeninganalyses items;
    screeninganalyses titles;
    items.fill("現在値");
    titles.fill("朝の 上昇");
    EXPECT_TRUE(screeningheaderwrite(day, items, titles));
    EXPECT_EQ(screeningfileread(path).headers[9].title, "朝の上昇");

    screeningrowappend(path, hit(1301, 0));
    screeningrowappend(path, hit(1332, 4));
    EXPECT_EQ(fs::file_size(path), 1160u + 2 * 116);
    // The bytes are kept to show that a refused header write changes nothing at all. Hits refer to
    // their title by number, so new titles would give the stored hits another meaning.
    const std::string withhits = readBytes(path);
    titles.fill("別の名前");
    EXPECT_FALSE(screeningheaderwrite(day, items, titles));
    EXPECT_EQ(readBytes(path), withhits);

    // A withdrawn hit keeps its place; only its code changes sign.
    screeningrowwrite(path, 1, hit(-1301, 0));
    const screeningfilecontent content = screeningfileread(path);
    ASSERT_EQ(content.rows.size(), 2u);
    EXPECT_EQ(content.rows[0].code, -1301);
    EXPECT_EQ(content.rows[1].code, 1332);
    EXPECT_EQ(content.rows[1].titlenumber, 4);
    std::string expected = withhits;
    // Row 1 begins right after the headers at byte 1160. Swapping just those 116 bytes in the copy
    // proves that row 2 and the headers stay as they were.
    expected.replace(1160, 116, bytesString(encodescreeningresultrecord(hit(-1301, 0))));
    EXPECT_EQ(readBytes(path), expected);
}

TEST_F(ScreeningFilesTest, RowsWrittenThroughTheKeptFileReachTheFileThePathNamesAtEachWrite)
{
    // While this object lives, row writes go through a file that is kept open. The path can come
    // to name a different file between two writes, and a write into the old one would be lost, so
    // each step below changes what the path names and then writes again.
    const screeningrowskept kept;
    const std::string path = screeningfilepath(3);
    const std::string row = bytesString(encodescreeningresultrecord(hit(1301, 0)));
    writeBytes(path, placeholders(day));
    screeningrowwrite(path, 1, hit(1301, 0));
    screeningrowwrite(path, 2, hit(1332, 4));
    EXPECT_EQ(readBytes(path), placeholders(day) + row + bytesString(encodescreeningresultrecord(hit(1332, 4))));

    platform::replaceFile(path, placeholders(day - 1));  // written aside and renamed
    screeningrowwrite(path, 1, hit(1301, 0));
    EXPECT_EQ(readBytes(path), placeholders(day - 1) + row);

    screeningrowwrite(screeningfilepath(2), 1, hit(1301, 0));  // another file between
    // File 2 did not exist, so writing row 1 creates it. The row still goes to its place at byte
    // 1160, and the header area before it reads as zeros.
    EXPECT_EQ(readBytes(screeningfilepath(2)), std::string(1160, '\0') + row);
    screeningfileroll(day);  // file 3 renamed to 2, a new file 3 made
    screeningrowwrite(path, 1, hit(1301, 0));
    EXPECT_EQ(readBytes(path), placeholders(day) + row);
    // The kept file now carries number 2. Its single row shows that the write after the roll went
    // to the new file 3 and not along with the renamed one.
    EXPECT_EQ(readBytes(screeningfilepath(2)), placeholders(day - 1) + row);

    fs::remove(path);
    screeningrowwrite(path, 1, hit(1301, 0));
    EXPECT_EQ(readBytes(path), std::string(1160, '\0') + row);
}

// While a run holds its looks at the day files, the rows reach a file written anew once the
// looks are renewed, as the run renews them after it writes a day's result file anew.
TEST_F(ScreeningFilesTest, RowsWrittenWhileLooksAreHeldReachAFileWrittenAnewOnceTheLooksAreRenewed)
{
    const screeningrowskept kept;
    const DayFileLooksHeld looks;
    const std::string path = screeningfilepath(3);
    const std::string row = bytesString(encodescreeningresultrecord(hit(1301, 0)));
    writeBytes(path, placeholders(day));
    screeningrowwrite(path, 1, hit(1301, 0));
    EXPECT_EQ(readBytes(path), placeholders(day) + row);
    platform::replaceFile(path, placeholders(day - 1));  // written aside and renamed
    // Held looks are not taken afresh at each write, so this call must come after the replacement
    // and before the next row; without it the row could go to the file that was replaced.
    dayfilelooksrenew();
    screeningrowwrite(path, 1, hit(1301, 0));
    EXPECT_EQ(readBytes(path), placeholders(day - 1) + row);
}

TEST_F(ScreeningFilesTest, RollShiftsTheDaysAndStartsTheNewestWithPlaceholders)
{
    threedays();
    const std::string second = readBytes(screeningfilepath(2));
    const std::string third = readBytes(screeningfilepath(3));
    screeningfileroll(day + 1);
    // The former file 1 is dropped: its number now holds the content of file 2.
    EXPECT_EQ(readBytes(screeningfilepath(1)), second);
    EXPECT_EQ(readBytes(screeningfilepath(2)), third);  // its hits included
    EXPECT_EQ(readBytes(screeningfilepath(3)), placeholders(day + 1));
    for (const auto& entry : fs::directory_iterator(temp.path() / "user")) {
        // A day file's name, such as qarnt0002.scr, has 13 characters, so a temporary file with a
        // longer or shorter name would be noticed.
        EXPECT_EQ(entry.path().filename().string().size(), 13u) << entry.path();  // nothing staged left
    }
}

TEST_F(ScreeningFilesTest, RollCreatesAMissingFileInsteadOfStopping)
{
    threedays();
    const std::string third = readBytes(screeningfilepath(3));
    fs::remove(screeningfilepath(2));
    screeningfileroll(day + 1);
    // File 1 should have received the missing file 2. It gets ten placeholder headers with date 0
    // instead, and file 3 still moves down with its hits.
    EXPECT_EQ(readBytes(screeningfilepath(1)), placeholders(0));
    EXPECT_EQ(readBytes(screeningfilepath(2)), third);
    EXPECT_EQ(readBytes(screeningfilepath(3)), placeholders(day + 1));

    // This time the newest file is missing. The placeholder with date 0 therefore lands in file 2,
    // while the hits of the first day move on to file 1.
    fs::remove(screeningfilepath(3));
    screeningfileroll(day + 2);
    EXPECT_EQ(readBytes(screeningfilepath(1)), third);
    EXPECT_EQ(readBytes(screeningfilepath(2)), placeholders(0));
    EXPECT_EQ(readBytes(screeningfilepath(3)), placeholders(day + 2));
}

/// Ended or failing at any of its changes, or at any step of the file layer (each sync of
/// the commit among them), the roll leaves the day files as they were (after the next start
/// for a kill) or fully rolled: never half moved.
TEST_F(ScreeningFilesTest, ARollKilledOrFailingAtAnyChangeLeavesTheFilesAsBeforeOrAsAfter)
{
    threedays();
    // The folder is recorded before the roll and again after a complete one. These two states are
    // the only outcomes the sweeps accept, so the order of these lines matters.
    testing::writerstates states{temp.path(), testing::folderbytes(temp.path()), {}, {}};
    screeningfileroll(day + 1);
    states.after = testing::folderbytes(temp.path());
    const auto roll = [] { screeningfileroll(day + 1); };
    EXPECT_GE(testing::killedateverychange(states, roll), 4);
    // A failing step may surface as a FileError, which is swallowed so that the sweep can go on to
    // compare the files. Any other exception still escapes and fails the test.
    const auto failingroll = [&roll] {
        try {
            roll();
        } catch (const platform::FileError&) {
            // the files as they were: checked by the sweep
        }
    };
    EXPECT_GE(testing::failedateverychange(states, failingroll), 4);
    EXPECT_GE(testing::killedateveryfilestepofstore(states, roll), 4);
    EXPECT_GE(testing::failedateveryfilestepofstore(states, failingroll), 4);
}

}  // namespace
}  // namespace qarn::store
