/*
 * Checks two jobs on numbered sets of minute files: the renumbering that shifts a set round by one
 * place, and the conversion of an old-format record into a new one through a journal. Each test
 * fills temporary folders with bytes that tell where they came from, runs the job and compares
 * what is on disk. Snapshots of a whole folder, taken beforehand, show what had to stay the same.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "store/store_journal.h"
#include "maintenance/minute_conversion.h"
#include "maintenance/price_edits.h"
#include "platform/record_file.h"
#include "settings/settings.h"
#include "store/minute_files.h"
#include "store/minute_upkeep.h"
#include "store/system_tables.h"
#include "support/record_bytes.h"
#include "support/store_builder.h"
#include "support/temp_folder.h"
#include "tool_files.h"

namespace qarn::maintenance {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;
using toolfiles::writefile;

// Maps each file name to its bytes, so two snapshots are equal only when the same files exist with
// the same content.
Files files(const fs::path& folder)
{
    Files all;
    for (const auto& entry : fs::directory_iterator(folder)) {
        all[entry.path().filename().string()] = testing::readBytes(entry.path());
    }
    return all;
}

TEST(MinuteRenumber, TheNewestDayBecomesNumberOneAndAMissingFileUndoesIt)
{
    testing::TempFolder folder;
    const std::string base = folder.path().string() + "/";
    for (int n = 1; n <= 3; ++n) {
        for (std::string_view extension : store::minutedayextensions) {
            // The content names the original place, such as 3.adm, so a moved file can be
            // recognised afterwards.
            writefile(store::minutefilepath(base, n, extension), std::to_string(n) + std::string(extension));
        }
    }
    // The last number wraps round to 1 and the others go up by one: 3 becomes 1, 1 becomes 2, 2
    // becomes 3.
    store::minutesetrenumber(base, 3);
    EXPECT_EQ(testing::readBytes(store::minutefilepath(base, 1, ".adm")), "3.adm");
    EXPECT_EQ(testing::readBytes(store::minutefilepath(base, 2, ".dat")), "1.dat");
    EXPECT_EQ(testing::readBytes(store::minutefilepath(base, 3, ".da2")), "2.da2");
    EXPECT_FALSE(fs::exists(store::minutefilepath(base, 4, ".dat")));

    // With one file of the set gone the renumbering throws, and no other file may be left under a
    // new number.
    fs::remove(store::minutefilepath(base, 2, ".adm"));
    const Files before = files(folder.path());
    EXPECT_THROW(store::minutesetrenumber(base, 3), platform::FileError);
    EXPECT_EQ(files(folder.path()), before);
}

TEST(MinuteConversion, OldMinutesFillTheFirst1140MinutesOfTheNewRecord)
{
    store::resetsystemtables();
    testing::TempFolder oldfolder;
    testing::TempFolder newfolder;
    const std::string oldbase = oldfolder.path().string() + "/";
    const std::string newbase = newfolder.path().string() + "/";
    testing::TempFolder system;  // the journal's folder
    settings::systemfolder = system.path().string() + "/";
    // Old record: value v of minute j is j * 10 + v; new records hold 7 everywhere.
    testing::RecordBytes old;
    for (int j = 1; j <= 1140; ++j) {
        for (int v = 1; v <= 6; ++v) {
            old.f32(static_cast<float>(j * 10 + v));
        }
    }
    testing::RecordBytes seven;
    for (int k = 0; k < 7200; ++k) {
        seven.f32(7);
    }
    for (std::string_view extension : store::minutedataextensions) {
        // One old record of zeros comes first, which makes the values record 2 of the old file;
        // the conversion reads record 2 and writes record 3.
        writefile(store::minutefilepath(oldbase, 1, extension), std::string(oldminuterecordlength, '\0') + old.str());
        writefile(store::minutefilepath(newbase, 1, extension), std::string(28800, '\0') + seven.str() + seven.str());
    }
    const Files before = files(newfolder.path());
    EXPECT_EQ(journaledit([&](store::storejournal& journal) {
                  minuterecordconvert(journal, newbase, oldbase, 2, 3, 1);
              }),
              std::nullopt);
    auto entry = [&](std::string_view extension, int j) {
        const std::string file = testing::readBytes(store::minutefilepath(newbase, 1, extension));
        // Record 3 starts at 2 * 28800 = 57600 and a minute takes 20 bytes, so minute 2 lies at
        // 57620.
        return file.substr(2 * 28800 + static_cast<std::size_t>(j - 1) * 20, 20);
    };
    auto values = [](float a, float b, float c, float d, float e) {
        return testing::RecordBytes().f32(a).f32(b).f32(c).f32(d).f32(e).str();
    };
    // Six old values go into five places, differently by extension: .dat takes values 1 to 5, .da1
    // takes 1 to 4 and a zero, .da2 leaves out the fourth.
    EXPECT_EQ(entry(".dat", 1), values(11, 12, 13, 14, 15));
    EXPECT_EQ(entry(".da1", 2), values(21, 22, 23, 24, 0));
    EXPECT_EQ(entry(".da2", 1140), values(11401, 11402, 11403, 11405, 11406));
    // A new record has 28800 / 20 = 1440 minutes; those past 1140 keep their 7s.
    EXPECT_EQ(entry(".dat", 1141), values(7, 7, 7, 7, 7));
    // Record 2 of every new file is as it was.
    for (const auto& [name, bytes] : files(newfolder.path())) {
        EXPECT_EQ(bytes.substr(28800, 28800), before.at(name).substr(28800, 28800)) << name;
    }
}

}  // namespace
}  // namespace qarn::maintenance
