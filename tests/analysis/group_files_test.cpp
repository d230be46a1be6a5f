/*
 * Checks how list files become entries of the serial and comparison group files, qarn.ser and
 * qarn.com. A picked file is examined by listfilecheck, turned into a candidate by grouppick, and
 * stored by grouprowadd, which changes the list in memory and the file together; grouprowdelete
 * does the reverse. The boolean passed to these calls chooses the comparison side when true. Files
 * are compared byte by byte with records built here, and the messages shown to the user are read
 * from notes. Lists and settings are global, so a test that starts from a stored file loads it
 * first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analysis/analysis_tables.h"
#include "analysis/group_files.h"
#include "chart/chart_state.h"
#include "common/text_units.h"
#include "platform/encoding.h"
#include "store/user_files.h"
#include "support/record_bytes.h"
#include "work_list_fixture.h"

namespace qarn::analysis {
namespace {

class GroupFiles : public WorkListFixture {
protected:
    GroupFiles() : WorkListFixture(platform::dateSerial(2024, 2, 1)) {}

    std::string groupbytes(const char* name) const { return testing::readBytes(folder / name); }
    // Writes one group row as the file holds it: title length, title, path length, path. The
    // lengths count characters and not bytes, so a title of fifty "株" has length 50, though it
    // takes 150 bytes in UTF-8. The file's header, a count and 202 reserved bytes, is written by
    // the caller.
    static void row(testing::RecordBytes& bytes, const std::string& title, const std::string& path)
    {
        bytes.i16(static_cast<std::int16_t>(common::textlength(title))).text(title, 100);
        bytes.i16(static_cast<std::int16_t>(common::textlength(path))).text(path, 100);
    }
    // Marks the candidate as valid for both kinds, so a refusal in a test using it comes from the
    // title, the path or a full list, not from the format.
    groupcandidate candidate(const std::string& title, const std::string& path)
    {
        return {title, path, true, true};
    }
};

TEST_F(GroupFiles, AListFileIsCheckedForItsTitleAndLineKinds)
{
    // The title ends at the first comma but keeps a trailing blank, and a later title line
    // replaces an earlier one. A line starting with a code makes the file valid for serial use; a
    // second code in the third field makes it valid for comparison too. "56789" has five digits
    // and does not count as one, and "# 1234" is no code line.
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::string title;
        bool serial;
        bool compare;
    } cases[] = {
        {"stocks", {"T:出来高", "D:2024/01/05", "1234,極洋,315,2024/01/05"}, "出来高", true, false},
        {"pairs", {"t:組,二", "1234,極洋,5678,トヨタ,2024/01/05,2024/01/05"}, "組", true, true},
        {"last title wins", {"T:一", "# 1234,注", "T:二 ", "D:x"}, "二 ", false, false},
        {"partner not a code", {"1234,a,56789"}, "", true, false},
        {"title line of four characters", {"T:ab"}, "ab", false, false},
    };
    for (const Case& c : cases) {
        const std::optional<groupcandidate> checked = listfilecheck(file("list.txt", c.lines));
        ASSERT_TRUE(checked) << c.name;
        EXPECT_EQ(checked->title, c.title) << c.name;
        EXPECT_EQ(checked->serialvalid, c.serial) << c.name;
        EXPECT_EQ(checked->comparevalid, c.compare) << c.name;
    }
    EXPECT_FALSE(listfilecheck((folder / "missing.txt").string()));
}

TEST_F(GroupFiles, DateNamedResultListsStandForTheNewestDayInSerialGroups)
{
    // Only k or K followed by eight digits that form a real date is replaced, together with a
    // suffix such as _0012. 20241305 has month 13 and "k2024" is too short, so both names stay as
    // they are.
    const std::pair<const char*, const char*> names[] = {
        {"/d/k20240105.txt", "/d/kyyyymmdd.txt"}, {"/d/K20240105_0012.txt", "/d/kyyyymmdd.txt"},
        {"/d/kabc.txt", "/d/kabc.txt"},           {"/d/k2024.txt", "/d/k2024.txt"},
        {"/d/k20241305.txt", "/d/k20241305.txt"}, {"/d/list.txt", "/d/list.txt"},
    };
    for (const auto& [picked, stored] : names) {
        EXPECT_EQ(groupdatename(picked), stored) << picked;
    }
    // The title is still read from the picked file, while the path kept for a serial group carries
    // the general name.
    const std::string picked = file("k20240105.txt", {"T:結果", "1234,a,,2024/01/05"});
    EXPECT_EQ(grouppick(picked, false)->path, (folder / "kyyyymmdd.txt").string());
    EXPECT_EQ(grouppick(picked, false)->title, "結果");
    // The comparison stepping opens the stored name as it is.
    EXPECT_EQ(grouppick(picked, true)->path, picked);
}

TEST_F(GroupFiles, AnUnreadablePickIsReportedAndGivesNoCandidate)
{
    const std::string missing = (folder / "gone.txt").string();
    EXPECT_FALSE(grouppick(missing, false));
    // Exactly one message is expected, so the failed read must not be reported a second time on
    // the way out.
    ASSERT_EQ(notes.shown().size(), 1u);
    EXPECT_EQ(notes.shown()[0].text, "ファイル（" + missing + "）を読み込めませんでした。");
}

TEST_F(GroupFiles, AddsAppendOneRecordAndKeepTheReservedBytes)
{
    testing::RecordBytes stored;
    // The reserved bytes get a value other than zero, so that an add which cleared them would show
    // up in the comparison.
    stored.i16(1).raw(std::string(202, '\x5A'));
    row(stored, "既存", "/a/old.txt");
    testing::writeBytes(folder / "qarn.ser", stored);
    // The 4 loads the serial groups and a 5, used further down, the comparison groups. Rows count
    // from 1, so the added one is found at index 2.
    store::worklistload(settings::settingsfolder, 4);

    ASSERT_TRUE(grouprowadd(candidate("新規", "/a/new.txt"), false));
    testing::RecordBytes expected;
    expected.i16(2).raw(std::string(202, '\x5A'));
    row(expected, "既存", "/a/old.txt");
    row(expected, "新規", "/a/new.txt");
    EXPECT_EQ(groupbytes("qarn.ser"), expected.str());
    ASSERT_EQ(store::serialgroupheader.count, 2);
    EXPECT_EQ(store::serialgrouplist[2].filename, "/a/new.txt");

    // A new comparison file starts with zero reserved bytes.
    ASSERT_TRUE(grouprowadd(candidate("比較", "/a/pairs.txt"), true));
    testing::RecordBytes fresh;
    fresh.i16(1).zeros(202);
    row(fresh, "比較", "/a/pairs.txt");
    EXPECT_EQ(groupbytes("qarn.com"), fresh.str());
}

TEST_F(GroupFiles, ALongTitleIsCutAndALongPathRefused)
{
    std::string sixty;
    for (int i = 0; i < 60; ++i) {
        sixty += "株";
    }
    std::string fifty;
    for (int i = 0; i < 50; ++i) {
        fifty += "株";
    }
    // The title is cut to 50 characters without a message and the add still succeeds. A path is
    // never shortened, as a cut path would name another file.
    ASSERT_TRUE(grouprowadd(candidate(sixty, "/a.txt"), false));
    EXPECT_EQ(store::serialgrouplist[1].title, fifty);
    EXPECT_EQ(store::serialgrouplist[1].titlelength, 50);
    testing::RecordBytes expected;
    expected.i16(1).zeros(202);
    row(expected, fifty, "/a.txt");
    EXPECT_EQ(groupbytes("qarn.ser"), expected.str());

    // 1 + 95 + 4 gives exactly the 100 characters allowed; the "x" added below makes 101 and is
    // refused.
    const std::string hundred = "/" + std::string(95, 'p') + ".txt";
    ASSERT_EQ(hundred.size(), 100u);
    EXPECT_TRUE(grouprowadd(candidate("百", hundred), false));
    EXPECT_FALSE(grouprowadd(candidate("百一", hundred + "x"), false));
    EXPECT_EQ(store::serialgroupheader.count, 2);
    // The header takes the length of one record, so two groups make three. The refused path has
    // left nothing behind in the file.
    EXPECT_EQ(groupbytes("qarn.ser").size(), 3 * store::grouptitlerecordlength);
    EXPECT_EQ(notes.shown().back().text,
              "ファイルのパスが長すぎるため、グループファイルとして追加できません。\n（パスは半角100文字までです）");
}

TEST_F(GroupFiles, CandidatesOfTheWrongKindAreRefusedWithTheirWarnings)
{
    // An empty title or path is refused in both modes. A comparison group needs comparevalid,
    // while a serial group is content with either flag, so only a candidate with neither is
    // refused there.
    struct Case {
        const char* name;
        groupcandidate offered;
        bool comparemode;
        const char* warning;
    } cases[] = {
        {"no title", {"", "/a.txt", true, true}, false, "グループファイル登録に必要な情報がセットされていません。"},
        {"no path", {"t", "", true, true}, true, "グループファイル登録に必要な情報がセットされていません。"},
        {"stocks as comparison", {"t", "/a.txt", true, false}, true,
         "フォーマットが異なっているため、比較表示ファイルとして追加できません。"},
        {"nothing as serial", {"t", "/a.txt", false, false}, false,
         "フォーマットが異なっているため、連続表示ファイルとして追加できません。"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(grouprowadd(c.offered, c.comparemode)) << c.name;
        EXPECT_EQ(notes.shown().back().text, c.warning) << c.name;
        EXPECT_EQ(notes.shown().back().icon, platform::MessageIcon::Warning) << c.name;
    }
    // A refusal must come before anything is written: not even an empty group file may be created.
    EXPECT_FALSE(std::filesystem::exists(folder / "qarn.ser"));
    EXPECT_FALSE(std::filesystem::exists(folder / "qarn.com"));
    // Pairs serve a serial group too.
    EXPECT_TRUE(grouprowadd({"t", "/a.txt", false, true}, false));
}

TEST_F(GroupFiles, AFullGroupListTakesNoMore)
{
    // The full list is set up in memory alone. The count is stored in 16 bits, whose largest value
    // is 32767, so one more group could not be counted.
    store::serialgroupheader.count = store::worklistcapacity;
    store::serialgrouplist.resize(static_cast<std::size_t>(store::worklistcapacity));
    EXPECT_FALSE(grouprowadd(candidate("t", "/a.txt"), false));
    EXPECT_EQ(notes.shown().back().text, "登録できるグループは32767件までです。");
    EXPECT_FALSE(std::filesystem::exists(folder / "qarn.ser"));
}

TEST_F(GroupFiles, ADeleteRemovesEveryRowOfTheTitleAndRewritesTheFile)
{
    testing::RecordBytes stored;
    stored.i16(3).raw(std::string(202, '\x01'));
    row(stored, "同じ", "/a.txt");
    row(stored, "別", "/b.txt");
    row(stored, "同じ", "/c.txt");
    testing::writeBytes(folder / "qarn.com", stored);
    store::worklistload(settings::settingsfolder, 5);

    // Rows are matched by title and not by position, so the first and third go together and "別"
    // moves up to row 1.
    grouprowdelete("同じ", true);
    testing::RecordBytes expected;
    expected.i16(1).raw(std::string(202, '\x01'));
    row(expected, "別", "/b.txt");
    EXPECT_EQ(groupbytes("qarn.com"), expected.str());
    ASSERT_EQ(store::comparegroupheader.count, 1);
    EXPECT_EQ(store::comparegrouplist[1].title, "別");

    grouprowdelete("別", true);
    // Deleting the last group leaves a file with just the header: count 0 and the reserved bytes
    // unchanged. The two zero bytes are built singly because a "\0" literal would be read as an
    // empty string.
    EXPECT_EQ(groupbytes("qarn.com"), std::string(1, '\0') + std::string(1, '\0') + std::string(202, '\x01'));
    EXPECT_EQ(store::comparegrouplist.size(), 0u);
}

TEST_F(GroupFiles, AChosenGroupBecomesTheDisplayFileAndTheListsStartAgain)
{
    // The positions start at different values other than zero, so each reset can be told from a
    // position left alone. A serial choice resets the serial and personal positions and leaves the
    // comparison at 5 until a comparison file is chosen.
    chart::chartstate.serialposition = 4;
    chart::chartstate.compareposition = 5;
    chart::chartstate.personalposition = 6;
    groupchoicekeep("/g/serial.txt", false);
    EXPECT_EQ(settings::serial_file, "/g/serial.txt");
    EXPECT_EQ(chart::chartstate.serialposition, 0);
    EXPECT_EQ(chart::chartstate.compareposition, 5);
    EXPECT_EQ(chart::chartstate.personalposition, 0);
    groupchoicekeep("/g/pairs.txt", true);
    EXPECT_EQ(settings::comp_file, "/g/pairs.txt");
    EXPECT_EQ(chart::chartstate.compareposition, 0);
}

}  // namespace
}  // namespace qarn::analysis
