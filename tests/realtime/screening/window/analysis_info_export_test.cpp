/*
 * Runs analysisinfoexport() on a temporary settings folder under a fixed clock and checks the name
 * and bytes of the text file it leaves. The tests fill the global title states and conditions
 * first, then export and list the folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/clock.h"
#include "platform/encoding.h"
#include "realtime/screening/screening_state.h"
#include "realtime/screening/window/analysis_info_export.h"
#include "settings/settings.h"
#include "support/temp_folder.h"

namespace qarn::realtime {
namespace {

class AnalysisInfoExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::settingsfolder = folder.path().string() + "/";
        screeningwindowreset();
    }
    void TearDown() override
    {
        settings::resetsettings();
        screeningwindowreset();
    }
    // Fills title k, counted from 1, in both global arrays, so title 3 lands in element 2. The
    // condition and the shown formula are separate because they can differ, and the report is
    // built from the condition.
    void title(int k, const std::string& itemname, const std::string& condition, const std::string& shown)
    {
        auto& t = screeningwindow.titles[static_cast<std::size_t>(k - 1)];
        t.checkvalue = 1;
        t.itemname = itemname;
        t.formula = shown;
        settings::realtimesettings.RssAnalysisData2[static_cast<std::size_t>(k - 1)] = condition;
    }
    /// The names of the files in the settings folder.
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    testing::TempFolder folder;
    platform::FixedClock clock{platform::dateSerial(2026, 12, 16) + platform::timeSerial(9, 5, 7)};
};

TEST_F(AnalysisInfoExportTest, TheReportLaysOutTheActiveTitlesUnderTheFirstOnesName)
{
    title(1, "寄付", "a > 1", "a > 1");
    // Titles 1, 2 and 4 must stay out of the report: check value 0, an empty shown formula, and
    // check value 2. That makes title 3 the first active one, which names the file.
    screeningwindow.titles[0].checkvalue = 0;
    title(2, "注記だけ", "\"note\"", "");
    title(3, "急騰  銘柄", "a > 1 and b<2 OR \"up\"c > 3", "a > 1 and b<2 OR c > 3");
    title(4, "灰色", "d > 1", "d > 1");
    screeningwindow.titles[3].checkvalue = 2;
    // Both earlier reports must go, dated or not, while the .scr file stays, hence two files after
    // the export.
    testing::writeBytes(folder / "リアルタイム分析情報（古い） 2026_12_15 15_00_00.txt", "old");
    testing::writeBytes(folder / "リアルタイム分析情報.txt", "left over");
    testing::writeBytes(folder / "qarnt0001.scr", "kept");

    ASSERT_TRUE(analysisinfoexport().ok());
    const std::string name = "リアルタイム分析情報（急騰 銘柄） 2026_12_16 09_05_07.txt";
    EXPECT_EQ(files().size(), 2u);
    // Each operator ends its line as "And" or "Or" whatever its case was, and the quoted note gets
    // a line of its own. The double space survives here but shrinks to one in the file name.
    EXPECT_EQ(platform::utf8FromCp932(testing::readBytes(folder / name)),
              std::string(118, '-') + "\r\n\r\n急騰  銘柄\r\n\r\na > 1 And \r\nb<2 Or \r\n\"up\"\r\nc > 3 \r\n");

    clock.set(platform::dateSerial(2026, 12, 16) + platform::timeSerial(15, 0, 0));
    ASSERT_TRUE(analysisinfoexport().ok());
    EXPECT_EQ(files(), (std::vector<std::string>{"qarnt0001.scr", "リアルタイム分析情報（急騰 銘柄） 2026_12_16 15_00_00.txt"}) );
}

TEST_F(AnalysisInfoExportTest, TheFileStaysInTheSettingsFolderWhateverTheItemName)
{
    title(1, "../上/昇\\x", "a > 1", "a > 1");
    ASSERT_TRUE(analysisinfoexport().ok());
    // Slashes and backslashes turn into underscores, so the name cannot lead out of the folder;
    // the dots may stay.
    EXPECT_EQ(files(), (std::vector<std::string>{"リアルタイム分析情報（.._上_昇_x） 2026_12_16 09_05_07.txt"}));

    // With no active title an empty file is still written, with nothing between the brackets, and
    // it replaces the previous report.
    screeningwindow.titles[0].checkvalue = 0;
    ASSERT_TRUE(analysisinfoexport().ok());
    EXPECT_EQ(files(), (std::vector<std::string>{"リアルタイム分析情報（） 2026_12_16 09_05_07.txt"}));
    EXPECT_EQ(testing::readBytes(folder / files()[0]), "");
}

}  // namespace
}  // namespace qarn::realtime
