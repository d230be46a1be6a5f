#include <gtest/gtest.h>

#include <set>

#include "maintenance/tick_file_tools.h"
#include "platform/files.h"
#include "support/file_step_faults.h"
#include "support/folder_snapshot.h"
#include "support/temp_folder.h"
#include "tool_files.h"

namespace qarn::maintenance {
namespace {

using testing::FolderBytes;
using toolfiles::crlf;
using toolfiles::tickheader;
using toolfiles::writefile;

std::set<std::string> datalines(const FolderBytes& files, const std::string& name)
{
    std::set<std::string> lines;
    const auto file = files.find(name);
    if (file == files.end()) {
        return lines;
    }
    for (std::size_t start = 0, end; (end = file->second.find("\r\n", start)) != std::string::npos; start = end + 2) {
        if (file->second.compare(start, 5, "2008/") == 0) {
            lines.insert(file->second.substr(start, end - start));
        }
    }
    return lines;
}

/// The division of two stocks stopped at each of its file steps in turn, by a kill or by a
/// failed step, then run again as the next start runs it. 1001 has a month file from an
/// earlier division and an evening file; 1002 has no month file yet and a pre-open file
/// that moves whole.
class TickDivisionFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        writefile(folder / "200801/tick1001.csv", crlf({tickheader, "2008/01/29,09:00:00,99,1"}));
        writefile(folder / "tick/tick1001.csv", crlf({tickheader, "2008/01/30,09:00:00,100,1",
                                                      "2008/01/31,15:00:00,101,1", "2008/02/01,09:00:00,102,1"}));
        writefile(folder / "tick/eveningtick1001.csv", crlf({tickheader, "2008/01/31,17:00:00,101,1",
                                                             "2008/02/01,01:00:00,101,1", "2008/02/01,17:00:00,102,1"}));
        writefile(folder / "tick/tick1002.csv",
                  crlf({tickheader, "2008/01/31,10:00:00,500,2", "2008/02/01,10:00:00,501,3"}));
        writefile(folder / "tick/kehaitick1002.csv", crlf({tickheader, "2008/01/31,08:00:00,499,1"}));
        writefile(folder / "list.txt", crlf({"1001", "1002"}));
        before = testing::folderbytes(folder.path());
        ASSERT_EQ(divide(), std::nullopt);
        after = visible();
        ASSERT_NE(before, after);
    }

    void TearDown() override { platform::replacestepfault = nullptr; }

    std::optional<std::string> divide()
    {
        return tickdivision(base, base + "list.txt", platform::dateSerial(2008, 1, 31), [](const std::string&, double) {});
    }

    /// The files as the program sees them: the hidden temporaries of a write cut short by a
    /// kill are left out (nothing reads them).
    FolderBytes visible() const { return testing::folderbytes(folder.path(), {"tick/.", "200801/."}); }

    /// Each tick file and month file as before or as after (a remainder waiting beside its
    /// tick file aside), and no line of a tick file gone from both it and its month file.
    void checkstopped(const std::string& step) const
    {
        const FolderBytes now = visible();
        std::set<std::string> names;
        for (const FolderBytes* files : {&now, &before, &after}) {
            for (const auto& [name, bytes] : *files) {
                names.insert(name);
            }
        }
        auto held = [](const FolderBytes& files, const std::string& name) {
            const auto file = files.find(name);
            return file == files.end() ? std::optional<std::string>() : std::optional(file->second);
        };
        for (const std::string& name : names) {
            if (name.ends_with(".divided")) {
                continue;
            }
            EXPECT_TRUE(held(now, name) == held(before, name) || held(now, name) == held(after, name))
                << step << ": " << name << " is neither as before nor as after";
            if (name.starts_with("tick/")) {
                const std::string month = "200801/" + name.substr(5);
                std::set<std::string> kept = datalines(now, name);
                kept.merge(datalines(now, month));
                for (const std::string& line : datalines(before, name)) {
                    EXPECT_TRUE(kept.count(line)) << step << ": " << line << " of " << name << " is lost";
                }
            }
        }
    }

    /// The next start divides again: every file as after a division never stopped, no
    /// line twice, no remainder left.
    void checkrunagain(const std::string& step)
    {
        EXPECT_EQ(divide(), std::nullopt) << step;
        EXPECT_EQ(testing::differingfiles(visible(), after), std::vector<std::string>{}) << "run again after " << step;
    }

    testing::TempFolder folder;
    std::string base = folder.path().string() + "/";
    FolderBytes before;
    FolderBytes after;
};

TEST_F(TickDivisionFaults, AKillAtEveryStepLosesNoLineAndTheNextRunEndsTheDivision)
{
    const int kills = testing::killedateveryfilestep(
        [this] { testing::folderrestore(folder.path(), before); }, [this] { (void)divide(); },
        [this](const std::string& step) {
            checkstopped(step);
            checkrunagain(step);
        });
    // Past the create, fill and rename of the four month files and four remainders: the
    // flushes and the remainders put in place were stopped too.
    EXPECT_GT(kills, 24);
}

TEST_F(TickDivisionFaults, AFailedStepIsReportedLosesNoLineAndTheNextRunEndsTheDivision)
{
    std::optional<std::string> message;
    const int failures = testing::failedateveryfilestep(
        [this] { testing::folderrestore(folder.path(), before); }, [this, &message] { message = divide(); },
        [&](const std::string& step) {
            EXPECT_TRUE(message && message->starts_with("ファイルに書き込めません。（")) << step;
            checkstopped(step);
            checkrunagain(step);
        });
    EXPECT_GT(failures, 24);
}

}  // namespace
}  // namespace qarn::maintenance
